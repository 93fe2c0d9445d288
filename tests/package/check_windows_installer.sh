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

if [ -f "$build/tallis-reports-desktop.exe" ]; then
  # The desktop program, the Qt DLLs and plugins it loads and no others, and the compiler's runtime
  # DLLs that Qt's need.
  want='Qt6Core.dll Qt6Gui.dll Qt6PrintSupport.dll Qt6Widgets.dll libgcc_s_seh-1.dll
    libstdc++-6.dll libwinpthread-1.dll platforms/qoffscreen.dll platforms/qwindows.dll
    styles/qwindowsvistastyle.dll'
  have=$(7z l -slt "$installer" | sed -n 's/^Path = //p' | tr '\\' / |
    awk '!/^\$/ && tolower($0) ~ /\.dll$/' | sort | tr '\n' ' ')
  want=$(tr -s ' \n' '\n' <<<"$want" | sed '/^$/d' | sort | tr '\n' ' ')
  [ "$have" = "$want" ] || { echo "the installer's DLLs are: $have"; echo "expected: $want"; exit 1; }
  grep -q "[[:space:]]tallis-reports-desktop\.exe\$" <<<"$listing" ||
    { echo "the installer lacks tallis-reports-desktop.exe"; exit 1; }

  # Every program and DLL it holds finds what it imports: in the installed folder or in Windows.
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  7z x -y -o"$unpacked" "$installer" >/dev/null
  windows='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|winspool\.drv|imm32|winmm|ws2_32|version|netapi32|userenv|mpr|authz|dwmapi|uxtheme|shcore|setupapi|d3d9|d3d11|d3d12|dxgi|dwrite|d2d1|dcomp|msvcrt|ucrtbase|bcrypt|crypt32|odbc32|shlwapi|wtsapi32|rpcrt4|secur32|ntdll|opengl32|api-ms-win-[a-z0-9-]+)(\.dll)?$'
  shipped=$(find "$unpacked" -maxdepth 1 -iname '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
  missing=0
  while IFS= read -r -d '' file; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | awk '/DLL Name:/ {print tolower($3)}'); do
      if ! [[ $dll =~ $windows ]] && ! grep -qxF "$dll" <<<"$shipped"; then
        echo "${file#"$unpacked"/} needs $dll, which is neither Windows' nor installed"
        missing=1
      fi
    done
  done < <(find "$unpacked" -path "$unpacked/\$*" -prune -o \( -iname '*.exe' -o -iname '*.dll' \) -print0)
  [ $missing -eq 0 ] || exit 1

  # A Start-menu shortcut to the desktop program; no file types taken over.
  script=$(find "$build/_CPack_Packages" -name project.nsi | head -1)
  grep -q 'CreateShortCut .*Tallis Reports\.lnk" "\$INSTDIR\\\(\.\\\)\?tallis-reports-desktop\.exe"' "$script" ||
    { echo "no Start-menu shortcut to the desktop program in $script"; exit 1; }
  if grep -qiE 'HKCR|HKEY_CLASSES_ROOT|FileAssoc' "$script"; then
    echo "the installer associates file types"
    exit 1
  fi
  echo "installer: holds the desktop program, $(wc -w <<<"$want") DLLs and plugins, its Start-menu shortcut"
fi

# The installer's stub is a 32-bit program: it needs Wine's 32-bit loader (wine32), and a system
# that can start 32-bit programs at all.
wine=/usr/lib/wine/wine
if [ ! -x "$wine" ]; then
  echo "installer: not run (no wine32 here to run its 32-bit stub)"
  exit 0
fi
if ! "$wine" --version >/dev/null 2>&1; then
  echo "installer: not run ($wine cannot start here: the system runs no 32-bit programs)"
  exit 0
fi
target='C:\TallisReportsTest'
"$wine" "$installer" /S "/D=$target" >/dev/null 2>&1
version=$("$wine" 'C:\TallisReportsTest\tallis-reports.exe' --version 2>/dev/null | tr -d '\r')
expected=$(sed -n 's/^project(TallisReports VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$version" = "$expected" ] || { echo "installed program says '$version', expected $expected"; exit 1; }
echo "installer: silent install runs; the installed program says $version"
"$wine" 'C:\TallisReportsTest\Uninstall.exe' /S >/dev/null 2>&1 || true
