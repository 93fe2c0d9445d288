#!/usr/bin/env bash
# Fails on an #include "…" that reaches a folder of src/ above the including file's own.
# The order, lowest first, is the one src/README.md explains.
set -euo pipefail
cd "$(dirname "$0")/../src"
order=(platform core data engine workbook reports ui app)
rank() {
  local i
  for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}
status=0
for dir in */; do
  dir=${dir%/}
  [ "$(rank "$dir")" -ge 0 ] || { echo "src/$dir: a folder the layering does not know"; status=1; }
done
while IFS= read -r hit; do
  file=${hit%%:*}
  target=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"$hit")
  from=${file%%/*}
  to=${target%%/*}
  [ "$to" = "$target" ] && continue  # same folder, no path
  if [ "$(rank "$to")" -lt 0 ] || [ "$(rank "$to")" -gt "$(rank "$from")" ]; then
    echo "src/$file includes \"$target\": $from may include only folders beneath it"
    status=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' . | sed 's#^\./##')
exit $status
