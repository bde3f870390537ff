#include "ui/lightest.h"

namespace shearconn::ui {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Why the last candidate failed, in Persian where the program has the words.
QString persianReason(const selection::SearchResult& search) {
    switch (search.refusal) {
    case selection::Refusal::NoBolts:
        return QStringLiteral("تعداد پيچ ها صفر است");
    case selection::Refusal::NoWeld:
        return QStringLiteral("بعد جوش صفر است");
    case selection::Refusal::LimitState:
        return QStringLiteral("کنترل آيين نامه برقرار نيست: ") +
               toQString(search.limitState.persianName);
    case selection::Refusal::Method:
        return QStringLiteral("با روش طراحي طراحي نمي شود");
    case selection::Refusal::None:
        break;
    }
    return {};
}

} // namespace

QString lightestTitle() {
    return QStringLiteral("انتخاب سبک ترين اتصال - Choose the lightest connection");
}

QString chosenStatusText(const Designer& designer, const FormView& window,
                         const selection::SearchResult& search) {
    // Short enough to be read whole in the message box: the lightest of how many, and what.
    const QString chosen = QString::fromStdString(selection::configurationText(designer, window));
    return QStringLiteral("سبک ترين از %1 ترکيب: %2").arg(search.tried).arg(chosen);
}

QString nothingPassesMessage(const Designer& designer, const FormView& window,
                             const selection::SearchResult& search) {
    const selection::ChosenView last(designer, window, search.selections);
    const QString lastChosen = QString::fromStdString(selection::configurationText(designer, last));
    return QStringLiteral("هيچ يک از %1 ترکيب آزموده شده با روش طراحي و کنترل آيين نامه قابل قبول "
                          "نيست. فهرست ها تغيير نکرد.\nآخرين ترکيب، %2: %3")
               .arg(search.tried)
               .arg(lastChosen, persianReason(search)) +
           QStringLiteral("\n\nNo connection passes both the design method and the limit-state "
                          "check; the lists are as they were.\n") +
           QString::fromStdString(selection::nothingPassesText(designer, window, search));
}

} // namespace shearconn::ui
