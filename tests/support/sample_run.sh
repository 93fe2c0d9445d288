# Sourced by the checks that write the sample's reports: the C locale, a scratch home and
# configuration folder (so no user's settings or date format leak in), and `run`, which stops the
# check with the command's output when the command fails. Set `check` to the check's name first;
# this sets `tmp` (removed on exit) with out/ and pdf/ in it.
export LC_ALL=C QT_QPA_PLATFORM=offscreen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$tmp/out" "$tmp/pdf"
chmod 700 "$XDG_RUNTIME_DIR"

run() {
  if ! "$@" >"$tmp/log" 2>&1 </dev/null; then
    cat "$tmp/log" >&2
    echo "$check: failed: $*" >&2
    exit 1
  fi
}
