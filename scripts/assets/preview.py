#!/usr/bin/python3
"""Contact sheet of the drawn assets, for looking at them.

Usage: scripts/assets/preview.py [asset-dir] [output.png]

Each picture is shown magnified on a checkerboard, on the blue title-bar
colour and on the green body colour, followed by a mock-up of the title bar
at natural size (logo, navigation icons, caption buttons).
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

BLUE = (51, 121, 181)
GREEN = (128, 224, 0)


def checker(w, h, s=4):
    img = Image.new("RGBA", (w, h), (255, 255, 255, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, s):
        for x in range(0, w, s):
            if (x // s + y // s) % 2:
                d.rectangle([x, y, x + s - 1, y + s - 1], fill=(204, 204, 204, 255))
    return img


def on(bg, pic):
    base = bg if isinstance(bg, Image.Image) else Image.new("RGBA", pic.size, bg + (255,))
    return Image.alpha_composite(base.copy(), pic)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "graphics", "assets")
    out = sys.argv[2] if len(sys.argv) > 2 else "/tmp/corvelle_assets_preview.png"
    names = sorted(f[:-4] for f in os.listdir(src) if f.endswith(".png"))
    pics = {n: Image.open(os.path.join(src, n + ".png")).convert("RGBA") for n in names}

    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12)
    rows = []
    for n in names:
        p = pics[n]
        z = max(1, min(8, 400 // max(p.size)))
        big = p.resize((p.size[0] * z, p.size[1] * z), Image.NEAREST)
        tiles = [on(checker(*big.size, 2 * z), big), on(BLUE, big), on(GREEN, big)]
        row = Image.new("RGBA", (sum(t.size[0] + 10 for t in tiles) + 180, big.size[1] + 10), (40, 40, 40, 255))
        ImageDraw.Draw(row).text((5, 5), "%s %dx%d" % (n, p.size[0], p.size[1]), font=font,
                                 fill=(255, 255, 255, 255))
        x = 180
        for t in tiles:
            row.paste(t, (x, 5))
            x += t.size[0] + 10
        rows.append(row)

    # Mock-up of the window top at natural size, then doubled.
    mock = Image.new("RGBA", (860, 120), BLUE + (255,))
    gloss = Image.new("RGBA", mock.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(gloss)
    for y in range(80):
        d.line([(0, y), (859, y)], fill=(255, 255, 255, int(50 * (1 - y / 80))))
    mock = Image.alpha_composite(mock, gloss)
    cn_font = ImageFont.truetype("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 12)
    for i, (n, title) in enumerate([("NavIconFeed", "欢迎页"), ("NavIconUser", "进店发券"),
                                    ("NavIconInfo", "使用帮助"), ("NavIconExit", "退出系统")]):
        x = 34 + i * 90
        icon = pics.get(n)
        if icon:
            icon = icon.resize((63, 63), Image.BICUBIC)
            mock.alpha_composite(icon, (x + 11, 24 + 2))
        ImageDraw.Draw(mock).text((x, 24 + 68), title, font=cn_font, fill=(255, 255, 255, 255))
    if "LogoImage" in pics:
        mock.alpha_composite(pics["LogoImage"], (568, 24))
    x = 860 - 3 - 27 * 4
    for n in ("CaptionMenu", "CaptionMinimize", "CaptionMaximize", "CaptionClose"):
        if n in pics:
            mock.alpha_composite(pics[n], (x, 2))
        x += 27
    mock2 = mock.resize((mock.size[0] * 2, mock.size[1] * 2), Image.NEAREST)

    W = max(max(r.size[0] for r in rows), mock2.size[0])
    H = sum(r.size[1] for r in rows) + mock.size[1] + mock2.size[1] + 20
    sheet = Image.new("RGBA", (W, H), (40, 40, 40, 255))
    y = 0
    for r in rows:
        sheet.paste(r, (0, y))
        y += r.size[1]
    sheet.paste(mock, (0, y + 10))
    sheet.paste(mock2, (0, y + 20 + mock.size[1]))
    sheet.convert("RGB").save(out)
    print(out)


if __name__ == "__main__":
    main()
