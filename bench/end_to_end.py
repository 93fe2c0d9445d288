#!/usr/bin/env python3
"""Each report end to end on the scaled sample (200 sites), beside the two floors measured in the
same run: a bare SQLite scan of the rows the report reads, and libxlsxwriter alone writing as many
cells as the report's workbook holds. Every time is the best of RUNS runs (default 3); memory is
the highest peak resident size of those runs. Beside the wall time, the processor time (user and
system, all threads): on a shared machine it moves less with the other work than the wall time.

Last, the time from starting the program to its main window's first paint on the sample data
(offscreen Qt, best of RUNS), read from Qt's own painting log: no product code is timed.

Usage: bench/end_to_end.py [build folder] [records in the report's year ...]
Samples are kept in $TALLIS_BENCH_DIR (default /tmp/tallis-bench) and reused."""
import os
import re
import resource
import subprocess
import sys
import tempfile
import time
import zipfile

build = sys.argv[1] if len(sys.argv) > 1 else "build"
sizes = [int(n) for n in sys.argv[2:]] or [250_000, 1_000_000, 4_000_000]
runs = int(os.environ.get("RUNS", "3"))
only = os.environ.get("REPORTS", "").split()  # e.g. REPORTS=TRD: just those reports
app = os.path.join(build, "tallis-reports")
floors = os.path.join(build, "bench", "floors")
root = os.environ.get("TALLIS_BENCH_DIR", "/tmp/tallis-bench")

# The sample spreads its records evenly over 609 days, 244 of them in the report's year from
# April 2026; the year before (365 days) holds about half as many again.
DAYS_ALL, DAYS_YEAR = 609, 244


def run_once(cmd):
    """Wall seconds and peak resident MB of one run of cmd, in a fresh child."""
    probe = (
        "import resource,subprocess,sys,time\n"
        "t=time.monotonic()\n"
        "r=subprocess.run(sys.argv[1:],stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL)\n"
        "w=time.monotonic()-t\n"
        "u=resource.getrusage(resource.RUSAGE_CHILDREN)\n"
        "print(w,u.ru_utime+u.ru_stime,u.ru_maxrss/1024,r.returncode)\n"
    )
    out = subprocess.run([sys.executable, "-c", probe, *cmd], capture_output=True, text=True)
    wall, cpu, peak, code = out.stdout.split()
    if code != "0":
        sys.exit(f"failed ({code}): {' '.join(cmd)}")
    return float(wall), float(cpu), float(peak)


def best(cmd):
    results = [run_once(cmd) for _ in range(runs)]
    return (min(r[0] for r in results), min(r[1] for r in results), max(r[2] for r in results))


def cells_of(workbook):
    """The cells of the workbook's sheets by kind: numbers, texts, formulas, styled blanks. Read
    a piece at a time, cut after a row's end: a drill-down's sheet is hundreds of megabytes."""
    counts = [0, 0, 0, 0]
    cell = re.compile(rb"<c ([^>]*?)(?:/>|>(.*?)</c>)", re.S)
    with zipfile.ZipFile(workbook) as z:
        for n in z.namelist():
            if not n.startswith("xl/worksheets/sheet"):
                continue
            with z.open(n) as part:
                rest = b""
                while True:
                    piece = part.read(1 << 24)
                    text = rest + piece
                    cut = text.rfind(b"</row>") + 6 if piece else len(text)
                    if cut < 6 and piece:
                        rest = text
                        continue
                    for attrs, body in cell.findall(text, 0, cut):
                        if not body:
                            counts[3] += 1
                        elif b"<f>" in body or b"<f " in body:
                            counts[2] += 1
                        elif b't="s"' in attrs or b't="str"' in attrs or b't="inlineStr"' in attrs:
                            counts[1] += 1
                        else:
                            counts[0] += 1
                    rest = text[cut:]
                    if not piece:
                        break
    return counts


def one_year_periods(folder):
    """A copy of the sample's period workbook with only the report's year (its first twelve
    periods), so that the trading report reads one year: the report without last year."""
    source = os.path.join(folder, "OVKPD2027.xlsx")
    target = os.path.join(folder, "OVKPD2027-one-year.xlsx")
    if os.path.exists(target):
        return target
    with zipfile.ZipFile(source) as z, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as out:
        for item in z.infolist():
            data = z.read(item.filename)
            if item.filename == "xl/worksheets/sheet1.xml":
                # Everything up to the twelfth period row (a number in column A); the rows
                # after it are left out.
                rows = re.findall(rb"<row [^>]*?(?:/>|>.*?</row>)", data, re.S)
                kept, periods = [], 0
                for r in rows:
                    if periods == 12:
                        break
                    kept.append(r)
                    if re.search(rb'<c r="A\d+"[^>]*><v>', r):
                        periods += 1
                start, end = data.find(b"<sheetData>"), data.find(b"</sheetData>")
                if start < 0 or end < 0:
                    sys.exit("the period workbook has no rows to cut")
                data = data[:start + 11] + b"".join(kept) + data[end:]
            out.writestr(item, data)
    return target


def sample(records):
    folder = os.path.join(root, str(records))
    if not os.path.exists(os.path.join(folder, "ORVIK.MYO")):
        os.makedirs(folder, exist_ok=True)
        total = records * DAYS_ALL // DAYS_YEAR
        subprocess.run([app, "sample", folder, "--jobs", "200", "--records", str(total)],
                       check=True, stdout=subprocess.DEVNULL)
    return folder


def window_up():
    """Seconds from starting the program on the sample to the first flush of its main window to
    the (offscreen) screen, by Qt's painting log; None when it never came."""
    folder = os.path.join(root, "sample")
    if not os.path.exists(os.path.join(folder, "ORVIK.MYO")):
        os.makedirs(folder, exist_ok=True)
        subprocess.run([app, "sample", folder], check=True, stdout=subprocess.DEVNULL)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               QT_LOGGING_RULES="qt.widgets.painting=true", QT_MESSAGE_PATTERN="%{message}",
               XDG_CONFIG_HOME=os.path.join(folder, "config"),
               XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="tallis-runtime-"))
    start = time.monotonic()
    program = subprocess.Popen([app, "--settings", os.path.join(folder, "TallisReports.Ini")],
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, env=env)
    up = None
    syncing = False  # the main window's painting has begun (not a message box's)
    try:
        for line in program.stderr:
            if line.startswith("Syncing") and "MainWindow" in line:
                syncing = True
            elif syncing and line.startswith("Flushing top level"):
                up = time.monotonic() - start
                break
    finally:
        program.kill()
        program.wait()
    return up


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


print(f"{runs} runs each, best wall time; load average at start {load()}; "
      f"{os.cpu_count()} cores")
print("wall and processor seconds: the report, then the floors (scan, write); ratio: report over "
      "the sum of the floors. The write floor writes the report's cells by kind (numbers, texts,\n"
      "formulas with their values, styled blanks); 'nums' and its ratio: as many cells, all numbers")
print("TRD1: the trading report of this year alone (a period workbook of its twelve periods);\n"
      "TRD: with last year's columns (both years read); TRDX: TRD with --transactions, its\n"
      "'x TRD' the wall time over TRD's")
print(f"{'report':<6}{'records':>9}{'peak MB':>9}{'wall':>8}{'scan':>7}{'write':>8}{'ratio':>6}"
      f"{'cpu':>7}{'scan':>6}{'write':>6}{'ratio':>6}{'nums':>6}{'ratio':>6}{'cells':>10}"
      f"{'x TRD':>7}")
for records in sizes:
    folder = sample(records)
    settings = os.path.join(folder, "TallisReports.Ini")
    env_cmd = [app, "--settings", settings]
    common = ["--change-date-format", "--replace", "--jobs", "all"]
    reports = {
        # Actual only, all twelve periods: the trading report the targets speak of. Its summary
        # compares last year, so it reads two years, as the budget report does; TRD1 is the same
        # report of one year, TRDX the same with its drill-down sheets.
        "TRD1": (["report", "TRD", "--periods", "1-12", "--period-file",
                  one_year_periods(folder)], ("2026-04-01", "2027-03-31")),
        "TRD": (["report", "TRD", "--periods", "1-12"], ("2025-04-01", "2027-03-31")),
        "TRDX": (["report", "TRD", "--periods", "1-12", "--transactions"],
                 ("2025-04-01", "2027-03-31")),
        "BGT": (["report", "BGT", "--periods", "1-12"], ("2025-04-01", "2027-03-31")),
        "CONS": (["report", "CONS", "--name", "All"], None),
    }
    os.environ["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
    walls = {}
    for name, (args, scan_range) in reports.items():
        if only and name not in only:
            continue
        out = os.path.join(folder, name.lower())
        cmd = env_cmd + args + ["--output", out] + common
        wall, cpu, peak = best(cmd)
        walls[name] = wall
        workbook = out + ".XLSX"
        kinds = cells_of(workbook)
        cells = sum(kinds)
        scan = scan_cpu = 0.0
        if scan_range:
            scan, scan_cpu, _ = best(
                [floors, "sqlite", os.path.join(folder, "ORVIK.MYO"), *scan_range])
        floor_file = os.path.join(folder, "floor.xlsx")
        write, write_cpu, _ = best([floors, "xlsx", *map(str, kinds), floor_file])
        nums, _, _ = best([floors, "xlsx", str(cells), floor_file])
        print(f"{name:<6}{records:>9}{peak:>9.1f}{wall:>8.2f}{scan:>7.2f}{write:>8.2f}"
              f"{wall / (scan + write):>6.2f}{cpu:>7.2f}{scan_cpu:>6.2f}{write_cpu:>6.2f}"
              f"{cpu / max(scan_cpu + write_cpu, 0.01):>6.2f}{nums:>6.2f}"
              f"{wall / (scan + nums):>6.2f}{cells:>10}"
              + (f"{wall / walls['TRD']:>7.2f}" if name == "TRDX" and "TRD" in walls else ""),
              flush=True)
if only:
    print("window up: not measured when REPORTS names the reports")
else:
    shown = [t for t in (window_up() for _ in range(runs)) if t is not None]
    print(f"window up (start to first paint, sample data): "
          + (f"{min(shown):.3f} s" if shown else "never painted") + "; target 0.3 s")
print(f"load average at end {load()}")
