# Shared by the Windows build scripts: where the cache lives and how Debian's source packages are
# fetched. Sourced, not run.

# Outside the checkout, so that a fresh clone (CI) reuses what this machine already built.
TALLIS_WINDOWS_CACHE="${TALLIS_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tallis-reports/windows}"
TALLIS_MINGW_HOST=x86_64-w64-mingw32
# Debian's packages for building the libraries, and for running and packaging the program; and the
# source packages of the libraries built from source.
TALLIS_WINDOWS_BUILD_PACKAGES=(libgtest-dev libgmock-dev libcli11-dev g++-mingw-w64-x86-64-posix
  libz-mingw-w64-dev mingw-w64-tools cmake ninja-build dpkg-dev tclsh make autoconf automake libtool)
TALLIS_WINDOWS_RUN_PACKAGES=(wine64 nsis p7zip-full ninja-build locales unixodbc libsqliteodbc)
TALLIS_WINDOWS_SOURCES=(sqlite3 expat libzip libxlsxwriter freexl libsodium curl)
mkdir -p "$TALLIS_WINDOWS_CACHE"

# apt with a private source list and package lists, so that the deb-src entry never touches the
# machine's own apt configuration: nothing to add, nothing to remove afterwards.
tallis_apt_src() {
  local state="$TALLIS_WINDOWS_CACHE/apt"
  mkdir -p "$state/lists/partial"
  if [ ! -f "$state/sources.list" ]; then
      cat >"$state/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
  fi
  local tool=apt-get
  if [ "$1" = showsrc ]; then tool=apt-cache; fi
  "$tool" -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
    -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache" -o Debug::NoLocking=1 \
    -o APT::Sandbox::User=root "$@"
}

# The versions of a source package that apt knows, newest first (the private lists are brought up
# to date once a day).
tallis_source_versions() {
  local stamp="$TALLIS_WINDOWS_CACHE/apt/updated"
  if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
    mkdir -p "$TALLIS_WINDOWS_CACHE/apt/cache"
    tallis_apt_src update -qq >/dev/null
    touch "$stamp"
  fi
  tallis_apt_src showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -Vru
}

# Unpacks the newest fetchable version of source package $1 into $TALLIS_WINDOWS_CACHE/src and
# prints that version (a mirror may list an update that it does not yet hold).
tallis_fetch_source() {
  local pkg="$1" version dest
  for version in $(tallis_source_versions "$pkg"); do
    dest="$TALLIS_WINDOWS_CACHE/src/$pkg-$version"
    if [ -f "$dest/.unpacked" ]; then echo "$version"; return 0; fi
    rm -rf "$dest" "$dest.tmp"
    mkdir -p "$dest.tmp"
    if (cd "$dest.tmp" && tallis_apt_src source -qq "$pkg=$version" >/dev/null 2>&1); then
      mv "$(find "$dest.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dest"
      rm -rf "$dest.tmp"
      touch "$dest/.unpacked"
      echo "$version"
      return 0
    fi
    rm -rf "$dest.tmp"
  done
  echo "cannot fetch the source package $pkg" >&2
  return 1
}

# Installs the Debian packages named that are not installed yet.
tallis_install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # Another apt run of this machine (CI's other downloads) is waited for, not failed on.
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
}
