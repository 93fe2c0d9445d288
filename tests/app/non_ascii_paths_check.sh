#!/usr/bin/env bash
# Folders named in other letters: the settings file is read from one, the report written into
# another, and the workbook holds the same figures as the reference.
# Usage: non_ascii_paths_check.sh PROGRAM WORKBOOK_DUMP
set -euo pipefail
app=$1 dump=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export LC_ALL=C.UTF-8  # how the names reach the program (and Wine) from this script
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
data="$tmp/Ōtautahi café"
out="$tmp/Rapports été/Ngā pūrongo"
mkdir -p "$out"
"$app" sample "$data" >/dev/null
"$app" --settings "$data/TallisReports.Ini" report BGT --jobs all --periods 8 \
  --output "$out/budget" --replace >"$tmp/stdout" 2>"$tmp/stderr" ||
  { cat "$tmp/stderr"; echo "the report into $out failed"; exit 1; }
shopt -s nullglob
written=("$out"/budget.*)
[ ${#written[@]} -eq 1 ] || { echo "expected one workbook in $out, found ${#written[@]}"; exit 1; }
"$dump" "${written[0]}" >"$tmp/budget.txt"
diff -u --label reference/budget.txt --label "budget in $out" "$here/../reference/budget.txt" \
  "$tmp/budget.txt"
echo "settings read from $data, workbook written to ${written[0]}"
