/*
 * Builds design runs for the sheet tests and reads their PDFs back through pdftotext. design()
 * loads a designer's window, applies selections and then texts, and runs it into a heap-held
 * Designed whose answer points at that object's own record, detail and, when asked for, check.
 * pdfPages and onOneLine then look for the sheet's text and words.
 */
#include "tests/report/sheet_support.h"

#include "tests/report/pdf_check.h"

#include <QProcess>

#include <algorithm>
#include <cmath>

namespace shearconn::testing {

const Selections weldedExample = {
    {"List1", 6}, {"List2", 1}, {"List3", 1}, {"List4", 0}, {"List6", 0}};
const Selections boltedExample = {{"List1", 6}, {"List2", 2}, {"List3", 0}, {"List4", 0},
                                  {"List5", 0}, {"List7", 3}, {"List8", 0}};

std::unique_ptr<Designed> design(const Designer& designer, const Selections& selections,
                                 const Texts& texts,
                                 const std::optional<CodeCheckSettings>& check) {
    // The answer keeps pointers into this object's members, so it stays on the heap, where moving
    // the unique_ptr leaves those addresses unchanged.
    auto run = std::make_unique<Designed>();
    run->designer = &designer;
    run->form = loadedWindow(designer);
    for (const auto& [list, index] : selections) {
        run->form.select(list, index);
    }
    for (const auto& [box, text] : texts) {
        run->form.setText(box, text);
    }
    run->answer.worksheet = &run->record;
    run->answer.detail = &run->detail;
    // Without settings, codeCheck is never set and checked stays false, so sheet() hands the
    // report a null check and no section is written.
    if (check) {
        run->settings = *check;
        run->checked = true;
        run->answer.codeCheck = &run->check;
        run->answer.codeCheckSettings = &run->settings;
    }
    designer.run(run->form, {}, run->answer);
    // The window is copied after the run, so form keeps the values the run read and only window
    // gets the write-back.
    run->window = run->form;
    run->window.apply(run->answer.updates);
    return run;
}

// A key in both maps takes over's index; with {"List2", -1} over weldedExample only List2 changes.
Selections with(Selections base, const Selections& over) {
    for (const auto& [list, index] : over) {
        base[list] = index;
    }
    return base;
}

report::SheetHeader header(const QString& mark) {
    report::SheetHeader h;
    h.project = QStringLiteral("Tower A, level 3");
    h.engineer = QStringLiteral("مهندس رضايي");
    h.mark = mark;
    h.printedAt = QDateTime(QDate(2026, 3, 21), QTime(10, 30));
    h.credit = QStringLiteral("Structural design office - project 1234");
    return h;
}

QStringList pdfPages(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // Output is read even after a timeout or failure; empty output splits into one blank page,
    // which the check below drops, leaving no pages.
    process.waitForFinished(60000);
    QStringList pages =
        comparableText(QString::fromUtf8(process.readAllStandardOutput())).split(QLatin1Char('\f'));
    // pdftotext ends each page, the last included, with a form feed, so a blank piece follows it.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.pop_back();
    }
    return pages;
}

QString withoutBlanks(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (!c.isSpace()) {
            out += c;
        }
    }
    return out;
}

bool holdsPersian(const QString& text, const QString& word) {
    const QString comparable = comparableText(word);
    QString reversed = comparable;
    std::reverse(reversed.begin(), reversed.end());
    return text.contains(comparable) || text.contains(reversed);
}

bool onOneLine(const PdfPage& page, const std::vector<QString>& texts) {
    for (const PdfWord& first : page.words) {
        // An empty list never matches; a one-text list matches on its first word alone.
        if (texts.empty() || first.text != texts.front()) {
            continue;
        }
        double x = first.xMax;
        bool all = true;
        for (std::size_t i = 1; i < texts.size() && all; ++i) {
            all = false;
            for (const PdfWord& word : page.words) {
                // Same line means tops within 1 point; a word may start up to 0.5 left of the
                // previous word's right edge, and the first such word in page order is taken.
                if (word.text == texts[i] && std::fabs(word.yMin - first.yMin) < 1.0 &&
                    word.xMin >= x - 0.5) {
                    x = word.xMax;
                    all = true;
                    break;
                }
            }
        }
        if (all) {
            return true;
        }
    }
    return false;
}

bool onOneLine(const std::vector<PdfPage>& pages, const std::vector<QString>& texts) {
    return std::any_of(pages.begin(), pages.end(),
                       [&](const PdfPage& page) { return onOneLine(page, texts); });
}

} // namespace shearconn::testing
