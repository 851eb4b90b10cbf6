# shellcheck shell=bash
# Sourced by scripts and tests that need a display of their own.
#
#   start_xvfb [WIDTHxHEIGHT]   starts a private Xvfb on a free display,
#                               exports DISPLAY and leaves no other display,
#                               session or Qt platform in the environment;
#                               the server is stopped when the shell exits.
#   tied COMMAND...             runs COMMAND in the background, tied to this
#                               shell: it gets SIGTERM when the shell ends,
#                               however it ends (a kill -9, a timeout too).
#   on_exit COMMAND...          registers a command for the shell's exit.
#   wait_for SECONDS COMMAND... runs COMMAND until it succeeds, looking
#                               again every tenth of a second; fails after
#                               SECONDS.

exit_commands=()
run_exit_commands() {
  local i
  for ((i = ${#exit_commands[@]} - 1; i >= 0; i--)); do eval "${exit_commands[i]}" || true; done
}
trap run_exit_commands EXIT
on_exit() { exit_commands+=("$(printf '%q ' "$@")"); }

tied() { setpriv --pdeathsig TERM "$@" & }

wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Xvfb picks the display itself (-displayfd), so parallel runs never collide.
start_xvfb() {
  local size=${1:-1280x800}
  local number_file
  number_file=$(mktemp)
  on_exit rm -f "$number_file"
  tied Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" 2>/dev/null
  local pid=$!
  on_exit kill "$pid"
  # Generous: the server starts slowly when every core is busy.
  if ! wait_for 60 grep -q . "$number_file"; then
    echo "Xvfb did not report a display within 60 s" >&2
    return 1
  fi
  DISPLAY=":$(head -n 1 "$number_file")"
  export DISPLAY
  unset WAYLAND_DISPLAY XAUTHORITY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP DBUS_SESSION_BUS_ADDRESS
  unset $(compgen -e | grep '^QT_' || true)
  export QT_QPA_PLATFORM=xcb
}
