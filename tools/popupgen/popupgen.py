#!/usr/bin/env python3
"""Makes the in-game pop-ups' pictures and the classic screen's miss markers as SVG for texc. Words and
numbers are drawn as outlines of the game's font (the SVG reader draws no text).

    python3 tools/popupgen/popupgen.py FONT.ttf OUT.svg

The picture comes from the file name: combo_<n>.svg ("<n> FRUIT COMBO"), accuracy_<n>.svg (3 "GOOD",
4 "GREAT", 5 "PERFECT"), critical.svg, ultra_rare_plus_50.svg, hud_bean.svg (a bean with a heart),
hud_bean_bonus.svg (a bean with "+25"), hudfruitdropped.svg (the red cross of a miss) and misscross.svg (a
miss marker still unspent). Needs fontTools (Debian's python3-fonttools; scripts/setup installs it).
"""
import os
import sys

try:
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont
except ImportError:
    sys.path.append("/usr/lib/python3/dist-packages")
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont

SUN, TANGERINE, SLATE, OFF_WHITE, LEAF, BERRY, SKY = ("#FFD23A", "#FF8A1F", "#2B3150", "#F4EDE0", "#6BBF3A",
                                                     "#E2314B", "#4FA8E0")
ACCURACY = {3: "GOOD", 4: "GREAT", 5: "PERFECT"}


def text_path(font, text, box_w, box_h, cx, cy):
    """The text centred on (cx, cy), fitting box_w x box_h, as one SVG path."""
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    units = font["head"].unitsPerEm
    ascent = font["hhea"].ascent
    width = sum(hmtx[cmap.get(ord(c), ".notdef")][0] for c in text)
    size = min(box_h, box_w * units / max(1, width))
    scale = size / units
    x = cx - width * scale / 2
    baseline = cy + ascent * scale * 0.4
    glyphs = font.getGlyphSet()
    pen = SVGPathPen(glyphs)
    for c in text:
        name = cmap.get(ord(c), ".notdef")
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, baseline)))
        x += hmtx[name][0] * scale
    return pen.getCommands()


def words(font, lines, w, h, fill=OFF_WHITE):
    step = h / (len(lines) + 0.4)
    out = []
    for i, line in enumerate(lines):
        path = text_path(font, line, w * 0.9, step * 0.9, w / 2, step * (i + 0.7))
        out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="5"/>'
                   % (path, SLATE, SLATE))
        out.append('<path d="%s" fill="%s"/>' % (path, fill))
    return out


def bean(cx, cy, r):
    return ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
            % (cx, cy, r * 0.7, r, LEAF, SLATE),
            '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" fill-opacity="0.5"/>'
            % (cx - r * 0.25, cy - r * 0.35, r * 0.18, r * 0.3, OFF_WHITE)]


def cross(w, colour):
    m = w * 0.2
    d = "M%.1f,%.1f L%.1f,%.1f M%.1f,%.1f L%.1f,%.1f" % (m, m, w - m, w - m, w - m, m, m, w - m)
    out = ['<path d="%s" stroke="%s" stroke-width="%.1f"/>' % (d, SLATE, w * 0.26)]
    out.append('<path d="%s" stroke="%s" stroke-width="%.1f"/>' % (d, colour, w * 0.16))
    return out


def picture(font, name):
    if name.startswith("combo_"):
        n = int(name[len("combo_"):])
        return 128, 64, words(font, ["%d FRUIT" % n, "COMBO"], 128, 64, SUN)
    if name.startswith("accuracy_"):
        return 128, 48, words(font, [ACCURACY[int(name[len("accuracy_"):])]], 128, 48, SUN)
    if name == "critical":
        return 128, 48, words(font, ["CRITICAL!"], 128, 48, BERRY)
    if name == "ultra_rare_plus_50":
        return 96, 64, words(font, ["+50"], 96, 64, SUN)
    if name == "hud_bean":
        heart = ("M32,44 C20,34 14,28 18,22 C22,16 30,18 32,24 C34,18 42,16 46,22 C50,28 44,34 32,44 Z")
        return 64, 64, bean(32, 32, 28) + ['<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>'
                                           % (heart, BERRY, SLATE)]
    if name == "hud_bean_bonus":
        return 96, 64, bean(20, 32, 18) + ['<g transform="translate(32,0)">'] + words(font, ["+25"], 64, 64, SUN) + ["</g>"]
    if name == "hudfruitdropped":
        return 64, 64, cross(64, BERRY)
    if name == "misscross":
        return 64, 64, cross(64, SKY)
    sys.exit("popupgen: no picture is named %s" % name)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    font = TTFont(sys.argv[1], fontNumber=0)
    name = os.path.splitext(os.path.basename(sys.argv[2]))[0]
    w, h, body = picture(font, name)
    svg = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" fill="none">'
           % (w, h, w, h)] + body + ["</svg>"]
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join(svg) + "\n")


if __name__ == "__main__":
    main()
