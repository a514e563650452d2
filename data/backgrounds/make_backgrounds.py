#!/usr/bin/env python3
"""Writes the reminder popup's ten background pictures as SVG files (231 x 186).

Each picture is calm and quiet under the text: the phrase covers almost the whole
picture, so ornaments stay faint and keep to the edges. Pictures 1, 6 and 7 are dark
(white text); 2 is light with a blue cast (dark blue text); the others are light
(black or dark grey text). Run from any folder; the files land beside this script.
Output is deterministic, so rerunning changes nothing unless the drawing changes.
"""
import math
import os
import random

W, H = 231, 186
HERE = os.path.dirname(os.path.abspath(__file__))


def svg(body, defs=""):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
        f'width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
        f"<defs>\n{defs}</defs>\n{body}</svg>\n"
    )


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f"{s}</linearGradient>\n")


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>\n'


def rect_fill(fill):
    return f'<rect x="0" y="0" width="{W}" height="{H}" fill="{fill}"/>\n'


def star8(cx, cy, r, colour, opacity, stroke_only=False):
    """An eight-pointed star made of two overlapping squares."""
    pts = []
    for k in range(16):
        a = math.pi / 8 * k - math.pi / 2
        rr = r if k % 2 == 0 else r * 0.72
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    if stroke_only:
        paint = f'fill="none" stroke="{colour}" stroke-width="0.8" stroke-opacity="{opacity}"'
    else:
        paint = f'fill="{colour}" fill-opacity="{opacity}"'
    return f'<polygon points="{" ".join(pts)}" {paint}/>\n'


def night():
    rnd = random.Random(1)
    defs = linear("g", [(0, "#0b1d3f"), (0.6, "#14305e"), (1, "#1d4274")])
    defs += radial("glow", [(0, "#7fa7d9", 0.35), (1, "#7fa7d9", 0)], cx=0.85, cy=0.95, r=0.6)
    body = rect_fill("url(#g)") + rect_fill("url(#glow)")
    for _ in range(34):
        x, y = rnd.uniform(4, W - 4), rnd.uniform(4, H - 4)
        body += (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rnd.uniform(0.4, 1.0):.2f}" '
                 f'fill="#ffffff" fill-opacity="{rnd.uniform(0.2, 0.45):.2f}"/>\n')
    return svg(body, defs)


def sky():
    rnd = random.Random(2)
    defs = linear("g", [(0, "#d7e8f8"), (1, "#f7fbff")])
    body = rect_fill("url(#g)")
    for cx, cy, s in ((40, 150, 1.0), (175, 165, 1.2), (120, 30, 0.8), (205, 55, 0.7)):
        for _ in range(5):
            dx, dy = rnd.uniform(-22, 22) * s, rnd.uniform(-6, 6) * s
            body += (f'<ellipse cx="{cx + dx:.1f}" cy="{cy + dy:.1f}" rx="{rnd.uniform(14, 24) * s:.1f}" '
                     f'ry="{rnd.uniform(7, 11) * s:.1f}" fill="#ffffff" fill-opacity="0.55"/>\n')
    return svg(body, defs)


def sand():
    defs = linear("g", [(0, "#fbf4e4"), (1, "#efdfbd")])
    body = rect_fill("url(#g)")
    for i, (y0, c, a) in enumerate(((138, "#e6cfa0", 0.55), (152, "#dcc08c", 0.5), (168, "#d2b37c", 0.45))):
        amp = 8 + i * 2
        d = f"M0,{y0} C{W * 0.3:.0f},{y0 - amp} {W * 0.6:.0f},{y0 + amp} {W},{y0 - 4} L{W},{H} L0,{H} Z"
        body += f'<path d="{d}" fill="{c}" fill-opacity="{a}"/>\n'
    return svg(body, defs)


def leaf(x, y, length, angle, colour, opacity):
    w = length * 0.38
    d = f"M0,0 C{w:.1f},{-length * 0.3:.1f} {w:.1f},{-length * 0.75:.1f} 0,{-length:.1f} " \
        f"C{-w:.1f},{-length * 0.75:.1f} {-w:.1f},{-length * 0.3:.1f} 0,0 Z"
    vein = f"M0,0 L0,{-length * 0.92:.1f}"
    return (f'<g transform="translate({x},{y}) rotate({angle})">'
            f'<path d="{d}" fill="{colour}" fill-opacity="{opacity}"/>'
            f'<path d="{vein}" fill="none" stroke="#ffffff" stroke-opacity="{opacity}" stroke-width="0.8"/>'
            f"</g>\n")


def leaves():
    defs = linear("g", [(0, "#f1f9ef"), (1, "#d9eed6")])
    body = rect_fill("url(#g)")
    for x, y, ln, a in ((6, 182, 46, 35), (18, 186, 38, 62), (0, 160, 34, 10),
                        (226, 4, 44, 215), (212, 0, 36, 190), (231, 26, 30, 245)):
        body += leaf(x, y, ln, a, "#7fb77a", 0.45)
    return svg(body, defs)


def pearl():
    defs = linear("g", [(0, "#f6f6f4"), (1, "#dedfe0")], x1=0, y1=0, x2=1, y2=1)
    body = rect_fill("url(#g)")
    for i in range(7):
        off = -60 + i * 42
        d = (f"M{off},{H} C{off + 40},{H - 70} {off + 80},{H - 100} {off + 160},{-10}")
        body += f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="6"/>\n'
        body += f'<path d="{d}" fill="none" stroke="#c9cbce" stroke-opacity="0.35" stroke-width="1"/>\n'
    return svg(body, defs)


def emerald():
    defs = linear("g", [(0, "#0f5140"), (1, "#08352a")])
    body = rect_fill("url(#g)")
    step = 33
    for row in range(-1, H // step + 2):
        for col in range(-1, W // step + 2):
            cx = col * step + (step / 2 if row % 2 else 0)
            cy = row * step
            body += star8(cx, cy, 11, "#4fa386", 0.22, stroke_only=True)
    return svg(body, defs)


def dusk():
    defs = linear("g", [(0, "#2a1a45"), (0.7, "#4a2756"), (1, "#6b3458")])
    defs += radial("moonglow", [(0, "#f3e3b0", 0.25), (1, "#f3e3b0", 0)], cx=0.12, cy=0.16, r=0.3)
    body = rect_fill("url(#g)") + rect_fill("url(#moonglow)")
    # A thin crescent in the corner, pale and faint so text may run over it.
    body += ('<path d="M30,12 A13,13 0 1 0 30,38 A16,16 0 0 1 30,12 Z" '
             'fill="#f3e3b0" fill-opacity="0.35"/>\n')
    body += (f'<path d="M0,{H - 14} C60,{H - 24} 150,{H - 6} {W},{H - 18} L{W},{H} L0,{H} Z" '
             'fill="#1f1233" fill-opacity="0.55"/>\n')
    return svg(body, defs)


def dawn():
    defs = linear("g", [(0, "#fff4ea"), (1, "#f9dccb")])
    defs += radial("sun", [(0, "#ffd9a8", 0.8), (0.5, "#ffe6c6", 0.35), (1, "#fff0e0", 0)], cx=0.9, cy=1.0, r=0.55)
    body = rect_fill("url(#g)") + rect_fill("url(#sun)")
    for i in range(4):
        y = 20 + i * 9
        body += (f'<path d="M{-10 + i * 6},{y} C60,{y - 6} 120,{y + 6} {W + 10},{y - 2}" fill="none" '
                 'stroke="#f4c3ad" stroke-opacity="0.35" stroke-width="1.2"/>\n')
    return svg(body, defs)


def lavender():
    defs = linear("g", [(0, "#f5f1fb"), (1, "#e4dcf2")])
    body = rect_fill("url(#g)")
    # A pointed arch drawn twice as a thin frame along the edges.
    for inset, op in ((5, 0.55), (9, 0.3)):
        top = inset + 22
        d = (f"M{inset},{H - inset} L{inset},{top} "
             f"Q{inset},{inset} {W / 2:.1f},{inset} Q{W - inset},{inset} {W - inset},{top} "
             f"L{W - inset},{H - inset} Z")
        body += f'<path d="{d}" fill="none" stroke="#a48cc8" stroke-opacity="{op}" stroke-width="1.2"/>\n'
    body += star8(W / 2, 5.5, 4, "#a48cc8", 0.5)
    return svg(body, defs)


def aqua():
    defs = linear("g", [(0, "#f1faf8"), (1, "#d8efeb")], x1=0, y1=0, x2=1, y2=0)
    body = rect_fill("url(#g)")
    s = 7
    for x in range(0, W + s, s * 2):
        for y in (4, H - 4):
            body += (f'<polygon points="{x},{y - 3} {x + 3},{y} {x},{y + 3} {x - 3},{y}" '
                     'fill="#5fb3a7" fill-opacity="0.45"/>\n')
    for y in range(4 + s * 2, H - 4, s * 2):
        for x in (4, W - 4):
            body += (f'<polygon points="{x},{y - 3} {x + 3},{y} {x},{y + 3} {x - 3},{y}" '
                     'fill="#5fb3a7" fill-opacity="0.45"/>\n')
    return svg(body, defs)


PICTURES = [night, sky, sand, leaves, pearl, emerald, dusk, dawn, lavender, aqua]


def main():
    for n, draw in enumerate(PICTURES, start=1):
        with open(os.path.join(HERE, f"background{n}.svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(draw())


if __name__ == "__main__":
    main()
