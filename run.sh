#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample data on first use and starts the program.
# Without a display it writes the sample's three reports without a window and says where they are.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

app=build/tallis-reports
sample=sample
settings="$sample/TallisReports.Ini"
if [ ! -f "$sample/ORVIK.MYO" ] || [ ! -f "$settings" ]; then
  "$app" sample "$sample"
fi

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$app" --settings "$settings"
fi

echo "No display: writing the sample reports without a window."
out="$sample/output"
# The sample's financial year ends in March 2027; its records run to period 8.
answers=(--replace)
"$app" --settings "$settings" report TRD --jobs all --periods 1-8 --format AB \
  --output "$out/Trading-2027" "${answers[@]}"
"$app" --settings "$settings" report BGT --jobs all --periods 8 \
  --output "$out/Budget-P8-2027" "${answers[@]}"
"$app" --settings "$settings" report CONS --jobs all --name "All sites" \
  --output "$out/Consolidated-2027" "${answers[@]}"
echo
echo "The workbooks are in $(cd "$out" && pwd)/"
