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
# with one header line skipped, and the section shows the bodies and both profiles again.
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

# Prints the id of a visible window whose title matches, other than the ids given after
# it, waiting up to the number of seconds given first; prints nothing when none comes
# or the program has ended.
wait_window_for() {
    local seconds="$1" name="$2" found="" _ id
    shift 2
    for _ in $(seq 1 $((seconds * 10))); do
        found="$(xdotool search --onlyvisible --name "$name" 2>/dev/null || true)"
        for id in "$@"; do found="$(grep -vx "$id" <<<"$found" || true)"; done
        found="$(head -n 1 <<<"$found")"
        [[ -n "$found" ]] && break
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    echo "$found"
}

# Opens a menu of the window by its Alt mnemonic, waits until it shows, then presses the keys.
menu_keys() {
    local id="$1" title="$2" before after _
    shift 2
    before="$(xdotool search --onlyvisible --class veltrano 2>/dev/null | sort)"
    timeout 5 xdotool windowfocus --sync "$id" 2>/dev/null || true
    timeout 5 xdotool key --clearmodifiers "alt+$title"
    for _ in $(seq 1 50); do
        after="$(xdotool search --onlyvisible --class veltrano 2>/dev/null | sort)"
        [[ "$after" != "$before" ]] && break
        sleep 0.1
    done
    [[ "$after" != "$before" ]] || e2e_fail "Alt+$title opened no menu"
    timeout 5 xdotool key --clearmodifiers "$@"
}

# Keeps a picture of the window once two pictures in a row are the same (drawing done).
settle_shot() {
    local id="$1" out="$2" _ same=""
    import -window "$id" "$work/settle-a.png"
    for _ in $(seq 1 50); do
        sleep 0.2
        import -window "$id" "$work/settle-b.png"
        same="$(count_changed "$work/settle-a.png" "$work/settle-b.png")"
        [[ "$same" == 0 ]] && break
        mv "$work/settle-b.png" "$work/settle-a.png"
    done
    cp "$work/settle-b.png" "$out"
}

# Types a path into the file dialog that the last command opened.
choose_file() {
    local path="$1" dialog
    shift
    dialog="$(wait_window_for 10 'Open|open|Choose|Select' "$@")"
    [[ -n "$dialog" ]] || e2e_fail "no file dialog"
    timeout 5 xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    timeout 5 xdotool type --delay 5 "$path"
    timeout 5 xdotool key --clearmodifiers Return
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name 'Open|open|Choose|Select' 2>/dev/null | grep -qx "$dialog" || return 0
        sleep 0.1
    done
    e2e_fail "the file dialog stayed open"
}

# View > Induced Magnetics and Window > Section from the model window, then the section's
# picture: the three bodies in their colours, both profiles with calculated and observed values.
check_section() {
    local model="$1" shot="$2" section colour count
    menu_keys "$model" v i
    menu_keys "$model" w s
    section="$(wait_window_for 10 'Cross section')"
    [[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
    timeout 5 xdotool windowsize --sync "$section" 900 760 2>/dev/null || true
    timeout 5 xdotool windowraise "$section" 2>/dev/null || true
    settle_shot "$section" "$shot"
    # Basin fill, basement block, dike; calculated values; gravity and magnetic observed.
    for colour in '#E6BE5A:5000:the basin' '#AA503C:5000:the basement block' '#3C5AC8:300:the dike' \
        '#0000FF:200:the calculated profiles' '#7F7FFF:300:the observed gravity' \
        '#FF7070:300:the observed magnetic field'; do
        IFS=: read -r hex least what <<<"$colour"
        count="$(count_colour "$shot" "$hex")"
        echo "  $what: $count px of $hex"
        (( count > least )) || e2e_fail "the section does not show $what"
    done
}

# --- 1. From the command line, with paths relative to the folder the command is typed in.
if [[ "$program" -ef "$root/build/src/app/veltrano" ]]; then
    echo "starting: (cd tests/e2e && bash scripts/run ../../examples/basin-model.txt ../../examples/basin-magnetics.txt)"
    (cd "$here" && exec bash "$root/scripts/run" ../../examples/basin-model.txt ../../examples/basin-magnetics.txt) \
        >"$work/out.txt" 2>&1 &
else
    echo "starting: (cd tests/e2e && veltrano ../../examples/basin-model.txt ../../examples/basin-magnetics.txt)"
    (cd "$here" && exec "$program" ../../examples/basin-model.txt ../../examples/basin-magnetics.txt) \
        >"$work/out.txt" 2>&1 &
fi
pid=$!
# scripts/run first makes sure the build is up to date.
model="$(wait_window_for 300 'basin-model')"
[[ -n "$model" ]] || e2e_fail "the example model did not open from the command line"
gravity="$(wait_window_for 10 'basin-model' "$model")"
[[ -n "$gravity" ]] || e2e_fail "the gravity stations of the model file opened no gravity data window"
magnetic="$(wait_window_for 10 'basin-magnetics')"
[[ -n "$magnetic" ]] || e2e_fail "the magnetic data file opened no magnetic data window"
# The model window and the gravity data window both carry the file's name: the model
# window is the wider one.
if (( $(xdotool getwindowgeometry "$gravity" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') > \
      $(xdotool getwindowgeometry "$model" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') )); then
    swap="$model"; model="$gravity"; gravity="$swap"
fi
echo "command line: model $model, gravity data $gravity, magnetic data $magnetic"
check_section "$model" "$shots/examples-command-line.png"
timeout 5 xdotool windowfocus --sync "$model" 2>/dev/null || true
timeout 5 xdotool key --clearmodifiers ctrl+q
e2e_expect_exit "veltrano did not quit on Ctrl+Q after opening the examples"

# --- 2. By File > Open and File > Import Delimited Text, without the preferences that
# quitting wrote (they keep View > Induced Magnetics on).
rm -rf "$HOME" && mkdir -p "$HOME"
e2e_start
model="$window"
menu_keys "$model" f o
choose_file "$examples/basin-model.txt" "$model"
title="$(e2e_wait_title "$model" '*basin-model.txt*')"
[[ "$title" == *basin-model.txt* ]] || e2e_fail "File > Open did not read the example model"
gravity="$(wait_window_for 10 'basin-model' "$model")"
[[ -n "$gravity" ]] || e2e_fail "File > Open of the model opened no gravity data window"
menu_keys "$model" f o
choose_file "$examples/basin-magnetics.txt" "$model" "$gravity"
magnetic="$(wait_window_for 10 'basin-magnetics')"
[[ -n "$magnetic" ]] || e2e_fail "File > Open of the magnetic file opened no magnetic data window"
echo "File > Open: model $model, gravity data $gravity, magnetic data $magnetic"

# File > Import Delimited Text... is the item after Open in the data window's File menu.
menu_keys "$gravity" f Down Return
choose_file "$examples/basin-gravity-survey.csv" "$model" "$gravity" "$magnetic"
import="$(wait_window_for 10 'Delimited text import')"
[[ -n "$import" ]] || e2e_fail "the import dialog did not appear"
timeout 5 xdotool windowfocus --sync "$import" 2>/dev/null || true
# The delimiter field has the focus and keeps Tab for itself; going back through the
# dialog's order (elevation units, OK, Cancel, distance units, the three columns) reaches
# Lines to skip, whose text is selected on focus.
timeout 5 xdotool key --clearmodifiers shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
timeout 5 xdotool type "1"
import -window "$import" "$shots/examples-import-dialog.png"
timeout 5 xdotool key --clearmodifiers Return
title="$(e2e_wait_title "$gravity" '*basin-gravity-survey.csv*')"
[[ "$title" == *basin-gravity-survey.csv* ]] || e2e_fail "the import did not read the delimited text file (title '$title')"
xdotool search --onlyvisible --name 'Delimited text import' >/dev/null 2>&1 && e2e_fail "the import dialog stayed open"
check_section "$model" "$shots/examples-file-open.png"
echo "passed: the examples opened from the command line through scripts/run and by File > Open, the delimited text imported, the three bodies and both profiles on the section"
