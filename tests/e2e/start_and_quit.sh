#!/usr/bin/env bash
# Starts the real program under a virtual X server with a model file on its command
# line and checks that its window shows that model; types "0,25" into a density cell and
# checks that the stored density shows unchanged; opens Help > Guide; adds a body
# with the Add Body button and checks that the window shows it; turns on View >
# Induced Magnetics and checks that the field entries appear; opens Window > Gravity
# Data, types an observed value and checks that the misfit label changes; opens
# Window > Section and checks that both bodies show in their colours with the axis,
# also after the window is made taller; quits with
# the Quit shortcut, answers the two save prompts with Don't Save, and checks the exit code
# and the preferences file.
# Usage: start_and_quit.sh <path to veltrano>
# With VELTRANO_E2E_SHOTS set to a folder, the screenshots are kept there.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
e2e_under_xvfb "$@"
# A model in direct mode with two bodies: Block A and Dike_B.
model="$here/../modelwindow/block_and_dike_model.txt"
e2e_setup
e2e_step "the model file named on the command line"
e2e_start "$model"
# The window takes the model file's name once the file is read.
title="$(e2e_wait_title "$window" "*block_and_dike_model.txt*")"
echo "model window: $window ($title)"
[[ "$title" == *block_and_dike_model.txt* ]] || e2e_fail "the model file was not opened"

# The screen must show the window, not only the empty root.
screen_shows_window() {
    e2e_x import -window root "$shots/model-window.png"
    colours="$(convert "$shots/model-window.png" -format '%k' info:)"
    lit="$(convert "$shots/model-window.png" -colorspace Gray -threshold 50% -format '%[fx:mean]' info:)"
    (( colours >= 3 )) && awk "BEGIN { exit !($lit >= 0.05) }"
}
e2e_until 10 screen_shows_window || e2e_fail "the screen shows no window ($colours colours, lit fraction $lit)"
echo "screenshot: $colours colours, lit fraction $lit"

# Typing "0,25" into Block A's Density cell is refused: the cell shows the stored
# density again (.100), nothing changes and the window is not marked changed. The
# bodies list is 9, 67 in the content; with gravity alone in view its Density column
# takes the middle of the list, and the first row lies below the headings.
e2e_step "\"0,25\" typed into a density cell"
e2e_focus "$window"
eval "$(e2e_x xdotool getwindowgeometry --shell "$window")"
bar=$((HEIGHT - 449))
bodies="498x131+$((X + 9))+$((Y + bar + 67))"
# The row selected and the cell left unchanged with Return: the picture to compare with.
e2e_x xdotool mousemove --window "$window" 300 $((bar + 67 + 36)) click 1
e2e_x xdotool key --clearmodifiers Return
e2e_settled_shot "$shots/density-before.png"
convert "$shots/density-before.png" -crop "$bodies" +repage "$work/bodies-before.png"
pause_past_double_click
e2e_x xdotool mousemove --window "$window" 300 $((bar + 67 + 36)) click 1
e2e_x xdotool key --clearmodifiers ctrl+a
e2e_x xdotool type --delay 50 "0,25"
bodies_changed() {
    e2e_x import -window root "$shots/$1.png"
    convert "$shots/$1.png" -crop "$bodies" +repage "$work/bodies-$1.png"
    changed="$(count_changed "$work/bodies-before.png" "$work/bodies-$1.png")"
    changed="${changed:-0}"
}
typed_shown() { bodies_changed density-typed; (( changed > 20 )); }
e2e_until 10 typed_shown || true
typed_pixels="$changed"
e2e_x xdotool key --clearmodifiers Return
stored_shown() { bodies_changed density-after; (( changed < 20 )); }
e2e_until 10 stored_shown || true
density_pixels="$changed"
echo "density cell: $typed_pixels pixels changed while \"0,25\" was typed, $density_pixels after Return"
(( ${typed_pixels:-0} > 20 )) || e2e_fail "the typed text did not reach the density cell"
(( ${density_pixels:-0} < 20 )) || e2e_fail "the density cell does not show the stored value after \"0,25\""
[[ "$(e2e_x xdotool getwindowname "$window")" != *"*" ]] || e2e_fail "\"0,25\" changed the model"

# Help > Guide opens the help viewer on the start page.
e2e_step "Help > Guide"
e2e_menu "$window" h g
help="$(e2e_wait_window 'Help' "$window")"
[[ -n "$help" ]] || e2e_fail "Help > Guide showed no help viewer"
echo "help viewer: $help ($(e2e_x xdotool getwindowname "$help"))"
e2e_until 10 e2e_painted "$help" || e2e_fail "the help viewer shows nothing"
e2e_x import -window root "$shots/help-guide.png"
e2e_x xdotool windowclose "$help" 2>/dev/null || e2e_x xdotool windowkill "$help"
help_closed() { ! e2e_shown "$help"; }
e2e_until 5 help_closed || e2e_fail "the help viewer did not close"

e2e_step "Add Body"
e2e_focus "$window"
# Add Body: the button's centre is 73, 220 in the window's content, below the menu bar;
# the content is 449 pixels high, so the bar takes the rest of the window's height.
eval "$(e2e_x xdotool getwindowgeometry --shell "$window")"
bar=$((HEIGHT - 449))
e2e_x xdotool mousemove --window "$window" 73 $((bar + 220)) click 1
title="$(e2e_wait_title "$window" '*\*')"
[[ "$title" == *"*" ]] || e2e_fail "Add Body did not mark the model changed (title: $title)"
# The new body's row and its vertices change a good part of the window.
body_shown() {
    e2e_x import -window root "$shots/body.png"
    lit="$(convert "$shots/body.png" -colorspace Gray -threshold 50% -format '%[fx:mean]' info:)"
    changed_pixels="$(compare -metric AE "$shots/model-window.png" "$shots/body.png" null: 2>&1 || true)"
    awk "BEGIN { exit !($lit >= 0.05) }" && (( ${changed_pixels%%.*} > 500 ))
}
e2e_until 10 body_shown || true
echo "after Add Body: title '$title', lit fraction $lit, $changed_pixels pixels changed"
if awk "BEGIN { exit !($lit < 0.05) }"; then
    e2e_fail "the screen shows no window after Add Body"
fi
(( ${changed_pixels%%.*} > 500 )) || e2e_fail "the new body is not shown"

# View > Induced Magnetics: the field entries come into the strip above the bodies
# list (hidden while gravity alone is in view), and the model stays as it was.
e2e_step "View > Induced Magnetics"
e2e_menu "$window" v i
strip="522x60+$X+$((Y + bar))"
convert "$shots/body.png" -crop "$strip" +repage "$work/strip-before.png"
field_shown() {
    e2e_x import -window root "$shots/induced.png"
    convert "$shots/induced.png" -crop "$strip" +repage "$work/strip-after.png"
    field_pixels="$(compare -metric AE "$work/strip-before.png" "$work/strip-after.png" null: 2>&1 || true)"
    (( ${field_pixels%%.*} > 300 ))
}
e2e_until 10 field_shown || true
echo "after View > Induced Magnetics: $field_pixels pixels changed above the bodies list"
(( ${field_pixels%%.*} > 300 )) || e2e_fail "the field entries did not appear"
[[ "$(e2e_x xdotool getwindowname "$window")" == "$title" ]] || e2e_fail "a View change altered the title"

# Window > Gravity Data opens the gravity data window; typing an observed value
# into the first station's Observed cell computes the misfit, whose label changes.
e2e_step "Window > Gravity Data and an observed value"
e2e_menu "$window" w g
data="$(e2e_wait_window 'Gravity Data' "$window")"
[[ -n "$data" ]] || e2e_fail "Window > Gravity Data showed no data window"
echo "gravity data window: $data ($(e2e_x xdotool getwindowname "$data"))"
e2e_until 10 e2e_painted "$data" || e2e_fail "the gravity data window shows nothing"
e2e_focus "$data"
eval "$(e2e_x xdotool getwindowgeometry --shell "$data")"
databar=$((HEIGHT - 387))
# The misfit label's strip, 4..264 by 2..22 in the content, before and after the edit.
label="260x20+$((X + 4))+$((Y + databar + 2))"
e2e_x import -window root "$shots/gravity-data-opened.png"
# The Observed column (the fourth of five equal columns) of the first row, below the headings.
# The click opens the cell's editor: wait until the window's picture changes, then type.
e2e_x import -window "$data" "$work/data-before-click.png"
e2e_x xdotool mousemove --window "$data" 314 $((databar + 60 + 36)) click 1
editor_open() {
    e2e_x import -window "$data" "$work/data-clicked.png"
    (( $(count_changed "$work/data-before-click.png" "$work/data-clicked.png") > 0 ))
}
e2e_until 5 editor_open || true
e2e_x xdotool type --delay 50 "5"
e2e_x xdotool key --clearmodifiers Return
convert "$shots/gravity-data-opened.png" -crop "$label" +repage "$work/label-before.png"
misfit_shown() {
    e2e_x import -window root "$shots/gravity-data.png"
    convert "$shots/gravity-data.png" -crop "$label" +repage "$work/label-after.png"
    label_pixels="$(compare -metric AE "$work/label-before.png" "$work/label-after.png" null: 2>&1 || true)"
    (( ${label_pixels%%.*} > 50 ))
}
e2e_until 10 misfit_shown || true
echo "after typing an observed value: $label_pixels pixels of the misfit label changed"
(( ${label_pixels%%.*} > 50 )) || e2e_fail "the misfit label did not change"
[[ "$(e2e_x xdotool getwindowname "$data")" == *"*" ]] || e2e_fail "the edit did not mark the data window changed"

# Window > Section from the model window's menu: "Cross section" shows both bodies
# in their fill colours, the gravity profile pane above them and the axes.
e2e_step "Window > Section, then taller"
e2e_menu "$window" w s
section="$(e2e_wait_window 'Cross section')"
[[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
echo "section window: $section ($(e2e_x xdotool getwindowname "$section"))"
e2e_x xdotool windowraise "$section" 2>/dev/null || true
section_drawn() {
    local shot="$1"
    e2e_x import -window "$section" "$shot"
    block=$(count_colour "$shot" 'rgb(200,60,60)')
    dike=$(count_colour "$shot" 'rgb(40,90,200)')
    dark=$(count_dark "$shot")
    (( block > ${2:-200} && dike > ${3:-100} && dark > 300 ))
}
check_section() {
    local shot="$1"
    e2e_until 10 section_drawn "$@" || true
    echo "$(basename "$shot"): $(identify -format '%wx%h' "$shot"), block $block px, dike $dike px, dark $dark px"
    (( block > 200 && dike > 100 )) || e2e_fail "the bodies' colours are not on the section"
    (( dark > 300 )) || e2e_fail "no axis on the section"
}
check_section "$shots/section.png"
block_before=$block
dike_before=$dike
eval "$(e2e_x xdotool getwindowgeometry --shell "$section")"
e2e_x xdotool windowsize --sync "$section" "$WIDTH" $((HEIGHT + 200)) 2>/dev/null || e2e_x xdotool windowsize "$section" "$WIDTH" $((HEIGHT + 200))
check_section "$shots/section-taller.png" "$block_before" "$dike_before"
(( block > block_before && dike > dike_before )) || e2e_fail "the section did not grow with the window"

# Quit from the data window with its Quit shortcut.
e2e_step "Ctrl+Q and the two save prompts"
e2e_focus "$data"
e2e_x xdotool key --clearmodifiers ctrl+q
# The typed observed value and the added body are unsaved: the data window's save
# prompt comes up, then the model's; answer each with Don't Save.
answered=""
for which in data model; do
    prompt_shown() {
        prompt="$(e2e_windows | grep -vx "$window" | grep -vx "$data" | grep -vx "$section" | grep -vx "${answered:-none}" | tail -n 1 || true)"
        [[ -n "$prompt" ]]
    }
    e2e_until 5 prompt_shown || true
    [[ -n "$prompt" ]] || e2e_fail "no $which save prompt after Ctrl+Q"
    e2e_until 5 e2e_painted "$prompt" || true
    e2e_x import -window root "$shots/save-prompt-$which.png"
    e2e_focus "$prompt"
    e2e_x xdotool key --clearmodifiers alt+d
    answered="$prompt"
    prompt_gone() { ! e2e_shown "$prompt"; }
    e2e_until 3 prompt_gone || true
done

e2e_expect_exit "veltrano did not quit on Ctrl+Q"

e2e_step "the preferences file"
prefs="$XDG_CONFIG_HOME/VeltranoPrefs"
[[ -f "$prefs" ]] || { ls -laR "$HOME"; e2e_fail "no preferences file at $prefs (the home folder above)"; }
records="$(wc -l <"$prefs")"
head -n 1 "$prefs" | grep -qx 'SigDigits,3' || { cat "$prefs"; e2e_fail "unexpected preferences (above)"; }
[[ "$records" -eq 17 ]] || { cat "$prefs"; e2e_fail "expected 17 records, found $records (above)"; }
# The model's field is given directly, which the preferences keep in three records.
grep -qx 'useMagDecInc,true' "$prefs" || { cat "$prefs"; e2e_fail "the model's field mode was not kept (the preferences above)"; }
echo "passed: model file shown, \"0,25\" refused in a density cell, Help > Guide shown, a body added and shown, an observed value typed and the misfit shown, the section shown and grown, quit past the save prompt with exit code 0, $records preference records written"
