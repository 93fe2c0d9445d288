#!/usr/bin/env bash
# `pack` on the sample, delivered to a mail server on 127.0.0.1 started here (aiosmtpd, STARTTLS,
# a login, a certificate made for the run): what arrived equals what was written; --strict with
# findings sends nothing; a failed delivery keeps the files. Skipped (77) without aiosmtpd.
# Usage: pack_mail_check.sh PROGRAM SERVER_SCRIPT [wine]
# With "wine" (the Windows program under Wine) the server is named localhost: the Schannel check of
# Debian 12's libcurl matches a certificate's names, not its IP addresses.
set -uo pipefail
app=$1 server_script=$2 wine=${3:-}
host=127.0.0.1
[ "$wine" = wine ] && host=localhost
/usr/bin/python3 -c 'import aiosmtpd' 2>/dev/null || exit 77
command -v openssl >/dev/null || exit 77
work=$(mktemp -d)
server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    touch "$work/mail/stop"
    wait "$server_pid" 2>/dev/null
    server_pid=
  fi
}
trap 'stop_server; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
failed=0
fail() { echo "FAIL: $*"; failed=1; }

start_server() {  # start_server OPTIONS...: sets $port
  stop_server
  rm -rf "$work/mail"
  mkdir -p "$work/mail"
  /usr/bin/python3 "$server_script" "$work/mail" "$@" >"$work/port" 2>"$work/server.err" &
  server_pid=$!
  port=
  for _ in $(seq 1 300); do
    port=$(sed -n 's/^PORT //p' "$work/port")
    [ -n "$port" ] && return 0
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the test mail server did not start"; cat "$work/server.err"; exit 1
}

"$app" sample "$work/sample" >/dev/null || { echo "sample failed"; exit 1; }
pack() {  # pack OUT_FOLDER MORE_OPTIONS...: runs the pack to the test server, status in $status
  local out=$1
  shift
  TALLIS_SMTP_PASSWORD=${smtp_password:-Kitchen27} "$app" --settings "$work/sample/TallisReports.Ini" \
    pack --as-of 2026-12-02 --folder "$out" --replace \
    --mail-to owner@example.test --mail-to accounts@example.test \
    --mail-from reports@example.test --smtp-user pack --smtp "smtp://$host:$port" \
    --smtp-ca-file "$work/mail/cert.pem" "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  # The Windows program's console ends its lines with CRLF.
  sed -i 's/\r$//' "$work/err"
}

# Delivered: the envelope, the subject and the attachments byte for byte.
start_server
pack "$work/pack"
[ "$status" = 0 ] || { fail "pack exit status $status"; cat "$work/err"; }
got=$work/mail/received-1
grep -qx 'to=owner@example.test' "$got/envelope.txt" || fail "recipient owner@example.test"
grep -qx 'to=accounts@example.test' "$got/envelope.txt" || fail "recipient accounts@example.test"
grep -q '^subject=.* — management pack P8 2027$' "$got/envelope.txt" || fail "subject"
grep -q '^body=Period 8 of 2027, ' "$got/envelope.txt" || fail "body's period line"
count=0
for f in "$work/pack"/*; do
  name=$(basename "$f")
  # Windows' file names ignore case: the Windows program writes .XLSX and attaches .xlsx.
  sent=$(find "$got" -maxdepth 1 -iname "$name" | head -1)
  cmp -s "$f" "$sent" || fail "attachment $name differs from the written file"
  count=$((count + 1))
done
[ "$count" = 2 ] || fail "$count files written, expected the pack's PDF and workbook"
[ -s "$work/pack/ManagementPack-P8-2027.pdf" ] || fail "no ManagementPack-P8-2027.pdf"
[ -s "$work/pack/ManagementPack-P8-2027.xlsx" ] || fail "no ManagementPack-P8-2027.xlsx"
grep -c '^attachment=' "$got/envelope.txt" | grep -qx 2 || fail "two attachments"
# The cover: the contents, the findings, what needs attention and the league table; then the
# reports. The attention list's first line is worked by hand in tests/reference/budget.check.
cover=$(pdftotext -l 3 -layout "$work/pack/ManagementPack-P8-2027.pdf" - 2>/dev/null)
for want in "Management pack P8 2027" "Period 8: 28/10/2026 to 24/11/2026" "Contents" \
  "Job Trading Report: period 8 of 2027" "Consolidated Budget Report: 2027" \
  "account 5-0500 Freight Inwards holds 2517.51" "Needs attention" \
  "Site league table: Year to date: Actual P1–P8 2027" "By result as a share of sales" \
  "By the result's variance to budget"; do
  grep -qF "$want" <<<"$cover" || fail "the cover lacks \"$want\""
done
# Each contents entry's page begins its report.
pdf=$work/pack/ManagementPack-P8-2027.pdf
for entry in "Job Trading Report:Trading Report" "Job Budget Report:Budget Report" \
  "Consolidated Budget Report:All sites: Consolidated Budget"; do
  page=$(grep -F "${entry%%:*}" <<<"$cover" | sed -n 's/.* page \([0-9]*\)$/\1/p' | head -1)
  [ -n "$page" ] || { fail "no page for ${entry%%:*} in the contents"; continue; }
  pdftotext -f "$page" -l "$page" "$pdf" - 2>/dev/null | sed -n 2p | grep -qxF "${entry#*:}" ||
    fail "page $page does not begin ${entry#*:}"
done
grep -E '^ *S110 +Invercargill Cafe \(S110\) +Wage Cost %' <<<"$cover" >/dev/null ||
  fail "the cover's attention list does not start with Invercargill Cafe's wage cost"
grep -q '^body=- Invercargill Cafe (S110): Wage Cost % 28.3805% against budget 26.2181%, 2.1624 points adverse (P8)$' \
  "$got/envelope.txt" || fail "the body's attention list"
# Every finding on standard error is in the body too.
grep '^finding: ' "$work/err" | sed 's/^finding: /body=- /' >"$work/findings"
while IFS= read -r line; do
  grep -qxF "$line" "$got/envelope.txt" || fail "finding missing from the body: $line"
done <"$work/findings"
# The sample's findings, worked by hand from its journal: of the period's records (28/10/2026 to
# 24/11/2026), 21 are in 5-0500 Freight Inwards, below the food range 5-1000, adding to 2517.51;
# all 20 sites have records in the last week, and every record of the period has a lower ID than
# the first dated after it (none back-dated).
printf '%s\n' 'finding: account 5-0500 Freight Inwards holds 2517.51 in the period but falls in no report group, so no report shows it' >"$work/expected"
grep '^finding: ' "$work/err" | diff "$work/expected" - || fail "the sample's findings differ from the hand-worked list"

# --strict with findings: status 3, nothing written, nothing sent.
if [ -s "$work/findings" ]; then
  pack "$work/strict" --strict
  [ "$status" = 3 ] || fail "--strict with findings: exit status $status, expected 3"
  [ ! -e "$work/strict" ] || [ -z "$(ls -A "$work/strict")" ] || fail "--strict wrote files"
  [ ! -e "$work/mail/received-2" ] || fail "--strict sent a message"
else
  fail "the sample has no completeness findings to test --strict with"
fi

# A wrong password: status 4, the reason, the files kept.
smtp_password=Kitchen28 pack "$work/kept"
[ "$status" = 4 ] || fail "wrong password: exit status $status, expected 4"
grep -q 'refused the login' "$work/err" || { fail "wrong password: no reason given"; cat "$work/err"; }
grep -q 'Kitchen28' "$work/err" && fail "the password was shown"
[ "$(ls "$work/kept" | wc -l)" = 2 ] || fail "files not kept after a failed delivery"

# A recipient refused.
start_server --refuse accounts@example.test
pack "$work/refused"
[ "$status" = 4 ] || fail "refused recipient: exit status $status, expected 4"
grep -q 'refused the recipient accounts@example.test' "$work/err" || { fail "refused recipient"; cat "$work/err"; }

# The certificate not trusted (no --smtp-ca-file: the system's certificates only). Not under Wine:
# its Schannel does not check a certificate against the system's store, as Windows' does.
untrusted() {  # untrusted WHAT MORE_OPTIONS...: the send is refused before anything is sent
  local what=$1
  shift
  start_server
  TALLIS_SMTP_PASSWORD=Kitchen27 "$app" --settings "$work/sample/TallisReports.Ini" pack \
    --as-of 2026-12-02 --folder "$work/untrusted" --replace --mail-to owner@example.test \
    --mail-from reports@example.test --smtp "smtp://$host:$port" "$@" >/dev/null 2>"$work/err" \
    </dev/null
  status=$?
  [ "$status" = 4 ] || fail "$what: exit status $status, expected 4"
  grep -q 'no secure connection' "$work/err" || { fail "$what"; cat "$work/err"; }
  [ ! -e "$work/mail/received-1" ] || fail "$what: sent to an untrusted server"
}
if [ "$wine" = wine ]; then
  echo "note: a certificate outside the system's store is not checked under Wine"
else
  untrusted "untrusted certificate"
fi
# --smtp-ca-file holding another certificate than the server's.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$work/other.key" \
  -out "$work/other.pem" -days 2 -subj /CN=localhost \
  -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" >/dev/null 2>&1
untrusted "another certificate trusted" --smtp-ca-file "$work/other.pem"

# The server gone mid-send.
start_server --drop-on-data
pack "$work/dropped"
[ "$status" = 4 ] || fail "server gone: exit status $status, expected 4"
grep -q 'lost during the send' "$work/err" || { fail "server gone"; cat "$work/err"; }

# The password never on the command line.
"$app" pack --smtp-password x >/dev/null 2>&1 && fail "--smtp-password accepted"

[ "$failed" = 0 ] && echo "pack delivery: all checks passed"
exit "$failed"
