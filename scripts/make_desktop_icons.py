#!/usr/bin/env python3
"""Draws the application icon for desktop menus in every hicolor size.

Run from the repository root:

    python3 scripts/make_desktop_icons.py          # (re)write the PNG files
    python3 scripts/make_desktop_icons.py --check  # only check that the files match the drawing

The drawing is the one scripts/make_assets.py makes assets/app_icon.png from (draw_app_icon), rendered at each
size rather than scaled, so small sizes stay sharp. Files written:
    packaging/icons/hicolor/<n>x<n>/apps/io.github.tessora.tessora.png
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_assets  # noqa: E402  (the drawing and the PNG reader and writer)

APP_ID = "io.github.tessora.tessora"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
HICOLOR = os.path.join(make_assets.ROOT, "packaging", "icons", "hicolor")


def icon_path(size):
    return os.path.join(HICOLOR, "%dx%d" % (size, size), "apps", APP_ID + ".png")


def check(size, rows):
    """Compares pixels, not bytes, so another zlib version does not count as a difference."""
    path = icon_path(size)
    try:
        with open(path, "rb") as fh:
            width, height, stored = make_assets.read_png(fh.read())
    except (OSError, make_assets.CheckError) as exc:
        return "%s: %s" % (path, exc)
    if (width, height) != (size, size) or stored != rows:
        return "%s differs from the drawing; run scripts/make_desktop_icons.py" % path
    return None


def main():
    ap = argparse.ArgumentParser(description="Draw the desktop application icons.")
    ap.add_argument("--check", action="store_true", help="only check the files, write nothing")
    args = ap.parse_args()
    problems = []
    for size in SIZES:
        rows = make_assets.draw_app_icon(size).rgba_rows()
        if not args.check:
            os.makedirs(os.path.dirname(icon_path(size)), exist_ok=True)
            with open(icon_path(size), "wb") as fh:
                fh.write(make_assets.png_bytes(rows))
            print("wrote %s" % os.path.relpath(icon_path(size), make_assets.ROOT))
        problem = check(size, rows)
        if problem:
            problems.append(problem)
    for problem in problems:
        print("PROBLEM: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
