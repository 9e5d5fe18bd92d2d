#!/usr/bin/env python3
"""Makes the results screen's combo stars: a sun-coloured burst with the combo's word on it, the word drawn
as outlines of the game's font (the SVG reader draws no text), written as SVG for texc.

    python3 tools/stargen/stargen.py FONT.ttf star_<name>.svg

The word comes from the file name: star_its_apples.svg shows "IT'S APPLES". Long words break onto two lines.
Needs fontTools (Debian's python3-fonttools; scripts/setup installs it).
"""
import math
import os
import sys

try:
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont
except ImportError:
    # A Python of its own (pyenv, a virtual environment) does not see Debian's packages: look there too.
    sys.path.append("/usr/lib/python3/dist-packages")
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont

WIDTH, HEIGHT = 256, 128
# Words the file name cannot spell.
WORDS = {"its_apples": "IT'S APPLES", "vitamin_c": "VITAMIN C!"}
SUN, TANGERINE, SLATE, OFF_WHITE = "#FFD23A", "#FF8A1F", "#2B3150", "#F4EDE0"


def word_of(path):
    name = os.path.splitext(os.path.basename(path))[0]
    if not name.startswith("star_"):
        sys.exit("stargen: %s is not named star_<word>.svg" % path)
    name = name[len("star_"):]
    return WORDS.get(name, name.replace("_", " ").upper())


def lines_of(word):
    """One line, or two balanced at a space for words of more than ten letters."""
    if len(word) <= 10 or " " not in word:
        return [word]
    spaces = [i for i, c in enumerate(word) if c == " "]
    cut = min(spaces, key=lambda i: abs(i - len(word) / 2))
    return [word[:cut], word[cut + 1:]]


def line_width(font, cmap, text):
    hmtx = font["hmtx"]
    return sum(hmtx[cmap.get(ord(c), ".notdef")][0] for c in text)


def outline(font, text, scale, x, baseline):
    """The text's glyphs as one SVG path, scale pixels per font unit, from (x, baseline), y down."""
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    pen = SVGPathPen(glyphs)
    for c in text:
        name = cmap.get(ord(c), ".notdef")
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, baseline)))
        x += hmtx[name][0] * scale
    return pen.getCommands()


def burst(cx, cy, outer, inner, points):
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi * i / points - math.pi / 2
        corners.append("%.1f,%.1f" % (cx + radius * math.cos(angle) * 1.9, cy + radius * math.sin(angle)))
    return "M" + " L".join(corners) + " Z"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    font = TTFont(sys.argv[1], fontNumber=0)
    cmap = font.getBestCmap()
    units = font["head"].unitsPerEm
    ascent = font["hhea"].ascent
    lines = lines_of(word_of(sys.argv[2]))
    # The text fits a box inside the burst: 200 px wide, 30 px a line at most.
    size = min(30.0 if len(lines) == 1 else 26.0,
               min(200.0 * units / max(1, line_width(font, cmap, t)) for t in lines))
    scale = size / units
    step = size * 1.05
    top = HEIGHT / 2 - step * len(lines) / 2 + ascent * scale * 0.8
    paths = []
    for i, text in enumerate(lines):
        x = (WIDTH - line_width(font, cmap, text) * scale) / 2
        paths.append(outline(font, text, scale, x, top + i * step))
    text_path = " ".join(paths)
    svg = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (WIDTH, HEIGHT, WIDTH, HEIGHT),
        '<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>'
        % (burst(WIDTH / 2, HEIGHT / 2 + 2, 58, 47, 12), TANGERINE, SLATE),
        '<path d="%s" fill="%s"/>' % (burst(WIDTH / 2, HEIGHT / 2, 52, 42, 12), SUN),
        '<path d="%s" fill="%s" stroke="%s" stroke-width="4"/>'
        % (text_path, SLATE, SLATE),
        '<path d="%s" fill="%s"/>' % (text_path, OFF_WHITE),
        "</svg>",
    ]
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join(svg) + "\n")


if __name__ == "__main__":
    main()
