#!/usr/bin/env bash
# The Windows installer holds the program and its user guide; where Wine can run the installer
# (its stub is 32-bit: wine32), a silent install is followed by the installed program's --version.
# Usage: check_windows_installer.sh BUILD_DIR
set -euo pipefail
build=$1
shopt -s nullglob
installers=("$build"/tallis-reports-*-win64.exe)
[ ${#installers[@]} -eq 1 ] || { echo "expected one installer in $build, found ${#installers[@]}"; exit 1; }
installer=${installers[0]}
listing=$(7z l "$installer")
status=0
for file in tallis-reports.exe help/index.html; do
  if ! grep -q "[[:space:]]${file//\//[\\/]}\$" <<<"$listing"; then
    echo "the installer lacks $file"
    status=1
  fi
done
[ $status -eq 0 ] || { echo "$listing"; exit 1; }
echo "installer: $(basename "$installer"), $(du -k "$installer" | cut -f1) KB, holds the program and the user guide"

if [ ! -x /usr/lib/wine/wine ] && ! command -v wine >/dev/null; then
  echo "installer: not run (no wine32 here to run its 32-bit stub)"
  exit 0
fi
wine=$(command -v wine || echo /usr/lib/wine/wine)
target='C:\TallisReportsTest'
"$wine" "$installer" /S "/D=$target" >/dev/null 2>&1
version=$("$wine" 'C:\TallisReportsTest\tallis-reports.exe' --version 2>/dev/null | tr -d '\r')
expected=$(sed -n 's/^project(TallisReports VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$version" = "$expected" ] || { echo "installed program says '$version', expected $expected"; exit 1; }
echo "installer: silent install runs; the installed program says $version"
"$wine" 'C:\TallisReportsTest\Uninstall.exe' /S >/dev/null 2>&1 || true
