#!/usr/bin/env bash
# Starts the real program under a virtual X server with a model and opens, with File > Open, a
# gravity data file whose 10,000 station lines are too short and whose 3 others are good: one
# message box counts the short lines (not one box for each), and after it the gravity data
# window comes up with the 3 good stations; then opens a model file with two bodies that cannot be
# computed and three stations: one message box, the stations read; then quits with the Quit
# shortcut without a prompt.
# Usage: faulty_data_file.sh <path to veltrano>
# With VELTRANO_E2E_SHOTS set to a folder, the screenshots are kept there.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
e2e_under_xvfb "$@"
e2e_setup
model="$here/../modelwindow/block_and_dike_model.txt"
stations="$work/many_short_lines.txt"
{
    echo "NumberMeasurements,3"
    for _ in $(seq 1 10000); do echo "Gravity,10,0"; done
    echo "Gravity,10,0,1.5"
    echo "Gravity,50,0,2.5"
    echo "Gravity,90,0,1.25"
} >"$stations"

e2e_step "the model file named on the command line"
e2e_start "$model"
title="$(e2e_wait_title "$window" '*block_and_dike_model.txt*')"
[[ "$title" == *block_and_dike_model.txt* ]] || e2e_fail "the model file was not opened"
e2e_until 10 e2e_painted "$window" || e2e_fail "the model window shows nothing"

e2e_step "File > Open of a file of 10,000 short lines"
e2e_focus "$window"
e2e_x xdotool key --clearmodifiers ctrl+o
chooser="$(e2e_wait_window 'Open|open|Choose' "$window")"
[[ -n "$chooser" ]] || e2e_fail "File > Open showed no file dialog"
e2e_until 10 e2e_painted "$chooser" || e2e_fail "the file dialog shows nothing"
e2e_open_in_dialog "$chooser" "$stations"

# One message box (titled with the program's name), closed with Return; no second one follows.
e2e_step "one message box, then the good stations"
message="$(e2e_wait_window_for 20 '^[Vv]eltrano$' "$window")"
[[ -n "$message" ]] || e2e_fail "no message about the short lines"
e2e_until 5 e2e_painted "$message" || true
e2e_x import -window "$message" "$shots/short-lines-message.png"
e2e_focus "$message"
e2e_x xdotool key --clearmodifiers Return
data="$(e2e_wait_window_for 20 'many_short_lines' "$window")"
[[ -n "$data" ]] || e2e_fail "no gravity data window after the message"
# The window shows the good stations once the file has been read whole; then the screen
# settles, and a second message box would be on it.
stations_shown() {
    e2e_x import -window "$data" "$shots/short-lines-data.png"
    dark=$(count_dark "$shots/short-lines-data.png")
    (( dark > 500 ))
}
e2e_until 10 stations_shown || true
e2e_settled_shot "$work/screen-after-message.png"
again="$(e2e_x xdotool search --onlyvisible --name '^[Vv]eltrano$' 2>/dev/null || true)"
[[ -z "$again" ]] || e2e_fail "a second message box followed the first"
echo "gravity data window: $(e2e_x xdotool getwindowname "$data"), dark $dark px"
(( dark > 500 )) || e2e_fail "the good stations are not shown"

# A model file whose bodies include two the stations cannot compute (a vertex at 1e308 m and one
# at 1e203 m), with three ordinary stations: one message box names the bodies left out, and no
# box about the stations follows; the stations are read (the data window takes the file's name).
e2e_step "File > Open of a model whose bodies include two that cannot be computed"
far="$work/far_vertices.txt"
printf '%s\n' LeftEdge,0 RightEdge,100 Bottom,100 Latitude,45 \
    Body,Far,0.1,0.001,4,0,0,0 X,1e308,Z,-10 X,30,Z,-10 X,30,Z,-30 X,10,Z,-30 Color,255,0,0 \
    Body,Block,0.2,0.001,4,0,0,0 X,10,Z,-10 X,30,Z,-10 X,30,Z,-30 X,10,Z,-30 Color,0,255,0 \
    Body,Farther,0.1,0.001,4,0,0,0 X,60,Z,-10 X,1e203,Z,-10 X,80,Z,-30 X,60,Z,-30 Color,0,0,255 \
    NumberMeasurements,3 Gravity,0,0,4 Gravity,50,0,4 Gravity,100,0,4 >"$far"
e2e_focus "$window"
e2e_x xdotool key --clearmodifiers ctrl+o
chooser="$(e2e_wait_window 'Open|open|Choose' "$window")"
[[ -n "$chooser" ]] || e2e_fail "File > Open showed no file dialog"
e2e_until 10 e2e_painted "$chooser" || e2e_fail "the file dialog shows nothing"
e2e_open_in_dialog "$chooser" "$far"
message="$(e2e_wait_window_for 20 '^[Vv]eltrano$' "$window")"
[[ -n "$message" ]] || e2e_fail "no message about the bodies left out"
e2e_until 5 e2e_painted "$message" || true
e2e_x import -window "$message" "$shots/far-bodies-message.png"
e2e_focus "$message"
e2e_x xdotool key --clearmodifiers Return
data="$(e2e_wait_window_for 20 'far_vertices' "$window")"
[[ -n "$data" ]] || e2e_fail "the stations of the model file were not read"
e2e_settled_shot "$work/screen-after-far-bodies.png"
again="$(e2e_x xdotool search --onlyvisible --name '^[Vv]eltrano$' 2>/dev/null || true)"
[[ -z "$again" ]] || e2e_fail "a second message box followed the one about the bodies"

e2e_step "Ctrl+Q"
e2e_focus "$data"
e2e_x xdotool key --clearmodifiers ctrl+q
e2e_expect_exit "veltrano did not quit on Ctrl+Q"
echo "passed: 10,000 short station lines gave one message box, then the 3 good stations were shown; a model with two bodies that cannot be computed gave one message box and its stations were read; quit with exit code 0"
