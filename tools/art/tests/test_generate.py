#!/usr/bin/python3
"""The art generator: the same sheet gives the same bytes, the shipped atlases are the shipped
sheet's (and the content host's tile thumbnails tiles.py's), and an entry it cannot draw is
refused by its atlas and name with nothing written."""
import io
import json
import os
import sys
import tempfile
import unittest

try:
    from PIL import Image
except ImportError:
    print("art generator tests skipped: python3-pil is not installed (scripts/setup installs it)")
    sys.exit(77)

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import generate  # noqa: E402

SMALL = {
    "page": 256,
    "palettes": {"test": {"card": "#2b3a67", "ink": "#ffffff"}},
    "atlases": [{
        "name": "Small", "palette": "test",
        "sprites": [
            {"name": "card", "size": [64, 48], "shape": "rounded", "radius": 12, "fill": "card",
             "outline": ["#101828", 3], "border": [16, 16, 16, 16]},
            {"name": "cup", "size": [40, 40], "shape": "none", "glyph": {"emoji": "\U0001f964"}},
            {"name": "bar", "size": [80, 12], "shape": "rect",
             "fill": {"from": "#ff0000", "to": "#0000ff", "direction": "horizontal"}},
            {"name": "go", "size": [60, 30], "shape": "circle", "fill": "ink", "caption": {"text": "GO", "colour": "card"}},
            {"name": "arc", "size": [60, 30], "shape": "arc", "sweep": 60, "thickness": 14, "fill": "#e53935"},
        ],
    }],
}


def sheet_with(**entry):
    sheet = json.loads(json.dumps(SMALL))
    sheet["atlases"][0]["sprites"].append(dict({"name": "odd", "size": [20, 20]}, **entry))
    return sheet


class Generator(unittest.TestCase):
    def test_the_same_sheet_gives_the_same_bytes_and_a_table_inside_its_picture(self):
        first, second = generate.build(SMALL), generate.build(json.loads(json.dumps(SMALL)))
        self.assertEqual(sorted(first), ["Small.json", "Small.png"])
        self.assertEqual(first, second)
        picture = Image.open(io.BytesIO(first["Small.png"]))
        table = json.loads(first["Small.json"])["sprites"]
        self.assertEqual(sorted(table), ["arc", "bar", "card", "cup", "go"])
        for name, f in table.items():
            self.assertLessEqual(f["x"] + f["w"], picture.width, name)
            self.assertLessEqual(f["y"] + f["h"], picture.height, name)
        self.assertEqual(table["card"]["border"], [16, 16, 16, 16])
        # The pictures show what they are: the cup is coloured, the bar runs red to blue.
        rgba = picture.convert("RGBA")
        bar = table["bar"]
        self.assertGreater(rgba.getpixel((bar["x"], bar["y"] + 6))[0], 200)
        self.assertGreater(rgba.getpixel((bar["x"] + bar["w"] - 1, bar["y"] + 6))[2], 200)
        cup = table["cup"]
        colours = {rgba.getpixel((cup["x"] + i, cup["y"] + j)) for i in range(cup["w"]) for j in range(cup["h"])}
        self.assertGreater(len({c[:3] for c in colours if c[3] > 200}), 10)

    def test_a_loose_atlas_writes_each_sprite_as_its_own_picture(self):
        sheet = json.loads(json.dumps(SMALL))
        sheet["atlases"][0]["loose"] = True
        files = generate.build(sheet)
        self.assertEqual(sorted(files), ["Small/arc.png", "Small/bar.png", "Small/card.png", "Small/cup.png", "Small/go.png"])
        self.assertEqual(Image.open(io.BytesIO(files["Small/card.png"])).size, (64, 48))
        sheet["atlases"][0]["folder"] = "Game/Tracks"
        self.assertEqual(sorted(generate.build(sheet))[:2], ["../Game/Tracks/arc.png", "../Game/Tracks/bar.png"])
        for outside in ("../Game", "/Game", "Game//Tracks", "Game/./Tracks", "Game\\Tracks", ""):
            sheet["atlases"][0]["folder"] = outside
            with self.subTest(folder=outside), self.assertRaises(generate.Refused) as refused:
                generate.build(sheet)
            self.assertIn("is not a path inside the resources", str(refused.exception))

    def test_the_shipped_atlases_are_what_the_shipped_sheet_draws(self):
        with open(os.path.join(os.path.dirname(HERE), "sheet.json"), encoding="utf-8") as f:
            files = generate.build(json.load(f))
        shipped = os.path.join(generate.ROOT, "resources", "Atlases")
        for name, data in sorted(files.items()):
            with open(os.path.join(shipped, name), "rb") as f:
                self.assertTrue(f.read() == data, f"{name} is not what tools/art/generate.py draws: run it")
        for licence in generate.LICENCES:
            self.assertTrue(os.path.exists(os.path.join(shipped, licence)), licence)

    def assertShipped(self, files, folder):
        shipped = os.path.join(generate.ROOT, "devserver", "content", "jollivo", folder)
        for name, data in sorted(files.items()):
            with open(os.path.join(shipped, name), "rb") as f:
                self.assertTrue(f.read() == data, f"{name} is not what tools/art/tiles.py draws: run it")

    def test_the_content_hosts_thumbnails_are_what_tiles_py_draws_one_for_each_the_catalogue_names(self):
        import tiles  # noqa: E402
        files = tiles.build()
        self.assertShipped(files, "tiles")
        named = set()
        for document in ("gameitems.json", "hometiles.json"):
            with open(os.path.join(generate.ROOT, "resources", "Quenbrook", "jsons", document), encoding="utf-8") as f:
                for tile in next(iter(json.load(f).values())):
                    named.update(tile[key].rsplit("/", 1)[1] for key in ("thumb_s", "thumb_l") if key in tile)
        self.assertEqual(named - set(files), set(), "thumbnails the catalogue names that tiles.py does not draw")
        # A game's thumbnail says the name its tile's caption shows.
        drawn = {file: name for file, name, *_ in tiles.TILES}
        with open(os.path.join(generate.ROOT, "resources", "Quenbrook", "jsons", "gameitems.json"), encoding="utf-8") as f:
            for game in next(iter(json.load(f).values())):
                if "thumb_s" in game:
                    stem = game["thumb_s"].rsplit("/", 1)[1].rsplit("_", 1)[0]
                    self.assertEqual(drawn[stem], game["title"], f"the name {stem}'s thumbnail draws")

    def test_the_content_hosts_carousel_pictures_are_what_tiles_py_draws_one_for_each_the_catalogue_names(self):
        import tiles  # noqa: E402
        files = tiles.build_desc()
        self.assertShipped(files, "desc")
        with open(os.path.join(generate.ROOT, "resources", "Quenbrook", "jsons", "gameitems.json"), encoding="utf-8") as f:
            games = next(iter(json.load(f).values()))
        named = {url.rsplit("/", 1)[1] for game in games for url in game.get("game_desc_dtl", {}).get("caro_img", [])}
        self.assertTrue(named, "the catalogue names carousel pictures")
        self.assertEqual(named - set(files), set(), "carousel pictures the catalogue names that tiles.py does not draw")

    def test_a_turned_sprite_is_its_upright_picture_turned_clockwise_at_the_size_it_names(self):
        upright = {"name": "band", "size": [60, 24], "shape": "arc", "sweep": 30, "thickness": 10, "fill": "#e53935"}
        drawn = generate.draw(upright, {}, "band")
        for turn, size in ((90, [24, 60]), (180, [60, 24]), (270, [24, 60])):
            with self.subTest(turn=turn):
                turned = generate.draw(dict(upright, size=size, turn=turn), {}, "band")
                self.assertEqual(list(turned.size), size)
                self.assertEqual(turned.tobytes(), drawn.rotate(-turn, expand=True).tobytes())
        # Turned a quarter clockwise, the band's outer edge faces right: its right column is
        # painted at the middle, its left column (towards the ring's centre) is not.
        quarter = generate.draw(dict(upright, size=[24, 60], turn=90), {}, "band")
        self.assertGreater(quarter.getpixel((23, 30))[3], 0)
        self.assertEqual(quarter.getpixel((0, 30))[3], 0)

    def test_an_entry_it_cannot_draw_is_refused_by_its_atlas_and_name(self):
        cases = [
            (sheet_with(shape="hexagon"), "Small/odd: unknown shape 'hexagon'"),
            (sheet_with(shape="none", glyph={"text": "\U00013000"}), "Small/odd: the text font has no glyph"),
            (sheet_with(shape="none", glyph={"emoji": "\ue000"}), "Small/odd: the emoji font has no glyph"),
            (sheet_with(size=[300, 20]), "Small/odd: 300 x 20 is over the 256 x 256 page"),
            (sheet_with(fill="nocolour"), "Small/odd: colour 'nocolour'"),
            (sheet_with(border=[15, 0, 15, 0]), "Small/odd: a border is four whole sizes that fit"),
            (sheet_with(fill="#ffb300", caption={"text": "GO"}), "Small/odd: its text reads at 1.79 : 1 on its fill, under 3.0 : 1"),
            (sheet_with(turn=45), "Small/odd: a turn is 90, 180 or 270 degrees, not 45"),
            (sheet_with(turn=90, border=[2, 2, 2, 2]), "Small/odd: a turned sprite has no border"),
        ]
        for sheet, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(generate.Refused) as refused:
                    generate.build(sheet)
                self.assertIn(message, str(refused.exception))

    def test_a_refused_sheet_writes_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "sheet.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(sheet_with(shape="hexagon"), f)
            out = os.path.join(folder, "out")
            self.assertEqual(generate.main(["generate", path, out]), 1)
            self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
