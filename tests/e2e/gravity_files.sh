#!/usr/bin/env bash
# Starts the real program under a virtual X server with a model, opens a gravity data
# file with File > Open by typing its path into the real file dialog, checks that the
# gravity data window comes up titled with the file's name and shows its stations, opens
# Window > Section from it and checks the gravity pane's calculated points (#0000FF) and
# observed triangles (#7F7FFF), then quits with the Quit shortcut without a prompt.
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

e2e_start "$model"
title="$(e2e_wait_title "$window" '*block_and_dike_model.txt*')"
[[ "$title" == *block_and_dike_model.txt* ]] || e2e_fail "the model file was not opened"

# File > Open with its shortcut; the file dialog takes the typed path and Return.
e2e_focus "$window"
timeout 5 xdotool key --clearmodifiers ctrl+o
chooser="$(e2e_wait_window 'Open|open|Choose' "$window")"
[[ -n "$chooser" ]] || e2e_fail "File > Open showed no file dialog"
echo "file dialog: $chooser ($(xdotool getwindowname "$chooser"))"
e2e_until 10 e2e_painted "$chooser" || e2e_fail "the file dialog shows nothing"
e2e_open_in_dialog "$chooser" "$stations"

data="$(e2e_wait_window 'gravity_profile_over_block_and_dike' "$window")"
[[ -n "$data" ]] || e2e_fail "no gravity data window titled with the file's name"
echo "gravity data window: $data ($(xdotool getwindowname "$data"))"
# Twenty-one rows of numbers fill the list: many dark pixels of text and rules.
stations_shown() {
    import -window "$data" "$shots/gravity-data-file.png"
    dark=$(count_dark "$shots/gravity-data-file.png")
    (( dark > 3000 ))
}
e2e_until 10 stations_shown || true
echo "gravity data window: $(identify -format '%wx%h' "$shots/gravity-data-file.png"), dark $dark px"
(( dark > 3000 )) || e2e_fail "the stations are not shown in the gravity data window"

# Window > Section from the data window's own menu bar.
e2e_menu "$data" w s
section="$(e2e_wait_window 'Cross section' "$window" "$data")"
[[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
gravity_pane_drawn() {
    import -window "$section" "$shots/section-with-gravity.png"
    calculated=$(count_colour "$shots/section-with-gravity.png" '#0000FF')
    observed=$(count_colour "$shots/section-with-gravity.png" '#7F7FFF')
    (( calculated > 100 && observed > 100 ))
}
e2e_until 10 gravity_pane_drawn || true
echo "section window: calculated $calculated px (#0000FF), observed $observed px (#7F7FFF)"
(( calculated > 100 )) || e2e_fail "the gravity pane shows no calculated points"
(( observed > 100 )) || e2e_fail "the gravity pane shows no observed triangles"

# Nothing is unsaved: Ctrl+Q quits without a prompt.
e2e_focus "$data"
timeout 5 xdotool key --clearmodifiers ctrl+q
e2e_expect_exit "veltrano did not quit on Ctrl+Q"
echo "passed: a gravity data file opened through the file dialog and shown under its name, its stations and calculated values on the section's gravity pane, quit with exit code 0"
