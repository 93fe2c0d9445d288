#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root (as dpkg would install it, without
# touching the system) and runs the program from there.
# It takes about a minute (cpack strips and compresses), so .ci/run runs it, not ./test.sh.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libxlsxwriter libsqlite3-0 libodbc qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "package version is not $version"; exit 1; }

root=$work/root
dpkg -x "$deb" "$root"
desktop=$(ls "$root"/usr/share/applications/*.desktop)
id=$(basename "$desktop" .desktop)
grep -qx "Icon=$id" "$desktop" || { echo "the desktop entry's icon is not $id"; exit 1; }
for f in usr/bin/tallis-reports usr/libexec/tallis-reports/tallis-reports-desktop \
    usr/share/tallis-reports/help/index.html \
    usr/share/man/man1/tallis-reports.1 usr/share/bash-completion/completions/tallis-reports \
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/icons/hicolor/16x16/apps/$id.png" \
    "usr/share/icons/hicolor/256x256/apps/$id.png"; do
  [ -f "$root/$f" ] || { echo "the package lacks /$f"; exit 1; }
done
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null
fi

app=$root/usr/bin/tallis-reports
[ "$("$app" --version)" = "$version" ] || { echo "--version is not $version"; exit 1; }
"$app" --man | cmp -s - "$root/usr/share/man/man1/tallis-reports.1" ||
  { echo "the installed manual page is not the program's own"; exit 1; }
"$app" sample "$work/sample" >/dev/null
for f in ORVIK.MYO OVKPD2027.xlsx Budgets2027.xlsx TallisReports.Ini; do
  [ -s "$work/sample/$f" ] || { echo "sample lacks $f"; exit 1; }
done
export XDG_CONFIG_HOME=$work/config
"$app" --settings "$work/sample/TallisReports.Ini" report CONS --name "All sites" \
  --output "$work/cons" --change-date-format >/dev/null 2>"$work/err" ||
  { cat "$work/err"; exit 1; }
[ -s "$work/cons.XLSX" ] || { echo "no workbook from the installed program"; exit 1; }
# A PDF is the desktop program's: the program on the PATH finds it where it is installed.
"$app" --settings "$work/sample/TallisReports.Ini" report CONS --name "All sites" \
  --output "$work/cons" --change-date-format --pdf >/dev/null 2>"$work/err" ||
  { cat "$work/err"; exit 1; }
[ -s "$work/cons.PDF" ] || { echo "no PDF from the installed program"; exit 1; }
echo "package $(basename "$deb") installs and runs"
