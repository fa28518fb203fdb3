#include "core/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tix {

bool DeutscheQtTexte(QCoreApplication& app, const std::string& ordner)
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QLocale::setDefault(deutsch);
    const QString pfad = ordner.empty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                        : QString::fromStdString(ordner);
    // qtbase holds the standard buttons and the file, print, font and colour dialogs.
    auto* t = new QTranslator(&app);
    if (!t->load(deutsch, QStringLiteral("qtbase"), QStringLiteral("_"), pfad)) {
        delete t;
        return false;
    }
    app.installTranslator(t);
    return true;
}

}  // namespace tix
