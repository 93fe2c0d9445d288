#!/usr/bin/env python3
"""Each link of a report's account lines and of their period figures, as LibreOffice reads it (a
flat ODF spreadsheet it converted), leads to the right record on the transactions sheet: an account
number to the first record of its line, a period's figure to the first record of that site, account
and period, the total to the line's first; and an account linked from several sites leads to each
site's own records.
Usage: check_transaction_links.py REPORT.fods"""
import re
import sys
import xml.etree.ElementTree as ET

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
XLINK = "http://www.w3.org/1999/xlink"
STYLE = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"
LINK = re.compile(r"#'?Transactions'?\.A(\d+)")


# LibreOffice keeps a link on a text cell in the text (text:a), and one on a number or formula
# cell in the cell's style (style:hyperlink): the styles' links, by style name.
STYLE_LINKS = {}


def styles_with_links(root):
    links = {}
    for style in root.iter(f"{{{STYLE}}}style"):
        for link in style.iter(f"{{{STYLE}}}hyperlink"):
            links[style.get(f"{{{STYLE}}}name")] = link.get(f"{{{XLINK}}}href", "")
    return links


def cells_of(row, limit=50):
    """The row's cells as (text, link target row or None), repeated cells spelt out."""
    cells = []
    for cell in row.findall(f"{{{TABLE}}}table-cell"):
        repeat = min(int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1")), limit)
        target = None
        hrefs = [a.get(f"{{{XLINK}}}href", "") for a in cell.iter(f"{{{TEXT}}}a")]
        hrefs.append(STYLE_LINKS.get(cell.get(f"{{{TABLE}}}style-name"), ""))
        for href in hrefs:
            m = LINK.fullmatch(href)
            if m:
                target = int(m.group(1))
                break
        cells += [("".join(cell.itertext()).strip(), target)] * repeat
    return cells


def rows_of(table):
    """The table's rows as lists of cells, repeated rows spelt out (two at most)."""
    rows = []
    for row in table.iter(f"{{{TABLE}}}table-row"):
        cells = cells_of(row)
        for _ in range(min(int(row.get(f"{{{TABLE}}}number-rows-repeated", "1")), 2)):
            rows.append(cells)
    return rows


def main():
    root = ET.parse(sys.argv[1]).getroot()
    STYLE_LINKS.update(styles_with_links(root))
    tables = {t.get(f"{{{TABLE}}}name"): t for t in root.iter(f"{{{TABLE}}}table")}
    records = [[text for text, _ in row] for row in rows_of(tables["Transactions"])]
    head = next(i for i, r in enumerate(records) if "Site" in r and "Account" in r)
    names = records[head]
    site, account, period = names.index("Site"), names.index("Account"), names.index("Period")
    failures, linked, figures = [], {}, 0
    for name, table in tables.items():
        if name.startswith("Transactions"):
            continue
        periods = {}  # column -> period of the latest heading row ("P3"; "Total" is 0)
        for row in rows_of(table):
            texts = [text for text, _ in row]
            if any(re.fullmatch(r"P\d+", t) for t in texts):
                periods = {c: int(t[1:]) for c, t in enumerate(texts) if re.fullmatch(r"P\d+", t)}
                periods.update({c: 0 for c, t in enumerate(texts) if t == "Total"})
            for column, (text, n) in enumerate(row):
                if n is None:
                    continue
                number = texts[0]
                record = records[n - 1] if head < n - 1 < len(records) else []
                before = records[n - 2] if n - 2 > head else []
                if not record or record[account] != number:
                    failures.append(f"{name}: {number} (column {column + 1}) links to row {n}, "
                                    f"which holds {record[account] if record else 'nothing'}")
                    continue
                wanted = periods.get(column, 0) if column > 0 else 0
                same = [site, account] + ([period] if wanted else [])
                if wanted and record[period] != str(wanted):
                    failures.append(f"{name}: {number} P{wanted} links to row {n}, of period "
                                    f"{record[period]}")
                elif before and all(before[i] == record[i] for i in same):
                    failures.append(f"{name}: {number} (column {column + 1}) links to row {n}, "
                                    "not to the first of its records")
                elif column == 0:
                    linked.setdefault(number, []).append(record[site])
                else:
                    figures += 1
    for number, sites in linked.items():
        if len(set(sites)) != len(sites):
            failures.append(f"{number} links twice to the records of one site: {sites}")
    if not linked:
        failures.append("no links from account lines to the transactions sheet")
    if not figures:
        failures.append("no links from period figures to the transactions sheet")
    for f in failures:
        print(f"check_transaction_links: {f}", file=sys.stderr)
    if not failures:
        print(f"{sum(map(len, linked.values()))} account lines and {figures} figures lead to the "
              "first records of their account and period")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
