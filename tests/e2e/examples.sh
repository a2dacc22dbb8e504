#!/usr/bin/env bash
# The example files as a new user meets them, in the real program under a virtual X server.
# First from the command line: scripts/run started from another folder with relative
# paths to the example model and its magnetic stations (the program itself when it is not
# this tree's release build); the model window, the gravity data window (the stations in
# the model file) and the magnetic data window come up under the files' names; View >
# Induced Magnetics and Window > Section, opened by their mnemonics, show the three bodies
# in their colours and both profiles, calculated and observed; Ctrl+Q quits without a prompt.
# Then by File > Open: the program started bare opens the model and the magnetic file
# through the file dialog, imports the delimited text file into the gravity data window
# with one header line skipped (reaching that field from the delimiter's with Tab, as from
# any field), and the section shows the bodies and both profiles again.
# Last the example model alone: Window > Section marks its gravity stations with crosses
# along the surface, and closing the gravity data window takes the crosses off with its pane.
# Then a file of 60,000 gravity stations followed by the example model, opened by File > Open:
# the model window reads the model far into the file, and the section shows its three bodies.
# Usage: examples.sh <path to veltrano>
# With VELTRANO_E2E_SHOTS set to a folder, the screenshots are kept there.
set -euo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/lib.sh"
e2e_under_xvfb "$@"
e2e_setup
examples="$root/examples"

# Types a path into the file dialog that the last command opened (the first window whose
# title names a file dialog, other than the ids given after the path).
choose_file() {
    local path="$1" dialog
    shift
    dialog="$(e2e_wait_window_for 10 'Open|open|Choose|Select' "$@")"
    [[ -n "$dialog" ]] || e2e_fail "no file dialog"
    e2e_until 10 e2e_painted "$dialog" || e2e_fail "the file dialog shows nothing"
    e2e_open_in_dialog "$dialog" "$path"
}

# View > Induced Magnetics and Window > Section from the model window, then the section's
# picture: the three bodies in their colours, both profiles with calculated and observed values.
section_colours=('#E6BE5A:5000:the basin' '#AA503C:5000:the basement block' '#3C5AC8:300:the dike'
    '#0000FF:200:the calculated profiles' '#7F7FFF:300:the observed gravity'
    '#FF7070:300:the observed magnetic field')
check_section() {
    local model="$1" shot="$2" section colour count hex least what
    e2e_menu "$model" v i
    e2e_menu "$model" w s
    section="$(e2e_wait_window_for 10 'Cross section')"
    [[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
    e2e_x xdotool windowsize --sync "$section" 900 760 2>/dev/null || true
    e2e_x xdotool windowraise "$section" 2>/dev/null || true
    # Basin fill, basement block, dike; calculated values; gravity and magnetic observed.
    all_shown() {
        e2e_x import -window "$section" "$shot"
        for colour in "${section_colours[@]}"; do
            IFS=: read -r hex least what <<<"$colour"
            (( $(count_colour "$shot" "$hex") > least )) || return 1
        done
    }
    e2e_until 20 all_shown || true
    for colour in "${section_colours[@]}"; do
        IFS=: read -r hex least what <<<"$colour"
        count="$(count_colour "$shot" "$hex")"
        echo "  $what: $count px of $hex"
        (( count > least )) || e2e_fail "the section does not show $what"
    done
}

# --- 1. From the command line, with paths relative to the folder the command is typed in.
e2e_step "the examples named on the command line"
if [[ "$program" -ef "$root/build/src/app/veltrano" ]]; then
    echo "starting: (cd tests/e2e && bash scripts/run ../../examples/basin-model.txt ../../examples/basin-magnetics.txt)"
    (cd "$here" && exec bash "$root/scripts/run" ../../examples/basin-model.txt ../../examples/basin-magnetics.txt) \
        >"$work/out.txt" 2>&1 {e2e_report}>&- &
else
    echo "starting: (cd tests/e2e && veltrano ../../examples/basin-model.txt ../../examples/basin-magnetics.txt)"
    (cd "$here" && exec "$program" ../../examples/basin-model.txt ../../examples/basin-magnetics.txt) \
        >"$work/out.txt" 2>&1 {e2e_report}>&- &
fi
pid=$!
# scripts/run first makes sure the build is up to date.
model="$(e2e_wait_window_for 300 'basin-model')"
[[ -n "$model" ]] || e2e_fail "the example model did not open from the command line"
gravity="$(e2e_wait_window_for 10 'basin-model' "$model")"
[[ -n "$gravity" ]] || e2e_fail "the gravity stations of the model file opened no gravity data window"
magnetic="$(e2e_wait_window_for 10 'basin-magnetics')"
[[ -n "$magnetic" ]] || e2e_fail "the magnetic data file opened no magnetic data window"
# The model window and the gravity data window both carry the file's name: the model
# window is the wider one.
if (( $(e2e_x xdotool getwindowgeometry "$gravity" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') > \
      $(e2e_x xdotool getwindowgeometry "$model" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') )); then
    swap="$model"; model="$gravity"; gravity="$swap"
fi
echo "command line: model $model, gravity data $gravity, magnetic data $magnetic"
e2e_step "View > Induced Magnetics and Window > Section, from the command line"
check_section "$model" "$shots/examples-command-line.png"
e2e_step "Ctrl+Q"
e2e_focus "$model"
e2e_x xdotool key --clearmodifiers ctrl+q
e2e_expect_exit "veltrano did not quit on Ctrl+Q after opening the examples"

# --- 2. By File > Open and File > Import Delimited Text, without the preferences that
# quitting wrote (they keep View > Induced Magnetics on).
e2e_step "the examples opened by File > Open"
rm -rf "$HOME" && mkdir -p "$HOME"
e2e_start
model="$window"
e2e_menu "$model" f o
choose_file "$examples/basin-model.txt" "$model"
title="$(e2e_wait_title "$model" '*basin-model.txt*')"
[[ "$title" == *basin-model.txt* ]] || e2e_fail "File > Open did not read the example model"
gravity="$(e2e_wait_window_for 10 'basin-model' "$model")"
[[ -n "$gravity" ]] || e2e_fail "File > Open of the model opened no gravity data window"
e2e_menu "$model" f o
choose_file "$examples/basin-magnetics.txt" "$model" "$gravity"
magnetic="$(e2e_wait_window_for 10 'basin-magnetics')"
[[ -n "$magnetic" ]] || e2e_fail "File > Open of the magnetic file opened no magnetic data window"
echo "File > Open: model $model, gravity data $gravity, magnetic data $magnetic"

# File > Import Delimited Text... is the item after Open in the data window's File menu.
e2e_step "File > Import Delimited Text"
e2e_menu "$gravity" f Down Return
choose_file "$examples/basin-gravity-survey.csv" "$model" "$gravity" "$magnetic"
import="$(e2e_wait_window_for 10 'Delimited text import')"
[[ -n "$import" ]] || e2e_fail "the import dialog did not appear"
e2e_until 10 e2e_painted "$import" || true
e2e_focus "$import"
# The delimiter field has the focus, holding the proposed comma. Tab leaves it as every
# field is left, comma kept, for Lines to skip; Shift+Tab goes back and Tab on again. Lines
# to skip, its text selected on focus, takes the one header line. Had a Tab gone into the
# delimiter field as a tab character, the "1" would have followed it there and the comma
# file would give no station.
e2e_x xdotool key --clearmodifiers Tab shift+Tab Tab
e2e_x xdotool type "1"
e2e_x import -window "$import" "$shots/examples-import-dialog.png"
e2e_x xdotool key --clearmodifiers Return
title="$(e2e_wait_title "$gravity" '*basin-gravity-survey.csv*')"
[[ "$title" == *basin-gravity-survey.csv* ]] || e2e_fail "the import did not read the delimited text file (title '$title')"
e2e_x xdotool search --onlyvisible --name 'Delimited text import' >/dev/null 2>&1 && e2e_fail "the import dialog stayed open"
e2e_step "View > Induced Magnetics and Window > Section, after File > Open"
check_section "$model" "$shots/examples-file-open.png"
# The imported stations are in no file; quitting is shown above: this program is ended.
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""

# --- 3. The example model alone: its gravity stations, at the surface, are crossed on the
# section; closing the gravity data window takes its pane and its crosses away.
e2e_step "the example model alone: its station crosses on the section"
rm -rf "$HOME" && mkdir -p "$HOME"
e2e_start "$examples/basin-model.txt"
model="$window"
gravity="$(e2e_wait_window_for 10 'basin-model' "$model")"
[[ -n "$gravity" ]] || e2e_fail "the gravity stations of the model file opened no gravity data window"
if (( $(e2e_x xdotool getwindowgeometry "$gravity" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') > \
      $(e2e_x xdotool getwindowgeometry "$model" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') )); then
    swap="$model"; model="$gravity"; gravity="$swap"
fi
e2e_menu "$model" w s
section="$(e2e_wait_window_for 10 'Cross section')"
[[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
e2e_x xdotool windowraise "$section" 2>/dev/null || true
# The crosses are drawn in the observed colour along the surface: the rows around the top of
# the basin fill, whose top edge is at depth 0.
crosses_on_surface() {
    local shot="$1" w h x y
    read -r w h x y <<<"$(convert "$shot" -fill black +opaque '#E6BE5A' -fill white -opaque '#E6BE5A' -trim \
        -format '%w %h %X %Y' info: | tr -d '+')"
    (( w > 50 )) || { echo 0; return; }
    convert "$shot" -crop "$(convert "$shot" -format '%w' info:)x13+0+$(( y - 6 ))" +repage "$shot.surface.png"
    count_colour "$shot.surface.png" '#7F7FFF'
}
marked() {
    e2e_settled_shot "$shots/examples-marks.png" "$section"
    marks="$(crosses_on_surface "$shots/examples-marks.png")"
    (( marks > 100 ))
}
e2e_until 10 marked || e2e_fail "the section shows no station crosses along the surface"
echo "model alone: $marks px of crosses along the surface"
e2e_step "the gravity data window closed"
e2e_close "$gravity"
gravity_closed() { ! e2e_shown "$gravity"; }
e2e_until 5 gravity_closed || e2e_fail "the gravity data window did not close"
unmarked() {
    e2e_settled_shot "$shots/examples-no-marks.png" "$section"
    marks="$(crosses_on_surface "$shots/examples-no-marks.png")"
    (( $(count_colour "$shots/examples-no-marks.png" '#7F7FFF') == 0 && marks == 0 ))
}
e2e_until 10 unmarked || e2e_fail "the station crosses stay on the section after the gravity window closed ($marks px along the surface)"
echo "gravity data window closed: no crosses on the section"
e2e_step "Ctrl+Q"
e2e_focus "$model"
e2e_x xdotool key --clearmodifiers ctrl+q
e2e_expect_exit "veltrano did not quit on Ctrl+Q after the gravity window closed"

# --- 4. A file of 60,000 gravity stations (more than 2 MB) and then the example model, opened
# by File > Open: the model far into the file is read as well as the stations before it.
e2e_step "File > Open of 60,000 stations, then the example model"
rm -rf "$HOME" && mkdir -p "$HOME"
long="$work/stations then model.txt"
awk 'BEGIN { print "NumberMeasurements,60000"; for (k = 0; k < 60000; ++k) printf "Gravity,%.2f,0,-1.2345678,0.0500000\n", k * 0.25 }' \
    >"$long"
cat "$examples/basin-model.txt" >>"$long"
(( $(stat -c %s "$long") > 2000000 )) || e2e_fail "the file of stations and model is too short"
e2e_start
model="$window"
e2e_menu "$model" f o
choose_file "$long" "$model"
# The gravity stations' reader counts the stations against the file's last count, the model's
# 41: one message box (titled with the program's name), closed with Return.
message="$(e2e_wait_window_for 30 '^[Vv]eltrano$' "$model")"
[[ -n "$message" ]] || e2e_fail "no message about the count of stations"
e2e_focus "$message"
e2e_x xdotool key --clearmodifiers Return
title="$(e2e_wait_title "$model" '*stations then model.txt*')"
[[ "$title" == *"stations then model.txt"* ]] || e2e_fail "File > Open did not read the model after the stations (model window '$title')"
gravity="$(e2e_wait_window_for 10 'stations then model' "$model")"
[[ -n "$gravity" ]] || e2e_fail "File > Open of the stations and model opened no gravity data window"
e2e_menu "$model" w s
section="$(e2e_wait_window_for 10 'Cross section')"
[[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
e2e_x xdotool windowsize --sync "$section" 900 760 2>/dev/null || true
e2e_x xdotool windowraise "$section" 2>/dev/null || true
bodies_shown() {
    local colour hex least what
    e2e_settled_shot "$shots/examples-stations-then-model.png" "$section"
    for colour in "${section_colours[@]:0:3}"; do
        IFS=: read -r hex least what <<<"$colour"
        (( $(count_colour "$shots/examples-stations-then-model.png" "$hex") > least )) || return 1
    done
}
e2e_until 20 bodies_shown || e2e_fail "the section does not show the three bodies of the model after the stations"
echo "stations then model: the model window reads '$title', the section shows the three bodies"
e2e_step "Ctrl+Q"
e2e_focus "$model"
e2e_x xdotool key --clearmodifiers ctrl+q
e2e_expect_exit "veltrano did not quit on Ctrl+Q after opening the stations and model"
echo "passed: the examples opened from the command line through scripts/run and by File > Open, the delimited text imported, the three bodies and both profiles on the section; the model's station crosses gone with its gravity window; a model after 60,000 stations read by File > Open"
