#!/usr/bin/env bash
# nudge-calls.sh <debug build dir>: the functions of src/ that run from a nudge's key press on
# the section canvas to the end of its handler (all a nudge does before the first paint), and
# their files, counted by callgrind over the nudge benchmark's digest run.
set -eu
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" --collect-atstart=no \
  '--toggle-collect=veltrano::SectionCanvas::Event_KeyDown(*)' \
  "$1/bench/veltrano_nudge_bench" --anomaly-digest=10,10,1000 > /dev/null 2>&1
# One line a function: its file in src/ and its name.
callgrind_annotate --inclusive=yes --threshold=100 "$tmp/cg.out" 2>/dev/null |
  grep -oE '(^|[ /])src/[a-z]+/[A-Za-z_]+\.(cpp|h):[^[]*' | sed -E 's#^[ /]##; s# +$##' | sort -u > "$tmp/functions.txt" || true
cut -d: -f1 "$tmp/functions.txt" > "$tmp/places.txt"
echo "functions in src/: $(wc -l < "$tmp/functions.txt")"
echo "files: $(sort -u "$tmp/places.txt" | wc -l)"
echo "functions per library:"
grep -oE '^src/[a-z]+/' "$tmp/places.txt" | sort | uniq -c
