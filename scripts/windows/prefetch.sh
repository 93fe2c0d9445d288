#!/usr/bin/env bash
# Installs the Debian packages the Windows stage needs and unpacks the libraries' source packages,
# without building anything: CI runs it in the background while the Linux build uses the
# processors, so that the downloads cost no time of their own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
tallis_install_missing "${TALLIS_WINDOWS_BUILD_PACKAGES[@]}" "${TALLIS_WINDOWS_RUN_PACKAGES[@]}"
for p in "${TALLIS_WINDOWS_SOURCES[@]}"; do
  tallis_fetch_source "$p" >/dev/null
done
