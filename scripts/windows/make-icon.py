#!/usr/bin/env python3
"""Packs the program's PNG icons into the Windows icon (packaging/windows/tallis-reports.ico).

Each size is kept as PNG inside the .ico, as Windows Vista and later read it. Run it again after
changing an icon; the test windows_icon checks that the committed file is this script's output.
Usage: make-icon.py [OUTPUT]
"""
import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SIZES = (16, 24, 32, 48, 64, 128, 256)


def png_size(data, name):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"{name}: not a PNG file")
    return struct.unpack(">II", data[16:24])


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "packaging/windows/tallis-reports.ico"
    images = []
    for size in SIZES:
        path = ROOT / f"packaging/icons/tallis-reports-{size}.png"
        data = path.read_bytes()
        if png_size(data, path) != (size, size):
            sys.exit(f"{path}: not {size} x {size} pixels")
        images.append((size, data))
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, blobs = b"", b""
    for size, data in images:
        # A width or height of 256 is written as 0.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        blobs += data
        offset += len(data)
    out.write_bytes(header + entries + blobs)


main()
