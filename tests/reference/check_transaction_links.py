#!/usr/bin/env python3
"""Each link of a report's account lines, as LibreOffice reads it (a flat ODF spreadsheet it
converted), leads to the first record of that account on the transactions sheet, and an account
linked from several sites leads to each site's own records.
Usage: check_transaction_links.py REPORT.fods"""
import re
import sys
import xml.etree.ElementTree as ET

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
XLINK = "http://www.w3.org/1999/xlink"


def rows_of(table):
    """The table's rows as lists of cell texts, repeated rows and cells spelt out."""
    rows = []
    for row in table.iter(f"{{{TABLE}}}table-row"):
        cells = []
        for cell in row.findall(f"{{{TABLE}}}table-cell"):
            repeat = min(int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1")), 50)
            cells += ["".join(cell.itertext()).strip()] * repeat
        for _ in range(min(int(row.get(f"{{{TABLE}}}number-rows-repeated", "1")), 2)):
            rows.append(cells)
    return rows


def main():
    tables = {t.get(f"{{{TABLE}}}name"): t for t in ET.parse(sys.argv[1]).iter(f"{{{TABLE}}}table")}
    records = rows_of(tables["Transactions"])
    head = records[0]
    site, account = head.index("Site"), head.index("Account")
    failures, linked = [], {}
    for a in ET.parse(sys.argv[1]).iter(f"{{{TEXT}}}a"):
        href = a.get(f"{{{XLINK}}}href", "")
        m = re.fullmatch(r"#'?Transactions'?\.A(\d+)", href)
        if not m:
            continue
        n = int(m.group(1))
        number = "".join(a.itertext()).strip()
        row = records[n - 1] if n <= len(records) else []
        if not row or row[account] != number:
            failures.append(f"{number} links to row {n}, which holds {row[account] if row else 'nothing'}")
            continue
        before = records[n - 2]
        if n > 2 and before[site] == row[site] and before[account] == number:
            failures.append(f"{number} links to row {n}, not to the first of its records")
        linked.setdefault(number, []).append(row[site])
    for number, sites in linked.items():
        if len(set(sites)) != len(sites):
            failures.append(f"{number} links twice to the records of one site: {sites}")
    if not linked:
        failures.append("no links to the transactions sheet")
    for f in failures:
        print(f"check_transaction_links: {f}", file=sys.stderr)
    if not failures:
        print(f"{sum(map(len, linked.values()))} links lead to the first records of their account")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
