#include "report/report.h"

#include <charconv>
#include <optional>
#include <ostream>

namespace shearconn::report {

std::string lineText(const ReportLine& line, const FormView& form, std::string_view credit) {
    const TextSource& source = line.source;
    switch (source.kind) {
    case SourceKind::Literal:
        return std::string(source.name);
    case SourceKind::TextBox:
        return form.text(source.name) + std::string(source.suffix);
    case SourceKind::ListSelection:
        return form.selectedText(source.name);
    case SourceKind::LabelCaption:
        return form.caption(source.name, source.element);
    case SourceKind::CreditLine:
        return std::string(credit);
    }
    return {};
}

void runReport(std::span<const ReportLine> table, const FormView& form, std::string_view credit,
               ReportPrinter& printer) {
    printer.SetUpPage(reportPageSetup);
    // The surface's font is whatever the last report left, so the first line sets both.
    std::optional<std::string_view> face;
    std::optional<int> size;
    for (const ReportLine& line : table) {
        if (face != line.face) {
            printer.SetFontName(line.face);
            face = line.face;
        }
        if (size != line.size) {
            printer.SetFontSize(line.size);
            size = line.size;
        }
        printer.PrintAt(line.x, line.y, lineText(line, form, credit));
    }
    printer.EndDoc();
}

PrinterOperation PrinterOperation::setUpPage(const PageSetup& setup) {
    PrinterOperation op;
    op.kind = Kind::SetUpPage;
    op.setup = setup;
    return op;
}

PrinterOperation PrinterOperation::fontName(std::string_view face) {
    PrinterOperation op;
    op.kind = Kind::SetFontName;
    op.text = face;
    return op;
}

PrinterOperation PrinterOperation::fontSize(int points) {
    PrinterOperation op;
    op.kind = Kind::SetFontSize;
    op.size = points;
    return op;
}

PrinterOperation PrinterOperation::printAt(float x, float y, std::string_view text) {
    PrinterOperation op;
    op.kind = Kind::PrintAt;
    op.x = x;
    op.y = y;
    op.text = text;
    return op;
}

PrinterOperation PrinterOperation::endDoc() {
    PrinterOperation op;
    op.kind = Kind::EndDoc;
    return op;
}

namespace {

std::string shortNumber(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string describe(const PrinterOperation& op) {
    using Kind = PrinterOperation::Kind;
    switch (op.kind) {
    case Kind::SetUpPage:
        return "SetUpPage(unit " + std::to_string(op.setup.unitCode) + ", " +
               std::to_string(op.setup.dotsPerMillimetre) + ", " +
               std::to_string(op.setup.colourDepth) + ", " +
               (op.setup.fullPage ? "true" : "false") + ")";
    case Kind::SetFontName:
        return "SetFontName(\"" + op.text + "\")";
    case Kind::SetFontSize:
        return "SetFontSize(" + std::to_string(op.size) + ")";
    case Kind::PrintAt:
        return "PrintAt(" + shortNumber(op.x) + ", " + shortNumber(op.y) + ", \"" + op.text + "\")";
    case Kind::EndDoc:
        return "EndDoc()";
    }
    return {};
}

std::ostream& operator<<(std::ostream& os, const PrinterOperation& op) {
    return os << describe(op);
}

void RecordingPrinter::SetUpPage(const PageSetup& setup) {
    m_operations.push_back(PrinterOperation::setUpPage(setup));
}

void RecordingPrinter::SetFontName(std::string_view face) {
    m_operations.push_back(PrinterOperation::fontName(face));
}

void RecordingPrinter::SetFontSize(int points) {
    m_operations.push_back(PrinterOperation::fontSize(points));
}

void RecordingPrinter::PrintAt(float x, float y, std::string_view text) {
    m_operations.push_back(PrinterOperation::printAt(x, y, text));
}

void RecordingPrinter::EndDoc() {
    m_operations.push_back(PrinterOperation::endDoc());
}

void replay(std::span<const PrinterOperation> operations, ReportPrinter& printer) {
    using Kind = PrinterOperation::Kind;
    for (const PrinterOperation& op : operations) {
        switch (op.kind) {
        case Kind::SetUpPage:
            printer.SetUpPage(op.setup);
            break;
        case Kind::SetFontName:
            printer.SetFontName(op.text);
            break;
        case Kind::SetFontSize:
            printer.SetFontSize(op.size);
            break;
        case Kind::PrintAt:
            printer.PrintAt(op.x, op.y, op.text);
            break;
        case Kind::EndDoc:
            printer.EndDoc();
            break;
        }
    }
}

} // namespace shearconn::report
