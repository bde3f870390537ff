#include "pdf_check.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace shearconn::testing {

namespace {

constexpr double pointsPerCm = 72.0 / 2.54;
// A word belongs to the row at y when its top is this close (cm).
constexpr double rowTolerance = 0.4;
// Left edge tolerance (cm), and the room one blank at the visual left may take (cm).
constexpr double edgeTolerance = 0.15;
constexpr double blankWidth = 0.3;

QString unescape(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Blanks at the left end of the text as drawn: leading blanks of a left-to-right text,
// trailing blanks of a right-to-left one.
int visualLeftBlanks(const QString& text) {
    const bool rightToLeft = text.isRightToLeft();
    int count = 0;
    if (rightToLeft) {
        for (auto i = text.size() - 1; i >= 0 && text.at(i).isSpace(); --i) {
            ++count;
        }
    } else {
        for (auto i = 0; i < text.size() && text.at(i).isSpace(); ++i) {
            ++count;
        }
    }
    return count;
}

bool hasArabic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Arabic && c.isLetter(); });
}

QString withoutBlanks(const QString& text) {
    QString result;
    for (const QChar c : text) {
        if (!c.isSpace()) {
            result += c;
        }
    }
    return result;
}

// pdftotext gives Persian glyph by glyph in visual (left to right) order. Puts the words of a
// line, sorted from left to right, back into reading order: a right-to-left line is reversed
// whole and its left-to-right runs (Latin words, numbers, dashes) turned back; in a
// left-to-right line only the runs of Persian words are reversed.
QString readingOrder(std::vector<QString> words, bool rightToLeft) {
    const auto turnRuns = [&words](bool persianRuns) {
        auto it = words.begin();
        while (it != words.end()) {
            if (hasArabic(*it) != persianRuns) {
                ++it;
                continue;
            }
            auto end = it;
            while (end != words.end() && hasArabic(*end) == persianRuns) {
                ++end;
            }
            std::reverse(it, end);
            it = end;
        }
    };
    if (rightToLeft) {
        std::reverse(words.begin(), words.end());
        turnRuns(false);
    } else {
        turnRuns(true);
    }
    QString text;
    for (const QString& word : words) {
        text += word;
    }
    return text;
}

// True when `part` is `whole` with some characters left out.
bool isSubsequence(const QString& part, const QString& whole) {
    qsizetype at = 0;
    for (const QChar c : whole) {
        if (at < part.size() && part.at(at) == c) {
            ++at;
        }
    }
    return at == part.size();
}

} // namespace

bool havePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

std::vector<PdfPage> readPdfWords(const QString& path, QString* error) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error) {
            *error = QStringLiteral("pdftotext failed on %1: %2")
                         .arg(path, QString::fromUtf8(process.readAllStandardError()));
        }
        return {};
    }
    const QString xhtml = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pageOrWord(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|)re"
                       R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" )re"
                       R"re(yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfPage> pages;
    for (auto it = pageOrWord.globalMatch(xhtml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            pages.back().words.push_back({m.captured(3).toDouble(), m.captured(4).toDouble(),
                                          m.captured(5).toDouble(), m.captured(6).toDouble(),
                                          unescape(m.captured(7))});
        }
    }
    return pages;
}

QString comparableText(const QString& text) {
    QString result;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
        if (c.category() == QChar::Other_Format) {
            continue;
        }
        switch (c.unicode()) {
        case 0x06CC: // Persian yeh
        case 0x0649: // alef maksura
            result += QChar(0x064A);
            break;
        case 0x0643: // kaf
            result += QChar(0x06A9);
            break;
        default:
            result += c;
        }
    }
    return result;
}

QStringList checkPage(std::span<const report::PrinterOperation> page, const PdfPage& pdf,
                      bool allowLostGlyphs) {
    struct Line {
        double x, y;
        QString text;
        std::vector<const PdfWord*> words;
    };
    std::vector<Line> lines;
    for (const report::PrinterOperation& op : page) {
        if (op.kind != report::PrinterOperation::Kind::PrintAt) {
            continue;
        }
        const QString text = QString::fromStdString(op.text);
        if (!text.trimmed().isEmpty()) {
            lines.push_back({op.x, op.y, text, {}});
        }
    }
    QStringList problems;
    for (const PdfWord& word : pdf.words) {
        const double left = word.xMin / pointsPerCm;
        const double top = word.yMin / pointsPerCm;
        Line* owner = nullptr;
        for (Line& line : lines) {
            if (std::abs(top - line.y) <= rowTolerance && line.x <= left + edgeTolerance &&
                (!owner || line.x > owner->x)) {
                owner = &line;
            }
        }
        if (!owner) {
            problems << QStringLiteral("word \"%1\" at (%2, %3) cm belongs to no line")
                            .arg(word.text)
                            .arg(left, 0, 'f', 2)
                            .arg(top, 0, 'f', 2);
            continue;
        }
        owner->words.push_back(&word);
    }
    for (const Line& line : lines) {
        const QString where = QStringLiteral("(%1, %2)").arg(line.x).arg(line.y);
        if (line.words.empty()) {
            problems << QStringLiteral("%1: \"%2\" missing").arg(where, line.text);
            continue;
        }
        std::vector<const PdfWord*> words = line.words;
        std::sort(words.begin(), words.end(),
                  [](const PdfWord* a, const PdfWord* b) { return a->xMin < b->xMin; });
        std::vector<QString> found;
        for (const PdfWord* word : words) {
            found.push_back(withoutBlanks(comparableText(word->text)));
        }
        const double left = words.front()->xMin;
        const QString expected = withoutBlanks(comparableText(line.text));
        const QString read = readingOrder(found, line.text.isRightToLeft());
        if (read != expected && !(allowLostGlyphs && isSubsequence(read, expected) &&
                                  10 * (expected.size() - read.size()) <= expected.size())) {
            problems
                << QStringLiteral("%1: expected \"%2\", read \"%3\"").arg(where, expected, read);
        }
        const double leftCm = left / pointsPerCm;
        const double allowance = edgeTolerance + blankWidth * visualLeftBlanks(line.text);
        if (leftCm < line.x - edgeTolerance || leftCm > line.x + allowance) {
            problems << QStringLiteral("%1: \"%2\" starts at x %3 cm")
                            .arg(where, line.text)
                            .arg(leftCm, 0, 'f', 2);
        }
    }
    return problems;
}

} // namespace shearconn::testing
