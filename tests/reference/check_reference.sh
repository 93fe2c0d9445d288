#!/usr/bin/env bash
# Writes the sample's reports and compares their text dumps with the reference files here,
# so any change to what the reports write shows up as a diff.
#   check_reference.sh BUILD_DIR [TALLIS_REPORTS WORKBOOK_DUMP]
# With TALLIS_UPDATE_REFERENCE=1 it rewrites the reference files instead.
set -euo pipefail

if [ $# -ne 1 ] && [ $# -ne 3 ]; then
  echo "usage: $0 BUILD_DIR [TALLIS_REPORTS WORKBOOK_DUMP]" >&2
  exit 2
fi
app=${2:-$1/tallis-reports}
dump=${3:-$1/tests/workbook_dump}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The report headings carry dates in the locale's short-date format. The C locale states no
# preference, so the sample company's country (New Zealand) makes them day-first; the per-user
# configuration folder, where the program's own format would be kept, is a fresh one.
check=check_reference
# shellcheck source=../support/sample_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/sample_run.sh"

run "$app" sample "$tmp"
settings=(--settings "$tmp/TallisReports.Ini")
answers=(--replace)
run "$app" "${settings[@]}" report TRD --jobs all --periods 1-8 --format AB \
  --output "$tmp/out/trading" "${answers[@]}"
run "$app" "${settings[@]}" report BGT --jobs all --periods 8 \
  --output "$tmp/out/budget" "${answers[@]}"
run "$app" "${settings[@]}" report CONS --jobs all --name "All sites" \
  --output "$tmp/out/consolidated" "${answers[@]}"
# Three sites of two regions: the summary's region subtotals and the chart's colours.
run "$app" "${settings[@]}" report TRD --jobs N101,N102,S101 --periods 1-8 \
  --output "$tmp/out/regions" "${answers[@]}"
# One site's month with its drill-down sheet: the records, their table and the links to them.
run "$app" "${settings[@]}" report TRD --jobs N101 --periods 8 --transactions \
  --output "$tmp/out/transactions" "${answers[@]}"

status=0
shopt -s nullglob
for name in trading budget consolidated regions transactions; do
  # The program picks the extension's case, so find the one file it wrote.
  written=("$tmp/out/$name".*)
  if [ ${#written[@]} -ne 1 ]; then
    echo "check_reference: expected one workbook $tmp/out/$name.*, found ${#written[@]}" >&2
    exit 1
  fi
  "$dump" "${written[0]}" >"$tmp/$name.txt"
  reference="$here/$name.txt"
  if [ "${TALLIS_UPDATE_REFERENCE:-}" = 1 ]; then
    cp "$tmp/$name.txt" "$reference"
    echo "wrote $reference"
  elif ! diff -u --label "reference/$name.txt" --label "$name (now)" "$reference" "$tmp/$name.txt"; then
    status=1
  fi
done
if [ $status -ne 0 ]; then
  echo "The reports changed. If that is intended, rerun with TALLIS_UPDATE_REFERENCE=1" \
    "and commit the new reference files." >&2
fi
exit $status
