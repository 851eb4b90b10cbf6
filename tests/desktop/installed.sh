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
  export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$home/runtime
  unset XDG_DATA_DIRS XDG_CONFIG_DIRS

  xclip -selection clipboard -i "$text"
  # xclip's first process may leave before the one it forks holds the text.
  wait_for 60 clipboard_holds "$text" || fail "xclip did not come to serve the text within 60 s"

  tied env -C / "$root/bin/linfuse"
  local pid=$!
  on_exit kill "$pid"
  window_id=$(timeout 60 xdotool search --sync --onlyvisible --name '^Linfuse - from Clipboard$' | head -n 1) ||
    fail "no window \"Linfuse - from Clipboard\" within 60 s"
}

# Whether the clipboard's text is FILE's, byte for byte.
clipboard_holds() {
  cmp -s <(xclip -selection clipboard -o 2>/dev/null) "$1"
}
