#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QTranslator>

bool installQtTranslations(QCoreApplication *app, const QString &folder)
{
    // The app is Arabic whatever the system's language.
    auto *translator = new QTranslator(app);
    if (!translator->load(
            QLocale(QLocale::Arabic), QStringLiteral("qt"), QStringLiteral("_"), folder)
        || !QCoreApplication::installTranslator(translator)) {
        qWarning().noquote() << "Qt's Arabic translations not found in" << folder
                             << "- the toolkit's own buttons stay in English"
                             << "(install qt6-translations-l10n)";
        delete translator;
        return false;
    }
    return true;
}
