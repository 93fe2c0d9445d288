#!/usr/bin/env bash
# Fails on an #include "…" that reaches a folder of src/ above the including file's own.
# The order, lowest first, is the one src/README.md explains; app/ is built without Qt, so it never
# includes ui/ either.
set -euo pipefail
cd "$(dirname "$0")/../src"
order="platform core data engine workbook reports models ui app desktop"
status=0
for dir in */; do
  case " $order " in *" ${dir%/} "*) ;; *) echo "src/${dir%/}: a folder the layering does not know"; status=1 ;; esac
done
grep -rn --include='*.h' --include='*.cpp' '^#include "[a-z_]*/' . | sed 's#^\./##' |
  awk -v order="$order" '
    BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
    {
      file = $0; sub(/:.*/, "", file)
      target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
      from = file; sub(/\/.*/, "", from)
      to = target; sub(/\/.*/, "", to)
      if (!(to in rank) || rank[to] > rank[from]) {
        printf "src/%s includes \"%s\": %s may include only folders beneath it\n", file, target, from
        bad = 1
      } else if (from == "app" && to == "ui") {
        printf "src/%s includes \"%s\": app is built without Qt\n", file, target
        bad = 1
      }
    }
    END { exit bad }' || status=1
exit $status
