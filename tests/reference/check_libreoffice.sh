#!/usr/bin/env bash
# Writes the sample's three reports and converts each with LibreOffice headless to PDF: every
# workbook must open without a repair and give pages; the drill-down links of a report with its
# transactions must lead to the right rows. Skipped (exit 77) without LibreOffice, which ./test.sh
# does not install (libreoffice-calc-nogui is some 87 MB to download, 260 MB installed; CI does).
#   check_libreoffice.sh TALLIS_REPORTS
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 TALLIS_REPORTS" >&2
  exit 2
fi
app=$1
office=$(command -v soffice || command -v libreoffice || true)
if [ -z "$office" ]; then
  echo "check_libreoffice: skipped, LibreOffice is not installed" \
    "(apt-get install --no-install-recommends libreoffice-calc-nogui)"
  exit 77
fi

check=check_libreoffice
# shellcheck source=../support/sample_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/sample_run.sh"

run "$app" sample "$tmp"
settings=(--settings "$tmp/TallisReports.Ini")
run "$app" "${settings[@]}" report TRD --jobs all --periods 1-8 --format AB \
  --output "$tmp/out/trading" --replace
run "$app" "${settings[@]}" report BGT --jobs all --periods 8 --output "$tmp/out/budget" --replace
run "$app" "${settings[@]}" report CONS --jobs all --name "All sites" \
  --output "$tmp/out/consolidated" --replace
run "$app" "${settings[@]}" report TRD --jobs N101 --periods 1-8 --output "$tmp/out/one-site" \
  --replace
run "$app" "${settings[@]}" report TRD --jobs N101,N102 --periods 1-2 --transactions \
  --output "$tmp/out/transactions" --replace

status=0
for workbook in "$tmp"/out/*; do
  name=$(basename "${workbook%.*}")
  # A private profile, so that no user's LibreOffice settings or running instance take part.
  if ! "$office" -env:UserInstallation=file://"$tmp/profile" --headless --convert-to pdf \
    --outdir "$tmp/pdf" "$workbook" >"$tmp/convert.log" 2>&1; then
    echo "check_libreoffice: $name: conversion failed" >&2
    cat "$tmp/convert.log" >&2
    status=1
    continue
  fi
  pdf="$tmp/pdf/$name.pdf"
  pages=$(grep -ac "/Type */Page[^s]" "$pdf" 2>/dev/null || true)
  if grep -qiE "repair|corrupt|general error" "$tmp/convert.log" || [ "${pages:-0}" -lt 1 ]; then
    echo "check_libreoffice: $name: not opened cleanly (pages: ${pages:-0})" >&2
    cat "$tmp/convert.log" >&2
    status=1
  else
    echo "$name: $pages pages"
  fi
done

# The account lines' links, as LibreOffice reads them, lead to each site's first record.
if "$office" -env:UserInstallation=file://"$tmp/profile" --headless --convert-to fods \
  --outdir "$tmp/fods" "$tmp"/out/transactions.* >"$tmp/convert.log" 2>&1; then
  python3 "$(dirname "$0")/check_transaction_links.py" "$tmp/fods/transactions.fods" || status=1
else
  echo "check_libreoffice: transactions: conversion to ODF failed" >&2
  cat "$tmp/convert.log" >&2
  status=1
fi

# Printed at a readable 73%, the consolidated sheet is wider than a page: it is split where the
# workbook's column break says, P1-P7 on the first page, P8 to Total on the second, with columns
# A and B (4-1100 ...) again beside them. Only with Calibri's metric twin, since a wider stand-in
# font widens every column and LibreOffice then splits it more.
if command -v pdftotext >/dev/null && fc-match Calibri 2>/dev/null | grep -q Carlito; then
  first=$(pdftotext -f 1 -l 1 "$tmp/pdf/consolidated.pdf" - 2>/dev/null || true)
  second=$(pdftotext -f 2 -l 2 "$tmp/pdf/consolidated.pdf" - 2>/dev/null || true)
  if ! grep -qw "P7" <<<"$first" || grep -qw "P8" <<<"$first" || ! grep -qw "P8" <<<"$second" ||
    ! grep -qw "Total" <<<"$second" || ! grep -q "4-1100" <<<"$second"; then
    echo "check_libreoffice: consolidated: not split before P8 with columns A and B repeated" >&2
    status=1
  fi
else
  echo "(page split not checked: needs pdftotext and the Carlito font)"
fi
exit $status
