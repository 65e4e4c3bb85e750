# Shared settings for the project's scripts. Source it; do not run it.
CORVELLE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CORVELLE_BUILD=${CORVELLE_BUILD:-$CORVELLE_ROOT/build}
export WINEPREFIX=${CORVELLE_WINEPREFIX:-$HOME/.local/share/corvelle/wine64}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer prompts; the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The 64-bit loader of Debian's wine64 package.
corvelle_wine() {
  local w
  for w in /usr/lib/wine/wine64 /usr/bin/wine64 /usr/bin/wine; do
    [ -x "$w" ] && { echo "$w"; return 0; }
  done
  return 1
}
# corvelle_is_32bit_exe FILE: FILE is a 32-bit Windows program (PE32).
corvelle_is_32bit_exe() {
  local header magic
  header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
  [ -n "$header" ] || return 1
  magic=$(od -An -tx2 -j$((header + 24)) -N2 "$1" 2>/dev/null | tr -d ' ')
  [ "$magic" = 010b ] || [ "$magic" = 10b ]
}
# corvelle_wine_for FILE: the loader that runs FILE as its own process: Wine's
# 32-bit loader for a 32-bit exe (through the 64-bit one it would run as a new
# process, not the one started), the 64-bit loader otherwise.
corvelle_wine_for() {
  if [ -f "$1" ] && corvelle_is_32bit_exe "$1" && [ -x /usr/lib/wine/wine ]; then
    echo /usr/lib/wine/wine
  else
    corvelle_wine
  fi
}
corvelle_wineserver() {
  local w
  for w in /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver /usr/bin/wineserver; do
    [ -x "$w" ] && { echo "$w"; return 0; }
  done
  return 1
}

# Wine runs in the Chinese locale so that the ANSI code page is 936 (GBK).
corvelle_wine_env() {
  export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
  export XENVIRONMENT="$CORVELLE_ROOT/scripts/x-resources"
}

# Starts Xvfb with a small window manager and compositor on display $1, plus a
# persistent wineserver. Message boxes wait for a window manager, and layered
# alpha only shows through a compositor. Whatever it had to start is noted in
# CORVELLE_STARTED_PIDS and CORVELLE_STARTED_WINESERVER for
# corvelle_stop_display; what was already running is left alone.
CORVELLE_STARTED_PIDS=()
CORVELLE_STARTED_WINESERVER=0
corvelle_start_display() {
  local display=$1
  export DISPLAY=$display
  if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    CORVELLE_STARTED_PIDS+=($!)
    for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
  fi
  # The window manager is found by its own pid file per display.
  local wm_pid_file=/tmp/corvelle-openbox${display/:/-}.pid
  if [ "$(ps -o comm= -p "$(cat "$wm_pid_file" 2>/dev/null || echo 0)" 2>/dev/null)" != openbox ]; then
    DISPLAY=$display openbox >/dev/null 2>&1 &
    echo $! >"$wm_pid_file"
    CORVELLE_STARTED_PIDS+=($!)
  fi
  if ! pgrep -f "xcompmgr -d $display\$" >/dev/null 2>&1; then
    xcompmgr -d "$display" >/dev/null 2>&1 &
    CORVELLE_STARTED_PIDS+=($!)
  fi
  sleep 0.3
  corvelle_wine_env
  # Exit status 0: this call started it; 2: one was running already.
  local status=0
  "$(corvelle_wineserver)" -p >/dev/null 2>&1 || status=$?
  [ "$status" -ne 0 ] || CORVELLE_STARTED_WINESERVER=1
  # Bring up Wine's own background processes now, detached from our output:
  # started by a test instead, they would hold its pipes open after it exits.
  "$(corvelle_wine)" wineboot >/dev/null 2>&1 </dev/null || true
}

# Stops what corvelle_start_display started in this shell, and only that: the
# wineserver with every Wine process of the prefix, then the compositor, the
# window manager and the virtual display.
corvelle_stop_display() {
  if [ "$CORVELLE_STARTED_WINESERVER" = 1 ]; then
    "$(corvelle_wineserver)" -k >/dev/null 2>&1 || true
    "$(corvelle_wineserver)" -w >/dev/null 2>&1 || true
    CORVELLE_STARTED_WINESERVER=0
  fi
  local i pid
  for ((i = ${#CORVELLE_STARTED_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${CORVELLE_STARTED_PIDS[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  CORVELLE_STARTED_PIDS=()
}
