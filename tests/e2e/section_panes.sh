#!/usr/bin/env bash
# The section's profile panes as a user meets them, in the real program under a virtual X
# server, with the example model (its gravity stations) and the example magnetic stations:
# View > Induced Magnetics and Window > Section show both panes. A new right edge typed in
# its field redraws the magnetic pane at once over the new range; Show All then
# gives back, pixel for pixel, the magnetic pane the window showed when it opened on the
# same bounds. In the model window, Delete Point on a vertex of "Basin fill" changes the
# gravity pane's calculated profile. Ctrl+Q and Don't Save end the program.
# Usage: section_panes.sh <path to veltrano>
# With VELTRANO_E2E_SHOTS set to a folder, the screenshots are kept there.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
e2e_under_xvfb "$@"
e2e_setup
examples="$here/../../examples"

# The rows of the section window's picture that the two panes take: "magnetic top, magnetic
# bottom, gravity top, gravity bottom", from the separator bars (rows of their grey #B6B6B6
# across the window; column 5 lies in every bar and beside every pane's plot).
pane_rows() {
    local shot="$1" top="$2"
    convert "$shot" -crop "1x$(convert "$shot" -format '%h' info:)+5+0" +repage txt:- \
        | awk -v top="$top" -F'[,:]' '
            /#B6B6B6/ { bar[$2] = 1 }
            END {
                n = 0; previous = -2
                for (y = top; y < 2000; y++) if (bar[y]) { if (y != previous + 1) starts[++n] = y; ends[n] = y; previous = y }
                if (n < 2) exit 1
                print top, starts[1] - 1, ends[1] + 1, starts[2] - 1
            }'
}
# A crop of rows from..to of a picture.
rows_of() { convert "$1" -crop "$(convert "$1" -format '%w' info:)x$(( $3 - $2 + 1 ))+0+$2" +repage "$4"; }

e2e_step "the example model and its magnetic stations"
e2e_start "$examples/basin-model.txt" "$examples/basin-magnetics.txt"
model="$window"
gravity="$(e2e_wait_window_for 10 'basin-model' "$model")"
[[ -n "$gravity" ]] || e2e_fail "the gravity stations of the model file opened no gravity data window"
magnetic="$(e2e_wait_window_for 10 'basin-magnetics')"
[[ -n "$magnetic" ]] || e2e_fail "the magnetic data file opened no magnetic data window"
# The model window and the gravity data window both carry the file's name: the model window
# is the wider one.
if (( $(e2e_x xdotool getwindowgeometry "$gravity" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') > \
      $(e2e_x xdotool getwindowgeometry "$model" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') )); then
    swap="$model"; model="$gravity"; gravity="$swap"
fi

e2e_step "View > Induced Magnetics and Window > Section"
e2e_menu "$model" v i
e2e_menu "$model" w s
section="$(e2e_wait_window_for 10 'Cross section')"
[[ -n "$section" ]] || e2e_fail "Window > Section showed no section window"
# The menu bar is on top of the content, 499 px high as the window opens.
e2e_until 5 e2e_painted "$section" || true
eval "$(e2e_x xdotool getwindowgeometry --shell "$section")"
bar=$(( HEIGHT - 499 ))
e2e_x xdotool windowsize --sync "$section" 900 760 2>/dev/null || true
e2e_x xdotool windowraise "$section" 2>/dev/null || true
e2e_until 5 e2e_painted "$section" || true
e2e_settled_shot "$shots/panes-opened.png" "$section"
eval "$(e2e_x xdotool getwindowgeometry --shell "$section")"
section_width=$WIDTH section_height=$HEIGHT
read -r mag_top mag_bottom grav_top grav_bottom <<<"$(pane_rows "$shots/panes-opened.png" "$bar")" \
    || e2e_fail "the section window shows no two panes with their bars"
echo "section window ${section_width}x${section_height}: magnetic pane rows $mag_top-$mag_bottom, gravity pane rows $grav_top-$grav_bottom"
(( mag_bottom - mag_top > 80 && grav_bottom - grav_top > 80 )) || e2e_fail "the panes are not shown"
rows_of "$shots/panes-opened.png" "$mag_top" "$mag_bottom" "$shots/panes-magnetic-opened.png"

# The Right field stands at the window's right edge in the row below the gravity pane's bar
# (7 px high): a click puts the keys there, Ctrl+A selects its text, and Tab leaves the
# field, which takes the bound.
e2e_step "a new right edge"
pause_past_double_click
e2e_x xdotool mousemove --window "$section" $(( section_width - 36 )) $(( grav_bottom + 20 )) click 1
e2e_x xdotool key --clearmodifiers ctrl+a
e2e_x xdotool type "6000"
e2e_x xdotool key --clearmodifiers Tab
magnetic_redrawn() {
    e2e_settled_shot "$shots/panes-right.png" "$section"
    rows_of "$shots/panes-right.png" "$mag_top" "$mag_bottom" "$shots/panes-magnetic-right.png"
    right_changed=$(count_changed "$shots/panes-magnetic-opened.png" "$shots/panes-magnetic-right.png")
    (( right_changed > 200 ))
}
e2e_until 10 magnetic_redrawn || e2e_fail "the magnetic pane kept its old range after a new right edge ($right_changed px changed)"
echo "a new right edge: $right_changed px of the magnetic pane changed"

# Show All (at the window's bottom right) gives back the bounds the window opened on.
e2e_step "Show All"
pause_past_double_click
e2e_x xdotool mousemove --window "$section" $(( section_width - 60 )) $(( section_height - 17 )) click 1
back_as_opened() {
    e2e_settled_shot "$shots/panes-show-all.png" "$section"
    rows_of "$shots/panes-show-all.png" "$mag_top" "$mag_bottom" "$shots/panes-magnetic-show-all.png"
    show_all_differs=$(count_changed "$shots/panes-magnetic-opened.png" "$shots/panes-magnetic-show-all.png")
    (( show_all_differs == 0 ))
}
e2e_until 10 back_as_opened || e2e_fail "after Show All the magnetic pane differs from the one the window opened with ($show_all_differs px)"
echo "Show All: the magnetic pane as the window opened with it"

# In the model window: the first row of the bodies list ("Basin fill"), its first vertex,
# then Delete Point. The form's places: the bodies list at 9,67, the vertex list at 9,242,
# each row 20 px below a heading; the Delete button at 143,210 (137 x 20).
e2e_step "Delete Point on a vertex of Basin fill"
rows_of "$shots/panes-show-all.png" "$grav_top" "$grav_bottom" "$shots/panes-gravity-before.png"
e2e_x xdotool windowraise "$model" 2>/dev/null || true
eval "$(e2e_x xdotool getwindowgeometry --shell "$model")"
model_bar=$(( HEIGHT - 449 ))
pause_past_double_click
e2e_x xdotool mousemove --window "$model" 60 $(( model_bar + 97 )) click 1
pause_past_double_click
e2e_x xdotool mousemove --window "$model" 60 $(( model_bar + 272 )) click 1
pause_past_double_click
e2e_x import -window "$model" "$shots/panes-model-vertex.png"
e2e_x xdotool mousemove --window "$model" 211 $(( model_bar + 220 )) click 1
e2e_x xdotool windowraise "$section" 2>/dev/null || true
gravity_redrawn() {
    e2e_settled_shot "$shots/panes-deleted.png" "$section"
    rows_of "$shots/panes-deleted.png" "$grav_top" "$grav_bottom" "$shots/panes-gravity-after.png"
    deleted_changed=$(count_changed "$shots/panes-gravity-before.png" "$shots/panes-gravity-after.png")
    (( deleted_changed > 50 ))
}
e2e_until 10 gravity_redrawn || e2e_fail "Delete Point left the gravity pane's calculated profile as it was ($deleted_changed px changed)"
title="$(e2e_wait_title "$model" '*basin-model.txt\*')"
[[ "$title" == *basin-model.txt\* ]] || e2e_fail "Delete Point did not change the model (title '$title')"
echo "Delete Point: $deleted_changed px of the gravity pane changed"

e2e_step "Ctrl+Q and Don't Save"
e2e_focus "$model"
e2e_x xdotool key --clearmodifiers ctrl+q
prompt_shown() {
    prompt="$(comm -13 <(printf '%s\n' "$model" "$gravity" "$magnetic" "$section" | sort) <(e2e_windows) | tail -n 1 || true)"
    [[ -n "$prompt" ]]
}
e2e_until 5 prompt_shown || e2e_fail "no save prompt after Ctrl+Q with a changed model"
e2e_until 5 e2e_painted "$prompt" || true
e2e_focus "$prompt"
e2e_x xdotool key --clearmodifiers alt+d
e2e_expect_exit "veltrano did not quit after Don't Save"
echo "passed: the magnetic pane redrawn at once after a new right edge and as opened after Show All, the gravity pane's profile changed by Delete Point, quit past the save prompt with exit code 0"
