#!/usr/bin/env bash
# The sample's reports as printed pages: the Job Trading Report, the Job Budget Report for each of
# its ranges (month, year to date, combined) with the sites reported separately, and the
# Consolidated Budget Report; every page's smallest text at least 8 pt and, on the pages of the
# site reports, a site's number or name (tests/print/pdf_text_sizes.py says how sizes are read).
#   check_print_sizes.sh program TALLIS_REPORTS      the program's own PDFs (--pdf)
#   check_print_sizes.sh libreoffice TALLIS_REPORTS  the workbooks as LibreOffice prints them, and
#                                                    the workbook with its Transactions sheet;
#                                                    skipped (exit 77) without LibreOffice
set -euo pipefail

if [ $# -ne 2 ] || { [ "$1" != program ] && [ "$1" != libreoffice ]; }; then
  echo "usage: $0 program|libreoffice TALLIS_REPORTS" >&2
  exit 2
fi
mode=$1
app=$2
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v pdftotext >/dev/null; then
  echo "check_print_sizes: pdftotext (poppler-utils) is needed: scripts/install-deps.sh" >&2
  exit 1
fi
office=
if [ "$mode" = libreoffice ]; then
  office=$(command -v soffice || command -v libreoffice || true)
  if [ -z "$office" ]; then
    echo "check_print_sizes: skipped, LibreOffice is not installed"
    exit 77
  fi
fi

check=check_print_sizes
# shellcheck source=../support/sample_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/sample_run.sh"

run "$app" sample "$tmp"
settings=(--settings "$tmp/TallisReports.Ini")
"$app" "${settings[@]}" jobs >"$tmp/jobs.txt"
if [ "$mode" = program ]; then
  as=(--pdf)
  ext=pdf
else
  as=()
  ext=xlsx
fi
# Each report: its name, whether its pages are a site's, and its options.
reports=(
  "trading sites TRD --jobs all --periods 1-8 --format AB --separate"
  "budget-MTH sites BGT --jobs all --periods 8 --range MTH --separate"
  "budget-YTD sites BGT --jobs all --periods 8 --range YTD --separate"
  "budget-CMB sites BGT --jobs all --periods 8 --range CMB --separate"
  "consolidated all CONS --jobs all --name All-sites"
)
if [ "$mode" = libreoffice ]; then
  reports+=("transactions sites TRD --jobs N101,N102 --periods 1-2 --transactions")
fi

for report in "${reports[@]}"; do
  read -r name _ options <<<"$report"
  # shellcheck disable=SC2086  # the options are words
  run "$app" "${settings[@]}" report $options "${as[@]}" --output "$tmp/out/$name.$ext" --replace
done
if [ "$mode" = program ]; then
  pdfs=$tmp/out
else
  # One start of LibreOffice for all, with a private profile, so that no user's settings or
  # running instance take part.
  if ! "$office" -env:UserInstallation=file://"$tmp/profile" --headless --convert-to pdf \
    --outdir "$tmp/pdf" "$tmp"/out/* >"$tmp/convert.log" 2>&1; then
    cat "$tmp/convert.log" >&2
    echo "check_print_sizes: the conversion to PDF failed" >&2
    exit 1
  fi
  pdfs=$tmp/pdf
fi

status=0
for report in "${reports[@]}"; do
  read -r name kind _ <<<"$report"
  pdf=$(ls "$pdfs/$name".* 2>/dev/null || true)
  if [ -z "$pdf" ]; then
    echo "check_print_sizes: $name: no PDF" >&2
    status=1
    continue
  fi
  sites=()
  [ "$kind" = sites ] && sites=(--sites "$tmp/jobs.txt")
  # The charts' text is the chart drawing's own check: noted here, not failed.
  python3 "$here/pdf_text_sizes.py" "$pdf" "${sites[@]}" || status=1
done
exit $status
