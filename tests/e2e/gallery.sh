#!/usr/bin/env bash
# The control gallery as a user opens it (Corvelle.exe --gallery) and uses it
# with mouse and keyboard: a check box ticked (the click animation ends on the
# ticked look), a combo item chosen, a trackbar dragged, the list view
# scrolled, the message box opened and answered; then the second page: a
# column header clicked (the order turns round), a divider dragged, an up-down
# arrow, the toolbar's check button and drop-down menu, Ctrl+Tab back; the
# window closed through its close button (the program ends with exit code 0). Key areas are compared with
# the looks they should have; screenshots go to the build's e2e folder.
set -euo pipefail
name=gallery
program_args=--gallery
. "${CORVELLE_SOURCE:?}/tests/e2e/lib/program.sh"

shot_of() { import -window root -crop 960x700+50+50 +repage "$1" 2>/dev/null; }
area_shot() { import -silent -window root -crop "${3}x${4}+$1+$2" +repage "$5" 2>/dev/null; }
crop_sum() { import -silent -window root -crop "${3}x${4}+$1+$2" -format '%#' info: 2>/dev/null; }
# count_where X Y W H CONDITION: pixels of the screen rectangle for which the
# awk CONDITION on r, g, b holds.
count_where() {
  import -silent -window root -crop "${3}x${4}+$1+$2" -depth 8 txt:- 2>/dev/null |
    awk -F'[(),]' "NR > 1 { r = \$3; g = \$4; b = \$5; if ($5) n++ } END { print n + 0 }"
}
# settled X Y W H: the rectangle shows the same picture twice, 0.3 s apart.
settled() {
  local first
  first=$(crop_sum "$@")
  sleep 0.3 # compares two moments
  [ "$first" = "$(crop_sum "$@")" ]
}
same_as() {
  local before=$1
  shift
  [ "$(crop_sum "$@")" = "$before" ]
}
changed_from() {
  local before=$1
  shift
  [ "$(crop_sum "$@")" != "$before" ]
}
has_at_least() {
  local wanted=$1
  shift
  (($(count_where "$@") >= wanted))
}
has_at_most() {
  local most=$1
  shift
  (($(count_where "$@") <= most))
}
windows_now() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort; }
rest_mouse() { xdotool mousemove --sync $(at 480 690); }

# The looks (conditions on r, g, b), shared with the in-process gallery test.
look() { sed -n "s/^LOOK($1, \(.*\))\$/\1/p" "$root/tests/support/gallery_looks.inc"; }
body=$(look Body)
theme=$(look ThemeDot)
theme_fill=$(look ThemeFill)
white=$(look White)
strip_green=$(look MarkGreen)
green_through=$(look GreenShowsThrough)
orange=$(look Orange)
system_face=$(look SystemFace)
for condition in "$body" "$theme" "$theme_fill" "$white" "$strip_green" "$green_through" "$orange" "$system_face"; do
  [ -n "$condition" ] || fail "a look is missing from tests/support/gallery_looks.inc"
done

gallery=$(program_window 30) || fail "no gallery window"
wait_until 15 pixel_near $(at 700 640) 128 224 0 3 || fail "the gallery body was never drawn"
window_at "$gallery" 50 50 || fail "the gallery is not at (50, 50)"
rest_mouse
wait_until 10 settled $(box 0 0 960 700) || fail "the gallery never came to rest"
shot_of "$shots/gallery-start.png"

# --- looks of key areas, as they start ----------------------------------------
# The skinned title bar (white title text on the body colour), the body colour
# round the controls.
has_at_least 40 $(box 30 2 180 20) "$white" || fail "the skinned title bar shows no title"
has_at_least 4000 $(box 300 2 500 28) "$body" || fail "the title bar is not drawn in the body colour"
has_at_least 2000 $(box 620 600 320 60) "$body" || fail "no body colour below the right column"
# Edit boxes: a white band inside a grey outline.
pixel_near $(at 17 408) 255 255 255 6 || fail "the single-line edit box has no white band"
pixel_near $(at 16 408) 165 165 165 40 || fail "the single-line edit box has no grey outline"
# Push buttons: a translucent body with the green window showing through,
# never the system's grey face.
has_at_least 600 $(box 16 64 68 28) "$green_through" || fail "the plain button shows no skinned body"
has_at_most 20 $(box 16 64 68 28) "$system_face" || fail "the plain button shows a grey face"
# The glowing label's orange halo.
has_at_least 20 $(box 166 164 130 22) "$orange" || fail "the glowing label has no halo"
# The shape box's pale tint.
pixel_near $(at 300 214) 231 244 250 12 || fail "the shape box is not tinted"

# --- a check box ticked with the mouse ------------------------------------------
# "未选中" sits at (26, 110) in the gallery, 130 x 22; its box is at the left.
# The click animation ends on the ticked look: the strip's green mark.
check_box=$(box 26 113 16 16)
has_at_most 2 $check_box "$strip_green" || fail "the unticked check box shows a mark"
has_at_least 15 $(box 26 139 16 16) "$strip_green" || fail "the ticked check box shows no mark"
before=$(crop_sum $check_box)
click 34 121
rest_mouse
wait_until 5 has_at_least 15 $check_box "$strip_green" || fail "the ticked check box shows no mark"
wait_until 5 settled $check_box || fail "the check box never came to rest after the click"
area_shot $(box 16 102 290 118) "$shots/gallery-check-box.png"
# The keyboard takes it back: space on the focused box.
xdotool key space
wait_until 5 has_at_most 2 $check_box "$strip_green" || fail "space did not untick the check box"
wait_until 5 settled $check_box || fail "the check box never came to rest after space"
[ "$(crop_sum $check_box)" = "$before" ] || fail "unticked, the check box does not look as it started"

# --- a radio button chosen ------------------------------------------------------
# "未选中" in the group box at (28, 276): the theme-coloured dot moves to it.
dot_of_checked=$(box 30 252 14 20)
dot_of_other=$(box 30 278 14 20)
has_at_least 4 $dot_of_checked "$theme" || fail "the checked radio button shows no dot"
click 36 287
rest_mouse
wait_until 5 has_at_least 4 $dot_of_other "$theme" || fail "the clicked radio button shows no dot"
wait_until 5 has_at_most 0 $dot_of_checked "$theme" || fail "the dot stayed on the first radio button"
area_shot $(box 16 228 290 104) "$shots/gallery-radio.png"

# --- a combo item chosen --------------------------------------------------------
# The drop-down list at (322, 64) shows "橙子"; the mouse opens it, the
# keyboard moves one item down and takes it.
combo=$(box 322 64 290 22)
below=$(box 330 100 250 60)
before=$(crop_sum $combo)
below_before=$(crop_sum $below)
click 600 75
wait_until 5 changed_from "$below_before" $below || fail "the combo box did not drop its list"
xdotool key Down Return
wait_until 5 bash -c "[ \"\$(import -silent -window root -crop 250x60+380+150 -format '%#' info: 2>/dev/null)\" = '$below_before' ]" ||
  fail "the dropped list stayed after Return"
rest_mouse
wait_until 5 changed_from "$before" $combo || fail "choosing an item did not change the combo box"
wait_until 5 settled $combo || fail "the combo box never came to rest"
has_at_least 3000 $(box 326 67 250 16) "$white" || fail "the combo box body is not the skin's white"
area_shot $(box 322 64 290 160) "$shots/gallery-combo.png"

# --- a trackbar dragged ---------------------------------------------------------
# "滑块零" at (322, 250), 240 x 30, at position 0: the thumb sits at the left
# and nothing is filled; dragged, the theme colour fills up to the thumb.
track=$(box 322 250 240 30)
has_at_most 0 $(box 345 258 80 14) "$theme_fill" || fail "the trackbar at 0 shows a filled part"
before=$(crop_sum $track)
xdotool mousemove --sync $(at 333 265) mousedown 1
xdotool mousemove --sync $(at 380 265) mousemove --sync $(at 442 265)
xdotool mouseup 1
rest_mouse
wait_until 5 changed_from "$before" $track || fail "dragging the trackbar changed nothing"
wait_until 5 settled $track || fail "the trackbar never came to rest"
has_at_least 40 $(box 345 258 80 14) "$theme_fill" || fail "the dragged trackbar is not filled up to its thumb"
area_shot $(box 322 250 290 126) "$shots/gallery-trackbars.png"
# The keyboard moves the focused trackbar on.
dragged=$(crop_sum $track)
xdotool key End
wait_until 5 changed_from "$dragged" $track || fail "End did not move the trackbar"

# --- the list view scrolled -----------------------------------------------------
# Rows below the header change, the header stays.
rows=$(box 632 90 290 160)
header=$(box 632 66 290 18)
before=$(crop_sum $rows)
header_before=$(crop_sum $header)
xdotool mousemove --sync $(at 780 180) click 5 click 5 click 5
rest_mouse
wait_until 5 changed_from "$before" $rows || fail "the wheel did not scroll the list view"
wait_until 5 settled $rows || fail "the list view never came to rest"
[ "$(crop_sum $header)" = "$header_before" ] || fail "scrolling moved the list view's header"
# The keyboard goes to the last row.
click 700 100
scrolled=$(crop_sum $rows)
xdotool key End
wait_until 5 changed_from "$scrolled" $rows || fail "End did not scroll the list view"
rest_mouse
wait_until 5 settled $(box 628 64 316 200)
area_shot $(box 628 64 316 200) "$shots/gallery-list-view.png"

# --- looks after use --------------------------------------------------------------
# The half-full progress bar: filled in the theme colour on its left, its
# translucent panel over the green window on its right.
has_at_least 200 $(box 326 426 100 12) "$theme_fill" || fail "the half progress bar is not filled on its left"
has_at_most 10 $(box 450 426 100 12) "$theme_fill" || fail "the half progress bar is filled on its right"
has_at_least 300 $(box 450 426 100 12) "$green_through" || fail "the half progress bar has no skinned panel"
shot_of "$shots/gallery-used.png"

# --- the message box ----------------------------------------------------------------
windows=$(windows_now)
click 703 549
question=$(wait_until 10 new_window "$windows") || fail "打开消息框 showed no box"
said=$(dialog_texts)
grep -q "这是一个换肤的消息框。" <<<"$said" || fail "the box says: $said"
wait_until 5 settled $(box 0 0 960 700) || fail "the message box never finished fading in"
shot_of "$shots/gallery-message-box.png"
line=$(grep -P "\t\[button\]\t" <<<"$said" | head -1)
[ -n "$line" ] || fail "the box has no button: $said"
read -r x y <<<"$(cut -f4 <<<"$line")"
xdotool mousemove --sync "$x" "$y" click 1
wait_until 10 window_gone "$question" || fail "the box stayed after its button"
kill -0 "$pid" 2>/dev/null || fail "the program ended with the message box"

# --- the second page ---------------------------------------------------------------------
# The tab strip below the right column: "控件用法" shows the second page, and the
# first page's controls go (the multi-line edit box's white with them).
multi_line=$(box 24 500 260 90)
has_at_least 8000 $multi_line "$white" || fail "the first page's edit box is not there to start with"
click 720 617
wait_until 10 has_at_most 100 $multi_line "$white" || fail "the first page still shows after its tab was left"
rest_mouse
list_rows=$(box 20 84 430 270)
wait_until 10 region_has_text $list_rows || fail "the second page's list view shows no rows"
# The image panel's spinner turns for as long as the page shows: everything
# around it comes to rest.
spinner=$(box 672 238 24 24)
page2_settled() { settled $(box 0 0 470 700) && settled $(box 470 0 490 236) && settled $(box 470 264 490 436); }
wait_until 10 page2_settled || fail "the second page never came to rest"
shot_of "$shots/gallery-page2.png"
turning=$(crop_sum $spinner)
wait_until 5 changed_from "$turning" $spinner || fail "the image panel's spinner does not turn"

# The list view's header: a click on "数量" sorts by it, a second the other way
# round, a third as the first. Each lands a few pixels from the one before, so
# that two of them never make a double click.
sorted_by() {
  click "$1" 73
  rest_mouse
  wait_until 5 settled $list_rows || fail "the list view never came to rest after a header click"
  crop_sum $list_rows
}
unsorted=$(crop_sum $list_rows)
ascending=$(sorted_by 140)
[ "$ascending" != "$unsorted" ] || fail "a header click did not sort the rows"
descending=$(sorted_by 160)
[ "$descending" != "$ascending" ] || fail "a second header click did not turn the order round"
[ "$(sorted_by 180)" = "$ascending" ] || fail "a third header click does not show the first order"
area_shot $(box 16 64 440 300) "$shots/gallery-page2-sorted.png"

# The divider between "名称" and "数量" dragged 40 pixels right: the "数量"
# header moves with it, as it looks.
quantity_header=$(crop_sum $(box 130 66 60 12))
xdotool mousemove --sync $(at 126 73) mousedown 1
xdotool mousemove --sync $(at 146 73) mousemove --sync $(at 166 73)
xdotool mouseup 1
rest_mouse
wait_until 5 same_as "$quantity_header" $(box 170 66 60 12) ||
  fail "dragging the divider did not widen the first column by 40 pixels"
area_shot $(box 16 64 440 300) "$shots/gallery-page2-widened.png"

# An up-down's up arrow: its buddy box's number changes.
buddy=$(box 18 404 80 20)
before=$(crop_sum $buddy)
click 115 407
rest_mouse
wait_until 5 changed_from "$before" $buddy || fail "the up-down's arrow did not change its buddy box"
area_shot $(box 16 400 400 30) "$shots/gallery-page2-up-down.png"

# The toolbar's check button: it stays pressed and the page's status text says so.
status_text=$(box 488 100 440 20)
check_button=$(box 542 64 23 26)
before=$(crop_sum $status_text)
button_before=$(crop_sum $check_button)
click 553 77
rest_mouse
wait_until 5 changed_from "$before" $status_text || fail "the toolbar's check button wrote no status text"
wait_until 5 changed_from "$button_before" $check_button || fail "the toolbar's check button does not look checked"
area_shot $(box 480 60 450 64) "$shots/gallery-page2-toolbar.png"

# The drop-down button's arrow opens its menu under it; Escape closes it, and
# a second time the first choice is taken with the keyboard.
under=$(box 566 94 90 36)
under_before=$(crop_sum $under)
before=$(crop_sum $status_text)
click 595 77
wait_until 5 changed_from "$under_before" $under || fail "the drop-down button opened no menu under it"
wait_until 5 settled $under || fail "the drop-down menu never came to rest"
shot_of "$shots/gallery-page2-menu.png"
xdotool key Escape
wait_until 5 same_as "$under_before" $under || fail "Escape did not close the drop-down menu"
# A few pixels over: no double click with the first.
click 597 71
wait_until 5 changed_from "$under_before" $under || fail "the drop-down button opened no menu a second time"
wait_until 5 settled $under || fail "the drop-down menu never came to rest"
xdotool key Down Return
rest_mouse
wait_until 5 settled $under || fail "the page never came to rest after the menu's choice"
changed_from "$before" $status_text || fail "the menu's choice wrote no status text"
area_shot $(box 480 60 450 64) "$shots/gallery-page2-chosen.png"

# The navigation bar: the narrow right part of "更多" opens its menu under it
# and selects nothing; Escape closes the menu; a click on "客户" selects it.
first_item=$(box 490 310 96 76)
under_part=$(box 784 392 110 44)
first_before=$(crop_sum $first_item)
under_before=$(crop_sum $under_part)
before=$(crop_sum $status_text)
click 790 348
wait_until 5 changed_from "$under_before" $under_part || fail "the split part opened no menu under it"
wait_until 5 settled $under_part || fail "the split part's menu never came to rest"
shot_of "$shots/gallery-page2-split-menu.png"
xdotool key Escape
rest_mouse
wait_until 5 same_as "$under_before" $under_part || fail "Escape did not close the split part's menu"
wait_until 5 same_as "$first_before" $first_item || fail "a click on the split part moved the selection"
same_as "$before" $status_text || fail "a click on the split part counted as a click on its item"
click 638 330
rest_mouse
wait_until 5 changed_from "$before" $status_text || fail "a click on a navigation item wrote no status text"
wait_until 5 changed_from "$first_before" $first_item || fail "a click on another navigation item left the first selected"
area_shot $(box 480 260 450 130) "$shots/gallery-page2-navigation.png"

# The keyboard goes back to the first page: Ctrl+Tab.
xdotool key ctrl+Tab
wait_until 10 has_at_least 8000 $multi_line "$white" || fail "Ctrl+Tab did not show the first page again"
wait_until 10 settled $(box 0 0 960 700) || fail "the first page never came to rest again"
shot_of "$shots/gallery-page1-again.png"

# --- closing ends the program ---------------------------------------------------------
rest_mouse
click 940 12
program_ended 10
[ "$exit_code" -eq 0 ] || fail "the program ended with exit code $exit_code"
echo "gallery ok"
