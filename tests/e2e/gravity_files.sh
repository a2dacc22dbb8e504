#!/usr/bin/env bash
# Starts the real program under a virtual X server with a model, opens a gravity data
# file with File > Open by typing its path into the real file dialog, checks that the
# gravity data window comes up titled with the file's name and shows its stations, opens
# Window > Section from it and checks the gravity pane's calculated points (#0000FF) and
# observed triangles (#7F7FFF). Then types an observed value, so the stations are unsaved,
# and opens the data file again: the save prompt comes first; Cancel keeps the typed value,
# Don't Save reads the file. Then Use Mean Offset, a click into its field and Tab leave the misfit
# as it was; its text pasted over itself (typed as it shows) is taken and moves the misfit. Then imports delimited text whose first line puts a station where no anomaly can be
# computed: one message names the line skipped, and the window takes the other station alone.
# Then quits with the Quit shortcut, answering Don't Save for the imported station.
# Usage: gravity_files.sh <path to veltrano>
# With VELTRANO_E2E_SHOTS set to a folder, the screenshots are kept there.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
e2e_under_xvfb "$@"
e2e_setup
model="$here/../modelwindow/block_and_dike_model.txt"
stations="$here/../data/gravity_profile_over_block_and_dike.txt"

e2e_step "the model file named on the command line"
e2e_start "$model"
title="$(e2e_wait_title "$window" '*block_and_dike_model.txt*')"
[[ "$title" == *block_and_dike_model.txt* ]] || e2e_fail "the model file was not opened"

# File > Open with its shortcut; the file dialog takes the typed path and Return.
e2e_step "File > Open of a gravity data file"
e2e_focus "$window"
e2e_x xdotool key --clearmodifiers ctrl+o
chooser="$(e2e_wait_window 'Open|open|Choose' "$window")"
[[ -n "$chooser" ]] || e2e_fail "File > Open showed no file dialog"
echo "file dialog: $chooser ($(e2e_x xdotool getwindowname "$chooser"))"
e2e_until 10 e2e_painted "$chooser" || e2e_fail "the file dialog shows nothing"
e2e_open_in_dialog "$chooser" "$stations"

data="$(e2e_wait_window 'gravity_profile_over_block_and_dike' "$window")"
[[ -n "$data" ]] || e2e_fail "no gravity data window titled with the file's name"
echo "gravity data window: $data ($(e2e_x xdotool getwindowname "$data"))"
# Twenty-one rows of numbers fill the list: many dark pixels of text and rules.
stations_shown() {
    e2e_x import -window "$data" "$shots/gravity-data-file.png"
    dark=$(count_dark "$shots/gravity-data-file.png")
    (( dark > 3000 ))
}
e2e_until 10 stations_shown || true
echo "gravity data window: $(identify -format '%wx%h' "$shots/gravity-data-file.png"), dark $dark px"
(( dark > 3000 )) || e2e_fail "the stations are not shown in the gravity data window"

# Window > Section from the data window's own menu bar.
e2e_step "Window > Section from the gravity data window"
e2e_menu "$data" w s
section="$(e2e_wait_window 'Cross section' "$window" "$data")"
[[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
gravity_pane_drawn() {
    e2e_x import -window "$section" "$shots/section-with-gravity.png"
    calculated=$(count_colour "$shots/section-with-gravity.png" '#0000FF')
    observed=$(count_colour "$shots/section-with-gravity.png" '#7F7FFF')
    (( calculated > 100 && observed > 100 ))
}
e2e_until 10 gravity_pane_drawn || true
echo "section window: calculated $calculated px (#0000FF), observed $observed px (#7F7FFF)"
(( calculated > 100 )) || e2e_fail "the gravity pane shows no calculated points"
(( observed > 100 )) || e2e_fail "the gravity pane shows no observed triangles"

# File > Open of the data file through the file dialog, from the data window; sets $before
# to the windows shown before, so that the save prompt that follows is the new one.
open_stations() {
    before="$(e2e_windows)"
    e2e_focus "$data"
    e2e_x xdotool key --clearmodifiers ctrl+o
    chooser="$(e2e_wait_window 'Open|open|Choose' "$window" "$data" "$section")"
    [[ -n "$chooser" ]] || e2e_fail "File > Open showed no file dialog"
    e2e_until 10 e2e_painted "$chooser" || e2e_fail "the file dialog shows nothing"
    e2e_open_in_dialog "$chooser" "$stations"
}
# The save prompt: a window of the program that was not shown before File > Open, once painted.
wait_prompt() {
    e2e_until 10 e2e_new_painted_window "$before" || e2e_fail "$1"
    prompt="$e2e_found"
}
prompt_gone() { ! e2e_shown "$prompt"; }

# An observed value typed into the first station's Observed cell (the fourth of five equal
# columns, below the headings): the stations are unsaved and the title shows the mark.
# The section window, opened over the data window, is moved aside first; the click waits
# until the screen has settled after the move, and the typing until the cell's editor shows.
e2e_step "an observed value typed into the gravity data window"
e2e_x xdotool windowmove --sync "$section" 640 0 2>/dev/null || e2e_x xdotool windowmove "$section" 640 0
e2e_x xdotool windowraise "$data" 2>/dev/null || true
e2e_settled_shot "$work/screen-moved.png"
eval "$(e2e_x xdotool getwindowgeometry --shell "$data")"
databar=$((HEIGHT - 387))
e2e_focus "$data"
e2e_x import -window "$data" "$work/data-before-click.png"
e2e_x xdotool mousemove --window "$data" 314 $((databar + 60 + 36)) click 1
editor_open() {
    e2e_x import -window "$data" "$work/data-clicked.png"
    (( $(count_changed "$work/data-before-click.png" "$work/data-clicked.png") > 0 ))
}
e2e_until 5 editor_open || true
e2e_x xdotool type --delay 50 "99"
e2e_x xdotool key --clearmodifiers Return
title="$(e2e_wait_title "$data" '*\*')"
[[ "$title" == *"*" ]] || e2e_fail "typing an observed value did not mark the data window changed ($title)"
e2e_settled_shot "$shots/gravity-data-typed.png" "$data"

# Opening the data file over them asks first; Cancel keeps the typed value and the mark.
e2e_step "File > Open over the typed value, and Cancel"
open_stations
wait_prompt "no save prompt when opening a data file over unsaved stations"
e2e_x import -window root "$shots/gravity-open-over-unsaved-prompt.png"
echo "save prompt: $prompt ($(e2e_x xdotool getwindowname "$prompt"))"
e2e_focus "$prompt"
e2e_x xdotool key --clearmodifiers alt+c
e2e_until 5 prompt_gone || e2e_fail "Cancel did not close the save prompt"
e2e_settled_shot "$shots/gravity-data-kept.png" "$data"
[[ "$(e2e_x xdotool getwindowname "$data")" == *"*" ]] || e2e_fail "Cancel at the prompt still replaced the unsaved stations"
kept=$(count_changed "$shots/gravity-data-typed.png" "$shots/gravity-data-kept.png")
echo "after Cancel: $kept px of the data window changed"
(( kept < 50 )) || e2e_fail "Cancel at the prompt changed the data window"

# Again, and Don't Save: the file's stations replace the typed value; no mark.
e2e_step "File > Open over the typed value, and Don't Save"
open_stations
wait_prompt "no save prompt at the second File > Open over unsaved stations"
e2e_focus "$prompt"
e2e_x xdotool key --clearmodifiers alt+d
title="$(e2e_wait_title "$data" '*gravity_profile_over_block_and_dike.txt')"
[[ "$title" == *gravity_profile_over_block_and_dike.txt ]] || e2e_fail "Don't Save did not read the file anew ($title)"
reread_shown() {
    e2e_x import -window "$data" "$shots/gravity-data-reread.png"
    reread=$(count_changed "$shots/gravity-data-typed.png" "$shots/gravity-data-reread.png")
    (( reread > 20 ))
}
e2e_until 10 reread_shown || true
echo "after Don't Save: $reread px of the data window changed"
(( reread > 20 )) || e2e_fail "Don't Save left the typed value in place"

# Use Mean Offset shows the mean in "Add to calculated:" to the lists' digits; a click into the
# field and Tab leave it as it was given: the misfit keeps the mean's every digit, pixel for pixel
# (it moved when the rounded text replaced the mean).
e2e_step "Use Mean Offset, a click into its field and Tab"
misfit_shot() { e2e_x import -window "$data" -crop "200x20+4+$((databar + 2))" +repage "$1"; }
misfit_shot "$work/misfit-before.png"
e2e_x xdotool mousemove --window "$data" 288 $((databar + 38)) click 1
mean_used() {
    misfit_shot "$work/misfit-mean.png"
    (( $(count_changed "$work/misfit-before.png" "$work/misfit-mean.png") > 0 ))
}
e2e_until 5 mean_used || e2e_fail "Use Mean Offset did not change the misfit"
e2e_settled_shot "$work/data-mean.png" "$data"
misfit_shot "$work/misfit-mean.png"
e2e_x xdotool mousemove --window "$data" 159 $((databar + 38)) click 1
field_entered() {
    e2e_x import -window "$data" "$work/data-field.png"
    (( $(count_changed "$work/data-mean.png" "$work/data-field.png") > 0 ))
}
e2e_until 5 field_entered || e2e_fail "the click did not enter the offset field"
e2e_x xdotool key --clearmodifiers Tab
e2e_settled_shot "$shots/gravity-offset-left.png" "$data"
misfit_shot "$work/misfit-left.png"
moved=$(count_changed "$work/misfit-mean.png" "$work/misfit-left.png")
echo "after Use Mean Offset, a click into the offset field and Tab: $moved px of the misfit changed"
(( moved == 0 )) || e2e_fail "leaving the offset field as Use Mean Offset gave it changed the misfit"

# The text the field shows, copied and pasted over itself (a paste is typing) and Tab: the offset
# is the rounded number typed, and the misfit moves.
e2e_step "the offset field's text pasted over itself and Tab"
e2e_x xdotool mousemove --window "$data" 159 $((databar + 38)) click 1
e2e_until 5 field_entered || e2e_fail "the click did not enter the offset field"
e2e_x xdotool key --clearmodifiers ctrl+a ctrl+c ctrl+v Tab
typed_taken() {
    misfit_shot "$work/misfit-typed.png"
    (( $(count_changed "$work/misfit-left.png" "$work/misfit-typed.png") > 0 ))
}
e2e_until 5 typed_taken || e2e_fail "the offset's text typed as it shows was not taken: the misfit kept the mean's digits"
e2e_settled_shot "$shots/gravity-offset-typed.png" "$data"

# File > Import Delimited Text... (the item after Open) of a tab-delimited file in kilometres
# whose first line puts a station at 1e305 km, 1e308 m, where no anomaly of the model can be
# computed, and whose second line is an ordinary station. One message box names the file and the
# line skipped; after it the window holds the second line's station alone, with its calculated
# value; no other message follows.
e2e_step "File > Import Delimited Text of a station that cannot be computed"
far="$work/far_station.txt"
printf '1e305\t0\t4.0\n0.05\t0\t4.0\n' >"$far"
e2e_menu "$data" f Down Return
chooser="$(e2e_wait_window_for 10 'Open|open|Choose|Select' "$window" "$data" "$section")"
[[ -n "$chooser" ]] || e2e_fail "File > Import Delimited Text showed no file dialog"
e2e_until 10 e2e_painted "$chooser" || e2e_fail "the file dialog shows nothing"
e2e_open_in_dialog "$chooser" "$far"
import="$(e2e_wait_window_for 10 'Delimited text import')"
[[ -n "$import" ]] || e2e_fail "the import dialog did not appear"
e2e_until 10 e2e_painted "$import" || true
e2e_focus "$import"
# The delimiter field has the focus, its comma selected: \t stands for a tab. Tab goes on through
# Lines to skip and the X, Z and data columns to the distance units, Down chooses kilometres, and
# again for the elevations; Return is OK.
e2e_x xdotool key --clearmodifiers ctrl+a
e2e_x xdotool type '\t'
e2e_x xdotool key --clearmodifiers Tab Tab Tab Tab Tab Down Tab Down
e2e_x import -window "$import" "$shots/import-far-dialog.png"
before="$(e2e_windows)"
e2e_x xdotool key --clearmodifiers Return
message="$(e2e_wait_window_for 20 '^[Vv]eltrano$' "$window" "$data" "$section")"
[[ -n "$message" ]] || e2e_fail "no message about the line of the station that cannot be computed"
e2e_until 5 e2e_painted "$message" || true
e2e_x import -window "$message" "$shots/import-far-message.png"
e2e_focus "$message"
e2e_x xdotool key --clearmodifiers Return
title="$(e2e_wait_title "$data" '*far_station.txt*')"
[[ "$title" == *far_station.txt* ]] || e2e_fail "the import did not take the other line's station ($title)"
e2e_settled_shot "$shots/import-far-data.png" "$data"
# The list holds one row: the band of a second row below the first (selected) one is blank.
eval "$(e2e_x xdotool getwindowgeometry --shell "$data")"
databar=$((HEIGHT - 387))
e2e_x import -window "$data" -crop "$((WIDTH - 20))x16+4+$((databar + 60 + 36 + 16))" +repage "$work/import-far-second-row.png"
second=$(count_dark "$work/import-far-second-row.png")
echo "after the import: $title, $second dark px where a second row would be"
(( second == 0 )) || e2e_fail "the station that cannot be computed was taken as a second row"
again="$(e2e_x xdotool search --onlyvisible --name '^[Vv]eltrano$' 2>/dev/null || true)"
[[ -z "$again" ]] || e2e_fail "a second message box followed the import's"

# Nothing is unsaved but the imported station: Ctrl+Q asks, and Don't Save quits.
e2e_step "Ctrl+Q"
before="$(e2e_windows)"
e2e_focus "$data"
e2e_x xdotool key --clearmodifiers ctrl+q
wait_prompt "no save prompt for the imported station at Ctrl+Q"
e2e_focus "$prompt"
e2e_x xdotool key --clearmodifiers alt+d
e2e_expect_exit "veltrano did not quit on Ctrl+Q"
echo "passed: a gravity data file opened through the file dialog and shown under its name, its stations and calculated values on the section's gravity pane; opened again over an unsaved value: the save prompt first, Cancel kept the value, Don't Save read the file; Use Mean Offset, a click into its field and Tab kept the misfit; an imported line whose station cannot be computed skipped with one message, the other station taken; quit with exit code 0"
