#!/usr/bin/env bash
# Writes the sample's reports, and the same reports of a company whose names are hostile (control
# characters, bytes that are not UTF-8, sheet names the format refuses), and checks every workbook
# against the ECMA-376 schemas and the sheet-name rules (check_schemas.py).
#   check_workbooks.sh TALLIS_REPORTS
# Exit 77 (skipped) when neither lxml nor xmllint is there to validate with.
set -euo pipefail
app=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

export LC_ALL=C QT_QPA_PLATFORM=offscreen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

n=0
report() {  # report FOLDER ARGS...: one report into FOLDER/out, which must be written
  local folder=$1
  shift
  n=$((n + 1))
  if ! "$app" --settings "$folder/TallisReports.Ini" report "$@" --output "$folder/out/r$n" \
    --replace >"$tmp/log" 2>&1 </dev/null; then
    cat "$tmp/log" >&2
    echo "check_workbooks: not written: report $*" >&2
    exit 1
  fi
}

reports() {  # every kind and layout of report, of the company in FOLDER
  local folder=$1
  shift
  report "$folder" TRD --periods 1-8 --format AB "$@"
  report "$folder" TRD --periods 1-8 --new-pages "$@"
  report "$folder" TRD --periods 1-8 --consolidate --name "All sites"
  report "$folder" BGT --periods 8 "$@"
  report "$folder" BGT --periods 1-8 --new-pages "$@"
  report "$folder" BGT --periods 8 --range CMB "$@"
  report "$folder" CONS --name "All sites"
}

mkdir -p "$tmp/sample" "$tmp/hostile"
"$app" sample "$tmp/sample" >/dev/null
reports "$tmp/sample"
report "$tmp/sample" TRD --jobs N101 --periods 1-8
report "$tmp/sample" TRD --jobs N101 --periods 1-8 --transactions
report "$tmp/sample" BGT --periods 8 --new-pages --transactions
report "$tmp/sample" TRD --periods 1-8 --consolidate --name "All sites" --transactions

# The hostile company: the sample with names no sheet, part or terminal could take as they are.
"$app" sample "$tmp/hostile" >/dev/null
/usr/bin/python3 - "$tmp/hostile/ORVIK.MYO" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.text_factory = bytes
jobs = {
    10: (b"[N101]", b"Albany \x01Cafe"),
    12: (b"S101/" + b"X" * 40, b"Nelson \xff\xfe Cafe"),          # too long, not UTF-8
    13: (b"Summary", b"Takapuna _x0041_ Cafe"),                  # the summary's name
    14: (b"summary", b"Blenheim \xed\xa0\x80 Cafe"),             # a lone surrogate
    16: (b"History", b"Newmarket \xef\xbf\xbf Cafe"),            # reserved; U+FFFF
    17: (b"'S103'", b"Riccarton\tCafe\x1b[2J"),
    18: (b"N104*?:", b"Ponsonby Caf\xc3\xa9"),
    20: (b"S104 " + "\u20ac".encode() * 30, b"Queenstown Cafe"),  # multi-byte, cut at 31
}
for job, (number, name) in jobs.items():
    db.execute("UPDATE Jobs SET JobNumber = CAST(? AS TEXT), JobName = CAST(? AS TEXT) "
               "WHERE JobID = ?", (number, name, job))
db.execute("UPDATE DataFileInformation SET CompanyName = CAST(? AS TEXT)",
           (b"Orvik \x02Services\x7f _x0041_",))
db.execute("UPDATE Accounts SET AccountName = CAST(? AS TEXT) WHERE AccountNumber = '4-1100'",
           (b"Food \x03Sales \xc0",))
db.commit()
PY
reports "$tmp/hostile" --no-budget-file
report "$tmp/hostile" TRD --jobs "Summary" --periods 1-8
report "$tmp/hostile" TRD --jobs "Summary" --periods 1-8 --transactions
report "$tmp/hostile" TRD --periods 1-8 --consolidate --name $'Odd \x01name \xff'

shopt -s nullglob
written=("$tmp"/sample/out/* "$tmp"/hostile/out/*)
if [ ${#written[@]} -ne "$n" ]; then
  echo "check_workbooks: $n reports run but ${#written[@]} workbooks written" >&2
  exit 1
fi
exec /usr/bin/python3 "$here/check_schemas.py" "${written[@]}"
