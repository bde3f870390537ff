#!/bin/sh
# Renders one welded and one bolted detail drawing with LibreCAD, as a drafter's CAD program
# reads them: shearconn-batch writes each DXF (--dxf), LibreCAD's console dxf2pdf prints it on
# the offscreen platform, and the PDF must hold a page. Exits 77 (skipped) where LibreCAD or
# poppler's pdfinfo is not installed.
# Usage: librecad_render.sh SHEARCONN-BATCH FOLDER
set -u
batch=$1
dir=$2
if ! command -v librecad >/dev/null 2>&1; then
    echo "skipped: LibreCAD is not installed (Debian: librecad)"
    exit 77
fi
if ! command -v pdfinfo >/dev/null 2>&1; then
    echo "skipped: pdfinfo is not installed (Debian: poppler-utils)"
    exit 77
fi
rm -rf "$dir"
mkdir -p "$dir/runtime"
chmod 700 "$dir/runtime"
cd "$dir" || exit 1
echo '{"Text1": "2", "List1": 6, "List2": 1, "List3": 1, "List4": 0, "List6": 0}' >welded.jsonl
echo '{"Text1": "12", "List1": 12, "List2": 5, "List3": 1, "List4": 0, "List5": 0, "List7": 3, "List8": 0}' >bolted.jsonl
status=0
for designer in welded bolted; do
    if ! "$batch" $designer $designer.jsonl --dxf $designer.dxf >/dev/null; then
        echo "$designer: shearconn-batch wrote no drawing"
        status=1
        continue
    fi
    # LibreCAD wants a home for its settings and a runtime folder; both stay in the scratch folder.
    HOME=$dir XDG_RUNTIME_DIR=$dir/runtime QT_QPA_PLATFORM=offscreen \
        librecad dxf2pdf -a -o $designer.pdf $designer.dxf >librecad-$designer.log 2>&1
    pages=$(pdfinfo $designer.pdf 2>/dev/null | sed -n 's/^Pages: *//p')
    if [ "${pages:-0}" -lt 1 ]; then
        echo "$designer: LibreCAD made no PDF page of the drawing:"
        cat librecad-$designer.log
        status=1
    else
        echo "$designer: LibreCAD printed the drawing on $pages page(s)"
    fi
done
exit $status
