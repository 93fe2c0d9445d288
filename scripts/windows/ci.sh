#!/usr/bin/env bash
# CI's Windows stage: the libraries (reused from the cache when this machine has them), the
# program cross-built with warnings as errors, its tests and the reference dumps under Wine, and
# the installer, built and checked. Prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/../.."
here=scripts/windows
source "$here/common.sh"
step_start=$(date +%s)
step() {
  local now
  now=$(date +%s)
  echo "windows: $1 ($((now - step_start)) s)"
  step_start=$now
}

tallis_install_missing "${TALLIS_WINDOWS_RUN_PACKAGES[@]}"
# The Windows program's tests run as a user whose short date is dd/MM/yyyy (en-GB): Wine takes the
# regional settings, and the command line's character set, from the host's locale.
if ! locale -a 2>/dev/null | grep -qi '^en_GB\.utf-\?8$'; then
  sed -i 's/^# *en_GB.UTF-8 UTF-8/en_GB.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^en_GB.UTF-8 UTF-8' /etc/locale.gen || echo 'en_GB.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi
prefix=$("$here/build-deps.sh" | tail -1)
step "libraries for Windows in $prefix"

export TALLIS_WINDOWS_PREFIX=$prefix
# Wine's own prefix, made once and reused; its first start takes a while.
export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tallis-reports/wine}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
step "Wine ready in $WINEPREFIX"

cmake --preset windows-cross >/dev/null
cmake --build build-windows
step "cross-built"

# Tests that do not pass under Wine yet, each with why; the README's Windows section keeps the list.
known_gaps=(
  # Wine does not enforce a Job Object's processor-time and memory limits.
  'GuardedChild\.AChildThatFailsGivesAClearError' 'GuardedChild\.MemoryBeyondTheLimitEndsTheChildOnly'
  # libxlsxwriter turns a path to UTF-16 in a buffer of MAX_PATH characters: a name of 250
  # letters in the temporary folder makes a path longer than that.
  'DurableSave\.ANameThatFitsIsNeverTooLongForItsTemporary'
  # Bash completion is written for Linux only.
  'ManualPage\.BashCompletionKnowsEveryCommandAndOption'
)
exclude=$(IFS='|'; echo "${known_gaps[*]}")
# On a busy machine one test in a run, a different one each time, sometimes hangs under Wine until
# its time limit; not yet explained, so a failed test is run again (at most twice) before it counts.
ctest --test-dir build-windows --output-on-failure -j "$(nproc)" -E "$exclude" --repeat until-pass:3
echo "windows: the tests of ${#known_gaps[@]} known gaps not run under Wine (scripts/windows/ci.sh lists them)"
step "tests under Wine"

(cd build-windows && cpack -G NSIS64 >/dev/null)
bash tests/package/check_windows_installer.sh build-windows
step "installer built and checked"

# The desktop program needs Qt for Windows, which takes hours to build: CI uses it only when this
# machine has it in the cache, and never builds it itself.
qt=$(find "$(dirname "$prefix")" -maxdepth 1 -name 'qt-*' -type d | head -1)
if [ -n "$qt" ] && [ -f "$qt/.complete" ]; then
  # Its own build folder, with Qt's DLLs and plugins beside the programs; its tests are the ones
  # labelled desktop (the windows, a report run through them, a PDF through the hand-over, its
  # resources).
  export TALLIS_WINDOWS_QT=$qt
  cmake --preset windows-cross-desktop >/dev/null
  cmake --build build-windows-desktop
  step "desktop program cross-built with Qt from $qt"
  # The windows on a virtual display, through Wine's own window system. A Windows machine keeps its
  # fonts in C:\Windows\Fonts, where the desktop program's PDFs take theirs: Wine's is empty.
  tallis_install_missing xvfb fonts-dejavu-core
  cp -u /usr/share/fonts/truetype/dejavu/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  display=95
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  DISPLAY=":$display" ctest --test-dir build-windows-desktop --output-on-failure \
    -j "$(nproc)" -L desktop -E "$exclude" --repeat until-pass:3
  step "desktop tests under Wine"
  (cd build-windows-desktop && cpack -G NSIS64 >/dev/null)
  bash tests/package/check_windows_installer.sh build-windows-desktop
  step "installer with the desktop program built and checked"
else
  echo "windows: the desktop stage was skipped: Qt for Windows is not built on this machine" \
    "(scripts/windows/build-qt.sh builds it into the cache in a few hours; run it in the background)"
fi
