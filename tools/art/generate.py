#!/usr/bin/python3
"""Draws the art sheet into atlas pictures and their frame tables.

    tools/art/generate.py                      # tools/art/sheet.json into resources/Atlases
    tools/art/generate.py SHEET OUT_FOLDER

The sheet is declarative: palettes by name, and atlases, each a list of sprites. A sprite is

    {"name": "cup", "size": [120, 120], "shape": "rounded", "radius": 24,
     "fill": "card" | "#rrggbb[aa]" | {"from": c, "to": c, "direction": "vertical" | "horizontal"},
     "outline": [colour, width], "glyph": {"emoji": "🥤"} | {"text": "?", "colour": c, "size": 60},
     "caption": {"text": "GO", "colour": c, "size": 40}, "border": [left, bottom, right, top]}

with colours given as a palette name or as hex. Shapes: rect, rounded, circle, ring, arc
(a band of a ring: "sweep" degrees, "thickness" pixels, the ring's centre below it), triangle
(pointing up, or "point": down/left/right), none (the glyph alone). The border is the nine-slice
border of a sliced sprite, in pixels. "turn": 90, 180 or 270 draws the sprite turned clockwise
by that much, its size given as it stands turned (an arc turned 90 has the ring's centre on its
left).

An atlas with "loose": true is no atlas: each of its sprites is written as a picture of its
own, "<atlas name>/<sprite name>.png", for what the app reads as single files by path. With
"folder" (a path inside the resources, such as "Game/Tracks") its pictures go into that folder
instead of the atlases', for content that names its pictures under its own folder.

Text in a picture (a caption or a text glyph) must read on a solid fill: at least 3 : 1.

The same sheet gives the same bytes: sprites are packed in a fixed order, and the pictures are
written without any time or tool stamp. An entry with an unknown shape, a glyph its font lacks,
a size over the atlas page, or text that would not read is refused with its atlas and name,
and nothing is written.
"""
import json
import math
import os
import shutil
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TEXT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_SIZE = 109  # the colour emoji font has its bitmaps at this size only
LICENCES = {
    "LICENSE-DejaVu.txt": "/usr/share/doc/fonts-dejavu-core/copyright",
    "LICENSE-NotoColorEmoji.txt": "/usr/share/doc/fonts-noto-color-emoji/copyright",
}
SHAPES = ("rect", "rounded", "circle", "ring", "arc", "triangle", "rays", "none")
SHELF = 1024
MIN_CONTRAST = 3.0
GAP = 2  # transparent pixels between pictures, so filtering never reads a neighbour


class Refused(Exception):
    pass


def colour(value, palette, where):
    if isinstance(value, str) and value in palette:
        value = palette[value]
    if not isinstance(value, str) or not value.startswith("#") or len(value) not in (7, 9):
        raise Refused(f"{where}: colour {value!r} is neither hex nor in the palette")
    try:
        parts = [int(value[i:i + 2], 16) for i in range(1, len(value), 2)]
    except ValueError:
        raise Refused(f"{where}: colour {value!r} is not hex") from None
    return tuple(parts + [255] * (4 - len(parts)))


_fonts = {}


def font(path, size):
    key = (path, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, size)
    return _fonts[key]


def _drawn(face, text, emoji):
    left, top, right, bottom = face.getbbox(text, mode="RGBA" if emoji else "")
    picture = Image.new("RGBA", (max(1, right - left), max(1, bottom - top)), (0, 0, 0, 0))
    ImageDraw.Draw(picture).text((-left, -top), text, font=face, fill="#ffffff", embedded_color=emoji)
    return picture


def has_glyphs(face, text, emoji=False):
    """False when the font would draw the missing-glyph box (or nothing) for a character of text."""
    missing = _drawn(face, "\uffff", emoji).tobytes()
    for ch in text:
        if ch in " \u200d\ufe0f" or "\U0001f3fb" <= ch <= "\U0001f3ff":
            continue  # joiners, variation selectors and skin tones draw nothing alone
        drawn = _drawn(face, ch, emoji)
        if drawn.tobytes() == missing or drawn.getbbox() is None:
            return False
    return True


def text_picture(text, size, fill, where):
    face = font(TEXT_FONT, size)
    if not has_glyphs(face, text):
        raise Refused(f"{where}: the text font has no glyph for {text!r}")
    left, top, right, bottom = face.getbbox(text)
    picture = Image.new("RGBA", (max(1, right - left), max(1, bottom - top)), (0, 0, 0, 0))
    ImageDraw.Draw(picture).text((-left, -top), text, font=face, fill=fill)
    return picture


def emoji_picture(text, where):
    face = font(EMOJI_FONT, EMOJI_SIZE)
    if not has_glyphs(face, text, emoji=True):
        raise Refused(f"{where}: the emoji font has no glyph for {text!r}")
    return _drawn(face, text, True)


def fitted(picture, box_w, box_h):
    scale = min(box_w / picture.width, box_h / picture.height)
    w, h = max(1, round(picture.width * scale)), max(1, round(picture.height * scale))
    return picture.resize((w, h), Image.LANCZOS)


def luminance(rgba):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgba[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    high, low = sorted((luminance(a), luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


def check_reads(entry, text_colour, palette, where):
    """Text drawn on a solid fill must read: at least 3 : 1 against it."""
    fill = entry.get("fill", "#ffffff")
    if entry.get("shape", "rect") == "none" or isinstance(fill, dict):
        return
    ground = colour(fill, palette, where)
    if ground[3] == 255 and contrast(ground, text_colour) < MIN_CONTRAST:
        raise Refused(f"{where}: its text reads at {contrast(ground, text_colour):.2f} : 1 on its fill, "
                      f"under {MIN_CONTRAST} : 1")


def paint(fill, size, palette, where):
    w, h = size
    if isinstance(fill, dict):
        a = colour(fill.get("from"), palette, where)
        b = colour(fill.get("to"), palette, where)
        horizontal = fill.get("direction", "vertical") == "horizontal"
        steps = w if horizontal else h
        band = Image.new("RGBA", (steps, 1) if horizontal else (1, steps))
        for i in range(steps):
            t = i / max(1, steps - 1)
            c = tuple(round(a[k] + (b[k] - a[k]) * t) for k in range(4))
            band.putpixel((i, 0) if horizontal else (0, i), c)
        return band.resize((w, h), Image.NEAREST)
    return Image.new("RGBA", (w, h), colour(fill, palette, where))


def mask_of(entry, w, h, inset, where):
    """The shape as an 8-bit mask, drawn at four times the size and reduced for smooth edges."""
    shape = entry.get("shape", "rect")
    k = 4
    big = Image.new("L", (w * k, h * k), 0)
    d = ImageDraw.Draw(big)
    x0, y0, x1, y1 = inset * k, inset * k, (w - inset) * k - 1, (h - inset) * k - 1
    if x1 <= x0 or y1 <= y0:
        return big.resize((w, h), Image.LANCZOS)
    if shape == "rect":
        d.rectangle((x0, y0, x1, y1), fill=255)
    elif shape == "rounded":
        radius = max(0, entry.get("radius", min(w, h) // 5) - inset) * k
        d.rounded_rectangle((x0, y0, x1, y1), radius=radius, fill=255)
    elif shape == "circle":
        d.ellipse((x0, y0, x1, y1), fill=255)
    elif shape == "ring":
        thickness = entry.get("thickness", min(w, h) // 6) * k
        d.ellipse((x0, y0, x1, y1), fill=255)
        d.ellipse((x0 + thickness, y0 + thickness, x1 - thickness, y1 - thickness), fill=0)
    elif shape == "arc":
        # A band of a ring whose centre is below the picture: the sprite is the band alone.
        sweep = entry.get("sweep", 60)
        thickness = entry.get("thickness", h // 2) * k
        half = math.radians(sweep / 2)
        outer = (x1 - x0) / 2 / math.sin(half) if half > 0 else (x1 - x0)
        cx, cy = (x0 + x1) / 2, y0 + outer
        d.pieslice((cx - outer, cy - outer, cx + outer, cy + outer), 270 - sweep / 2, 270 + sweep / 2, fill=255)
        inner = outer - thickness
        d.ellipse((cx - inner, cy - inner, cx + inner, cy + inner), fill=0)
    elif shape == "rays":
        # Wedges from the centre out past the edges, "count" of them with gaps as wide between.
        count = entry.get("count", 12)
        cx, cy, reach = (x0 + x1) / 2, (y0 + y1) / 2, max(x1 - x0, y1 - y0)
        for i in range(count):
            start = 360 * i / count
            d.pieslice((cx - reach, cy - reach, cx + reach, cy + reach), start, start + 180 / count, fill=255)
    elif shape == "triangle":
        point = entry.get("point", "up")
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        corners = {"up": [(mx, y0), (x1, y1), (x0, y1)], "down": [(x0, y0), (x1, y0), (mx, y1)],
                   "left": [(x0, my), (x1, y0), (x1, y1)], "right": [(x0, y0), (x1, my), (x0, y1)]}
        if point not in corners:
            raise Refused(f"{where}: a triangle points up, down, left or right, not {point!r}")
        d.polygon(corners[point], fill=255)
    return big.resize((w, h), Image.LANCZOS)


def draw(entry, palette, where):
    size = entry.get("size")
    if not (isinstance(size, list) and len(size) == 2 and all(isinstance(v, int) and v > 0 for v in size)):
        raise Refused(f"{where}: size must be two positive whole numbers")
    turn = entry.get("turn", 0)
    if turn not in (0, 90, 180, 270):
        raise Refused(f"{where}: a turn is 90, 180 or 270 degrees, not {turn!r}")
    if turn:
        upright = dict(entry, turn=0, size=size[::-1] if turn in (90, 270) else size)
        if "border" in entry:
            raise Refused(f"{where}: a turned sprite has no border")
        return draw(upright, palette, where).rotate(-turn, expand=True)
    w, h = size
    shape = entry.get("shape", "rect")
    if shape not in SHAPES:
        raise Refused(f"{where}: unknown shape {shape!r} (one of {', '.join(SHAPES)})")
    picture = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if shape != "none":
        outline = entry.get("outline")
        inset = 0
        if outline:
            ring = paint(outline[0], (w, h), palette, where)
            picture.paste(ring, (0, 0), mask_of(entry, w, h, 0, where))
            inset = int(outline[1])
        body = paint(entry.get("fill", "#ffffff"), (w, h), palette, where)
        picture.paste(body, (0, 0), mask_of(entry, w, h, inset, where))
    glyph = entry.get("glyph")
    if glyph:
        share = glyph.get("scale", 0.72)
        if "emoji" in glyph:
            mark = fitted(emoji_picture(glyph["emoji"], where), round(w * share), round(h * share))
        elif "text" in glyph:
            fill = colour(glyph.get("colour", "#ffffff"), palette, where)
            check_reads(entry, fill, palette, where)
            mark = text_picture(glyph["text"], glyph.get("size", round(h * 0.5)), fill, where)
            if mark.width > w or mark.height > h:
                mark = fitted(mark, w, h)
        else:
            raise Refused(f"{where}: a glyph is an emoji or a text")
        dx, dy = glyph.get("offset", [0, 0])
        picture.alpha_composite(mark, ((w - mark.width) // 2 + dx, (h - mark.height) // 2 + dy))
    caption = entry.get("caption")
    if caption:
        fill = colour(caption.get("colour", "#ffffff"), palette, where)
        check_reads(entry, fill, palette, where)
        mark = text_picture(caption["text"], caption.get("size", round(h * 0.4)), fill, where)
        if mark.width > w - 8 or mark.height > h:
            mark = fitted(mark, w - 8, h)
        picture.alpha_composite(mark, ((w - mark.width) // 2, (h - mark.height) // 2))
    border = entry.get("border")
    if border is not None:
        if not (isinstance(border, list) and len(border) == 4 and all(isinstance(v, int) and v >= 0 for v in border)
                and border[0] + border[2] <= w and border[1] + border[3] <= h):
            raise Refused(f"{where}: a border is four whole sizes that fit inside the sprite")
    return picture


def pack(pictures, page, name):
    """Shelves, tallest first (then by name): the same pictures always land in the same places.
    Shelves are at most SHELF wide unless a picture is wider, so an atlas stays near square."""
    order = sorted(pictures, key=lambda n: (-pictures[n].height, -pictures[n].width, n))
    places, x, y, shelf = {}, 0, 0, 0
    width = min(page, max([SHELF] + [p.width for p in pictures.values()]))
    for n in order:
        p = pictures[n]
        if p.width > page or p.height > page:
            raise Refused(f"{name}/{n}: {p.width} x {p.height} is over the {page} x {page} page")
        if x + p.width > width:
            x, y, shelf = 0, y + shelf + GAP, 0
        places[n] = (x, y)
        x += p.width + GAP
        shelf = max(shelf, p.height)
    height = y + shelf
    if height > page:
        raise Refused(f"{name}: its sprites need {height} pixels, over the {page} x {page} page")
    used_w = max(places[n][0] + pictures[n].width for n in places) if places else 1
    return places, used_w, max(height, 1)


def build(sheet):
    """The atlases of a sheet as {file name: bytes}; raises Refused naming the entry at fault."""
    palettes = sheet.get("palettes", {})
    page = sheet.get("page", 2048)
    files = {}
    for atlas in sheet.get("atlases", []):
        name = atlas["name"]
        palette = palettes.get(atlas.get("palette", ""), {})
        pictures, borders = {}, {}
        for entry in atlas.get("sprites", []):
            where = f"{name}/{entry.get('name', '?')}"
            if "name" not in entry:
                raise Refused(f"{where}: an entry needs a name")
            if entry["name"] in pictures:
                raise Refused(f"{where}: the name is given twice")
            size = entry.get("size", [0, 0])
            if isinstance(size, list) and len(size) == 2 and any(isinstance(v, int) and v > page for v in size):
                raise Refused(f"{where}: {size[0]} x {size[1]} is over the {page} x {page} page")
            pictures[entry["name"]] = draw(entry, palette, where)
            if "border" in entry:
                borders[entry["name"]] = entry["border"]
        if atlas.get("loose"):
            folder = name
            if "folder" in atlas:
                folder = atlas["folder"]
                parts = folder.split("/") if isinstance(folder, str) else [""]
                if any(part in ("", ".", "..") for part in parts) or "\\" in folder:
                    raise Refused(f"{name}: the folder {folder!r} is not a path inside the resources")
                folder = "../" + folder  # the atlases' folder is one inside the resources
            for n in sorted(pictures):
                files[folder + "/" + n + ".png"] = _png(pictures[n])
            continue
        places, w, h = pack(pictures, page, name)
        sheet_picture = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        table = {}
        for n in sorted(pictures):
            x, y = places[n]
            sheet_picture.paste(pictures[n], (x, y))
            frame = {"x": x, "y": y, "w": pictures[n].width, "h": pictures[n].height}
            if n in borders:
                frame["border"] = borders[n]
            table[n] = frame
        out = _png(sheet_picture)
        files[name + ".png"] = out
        files[name + ".json"] = (json.dumps({"sprites": table}, indent=1, sort_keys=True, ensure_ascii=False)
                                 + "\n").encode("utf-8")
    return files


def _png(picture):
    import io
    buffer = io.BytesIO()
    picture.save(buffer, format="PNG", optimize=True)  # Pillow writes no time chunk
    return buffer.getvalue()


def main(argv):
    sheet_path = argv[1] if len(argv) > 1 else os.path.join(HERE, "sheet.json")
    out = argv[2] if len(argv) > 2 else os.path.join(ROOT, "resources", "Atlases")
    with open(sheet_path, encoding="utf-8") as f:
        sheet = json.load(f)
    try:
        files = build(sheet)
    except Refused as fault:
        print(f"generate: refused: {fault}", file=sys.stderr)
        return 1
    os.makedirs(out, exist_ok=True)
    for name, data in sorted(files.items()):
        os.makedirs(os.path.dirname(os.path.join(out, name)), exist_ok=True)
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    for name, source in LICENCES.items():
        shutil.copyfile(source, os.path.join(out, name))
    print(f"generate: {len(files)} files into {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
