#!/usr/bin/python3
"""Draws the stand-in's meme pictures, the ones its caption game's questions show.

    tools/art/memes.py               # into devserver/content/jollivo/cards/meme
    tools/art/memes.py OUT_FOLDER

Each picture is a scene of colour emoji on a two-colour ground, 800 x 560, numbered as the
stand-in's questions are. The same script gives the same bytes (no time or tool stamp).
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate  # noqa: E402

SIZE = (800, 560)
# In question order: the ground's top and bottom colours, then each emoji with its centre and
# height in pixels.
SCENES = [
    ("#1d3b6f", "#4f86c6", [("💻", (400, 330), 300), ("😱", (610, 170), 170), ("📶", (180, 150), 150)]),
    ("#5b3a29", "#c98b5a", [("😴", (330, 300), 300), ("☕", (620, 360), 200), ("📅", (150, 140), 140)]),
    ("#2f5d3a", "#7fbf6a", [("🙄", (400, 280), 240), ("🧑", (150, 360), 200), ("🧑", (650, 360), 200)]),
    ("#3b2a5c", "#8a6cc4", [("🛌", (400, 360), 320), ("⏰", (640, 140), 170), ("💤", (170, 140), 150)]),
]


def scene(top, bottom, marks, where):
    picture = Image.new("RGBA", SIZE)
    draw = ImageDraw.Draw(picture)
    high, low = generate.colour(top, {}, where), generate.colour(bottom, {}, where)
    for y in range(SIZE[1]):
        t = y / (SIZE[1] - 1)
        draw.line([(0, y), (SIZE[0], y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(high, low)))
    for text, (x, y), height in marks:
        mark = generate.fitted(generate.emoji_picture(text, where), height, height)
        picture.alpha_composite(mark, (x - mark.width // 2, y - mark.height // 2))
    return picture.convert("RGB")


def main(argv):
    out = argv[1] if len(argv) > 1 else os.path.join(generate.ROOT, "devserver", "content", "jollivo", "cards", "meme")
    try:
        pictures = [scene(top, bottom, marks, f"meme {i + 1}") for i, (top, bottom, marks) in enumerate(SCENES)]
    except generate.Refused as refused:
        print(f"refused: {refused}", file=sys.stderr)
        return 1
    os.makedirs(out, exist_ok=True)
    for i, picture in enumerate(pictures):
        picture.save(os.path.join(out, f"{i + 1}.png"), optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
