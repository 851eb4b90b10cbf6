#!/usr/bin/env bash
# How scripts/run starts what it built: the window where there is a display
# (or a Qt platform chosen), else one line that says so and names the filter,
# then the filter itself, never the window program whose Qt would abort.
# Runs on a tree of the built filter and a stand-in window program.
set -euo pipefail
build=$1 source_dir=$2
source "$source_dir/scripts/lib/start.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/app" "$tree/cli"
ln -s "$build/cli/linfuse-cli" "$tree/cli/linfuse-cli"
printf '#!/bin/sh\necho "window $*"\n' >"$tree/app/linfuse"
chmod +x "$tree/app/linfuse"

# start ENVIRONMENT... -- ARGS...: start_linfuse with only ENVIRONMENT set of
# the variables that tell a display; its output in $tree/out and $tree/err.
start() {
  local environment=()
  while [ "$1" != -- ]; do environment+=("$1"); shift; done
  shift
  (
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    [ ${#environment[@]} -eq 0 ] || export "${environment[@]}"
    start_linfuse "$tree" "$@"
  ) >"$tree/out" 2>"$tree/err" || fail "start_linfuse ${environment[*]} $* ended with status $?: $(cat "$tree/err")"
}

for display in DISPLAY=:97 WAYLAND_DISPLAY=wayland-97 QT_QPA_PLATFORM=offscreen; do
  start "$display" -- mail.txt
  [ "$(cat "$tree/out")" = "window mail.txt" ] || fail "with $display, not the window: $(cat "$tree/out" "$tree/err")"
done

start --
[ "$(wc -l <"$tree/err")" -eq 1 ] || fail "without a display, not one line but: $(cat "$tree/err")"
grep -q 'no display' "$tree/err" && grep -qF "$tree/cli/linfuse-cli" "$tree/err" ||
  fail "without a display, the line does not say so and name the filter: $(cat "$tree/err")"
cmp -s "$tree/out" "$source_dir/tests/desktop/quoted-mail.expected" ||
  fail "without a display, the filter did not convert the sample mail: $(head -n 5 "$tree/out")"

start -- --version
grep -qx 'linfuse-cli .*' "$tree/out" || fail "without a display, the arguments do not reach the filter: $(cat "$tree/out")"
