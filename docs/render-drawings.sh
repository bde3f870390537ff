#!/usr/bin/env bash
# Draws the README's two detail drawings as LibreCAD prints their DXF files:
#
#   docs/render-drawings.sh [BUILD]
#
# shearconn-batch (BUILD, default build/, holds app/shearconn-batch) writes the drawing of a
# welded design (two L100x100x10 on an IPE300, V 10 t) and of a bolted one (an L150x150x15 with
# two columns of M20 on an IPE400, V 15 t) with --dxf; LibreCAD's dxf2pdf prints each on the
# offscreen platform, fitted to an A4 page, and pdftoppm makes docs/detail-welded.png and
# docs/detail-bolted.png, cut to the drawing's frame. Needs librecad and poppler-utils.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in librecad pdftoppm; do
    command -v "$tool" >/dev/null || {
        echo "render-drawings: $tool is not installed" >&2
        exit 2
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

draw() { # designer, line, picture
    echo "$2" | "$build/app/shearconn-batch" "$1" --dxf "$work/$1.dxf" >/dev/null
    (cd "$work" && HOME=$work XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen \
        librecad dxf2pdf -a -f 4,4,4,4 "$1.dxf" >/dev/null 2>&1)
    # The frame is fitted to the page's width less the margins and centred: cut the page there.
    local extent
    extent=$(tr -d '\r' <"$work/$1.dxf" |
        awk 'prev == "$EXTMAX" && $1 == "10" { getline x; getline; getline y; print x, y; exit }
             { prev = $1 }')
    read -r box <<<"$(echo "$extent" | awk -v dpi=160 '{
        mm = dpi / 25.4; w = 202; h = w * $2 / $1; top = (297 - h) / 2
        printf "%d %d %d %d", 2 * mm, (top - 2) * mm, (w + 4) * mm, (h + 4) * mm }')"
    set -- "$@" $box
    pdftoppm -png -r 160 -singlefile -x "$4" -y "$5" -W "$6" -H "$7" "$work/$1.pdf" "${3%.png}"
    echo "render-drawings: $3"
}
draw welded '{"Text1": "10", "List1": 10, "List2": 2, "List3": 1, "List4": 1, "List6": 1}' \
    docs/detail-welded.png
draw bolted '{"Text1": "15", "List1": 13, "List2": 5, "List3": 1, "List4": 1, "List5": 1, "List7": 3, "List8": 0}' \
    docs/detail-bolted.png
