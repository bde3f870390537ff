#!/bin/sh
# A schedule's drawings where the user finds them: --drawings writes DIR/MARK.dxf for the rows
# with a geometry and says "no drawing" for the others, each calculation sheet (--sheets) opens
# with its drawing, and the book (--book) has one with each designed row's sheet.
# Usage: schedule_drawings.sh SHEARCONN-BATCH SCHEDULE.csv FOLDER
set -u
batch=$1
schedule=$2
dir=$3
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir" || exit 1
# Status 1: the example holds a row with a typing error.
"$batch" bolted --csv "$schedule" --out r.csv --book book.pdf --sheets sheets --drawings dx \
    2>err.txt
status=$?
failed=0
fail() {
    echo "$1"
    failed=1
}
[ $status -eq 1 ] || fail "status $status, not 1"
[ -s dx/B-101.dxf ] || fail "no drawing of the designed row B-101"
[ -s dx/B-106.dxf ] || fail "no drawing of B-106, refused at the net-section check"
[ ! -e dx/B-102.dxf ] || fail "a drawing of B-102, whose bolt line does not fit"
grep -q "row 2 (B-102): no drawing: bolt line longer than the piece" err.txt ||
    fail "B-102's missing drawing is not said: $(cat err.txt)"
pdftotext -f 1 -l 1 sheets/B-101-sheet.pdf - | grep -q "SECTION A-A" ||
    fail "B-101's sheet does not open with its drawing"
designed=$(grep -c ",Designed," r.csv)
drawn=$(pdftotext book.pdf - | grep -c "SECTION A-A")
[ "$drawn" -eq "$designed" ] || fail "$drawn drawings in the book for $designed designed rows"
exit $failed
