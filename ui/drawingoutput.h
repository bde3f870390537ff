#pragma once
// What a designer window's "Save detail drawing as DXF…" calls: the detail drawing of the design
// the window keeps (ui/designerwindow.h) written as a DXF file for the drawing office.
//
// The drawing is the drawing library's (drawing/drawing.h), built from the geometry the kept
// run designed, dated today, with the weld symbols the settings file asks for ([drawing]
// weldSymbols); nothing here calculates. The file is written whole or not at all through a
// temporary file beside the target (common/output_file.h). The file dialog is the report's
// (ui/filedialogs.h); the messages are in Persian with an English line.

#include "common/designer.h"
#include "common/detail_geometry.h"
#include "drawing/model.h"

#include <QString>

class QWidget;

namespace shearconn::ui {

// Writes the drawing of `detail` (which must be drawable) at `path`. Empty on success, else one
// English line saying why the file was not written (an earlier file there is left as it was).
QString writeDetailDrawing(const drawing::DetailGeometry& detail, const QString& path,
                           drawing::WeldSymbols symbols);

// Asks for a file name ("welded-connection-detail.dxf" in Documents is suggested), then writes
// the drawing. False when the user cancelled or the file could not be written (the user has
// been told).
bool saveDetailDrawingAsDxf(QWidget* parent, const Designer& designer,
                            const drawing::DetailGeometry& detail, drawing::WeldSymbols symbols);

// The suggested file name of a designer's drawing: "welded-connection-detail.dxf".
QString drawingFileName(const Designer& designer);

// The title of the messages about the drawing, and the message that a kept design has no
// drawing, for `why` (in English).
QString drawingTitle();
QString noDrawingText(const QString& why);

} // namespace shearconn::ui
