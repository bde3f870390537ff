#include "ui/drawingoutput.h"

#include "batch/drawings.h"
#include "drawing/drawing.h"
#include "ui/filedialogs.h"

#include <QMessageBox>

namespace shearconn::ui {

namespace {

const QString dxfFilter = QString::fromUtf8("نقشه DXF") + QStringLiteral(" (*.dxf)");
const QString notSavedText = QString::fromUtf8("فايل DXF نقشه جزئيات ذخيره نشد.") +
                             QStringLiteral("\nThe detail drawing's DXF file was not saved.");

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString drawingTitle() {
    return QString::fromUtf8("نقشه جزئيات اتصال") + QStringLiteral(" - Detail drawing");
}

QString noDrawingText(const QString& why) {
    return QString::fromUtf8("اين طراحي نقشه جزئيات ندارد.") +
           QStringLiteral("\nThis design has no detail drawing: ") + why + QLatin1Char('.');
}

QString drawingFileName(const Designer& designer) {
    return toQString(designer.name) + QStringLiteral("-connection-detail.dxf");
}

QString writeDetailDrawing(const drawing::DetailGeometry& detail, const QString& path,
                           drawing::WeldSymbols symbols) {
    if (path.isEmpty()) {
        return QStringLiteral("No file name was given for the drawing.");
    }
    drawing::DetailTitle title;
    title.date = batch::today();
    title.symbols = symbols;
    const std::string failed =
        drawing::writeDxfFile(drawing::drawDetail(detail, title), path.toStdString());
    return QString::fromStdString(failed);
}

bool saveDetailDrawingAsDxf(QWidget* parent, const Designer& designer,
                            const drawing::DetailGeometry& detail, drawing::WeldSymbols symbols) {
    const QString title = QString::fromUtf8("ذخيره نقشه جزئيات به صورت DXF") +
                          QStringLiteral(" - Save detail drawing as DXF");
    const QString path = askSavePath(parent, title, documentsFile(drawingFileName(designer)),
                                     dxfFilter, QStringLiteral("dxf"));
    if (path.isEmpty()) {
        return false;
    }
    const QString failed = writeDetailDrawing(detail, path, symbols);
    if (!failed.isEmpty()) {
        QMessageBox::warning(parent, drawingTitle(), notSavedText + QLatin1Char('\n') + failed);
        return false;
    }
    return true;
}

} // namespace shearconn::ui
