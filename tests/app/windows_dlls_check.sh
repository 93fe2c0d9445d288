#!/usr/bin/env bash
# The Windows program needs only DLLs that every Windows has: the C runtime, the C++ runtime and
# the libraries are linked in, so the program runs from its folder on a fresh machine.
# Usage: windows_dlls_check.sh PROGRAM.exe
set -euo pipefail
allowed='^(kernel32|user32|advapi32|shell32|ole32|msvcrt|ucrtbase|ws2_32|bcrypt|crypt32|odbc32|api-ms-win-crt-[a-z0-9-]+)\.dll$'
dlls=$(x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ {print tolower($3)}' | sort -u)
[ -n "$dlls" ] || { echo "no DLLs listed for $1"; exit 1; }
status=0
for dll in $dlls; do
  if ! [[ $dll =~ $allowed ]]; then
    echo "$1 needs $dll, which Windows does not have"
    status=1
  fi
done
echo "$1 needs:" $dlls
exit $status
