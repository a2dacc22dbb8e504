#!/usr/bin/env bash
# Saving a model over the file it came from, in the real program under a virtual X server.
# A copy of examples/basin-model.txt (the model and its 41 gravity stations) named on the
# command line; Window > Section, a click on the dike and a nudge with the Right arrow mark the
# model unsaved; File > Save Model proposes the model's own file: Return, and Yes to replacing
# it. The file then holds the nudged dike and every gravity station line it held; neither
# window is left unsaved, so Ctrl+Q quits without a question; started again with the file,
# the model and the gravity data window with its stations come back.
# Usage: model_save.sh <path to veltrano>
# With VELTRANO_E2E_SHOTS set to a folder, the screenshots are kept there.
set -euo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/lib.sh"
e2e_under_xvfb "$@"
e2e_setup
copy="$work/basin-model.txt"
cp "$root/examples/basin-model.txt" "$copy"
# The program runs in the scratch folder: a save anywhere but the copy stays there.
cd "$work"

box_of() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -trim -format '%w %h %X %Y' info: | tr -d '+'; }
width_of() { e2e_x xdotool getwindowgeometry "$1" | awk '/Geometry/ {split($2, s, "x"); print s[1]}'; }
# The model window and the gravity data window both carry the file's name: the model window
# is the wider one. Sets $model and $gravity.
find_windows() {
    model="$window"
    gravity="$(e2e_wait_window_for 10 'basin-model' "$model")"
    [[ -n "$gravity" ]] || e2e_fail "the gravity stations of the model file opened no gravity data window"
    if (( $(width_of "$gravity") > $(width_of "$model") )); then
        swap="$model"; model="$gravity"; gravity="$swap"
    fi
}

e2e_step "a copy of the example model named on the command line"
e2e_start "$copy"
find_windows
title="$(e2e_wait_title "$model" '*basin-model.txt*')"
[[ "$title" == *basin-model.txt && "$title" != *\** ]] || e2e_fail "the model was not opened unchanged ('$title')"

e2e_step "the dike nudged on the section"
e2e_menu "$model" w s
section="$(e2e_wait_window_for 10 'Cross section')"
[[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
e2e_x xdotool windowraise "$section" 2>/dev/null || true
dike_shown() {
    e2e_settled_shot "$shots/save-section.png" "$section"
    read -r dw dh dx dy <<<"$(box_of "$shots/save-section.png" '#3C5AC8')"
    (( dw > 2 && dh > 20 ))
}
e2e_until 10 dike_shown || e2e_fail "the dike is not on the section"
echo "dike: ${dw}x${dh} at $dx,$dy"
pause_past_double_click
# The dike leans: the middle of its box is inside it.
e2e_x xdotool mousemove --window "$section" $(( dx + dw / 2 )) $(( dy + dh / 2 )) click 1
selected() {
    e2e_x import -window "$section" "$work/selected.png"
    (( $(count_changed "$shots/save-section.png" "$work/selected.png") > 0 ))
}
e2e_until 5 selected || e2e_fail "a click on the dike did not select it"
e2e_x xdotool key --clearmodifiers Right
title="$(e2e_wait_title "$model" '*basin-model.txt\*')"
[[ "$title" == *\* ]] || e2e_fail "the nudge did not mark the model unsaved ('$title')"

e2e_step "File > Save Model over the model's own file"
before="$(e2e_windows)"
e2e_menu "$model" f s
e2e_until 10 e2e_new_painted_window "$before" || e2e_fail "File > Save Model showed no file dialog, or it shows nothing"
chooser="$e2e_found"
e2e_x import -window root "$shots/save-dialog.png"
# The name proposed is the model's file: Return takes it, and the dialog asks about replacing it.
e2e_focus "$chooser"
before="$(e2e_windows)"
e2e_x xdotool key --clearmodifiers Return
e2e_until 10 e2e_new_painted_window "$before" || e2e_fail "Return in the file dialog did not ask about replacing the model's file"
question="$e2e_found"
e2e_x import -window root "$shots/save-replace-question.png"
e2e_focus "$question"
e2e_x xdotool key --clearmodifiers alt+y
title="$(e2e_wait_title "$model" '*basin-model.txt')"
[[ "$title" == *basin-model.txt ]] || e2e_fail "the model was not saved to its file ('$title')"
[[ "$(e2e_x xdotool getwindowname "$gravity")" != *\* ]] || e2e_fail "the gravity data window was left unsaved"

gravity_lines=$(grep -c '^Gravity,' "$copy" || true)
moved=$(diff <(grep -A4 '^Body,Dike,' "$root/examples/basin-model.txt") <(grep -A4 '^Body,Dike,' "$copy") | grep -c '^>' || true)
echo "saved: $gravity_lines gravity station lines, $moved lines of the dike changed"
(( gravity_lines == 41 )) || e2e_fail "the saved file holds $gravity_lines gravity station lines, not the 41 it held"
diff <(grep -E '^(NumberMeasurements|Gravity),' "$root/examples/basin-model.txt") <(grep -E '^(NumberMeasurements|Gravity),' "$copy") >/dev/null \
    || e2e_fail "the station lines of the saved file differ from those the file held"
(( moved == 4 )) || e2e_fail "the saved file does not hold the nudged dike"
[[ ! -e "$work/myVeltranoModel.txt" ]] || e2e_fail "the model was saved to myVeltranoModel.txt"

e2e_step "Ctrl+Q: nothing is unsaved"
e2e_focus "$model"
e2e_x xdotool key --clearmodifiers ctrl+q
e2e_expect_exit "veltrano did not quit on Ctrl+Q after the model was saved"

e2e_step "the saved file opened again"
e2e_start "$copy"
find_windows
echo "opened again: model $model, gravity data $gravity ($(e2e_x xdotool getwindowname "$gravity"))"
e2e_focus "$model"
e2e_x xdotool key --clearmodifiers ctrl+q
e2e_expect_exit "veltrano did not quit on Ctrl+Q after opening the saved file"
echo "passed: the nudged model saved over its own file as Save Model proposed it, the file keeping its 41 gravity stations; quit without a question; the file opened again with the model and its gravity data window"
