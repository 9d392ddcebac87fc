#!/usr/bin/python3
"""Draws the home screen's tile thumbnails and the description popup's carousel pictures, the
pictures the content host serves for them.

    tools/art/tiles.py               # into devserver/content/jollivo/tiles and .../desc
    tools/art/tiles.py OUT_FOLDER    # both into one folder

Each thumbnail is the game's name over its mark (a colour emoji) on a ground of the game's
colours, dark at the top: "<name>_s.png" for a tile of a row (300 x 200) and "<name>_l.png" for
a banner across the screen (660 x 200). Both keep to the upper two thirds, as the tile lays its
title band over the lowest third. The name reads on its ground (at least 3 : 1, as the art
sheet's captions must). A carousel picture (600 x 600, JPEG, as the catalogue names it) is the
game's name over a row of marks that show its play, on the same ground: square, as the popup's
square page fits it, so it fills its page. The same script gives
the same bytes (no time or tool stamp).
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate  # noqa: E402

SMALL, LARGE = (300, 200), (660, 200)
# File name, the name shown, the mark, the ground's bottom and top colours, which sizes.
TILES = [
    ("bekora", "Bekora", "🏃", "#ff7a1a", "#2a1b4d", "sl"),
    ("bekora_campaign", "Bekora", "🏆", "#ff7a1a", "#2a1b4d", "l"),
    ("dicequest", "Dicequest", "🎲", "#1fa35c", "#0f3d2a", "sl"),
    ("dicequest_banner", "Dicequest", "🎲", "#1fa35c", "#0f3d2a", "l"),
    ("hornclash", "Hornclash", "🐂", "#c62828", "#3b0d0d", "sl"),
    ("tullimo", "Tullimo", "🃏", "#7b1fa2", "#2b0a3d", "sl"),
    ("minis", "Mini Games", "🎮", "#0288d1", "#062c43", "sl"),
    ("slicehaul", "Slicehaul", "🍕", "#e65100", "#3e1a00", "sl"),
    ("twinpeek", "Twinpeek", "🥤", "#6a1b9a", "#1a0638", "sl"),
    ("scurrier", "Scurrier", "🐭", "#1e88e5", "#0d2a4d", "sl"),
    ("halteron", "Halteron", "🚦", "#00796b", "#04171a", "sl"),
    ("pennyvault", "Pennyvault", "💰", "#b26a00", "#3e2700", "sl"),
    ("genieflip", "Genieflip", "🧞", "#4a148c", "#1a0638", "sl"),
    ("fusecheck", "Fusecheck", "💣", "#37474f", "#10222b", "sl"),
    ("feedback", "Feedback", "💬", "#37474f", "#263238", "sl"),
    ("invite", "Invite", "👥", "#1b8a4a", "#0b3d20", "sl"),
]
INK = "#ffffff"
DESC_SIZE = (600, 600)
# File name, the game's tile (for its name and ground), the marks of the picture.
DESC = [
    ("bekora_1", "bekora", "❓🏃✅"),
    ("bekora_2", "bekora", "👥🏃🏁"),
    ("dicequest_1", "dicequest", "🎲🚩🏠"),
    ("hornclash_1", "hornclash", "🃏🐂🏰"),
    ("hornclash_2", "hornclash", "🏆🐃👑"),
    ("tullimo_1", "tullimo", "🖼️💬🗳️"),
]


def ground(size, top, bottom, where):
    """The game's colours from dark at the top to light at the bottom."""
    w, h = size
    picture = Image.new("RGBA", size)
    draw = ImageDraw.Draw(picture)
    light, dark = generate.colour(top, {}, where), generate.colour(bottom, {}, where)
    for y in range(h):
        t = y / (h - 1)
        draw.line([(0, y), (w, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(dark, light)))
    return picture


def put_name(picture, name, size, margin, name_y, where):
    """The name centred at name_y, fitted inside the margin; its height. It sits at the top,
    where the ground is darkest, and must read there."""
    w = picture.width
    ink = generate.colour(INK, {}, where)
    text = generate.text_picture(name, size, ink, where)
    text = generate.fitted(text, w - margin, text.height)
    if generate.contrast(ink, picture.getpixel((w // 2, name_y + text.height))) < generate.MIN_CONTRAST:
        raise generate.Refused(f"{where}: the name does not read on its ground")
    picture.alpha_composite(text, ((w - text.width) // 2, name_y))
    return text.height


def thumbnail(size, name, mark, top, bottom, where):
    w, h = size
    picture = ground(size, top, bottom, where)
    name_y = int(h * 0.07)
    mark_top = name_y + put_name(picture, name, 40 if w > h * 2 else 34, 24, name_y, where) + int(h * 0.04)
    emoji = generate.fitted(generate.emoji_picture(mark, where), int(h * 0.66) - mark_top, int(h * 0.66) - mark_top)
    picture.alpha_composite(emoji, ((w - emoji.width) // 2, mark_top))
    return picture.convert("RGB")


def carousel_picture(tile, marks, where):
    """The game's name at the top of its ground and its marks in a row below, each a square."""
    _, name, _, top, bottom, _ = next(t for t in TILES if t[0] == tile)
    w, h = DESC_SIZE
    picture = ground(DESC_SIZE, top, bottom, where)
    name_y = int(h * 0.08)
    name_bottom = name_y + put_name(picture, name, 56, 40, name_y, where)
    glyphs = [g for g in marks if g != "\ufe0f"]
    side = min(150, (w - 40) // len(glyphs) - 20)
    x = (w - len(glyphs) * (side + 20) + 20) // 2
    mark_y = name_bottom + (h - name_bottom - side) // 2  # the marks in the middle of the room under the name
    for g in glyphs:
        mark = generate.fitted(generate.emoji_picture(g, where), side, side)
        picture.alpha_composite(mark, (x + (side - mark.width) // 2, mark_y + (side - mark.height) // 2))
        x += side + 20
    return picture.convert("RGB")


def _jpeg(picture):
    import io
    buffer = io.BytesIO()
    picture.save(buffer, format="JPEG", quality=90)  # no time or tool stamp
    return buffer.getvalue()


def build():
    """The thumbnails as {file name: PNG bytes}; raises generate.Refused naming the one at fault."""
    files = {}
    for file, name, mark, top, bottom, sizes in TILES:
        for kind in sizes:
            picture = thumbnail(SMALL if kind == "s" else LARGE, name, mark, top, bottom, f"tile {file}_{kind}")
            files[f"{file}_{kind}.png"] = generate._png(picture)
    return files


def build_desc():
    """The carousel pictures as {file name: JPEG bytes}; raises generate.Refused naming the one at fault."""
    return {f"{file}.jpg": _jpeg(carousel_picture(tile, marks, f"picture {file}")) for file, tile, marks in DESC}


def main(argv):
    content = os.path.join(generate.ROOT, "devserver", "content", "jollivo")
    tiles_out = argv[1] if len(argv) > 1 else os.path.join(content, "tiles")
    desc_out = argv[1] if len(argv) > 1 else os.path.join(content, "desc")
    try:
        drawn = [(tiles_out, build()), (desc_out, build_desc())]
    except generate.Refused as refused:
        print(f"refused: {refused}", file=sys.stderr)
        return 1
    for out, files in drawn:
        os.makedirs(out, exist_ok=True)
        for file, data in sorted(files.items()):
            with open(os.path.join(out, file), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
