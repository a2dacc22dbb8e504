#!/usr/bin/env bash
# The magnetic data window in the real program under a virtual X server: starts with a
# model of two magnetised bodies, turns on View > Induced Magnetics, opens Window >
# Magnetic Data, chooses "Vertical field" in the component popup and checks that the
# Calculated column changes, types an observed value and checks that the misfit label
# changes and the window is marked changed; opens a magnetic data file with File > Open
# through the real file dialog, answers the save prompt that the typed value brings with
# Don't Save, and checks that the window takes its name and stations, unmarked;
# opens Window > Section from the magnetic window and checks that the magnetic pane shows
# the observed points (#FF7070); opens Window > Gravity Data too, so that both panes show,
# makes the section window small (700x650, then 520x430) and finds the section's bodies
# (#C83C3C, #285AC8) on the screenshots. Over stations without an observed value the misfit
# shows no number, and View > Remanent Magnetics (on, off) and Vertical field leave it so;
# examples/basin-magnetics.txt (the total field alone) read with Total field shown, then
# Vertical field chosen: the Observed column empty, the misfit as over no observed value.
# Quits with the Quit shortcut.
# Usage: magnetic.sh <path to veltrano>
# With VELTRANO_E2E_SHOTS set to a folder, the screenshots are kept there.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
e2e_under_xvfb "$@"
model="$here/../modelwindow/block_and_dike_model.txt"
e2e_setup
e2e_step "the model file named on the command line"
e2e_start "$model"
title="$(e2e_wait_title "$window" "*block_and_dike_model.txt*")"
[[ "$title" == *block_and_dike_model.txt* ]] || e2e_fail "the model file was not opened"

# View > Induced Magnetics, then Window > Magnetic Data, both from the model window.
e2e_step "View > Induced Magnetics and Window > Magnetic Data"
e2e_menu "$window" v i
# The menu has closed when only the model window is shown again.
menus_closed() { [[ "$(e2e_windows)" == "$window" ]]; }
e2e_until 5 menus_closed || e2e_fail "View > Induced Magnetics left a menu open"
e2e_menu "$window" w m
mag="$(e2e_wait_window 'Magnetic Data' "$window")"
[[ -n "$mag" ]] || e2e_fail "Window > Magnetic Data showed no magnetic data window"
echo "magnetic data window: $mag ($(e2e_x xdotool getwindowname "$mag"))"
e2e_x xdotool windowraise "$mag" 2>/dev/null || true
e2e_focus "$mag"
e2e_until 10 e2e_painted "$mag" || e2e_fail "the magnetic data window shows nothing"
eval "$(e2e_x xdotool getwindowgeometry --shell "$mag")"
bar=$((HEIGHT - 387))
e2e_x import -window root "$shots/magnetic-opened.png"

# The Calculated column (the last of five equal columns) of the first rows.
calculated="88x120+$((X + 362))+$((Y + bar + 50 + 24))"
# The misfit label, 4..264 by 2..22 in the content.
label="260x20+$((X + 4))+$((Y + bar + 2))"
# The Observed column (the fourth, narrower beside a scroll bar), rows 2 to 6.
observed_cells="60x100+$((X + 275))+$((Y + bar + 50 + 24 + 30))"

# The new window's eleven stations have no observed value: the misfit shows no number (it
# read "RMS Misfit = 0 gammas" once the stations were computed again). View > Remanent
# Magnetics computes them again: the label stays as it was.
e2e_step "View > Remanent Magnetics over stations without an observed value"
e2e_settled_shot "$work/no-observed.png"
convert "$work/no-observed.png" -crop "$label" +repage "$work/label-none.png"
(( $(count_dark "$work/label-none.png") > 0 )) || e2e_fail "the misfit label shows nothing"
shown_windows="$(e2e_windows)"
menu_gone() { [[ "$(e2e_windows)" == "$shown_windows" ]]; }
for turn in on off; do
    e2e_menu "$window" v r
    e2e_until 5 menu_gone || e2e_fail "View > Remanent Magnetics left a menu open"
    e2e_x xdotool windowraise "$mag" 2>/dev/null || true
    e2e_settled_shot "$work/remanent-$turn.png"
    convert "$work/remanent-$turn.png" -crop "$label" +repage "$work/label-remanent.png"
    none_pixels=$(count_changed "$work/label-none.png" "$work/label-remanent.png")
    echo "remanent magnetics $turn: $none_pixels pixels of the misfit label changed"
    (( none_pixels == 0 )) || e2e_fail "with no observed value the misfit label changed (a number over nothing?)"
done
e2e_x import -window root "$shots/magnetic-opened.png"

# The component popup (4, 23, 123 by 19): open it and take the last item.
e2e_step "Vertical field in the component popup"
before="$(e2e_windows)"
e2e_x xdotool mousemove --window "$mag" 60 $((bar + 32)) click 1
e2e_until 5 e2e_new_window "$before" || e2e_fail "the component popup did not open"
e2e_x xdotool key --clearmodifiers End Return
convert "$shots/magnetic-opened.png" -crop "$calculated" +repage "$work/calc-before.png"
calculated_changed() {
    e2e_x import -window root "$shots/magnetic-vertical.png"
    convert "$shots/magnetic-vertical.png" -crop "$calculated" +repage "$work/calc-after.png"
    calc_pixels="$(count_changed "$work/calc-before.png" "$work/calc-after.png")"
    (( ${calc_pixels:-0} > 50 ))
}
e2e_until 10 calculated_changed || true
echo "after choosing Vertical field: $calc_pixels pixels of the Calculated column changed"
(( ${calc_pixels:-0} > 50 )) || e2e_fail "the Calculated column did not follow the component"
convert "$shots/magnetic-vertical.png" -crop "$label" +repage "$work/label-vertical.png"
(( $(count_changed "$work/label-none.png" "$work/label-vertical.png") == 0 )) \
    || e2e_fail "with no observed vertical field the misfit label shows something else than with none"

# Type an observed value into the first station's Observed cell (the fourth column).
# The click opens the cell's editor: wait until the window's picture changes, then type.
e2e_step "an observed value typed into the magnetic data window"
e2e_x import -window "$mag" "$work/mag-before-click.png"
e2e_x xdotool mousemove --window "$mag" 314 $((bar + 50 + 36)) click 1
editor_open() {
    e2e_x import -window "$mag" "$work/mag-clicked.png"
    (( $(count_changed "$work/mag-before-click.png" "$work/mag-clicked.png") > 0 ))
}
e2e_until 5 editor_open || true
e2e_x xdotool type --delay 50 "25"
e2e_x xdotool key --clearmodifiers Return
convert "$shots/magnetic-vertical.png" -crop "$label" +repage "$work/label-before.png"
misfit_shown() {
    e2e_x import -window root "$shots/magnetic-observed.png"
    convert "$shots/magnetic-observed.png" -crop "$label" +repage "$work/label-after.png"
    label_pixels="$(count_changed "$work/label-before.png" "$work/label-after.png")"
    (( ${label_pixels:-0} > 50 ))
}
e2e_until 10 misfit_shown || true
echo "after typing an observed value: $label_pixels pixels of the misfit label changed"
(( ${label_pixels:-0} > 50 )) || e2e_fail "the misfit label did not change"
[[ "$(e2e_x xdotool getwindowname "$mag")" == *"*" ]] || e2e_fail "the edit did not mark the magnetic data window changed"

# File > Open through the real file dialog: the file's name goes into the dialog's name field.
e2e_step "File > Open of a magnetic data file over the typed value, and Don't Save"
stations="$here/magnetic_stations.txt"
e2e_menu "$mag" f o
dialog="$(e2e_wait_window 'Open|open|Select|select|File|file' "$window" "$mag")"
[[ -n "$dialog" ]] || e2e_fail "File > Open showed no file dialog"
e2e_until 10 e2e_painted "$dialog" || e2e_fail "the file dialog shows nothing"
before="$(e2e_windows)"
e2e_open_in_dialog "$dialog" "$stations"
# The typed value is in no file: the save prompt comes first; Don't Save reads the file.
e2e_until 10 e2e_new_painted_window "$before" || e2e_fail "no save prompt when opening a data file over the typed value"
prompt="$e2e_found"
e2e_x import -window root "$shots/magnetic-open-prompt.png"
e2e_focus "$prompt"
e2e_x xdotool key --clearmodifiers alt+d
title="$(e2e_wait_title "$mag" "magnetic_stations.txt")"
echo "after File > Open: magnetic window '$title'"
[[ "$title" == magnetic_stations.txt ]] || e2e_fail "the magnetic data file was not read into the window (or left it marked)"
e2e_until 10 e2e_painted "$mag" || true
e2e_x import -window root "$shots/magnetic-file.png"

# Window > Section from the magnetic window: the magnetic pane shows the observed points.
e2e_step "Window > Section from the magnetic data window"
e2e_menu "$mag" w s
section="$(e2e_wait_window 'Cross section')"
[[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
e2e_x xdotool windowraise "$section" 2>/dev/null || true
observed_shown() {
    e2e_x import -window "$section" "$shots/magnetic-section.png"
    observed=$(count_colour "$shots/magnetic-section.png" '#FF7070')
    (( observed > 100 ))
}
e2e_until 10 observed_shown || true
echo "section window: $observed pixels of the observed magnetic points"
(( observed > 100 )) || e2e_fail "the magnetic pane shows no observed points"

# Both panes, then a small section window: the section and its bodies stay in sight.
e2e_step "Window > Gravity Data, then a small section window"
e2e_menu "$section" w g
grav="$(e2e_wait_window 'Gravity Data' "$window" "$mag" "$section")"
[[ -n "$grav" ]] || e2e_fail "Window > Gravity Data showed no gravity data window"
for size in "700 650" "520 430"; do
    e2e_x xdotool windowsize "$section" $size
    e2e_x xdotool windowraise "$section" 2>/dev/null || true
    shot="$shots/section-small-${size/ /x}.png"
    bodies_in_sight() {
        e2e_x import -window "$section" "$shot"
        block=$(count_colour "$shot" '#C83C3C')
        dike=$(count_colour "$shot" '#285AC8')
        (( block > 30 && dike > 30 ))
    }
    e2e_until 10 bodies_in_sight || true
    echo "section window at $size with both panes: $block pixels of the block, $dike of the dike"
    (( block > 30 && dike > 30 )) || e2e_fail "the section's bodies are not in sight at $size"
done

# basin-magnetics.txt holds the total field alone. Read with Total field shown, then Vertical
# field chosen: the Observed column shows nothing (it kept the total field's values), and the
# misfit shows no number (it read "0"), as over the stations without an observed value.
e2e_step "basin-magnetics.txt, then Vertical field: no observed value to show"
e2e_x xdotool windowraise "$mag" 2>/dev/null || true
e2e_focus "$mag"
choose_component() {
    local key="$1" before
    before="$(e2e_windows)"
    e2e_x xdotool mousemove --window "$mag" 60 $((bar + 32)) click 1
    e2e_until 5 e2e_new_window "$before" || e2e_fail "the component popup did not open"
    e2e_x xdotool key --clearmodifiers "$key" Return
    popup_closed() { [[ "$(e2e_windows)" == "$before" ]]; }
    e2e_until 5 popup_closed || e2e_fail "the component popup did not close"
}
choose_component Home
e2e_menu "$mag" f o
dialog="$(e2e_wait_window 'Open|open|Select|select|File|file' "$window" "$mag" "$section" "$grav")"
[[ -n "$dialog" ]] || e2e_fail "File > Open showed no file dialog"
e2e_until 10 e2e_painted "$dialog" || e2e_fail "the file dialog shows nothing"
e2e_open_in_dialog "$dialog" "$here/../../examples/basin-magnetics.txt"
title="$(e2e_wait_title "$mag" "basin-magnetics.txt")"
[[ "$title" == basin-magnetics.txt ]] || e2e_fail "basin-magnetics.txt was not read into the magnetic window"
e2e_x xdotool windowraise "$mag" 2>/dev/null || true
e2e_settled_shot "$shots/magnetic-basin-total.png"
convert "$shots/magnetic-basin-total.png" -crop "$observed_cells" +repage "$work/observed-total.png"
(( $(count_dark "$work/observed-total.png") > 20 )) || e2e_fail "the total field's observed values are not shown"
choose_component End
e2e_x xdotool windowraise "$mag" 2>/dev/null || true
e2e_settled_shot "$shots/magnetic-basin-vertical.png"
convert "$shots/magnetic-basin-vertical.png" -crop "$observed_cells" +repage "$work/observed-vertical.png"
convert "$shots/magnetic-basin-vertical.png" -crop "$label" +repage "$work/label-basin.png"
observed_dark=$(count_dark "$work/observed-vertical.png")
label_pixels=$(count_changed "$work/label-none.png" "$work/label-basin.png")
echo "Vertical field of a file with none: $observed_dark dark pixels in the Observed cells, $label_pixels pixels of the misfit label unlike no observed value's"
(( observed_dark == 0 )) || e2e_fail "the Observed column shows values of another component"
(( label_pixels == 0 )) || e2e_fail "the misfit shows a number over no observed value"

# Quit from the magnetic data window.
e2e_step "Ctrl+Q"
e2e_focus "$mag"
e2e_x xdotool key --clearmodifiers ctrl+q
e2e_expect_exit "veltrano did not quit on Ctrl+Q"
echo "passed: magnetic data window opened, no misfit shown over no observed value (also with remanence and the vertical field), component chosen, an observed value typed and the misfit shown, a magnetic data file opened over it past the save prompt, its observed points on the section, the bodies in sight in a small section window with both panes, a total-field file shown in the vertical field with empty Observed cells and no misfit, quit with exit code 0"
