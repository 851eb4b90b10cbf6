#!/usr/bin/env bash
# The installed linfuse-cli, run from another folder: it converts the sample
# mail, tells its version, and reports a missing file with status 3.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"

cli=$root/bin/linfuse-cli
scratch=$(mktemp -d)
on_exit rm -rf "$scratch"
cd /
"$cli" "$source_dir/samples/quoted-mail.txt" | cmp - "$source_dir/tests/desktop/quoted-mail.expected" ||
  fail "the sample mail is not converted as expected"
[ "$("$cli" --version)" = "linfuse-cli $4" ] || fail "--version gives \"$("$cli" --version)\""

# The settings store is opened for --settings alone, from its installed place,
# and ICU on first use.
! readelf -dW "$cli" | grep -E 'NEEDED.*(Qt6|icu)' >/dev/null || fail "linfuse-cli links Qt or ICU, which it opens when it needs them"
[ "$(printf '\xc4\x81\n' | "$cli" 2>/dev/null)" = 'a ' ] || fail "a letter beyond the code page is not narrowed through ICU"
: >"$scratch/empty.conf"
"$cli" --settings="$scratch/empty.conf" "$source_dir/samples/quoted-mail.txt" |
  cmp - "$source_dir/tests/desktop/quoted-mail.expected" || fail "--settings of an empty store does not convert as the defaults"

# The module shows the filter its one C entry point and nothing of C++: the
# filter's libstdc++ is its own, the module's the shared one.
module=$root/lib/linfuse/modules/linfuse-store.so
[ "$(nm -D --defined-only "$module" | awk '{ print $3 }')" = linfuse_store_read ] ||
  fail "the settings module exports more than its entry point: $(nm -D --defined-only "$module" | awk '{ print $3 }' | head)"
long=$(printf '%0300d' 0 | tr 0 x)
{
  printf '[Settings]\nCrKeepAll=True\n2Cr2Cr=False\nTagCount=200\n[TagName]\n'
  for i in $(seq 0 199); do printf '%02d=Tag%03d%s:\n' "$i" "$i" "$long"; done
} >"$scratch/long.conf"
[ "$(printf 'a Tag123%s: b\n' "$long" | "$cli" --settings="$scratch/long.conf")" = "$(printf 'a \nTag123%s: b' "$long")" ] ||
  fail "--settings with long tags does not break before one"
printf '[Settings]\nTrimTab=%s\n' "$long" >"$scratch/damaged.conf"
status=0
message=$("$cli" --settings="$scratch/damaged.conf" </dev/null 2>&1 >/dev/null) || status=$?
[ "$status" = 3 ] && [ "$message" = "Settings Error: Type mismatch: the setting TrimTab in [Settings] holds \"$long\" ($scratch/damaged.conf)" ] ||
  fail "a damaged store gives status $status and \"$message\""

status=0
message=$("$cli" /nonexistent/mail.txt 2>&1 >/dev/null) || status=$?
[ "$status" = 3 ] || fail "a missing file gives status $status, not 3"
[ "$message" = "Input Error: No such file or directory - Error Inputting /nonexistent/mail.txt" ] ||
  fail "a missing file gives \"$message\""
