#include "ui/schedulewords.h"

#include "bolted/designer.h"
#include "ui/dialogs.h"
#include "welded/designer.h"

#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace shearconn::ui {

namespace {

QString number(std::size_t n) {
    return QLocale(QLocale::English).toString(static_cast<qulonglong>(n));
}

} // namespace

QString scheduleTitle(const QString& name) {
    const QString title = QString::fromUtf8("جدول اتصالات") + QStringLiteral(" - Schedule");
    return name.isEmpty() ? title : title + QStringLiteral(" - ") + name;
}

const std::array<FilterEntry, 6>& filterEntries() {
    using S = ScheduleFilter::Show;
    static const std::array<FilterEntry, 6> entries = {{
        {bilingual("همه رديف ها", "All rows"), S::All},
        {bilingual("طراحي شده", "Designed"), S::Designed},
        {bilingual("کنترل ناموفق", "Failed check"), S::CheckFailed},
        {bilingual("متوقف شده", "Stopped"), S::Stopped},
        {bilingual("خوانده نشد", "Not read"), S::Unread},
        {bilingual("تغيير يافته", "Changed"), S::Changed},
    }};
    return entries;
}

QString progressText(std::size_t done, std::size_t total, double seconds, bool designing) {
    QString text = number(done) + QStringLiteral(" / ") + number(total) +
                   (designing ? QStringLiteral(" rows") : QStringLiteral(" rows written"));
    if (seconds > 0.2 && done > 0) {
        text += QStringLiteral(" · ") +
                number(static_cast<std::size_t>(static_cast<double>(done) / seconds)) +
                QStringLiteral(" rows/s");
    }
    return text;
}

QString countsText(const std::array<std::size_t, rowKindCount>& counts, std::size_t changed,
                   std::size_t rows) {
    const auto part = [](const char* persian, std::size_t n) {
        return QString::fromUtf8(persian) + QStringLiteral(" ") + number(n);
    };
    QString text = part("رديف ها", rows) + QStringLiteral("  ·  ") +
                   part("طراحي شده", counts[static_cast<std::size_t>(RowKind::Designed)]) +
                   QStringLiteral("  ·  ") +
                   part("کنترل ناموفق", counts[static_cast<std::size_t>(RowKind::CheckFailed)]) +
                   QStringLiteral("  ·  ") +
                   part("متوقف", counts[static_cast<std::size_t>(RowKind::Stopped)]) +
                   QStringLiteral("  ·  ") +
                   part("خوانده نشد", counts[static_cast<std::size_t>(RowKind::Unread)]);
    if (changed > 0) {
        text += QStringLiteral("  ·  ") + part("تغيير يافته", changed);
    }
    return text;
}

QString scheduleNotOpenedText(const QString& path, const QString& error) {
    return QString::fromUtf8("جدول اتصالات باز نشد.") + QStringLiteral("\nThe schedule ") + path +
           QStringLiteral(" was not opened: ") + error;
}

QString refusedText(const QString& name, const QString& error) {
    return QString::fromUtf8("جدول اتصالات طراحي نشد.") + QStringLiteral("\n") + name +
           QStringLiteral(":\n") + error.trimmed();
}

QString cancelledText(std::size_t done, std::size_t total) {
    return QString::fromUtf8("طراحي متوقف شد") + QStringLiteral(" / Stopped after ") +
           number(done) + QStringLiteral(" of ") + number(total) + QStringLiteral(" rows");
}

QString notWrittenText(const QString& error) {
    return QString::fromUtf8("فايل نوشته نشد.") + QStringLiteral("\nNothing was written: ") +
           error.trimmed();
}

const Designer* askDesigner(QWidget* parent, const QString& name) {
    QMessageBox box(
        QMessageBox::Question, QString::fromUtf8("جدول اتصالات") + QStringLiteral(" - Schedule"),
        QString::fromUtf8("اين جدول براي کدام طراحي است؟") +
            QStringLiteral("\nWhich designer is the schedule ") + name + QStringLiteral(" for?"),
        QMessageBox::Cancel, parent);
    QPushButton* welded = box.addButton(bilingual("اتصال جوشي", "Welded"), QMessageBox::AcceptRole);
    QPushButton* bolted = box.addButton(bilingual("اتصال پيچي", "Bolted"), QMessageBox::AcceptRole);
    box.exec();
    if (box.clickedButton() == welded) {
        return &welded::designer();
    }
    if (box.clickedButton() == bolted) {
        return &bolted::designer();
    }
    return nullptr;
}

bool askToDiscardChanges(QWidget* parent, const QString& name) {
    QMessageBox box(QMessageBox::Warning,
                    QString::fromUtf8("جدول اتصالات") + QStringLiteral(" - Schedule"),
                    QString::fromUtf8("رديف هاي تغيير يافته ذخيره نشده اند.") +
                        QStringLiteral("\nThe changed rows of ") + name +
                        QStringLiteral(" are not saved. Close without saving them?"),
                    QMessageBox::Cancel, parent);
    QPushButton* discard = box.addButton(bilingual("بستن بدون ذخيره", "Close without saving"),
                                         QMessageBox::DestructiveRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == discard;
}

} // namespace shearconn::ui
