#!/usr/bin/env bash
# drag-frames.sh <debug build dir>: our frames on the stack when the first gravity station
# recomputes the nudged body, from the key press on the section canvas down (the path a
# released drag takes from doneMovingPoint on), in src/ files only.
set -eu
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
exe="$1/bench/veltrano_nudge_bench"
QT_QPA_PLATFORM=offscreen gdb -batch -nx \
  -ex 'set breakpoint pending on' \
  -ex 'break veltrano::SectionCanvas::Event_KeyDown' \
  -ex 'run' \
  -ex 'break veltrano::Measurement::recalculateBody' \
  -ex 'continue' \
  -ex 'bt' \
  --args "$exe" --anomaly-digest=10,10,1000 2>&1 | grep -E '^#[0-9]+' > "$tmp/bt.txt"
grep -E ' at (/.*/|\.\./)src/' "$tmp/bt.txt" | sed -E 's/^#[0-9]+ +(0x[0-9a-f]+ in )?//; s/ \(.*\) at / at /' > "$tmp/frames.txt"
echo "frames in src/: $(wc -l < "$tmp/frames.txt")"
echo "files: $(grep -oE 'src/[a-z]+/[A-Za-z]+\.(cpp|h)' "$tmp/frames.txt" | sort -u | wc -l)"
echo "libraries: $(grep -oE 'src/[a-z]+/' "$tmp/frames.txt" | sort -u | tr '\n' ' ')"
cat "$tmp/frames.txt"
