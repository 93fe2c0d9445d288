#!/usr/bin/env python3
"""Checks a report's PDF page by page: its smallest text is at least 8 pt, and, where asked, a
site's number or name is on every page.

    pdf_text_sizes.py PDF [--sites JOBS_LIST] [--chart-text-apart]

The sizes come from poppler (pdftotext -bbox). Poppler gives each word the box from the font's
ascent to its descent at the font size as drawn on the page (text matrix and page transform
applied): height = size x (ascent - descent), with the ascent and descent of the font's
descriptor in thousandths, or 0.95 and -0.35 where the descriptor gives 0 (LibreOffice writes 0),
as poppler's GfxFont does. So size = height / (ascent - descent). The document's fonts can differ
(regular and bold): the largest ascent - descent among them is taken, which can only make a size
smaller, never hide a small one.

The threshold is 8 pt less 0.01 pt. The reports' smallest text is the 11 pt body at 73%, 8.03 pt
as laid out; renderers place sizes on their own grid (LibreOffice's footers come out at 7.994 pt),
and the allowance is far below any real shortfall: 72% would give 7.92 pt, the old 59% 6.5 pt.

JOBS_LIST is the output of `tallis-reports jobs` (number, name, region, tab-separated). With
--chart-text-apart, a page that holds a chart's title reports its text under 8 pt as a note, not a
failure: the charts' text is drawn by the chart code, whose own check it is.
"""
import argparse
import re
import subprocess
import sys
from html import unescape

SMALLEST_POINTS = 8.0 - 0.01
CHART_TITLES = ("Sales and gross margin by period", "Result by site")


def number_pattern(name):
    return rb"/" + name + rb"\s+(-?[0-9.]+)"


def ascent_descent_span(pdf_bytes):
    """The largest ascent - descent (in ems) of the fonts described in the PDF, as poppler reads
    them."""
    if b"/ObjStm" in pdf_bytes:
        sys.exit("pdf_text_sizes: the PDF keeps objects in compressed streams; its font "
                 "descriptors cannot be read here")
    # Poppler's reading of each descriptor's numbers; the largest ascent and the deepest descent
    # together give the largest span any font can have.
    ascents = [abs(float(a)) / 1000 for a in re.findall(number_pattern(rb"Ascent"), pdf_bytes)]
    descents = [-abs(float(d)) / 1000 for d in re.findall(number_pattern(rb"Descent"), pdf_bytes)]
    ascent = max([a if 0 < a < 3 else 0.95 for a in ascents] or [0.95])
    descent = min([d if -3 < d < 0 else -0.35 for d in descents] or [-0.35])
    return ascent - descent


def pages_of(pdf):
    """Each page's size and its words with their boxes, from pdftotext -bbox."""
    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True,
                          text=True).stdout
    pages = []
    for width, height, body in re.findall(
            r'<page width="([0-9.]+)" height="([0-9.]+)">(.*?)</page>', html, re.S):
        words = [(unescape(text), float(x1), float(y1), float(y2) - float(y1))
                 for x1, y1, y2, text in re.findall(
                     r'<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="[-0-9.]+" '
                     r'yMax="([-0-9.]+)">(.*?)</word>', body)]
        pages.append((float(width), float(height), words))
    return pages


def sites_of(jobs_list):
    sites = []
    with open(jobs_list, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 2 and parts[0]:
                sites.append((parts[0], parts[1]))
    return sites


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pdf")
    parser.add_argument("--sites")
    parser.add_argument("--chart-text-apart", action="store_true")
    args = parser.parse_args()

    with open(args.pdf, "rb") as f:
        span = ascent_descent_span(f.read())
    pages = pages_of(args.pdf)
    sites = sites_of(args.sites) if args.sites else []
    failures, notes, smallest_of_all = [], [], None
    for number, (width, page_height, words) in enumerate(pages, 1):
        if not words:
            failures.append(f"page {number}: no text")
            continue
        text = " ".join(w for w, *_ in words)
        word, _, _, height = min(words, key=lambda w: w[3])
        points = height / span
        smallest_of_all = points if smallest_of_all is None else min(smallest_of_all, points)
        if points < SMALLEST_POINTS:
            small = sorted({w for w, _, _, h in words if h / span < SMALLEST_POINTS})[:8]
            line = f"page {number}: text at {points:.2f} pt (\"{word}\"; {', '.join(small)})"
            if args.chart_text_apart and any(t in text for t in CHART_TITLES):
                notes.append(line + ", on a page with a chart")
            else:
                failures.append(line)
        if sites and not any(re.search(r"\b" + re.escape(n) + r"\b", text) or name in text
                             for n, name in sites):
            failures.append(f"page {number}: no site's number or name")
    print(f"{args.pdf}: {len(pages)} pages, smallest text {smallest_of_all or 0:.2f} pt "
          f"(word box height / {span:.4f})")
    for n in notes:
        print("  note: " + n)
    for f in failures:
        print("  FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
