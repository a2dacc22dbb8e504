#!/usr/bin/env bash
# Starts the real program under a virtual X server with a model, opens Window > Section,
# drags a vertex of an existing body with the mouse (the section's pixels change, and the
# model window's title, without its unsaved mark before, carries it after), draws a new
# body with New and three clicks closed on the first point (a new row in the model window
# and its red-orange fill on the section), switches the distance unit to kilometres and
# back from the section's Units menu (the section drawn again each time), then quits with Ctrl+Q: the model's save prompt
# comes up and Don't Save ends the program. Then with the example model and its magnetic
# stations: Right set to 1e300 on the section, a body drawn far to the right with New, the
# pointer moving to each corner, is refused with a message; after OK the section shows not a
# line of its outline, wherever the pointer moves.
# Usage: section_editing.sh <path to veltrano>
# With VELTRANO_E2E_SHOTS set to a folder, the screenshots are kept there.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
e2e_under_xvfb "$@"
e2e_setup
model="$here/../modelwindow/block_and_dike_model.txt"

# Pixels near a colour (within a few percent), and the box they fill: "w h x y".
count_near() { convert "$1" -fuzz 4% -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:; }
# A window brought on top and captured once painted (windows overlap: there is no
# window manager).
shoot() {
    e2e_x xdotool windowraise "$1" 2>/dev/null || true
    e2e_until 5 e2e_painted "$1" || true
    e2e_x import -window "$1" "$2"
}
# Captures the window until its picture differs from the given one (the program has
# drawn what the last input changed); gives up after 5 s.
shoot_changed() {
    changed_from() { e2e_x import -window "$1" "$3" && (( $(count_changed "$2" "$3") > 0 )); }
    e2e_until 5 changed_from "$@" || true
}
box_of() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -trim -format '%w %h %X %Y' info: | tr -d '+'; }

e2e_step "the model file named on the command line"
e2e_start "$model"
title="$(e2e_wait_title "$window" '*block_and_dike_model.txt*')"
[[ "$title" == *block_and_dike_model.txt* ]] || e2e_fail "the model file was not opened"
[[ "$title" != *\** ]] || e2e_fail "the model window's title shows an unsaved mark before any change ('$title')"

e2e_step "Window > Section"
e2e_menu "$window" w s
section="$(e2e_wait_window 'Cross section' "$window")"
[[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
shoot "$section" "$shots/editing-start.png"
# The menu bar is on top of the 508 x 499 content.
eval "$(e2e_x xdotool getwindowgeometry --shell "$section")"
bar=$(( HEIGHT - 499 ))
echo "section window ${WIDTH}x${HEIGHT}, menu bar $bar px"

# Block A runs from x 20 to 40 m and from 10 to 30 m deep: its fill gives the mapping
# (the section shows about 17 to 73 m across and 2 to 63 m deep after Show All).
read -r bw bh bx by <<<"$(box_of "$shots/editing-start.png" 'rgb(200,60,60)')"
echo "block A: ${bw}x${bh} at $bx,$by"
(( bw > 20 && bh > 20 )) || e2e_fail "block A is not on the section"
px() { echo $(( bx + (bw * ($1 - 20)) / 20 )); }
py() { echo $(( by + (bh * ($1 - 10)) / 20 )); }

# Select block A, then drag its top-left vertex up and to the left.
e2e_step "a vertex of block A dragged"
pause_past_double_click
e2e_x xdotool mousemove --window "$section" "$(px 30)" "$(py 20)" click 1
shoot_changed "$section" "$shots/editing-start.png" "$work/selected.png"
title="$(e2e_x xdotool getwindowname "$window")"
[[ "$title" != *\** ]] || e2e_fail "a click that only selected a body marked the model unsaved ('$title')"
pause_past_double_click
e2e_x xdotool mousemove --window "$section" "$(px 20)" "$(py 10)" mousedown 1
for step in 1 2 3 4 5 6; do
    # The pointer moves in steps, as a hand drags it; each step once the pointer is there.
    e2e_x xdotool mousemove --sync --window "$section" $(( $(px 20) - 4 * step )) $(( $(py 10) - 3 * step ))
done
e2e_x xdotool mouseup 1
vertex_moved() {
    e2e_x import -window "$section" "$shots/editing-dragged.png"
    moved=$(count_changed "$shots/editing-start.png" "$shots/editing-dragged.png")
    (( moved > 200 ))
}
e2e_until 10 vertex_moved || true
block_after=$(count_colour "$shots/editing-dragged.png" 'rgb(200,60,60)')
echo "after the drag: $moved px changed, block A $block_after px (was $(( bw * bh )) in its box)"
(( moved > 200 )) || e2e_fail "dragging a vertex changed nothing on the section"
# The model window's title carries the unsaved mark ("*" after the file's name) from the drag on.
title="$(e2e_wait_title "$window" '*block_and_dike_model.txt\*')"
echo "model window's title after the drag: '$title'"
[[ "$title" == *block_and_dike_model.txt\* ]] || e2e_fail "the model window's title shows no unsaved mark after the drag ('$title')"

# New, three clicks well apart in time, and the first point again closes the polygon;
# after each click the section shows the change before the next.
e2e_step "a new body drawn with New"
shoot "$window" "$work/model-before.png"
e2e_x xdotool windowraise "$section" 2>/dev/null || true
e2e_x import -window "$section" "$work/step.png"
e2e_x xdotool mousemove --window "$section" 130 $(( bar + 14 )) click 1
shoot_changed "$section" "$work/step.png" "$work/step-after.png"
for point in "22 40" "50 40" "36 58" "22 40"; do
    read -r x d <<<"$point"
    pause_past_double_click
    e2e_x import -window "$section" "$work/step.png"
    e2e_x xdotool mousemove --window "$section" "$(px "$x")" "$(py "$d")" click 1
    shoot_changed "$section" "$work/step.png" "$work/step-after.png"
done
new_body_shown() {
    shoot "$section" "$shots/editing-new-body.png"
    fill=$(count_near "$shots/editing-new-body.png" 'rgb(230,138,23)')
    (( fill > 1000 ))
}
e2e_until 10 new_body_shown || true
model_row_shown() {
    shoot "$window" "$shots/editing-model.png"
    rows=$(count_changed "$work/model-before.png" "$shots/editing-model.png")
    (( rows > 100 ))
}
e2e_until 10 model_row_shown || true
e2e_x xdotool windowraise "$section" 2>/dev/null || true
shoot "$section" "$shots/editing-new-body.png"
# The model holds two bodies, so the new one is body 3: hue 0.0929, about rgb(230,138,23).
fill=$(count_near "$shots/editing-new-body.png" 'rgb(230,138,23)')
rows=$(count_changed "$work/model-before.png" "$shots/editing-model.png")
echo "new body: $fill px of its fill on the section; $rows px changed in the model window"
(( fill > 1000 )) || e2e_fail "the new body's fill is not on the section"
(( rows > 100 )) || e2e_fail "the model window shows no new body"

# Units > kilometers from the section's own menu: the section is drawn again in kilometres
# (its axes' labels and numbers change, the bodies stay where they are); meters gives back
# the picture it had.
e2e_step "Units > kilometers on the section, then meters"
shoot "$section" "$shots/editing-metres.png"
e2e_menu "$section" u k
shoot_changed "$section" "$shots/editing-metres.png" "$shots/editing-kilometres.png"
to_km=$(count_changed "$shots/editing-metres.png" "$shots/editing-kilometres.png")
block_km=$(count_colour "$shots/editing-kilometres.png" 'rgb(200,60,60)')
e2e_menu "$section" u m
back_in_metres() {
    e2e_x import -window "$section" "$work/metres-again.png"
    (( $(count_changed "$shots/editing-metres.png" "$work/metres-again.png") == 0 ))
}
e2e_until 5 back_in_metres || true
back=$(count_changed "$shots/editing-metres.png" "$work/metres-again.png")
echo "kilometres: $to_km px changed, block A $block_km px (was $block_after); metres again: $back px differ"
(( to_km > 50 )) || e2e_fail "the section was not drawn again in kilometres"
# Its slanted edges may fall a pixel apart, the vertices given in the other unit.
(( block_km * 100 > block_after * 99 && block_km * 100 < block_after * 101 )) || e2e_fail "block A moved when the distance unit changed"
(( back == 0 )) || e2e_fail "back in metres the section differs from its picture before"

# The model has changed: Ctrl+Q brings the save prompt; Don't Save quits.
e2e_step "Ctrl+Q and Don't Save"
e2e_focus "$section"
e2e_x xdotool key --clearmodifiers ctrl+q
prompt_shown() {
    prompt="$(e2e_windows | grep -vx "$window" | grep -vx "$section" | tail -n 1 || true)"
    [[ -n "$prompt" ]]
}
e2e_until 5 prompt_shown || e2e_fail "no save prompt after Ctrl+Q with a changed model"
e2e_until 5 e2e_painted "$prompt" || true
e2e_x import -window root "$shots/editing-save-prompt.png"
e2e_focus "$prompt"
e2e_x xdotool key --clearmodifiers alt+d
e2e_expect_exit "veltrano did not quit after Don't Save"
# --- The example model and its magnetic stations: a new body the stations cannot compute
# (drawn far to the right of a section 1e300 m wide) is refused with a message, and after OK
# the section shows no line of its outline, however the pointer moves.
e2e_step "the examples, and a section 1e300 m wide"
rm -rf "$HOME" && mkdir -p "$HOME"
examples="$here/../../examples"
e2e_start "$examples/basin-model.txt" "$examples/basin-magnetics.txt"
model="$(e2e_wait_window_for 10 'basin-model')"
other="$(e2e_wait_window_for 10 'basin-model' "$model")"
magnetic="$(e2e_wait_window_for 10 'basin-magnetics')"
[[ -n "$model" && -n "$other" && -n "$magnetic" ]] || e2e_fail "the examples did not open their three windows"
# The model window and the gravity data window both carry the file's name: the model window is the wider one.
if (( $(e2e_x xdotool getwindowgeometry "$other" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') > \
      $(e2e_x xdotool getwindowgeometry "$model" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') )); then
    model="$other"
fi
e2e_menu "$model" w s
section="$(e2e_wait_window_for 10 'Cross section')"
[[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
e2e_x xdotool windowraise "$section" 2>/dev/null || true
e2e_until 5 e2e_painted "$section" || true
eval "$(e2e_x xdotool getwindowgeometry --shell "$section")"
bar=$(( HEIGHT - 499 ))
# Both panes show: the section canvas takes the lowest third of the content, less the Bottom
# row, 491 px wide; New and the bound fields stand just above it.
content=$(( HEIGHT - bar ))
canvas_top=$(( (2 * content + 1) / 3 + 16 ))
canvas_height=$(( (content + 1) / 3 - 40 ))
cy() { echo $(( bar + canvas_top + $1 )); }
canvas_of() { convert "$1" -crop "491x${canvas_height}+0+$(( bar + canvas_top ))" +repage "$2"; }
e2e_x import -window "$section" "$work/wide-before.png"
e2e_x xdotool mousemove --window "$section" 472 "$(cy -14)" click 1
e2e_x xdotool key --clearmodifiers ctrl+a
e2e_x xdotool type "1e300"
e2e_x xdotool key --clearmodifiers Tab
shoot_changed "$section" "$work/wide-before.png" "$work/wide.png"
e2e_settled_shot "$work/wide.png" "$section"
cp "$work/wide.png" "$shots/editing-wide.png"
canvas_of "$work/wide.png" "$work/wide-canvas.png"

e2e_step "a new body drawn at the right of the wide section, refused"
before="$(e2e_windows)"
e2e_x xdotool mousemove --window "$section" 130 "$(cy -14)" click 1
shoot_changed "$section" "$work/wide.png" "$work/step.png"
# Three corners, the pointer moving to each as a hand does, then the first corner again.
for point in "380 20" "440 20" "410 70" "380 20"; do
    read -r x y <<<"$point"
    pause_past_double_click
    for step in 3 2 1; do
        e2e_x xdotool mousemove --sync --window "$section" $(( x - 5 * step )) "$(cy $(( y - 4 * step )))"
    done
    e2e_x xdotool mousemove --sync --window "$section" "$x" "$(cy "$y")" click 1
done
e2e_until 10 e2e_new_painted_window "$before" || e2e_fail "no message refused the new body"
message="$e2e_found"
e2e_x import -window root "$shots/editing-refused-message.png"
e2e_focus "$message"
e2e_x xdotool key --clearmodifiers Return
message_gone() { ! e2e_shown "$message"; }
e2e_until 5 message_gone || e2e_fail "OK did not close the refusal"
# The pointer moves over the section, where the outline was and across it.
for point in "400 50" "300 30" "430 65"; do
    read -r x y <<<"$point"
    e2e_x xdotool mousemove --sync --window "$section" "$x" "$(cy "$y")"
done
e2e_settled_shot "$work/refused.png" "$section"
cp "$work/refused.png" "$shots/editing-refused.png"
canvas_of "$work/refused.png" "$work/refused-canvas.png"
left=$(count_changed "$work/wide-canvas.png" "$work/refused-canvas.png")
echo "after the refusal and OK: $left px of the section differ from the section before New"
(( left == 0 )) || e2e_fail "the refused body's outline stays on the section ($left px)"
e2e_step "Ctrl+Q on the examples"
e2e_focus "$section"
e2e_x xdotool key --clearmodifiers ctrl+q
prompt_shown() {
    prompt="$(e2e_windows | grep -vx "$model" | grep -vx "$other" | grep -vx "$magnetic" | grep -vx "$section" | tail -n 1 || true)"
    [[ -n "$prompt" ]]
}
# The bounds typed changed the model: its save prompt, answered Don't Save.
if e2e_until 5 prompt_shown; then
    e2e_until 5 e2e_painted "$prompt" || true
    e2e_focus "$prompt"
    e2e_x xdotool key --clearmodifiers alt+d
fi
e2e_expect_exit "veltrano did not quit after the refused body"
echo "passed: a vertex dragged and the model window's title marked unsaved, a body drawn with New and closed on its first point shown in the model window and in its fill, the section drawn again in kilometres and back in metres, quit past the save prompt with exit code 0; on the examples a new body the stations cannot compute refused, its outline gone from the section after OK"
