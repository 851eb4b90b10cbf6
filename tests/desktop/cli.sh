#!/usr/bin/env bash
# The installed linfuse-cli, run from another folder: it converts the sample
# mail, tells its version, and reports a missing file with status 3.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"

cli=$root/bin/linfuse-cli
cd /
"$cli" "$source_dir/samples/quoted-mail.txt" | cmp - "$source_dir/tests/desktop/quoted-mail.expected" ||
  fail "the sample mail is not converted as expected"
[ "$("$cli" --version)" = "linfuse-cli $4" ] || fail "--version gives \"$("$cli" --version)\""

status=0
message=$("$cli" /nonexistent/mail.txt 2>&1 >/dev/null) || status=$?
[ "$status" = 3 ] || fail "a missing file gives status $status, not 3"
[ "$message" = "Input Error: No such file or directory - Error Inputting /nonexistent/mail.txt" ] ||
  fail "a missing file gives \"$message\""
