#!/usr/bin/env bash
# Long work as a user sees it, in the real program under a virtual X server: starts with a
# model of 200 bodies of 1,000 vertices each and a gravity data file of 3 stations, then opens,
# with File > Open from the gravity data window, a file of 100,000 stations. Computing every
# body at every station takes far longer than two seconds (on 8 cores, too), so the progress
# dialog comes up; Escape (its Cancel) closes it, and the gravity data window (its title, its
# station count, its list and misfit) and the model window are as they were before, pixel for
# pixel. A station count of 100,000 typed in the data window and cancelled the same way leaves
# the count field showing the count held, the window as it was. Then magnetic stations opened while Induced Magnetics is off (their window shows them),
# and View > Induced Magnetics, its progress dialog cancelled (computing 200,000 vertices at
# 40,000 stations takes about ten seconds on 8 idle cores, so this dialog comes up on a fast
# machine too): every window is shown as it was,
# the magnetic data window too, pixel for pixel. Then File > Open of a file of 400 bodies and
# 120,000 gravity stations, more than a window takes: its message ("…only the first 100000 were
# read.") comes once the progress dialog is gone, the model window and the gravity data window
# titled with the file (the message came over the dialog at 100 %, the windows half changed).
# The program then takes input again: Ctrl+Q quits it without a prompt (nothing is unsaved).
# The calculated values take 200 x 100,000 x 8 bytes, 160 MB, and the 40,000 magnetic stations
# 200 x 40,000 x 24 bytes, 192 MB.
# Started again over 200 bodies of 8,000 vertices, Window > Gravity Data (11 stations): 3,000
# typed in its count field with Return (a count of a few thousand stations takes well over two
# seconds there, so the progress dialog comes up); while the dialog is up the field is clicked,
# 3370 typed and Tab pressed, then Cancel clicked: the field shows 11. The keys are then left to
# the window under the pointer, as a window manager may leave them once a dialog has gone (Qt
# counts no window active): 3370 typed over the field's text selected and Tab make the count
# (its progress dialog), the field shows 3370, and File > Save Data (after Edit > Paste Model Values) saves
# 3,370 stations.
# Usage: long_work_cancel.sh <path to veltrano>
# With VELTRANO_E2E_SHOTS set to a folder, the screenshots are kept there.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
e2e_under_xvfb "$@"
e2e_setup
model="$work/many_bodies.txt"
small="$work/three_stations.txt"
big="$work/many_stations.txt"
mags="$work/magnetic_stations.txt"
heavy="$work/heavy_bodies.txt"
saved="$work/saved_stations.txt"
both="$work/model_and_more_stations.txt"

# 200 round bodies side by side under the profile, each a polygon of the given number of vertices.
round_bodies() {
    awk -v bodies=200 -v vertices="$1" 'BEGIN {
        pi = atan2(0, -1)
        print "LeftEdge,0"; print "RightEdge,10000"; print "Bottom,4000"
        for (b = 1; b <= bodies; b++) {
            cx = (b - 0.5) * 10000 / bodies; cz = -(800 + 600 * (b % 3)); r = 0.4 * 10000 / bodies
            printf "Body,Body %d,%.2f,0.001,%d,0,0,0\n", b, 0.05 + 0.01 * (b % 7), vertices
            for (k = 0; k < vertices; k++)
                printf "X,%.3f,Z,%.3f\n", cx + r * cos(2 * pi * k / vertices), cz + r * sin(2 * pi * k / vertices)
            printf "Color,%d,90,%d\n", 60 + b % 150, 200 - b % 150
        }
    }'
}
round_bodies 1000 >"$model"
round_bodies 8000 >"$heavy"
printf 'NumberMeasurements,3\nGravity,1000,0,1.5\nGravity,5000,0,2.5\nGravity,9000,0,1.25\n' >"$small"
awk -v n=100000 'BEGIN {
    print "NumberMeasurements," n
    for (i = 0; i < n; i++) printf "Gravity,%.4f,0,%.4f\n", i * 10000 / n, 0.5 * sin(i / 300)
}' >"$big"
awk -v n=40000 'BEGIN {
    print "NumberMeasurements," n
    for (i = 0; i < n; i++) printf "Magnetic,%.4f,0,%.4f,-9999,-9999\n", i * 10000 / n, 20 * sin(i / 300)
}' >"$mags"

# 400 bodies of 50 vertices and 120,000 gravity stations in one file: 100,000 read, computed with
# the 40,000 magnetic stations open (2.8 billion station-edge pairs; 700 MB of values).
awk -v bodies=400 -v vertices=50 -v n=120000 'BEGIN {
    pi = atan2(0, -1)
    print "LeftEdge,0"; print "RightEdge,10000"; print "Bottom,4000"
    for (b = 1; b <= bodies; b++) {
        cx = (b - 0.5) * 10000 / bodies; cz = -(800 + 600 * (b % 3)); r = 0.4 * 10000 / bodies
        printf "Body,Sill %d,%.2f,0.001,%d,0,0,0\n", b, 0.05 + 0.01 * (b % 7), vertices
        for (k = 0; k < vertices; k++)
            printf "X,%.3f,Z,%.3f\n", cx + r * cos(2 * pi * k / vertices), cz + r * sin(2 * pi * k / vertices)
        printf "Color,%d,90,%d\n", 60 + b % 150, 200 - b % 150
    }
    print "NumberMeasurements," n
    for (i = 0; i < n; i++) printf "Gravity,%.4f,0,%.4f\n", i * 10000 / n, 0.5 * sin(i / 300)
}' >"$both"

e2e_step "a model of 200 bodies and a small gravity data file"
e2e_start "$model" "$small"
data="$(e2e_wait_window_for 20 'three_stations' "$window")"
[[ -n "$data" ]] || e2e_fail "no gravity data window titled with the small file's name"
e2e_until 10 e2e_painted "$data" || e2e_fail "the gravity data window shows nothing"
e2e_until 10 e2e_painted "$window" || e2e_fail "the model window shows nothing"
title_before="$(e2e_x xdotool getwindowname "$data")"
echo "gravity data window: $data ($title_before)"

# The windows as they are before, with the data window in front and focused (as it is again
# once the progress dialog is gone). The station count field: 80 by 22 at 365, 2 below the menu bar.
e2e_x xdotool windowraise "$data" 2>/dev/null || true
e2e_focus "$data"
e2e_settled_shot "$shots/long-work-data-before.png" "$data"
e2e_settled_shot "$shots/long-work-model-before.png" "$window"
eval "$(e2e_x xdotool getwindowgeometry --shell "$data")"
count_field="80x22+365+$((HEIGHT - 387 + 2))"
convert "$shots/long-work-data-before.png" -crop "$count_field" +repage "$work/count-before.png"

# Ctrl+O in the data window; sets $chooser to the file dialog once it is painted (it may come
# late after a cancelled long operation on a loaded machine).
open_chooser() {
    e2e_x xdotool key --clearmodifiers ctrl+o
    chooser="$(e2e_wait_window_for 20 'Open|open|Choose' "$window" "$data")"
    [[ -n "$chooser" ]] || e2e_fail "File > Open showed no file dialog"
    e2e_until 10 e2e_painted "$chooser" || e2e_fail "the file dialog shows nothing"
}

# File > Open of the big file from the data window, through the real file dialog.
e2e_step "File > Open of 100,000 stations"
shown_before="$(e2e_windows)"
e2e_focus "$data"
open_chooser
before="$(e2e_windows)"
e2e_open_in_dialog "$chooser" "$big"
asked=$SECONDS

# The progress dialog: a window of the program not shown before, once painted.
e2e_step "the progress dialog"
e2e_until 30 e2e_new_painted_window "$before" || e2e_fail "no progress dialog while the stations were computed"
progress="$e2e_found"
e2e_x import -window root "$shots/long-work-progress.png"
echo "progress dialog: $progress ($(e2e_x xdotool getwindowname "$progress")) after about $((SECONDS - asked)) s"
# It comes once the work has run for about two seconds: a whole second at least has passed.
(( SECONDS - asked >= 1 )) || e2e_fail "the progress dialog came at once, not after about two seconds"
[[ "$(e2e_x xdotool getwindowname "$data")" == "$title_before" ]] || e2e_fail "the data window changed its title before the work ended"

# Escape is the dialog's Cancel.
e2e_step "Escape in the progress dialog"
e2e_focus "$progress"
e2e_x xdotool key --clearmodifiers Escape
progress_gone() { ! e2e_shown "$progress"; }
e2e_until 10 progress_gone || e2e_fail "Escape did not close the progress dialog"
cancelled=$SECONDS

# As before: the title, the station count, the whole data window and the model window.
title_after="$(e2e_x xdotool getwindowname "$data")"
[[ "$title_after" == "$title_before" ]] || e2e_fail "after Cancel the data window is titled \"$title_after\", not \"$title_before\""
e2e_focus "$data"
e2e_settled_shot "$shots/long-work-data-after.png" "$data"
e2e_settled_shot "$shots/long-work-model-after.png" "$window"
convert "$shots/long-work-data-after.png" -crop "$count_field" +repage "$work/count-after.png"
count_changed_px=$(count_changed "$work/count-before.png" "$work/count-after.png")
data_changed_px=$(count_changed "$shots/long-work-data-before.png" "$shots/long-work-data-after.png")
model_changed_px=$(count_changed "$shots/long-work-model-before.png" "$shots/long-work-model-after.png")
echo "after Cancel: station count field $count_changed_px px, data window $data_changed_px px, model window $model_changed_px px changed"
(( count_changed_px == 0 )) || e2e_fail "Cancel left another station count"
(( data_changed_px == 0 )) || e2e_fail "Cancel left the gravity data window changed"
(( model_changed_px == 0 )) || e2e_fail "Cancel left the model window changed"
[[ "$(e2e_windows)" == "$shown_before" ]] || e2e_fail "other windows are shown after Cancel than before File > Open"

# A station count typed and its work cancelled: another count typed while the progress dialog is
# up is not taken, and after Cancel the field shows the count the window holds (3): leaving it
# commits that count, which makes no work and changes nothing shown.
e2e_step "a station count typed, another typed while it is computed, Cancel"
e2e_x xdotool windowraise "$data" 2>/dev/null || true
e2e_focus "$data"
eval "$(e2e_x xdotool getwindowgeometry --shell "$data")"
field_x=$((X + 365 + 40)) field_y=$((Y + HEIGHT - 387 + 2 + 11))
# Into the count field and out of it with Tab twice: the field commits what it shows, and the
# focus rests on Use Mean Offset, which shows it steadily.
leave_count_field() {
    e2e_x xdotool mousemove "$field_x" "$field_y" click 1
    e2e_x xdotool key --clearmodifiers Tab Tab
}
type_count() {
    e2e_x xdotool mousemove "$field_x" "$field_y" click 1
    e2e_x xdotool key --clearmodifiers ctrl+a
    e2e_x xdotool type "$1"
    e2e_x xdotool key --clearmodifiers "$2"
}
before="$(e2e_windows)"
leave_count_field
e2e_settled_shot "$shots/long-work-count-before.png" "$data"
[[ "$(e2e_windows)" == "$before" ]] || e2e_fail "leaving the count field as it was started work"
type_count 100000 Return
typed=$SECONDS
e2e_until 30 e2e_new_painted_window "$before" || e2e_fail "no progress dialog while 100,000 stations were computed"
progress="$e2e_found"
echo "progress dialog of the count after about $((SECONDS - typed)) s"
type_count 50000 Tab
e2e_focus "$progress"
e2e_x xdotool key --clearmodifiers Escape
e2e_until 10 progress_gone || e2e_fail "Escape did not close the progress dialog of the count"
e2e_focus "$data"
leave_count_field
e2e_settled_shot "$shots/long-work-count-after.png" "$data"
[[ "$(e2e_windows)" == "$before" ]] || e2e_fail "after Cancel the count field held a count that started work"
count_changed_px=$(count_changed "$shots/long-work-count-before.png" "$shots/long-work-count-after.png")
echo "after the count's Cancel: data window $count_changed_px px changed"
(( count_changed_px == 0 )) || e2e_fail "after the count's Cancel the data window shows another count or other stations"
[[ "$(e2e_x xdotool getwindowname "$data")" == "$title_before" ]] || e2e_fail "the count's Cancel changed the data window's title"

# Magnetic stations opened while Induced Magnetics is off: the magnetic data window shows them.
# View > Induced Magnetics computes every body at every one of them again; cancelled, the model
# came back but the magnetic data window was hidden. Every window is shown as it was.
e2e_step "File > Open of magnetic stations while Induced Magnetics is off"
before="$(e2e_windows)"
e2e_focus "$data"
open_chooser
e2e_open_in_dialog "$chooser" "$mags"
reading=$SECONDS
mag="$(e2e_wait_window_for 90 'magnetic_stations' $before)"
[[ -n "$mag" ]] || e2e_fail "no magnetic data window titled with the file's name"
# The read has ended once no other window of it (its progress dialog) is left.
read_done() { [[ "$(comm -13 <(echo "$before") <(e2e_windows))" == "$mag" ]]; }
e2e_until 90 read_done || e2e_fail "the magnetic stations were not read"
echo "magnetic stations read in about $((SECONDS - reading)) s"
e2e_x xdotool windowraise "$mag" 2>/dev/null || true
e2e_focus "$mag"
e2e_settled_shot "$shots/long-work-mag-before.png" "$mag"
shown_before="$(e2e_windows)"
mag_title="$(e2e_x xdotool getwindowname "$mag")"

e2e_step "View > Induced Magnetics, and Escape in its progress dialog"
e2e_menu "$window" v i
induced=$SECONDS
# The menu may still be shown while the work runs: the progress dialog is a window shown after it.
before="$(e2e_windows)"
e2e_until 30 e2e_new_painted_window "$before" || e2e_fail "no progress dialog while the magnetic stations were computed"
progress="$e2e_found"
e2e_x import -window root "$shots/long-work-induced-progress.png"
e2e_focus "$progress"
e2e_x xdotool key --clearmodifiers Escape
e2e_until 10 progress_gone || e2e_fail "Escape did not close the progress dialog"
echo "View > Induced Magnetics cancelled after about $((SECONDS - induced)) s"
e2e_until 5 e2e_shown "$mag" || e2e_fail "after Cancel the magnetic data window is hidden"
[[ "$(e2e_windows)" == "$shown_before" ]] || e2e_fail "other windows are shown after Cancel than before View > Induced Magnetics"
[[ "$(e2e_x xdotool getwindowname "$mag")" == "$mag_title" ]] || e2e_fail "the magnetic data window changed its title"
e2e_x xdotool windowraise "$mag" 2>/dev/null || true
e2e_focus "$mag"
e2e_settled_shot "$shots/long-work-mag-after.png" "$mag"
mag_changed_px=$(count_changed "$shots/long-work-mag-before.png" "$shots/long-work-mag-after.png")
echo "after Cancel: magnetic data window shown, $mag_changed_px px changed"
(( mag_changed_px == 0 )) || e2e_fail "Cancel left the magnetic data window changed"

# A model and more gravity stations than a window takes: the progress dialog, then the message
# about the stations left out, the dialog gone by then and the windows titled with the file.
e2e_step "File > Open of a model and 120,000 gravity stations"
e2e_focus "$data"
open_chooser
before="$(e2e_windows)"
e2e_open_in_dialog "$chooser" "$both"
opened=$SECONDS
# The progress dialog is the first new window with a title that stays: a window may come up and
# go at once as the chooser closes (the chooser's completion list, of no title, among others).
titled_new_window() {
    local id
    for id in $(comm -13 <(echo "$before") <(e2e_windows)); do
        if [[ -n "$(e2e_x xdotool getwindowname "$id" 2>/dev/null || true)" ]] && e2e_painted "$id"; then
            sleep 0.5
            e2e_shown "$id" || continue
            e2e_found="$id"
            return 0
        fi
    done
    return 1
}
e2e_until 30 titled_new_window || e2e_fail "no progress dialog while the file was read"
progress="$e2e_found"
echo "progress dialog: $progress ($(e2e_x xdotool getwindowname "$progress" 2>/dev/null || true)) after about $((SECONDS - opened)) s"
# shellcheck disable=SC2086
message="$(e2e_wait_window_for 90 '' $before "$progress")"
[[ -n "$message" ]] || e2e_fail "no message about the stations left out"
e2e_until 5 e2e_painted "$message" || true
e2e_x import -window root "$shots/long-work-stations-left-out.png"
echo "message: $message ($(e2e_x xdotool getwindowname "$message")) after about $((SECONDS - opened)) s"
! e2e_shown "$progress" || e2e_fail "the message came over the progress dialog"
for shown in "$window" "$data"; do
    name="$(e2e_x xdotool getwindowname "$shown")"
    [[ "$name" == *model_and_more_stations* ]] || e2e_fail "behind the message a window is titled \"$name\", not with the file read"
done
e2e_focus "$message"
e2e_x xdotool key --clearmodifiers Return
message_gone() { ! e2e_shown "$message"; }
e2e_until 10 message_gone || e2e_fail "Return did not close the message"

# Responsive again: Ctrl+Q quits, without a save prompt.
e2e_step "Ctrl+Q"
e2e_focus "$data"
e2e_x xdotool key --clearmodifiers ctrl+q
e2e_expect_exit "veltrano did not quit on Ctrl+Q after Cancel"

# A count typed where the keys reach a window Qt does not count active: started again over
# heavier bodies, the data window of 11 stations opened from the Window menu.
e2e_step "a model of 200 bodies of 8,000 vertices, and Window > Gravity Data"
e2e_start "$heavy"
# The model is read once no other window of the program (its progress dialog) is left.
only_model() { [[ "$(e2e_windows)" == "$window" ]]; }
e2e_until 60 only_model || e2e_fail "the model of 200 bodies of 8,000 vertices was not read"
e2e_until 10 e2e_painted "$window" || e2e_fail "the model window shows nothing"
e2e_menu "$window" w g
data="$(e2e_wait_window_for 20 'Gravity Data' "$window")"
[[ -n "$data" ]] || e2e_fail "Window > Gravity Data showed no gravity data window"
e2e_until 10 e2e_painted "$data" || e2e_fail "the gravity data window shows nothing"
e2e_x xdotool windowraise "$data" 2>/dev/null || true
eval "$(e2e_x xdotool getwindowgeometry --shell "$data")"
field_x=$((X + 365 + 40)) field_y=$((Y + HEIGHT - 387 + 2 + 11))
count_field="80x22+365+$((HEIGHT - 387 + 2))"
# No window manager here: once a dialog the program made active goes, X leaves the keyboard to
# the window under the pointer (its focus reverts to the root window) and Qt counts no window
# active, as a window manager may leave it. The field as it shows 11 so, for what follows.
root=$(($(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-fA-F]*\).*/\1/p')))
keys_to_the_pointer() {
    e2e_x xdotool mousemove "$field_x" "$field_y"
    e2e_focus "$root"
}
keys_to_the_pointer
e2e_settled_shot "$shots/long-work-eleven.png" "$data"
convert "$shots/long-work-eleven.png" -crop "$count_field" +repage "$work/count-eleven.png"

e2e_step "3000 typed with Return; 3370 typed and Tab while it is computed; Cancel clicked"
e2e_focus "$data"
before="$(e2e_windows)"
type_count 3000 Return
typed=$SECONDS
e2e_until 30 e2e_new_painted_window "$before" || e2e_fail "no progress dialog while 3,000 stations were computed"
progress="$e2e_found"
echo "progress dialog of the count of 3,000 after about $((SECONDS - typed)) s"
# The dialog takes the input: the click in the field and the keys change nothing.
type_count_clicked() {
    e2e_x xdotool mousemove "$field_x" "$field_y" click 1
    e2e_x xdotool type "$1"
    e2e_x xdotool key --clearmodifiers "$2"
}
type_count_clicked 3370 Tab
# Cancel: the dialog's button, at its bottom right.
eval "$(e2e_x xdotool getwindowgeometry --shell "$progress")"
e2e_x xdotool mousemove $((X + WIDTH - 50)) $((Y + HEIGHT - 20)) click 1
e2e_until 10 progress_gone || e2e_fail "a click on Cancel did not close the progress dialog"
keys_to_the_pointer
e2e_settled_shot "$shots/long-work-cancelled-3000.png" "$data"
convert "$shots/long-work-cancelled-3000.png" -crop "$count_field" +repage "$work/count-cancelled.png"
count_changed_px=$(count_changed "$work/count-eleven.png" "$work/count-cancelled.png")
echo "after Cancel: count field $count_changed_px px changed from 11"
(( count_changed_px == 0 )) || e2e_fail "after Cancel the count field does not show the 11 stations held"

e2e_step "3370 typed over the field's text selected, and Tab"
before="$(e2e_windows)"
# The keys reach the field, the focus of the window under the pointer: Ctrl+A selects its text
# (a click would make the window active).
e2e_x xdotool key --clearmodifiers ctrl+a
e2e_x xdotool type 3370
e2e_settled_shot "$shots/long-work-typed-3370.png" "$data"
convert "$shots/long-work-typed-3370.png" -crop "$count_field" +repage "$work/count-typed.png"
(( $(count_changed "$work/count-eleven.png" "$work/count-typed.png") > 0 )) || e2e_fail "3370 typed did not reach the count field"
e2e_x xdotool key --clearmodifiers Tab
typed=$SECONDS
e2e_until 30 e2e_new_painted_window "$before" || e2e_fail "3370 typed and Tab: no progress dialog, no count made"
progress="$e2e_found"
echo "progress dialog of the count of 3,370 after about $((SECONDS - typed)) s"
e2e_until 90 progress_gone || e2e_fail "the count of 3,370 did not end"
echo "3,370 stations computed in about $((SECONDS - typed)) s"
[[ "$(e2e_windows)" == "$before" ]] || e2e_fail "other windows are shown after the count of 3,370 than before it"
keys_to_the_pointer
e2e_settled_shot "$shots/long-work-made-3370.png" "$data"
convert "$shots/long-work-made-3370.png" -crop "$count_field" +repage "$work/count-made.png"
count_changed_px=$(count_changed "$work/count-typed.png" "$work/count-made.png")
echo "after the count: count field $count_changed_px px changed from 3370 as typed"
(( count_changed_px == 0 )) || e2e_fail "after the count of 3,370 the count field does not show 3370"

# The stations the window holds, as File > Save Data writes them. It saves changed stations:
# Edit > Paste Model Values changes them (each Observed value becomes the Calculated one).
e2e_step "Edit > Paste Model Values, File > Save Data"
e2e_menu "$data" e v
marked() { [[ "$(e2e_x xdotool getwindowname "$data")" == *"*" ]]; }
e2e_until 20 marked || e2e_fail "Edit > Paste Model Values did not mark the stations changed"
e2e_focus "$data"
before="$(e2e_windows)"
e2e_x xdotool key --clearmodifiers ctrl+s
e2e_until 20 e2e_new_painted_window "$before" || e2e_fail "File > Save Data showed no file dialog"
e2e_open_in_dialog "$e2e_found" "$saved"
saved_written() { [[ -s "$saved" ]]; }
e2e_until 20 saved_written || e2e_fail "File > Save Data wrote no file"
[[ "$(head -n 1 "$saved")" == "NumberMeasurements,3370" ]] || e2e_fail "the file saved begins \"$(head -n 1 "$saved")\", not NumberMeasurements,3370"
saved_stations=$(grep -c '^Gravity,' "$saved" || true)
echo "saved: $saved_stations stations"
(( saved_stations == 3370 )) || e2e_fail "the file saved holds $saved_stations stations, not 3,370"

e2e_step "Ctrl+Q after the count"
e2e_focus "$data"
e2e_x xdotool key --clearmodifiers ctrl+q
e2e_expect_exit "veltrano did not quit on Ctrl+Q after the count of 3,370"
echo "passed: 100,000 stations at 200 bodies brought the progress dialog; Escape cancelled in $((cancelled - asked)) s after the file was chosen, the data window ($title_before, its count and list) and the model window as before; View > Induced Magnetics over 40,000 magnetic stations cancelled, the magnetic data window shown as before; 400 bodies and 120,000 stations read, the message after the progress dialog; over 200 bodies of 8,000 vertices a count of 3,000 cancelled with a click showed 11, and 3370 typed then with Tab where Qt counted no window active made 3,370 stations; quit with exit code 0 each time"
