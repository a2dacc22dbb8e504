#!/usr/bin/env bash
# Starts the real program under a virtual X server with a model file on its command
# line, checks that its window shows that model, quits it with the Quit shortcut and
# checks the exit code and the preferences file.
# Usage: start_and_quit.sh <path to veltrano>
# VELTRANO_E2E_SCREENSHOT=<file.png> keeps the screenshot.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [[ -z "${VELTRANO_E2E_INSIDE:-}" ]]; then
    for tool in xvfb-run xdotool import convert; do
        command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
    done
    export VELTRANO_E2E_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$here/start_and_quit.sh" "$program"
fi
# A model in direct mode with two bodies: Block A and Dike_B.
model="$here/../modelwindow/block_and_dike_model.txt"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
# A real X server this time, not the offscreen platform of the unit tests.
unset QT_QPA_PLATFORM

"$program" "$model" >"$work/out.txt" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 100); do
    window="$(xdotool search --onlyvisible --class veltrano 2>/dev/null | head -n 1 || true)"
    [[ -n "$window" ]] && break
    kill -0 "$pid" 2>/dev/null || { echo "veltrano ended before showing a window"; cat "$work/out.txt"; exit 1; }
    sleep 0.1
done
[[ -n "$window" ]] || { echo "no model window appeared"; kill "$pid"; exit 1; }
# The window takes the model file's name once the file is read.
title=""
for _ in $(seq 1 50); do
    title="$(xdotool getwindowname "$window" 2>/dev/null || true)"
    [[ "$title" == *block_and_dike_model.txt* ]] && break
    sleep 0.1
done
echo "model window: $window ($title)"
[[ "$title" == *block_and_dike_model.txt* ]] || { echo "the model file was not opened"; cat "$work/out.txt"; kill "$pid"; exit 1; }
sleep 0.5

# The screen must show the window, not only the empty root.
import -window root "$work/screen.png"
colours="$(convert "$work/screen.png" -format '%k' info:)"
lit="$(convert "$work/screen.png" -colorspace Gray -threshold 50% -format '%[fx:mean]' info:)"
echo "screenshot: $colours colours, lit fraction $lit"
[[ -z "${VELTRANO_E2E_SCREENSHOT:-}" ]] || cp "$work/screen.png" "$VELTRANO_E2E_SCREENSHOT"
if (( colours < 3 )) || awk "BEGIN { exit !($lit < 0.05) }"; then
    echo "the screen shows no window"
    exit 1
fi

timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
timeout 5 xdotool key --clearmodifiers ctrl+q

for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "veltrano did not quit on Ctrl+Q"
    kill "$pid"
    exit 1
fi
status=0
wait "$pid" || status=$?
[[ "$status" -eq 0 ]] || { echo "exit code $status"; cat "$work/out.txt"; exit 1; }

prefs="$XDG_CONFIG_HOME/VeltranoPrefs"
[[ -f "$prefs" ]] || { echo "no preferences file at $prefs"; ls -laR "$HOME"; exit 1; }
records="$(wc -l <"$prefs")"
head -n 1 "$prefs" | grep -qx 'SigDigits,3' || { echo "unexpected preferences:"; cat "$prefs"; exit 1; }
# The model's field is given directly, which the preferences keep in three records.
grep -qx 'useMagDecInc,true' "$prefs" || { echo "the model's field mode was not kept:"; cat "$prefs"; exit 1; }
[[ "$records" -eq 17 ]] || { echo "expected 17 records, found $records"; cat "$prefs"; exit 1; }
echo "passed: model window shown with the model, quit with exit code 0, $records preference records written"
