#!/usr/bin/env python3
"""Checks the figures worked out by hand in the *.check files beside the reference dumps.

  check_figures.py TALLIS_REPORTS

The program writes the sample's files; nothing else of it is used. Each line of a .check file is
one of:
  actual JOB FROM TO GROUP = VALUE   a sum over the company file's journal (SQL), FROM..TO dates
  budget JOB PERIODS GROUP = VALUE   a sum over the sample budget workbook (JOB * for every site)
  sum VALUE = A + B - C ...          the hand's arithmetic
  ratio VALUE = A / B                A ÷ B to six decimals (a percentage as the sheet holds it)
  cell REF = VALUE                   the reference dump of the same name holds VALUE in REF
  attention PERIOD FROM TO = S1 line, S2 line ...
                                     every site's figures of budget PERIOD and actual FROM..TO
                                     give this attention list, in this order, and the summary
                                     of the dump of the same name lists the same
so a reference rewritten by mistake disagrees with the sample's own data.
"""
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import zipfile
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

# The report groups under the default account ranges; 5-0500 and 7- belong to none.
GROUPS = {
    "income": ("4-0000", "4-9999", -1),
    "food": ("5-1000", "5-1999", 1),
    "wages": ("5-2000", "5-2999", 1),
    "othercos": ("5-3000", "5-9999", 1),
    "expenses": ("6-0000", "6-9999", 1),
    "otherincome": ("8-0000", "8-9999", -1),
    "otherexpenses": ("9-0000", "9-9999", 1),
}
PERIOD_COLUMNS = "CDEFGHIJKLMN"


def actual(db, job, start, end, group):
    low, high, sign = GROUPS[group]
    total = db.execute(
        "SELECT sum(r.TaxExclusiveAmount) FROM JobJournalRecords r "
        "JOIN Accounts a ON a.AccountID = r.AccountID JOIN Jobs j ON j.JobID = r.JobID "
        "WHERE j.JobNumber = ? AND r.TransactionDate BETWEEN ? AND ? "
        "AND a.AccountNumber BETWEEN ? AND ?",
        (job, start, end, low, high)).fetchone()[0] or 0
    return (sign * Decimal(str(total))).quantize(Decimal("0.01"))


def budget_rows(path):
    """(job, account, column) -> amount, from every sheet of the budget workbook."""
    rows = {}
    with zipfile.ZipFile(path) as z:
        for name in sorted(n for n in z.namelist() if n.startswith("xl/worksheets/sheet")):
            job = None
            xml = z.read(name).decode()
            for body in re.findall(r"<row [^>]*>(.*?)</row>", xml):
                cells = {c: t or v for c, t, v in re.findall(
                    r'<c r="([A-Z]+)\d+"[^>]*>(?:<is><t>(.*?)</t></is>|<v>(.*?)</v>)?</c>', body)}
                first = cells.get("A", "")
                if re.fullmatch(r"[A-Z]\d+", first):
                    job = first
                elif re.fullmatch(r"\d-\d{4}", first) and job:
                    for column in PERIOD_COLUMNS:
                        rows[(job, first, column)] = Decimal(cells.get(column) or "0")
    return rows


def budget(rows, job, periods, group):
    low, high, _ = GROUPS[group]
    first, _, last = periods.partition("-")
    columns = PERIOD_COLUMNS[int(first) - 1:int(last or first)]
    return sum((v for (j, account, column), v in rows.items()
                if (job == "*" or j == job) and low <= account <= high and column in columns),
               Decimal(0))


# The summary's lines the attention list looks at, as the dump captions them.
CAPTIONS = {"sales": "Sales", "margin": "Gross Margin", "marginpercent": "Gross Margin %",
            "foodcost": "Food Cost %", "wagecost": "Wage Cost %", "result": "Result"}


def percent(numerator, base):
    if numerator == 0 or base == 0:
        return Decimal(0)
    return (numerator / base * 100).quantize(Decimal("0.0001"), rounding=ROUND_HALF_UP)


def figures(group_of):
    """The summary's measures of a site from its group totals."""
    sales = group_of("income")
    margin = sales - group_of("food") - group_of("wages") - group_of("othercos")
    return {"sales": sales, "margin": margin, "marginpercent": percent(margin, sales),
            "foodcost": percent(group_of("food"), sales),
            "wagecost": percent(group_of("wages"), sales),
            "result": margin - group_of("expenses") + group_of("otherincome")
            - group_of("otherexpenses")}


def attention(db, rows, period, start, end):
    """Every site's figures adverse beyond the rule (5% of the budget, 1 point for a percentage),
    the largest first: an amount by how far, a percentage by its points on the site's sales."""
    sites = [j for (j,) in db.execute(
        "SELECT DISTINCT j.JobNumber FROM JobJournalRecords r JOIN Jobs j ON j.JobID = r.JobID "
        "ORDER BY j.JobNumber")]
    found = []
    for site in sites:
        act = figures(lambda g: actual(db, site, start, end, g))
        bud = figures(lambda g: budget(rows, site, period, g))
        if bud["sales"] == 0:
            continue
        for measure in CAPTIONS:
            lower_is_better = measure in ("foodcost", "wagecost")
            variance = bud[measure] - act[measure] if lower_is_better else act[measure] - bud[measure]
            if measure.endswith("percent") or measure.endswith("cost"):
                if variance < -1:
                    found.append((-variance * abs(act["sales"]) / 100, site, measure))
            elif variance * 100 < -abs(bud[measure]) * 5:
                found.append((-variance, site, measure))
    found.sort(key=lambda f: -f[0])
    return [f"{site} {measure}" for _, site, measure in found[:15]]


def dump_attention(dump):
    """The summary's attention list as the dump holds it: each row's site and line."""
    cells = {}
    for line in dump:
        fields = line.split("\t")
        match = re.fullmatch(r"Summary!([A-G])(\d+)", fields[0])
        if match:
            cells[(match.group(1), int(match.group(2)))] = fields[1]
    heading = next((r for (c, r), v in cells.items() if c == "B" and v == "Name"), None)
    listed, row = [], (heading or 0) + 1
    by_caption = {v: k for k, v in CAPTIONS.items()}
    while heading and ("C", row) in cells and cells[("C", row)] in by_caption:
        listed.append(f"{cells[('A', row)]} {by_caption[cells[('C', row)]]}")
        row += 1
    return listed


def dump_value(dump, ref):
    for line in dump:
        fields = line.split("\t")
        if fields[0] == ref:
            value = fields[1]
            return Decimal(value.split(" -> ")[-1])  # a formula's saved value
    return None


def main():
    here = Path(__file__).resolve().parent
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, HOME=tmp, XDG_CONFIG_HOME=tmp + "/config", LC_ALL="C")
        subprocess.run([sys.argv[1], "sample", tmp], check=True, env=env,
                       stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        db = sqlite3.connect(f"file:{tmp}/ORVIK.MYO?mode=ro", uri=True)
        rows = budget_rows(Path(tmp) / "Budgets2027.xlsx")
        failures = 0
        checked = 0
        for check in sorted(here.glob("*.check")):
            dump = (here / (check.stem + ".txt")).read_text().splitlines()
            for number, line in enumerate(check.read_text().splitlines(), 1):
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                left, _, right = line.partition(" = ")
                words = left.split()
                if words[0] == "actual":
                    found, want = actual(db, *words[1:]), Decimal(right)
                elif words[0] == "budget":
                    found, want = budget(rows, *words[1:]), Decimal(right)
                elif words[0] == "sum":
                    terms = re.findall(r"([+-]?)\s*([\d.]+)", right)
                    found = sum((-Decimal(v) if s == "-" else Decimal(v) for s, v in terms),
                                Decimal(0))
                    want = Decimal(words[1])
                elif words[0] == "ratio":
                    a, b = (Decimal(v) for v in right.split(" / "))
                    found = (a / b).quantize(Decimal("0.000001"), rounding=ROUND_HALF_UP)
                    want = Decimal(words[1])
                elif words[0] == "attention":
                    want = [item.strip() for item in right.split(",")]
                    found = attention(db, rows, *words[1:])
                    if found == want and dump_attention(dump) != want:
                        found = f"the list above, but the summary lists {dump_attention(dump)}"
                elif words[0] == "cell":
                    found, want = dump_value(dump, words[1]), Decimal(right)
                    # The dump writes a double's 16 digits (573556.1800000001): compare to a
                    # millionth.
                    if found is not None:
                        found = found.quantize(Decimal("0.000001"))
                else:
                    found, want = None, "a known kind of line"
                checked += 1
                if found != want:
                    failures += 1
                    print(f"{check.name}:{number}: {line}: found {found}", file=sys.stderr)
        print(f"{checked} hand-worked figures checked, {failures} wrong")
        return 1 if failures or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
