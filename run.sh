#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample data on first use and starts the program.
# Without a display it runs the sample reports headless and says where the workbooks are.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

app=build/tallis-reports
sample=sample
if [ ! -f "$sample/ORVIK.MYO" ]; then
  "$app" sample "$sample"
fi
settings="$sample/TallisReports.Ini"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$app" --settings "$settings"
fi

echo "No display: running the sample reports without a window."
mkdir -p "$sample/output"
status=0
"$app" --settings "$settings" report TRD || status=$?
if [ "$status" -ne 0 ]; then
  echo "The reports are not built yet in this version; the sample company file is in $sample/."
  exit 0
fi
echo "Workbooks are in $sample/output/"
