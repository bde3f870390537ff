#include "report/printing_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QMessageBox>

namespace shearconn::report {

const PrintingEntryPoints* loadPrintingModule(const QString& path, QString* error) {
    // A loaded module stays loaded: its code may be running (a message box of its own) while
    // another window asks again, and unloading it would save nothing worth the risk.
    static QHash<QString, const PrintingEntryPoints*> loaded;
    if (const auto found = loaded.constFind(path); found != loaded.cend()) {
        return found.value();
    }
    auto* library = new QLibrary(path);
    if (!library->load()) {
        *error = library->errorString();
        delete library;
        return nullptr;
    }
    const auto entry =
        reinterpret_cast<PrintingEntryPointsFunction>(library->resolve(printingEntryPointsSymbol));
    const PrintingEntryPoints* table = entry != nullptr ? entry() : nullptr;
    if (table == nullptr || table->version != printingModuleVersion ||
        table->printReport == nullptr || table->saveReportAsPdf == nullptr) {
        *error = QStringLiteral("%1 is not the printing module of this version of the program")
                     .arg(QDir::toNativeSeparators(path));
        library->unload();
        delete library;
        return nullptr;
    }
    loaded.insert(path, table);
    return table;
}

const PrintingEntryPoints* printingModule(QWidget* parent) {
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QString::fromLatin1(printingModuleFileName));
    QString error;
    const PrintingEntryPoints* table = loadPrintingModule(path, &error);
    if (table == nullptr) {
        QMessageBox::warning(parent, printDialogTitle(),
                             QString::fromUtf8("بخش چاپ برنامه پيدا نشد.") +
                                 QStringLiteral("\nThe printing part of the program could not "
                                                "be loaded:\n") +
                                 error);
    }
    return table;
}

} // namespace shearconn::report
