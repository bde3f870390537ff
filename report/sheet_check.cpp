// The calculation sheet's section on the limit-state check to AISC 360-16 Chapter J
// (common/code_check.h): the required strengths, the materials the check used, one row per limit
// state with its strengths, demands, ratios and verdict, the governing limit state, the verdict,
// and, where the allowable-stress method designed the connection but a limit state fails, a
// plain statement of it.

#include "common/number.h"
#include "report/sheet_content.h"

#include <cmath>

namespace shearconn::report::sheet {

namespace {

constexpr int materialsTable = 5;
constexpr int limitStateTable = 6;
constexpr int conclusionTable = 7;

const QString absent = QStringLiteral("—");

// A force in kg as an engineer reads it: whole kilograms, tenths below 100 kg.
QString forceText(const std::optional<double>& kg) {
    if (!kg || !std::isfinite(*kg)) {
        return absent;
    }
    const double rounded = std::fabs(*kg) >= 100 ? std::round(*kg) : std::round(*kg * 10) / 10;
    return text(numberText(rounded));
}

QString ratioText(const std::optional<double>& ratio) {
    return ratio ? QString::number(*ratio, 'f', 3) : absent;
}

QString mmText(double mm) {
    return text(numberText(std::round(mm * 10) / 10));
}

QString english(std::string_view s) {
    return text(s);
}

// ---------------------------------------------------------------------------------------------
// Required strengths and materials.

void addDemand(Layout& layout, const CheckDemand& demand) {
    QString ru;
    QString persianRu;
    if (demand.ruSource == FactoredReactionSource::Given) {
        ru = QStringLiteral("Ru = Vu = %1 kg (LRFD, the factored reaction given)")
                 .arg(forceText(demand.ru));
        persianRu = QStringLiteral("Ru برابر عکس العمل ضريب دار داده شده Vu");
    } else {
        const QString factor = text(numberText(demand.loadFactor));
        ru = QStringLiteral("Ru = %1 × V = %2 kg (LRFD, load factor %1 on V)")
                 .arg(factor, forceText(demand.ru));
        persianRu = QStringLiteral("Ru برابر V ضرب در ضريب بار %1").arg(factor);
    }
    Row row;
    row.columns = {width * 0.6, width * 0.4};
    row.cells = {
        latin(
            QStringLiteral("Required strength: Ra = V = %1 kg (ASD);  ").arg(forceText(demand.ra)) +
                ru,
            true),
        persian(QStringLiteral("مقاومت مورد نياز: Ra برابر عکس العمل V، ") + persianRu)};
    row.table = materialsTable;
    row.keepWithNext = true;
    layout.add(std::move(row));
}

struct Material {
    const char* english;
    QString value;
    QString persianName;
};

std::vector<Material> materialsOf(const CheckMaterials& m) {
    std::vector<Material> items;
    const QString grade = text(m.steelGrade);
    QString fy = QStringLiteral("Fy = %1 kg/cm2").arg(text(numberText(m.yieldStress)));
    if (!grade.isEmpty()) {
        fy += QStringLiteral(" (") + grade + QStringLiteral(")");
    }
    items.push_back({"Yield stress", fy, QStringLiteral("تنش تسليم فولاد")});

    QString fu;
    switch (m.tensileStrengthSource) {
    case TensileStrengthSource::SteelGrade:
        fu = QStringLiteral("Fu = %1 kg/cm2 (%2)")
                 .arg(text(numberText(m.tensileStrength.value_or(0))), grade);
        break;
    case TensileStrengthSource::Given:
        fu = QStringLiteral("Fu = %1 kg/cm2 (given)")
                 .arg(text(numberText(m.tensileStrength.value_or(0))));
        break;
    case TensileStrengthSource::Missing:
        fu = QStringLiteral("Fu not known for this Fy");
        break;
    }
    items.push_back({"Tensile strength", fu, QStringLiteral("مقاومت کششي فولاد")});

    const double ksi = std::round(m.electrodeStrength / 6.894757);
    items.push_back({"Electrode",
                     QStringLiteral("FEXX = %1 MPa (%2, %3 ksi)")
                         .arg(text(numberText(std::round(m.electrodeStrength * 10) / 10)),
                              text(m.electrode), text(numberText(ksi))),
                     QStringLiteral("مقاومت الکترود")});

    const QString section = text(m.webSection);
    QString tw;
    switch (m.webThicknessSource) {
    case WebThicknessSource::IpeTable:
        tw = QStringLiteral("tw = %1 mm (%2)").arg(mmText(m.webThickness.value_or(0)), section);
        break;
    case WebThicknessSource::ParentIpe:
        tw = QStringLiteral("tw = %1 mm (web of %2, the IPE the CPE is cut from)")
                 .arg(mmText(m.webThickness.value_or(0)), section);
        break;
    case WebThicknessSource::PlateGirder:
        tw = QStringLiteral("tw = %1 mm (the plate girder's tw)")
                 .arg(mmText(m.webThickness.value_or(0)));
        break;
    case WebThicknessSource::Missing:
        tw = QStringLiteral("tw is not a positive number");
        break;
    }
    items.push_back({"Beam web", tw, QStringLiteral("ضخامت جان تير فرعي")});
    items.push_back({"Support",
                     m.supportThickness
                         ? QStringLiteral("ts = %1 mm (given)").arg(mmText(*m.supportThickness))
                         : QStringLiteral("ts not given (support tw)"),
                     QStringLiteral("ضخامت جان تير اصلي")});
    if (!m.boltGrade.empty()) {
        items.push_back(
            {"Bolts",
             QStringLiteral("%1: Fu = %2 MPa, Fnv = %3 MPa (threads %4 the shear plane)")
                 .arg(text(m.boltGrade), text(numberText(m.boltTensileStrength)),
                      text(numberText(std::round(m.boltShearStress * 10) / 10)),
                      m.boltThreadsExcluded ? QStringLiteral("excluded from")
                                            : QStringLiteral("in")),
             QStringLiteral("مقاومت پيچ")});
    }
    return items;
}

void addMaterials(Layout& layout, const CheckMaterials& materials) {
    const std::vector<double> columns = {22, 56, 22, 22, 36, 22};
    const std::vector<Material> items = materialsOf(materials);
    for (std::size_t i = 0; i < items.size(); i += 2) {
        Row row;
        row.columns = columns;
        for (std::size_t j = i; j < std::min(i + 2, items.size()); ++j) {
            Cell label = coloured(latin(QString::fromUtf8(items[j].english)), grey);
            label.shrink = true;
            row.cells.push_back(label);
            row.cells.push_back(latin(items[j].value, true));
            row.cells.push_back(coloured(persian(items[j].persianName), grey));
        }
        if (row.cells.size() < 6) {
            row.cells.push_back(spanning(latin({}), 3));
        }
        row.table = materialsTable;
        row.keepWithNext = true; // with the table below
        layout.add(std::move(row));
    }
}

// ---------------------------------------------------------------------------------------------
// One row per limit state.

//                                 name clause  Rn   φRn  Rn/Ω   Ru    Ra  LRFD ASD verdict Persian
const std::vector<double> checkColumns = {32, 16, 12.5, 12.5, 12.5, 12.5, 12.5, 12, 12, 16, 29.5};

QString verdictWord(RowState state) {
    switch (state) {
    case RowState::Satisfied:
        return QStringLiteral("OK");
    case RowState::NotSatisfied:
        return QStringLiteral("NOT OK");
    case RowState::NotChecked:
        return QStringLiteral("not checked");
    }
    return {};
}

QString persianVerdictWord(RowState state) {
    switch (state) {
    case RowState::Satisfied:
        return QStringLiteral("برقرار");
    case RowState::NotSatisfied:
        return QStringLiteral("برقرار نيست");
    case RowState::NotChecked:
        return QStringLiteral("کنترل نشد");
    }
    return {};
}

// A detailing row's provided dimension against its limit. The record keeps the two dimensions
// and the ratio, which is limit / provided for a minimum and provided / limit for a maximum:
// the ratio tells which of the two the limit is (when they are equal it does not matter).
QString detailingText(const CodeCheckRow& row) {
    if (!row.provided || !row.required) {
        return absent;
    }
    const double provided = *row.provided;
    const double limit = *row.required;
    bool isMaximum = false;
    if (row.ratioLrfd && provided > 0 && limit > 0) {
        isMaximum = std::fabs(*row.ratioLrfd - provided / limit) <
                    std::fabs(*row.ratioLrfd - limit / provided);
    }
    QString relation;
    if (isMaximum) {
        relation = provided <= limit ? QStringLiteral(" ≤ ") : QStringLiteral(" > ");
    } else {
        relation = provided >= limit ? QStringLiteral(" ≥ ") : QStringLiteral(" < ");
    }
    return QStringLiteral("provided %1 mm").arg(mmText(provided)) + relation +
           (isMaximum ? QStringLiteral("largest %1 mm") : QStringLiteral("required %1 mm"))
               .arg(mmText(limit));
}

void addLimitStateHeading(Layout& layout) {
    Row heading;
    heading.columns = checkColumns;
    heading.cells = {latin(QStringLiteral("Limit state"), true),
                     latin(QStringLiteral("Clause"), true),
                     latin(QStringLiteral("Rn"), true, Qt::AlignRight),
                     latin(QStringLiteral("φRn"), true, Qt::AlignRight),
                     latin(QStringLiteral("Rn/Ω"), true, Qt::AlignRight),
                     latin(QStringLiteral("Ru"), true, Qt::AlignRight),
                     latin(QStringLiteral("Ra"), true, Qt::AlignRight),
                     latin(QStringLiteral("ratio LRFD"), true, Qt::AlignRight),
                     latin(QStringLiteral("ratio ASD"), true, Qt::AlignRight),
                     latin(QStringLiteral("Verdict"), true),
                     persian(QStringLiteral("حالت حدي"), true)};
    heading.background = headingBackground;
    heading.table = limitStateTable;
    heading.heading = true;
    heading.keepWithNext = true;
    layout.add(std::move(heading));
}

void addLimitState(Layout& layout, const CodeCheckRow& row, bool governs, bool striped) {
    const QColor colour = row.state == RowState::Satisfied      ? passColour
                          : row.state == RowState::NotSatisfied ? failColour
                                                                : stopColour;
    Row line;
    line.columns = checkColumns;
    line.cells.push_back(latin(english(row.name), governs));
    line.cells.push_back(latin(english(row.clause)));
    const auto number = [](const QString& s) {
        Cell cell = latin(s, false, Qt::AlignRight);
        cell.shrink = true;
        return cell;
    };
    if (row.kind == RowKind::Detailing) {
        line.cells.push_back(spanning(latin(detailingText(row)), 5));
    } else {
        for (const std::optional<double>& force :
             {row.nominal, row.design, row.allowable, row.ru, row.ra}) {
            line.cells.push_back(number(forceText(force)));
        }
    }
    Cell lrfd = number(ratioText(row.ratioLrfd));
    Cell asd = number(ratioText(row.ratioAsd));
    lrfd.bold = asd.bold = governs;
    line.cells.push_back(lrfd);
    line.cells.push_back(asd);
    Cell verdict = coloured(latin(verdictWord(row.state), true), colour);
    verdict.shrink = true;
    line.cells.push_back(verdict);
    line.cells.push_back(coloured(
        persian(text(row.persianName) + QStringLiteral(": ") + persianVerdictWord(row.state)),
        row.state == RowState::Satisfied ? QColor(Qt::black) : colour));
    if (row.state == RowState::NotSatisfied) {
        line.background = failBackground;
        line.frame = failColour;
    } else if (row.state == RowState::NotChecked) {
        line.background = stopBackground;
    } else if (striped) {
        line.background = stripe;
    }
    line.table = limitStateTable;
    const bool hasNote = row.note != RowNote::None;
    line.keepWithNext = hasNote;
    layout.add(std::move(line));

    if (hasNote) {
        Row note;
        note.columns = {width / 2, width / 2};
        note.cells = {coloured(latin(english(noteText(row.note, Language::English))), colour),
                      coloured(persian(text(noteText(row.note, Language::Persian))), colour)};
        note.cells[0].points = 7.5;
        note.table = limitStateTable;
        layout.add(std::move(note));
    }
}

// ---------------------------------------------------------------------------------------------
// The governing limit state, the verdict and the method's "ok" that the check does not share.

void addConclusion(Layout& layout, const CodeCheck& check) {
    const std::vector<double> halves = {width / 2, width / 2};
    Row governing;
    governing.columns = halves;
    if (const CodeCheckRow* row = check.governingRow()) {
        governing.cells = {latin(QStringLiteral("Governing: ") + english(row->name) +
                                     QStringLiteral(" (") + english(row->clause) +
                                     QStringLiteral("), ratio LRFD ") + ratioText(row->ratioLrfd) +
                                     QStringLiteral(", ASD ") + ratioText(row->ratioAsd) +
                                     QStringLiteral(": ") + verdictWord(row->state),
                                 true),
                           persian(QStringLiteral("حالت حدي حاکم: ") + text(row->persianName) +
                                       QStringLiteral("، ") + persianVerdictWord(row->state),
                                   true)};
    } else {
        governing.cells = {
            latin(QStringLiteral("Governing: none (no limit state has a ratio)"), true),
            persian(QStringLiteral("حالت حدي حاکم: ندارد"), true)};
    }
    governing.background = headingBackground;
    governing.table = conclusionTable;
    governing.gapBefore = 2;
    governing.keepWithNext = true;
    layout.add(std::move(governing));

    const QColor colour = check.verdict == CheckVerdict::Satisfied      ? passColour
                          : check.verdict == CheckVerdict::NotSatisfied ? failColour
                                                                        : stopColour;
    const QColor background = check.verdict == CheckVerdict::Satisfied      ? passBackground
                              : check.verdict == CheckVerdict::NotSatisfied ? failBackground
                                                                            : stopBackground;
    Row verdict;
    verdict.columns = halves;
    verdict.cells = {
        coloured(latin(english(verdictSentence(check, Language::English)), true), colour),
        coloured(persian(text(verdictSentence(check, Language::Persian)), true), colour)};
    verdict.cells[0].points = 9;
    verdict.cells[1].points = 10;
    verdict.background = background;
    verdict.frame = colour;
    verdict.table = conclusionTable;
    verdict.keepWithNext = check.methodOkButFails;
    layout.add(std::move(verdict));

    if (check.methodOkButFails) {
        Row warning;
        warning.columns = halves;
        warning.cells = {
            coloured(latin(english(methodOkButFailsText(Language::English)), true), failColour),
            coloured(persian(text(methodOkButFailsText(Language::Persian)), true), failColour)};
        warning.cells[0].points = 10;
        warning.cells[1].points = 11;
        warning.background = failBackground;
        warning.frame = failColour;
        warning.table = conclusionTable;
        warning.gapBefore = 1.5;
        layout.add(std::move(warning));
    }
}

} // namespace

void addCodeCheck(Layout& layout, const CodeCheck& check) {
    Row heading;
    heading.columns = {width / 2, width / 2};
    heading.cells = {latin(english(codeCheckHeading(Language::English)), true),
                     persian(text(codeCheckHeading(Language::Persian)), true)};
    heading.cells[0].points = 10;
    heading.cells[1].points = 11;
    heading.ruled = false;
    heading.keepWithNext = true;
    heading.gapBefore = 5;
    layout.add(std::move(heading));

    addDemand(layout, check.demand);
    addMaterials(layout, check.materials);

    Row units;
    units.columns = {width};
    units.cells = {coloured(latin(QStringLiteral("Strengths and required strengths in kg; ratio "
                                                 "LRFD = Ru / φRn, ratio ASD = Ra / (Rn/Ω)")),
                            grey)};
    units.cells[0].points = 7.5;
    units.ruled = false;
    units.gapBefore = 1.5;
    units.keepWithNext = true;
    layout.add(std::move(units));

    addLimitStateHeading(layout);
    for (std::size_t i = 0; i < check.rows.size(); ++i) {
        addLimitState(layout, check.rows[i], check.governing == i, i % 2 == 1);
    }
    addConclusion(layout, check);
}

} // namespace shearconn::report::sheet
