#!/usr/bin/env bash
# Builds Qt for Windows (qtbase: Core, Gui, Widgets, PrintSupport, Test; the windows and offscreen
# platforms) from Debian's qt6-base source package with mingw-w64, into the Windows cache. Hours
# on two cores: run it in the background (nice); a second run continues a stopped build, and a
# finished one returns at once. CI never runs it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"

version="$(tallis_fetch_source qt6-base)"
prefix="$TALLIS_WINDOWS_CACHE/qt-$version"
if [ -f "$prefix/.complete" ]; then
  echo "Qt for Windows $version is built: $prefix"
  exit 0
fi

tallis_install_missing g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools ninja-build cmake dpkg-dev

src="$TALLIS_WINDOWS_CACHE/src/qt6-base-$version"
build="$TALLIS_WINDOWS_CACHE/build/qt6-base-$version"
start=$(date +%s)

# Shared libraries: the installer carries the few DLLs and plugins the program needs. Qt's own
# zlib, libpng, freetype, harfbuzz and PCRE2 from the source package's 3rdparty folder. No tablet
# events: Debian's source leaves out the Wintab header the windows platform needs for them. No
# dynamic OpenGL either, which Qt 6.4 leaves on without OpenGL and its windows platform then fails
# to compile.
options=(
  -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64.cmake"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_sql_odbc=OFF -DFEATURE_icu=OFF -DFEATURE_schannel=OFF -DFEATURE_openssl=OFF
  -DINPUT_openssl=no -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF
)
# Configured again (keeping what was built) when these options changed since the last run.
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$build.options" 2>/dev/null)" != "${options[*]}" ]; then
  mkdir -p "$build"
  cmake -S "$src" -B "$build" -G Ninja "${options[@]}" >"$build.configure.log" 2>&1 ||
    { tail -40 "$build.configure.log" >&2; rm -f "$build/build.ninja"; exit 1; }
  echo "${options[*]}" >"$build.options"
fi
cmake --build "$build" --parallel "$(nproc)"
cmake --install "$build" >/dev/null
du -sh "$prefix" | awk '{print "Qt for Windows: " $1 " in " $2}'
echo "built in $(( ($(date +%s) - start) / 60 )) min (this run)"
touch "$prefix/.complete"
