#pragma once
// The detail drawing as a DXF file, release 12 (AC1009), which every CAD program reads.
//
// The file holds a HEADER (the release, the drawing's extents and limits, the linetype scale
// for the paper's scale), TABLES with the linetypes CONTINUOUS, DASHED and CENTER, the layers
// of drawing/primitives.h with their colours and linetypes and the text style STANDARD, and the
// ENTITIES: LINE, POLYLINE (with its VERTEX and SEQEND), ARC, CIRCLE, SOLID for a filled
// triangle, and TEXT. Every entity takes its colour and linetype from its layer (BYLAYER).
// Dimensions are already exploded by the layout into lines, solids and one text each, so the
// file needs no DIMENSION entities nor the blocks behind them. Model space is full size, in mm.
// Texts are ASCII (the layout writes nothing else; any other byte is written as '?'); every line
// of the file ends with CR LF.
// Standard library only (common/output_file.h for the file).

#include "drawing/primitives.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace shearconn::drawing {

// Writes the drawing to `out`.
void writeDxf(const Drawing& drawing, std::ostream& out);

// The same as text.
std::string dxfText(const Drawing& drawing);

// Writes the drawing to `path`, whole or not at all (common/output_file.h): an earlier file
// there is replaced only once the new one is complete. `inputs` are files the drawing may not
// be written over. Returns the empty string, or one line saying why the file was not written.
std::string writeDxfFile(const Drawing& drawing, const std::filesystem::path& path,
                         const std::vector<std::filesystem::path>& inputs = {});

} // namespace shearconn::drawing
