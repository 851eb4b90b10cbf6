#!/usr/bin/env bash
# The installed window program gives the window system its icon, so that the
# task bar, the window switcher and the title bar show it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"

start_installed_window "$source_dir/samples/quoted-mail.txt"
icon=$(xprop -id "$window_id" -notype _NET_WM_ICON)
case "$icon" in
  *"_NET_WM_ICON = "*) ;;
  *) fail "the main window has no icon ($icon)" ;;
esac
