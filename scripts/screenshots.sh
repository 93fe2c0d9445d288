#!/usr/bin/env bash
# Screenshots of every window on the sample data, under Xvfb with the platform's real widgets.
# Usage: scripts/screenshots.sh [output folder]   (after ./run.sh or ./test.sh has built)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-screenshots}"
[ -f sample/TallisReports.Ini ] || build/tallis-reports sample sample >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/ui_screenshots sample/TallisReports.Ini "$out"
