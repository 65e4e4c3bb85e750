# Waiting for what an end-to-end test awaits (a pixel, a window, a geometry)
# instead of sleeping a fixed time. Source it; it is no test of its own.

# wait_until SECONDS COMMAND [ARG...]: runs COMMAND every 0.1 s until it
# succeeds; fails once SECONDS have passed.
wait_until() {
  local seconds=$1
  shift
  local deadline=$(($(date +%s%N) + seconds * 1000000000))
  until "$@"; do
    (($(date +%s%N) < deadline)) || return 1
    sleep 0.1
  done
}

# screen_pixel X Y: "R G B" of the screen at (X, Y).
screen_pixel() {
  import -silent -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# near "R G B" R G B TOLERANCE: each channel within TOLERANCE.
near() {
  local r g b
  read -r r g b <<<"$1"
  [ -n "$b" ] || return 1
  ((r - $2 <= $5 && $2 - r <= $5 && g - $3 <= $5 && $3 - g <= $5 && b - $4 <= $5 && $4 - b <= $5))
}

# pixel_near X Y R G B TOLERANCE: the screen at (X, Y) shows that colour.
pixel_near() { near "$(screen_pixel "$1" "$2")" "$3" "$4" "$5" "$6"; }

# pixel_red X Y: red stands out of the screen's pixel at (X, Y).
pixel_red() {
  local r g b
  read -r r g b <<<"$(screen_pixel "$1" "$2")"
  [ -n "$b" ] && ((r > g + 40 && r > b + 40))
}

# region_darkest X Y W H: the lowest grey level (0-255) in the screen rectangle.
region_darkest() {
  import -silent -window root -crop "${3}x${4}+$1+$2" -colorspace Gray -format '%[fx:int(255*minima)]' info: 2>/dev/null
}

# region_has_text X Y W H: something dark (text) is drawn in the rectangle.
region_has_text() {
  local level
  level=$(region_darkest "$@")
  [ -n "$level" ] && ((level < 100))
}

# window_at WINDOW X Y: the X window's top-left corner is at (X, Y).
window_at() {
  local X Y WINDOW SCREEN WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || return 1
  [ "${X:-}" = "$2" ] && [ "${Y:-}" = "$3" ]
}

# window_gone WINDOW: the X window is no longer shown.
window_gone() { ! xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1"; }

# new_window BEFORE: prints the first visible window not in the list BEFORE.
new_window() {
  local id
  id=$(comm -13 <(echo "$1") <(xdotool search --onlyvisible --name '.' 2>/dev/null | sort) | head -1)
  [ -n "$id" ] && echo "$id"
}
