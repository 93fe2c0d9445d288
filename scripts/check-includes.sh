#!/usr/bin/env bash
# Fails on an #include "…" of a folder that src/README.md does not list for the including file's
# folder, on a folder it does not list at all, and on the run's lasting state (core/app_state.h,
# core/settings.h) included in reports/ or below it.
set -euo pipefail
cd "$(dirname "$0")/../src"
allowed=$(sed -n '/^```layers$/,/^```$/p' README.md | sed '1d;$d')
status=0
for dir in */; do
  grep -q "^${dir%/}:" <<<"$allowed" || { echo "src/${dir%/}: a folder src/README.md does not list"; status=1; }
done
grep -rn --include='*.h' --include='*.cpp' '^#include "[a-z_]*/' . | sed 's#^\./##' |
  awk -v allowed="$allowed" '
    BEGIN {
      n = split(allowed, lines, "\n")
      for (i = 1; i <= n; i++) {
        split(lines[i], parts, ":"); folder = parts[1]
        m = split(parts[2], names, " ")
        ok[folder "/" folder] = 1
        for (j = 1; j <= m; j++) ok[folder "/" names[j]] = 1
      }
      split("platform xlsx core data engine sample sources layout print reports", low, " ")
      for (i in low) belowEntry[low[i]] = 1
    }
    {
      file = $0; sub(/:.*/, "", file)
      target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
      from = file; sub(/\/.*/, "", from)
      to = target; sub(/\/.*/, "", to)
      if (!((from "/" to) in ok)) {
        printf "src/%s includes \"%s\": %s/ may not include %s/ (src/README.md)\n", file, target, from, to
        bad = 1
      } else if (from in belowEntry && (target == "core/app_state.h" || target == "core/settings.h") &&
                 file !~ /^core\/(app_state|settings_file)\./) {
        printf "src/%s includes \"%s\": the run'"'"'s state stops at the front ends\n", file, target
        bad = 1
      }
    }
    END { exit bad }' || status=1
exit $status
