#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need; quick when all are present.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ccache
  qt6-base-dev
  libsqlite3-dev
  unixodbc-dev unixodbc odbcinst libsqliteodbc
  libxlsxwriter-dev
  libzip-dev zlib1g-dev libexpat1-dev
  libfreexl-dev
  libsodium-dev
  libcurl4-openssl-dev
  qtkeychain-qt6-dev
  libfmt-dev
  libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  poppler-utils
  python3-lxml
  python3-aiosmtpd openssl
  dpkg-dev appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt run (CI's downloads in the background) is waited for, not failed on.
$SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
