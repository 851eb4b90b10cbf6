#!/usr/bin/env bash
# The installed window program, started from "/" under a display of its own:
# it converts the clipboard's text at start into what the installed
# linfuse-cli makes of it, puts that on the clipboard, and F1 opens its help
# book, found beside the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"

sample=$source_dir/samples/quoted-mail.txt
expected=$(mktemp)
on_exit rm -f "$expected"
"$root/bin/linfuse-cli" "$sample" >"$expected"

start_installed_window "$sample"
wait_for 60 clipboard_holds "$expected" ||
  fail "the clipboard did not come to hold the conversion within 60 s: $(xclip -selection clipboard -o | head -c 300)"

xdotool windowfocus --sync "$window_id"
xdotool key F1
help_id=$(timeout 60 xdotool search --sync --onlyvisible --name '^Linfuse Help' | head -n 1) ||
  fail "F1 opened no help window within 60 s"
# The viewer names the topic it shows; its own notice for a missing book
# leaves the title bare.
title=$(xdotool getwindowname "$help_id")
[ "$title" != "Linfuse Help" ] || fail "the help book beside the program was not found"
echo "help window: $title"
