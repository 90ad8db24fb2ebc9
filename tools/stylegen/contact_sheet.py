#!/usr/bin/env python3
"""The contact sheet of stylegen's pictures: every picture at its own size with its name,
one panel for each style, for the shared pictures and for the main window's.

  tools/stylegen/contact_sheet.py PICTURE_FOLDER OUTPUT.png

PICTURE_FOLDER is what `stylegen FOLDER` wrote (its styles/ and main_window/). The labels
are drawn by ImageMagick in DejaVu Sans, so the same pictures give the same sheet.
"""
import os
import subprocess
import sys
import tempfile

STYLES = ("MACOS", "WINXP", "DEEPBLUE", "PROTEIN", "BLUEGLASS")
ROW_WIDTH = 1100
PANEL = "#b4b4b4"
PAGE = "#404040"
FONT = ("-font", "DejaVu-Sans", "-pointsize", "9")


def magick(*words):
    return subprocess.run(["convert", *words], check=True, capture_output=True, text=True,
                          stdin=subprocess.DEVNULL).stdout


def groups(folder):
    styles = sorted(os.listdir(os.path.join(folder, "styles")))
    for style in STYLES:
        yield style, [os.path.join(folder, "styles", name) for name in styles if name.startswith(style + "_")]
    shared = [name for name in styles if not name.startswith(tuple(style + "_" for style in STYLES))]
    yield "SHARED", [os.path.join(folder, "styles", name) for name in shared]
    main_window = sorted(os.listdir(os.path.join(folder, "main_window")))
    # The icon file holds several sizes; its first picture stands for it.
    yield "MAIN_WINDOW", [os.path.join(folder, "main_window", name) + ("[0]" if name.endswith(".ico") else "")
                          for name in main_window]


def tile(picture, label, work, index):
    """The picture above its name, with room round both; returns the file and its width."""
    path = os.path.join(work, "tile%03d.png" % index)
    width = magick(picture, "-bordercolor", PANEL, "-border", "6", "(", "-background", PANEL, *FONT, "label:" + label,
                   ")", "-background", PANEL, "-gravity", "center", "-append", "-bordercolor", PANEL, "-border", "4",
                   "-write", path, "-format", "%w", "info:")
    return path, int(width)


def panel(name, pictures, work, first_index):
    rows, row, used = [], [], 0
    for offset, picture in enumerate(pictures):
        stem = os.path.splitext(os.path.basename(picture.removesuffix("[0]")))[0]
        label = stem if name != "MAIN_WINDOW" else "main_window_" + stem
        path, width = tile(picture, label, work, first_index + offset)
        if row and used + width > ROW_WIDTH:
            rows.append(row)
            row, used = [], 0
        row.append(path)
        used += width
    rows.append(row)
    words = []
    for row in rows:
        words += ["(", *row, "-background", PANEL, "-gravity", "north", "+append", ")"]
    path = os.path.join(work, "panel-%s.png" % name)
    magick("(", "-background", PAGE, "-fill", "white", "-font", "DejaVu-Sans", "-pointsize", "11",
           "label:" + name, ")", "(", *words, "-background", PANEL, "-gravity", "northwest", "-append", ")",
           "-background", PAGE, "-gravity", "center", "-append", path)
    return path


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    folder, output = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        panels, index = [], 0
        for name, pictures in groups(folder):
            panels.append(panel(name, pictures, work, index))
            index += len(pictures)
        magick(*panels, "-background", PAGE, "-gravity", "northwest", "-append", "-depth", "8", "-strip",
               "-define", "png:exclude-chunks=date,time", output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
