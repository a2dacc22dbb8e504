# Shell functions shared by the end-to-end scripts: each script sources this file,
# calls e2e_under_xvfb "$@" first, then e2e_setup, then e2e_start, and names each of its
# steps with e2e_step before it takes it.
# Needs Xvfb, xdotool and ImageMagick (import, convert, compare); e2e_close needs python3.
# Every call of an X client (xdotool, import, e2e_close's python3) goes through e2e_x.

e2e_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Runs the calling script again inside a virtual X server of its own, once. The server
# chooses a free display itself and names it once it takes connections (-displayfd), so
# scripts started together, by CTest or by other users of the machine, never share or
# race for one (xvfb-run -a can hand two of them the same number). The server does not
# reset when its last client goes (-noreset): a script that starts the program again
# right after one quit would otherwise find the display gone for a moment.
e2e_under_xvfb() {
    if [[ -z "${VELTRANO_E2E_INSIDE:-}" ]]; then
        local tool server folder status=0
        for tool in Xvfb xdotool import convert compare; do
            command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
        done
        folder="$(mktemp -d)"
        Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/server.log" &
        server=$!
        trap 'kill "$server" 2>/dev/null; rm -rf "$folder"' EXIT
        trap 'exit 143' TERM INT
        display_named() { grep -qx '[0-9][0-9]*' "$folder/display"; }
        e2e_until 30 display_named || { echo "the virtual X server named no display in time"; cat "$folder/server.log"; exit 1; }
        export VELTRANO_E2E_INSIDE=1 DISPLAY=":$(head -n 1 "$folder/display")"
        bash "$0" "$@" || status=$?
        exit "$status"
    fi
}

# A scratch folder ($work, removed on exit), the screenshot folder ($shots: kept
# where the build asks, for a person to look at) and a fresh home with no preferences.
# Failures are reported on the script's own output ($e2e_report), also from a call whose
# output is taken or thrown away; one inside $(...) or a pipeline stops the script too
# (the signal, which hands the message over in $e2e_failure).
e2e_setup() {
    work="$(mktemp -d)"
    e2e_failure="$work/failure" e2e_waits="$work/waits-ran-out" e2e_step_name="" e2e_reported=""
    exec {e2e_report}>&1
    trap 'e2e_cleanup' EXIT
    trap 'e2e_fail "$(cat "$e2e_failure")"' USR1
    shots="${VELTRANO_E2E_SHOTS:-$work}"
    mkdir -p "$shots"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
    mkdir -p "$HOME"
    # A real X server, not the offscreen platform of the unit tests.
    unset QT_QPA_PLATFORM
    pid=""
}

# A script that stops on a failure e2e_fail did not report still names the step.
e2e_cleanup() {
    local status=$?
    if ((status != 0)) && [[ -z "$e2e_reported" ]]; then
        echo "${e2e_step_name:+step \"$e2e_step_name\": }stopped with exit status $status" >&"$e2e_report"
        e2e_report_waits >&"$e2e_report"
    fi
    if [[ -n "${pid:-}" ]] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}

# Names the step the script takes next: printed as it begins, and named by every failure
# in it, so that a failed or stopped run tells where it was.
e2e_step() {
    e2e_step_name="$1"
    echo "step: $1"
}

# Prints the message with the step's name and the program's output, keeps a screenshot,
# stops the program.
e2e_fail() {
    if [[ "$BASHPID" != "$$" ]]; then
        [[ -e "$e2e_failure" ]] || echo "$1" >"$e2e_failure"
        kill -USR1 "$$"
        exit 1
    fi
    e2e_reported=1
    {
        echo "${e2e_step_name:+step \"$e2e_step_name\" failed: }$1"
        e2e_report_waits
        timeout -k 1 5 import -window root "$shots/failure-$(date +%s%N).png" 2>/dev/null || true
        [[ ! -f "$work/out.txt" ]] || cat "$work/out.txt"
    } >&"$e2e_report"
    exit 1
}

# The script's line that led to the caller, and the functions in between ("magnetic.sh line
# 89 > e2e_until > calculated_changed").
e2e_where() {
    local frame where="${BASH_SOURCE[-1]##*/} line ${BASH_LINENO[-2]}"
    for ((frame = ${#FUNCNAME[@]} - 2; frame > 1; frame--)); do where+=" > ${FUNCNAME[frame]}"; done
    echo "$where"
}

# Runs one call of an X client with some seconds to answer (a loaded machine slows the X
# server); returns its exit status. A call that has not answered by then fails the step,
# naming the call and the script's line that led to it, instead of hanging the script until
# CTest stops it. A call does not wait for the program: waits poll through e2e_until.
e2e_call_seconds=20
e2e_x() {
    local status=0
    timeout -k 2 "$e2e_call_seconds" "$@" || status=$?
    if ((status == 124 || status == 137)); then
        e2e_fail "no answer within $e2e_call_seconds s from \"$*\" ($(e2e_where))"
    fi
    return "$status"
}

# Starts the program with the given arguments; sets $pid and $window (the model window).
e2e_start() {
    "$program" "$@" >"$work/out.txt" 2>&1 {e2e_report}>&- &
    pid=$!
    window="$(e2e_wait_window_for 10 '' )"
    [[ -n "$window" ]] || { kill -0 "$pid" 2>/dev/null || e2e_fail "veltrano ended before showing a window"; }
    [[ -n "$window" ]] || e2e_fail "no model window appeared"
}

# Waits up to 10 s for the program to end; fails with the message if it does not, or
# if it ends with an exit code other than 0.
e2e_expect_exit() {
    local status=0
    e2e_until 10 e2e_ended || e2e_fail "$1"
    wait "$pid" || status=$?
    pid=""
    [[ "$status" -eq 0 ]] || e2e_fail "exit code $status"
}
# Succeeds once the program has ended.
e2e_ended() { ! kill -0 "$pid" 2>/dev/null; }

# Waits up to 5 s until the window's title matches the glob; prints the title.
e2e_wait_title() {
    local id="$1" pattern="$2"
    e2e_title_is() {
        e2e_title="$(e2e_x xdotool getwindowname "$id" 2>/dev/null || true)"
        # shellcheck disable=SC2053
        [[ "$e2e_title" == $pattern ]]
    }
    e2e_until 5 e2e_title_is || true
    echo "$e2e_title"
}

# Prints the id of a visible window of the program whose title matches the name (a regular
# expression; empty: any title), other than the ids given after it; prints nothing after 5 s.
e2e_wait_window() { e2e_wait_window_for 5 "$@"; }
# The same, waiting up to the given seconds, and no longer once the program has ended.
e2e_wait_window_for() {
    local seconds="$1" name="$2"
    shift 2
    e2e_window_found() {
        local id
        if [[ -n "$name" ]]; then
            e2e_found="$(e2e_x xdotool search --onlyvisible --name "$name" 2>/dev/null || true)"
        else
            e2e_found="$(e2e_x xdotool search --onlyvisible --class veltrano 2>/dev/null || true)"
        fi
        for id in "$@"; do e2e_found="$(grep -vx "$id" <<<"$e2e_found" || true)"; done
        e2e_found="$(head -n 1 <<<"$e2e_found")"
        [[ -n "$e2e_found" ]] || { [[ -n "${pid:-}" ]] && e2e_ended; }
    }
    e2e_found=""
    e2e_until "$seconds" e2e_window_found "$@" || true
    echo "$e2e_found"
}

# Clicks on one spot come apart by more than the double-click time (400 ms), or two
# would make a double click: this pause is part of the input, not a wait for the program.
pause_past_double_click() { sleep 0.5; }

# Runs the command (with its arguments) every 0.1 s until it succeeds; returns 1 when it
# has not succeeded within the given seconds, or at once after a failure inside $(...) (the
# script stops on it when the $(...) ends). Every wait of the scripts goes through it or
# through the waits above: none sleeps for a fixed time and hopes.
# The seconds are what the step needs on an idle machine; each wait grants
# VELTRANO_E2E_PATIENCE times as many (2 unless set), since a machine busy with other work
# answers later, and a wait that passes ends as soon as its condition holds. A wait that runs
# out is noted ($e2e_waits, kept across $(...)), and a failure of the script names it: a check
# that fails after a wait whose outcome it reads says that the wait ran out first.
e2e_patience="${VELTRANO_E2E_PATIENCE:-2}"
e2e_until() {
    local seconds=$(($1 * e2e_patience)) end
    shift
    end=$((SECONDS + seconds))
    until "$@"; do
        [[ ! -e "${e2e_failure:-}" ]] || return 1
        if ((SECONDS >= end)); then
            [[ -z "${e2e_waits:-}" ]] \
                || echo "${e2e_step_name:+step \"$e2e_step_name\": }the wait for \"$*\" ran out after $seconds s ($(e2e_where))" >>"$e2e_waits"
            return 1
        fi
        sleep 0.1
    done
}

# The waits of the script that ran out, if any, each on a line of its own.
e2e_report_waits() {
    [[ -s "${e2e_waits:-}" ]] || return 0
    echo "waits that ran out before it, the latest last:"
    tail -n 5 "$e2e_waits" | sed 's/^/  /'
}

# The program's visible windows (menus and pop-ups included), one id a line, sorted.
e2e_windows() { e2e_x xdotool search --onlyvisible --class veltrano 2>/dev/null | sort || true; }
# Succeeds once a window is visible that was not among the given ids (one a line).
e2e_new_window() { [[ -n "$(comm -13 <(echo "$1") <(e2e_windows))" ]]; }
# Succeeds once a window is visible and painted that was not among the given ids (one a line),
# and sets $e2e_found to it (the last such as they are listed). A window shown for a moment
# that is gone by the time it is read (a file dialog's completion list) is passed over.
e2e_new_painted_window() {
    local id
    e2e_found=""
    for id in $(comm -13 <(echo "$1") <(e2e_windows) | tac); do
        if e2e_painted "$id"; then
            e2e_found="$id"
            return 0
        fi
    done
    return 1
}
# Succeeds while the window is visible.
e2e_shown() { e2e_windows | grep -qx "$1"; }

# No window manager here: the window is given the keyboard focus directly; waits up to 5 s
# until it has it (and goes on without: the step's own check tells).
e2e_focus() {
    local id="$1"
    e2e_x xdotool windowfocus "$id" 2>/dev/null || true
    e2e_has_focus() { [[ "$(e2e_x xdotool getwindowfocus -f 2>/dev/null || true)" == "$id" ]]; }
    e2e_until 5 e2e_has_focus || true
}

# Asks the window to close, as a window manager's close box does (WM_DELETE_WINDOW; xdotool's
# windowclose destroys the window under the program instead).
e2e_close() {
    command -v python3 >/dev/null || e2e_fail "missing python3"
    e2e_x python3 - "$1" <<'PY' || e2e_fail "could not ask window $1 to close"
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


class Data(ctypes.Union):
    _fields_ = [("l", ctypes.c_long * 5)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", Data)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


display = x11.XOpenDisplay(None)
if not display:
    sys.exit(1)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data.l[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
PY
}

# Succeeds once the window has been painted: its picture holds more than two colours.
# import, given the id of a window that is gone, asks for a window to be clicked instead and
# waits for the click: a dialog that closed before or while it was read (a progress dialog,
# a prompt) is not painted, and the wait that polls this goes on, rather than the step failing.
e2e_painted() {
    local colours
    xwininfo -id "$1" >/dev/null 2>&1 || return 1
    colours="$(timeout -k 2 "$e2e_call_seconds" import -window "$1" png:- 2>/dev/null \
        | convert png:- -format '%k' info: 2>/dev/null || echo 0)"
    ((colours > 2))
}

# Opens the menu by its mnemonic (alt+the underlined letter of its title: f File, e Edit,
# u Units, v View, w Window, h Help), waits for it to show, then presses the keys that
# follow (an item's own letter, or arrows and Return).
# Nothing depends on where the titles sit, so any font will do.
e2e_menu() {
    local id="$1" menu="$2" before
    shift 2
    e2e_focus "$id"
    before="$(e2e_windows)"
    e2e_x xdotool key --clearmodifiers "alt+$menu"
    e2e_until 5 e2e_new_window "$before" || e2e_fail "alt+$menu opened no menu"
    e2e_x xdotool key --clearmodifiers "$@"
}

# Types the path into the focused file dialog and presses Return until the dialog has gone
# (the first Return may only take the completion the dialog offers for the typed path).
e2e_open_in_dialog() {
    local dialog="$1" path="$2" _
    e2e_focus "$dialog"
    e2e_x xdotool type --delay 5 "$path"
    dialog_gone() { ! e2e_shown "$dialog"; }
    for _ in 1 2 3; do
        e2e_shown "$dialog" || return 0
        e2e_focus "$dialog"
        e2e_x xdotool key --clearmodifiers Return
        e2e_until 3 dialog_gone && return 0
    done
    e2e_fail "the file dialog did not take $path"
}

# Pixels of one exact colour, and dark ones (axis lines, ticks and titles).
count_colour() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:; }
count_dark() { convert "$1" -colorspace Gray -threshold 25% -negate -format '%[fx:int(mean*w*h+0.5)]' info:; }
# How many pixels differ between two pictures (or two crops of them).
count_changed() { compare -metric AE "$1" "$2" null: 2>&1 | sed 's/[^0-9].*//' || true; }

# Takes screenshots into FILE, of the whole screen or of the window given after it, until
# two in a row are alike: the screen has settled (drawing done, or an input whose outcome
# is "nothing changes" has had its chance to change something).
e2e_settled_shot() {
    local file="$1" which="${2:-root}"
    e2e_x import -window "$which" "$file"
    e2e_shot_unchanged() {
        cp "$file" "$file.previous.png"
        e2e_x import -window "$which" "$file"
        [[ "$(count_changed "$file.previous.png" "$file")" == 0 ]]
    }
    e2e_until 10 e2e_shot_unchanged || true
    rm -f "$file.previous.png"
}
