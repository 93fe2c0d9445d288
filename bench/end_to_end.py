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
    """The cells of the workbook's sheets by kind: numbers, texts, formulas, styled blanks."""
    counts = [0, 0, 0, 0]
    with zipfile.ZipFile(workbook) as z:
        for n in z.namelist():
            if not n.startswith("xl/worksheets/sheet"):
                continue
            for attrs, body in re.findall(rb"<c ([^>]*?)(?:/>|>(.*?)</c>)", z.read(n), re.S):
                if not body:
                    counts[3] += 1
                elif b"<f>" in body or b"<f " in body:
                    counts[2] += 1
                elif b't="s"' in attrs or b't="str"' in attrs or b't="inlineStr"' in attrs:
                    counts[1] += 1
                else:
                    counts[0] += 1
    return counts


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
print(f"{'report':<6}{'records':>9}{'peak MB':>9}{'wall':>7}{'scan':>6}{'write':>6}{'ratio':>6}"
      f"{'cpu':>7}{'scan':>6}{'write':>6}{'ratio':>6}{'nums':>6}{'ratio':>6}{'cells':>8}")
for records in sizes:
    folder = sample(records)
    settings = os.path.join(folder, "TallisReports.Ini")
    env_cmd = [app, "--settings", settings]
    common = ["--change-date-format", "--replace", "--jobs", "all"]
    reports = {
        # Actual only, all twelve periods: the trading report the targets speak of. Its summary
        # compares last year, so it reads two years, as the budget report does.
        "TRD": (["report", "TRD", "--periods", "1-12"], ("2025-04-01", "2027-03-31")),
        "BGT": (["report", "BGT", "--periods", "1-12"], ("2025-04-01", "2027-03-31")),
        "CONS": (["report", "CONS", "--name", "All"], None),
    }
    os.environ["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
    for name, (args, scan_range) in reports.items():
        if only and name not in only:
            continue
        out = os.path.join(folder, name.lower())
        cmd = env_cmd + args + ["--output", out] + common
        wall, cpu, peak = best(cmd)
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
        print(f"{name:<6}{records:>9}{peak:>9.1f}{wall:>7.2f}{scan:>6.2f}{write:>6.2f}"
              f"{wall / (scan + write):>6.2f}{cpu:>7.2f}{scan_cpu:>6.2f}{write_cpu:>6.2f}"
              f"{cpu / max(scan_cpu + write_cpu, 0.01):>6.2f}{nums:>6.2f}"
              f"{wall / (scan + nums):>6.2f}{cells:>8}", flush=True)
if only:
    print("window up: not measured when REPORTS names the reports")
else:
    shown = [t for t in (window_up() for _ in range(runs)) if t is not None]
    print(f"window up (start to first paint, sample data): "
          + (f"{min(shown):.3f} s" if shown else "never painted") + "; target 0.3 s")
print(f"load average at end {load()}")
