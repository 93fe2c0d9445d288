#!/usr/bin/env bash
# The user guide's set-up steps for scheduled runs, run as written in a fresh account: each
# <pre class="setup"> block is run with bash, each <pre class="script" title="PATH"> is saved as
# PATH, and the month's script then runs the reports (a stand-in program records them).
#   user_guide_check.sh HELP_HTML
set -euo pipefail
guide=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home"
mkdir -p "$HOME" "$tmp/stub"

/usr/bin/python3 - "$guide" "$tmp/steps" <<'PY'
import html, os, re, sys
text = open(sys.argv[1], encoding="utf-8").read()
os.makedirs(sys.argv[2])
blocks = re.findall(r'<pre class="(setup|script)"(?: title="([^"]*)")?>(.*?)</pre>', text, re.S)
if not blocks:
    sys.exit("no set-up steps found in the guide")
for i, (kind, title, body) in enumerate(blocks):
    with open(os.path.join(sys.argv[2], "%02d-%s" % (i, kind)), "w") as f:
        f.write((title + "\n" if kind == "script" else "") + html.unescape(body) + "\n")
crontab = re.findall(r'<pre class="crontab">(.*?)</pre>', text, re.S)
if len(crontab) != 1:
    sys.exit("the guide has no crontab lines")
with open(os.path.join(os.path.dirname(sys.argv[2]), "crontab"), "w") as f:
    f.write(html.unescape(crontab[0]) + "\n")
PY

# Stands in for the program: records each run and the passwords it was given.
cat >"$tmp/stub/tallis-reports" <<STUB
#!/bin/sh
echo "\$TALLIS_PASSWORD \${TALLIS_SMTP_PASSWORD:-} \$*" >>"$tmp/runs"
STUB
chmod +x "$tmp/stub/tallis-reports"

for step in "$tmp"/steps/*; do
  case $step in
    *-setup)
      if ! (cd "$HOME" && printf 'Kitchen27\n' | bash -e "$step" >"$tmp/log" 2>&1); then
        cat "$tmp/log" >&2
        echo "user_guide_check: this step fails in a fresh account:" >&2
        cat "$step" >&2
        exit 1
      fi
      ;;
    *-script)
      target=$(head -n 1 "$step")
      target=${target/#\~/$HOME}
      tail -n +2 "$step" >"$target"
      ;;
  esac
done

fail() {
  echo "user_guide_check: $*" >&2
  exit 1
}
env_file="$HOME/.config/tallis-reports/password.env"
[ "$(stat -c %a "$env_file")" = 600 ] || fail "the password file is not readable by its owner only"
[ "$(cat "$env_file")" = "TALLIS_PASSWORD=Kitchen27" ] || fail "the password file holds $(cat "$env_file")"
[ -x "$HOME/bin/month-reports" ] || fail "the month's script cannot be run"
[ -d "$HOME/.config/systemd/user" ] || fail "there is no folder for the timer"
PATH="$tmp/stub:$PATH" "$HOME/bin/month-reports" || fail "the month's script fails"
mail_file="$HOME/.config/tallis-reports/mail.env"
[ "$(stat -c %a "$mail_file")" = 600 ] || fail "the mail password file is not readable by its owner only"
[ "$(cat "$mail_file")" = "TALLIS_SMTP_PASSWORD=Kitchen27" ] || fail "the mail password file holds $(cat "$mail_file")"
[ "$(grep -c '^Kitchen27 Kitchen27 pack .*--mail-to ' "$tmp/runs")" = 1 ] || fail "the script did not send the month's pack: $(cat "$tmp/runs")"

# As cron runs it: only the crontab's PATH, here with the stub standing where `make install` puts
# the program (/usr/local/bin), which cron's own PATH (/usr/bin:/bin) leaves out.
cron_path=$(sed -n 's/^PATH=//p' "$tmp/crontab")
case ":$cron_path:" in
  *:/usr/local/bin:*) ;;
  *) fail "the crontab's PATH ($cron_path) leaves out /usr/local/bin" ;;
esac
case ":$cron_path:" in
  *:/usr/bin:*) ;;
  *) fail "the crontab's PATH ($cron_path) leaves out /usr/bin, where the package installs" ;;
esac
command=$(grep -v '^PATH=' "$tmp/crontab" | grep -v '^$' | head -n 1 | cut -d' ' -f6-)
: >"$tmp/runs"
env -i HOME="$HOME" PATH="${cron_path//\/usr\/local\/bin/$tmp/stub}" /bin/sh -c "$command" ||
  fail "the crontab's line fails: $command"
[ "$(grep -c '^Kitchen27 Kitchen27 pack .*--mail-to ' "$tmp/runs")" = 1 ] || fail "cron's run did not send the month's pack: $(cat "$tmp/runs")"
