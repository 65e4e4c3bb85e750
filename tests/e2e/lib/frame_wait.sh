# Waiting for what the screen shows. Source it; do not run it.
#   frame_wait SECONDS COMMAND...  runs COMMAND until it succeeds, 0.1 s apart;
#                                  fails once SECONDS have passed.
#   frame_shot FILE                writes a screenshot of the whole display.

frame_wait() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

frame_shot() { import -window root "$1" 2>/dev/null; }
