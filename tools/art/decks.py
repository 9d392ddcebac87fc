#!/usr/bin/python3
"""Draws the friends-mode deck pictures: the ones the stand-in's content host serves and the one
that ships with the game (a deck whose address names it is shown without a download); the
quiz's deck icons the content host serves; and the picture a player card shows for a player
without a photo of their own.

    tools/art/decks.py               # into devserver/content/jollivo/cards/decks,
                                     # resources/Tullimo/Sprites/deck_list and deck_art,
                                     # devserver/content/jollivo/bekora/decks and
                                     # resources/Quenbrook/default_profile.png

Each picture is a sheet entry (generate.py's form) drawn on its own, so its title is held to the
sheet's 3 : 1 contrast. The same script gives the same bytes.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate  # noqa: E402

SERVED = os.path.join(generate.ROOT, "devserver", "content", "jollivo", "cards", "decks")
SHIPPED = os.path.join(generate.ROOT, "resources", "Tullimo", "Sprites", "deck_list")
QUIZ = os.path.join(generate.ROOT, "devserver", "content", "jollivo", "bekora", "decks")
SHIPPED_ART = os.path.join(generate.ROOT, "resources", "Tullimo", "Sprites", "deck_art")


def tile(title, emoji, fill, size=(600, 100), caption=44):
    return {"size": list(size), "shape": "rounded", "radius": 16, "fill": fill, "outline": ["#ffd400", 4],
            "glyph": {"emoji": emoji, "scale": 0.8, "offset": [-size[0] // 2 + size[1] // 2 + 10, 0]},
            "caption": {"text": title, "size": caption}}


def icon(emoji, fill):
    return {"size": [128, 128], "shape": "rounded", "radius": 28, "fill": fill, "outline": ["#ffffff", 4],
            "glyph": {"emoji": emoji, "scale": 0.7}}


def art(title, emoji, fill):
    """A deck's large picture: the emoji over the title, clear of it."""
    entry = tile(title, emoji, fill, (600, 400), 72)
    entry["glyph"] = {"emoji": emoji, "scale": 0.35, "offset": [0, -120]}
    return entry


# file -> entry: the list pictures are the grid's 600 x 100 tiles, the art the deck's large picture.
PICTURES = [
    (os.path.join(SERVED, "5.png"), tile("WORD UP", "📖", "#1b4f72")),
    (os.path.join(SERVED, "5-start.png"), art("WORD UP", "📖", "#1b4f72")),
    (os.path.join(SHIPPED, "say_what.png"), tile("SAY WHAT", "😂", "#7b1fa2")),
    (os.path.join(QUIZ, "animals.png"), icon("🐘", "#2e7d32")),
    (os.path.join(QUIZ, "space.png"), icon("🚀", "#283593")),
    (os.path.join(QUIZ, "history.png"), icon("🏛", "#8d6e63")),
    (os.path.join(generate.ROOT, "resources", "Quenbrook", "default_profile.png"),
     {"size": [128, 128], "shape": "rounded", "radius": 64, "fill": "#5c6bc0", "outline": ["#ffffff", 6],
      "glyph": {"emoji": "👤", "scale": 0.7}}),
    (os.path.join(SHIPPED_ART, "say_what.png"), art("SAY WHAT", "😂", "#7b1fa2")),
]


def main(_argv):
    try:
        drawn = [(path, generate.draw(entry, {}, os.path.basename(path))) for path, entry in PICTURES]
    except generate.Refused as refused:
        print(f"refused: {refused}", file=sys.stderr)
        return 1
    for path, picture in drawn:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(generate._png(picture))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
