#!/usr/bin/env bash
# The program's exit statuses and version, as a scheduled job sees them.
# Usage: command_line_check.sh PROGRAM VERSION
set -uo pipefail
app=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
failed=0
# A Windows build runs under Wine through a small script of the same name; it writes a path as
# Windows does (Z:\tmp\... for /tmp/...).
exe=$(sed -n 's/^exec .*wine[^ ]* "\(.*\.exe\)".*/\1/p' "$app" 2>/dev/null | head -1)
native() {
  if [ -n "$exe" ]; then local p=${1//\//\\}; printf 'Z:%s' "$p"; else printf '%s' "$1"; fi
}

expect() {  # expect STATUS ARGS...: the program ends with STATUS
  local want=$1
  shift
  "$app" "$@" </dev/null >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "tallis-reports $*: exit status $got, expected $want"
    cat "$work/err"
    failed=1
  fi
}

expect 0 --version
# (Windows ends a console line with CR LF.)
[ "$(tr -d '\r' <"$work/out")" = "$version" ] || { echo "--version printed $(cat -A "$work/out")"; failed=1; }
expect 0 report --help
grep -q "Exit status: 0" "$work/out" || { echo "report --help lacks the exit statuses"; failed=1; }
grep -q "TALLIS_PASSWORD" "$work/out" || { echo "report --help lacks TALLIS_PASSWORD"; failed=1; }

# Bad usage: 2.
expect 2 report XYZ
expect 2 --no-such-option
expect 2 report TRD --password secret

# A mistyped option never shows the word after it, which may be a password.
for args in "report TRD --password Kitchen27" "report TRD --password=Kitchen27" \
  "jobs --pasword Kitchen27" "--password Kitchen27 info" "report TRD Kitchen27"; do
  # shellcheck disable=SC2086
  expect 2 $args
  if grep -q Kitchen27 "$work/err"; then
    echo "tallis-reports $args: the error shows the password: $(cat "$work/err")"
    failed=1
  fi
done
grep -q "not shown" "$work/err" || { echo "a hidden argument is not mentioned"; failed=1; }
"$app" report TRD --pasword Kitchen27 2>"$work/err" </dev/null
grep -q "unknown option --pasword" "$work/err" || { echo "the option is not named: $(cat "$work/err")"; failed=1; }

# A password line on standard input is read only as far as a password can reach.
head -c 100000000 /dev/zero | tr '\0' k | "$app" --settings "$work/TallisReports.Ini" \
  info --company-file "$work/none.MYO" --password-stdin >/dev/null 2>"$work/err"
grep -q "longer than a password can be" "$work/err" || {
  echo "a 100 MB password line is not refused: $(cat "$work/err")"
  failed=1
}
expect 2 report TRD --budget-file b.xlsx --no-budget-file
# An empty value (a scheduler's unset variable) is bad usage, never the option's default.
for args in "report TRD --as-of" "report TRD --jobs" "report TRD --region" "report TRD --year" \
  "report TRD --periods" "report TRD --output" "report TRD --name" "report TRD --company-file" \
  "report TRD --period-file" "--settings"; do
  if [ "$args" = --settings ]; then expect 2 --settings "" report TRD; else
    # shellcheck disable=SC2086
    expect 2 $args ""
  fi
  grep -q "an empty value is not accepted" "$work/err" || {
    echo "$args \"\" is not refused as empty: $(cat "$work/err")"
    failed=1
  }
done
expect 2 jobs extra-argument

# Refused or failed: 1, told in one line.
expect 1 --settings "$work/nowhere/TallisReports.Ini" report TRD
[ "$(wc -l <"$work/err")" = 1 ] || { echo "a missing settings folder takes more than one line"; failed=1; }
grep -qF "$(native "$work/nowhere/TallisReports.Ini")" "$work/err" || { echo "the path is not named"; failed=1; }
expect 1 --settings "$work/TallisReports.Ini" info
[ ! -e "$work/TallisReports.Ini" ] || { echo "a run created the settings file"; failed=1; }

# Messages name the real cause; each case: what the run is given, then what it must say.
told() {  # told TEXT: the last run's errors say TEXT
  grep -qF -- "$1" "$work/err" || { echo "not told \"$1\": $(cat "$work/err")"; failed=1; }
}
"$app" sample "$work/s" >/dev/null
s=(--settings "$work/s/TallisReports.Ini")
expect 1 --settings "$work/s" info
told "The settings file $(native "$work/s") is a folder; name the settings file itself"
TALLIS_PASSWORD=wrong expect 1 "${s[@]}" info --user Kitchen
told "The password is not correct for user \"Kitchen\""
told "The company file did not accept the user ID and password: check them and try again."
if grep -q "check the server" "$work/err"; then echo "a wrong password blames the server"; failed=1; fi
told "note: a run takes the password from the TALLIS_PASSWORD environment variable, or from the first line of standard input with --password-stdin"
expect 1 "${s[@]}" info --user Kitchen
told "TALLIS_PASSWORD"
TALLIS_PASSWORD=Kitchen27 expect 1 "${s[@]}" report BGT --periods 8 --user Kitchen --no-budget-file
told "name a budget workbook with --budget-file"
expect 1 "${s[@]}" info --period-file "$work/s/OVKPD2026.xlsx"
told "The OVK Period file $(native "$work/s/OVKPD2026.xlsx") does not exist."
cp "$work/s/ORVIK.MYO" "$work/damaged.MYO"
head -c 6000 /dev/zero | tr '\0' 'x' | dd of="$work/damaged.MYO" bs=1 seek=4096 conv=notrunc 2>/dev/null
expect 1 "${s[@]}" info --company-file "$work/damaged.MYO"
told "The company file is damaged and cannot be read"
# Locked by another program for the whole run (the program waits two seconds, then says so).
/usr/bin/python3 - "$work/s/ORVIK.MYO" "$app" "$work/err" "${s[@]}" <<'PY'
import sqlite3, subprocess, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
with open(sys.argv[3], "w") as err:
    subprocess.run([sys.argv[2]] + sys.argv[4:] + ["info"], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=err)
db.execute("ROLLBACK")
PY
told "The company file is locked by another program"

# A settings file that is no file is refused at once: never waited on, never read without end.
if [ -z "$exe" ] && mkfifo "$work/pipe.ini"; then
  expect 1 --settings "$work/pipe.ini" info
  told "is not a regular file (it is a pipe, a device or the like)"
  expect 1 --settings /dev/zero info
  told "The settings file /dev/zero is not a regular file"
fi
# An --output naming a folder is bad usage, and nothing is written there (paths as Linux has them).
mkdir "$work/reports"
if [ -z "$exe" ]; then
  for out in "$work/reports/" "$work/reports/." "$work/reports/.." "$work/reports"; do
    expect 2 "${s[@]}" report TRD --output "$out"
    told "--output names a folder ($out), not the report's file"
  done
fi
[ -z "$(ls -A "$work/reports")" ] || { echo "a folder given as --output got a file"; failed=1; }

# Without the desktop program beside it, the window is refused in one line naming where it looked.
mkdir "$work/alone"
if [ -n "$exe" ]; then
  cp "$exe" "$work/alone/tallis-reports.exe"
  sed "s|$exe|$work/alone/tallis-reports.exe|" "$app" >"$work/alone/tallis-reports"
  chmod +x "$work/alone/tallis-reports"
else
  cp "$app" "$work/alone/tallis-reports"
fi
app=$work/alone/tallis-reports expect 1
grep -qF "tallis-reports-desktop is not installed: looked in $(native "$work/alone") and" "$work/err" ||
  { echo "a missing desktop program is not told: $(cat "$work/err")"; failed=1; }

exit $failed
