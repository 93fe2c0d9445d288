#!/usr/bin/env bash
# Each report end to end on the scaled sample at 250,000 / 1,000,000 / 4,000,000 records in the
# report's year, with wall time, peak memory and the ratio to the floors measured in the same run.
# Usage: bench/end_to_end.sh [build folder] [records ...]
set -euo pipefail
exec /usr/bin/python3 "$(dirname "$0")/end_to_end.py" "$@"
