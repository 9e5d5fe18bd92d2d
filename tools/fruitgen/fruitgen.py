#!/usr/bin/env python3
"""fruitgen: makes the game's fruit models and pictures from short recipes (data/models/fruit/recipes.txt).

Each recipe describes one fruit model: a superellipsoid turned about the y axis, shaped by a lathe profile,
lobes around the axis and a bend, with a skin colour, a flesh colour and seeds. From it this script writes:

  <model>_<c>_piece_1.obj, <model>_<c>_piece_2.obj  the two halves (c = the model name's first letter), cut
                                                     along z = 0, each with a flat cut face showing flesh
  <model>_single.obj                                 the whole fruit
  <model>.mtl                                        the one material, naming textures/fruit/<model>.tex
  <model>.svg                                        that skin: the skin in the left half, the cut face's
                                                     flesh disc in the right half
  hud_<type>.svg, zen_<type>.svg                     the fruit's icon, for every type drawn with this model
  <model>_<c>_piece_3.obj                            with chest=1 only: the chest's three looks replace the
                                                     halves: piece_1 closed, piece_2 opened on its treasure,
                                                     piece_3 opened and empty (the super chest's show)

Shading is baked into the vertex colours (the unlit effect draws them times the skin). Sizes are in model
units: a radius of 52 draws as big as the collision radius the fruit list gives (scale x 0.52 + collision).

Usage:
  fruitgen.py plan RECIPES OUTDIR      one OUTDIR/<model>.recipe per recipe, rewritten only when it changed;
                                        prints "<model> <types...>" per recipe
  fruitgen.py fruit RECIPE OUTDIR      writes the files above into OUTDIR
  fruitgen.py slicefx OUTDIR           writes slice_fx.obj and slice_fx_crit.obj (flat flashes of radius 1)
  fruitgen.py balloon OUTDIR           writes balloon_blue.obj and balloon.mtl: a sky-blue balloon of radius 50
                                        (the game draws it at half size) with its knot and a string hanging
                                        240 units below its centre, where the carried fruit hangs
  fruitgen.py bombs OUTDIR             writes bomb.obj and bomb_purple.obj: a dark ball of radius 52 with a
                                        metal cap and a fuse along +z whose bright tip is 80 from the centre
                                        (the game tilts the bomb so that +z points up the screen), their
                                        material bomb.mtl and its plain white skin bomb.svg
  fruitgen.py burst RECIPE OUTDIR      writes the pieces a bursting fruit flies apart into:
                                        <model>_<c>_piece_3.obj to _12.obj, ten wedges of the whole fruit (five
                                        sectors about the y axis, above and below the middle), each closed by
                                        flesh faces towards the centre (pieces 1 and 2 are the fruit's halves),
                                        and <model>_jiblet.obj, one seed of radius 9 in the seed colour; their
                                        material <model>_burst.mtl names the fruit's skin
"""
import math
import os
import sys

SEGMENTS = 24  # around the axis
RINGS = 14  # from top to bottom
LIGHT = (-0.35, 0.6, 0.72)
OUTLINE = "#2B2018"

DEFAULTS = {
    "size": "52,52,52",  # radii x, y, z
    "exponent": "1",  # superellipsoid exponent: 1 round, below 1 boxy
    "profile": "",  # lathe profile: v:factor pairs, v 0 at the top to 1 at the bottom
    "bend": "0",  # x offset at the ends, as a share of the y radius
    "lobes": "0",  # ridges around the axis
    "depth": "0",  # how deep the ridges cut in
    "skin": "#8CCB3A",
    "skin2": "",  # a second skin colour: stripes
    "band": "",  # a top band colour (stem end, crown)
    "dots": "",  # dots on the skin
    "flesh": "#F4EDE0",
    "rim": "",  # the flesh's rim, by default the skin
    "core": "",  # a centre of another colour
    "seeds": "",  # seed colour; none without it
    "leaf": "",  # the icon's leaf colour
    "types": "",  # types drawn with this model (icons); by default the model's name
    "chest": "0",  # 1: pieces 1 to 3 are a chest closed, opened on treasure and opened empty
}


def fail(message):
    sys.stderr.write("fruitgen: " + message + "\n")
    sys.exit(1)


def parse_recipes(path):
    recipes = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            # Only whole lines are comments: colours are written "#RRGGBB".
            line = "" if line.lstrip().startswith("#") else line.strip()
            if not line:
                continue
            words = line.split()
            name = words[0]
            if not name.replace("_", "").isalnum() or name != name.lower():
                fail("%s:%d: a model name is lower-case letters, digits and '_': %s" % (path, number, name))
            recipe = {"name": name}
            for word in words[1:]:
                if "=" not in word:
                    fail("%s:%d: expected key=value, got %s" % (path, number, word))
                key, value = word.split("=", 1)
                if key not in DEFAULTS:
                    fail("%s:%d: unknown key %s" % (path, number, key))
                recipe[key] = value
            recipes.append(recipe)
    return recipes


def recipe_text(recipe):
    return " ".join([recipe["name"]] + ["%s=%s" % (k, recipe[k]) for k in sorted(recipe) if k != "name"]) + "\n"


def read_recipe(path):
    with open(path, encoding="utf-8") as f:
        words = f.read().split()
    recipe = dict(DEFAULTS)
    recipe["name"] = words[0]
    for word in words[1:]:
        key, value = word.split("=", 1)
        recipe[key] = value
    if not recipe["types"]:
        recipe["types"] = recipe["name"]
    return recipe


# ---- geometry ------------------------------------------------------------------------------------------


def spow(value, exponent):
    return math.copysign(abs(value) ** exponent, value)


class Shape:
    def __init__(self, recipe):
        self.rx, self.ry, self.rz = (float(v) for v in recipe["size"].split(","))
        self.exponent = float(recipe["exponent"])
        self.bend = float(recipe["bend"])
        self.lobes = int(recipe["lobes"])
        self.depth = float(recipe["depth"])
        self.profile = []
        if recipe["profile"]:
            for pair in recipe["profile"].split(","):
                v, factor = pair.split(":")
                self.profile.append((float(v), float(factor)))
            self.profile.sort()

    def profile_factor(self, v):
        if not self.profile:
            return 1.0
        if v <= self.profile[0][0]:
            return self.profile[0][1]
        for (v0, f0), (v1, f1) in zip(self.profile, self.profile[1:]):
            if v <= v1:
                return f0 + (f1 - f0) * (v - v0) / (v1 - v0)
        return self.profile[-1][1]

    def point(self, phi, theta):
        """The surface point at polar angle phi (0 top, pi bottom) and angle theta about the y axis."""
        s = spow(math.sin(phi), self.exponent)
        radial = self.profile_factor(phi / math.pi)
        if self.lobes:
            radial *= 1.0 - self.depth * (0.5 - 0.5 * math.cos(self.lobes * theta))
        x = self.rx * s * spow(math.cos(theta), self.exponent) * radial
        y = self.ry * spow(math.cos(phi), self.exponent)
        z = self.rz * s * spow(math.sin(theta), self.exponent) * radial
        x += self.bend * self.ry * (y / self.ry) ** 2
        return (x, y, z)

    def normal(self, phi, theta):
        if phi < 1e-6:
            return (0.0, 1.0, 0.0)
        if phi > math.pi - 1e-6:
            return (0.0, -1.0, 0.0)
        h = 1e-4
        a = sub(self.point(phi, theta + h), self.point(phi, theta - h))
        b = sub(self.point(phi + h, theta), self.point(phi - h, theta))
        return normalise(cross(a, b))


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalise(a):
    length = math.sqrt(dot(a, a))
    return (a[0] / length, a[1] / length, a[2] / length) if length > 1e-12 else (0.0, 0.0, 1.0)


LIGHT_DIR = normalise(LIGHT)
HALF_DIR = normalise((LIGHT_DIR[0], LIGHT_DIR[1], LIGHT_DIR[2] + 1.0))


def shade(n, glossy=True):
    """The baked light of a normal: ambient, diffuse and a soft highlight, 0 to 1."""
    value = 0.5 + 0.5 * max(0.0, dot(n, LIGHT_DIR))
    if glossy:
        value += 0.3 * max(0.0, dot(n, HALF_DIR)) ** 20
    return min(1.0, value)


class Mesh:
    def __init__(self):
        self.positions, self.uvs, self.normals, self.colours = [], [], [], []
        self.faces = []

    def vertex(self, p, uv, n, c):
        self.positions.append(p)
        self.uvs.append(uv)
        self.normals.append(n)
        self.colours.append(c)
        return len(self.positions)

    def triangle(self, a, b, c):
        """Adds a triangle facing the way its vertex normals point (degenerate ones are dropped)."""
        pa, pb, pc = self.positions[a - 1], self.positions[b - 1], self.positions[c - 1]
        face = cross(sub(pb, pa), sub(pc, pa))
        if dot(face, face) < 1e-10:
            return
        n = [sum(self.normals[i - 1][k] for i in (a, b, c)) for k in range(3)]
        self.faces.append((a, b, c) if dot(face, n) >= 0 else (a, c, b))

    def write_obj(self, path, mtl, material, name):
        lines = ["# Made by tools/fruitgen/fruitgen.py: %s" % name, "mtllib %s" % mtl, "o %s" % name]
        for p, c in zip(self.positions, self.colours):
            lines.append("v %.4f %.4f %.4f %.4f %.4f %.4f" % (p + c))
        lines += ["vt %.5f %.5f" % uv for uv in self.uvs]
        lines += ["vn %.5f %.5f %.5f" % n for n in self.normals]
        lines.append("usemtl %s" % material)
        lines += ["f %d/%d/%d %d/%d/%d %d/%d/%d" % (a, a, a, b, b, b, c, c, c) for a, b, c in self.faces]
        write_if_changed(path, "\n".join(lines) + "\n")


def grey(value):
    return (value, value, value)


def skin_uv(phi, theta):
    # The skin fills the left half of the texture; OBJ's v runs up from the bottom.
    u = 0.01 + 0.48 * theta / (2.0 * math.pi)
    return (u, 1.0 - (0.02 + 0.96 * phi / math.pi))


def add_skin(mesh, shape, theta_from, theta_to, segments, tint=(1.0, 1.0, 1.0)):
    """The surface between two angles about the y axis, its baked light times tint (0 to 1 per channel)."""
    rows = []
    for i in range(RINGS + 1):
        phi = math.pi * i / RINGS
        row = []
        for j in range(segments + 1):
            theta = theta_from + (theta_to - theta_from) * j / segments
            n = shape.normal(phi, theta)
            light = shade(n)
            colour = tuple(min(1.0, t * light) for t in tint)
            row.append(mesh.vertex(shape.point(phi, theta), skin_uv(phi, theta), n, colour))
        rows.append(row)
    for i in range(RINGS):
        for j in range(segments):
            a, b, c, d = rows[i][j], rows[i][j + 1], rows[i + 1][j], rows[i + 1][j + 1]
            mesh.triangle(a, c, d)
            mesh.triangle(a, d, b)


def add_cut_face(mesh, shape, facing):
    """The flat face at z = 0 between the sides theta = 0 and theta = pi, facing -z or +z."""
    right = [shape.point(math.pi * i / RINGS, 0.0) for i in range(RINGS + 1)]
    left = [shape.point(math.pi * i / RINGS, math.pi) for i in range(RINGS + 1)]
    xs = [p[0] for p in right + left]
    ys = [p[1] for p in right + left]
    cx, cy = (max(xs) + min(xs)) / 2.0, (max(ys) + min(ys)) / 2.0
    hx, hy = max(1e-6, (max(xs) - min(xs)) / 2.0), max(1e-6, (max(ys) - min(ys)) / 2.0)
    n = (0.0, 0.0, facing)

    def vertex(p):
        # The flesh disc: centre (0.75, 0.5) of the texture, radius 0.23.
        u = 0.75 + 0.23 * (p[0] - cx) / hx
        v = 0.5 - 0.23 * (p[1] - cy) / hy
        return mesh.vertex((p[0], p[1], 0.0), (u, 1.0 - v), n, grey(0.96))

    r = [vertex(p) for p in right]
    l = [vertex(p) for p in left]
    for i in range(RINGS):
        mesh.triangle(r[i], r[i + 1], l[i + 1])
        mesh.triangle(r[i], l[i + 1], l[i])


def silhouette(shape):
    """The outline seen from +z, as (x, y) points clockwise from the top."""
    right = [shape.point(math.pi * i / RINGS, 0.0) for i in range(RINGS + 1)]
    left = [shape.point(math.pi * i / RINGS, math.pi) for i in reversed(range(RINGS + 1))]
    return [(p[0], p[1]) for p in right + left]


# ---- pictures ------------------------------------------------------------------------------------------


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i : i + 2], 16) for i in (0, 2, 4))


def mix(colour, other, amount):
    a, b = hex_colour(colour), hex_colour(other)
    return "#%02X%02X%02X" % tuple(int(round(x + (y - x) * amount)) for x, y in zip(a, b))


def skin_svg(recipe):
    skin = recipe["skin"]
    flesh = recipe["flesh"]
    rim = recipe["rim"] or skin
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">',
        "<!-- %s: skin (left half), cut face (right half). Made by tools/fruitgen/fruitgen.py. -->" % recipe["name"],
        '<rect x="0" y="0" width="32" height="64" fill="%s"/>' % skin,
    ]
    if recipe["skin2"]:
        for k in range(4):
            parts.append('<rect x="%g" y="0" width="3" height="64" fill="%s"/>' % (2 + k * 8, recipe["skin2"]))
    if recipe["dots"]:
        for row in range(8):
            for col in range(4):
                x = 4 + col * 8 + (4 if row % 2 else 0)
                if x < 31:
                    parts.append('<circle cx="%g" cy="%g" r="1.1" fill="%s"/>' % (x, 5 + row * 7.5, recipe["dots"]))
    if recipe["band"]:
        parts.append('<rect x="0" y="0" width="32" height="9" fill="%s"/>' % recipe["band"])
    # The flesh: the whole right half (the disc's edge is what the cut face reaches), a rim, a core, seeds.
    parts.append('<rect x="32" y="0" width="32" height="64" fill="%s"/>' % rim)
    parts.append('<circle cx="48" cy="32" r="13.2" fill="%s"/>' % mix(flesh, "#FFFFFF", 0.35))
    parts.append('<circle cx="48" cy="32" r="12" fill="%s"/>' % flesh)
    if recipe["core"]:
        parts.append('<circle cx="48" cy="32" r="4.5" fill="%s"/>' % recipe["core"])
    if recipe["seeds"]:
        for k in range(8):
            angle = 2.0 * math.pi * k / 8
            parts.append(
                '<ellipse cx="0" cy="0" rx="0.9" ry="1.6" fill="%s" transform="translate(%.2f %.2f) rotate(%.1f)"/>'
                % (recipe["seeds"], 48 + 6.5 * math.cos(angle), 32 + 6.5 * math.sin(angle),
                   math.degrees(angle) + 90))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def inside(points, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def icon_svg(recipe, shape, size, title):
    # The silhouette fitted into the picture with room for the outline; SVG's y runs down.
    outline = silhouette(shape)
    xs = [p[0] for p in outline]
    ys = [p[1] for p in outline]
    extent = max(max(xs) - min(xs), max(ys) - min(ys))
    scale = size * 0.8 / extent
    cx, cy = (max(xs) + min(xs)) / 2.0, (max(ys) + min(ys)) / 2.0
    points = [(size / 2.0 + (x - cx) * scale, size / 2.0 - (y - cy) * scale) for x, y in outline]

    def path(pts):
        return "M" + " L".join("%.2f %.2f" % p for p in pts) + " Z"

    stroke = max(2.0, size / 24.0)
    skin = recipe["skin"]
    body = [(size / 2.0 + (x - size / 2.0) * 0.9 - size * 0.02, size / 2.0 + (y - size / 2.0) * 0.9 - size * 0.02)
            for x, y in points]
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">' % (size, size, size, size),
        "<!-- %s. Made by tools/fruitgen/fruitgen.py. -->" % title,
        '<path d="%s" fill="%s"/>' % (path(points), mix(skin, "#1E2233", 0.35)),
        '<path d="%s" fill="%s"/>' % (path(body), skin),
    ]
    if recipe["skin2"]:
        left, right = min(p[0] for p in body), max(p[0] for p in body)
        for k in (0.3, 0.7):
            x = left + (right - left) * k
            parts.append('<path d="M%.2f %.2f Q%.2f %.2f %.2f %.2f" stroke="%s" stroke-width="%.2f" fill="none"/>'
                         % (x, size * 0.2, x + (k - 0.5) * size * 0.2, size * 0.5, x, size * 0.8,
                            recipe["skin2"], size / 14.0))
    if recipe["dots"]:
        step = size / 8.0
        for row in range(1, 8):
            for col in range(1, 8):
                x, y = col * step + (step / 2 if row % 2 else 0), row * step
                if all(inside(points, x + dx, y + dy) for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2))):
                    parts.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>' % (x, y, size / 50.0, recipe["dots"]))
    top = min(points, key=lambda p: p[1])
    if recipe["band"]:
        parts.append('<path d="M%.2f %.2f l%.2f %.2f l%.2f %.2f l%.2f %.2f Z" fill="%s" stroke="%s" stroke-width="%.2f"/>'
                     % (top[0], top[1] + size * 0.04, -size * 0.1, -size * 0.12, size * 0.1, size * 0.05,
                        size * 0.1, -size * 0.05, recipe["band"], OUTLINE, stroke * 0.6))
    # One soft highlight, up and to the left.
    left = min(p[0] for p in points)
    upper = min(p[1] for p in points)
    width = max(p[0] for p in points) - left
    height = max(p[1] for p in points) - upper
    parts.append('<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" fill="#FFFFFF" fill-opacity="0.45"/>'
                 % (left + width * 0.32, upper + height * 0.3, width * 0.1, height * 0.07))
    parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.2f"/>'
                 % (path(points), OUTLINE, stroke))
    if recipe["leaf"]:
        parts.append('<path d="M%.2f %.2f q%.2f %.2f %.2f %.2f q%.2f %.2f %.2f %.2f Z" fill="%s" stroke="%s" stroke-width="%.2f"/>'
                     % (top[0], top[1] + stroke, size * 0.08, -size * 0.16, size * 0.24, -size * 0.12,
                        -size * 0.08, size * 0.12, -size * 0.24, size * 0.12, recipe["leaf"], OUTLINE, stroke * 0.6))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


# ---- commands ------------------------------------------------------------------------------------------


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    temporary = path + ".part"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temporary, path)


def plan(recipes_path, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    names = set()
    for recipe in parse_recipes(recipes_path):
        if recipe["name"] in names:
            fail("%s: the model %s has two recipes" % (recipes_path, recipe["name"]))
        names.add(recipe["name"])
        write_if_changed(os.path.join(out_dir, recipe["name"] + ".recipe"), recipe_text(recipe))
        types = recipe.get("types", recipe["name"]).split(",")
        print(" ".join([recipe["name"]] + types))


def fruit(recipe_path, out_dir):
    recipe = read_recipe(recipe_path)
    name = recipe["name"]
    shape = Shape(recipe)
    os.makedirs(out_dir, exist_ok=True)
    mtl = name + ".mtl"
    material = name + "_skin"
    write_if_changed(os.path.join(out_dir, mtl),
                     "# Made by tools/fruitgen/fruitgen.py\nnewmtl %s\nKd 1 1 1\nd 1\nmap_Kd textures/fruit/%s.tex\n"
                     % (material, name))
    whole = Mesh()
    add_skin(whole, shape, 0.0, 2.0 * math.pi, SEGMENTS)
    whole.write_obj(os.path.join(out_dir, name + "_single.obj"), mtl, material, name + "_single")
    if recipe["chest"] == "1":
        chest_pieces(shape, out_dir, mtl, material, lambda piece: "%s_%s_piece_%d" % (name, name[0], piece))
    for piece, (start, end, facing) in enumerate(((0.0, math.pi, -1.0), (math.pi, 2.0 * math.pi, 1.0)), 1):
        if recipe["chest"] == "1":
            break
        half = Mesh()
        add_skin(half, shape, start, end, SEGMENTS // 2)
        add_cut_face(half, shape, facing)
        stem = "%s_%s_piece_%d" % (name, name[0], piece)
        half.write_obj(os.path.join(out_dir, stem + ".obj"), mtl, material, stem)
    write_if_changed(os.path.join(out_dir, name + ".svg"), skin_svg(recipe))
    for fruit_type in recipe["types"].split(","):
        write_if_changed(os.path.join(out_dir, "hud_%s.svg" % fruit_type), icon_svg(recipe, shape, 64, fruit_type + " icon"))
        write_if_changed(os.path.join(out_dir, "zen_%s.svg" % fruit_type), icon_svg(recipe, shape, 128, fruit_type + " results icon"))


def add_box(mesh, low, high, uv, colour, hinge=None, angle=0.0):
    """A box from corner low to corner high, its baked light times colour, every vertex at one texture point.
    hinge (y, z) and angle (radians about x) swing it open like a lid."""
    def place(p):
        if hinge is None:
            return p
        y, z = p[1] - hinge[0], p[2] - hinge[1]
        c, s = math.cos(angle), math.sin(angle)
        return (p[0], hinge[0] + y * c - z * s, hinge[1] + y * s + z * c)

    def turn(n):
        if hinge is None:
            return n
        c, s = math.cos(angle), math.sin(angle)
        return (n[0], n[1] * c - n[2] * s, n[1] * s + n[2] * c)

    x0, y0, z0 = low
    x1, y1, z1 = high
    faces = (
        ((1, 0, 0), [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)]),
        ((-1, 0, 0), [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)]),
        ((0, 1, 0), [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)]),
        ((0, -1, 0), [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)]),
        ((0, 0, 1), [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]),
        ((0, 0, -1), [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)]),
    )
    for n, corners in faces:
        n = turn(n)
        light = shade(n, glossy=False)
        c = tuple(min(1.0, t * light) for t in colour)
        v = [mesh.vertex(place(p), uv, n, c) for p in corners]
        mesh.triangle(v[0], v[1], v[2])
        mesh.triangle(v[0], v[2], v[3])


def chest_pieces(shape, out_dir, mtl, material, stem_of):
    """The super chest's looks: 1 closed, 2 opened on its treasure, 3 opened and empty. The wood shows the
    skin (left half of the picture), the bands its second colour and the treasure the cut face's core."""
    wood, band, treasure = (0.125, 0.5), (3.5 / 64.0, 0.5), (0.75, 0.5)
    white = (1.0, 1.0, 1.0)
    rx, ry, rz = shape.rx, shape.ry, shape.rz
    rim = 0.15 * ry  # where the lid meets the body
    hinge = (rim, -rz)
    for piece, opened, full in ((1, False, False), (2, True, True), (3, True, False)):
        mesh = Mesh()
        add_box(mesh, (-rx, -ry, -rz), (rx, rim, rz), wood, white)
        for x in (-0.6 * rx, 0.6 * rx):
            add_box(mesh, (x - 0.08 * rx, -ry - 0.5, -rz - 0.5), (x + 0.08 * rx, rim, rz + 0.5), band, white)
        angle = -1.9 if opened else 0.0
        add_box(mesh, (-rx, rim, -rz), (rx, ry, rz), wood, white, hinge, angle)
        add_box(mesh, (-0.12 * rx, rim - 0.2 * ry, rz), (0.12 * rx, rim + 0.15 * ry, rz + 2.0), band, white)
        if opened:
            # The inside: a heap of treasure, or a dark empty floor.
            if full:
                add_box(mesh, (-0.9 * rx, rim - 0.1 * ry, -0.9 * rz), (0.9 * rx, rim + 0.08 * ry, 0.9 * rz), treasure, white)
                for k in range(5):
                    cx = (-0.6 + 0.3 * k) * rx
                    add_box(mesh, (cx - 0.1 * rx, rim, -0.2 * rz), (cx + 0.1 * rx, rim + 0.22 * ry, 0.3 * rz),
                            treasure, white)
            else:
                add_box(mesh, (-0.9 * rx, rim - 0.1 * ry, -0.9 * rz), (0.9 * rx, rim - 0.02 * ry, 0.9 * rz), wood,
                        (0.25, 0.22, 0.2))
        stem = stem_of(piece)
        mesh.write_obj(os.path.join(out_dir, stem + ".obj"), mtl, material, stem)


def slicefx(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    write_if_changed(os.path.join(out_dir, "slice_fx.mtl"),
                     "# Made by tools/fruitgen/fruitgen.py\nnewmtl slice_fx\nKd 1 1 1\nd 1\n"
                     "newmtl slice_fx_crit\nKd 1 1 1\nd 1\n")
    for name, centre, edge in (("slice_fx", (1.0, 1.0, 1.0), (0.85, 0.95, 1.0)),
                               ("slice_fx_crit", (1.0, 0.95, 0.6), (1.0, 0.55, 0.12))):
        mesh = Mesh()
        # A flat lens in the xy plane, radius 1, seen from both sides; u, v span it for a soft-edged skin.
        for facing in (1.0, -1.0):
            n = (0.0, 0.0, facing)
            middle = mesh.vertex((0.0, 0.0, 0.0), (0.5, 0.5), n, centre)
            ring = []
            for k in range(16):
                angle = 2.0 * math.pi * k / 16
                x, y = math.cos(angle), math.sin(angle) * 0.5
                ring.append(mesh.vertex((x, y, 0.0), (0.5 + 0.5 * x, 0.5 + y), n, edge))
            for k in range(16):
                mesh.triangle(middle, ring[k], ring[(k + 1) % 16])
        mesh.write_obj(os.path.join(out_dir, name + ".obj"), "slice_fx.mtl", name, name)


def balloon(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    write_if_changed(os.path.join(out_dir, "balloon.mtl"),
                     "# Made by tools/fruitgen/fruitgen.py\nnewmtl balloon_blue\nKd 1 1 1\nd 1\n")
    body = hex_colour("#3AB0FF")
    knot = hex_colour(mix("#3AB0FF", "#1E2233", 0.4))
    string = hex_colour("#F4EDE0")
    # An egg narrowing towards its knot; the shading is baked into the vertex colours.
    shape = Shape(dict(DEFAULTS, size="50,58,50", profile="0:0.9,0.35:1,0.8:0.7,1:0.15"))
    mesh = Mesh()
    add_skin(mesh, shape, 0.0, 2.0 * math.pi, SEGMENTS, tuple(c / 255.0 for c in body))
    bottom = -58.0
    k = tuple(c / 255.0 for c in knot)
    # The knot: a small cone pointing up into the body, seen from the front.
    tip = mesh.vertex((0.0, bottom + 4.0, 0.0), (0.5, 0.5), (0.0, 0.0, 1.0), k)
    left = mesh.vertex((-6.0, bottom - 6.0, 0.0), (0.5, 0.5), (0.0, 0.0, 1.0), k)
    right = mesh.vertex((6.0, bottom - 6.0, 0.0), (0.5, 0.5), (0.0, 0.0, 1.0), k)
    mesh.triangle(tip, left, right)
    # The string: a thin ribbon down to 240 units below the centre, facing the camera.
    st = tuple(c / 255.0 for c in string)
    top_l = mesh.vertex((-1.2, bottom - 6.0, 0.0), (0.5, 0.5), (0.0, 0.0, 1.0), st)
    top_r = mesh.vertex((1.2, bottom - 6.0, 0.0), (0.5, 0.5), (0.0, 0.0, 1.0), st)
    low_l = mesh.vertex((-1.2, -240.0, 0.0), (0.5, 0.5), (0.0, 0.0, 1.0), st)
    low_r = mesh.vertex((1.2, -240.0, 0.0), (0.5, 0.5), (0.0, 0.0, 1.0), st)
    mesh.triangle(top_l, low_l, low_r)
    mesh.triangle(top_l, low_r, top_r)
    mesh.write_obj(os.path.join(out_dir, "balloon_blue.obj"), "balloon.mtl", "balloon_blue", "balloon_blue")


# ---- bombs ---------------------------------------------------------------------------------------------

BOMB_RADIUS = 52.0
FUSE_TIP = 80.0
# The light as the bomb is shown: the game turns the model's +z up the screen and its +y away from the viewer.
BOMB_LIGHT = normalise((LIGHT[0], -LIGHT[2], LIGHT[1]))
BOMB_HALF = normalise((BOMB_LIGHT[0], BOMB_LIGHT[1] - 1.0, BOMB_LIGHT[2]))
BOMBS = (
    ("bomb", "#2B3150", "#3A4170"),
    ("bomb_purple", "#5A2A7A", "#8A4AA8"),
)


def tint(colour, light):
    return tuple(min(1.0, c / 255.0 * light) for c in hex_colour(colour))


def bomb_shade(n, glossy):
    value = 0.45 + 0.55 * max(0.0, dot(n, BOMB_LIGHT))
    if glossy:
        value += 0.9 * max(0.0, dot(n, BOMB_HALF)) ** 24
    return value


def add_lathe(mesh, profile, colour, glossy=False, segments=SEGMENTS, bend=None):
    """A surface turned about the z axis through the (radius, z) points of profile, bottom to top. bend
    (z -> x offset) curves it sideways, as a fuse bends."""
    offset = bend or (lambda z: 0.0)
    rows = []
    for k, (radius, z) in enumerate(profile):
        # The normal in the profile's plane from the neighbouring points' slope.
        r0, z0 = profile[max(0, k - 1)]
        r1, z1 = profile[min(len(profile) - 1, k + 1)]
        dr, dz = r1 - r0, z1 - z0
        row = []
        for j in range(segments + 1):
            theta = 2.0 * math.pi * j / segments
            c, s = math.cos(theta), math.sin(theta)
            n = normalise((dz * c, dz * s, -dr))
            p = (radius * c + offset(z), radius * s, z)
            row.append(mesh.vertex(p, (j / segments, k / max(1, len(profile) - 1)), n,
                                   tint(colour, bomb_shade(n, glossy))))
        rows.append(row)
    for k in range(len(profile) - 1):
        for j in range(segments):
            a, b, c, d = rows[k][j], rows[k][j + 1], rows[k + 1][j], rows[k + 1][j + 1]
            mesh.triangle(a, c, d)
            mesh.triangle(a, d, b)


def bomb(name, body, rim):
    mesh = Mesh()
    sphere = [(BOMB_RADIUS * math.sin(math.pi * i / 18), -BOMB_RADIUS * math.cos(math.pi * i / 18))
              for i in range(19)]
    add_lathe(mesh, sphere, body, glossy=True)
    # The cap the fuse comes out of: a short metal collar on the top of the ball.
    add_lathe(mesh, [(0.0, 44.0), (15.0, 44.0), (16.0, 50.0), (15.0, 57.0), (9.0, 59.0), (0.0, 59.5)], rim,
              glossy=True, segments=16)
    # The fuse: a thin cord, gently bent, then its glowing tip at FUSE_TIP.
    bend = lambda z: 0.004 * (z - 58.0) ** 2
    add_lathe(mesh, [(0.0, 57.0), (3.0, 57.0), (3.0, 66.0), (2.8, 74.0), (0.0, 75.0)], "#E8C890", segments=8,
              bend=bend)
    tip = [(4.5 * math.sin(math.pi * i / 6), FUSE_TIP - 4.5 - 4.5 * math.cos(math.pi * i / 6)) for i in range(7)]
    add_lathe(mesh, tip, "#FFD23A", segments=8, bend=lambda z: bend(74.0))
    return mesh


def bombs(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    # The colours are all in the vertices; the skin is plain white so that the draw never samples whatever
    # texture happens to be bound.
    write_if_changed(os.path.join(out_dir, "bomb.mtl"),
                     "# Made by tools/fruitgen/fruitgen.py\nnewmtl bomb\nKd 1 1 1\nd 1\nmap_Kd textures/fruit/bomb.tex\n")
    write_if_changed(os.path.join(out_dir, "bomb.svg"),
                     '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4" width="4" height="4">\n'
                     "<!-- The bombs' skin: plain white under their vertex colours. Made by tools/fruitgen/fruitgen.py. -->\n"
                     '<rect x="0" y="0" width="4" height="4" fill="#FFFFFF"/>\n</svg>\n')
    for name, body, rim in BOMBS:
        bomb(name, body, rim).write_obj(os.path.join(out_dir, name + ".obj"), "bomb.mtl", "bomb", name)


BURST_SECTORS = 5  # wedges about the y axis; each is cut in two at the middle
BURST_FIRST_PIECE = 3  # pieces 1 and 2 are the fruit's halves


def add_wedge(mesh, shape, theta_from, theta_to, phi_from, phi_to, flesh_colour):
    """One wedge of the fruit's surface, closed by flat flesh faces fanned to the centre."""
    segments = 4
    rings = RINGS // 2
    rows = []
    for i in range(rings + 1):
        phi = phi_from + (phi_to - phi_from) * i / rings
        row = []
        for j in range(segments + 1):
            theta = theta_from + (theta_to - theta_from) * j / segments
            n = shape.normal(phi, theta)
            row.append(mesh.vertex(shape.point(phi, theta), skin_uv(phi, theta), n, grey(shade(n))))
        rows.append(row)
    for i in range(rings):
        for j in range(segments):
            a, b, c, d = rows[i][j], rows[i][j + 1], rows[i + 1][j], rows[i + 1][j + 1]
            mesh.triangle(a, c, d)
            mesh.triangle(a, d, b)
    # The wedge's outline, walked once around, and a fan from the centre over each boundary edge; the fan's
    # normals point out of the wedge's side, away from the wedge's own middle.
    outline = [rows[0][j] for j in range(segments + 1)] + [rows[i][segments] for i in range(1, rings + 1)]
    outline += [rows[rings][j] for j in range(segments - 1, -1, -1)] + [rows[i][0] for i in range(rings - 1, 0, -1)]
    middle = shape.point((phi_from + phi_to) / 2.0, (theta_from + theta_to) / 2.0)
    middle = (middle[0] * 0.5, middle[1] * 0.5, middle[2] * 0.5)
    for k in range(len(outline)):
        pa = mesh.positions[outline[k] - 1]
        pb = mesh.positions[outline[(k + 1) % len(outline)] - 1]
        n = normalise(cross(pa, pb))
        if dot(n, sub(pa, middle)) + dot(n, sub(pb, middle)) < 0.0:
            n = (-n[0], -n[1], -n[2])
        light = shade(n, glossy=False)
        colour = tuple(min(1.0, c * light) for c in flesh_colour)
        centre = mesh.vertex((0.0, 0.0, 0.0), (0.75, 0.5), n, colour)
        a = mesh.vertex(pa, (0.75 + 0.2 * pa[0] / max(shape.rx, 1e-6), 0.5 + 0.2 * pa[1] / max(shape.ry, 1e-6)), n,
                        colour)
        b = mesh.vertex(pb, (0.75 + 0.2 * pb[0] / max(shape.rx, 1e-6), 0.5 + 0.2 * pb[1] / max(shape.ry, 1e-6)), n,
                        colour)
        mesh.triangle(centre, a, b)


def add_seed(mesh, colour, radius):
    """A small shaded ellipsoid, a little longer than wide, on the flesh part of the skin texture."""
    rings, segments = 6, 8
    rows = []
    for i in range(rings + 1):
        phi = math.pi * i / rings
        row = []
        for j in range(segments + 1):
            theta = 2.0 * math.pi * j / segments
            n = (math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta))
            p = (radius * 0.8 * n[0], radius * 1.2 * n[1], radius * 0.8 * n[2])
            light = shade(n)
            row.append(mesh.vertex(p, (0.75, 0.5), n, tuple(min(1.0, c * light) for c in colour)))
        rows.append(row)
    for i in range(rings):
        for j in range(segments):
            a, b, c, d = rows[i][j], rows[i][j + 1], rows[i + 1][j], rows[i + 1][j + 1]
            mesh.triangle(a, c, d)
            mesh.triangle(a, d, b)


def burst(recipe_path, out_dir):
    recipe = read_recipe(recipe_path)
    name = recipe["name"]
    shape = Shape(recipe)
    os.makedirs(out_dir, exist_ok=True)
    mtl = name + "_burst.mtl"
    material = name + "_skin"
    write_if_changed(os.path.join(out_dir, mtl),
                     "# Made by tools/fruitgen/fruitgen.py\nnewmtl %s\nKd 1 1 1\nd 1\nmap_Kd textures/fruit/%s.tex\n"
                     % (material, name))
    # The skin texture's flesh disc is already the flesh colour: the faces only carry the light.
    piece = BURST_FIRST_PIECE
    for band in range(2):
        for sector in range(BURST_SECTORS):
            mesh = Mesh()
            theta_from = 2.0 * math.pi * sector / BURST_SECTORS
            theta_to = 2.0 * math.pi * (sector + 1) / BURST_SECTORS
            add_wedge(mesh, shape, theta_from, theta_to, math.pi * band / 2.0, math.pi * (band + 1) / 2.0,
                      (1.0, 1.0, 1.0))
            stem = "%s_%s_piece_%d" % (name, name[0], piece)
            mesh.write_obj(os.path.join(out_dir, stem + ".obj"), mtl, material, stem)
            piece += 1
    seed = tuple(v / 255.0 for v in hex_colour(recipe["seeds"] or recipe["skin"]))
    flesh = hex_colour(recipe["flesh"])
    # The vertex colour multiplies the flesh under it: divide it out so the seed shows its own colour.
    seed = tuple(min(1.0, s / max(f / 255.0, 0.05)) for s, f in zip(seed, flesh))
    mesh = Mesh()
    add_seed(mesh, seed, 9.0)
    mesh.write_obj(os.path.join(out_dir, name + "_jiblet.obj"), mtl, material, name + "_jiblet")


def main(argv):
    if len(argv) == 4 and argv[1] == "plan":
        plan(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == "fruit":
        fruit(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "slicefx":
        slicefx(argv[2])
    elif len(argv) == 3 and argv[1] == "balloon":
        balloon(argv[2])
    elif len(argv) == 3 and argv[1] == "bombs":
        bombs(argv[2])
    elif len(argv) == 4 and argv[1] == "burst":
        burst(argv[2], argv[3])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
