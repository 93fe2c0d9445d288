#!/usr/bin/env bash
# The sample's trading report written as a PDF by the program alone, read back with poppler's
# tools: its page count, the first page's company, title, attention list and page footer, and
# the summary's table.
# Usage: pdf_check.sh PROGRAM
set -uo pipefail
app=$1
if ! command -v pdfinfo >/dev/null || ! command -v pdftotext >/dev/null; then
  echo "pdfinfo and pdftotext (poppler-utils) are not installed; skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Not offscreen from outside: the program must manage without a display by itself.
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY

"$app" sample "$work/sample" >/dev/null || { echo "the sample was not written"; exit 1; }
if ! "$app" --settings "$work/sample/TallisReports.Ini" report TRD --periods 1-8 --format AB \
  --output "$work/out/trading" --pdf >"$work/out.txt" 2>"$work/err.txt"; then
  echo "report TRD --pdf failed:"
  cat "$work/err.txt"
  exit 1
fi
pdf=$work/out/trading.PDF
# The Windows program (under Wine) prints the path as Windows names it: Z:\tmp\...
printed=$(tr -d '\r' <"$work/out.txt" | sed 's#^Z:\\#/#; s#\\#/#g')
[ "$printed" = "$pdf" ] || { echo "printed $printed, not $pdf"; exit 1; }
[ ! -e "$work/out/trading.XLSX" ] || { echo "a workbook was written as well"; exit 1; }

failed=0
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
# The summary, then one page for each of the twenty sites (each starts a page) at least.
if [ -z "$pages" ] || [ "$pages" -lt 21 ]; then
  echo "the PDF has ${pages:-no} pages, expected at least 21"
  failed=1
fi
pdfinfo "$pdf" | grep -q "Page size:.*(A4)" || { echo "not A4 (the sample is in New Zealand)"; failed=1; }
pdfinfo "$pdf" | grep -q "^Title: *Trading Report$" || { echo "the PDF's title is not the report's"; failed=1; }
pdfinfo "$pdf" | grep -q "^Creator: *Tallis Reports$" || { echo "the PDF's creator is not set"; failed=1; }
first=$(pdftotext -f 1 -l 1 -layout "$pdf" -)
for want in "Orvik Services NZ Ltd" "Trading Report" "01/04/2026 to 31/03/2027" \
  "Page 1 of $pages" "Needs attention" "Timaru Cafe (S105)"; do
  grep -qF "$want" <<<"$first" || { echo "page 1 lacks \"$want\""; failed=1; }
done
# The summary's table follows the attention list, on the next page when it would be cut.
table=$(pdftotext -f 1 -l 2 -layout "$pdf" -)
for want in "Albany Cafe (N101)" "11,853,630"; do
  grep -qF "$want" <<<"$table" || { echo "pages 1 and 2 lack \"$want\""; failed=1; }
done
last=$(pdftotext -f "$pages" -l "$pages" -layout "$pdf" -)
grep -qF "Page $pages of $pages" <<<"$last" || { echo "the last page lacks its number"; failed=1; }
[ $failed = 0 ] || { echo "page 1 reads:"; echo "$first"; }
exit $failed
