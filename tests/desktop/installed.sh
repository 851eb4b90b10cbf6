# shellcheck shell=bash
# Sourced by the tests of the installed tree. Arguments of the test: the
# staging folder (DESTDIR), the prefix, the source tree.
#   root                  the installed tree: $DESTDIR$prefix
#   fail MESSAGE          ends the test
#   start_installed_window FILE
#                         puts FILE's text on the clipboard of a display of
#                         its own and starts the installed bin/linfuse from
#                         "/" with a fresh settings folder; sets window_id to
#                         its main window once the clipboard is converted
#                         ("Linfuse - from Clipboard").

stage=$1 prefix=$2 source_dir=$3
root=$stage$prefix
source "$source_dir/scripts/lib/xvfb.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_installed_window() {
  local text=$1
  start_xvfb
  local home
  home=$(mktemp -d)
  on_exit rm -rf "$home"
  mkdir -m 700 "$home/runtime"
  export HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime

  xclip -selection clipboard -i "$text"
  wait_for 10 clipboard_holds "$text" || fail "xclip did not take the text"

  (cd / && exec "$root/bin/linfuse") &
  local pid=$!
  on_exit kill "$pid"
  window_id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Linfuse - from Clipboard$' | head -n 1) ||
    fail "no window \"Linfuse - from Clipboard\" appeared"
}

# Whether the clipboard's text is FILE's, byte for byte.
clipboard_holds() {
  cmp -s <(xclip -selection clipboard -o 2>/dev/null) "$1"
}
