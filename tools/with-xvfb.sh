#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server, started here and stopped afterwards.
# Xvfb picks a free display number itself, so several of these can run side by side. The command
# draws its text with the project's own fonts alone (with-test-fonts.sh).
set -uo pipefail
size=${XVFB_SCREEN:-1280x1024x24}
fifo=$(mktemp -u /tmp/xvfb-fd.XXXXXX)
mkfifo "$fifo"
exec 7<>"$fifo"
rm -f "$fifo"
Xvfb -displayfd 7 -screen 0 "$size" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
# What the program keeps between runs (the picker's picks) goes to a folder of this run's own,
# never into the user's.
XDG_STATE_HOME=$(mktemp -d /tmp/tintmill-state.XXXXXX)
export XDG_STATE_HOME
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -rf "$XDG_STATE_HOME"' EXIT
number=""
read -r -t 20 number <&7 || true
exec 7>&-
[[ -n "$number" ]] || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
# A runtime folder of its own and no compositor: the program takes a Wayland compositor of the
# desktop the suite was started from for its own, and reads the desktop through its portal.
unset WAYLAND_DISPLAY
XDG_RUNTIME_DIR=$(mktemp -d /tmp/tintmill-xdg.XXXXXX)
export XDG_RUNTIME_DIR
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR" "$XDG_STATE_HOME"' EXIT
chmod 700 "$XDG_RUNTIME_DIR"
bash "$(dirname "${BASH_SOURCE[0]}")/with-test-fonts.sh" "$@"
