# shellcheck shell=bash
# Sourced by scripts/run.
#
#   start_linfuse BUILD [ARGS...]  replaces the shell by BUILD's window program
#                                  with ARGS. Without a display (and no Qt
#                                  platform chosen) it says so in one line and
#                                  runs the filter instead, on ARGS or on the
#                                  sample mail.

start_linfuse() {
  local build=$1 source_dir
  shift
  source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    exec "$build/app/linfuse" "$@"
  fi
  local cli=$build/cli/linfuse-cli
  echo "linfuse: no display (DISPLAY and WAYLAND_DISPLAY unset); the filter instead: $cli FILE, or: echo '> a' | $cli" >&2
  exec "$cli" "${@:-$source_dir/samples/quoted-mail.txt}"
}
