#include "report/sheet_content.h"

#include "common/jalali.h"
#include "drawing/drawing.h"
#include "report/detail_page.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace shearconn::report::sheet {

Cell latin(const QString& s, bool bold, Qt::Alignment align) {
    Cell cell;
    cell.text = s;
    cell.points = latinPoints;
    cell.bold = bold;
    cell.align = align;
    return cell;
}

Cell persian(const QString& s, bool bold) {
    Cell cell;
    cell.text = s;
    cell.points = persianPoints;
    cell.bold = bold;
    cell.direction = Direction::RightToLeft;
    cell.align = Qt::AlignRight;
    return cell;
}

Cell natural(const QString& s, bool bold) {
    Cell cell = sheet::hasArabicLetter(s) ? persian(s, bold) : latin(s, bold);
    cell.direction = Direction::Natural;
    cell.align = Qt::AlignLeft;
    return cell;
}

Cell coloured(Cell cell, const QColor& colour) {
    cell.colour = colour;
    return cell;
}

Cell spanning(Cell cell, int span) {
    cell.span = span;
    return cell;
}

namespace {

QString trimmed(const std::string& s) {
    return QString::fromStdString(s).trimmed();
}

// A section: its English and Persian heading, kept with the row after it.

void addSection(Layout& layout, const QString& english, const QString& persianHeading) {
    Row row;
    row.columns = {width / 2, width / 2};
    row.cells = {latin(english, true), persian(persianHeading, true)};
    row.cells[0].points = 10;
    row.cells[1].points = 11;
    row.ruled = false;
    row.keepWithNext = true;
    row.gapBefore = 5;
    layout.add(std::move(row));
}

// ---------------------------------------------------------------------------------------------
// The first page's header block: two items a row, each with its English and Persian label.

const std::vector<double> headerColumns = {22, 46, 22, 20, 35, 35};
const std::vector<double> inputColumns = {24, 36, 30, 24, 36, 30};

void addPairRow(Layout& layout, const std::vector<double>& columns, std::vector<Cell> cells,
                int table) {
    Row row;
    row.columns = columns;
    row.cells = std::move(cells);
    row.table = table;
    layout.add(std::move(row));
}

Cell label(const char* english) {
    Cell cell = coloured(latin(QString::fromUtf8(english)), grey);
    cell.shrink = true;
    return cell;
}

Cell persianLabel(const QString& name) {
    return coloured(persian(name), grey);
}

void addHeaderBlock(Layout& layout, const SheetHeader& header, const QDateTime& when) {
    const auto value = [](const QString& s) {
        return natural(s.isEmpty() ? QStringLiteral("-") : s, true);
    };
    addPairRow(layout, headerColumns,
               {label("Project"), value(header.project), persianLabel(QStringLiteral("پروژه")),
                label("Engineer"), value(header.engineer),
                persianLabel(QStringLiteral("مهندس طراح"))},
               0);
    // The date in the Gregorian calendar with the time, and in the Persian calendar.
    const QDate date = when.date();
    const std::optional<JalaliDate> jalali = toJalali({date.year(), date.month(), date.day()});
    const Cell persianDate = persian(QStringLiteral("تاريخ ") +
                                     (jalali ? text(jalaliText(*jalali)) : QStringLiteral("-")));
    addPairRow(layout, headerColumns,
               {label("Connection mark"), value(header.mark),
                persianLabel(QStringLiteral("علامت اتصال")), label("Date"),
                latin(when.toString(QStringLiteral("yyyy-MM-dd HH:mm")), true), persianDate},
               0);
}

// ---------------------------------------------------------------------------------------------
// Inputs and selections, two a row; the boxes the selection leaves unused in one line below.

const ScheduleColumn* columnOf(const Designer& designer, std::string_view control) {
    for (const ScheduleColumn& column : designer.scheduleColumns) {
        if (column.control == control) {
            return &column;
        }
    }
    return nullptr;
}

void addInputs(Layout& layout, const Designer& designer, const FormView& form) {
    addSection(layout, QStringLiteral("Inputs and selections"),
               QStringLiteral("ورودي ها و انتخاب ها"));
    std::vector<Cell> cells;
    QStringList unused;
    for (const SheetInput& input : designer.sheetInputs) {
        const bool isList = designer.list(input.control) != nullptr;
        const QString symbol = text(input.symbol);
        const QString unit = text(input.unit);
        // Plate girder and web plate sizes count only when their entry is selected.
        const ScheduleColumn* column = columnOf(designer, input.control);
        const bool used = column == nullptr || column->onlyWhenList.empty() ||
                          form.selectedIndex(column->onlyWhenList) == column->onlyWhenIndex;
        QString value = isList ? trimmed(form.selectedText(input.control))
                               : QString::fromStdString(form.text(input.control));
        if (!used) {
            unused << symbol + QStringLiteral(" ") + value + QStringLiteral(" ") + unit;
            continue;
        }
        Cell valueCell;
        if (isList && form.selectedIndex(input.control) < 0) {
            valueCell = coloured(latin(QStringLiteral("nothing selected"), true), failColour);
        } else {
            if (!symbol.isEmpty()) {
                value = symbol + QStringLiteral(" = ") + value;
            }
            if (!unit.isEmpty()) {
                value += QStringLiteral(" ") + unit;
            }
            valueCell = natural(value, true);
        }
        cells.push_back(latin(text(input.words)));
        cells.push_back(valueCell);
        cells.push_back(persian(text(input.name)));
    }
    for (std::size_t i = 0; i < cells.size(); i += 6) {
        std::vector<Cell> row(cells.begin() + static_cast<std::ptrdiff_t>(i),
                              cells.begin() +
                                  static_cast<std::ptrdiff_t>(std::min(i + 6, cells.size())));
        if (row.size() < 6) {
            row.push_back(spanning(latin({}), 3));
        }
        addPairRow(layout, inputColumns, std::move(row), 1);
    }
    if (!unused.isEmpty()) {
        Row row;
        row.columns = {width};
        row.cells = {coloured(latin(QStringLiteral("Not used with this selection: ") +
                                    unused.join(QStringLiteral(", "))),
                              grey)};
        row.table = 1;
        layout.add(std::move(row));
    }
}

// ---------------------------------------------------------------------------------------------
// The working: each step, and each check where it was made.

const std::vector<double> stepColumns = {6, 17, 35, 42, 28, 13, 39};

QString ratioText(const std::optional<double>& ratio) {
    return ratio ? QString::number(*ratio, 'f', 3) : QStringLiteral("-");
}

void addCheck(Layout& layout, const WorkCheck& check) {
    const QColor& colour = check.passed ? passColour : failColour;
    const QString relation = QStringLiteral("Check ") + text(check.relation);
    Cell what = latin(relation + QStringLiteral(": ") + text(check.words));
    what.boldPrefix = static_cast<int>(relation.size());
    Row row;
    row.columns = stepColumns;
    row.cells = {
        latin({}),
        spanning(what, 2),
        latin(text(check.with), true),
        latin(QStringLiteral("ratio ") + ratioText(check.ratio), false, Qt::AlignRight),
        coloured(latin(check.passed ? QStringLiteral("OK") : QStringLiteral("NOT OK"), true),
                 colour),
        coloured(persian(text(check.name) + QStringLiteral(": ") +
                             (check.passed ? QStringLiteral("قابل قبول")
                                           : QStringLiteral("غير قابل قبول")),
                         true),
                 colour),
    };
    row.cells[4].shrink = true;
    row.background = check.passed ? passBackground : failBackground;
    if (!check.passed) {
        row.frame = failColour;
    }
    row.table = 2;
    layout.add(std::move(row));
}

void addWorking(Layout& layout, const Worksheet& record) {
    addSection(layout, QStringLiteral("Working and checks"),
               QStringLiteral("مراحل محاسبه و کنترل ها"));
    Row heading;
    heading.columns = stepColumns;
    heading.cells = {latin(QStringLiteral("#"), true),
                     latin(QStringLiteral("Symbol"), true),
                     latin(QStringLiteral("Formula"), true),
                     latin(QStringLiteral("With the numbers"), true),
                     latin(QStringLiteral("Result"), true, Qt::AlignRight),
                     latin(QStringLiteral("Unit"), true),
                     persian(QStringLiteral("شرح"), true)};
    heading.background = headingBackground;
    heading.table = 2;
    heading.heading = true;
    heading.keepWithNext = true;
    layout.add(std::move(heading));

    if (record.empty()) {
        Row row;
        row.columns = {width / 2, width / 2};
        row.cells = {latin(QStringLiteral("Nothing was worked out: the run ended before its first "
                                          "working value.")),
                     persian(QStringLiteral("محاسبه اي انجام نشد"))};
        row.table = 2;
        layout.add(std::move(row));
        return;
    }
    std::size_t nextCheck = 0;
    const auto checksAfter = [&](std::size_t steps) {
        while (nextCheck < record.checks().size() &&
               record.checks()[nextCheck].afterStep <= steps) {
            addCheck(layout, record.checks()[nextCheck++]);
        }
    };
    for (std::size_t i = 0; i < record.steps().size(); ++i) {
        checksAfter(i);
        const WorkStep& step = record.steps()[i];
        Row row;
        row.columns = stepColumns;
        row.cells = {
            coloured(latin(QString::number(i + 1), false, Qt::AlignRight), grey),
            latin(text(step.symbol), true),
            latin(text(step.formula)),
            natural(text(step.with)),
            latin(text(heldText(HeldValue(step.value, step.held))), true, Qt::AlignRight),
            latin(text(step.unit)),
            persian(text(step.name)),
        };
        row.cells[0].shrink = true;
        row.cells[1].shrink = true;
        row.cells[4].shrink = true;
        row.cells[5].shrink = true;
        if (i % 2 == 1) {
            row.background = stripe;
        }
        row.table = 2;
        layout.add(std::move(row));
    }
    checksAfter(record.steps().size());
}

// ---------------------------------------------------------------------------------------------
// The outcome, its message and the result texts.

std::string_view textOf(const DesignAnswer& answer, std::string_view control) {
    for (const ControlUpdate& update : answer.updates) {
        if (update.control.name == control && update.control.index < 0) {
            return update.text;
        }
    }
    return {};
}

QString resultTitle(const Designer& designer, const ControlRef& control) {
    for (const ResultControl& result : designer.results) {
        if (result.control == control && !result.title.empty()) {
            return text(result.title);
        }
    }
    return QString::fromStdString(control.displayName());
}

// Adds the outcome and returns the message shown with it.
QString addOutcome(Layout& layout, const SheetDesign& design) {
    const Designer& designer = design.designer;
    const DesignAnswer& answer = design.answer;
    const Outcome& outcome = designer.outcomeOf(answer);
    addSection(layout, QStringLiteral("Outcome"), QStringLiteral("نتيجه طراحي"));

    QColor colour = stopColour;
    QColor background = stopBackground;
    QString verdict = QStringLiteral("طراحي متوقف شد");
    QString english = text(outcome.words);
    switch (outcome.kind) {
    case OutcomeKind::Designed:
        colour = passColour;
        background = passBackground;
        verdict = QStringLiteral("طراحي انجام شد");
        english = QStringLiteral("DESIGNED: every check passed");
        break;
    case OutcomeKind::FailedCheck:
        colour = failColour;
        background = failBackground;
        verdict = QStringLiteral("طرح قابل قبول نيست");
        english = QStringLiteral("NOT OK: ") + english;
        break;
    case OutcomeKind::MissingSelection:
        verdict = QStringLiteral("انتخاب ناقص است");
        english = QStringLiteral("Not designed: ") + english;
        break;
    case OutcomeKind::Stopped:
    case OutcomeKind::InvalidNumber:
        english = QStringLiteral("Not designed: ") + english;
        break;
    }
    const std::vector<double> columns = {width / 2, width / 2};
    Row banner;
    banner.columns = columns;
    banner.cells = {
        coloured(
            latin(english + QStringLiteral(" (") + text(outcome.name) + QStringLiteral(")"), true),
            colour),
        coloured(persian(verdict, true), colour)};
    banner.cells[0].points = 10;
    banner.cells[1].points = 11;
    banner.background = background;
    banner.frame = colour;
    banner.table = 3;
    banner.keepWithNext = outcome.kind != OutcomeKind::Designed;
    layout.add(std::move(banner));

    // The message: the request in the message box, or the failed check's own text.
    QString message;
    if (outcome.kind == OutcomeKind::InvalidNumber) {
        const InputBox* box = designer.inputBox(answer.invalidBox);
        message = text(invalidNumberMessage(box != nullptr ? box->quantity : answer.invalidBox));
    } else if (outcome.kind == OutcomeKind::FailedCheck) {
        for (const ControlUpdate& update : answer.updates) {
            if (update.control.index < 0 &&
                !QString::fromStdString(update.text).trimmed().isEmpty()) {
                message = QString::fromStdString(update.text).trimmed();
                break;
            }
        }
    } else if (outcome.kind != OutcomeKind::Designed) {
        message = text(textOf(answer, designer.messageBox)).trimmed();
    }
    if (!message.isEmpty()) {
        Row row;
        row.columns = {width};
        row.cells = {natural(message, true)};
        row.cells[0].colour = colour;
        row.cells[0].points = 10.5;
        row.table = 3;
        layout.add(std::move(row));
    }
    return message;
}

// The texts the run wrote, each once, leaving out the message shown with the outcome.
void addResults(Layout& layout, const SheetDesign& design, const QString& message) {
    std::vector<const ControlUpdate*> shown;
    for (const ControlUpdate& update : design.answer.updates) {
        const QString written = QString::fromStdString(update.text).trimmed();
        if (written.isEmpty() || written == message) {
            continue;
        }
        // Two sketch labels may show one caption: it is listed once.
        const bool again = std::any_of(shown.begin(), shown.end(), [&](const ControlUpdate* seen) {
            return seen->text == update.text && resultTitle(design.designer, seen->control) ==
                                                    resultTitle(design.designer, update.control);
        });
        if (!again) {
            shown.push_back(&update);
        }
    }
    if (shown.empty()) {
        return;
    }
    addSection(layout, QStringLiteral("Results as the window shows them"),
               QStringLiteral("نتايج در پنجره طراحي"));
    for (const ControlUpdate* update : shown) {
        Row row;
        row.columns = {36, width - 36};
        row.cells = {coloured(latin(resultTitle(design.designer, update->control)), grey),
                     natural(QString::fromStdString(update->text).trimmed())};
        row.table = 4;
        layout.add(std::move(row));
    }
}

// The connection's detail drawing, marked and dated as the sheet is; or why there is none.
void addDetail(Layout& layout, const SheetDesign& design, const SheetHeader& header) {
    const drawing::DetailGeometry& detail = *design.detail;
    addSection(layout, QStringLiteral("Connection detail"), QStringLiteral("جزئيات اتصال"));
    if (const std::string why = detail.present
                                    ? drawing::whyNotDrawn(detail)
                                    : std::string(design.designer.outcomeOf(design.answer).words);
        !why.empty()) {
        Row row;
        row.columns = {width};
        row.cells = {coloured(latin(QStringLiteral("No drawing: ") + text(why)), grey)};
        row.ruled = false;
        layout.add(std::move(row));
        return;
    }
    drawing::DetailTitle title;
    title.mark = header.mark.toStdString();
    const QDate date = header.printedAt.date();
    title.date = {date.year(), date.month(), date.day()};
    title.program = header.program.toStdString();
    title.version = header.version.toStdString();
    title.symbols = header.weldSymbols;
    auto laidOut = std::make_shared<const drawing::Drawing>(drawing::drawDetail(detail, title));
    Row row;
    row.figureHeight = detailPaperSize(*laidOut).height();
    row.figure = [laidOut](QPainter& painter, QPointF topLeft, double dotsPerMm) {
        paintDetail(painter, *laidOut, topLeft, dotsPerMm);
    };
    layout.add(std::move(row));
}

} // namespace

void addSheetRows(Layout& layout, const SheetDesign& design, const SheetHeader& header) {
    addHeaderBlock(layout, header, header.printedAt);
    if (design.detail != nullptr) {
        addDetail(layout, design, header);
    }
    addInputs(layout, design.designer, design.form);
    addWorking(layout, design.record);
    const QString message = addOutcome(layout, design);
    // A design's result texts; a run that ended early shows its message with the outcome.
    if (design.designer.outcomeOf(design.answer).kind == OutcomeKind::Designed) {
        addResults(layout, design, message);
    }
    if (design.codeCheck != nullptr && design.codeCheck->performed) {
        addCodeCheck(layout, *design.codeCheck);
    }
}

} // namespace shearconn::report::sheet
