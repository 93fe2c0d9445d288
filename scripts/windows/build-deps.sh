#!/usr/bin/env bash
# Builds the libraries the Windows program needs from Debian's source packages with mingw-w64,
# statically, into a prefix in the Windows cache keyed by their versions (and this recipe), and
# prints that prefix on its last line. A prefix already built is reused at once. Only what the
# program uses is built (no tools, tests or documentation; libsodium's minimal set, which has the
# Argon2 password check), and libraries that do not need each other build side by side.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"

tallis_install_missing "${TALLIS_WINDOWS_BUILD_PACKAGES[@]}"

declare -A version
for p in "${TALLIS_WINDOWS_SOURCES[@]}"; do
  version[$p]="$(tallis_fetch_source "$p")"
done
version[googletest]="$(dpkg-query -W -f='${Version}' libgtest-dev)"
recipe="$(cat "$0" "$here"/iconv/* | sha256sum | cut -c1-12)"
key="$(for p in "${!version[@]}"; do echo "$p=${version[$p]}"; done | sort | sha256sum | cut -c1-12)"
prefix="$TALLIS_WINDOWS_CACHE/deps-$key-$recipe"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

host=$TALLIS_MINGW_HOST
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-gcc-ar-posix RANLIB=$host-gcc-ranlib-posix
jobs="$(nproc)"
builds="$TALLIS_WINDOWS_CACHE/build"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$builds"
src() {
  if [ "$1" = googletest ]; then echo /usr/src/googletest; else echo "$TALLIS_WINDOWS_CACHE/src/$1-${version[$1]}"; fi
}
log() { echo "$builds/$1.log"; }
cmake_lib() { # name, source folder inside the package, cmake options...
  local name="$1" sub="$2"; shift 2
  rm -rf "$builds/$name"
  cmake -S "$(src "$name")/$sub" -B "$builds/$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64.cmake" -DTALLIS_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$builds/$name" -j "$jobs"
  cmake --install "$builds/$name"
}
pc() { # name, version, libs, [requires]
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 for Windows
Version: $2
Requires.private: ${4:-}
Cflags: -I\${prefix}/include
Libs: -L\${prefix}/lib $3
PC
}

# zlib: Debian's mingw-w64 build.
pc zlib 1.2.13 "-lz"

# SQLite: the amalgamation is made on this machine (it needs tclsh), then compiled for Windows with
# the options Debian's own build uses, so both programs read company files alike.
build_sqlite3() {
  rm -rf "$builds/sqlite3" && mkdir -p "$builds/sqlite3" && cd "$builds/sqlite3"
  CC=gcc AR=ar RANLIB=ranlib "$(src sqlite3)/configure" --disable-tcl >/dev/null
  make -j "$jobs" sqlite3.c >/dev/null
  $CC -O2 -fno-strict-aliasing -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA \
    -DSQLITE_ENABLE_FTS3 -DSQLITE_ENABLE_FTS3_PARENTHESIS -DSQLITE_ENABLE_RTREE=1 \
    -DSQLITE_SOUNDEX=1 -DSQLITE_ENABLE_UNLOCK_NOTIFY -DSQLITE_OMIT_LOOKASIDE=1 \
    -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1 -DSQLITE_ENABLE_JSON1 \
    -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_THREADSAFE=1 -DSQLITE_USE_URI=1 \
    -DSQLITE_MAX_SCHEMA_RETRY=25 -DSQLITE_ENABLE_MATH_FUNCTIONS -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_MAX_VARIABLE_NUMBER=250000 -DSQLITE_WIN32_MALLOC=0 -c sqlite3.c -o sqlite3.o
  $AR rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
  pc sqlite3 3.40.1 "-lsqlite3"
}

build_expat() {
  rm -rf "$builds/expat"
  cmake -S "$(src expat)/expat" -B "$builds/expat" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
    -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_BUILD_PKGCONFIG=ON
  # Debian's security patches test "XML_DTD == 1", as its autotools build defines it.
  sed -i 's/^#define XML_DTD *$/#define XML_DTD 1/; s/^#define XML_NS *$/#define XML_NS 1/' \
    "$builds/expat/expat_config.h"
  cmake --build "$builds/expat" -j "$jobs"
  cmake --install "$builds/expat"
  sed -i 's|^Cflags:.*|& -DXML_STATIC|' "$prefix/lib/pkgconfig/expat.pc"
}

# libzip and libxlsxwriter: CMake, with Debian's mingw-w64 zlib.
build_libzip() {
  cmake_lib libzip . -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=ON \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  pc libzip 1.7.3 "-lzip -lbcrypt -ladvapi32" zlib
}
build_libxlsxwriter() {
  # Its mingw build opens files with fopen, in the ANSI code page; its own UTF-8 to UTF-16 calls
  # (written for MSVC) work with mingw too, so that a workbook can be written in any folder.
  sed -i 's/^#undef _WIN32$//' "$(src libxlsxwriter)/src/utility.c" "$(src libxlsxwriter)/src/packager.c"
  perl -0pi -e 's/if\(MSVC\)(\s*list\(APPEND LXW_SOURCES third_party\/minizip\/iowin32\.c\))/if(WIN32)$1/' \
    "$(src libxlsxwriter)/CMakeLists.txt"
  cmake_lib libxlsxwriter . -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DUSE_SYSTEM_MINIZIP=OFF \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
  pc xlsxwriter 1.1.4 "-lxlsxwriter" zlib
}

# FreeXL: autotools, with an iconv over the Win32 code-page calls.
build_iconv() {
  $CC -O2 -c "$here/iconv/iconv.c" -o "$builds/iconv.o"
  $AR rcs "$prefix/lib/libiconv.a" "$builds/iconv.o"
  $CC -O2 -c "$here/iconv/localcharset.c" -o "$builds/localcharset.o"
  $AR rcs "$prefix/lib/libcharset.a" "$builds/localcharset.o"
  cp "$here/iconv/iconv.h" "$here/iconv/localcharset.h" "$prefix/include/"
}
build_freexl() {
  rm -rf "$builds/freexl" && cp -a "$(src freexl)" "$builds/freexl" && cd "$builds/freexl"
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" ./configure --host=$host \
    --prefix="$prefix" --disable-shared --enable-static --disable-dependency-tracking
  make -j "$jobs" -C src install
  cp headers/freexl.h "$prefix/include/"
  pc freexl 1.0.6 "-lfreexl -liconv -lcharset"
}

# libsodium: autotools; the minimal set, which holds crypto_pwhash (Argon2), all the program uses.
build_libsodium() {
  rm -rf "$builds/libsodium" && cp -a "$(src libsodium)" "$builds/libsodium"
  cd "$builds/libsodium" && ./autogen.sh -s
  ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static \
    --disable-pie --enable-minimal --disable-dependency-tracking
  make -j "$jobs" -C src install
  make install-pkgconfigDATA
  sed -i 's|^Cflags:.*|& -DSODIUM_STATIC|' "$prefix/lib/pkgconfig/libsodium.pc"
}

# libcurl: SMTP and SMTPS, its TLS through Windows' own Schannel, which checks certificates against
# the system's store (no CA bundle built in); no compression or name library, no curl program,
# manual or tests. Its Windows calls take UTF-16, so that a certificate file's UTF-8 name opens in
# any folder. HTTP stays: Debian's fix for CVE-2023-38039 has SMTP's reply reader call a
# function of http.c.
build_curl() {
  local off=()
  for p in FTP FILE DICT GOPHER IMAP POP3 LDAP LDAPS MQTT RTSP SMB TELNET TFTP ALTSVC HSTS \
    COOKIES DOH; do
    off+=("-DCURL_DISABLE_$p=ON")
  done
  cmake_lib curl . "${off[@]}" -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DENABLE_UNICODE=ON \
    -DCURL_WINDOWS_SSPI=ON -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none -DCURL_ZLIB=OFF \
    -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF -DCURL_USE_LIBPSL=OFF \
    -DCURL_USE_LIBSSH2=OFF -DUSE_NGHTTP2=OFF -DENABLE_UNIX_SOCKETS=OFF -DBUILD_CURL_EXE=OFF \
    -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF -DPICKY_COMPILER=OFF
  # Static: the callers need CURL_STATICLIB and the Windows libraries curl calls.
  pc libcurl 7.88.1 "-lcurl -lws2_32 -lcrypt32 -lbcrypt -ladvapi32"
  sed -i 's|^Cflags:.*|& -DCURL_STATICLIB|' "$prefix/lib/pkgconfig/libcurl.pc"
}

# GoogleTest and GoogleMock from the sources Debian's libgtest-dev ships, for the tests.
build_googletest() {
  cmake_lib googletest . -Dgtest_disable_pthreads=OFF -DINSTALL_GTEST=ON
}

# Runs the builds named, one after another, each once (a finished one is marked in the prefix),
# with its output in its log; a failure ends the chain and shows the end of that log.
chain() {
  local name
  for name in "$@"; do
    [ -f "$prefix/.done-$name" ] && continue
    local started=$SECONDS
    # In the background and waited for, so that errexit holds inside (an if would switch it off).
    (set -e; "build_$name") >"$(log "$name")" 2>&1 &
    if ! wait $!; then
      echo "build-deps: $name failed; see $(log "$name")" >&2
      tail -20 "$(log "$name")" >&2
      return 1
    fi
    touch "$prefix/.done-$name"
    echo "  built $name ${version[$name]:-} ($((SECONDS - started)) s)" >&2
  done
}
# libsodium takes longest, so it starts first; the others share the rest of the time.
pids=()
chain libsodium & pids+=($!)
chain sqlite3 expat libzip & pids+=($!)
chain iconv freexl libxlsxwriter googletest & pids+=($!)
chain curl & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1

# CLI11 is header-only: Debian's headers, where the cross compiler finds them (not /usr/include).
rm -rf "$prefix/include/CLI" && cp -a /usr/include/CLI "$prefix/include/CLI"
# ODBC: the driver manager of Windows, odbc32, from mingw-w64.
pc odbc 3.80 "-lodbc32"

touch "$prefix/.complete"
echo "$prefix"
