#!/usr/bin/env bash
# Runs a command on a desktop of its own: a private X server (Xvfb), a D-Bus
# session and the accessibility bus, all stopped again however the command
# ends. Used by ctest for the tests that read the window through the bus as
# a screen reader does; needs no display of the machine's.
#
#   run_on_the_bus.sh COMMAND ARGS...
set -u
for tool in Xvfb dbus-launch xdotool /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
scratch=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The server picks a display number nobody holds and writes it down.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
display=""
for _ in $(seq 200); do
  display=$(cat "$scratch/display" 2>/dev/null)
  [ -n "$display" ] && [ -e "/tmp/.X11-unix/X$display" ] && break
  display=""
  sleep 0.05
done
[ -n "$display" ] || { echo "Xvfb did not start" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

# The session bus, and settings, records and caches that are the test's own.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(dbus-launch --sh-syntax)" || { echo "dbus-launch failed" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/at-spi.log" 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
unset QT_ACCESSIBILITY_DISABLED
cd "$scratch"
"$@" &
pids+=($!)
wait "${pids[-1]}"
