#!/bin/sh
# Under Xvfb, as a user would: `shearconn FILE.csv` opens the schedule window; once the rows are
# designed (the hand-over buttons are enabled only then), Ctrl+Shift+W asks where to save the
# results workbook, a path is typed into the file dialog, and the workbook is written.
# Usage: schedule_under_xvfb.sh SHEARCONN SCHEDULE.csv. Exit 77 (skipped) without xvfb-run or
# xdotool.
set -u
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
app=$1
schedule=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
workbook="$out/results.xlsx"
xvfb-run -a -s "-screen 0 1366x768x24" sh -c '
    app=$1 schedule=$2 workbook=$3
    env -u QT_QPA_PLATFORM "$app" "$schedule" >/dev/null 2>&1 &
    pid=$!
    window=
    for i in $(seq 120); do
        window=$(xdotool search --name "Schedule - " 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.25
    done
    [ -n "$window" ] || { echo "no schedule window"; kill $pid; exit 1; }
    dialog=
    for i in $(seq 120); do
        xdotool windowfocus --sync "$window" 2>/dev/null
        xdotool key ctrl+shift+w
        sleep 0.5
        dialog=$(xdotool search --name "Save results workbook" 2>/dev/null | head -n 1)
        [ -n "$dialog" ] && break
    done
    [ -n "$dialog" ] || { echo "the workbook was never offered"; kill $pid; exit 1; }
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    xdotool key ctrl+a
    xdotool type --delay 5 "$workbook"
    xdotool key Return
    for i in $(seq 120); do
        [ -s "$workbook" ] && break
        sleep 0.25
    done
    kill $pid
    [ -s "$workbook" ] || { echo "no workbook written"; exit 1; }
    echo "workbook written: $(wc -c < "$workbook") bytes"
' sh "$app" "$schedule" "$workbook"
