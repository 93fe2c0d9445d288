#!/usr/bin/env bash
# Each report end to end on the scaled sample (200 sites, about a million journal records in the
# report's year), with wall time and peak memory, beside the two floors run here too.
# Usage: bench/end_to_end.sh [build folder]
set -euo pipefail
build="${1:-build}"
app="$build/tallis-reports"
floors="$build/bench/floors"
work="${TMPDIR:-/tmp}/tallis-bench-e2e"
mkdir -p "$work"
if [ ! -f "$work/ORVIK.MYO" ]; then
  # Records spread over 609 days; 2.5 million puts about a million in the year from April 2026.
  "$app" sample "$work" --jobs 200 --records 2500000 >/dev/null
fi
export XDG_CONFIG_HOME="$work/config"

measure() {  # label, command...
  /usr/bin/python3 - "$@" <<'PY'
import resource, subprocess, sys, time
label, cmd = sys.argv[1], sys.argv[2:]
start = time.monotonic()
done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
wall = time.monotonic() - start
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"{label:<34} {wall:7.2f} s  {peak:7.1f} MB  exit {done.returncode}")
PY
}

cells=$((200 * 60 * 15))
measure "floor: SQLite scan of the year" "$floors" sqlite "$work/ORVIK.MYO" 2026-04-01 2027-03-31
measure "floor: libxlsxwriter, $cells cells" "$floors" xlsx "$cells" "$work/floor.xlsx"
common=(--change-date-format --replace --jobs all)
measure "TRD, periods 1-12, actual+budget" "$app" --settings "$work/TallisReports.Ini" report TRD \
  --periods 1-12 --format AB --output "$work/trd" "${common[@]}"
measure "BGT, year to date 1-12" "$app" --settings "$work/TallisReports.Ini" report BGT \
  --periods 1-12 --output "$work/bgt" "${common[@]}"
measure "CONS" "$app" --settings "$work/TallisReports.Ini" report CONS --name All \
  --output "$work/cons" "${common[@]}"
