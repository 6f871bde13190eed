#pragma once

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

// Qt's own Arabic texts, for what the toolkit draws itself (the buttons of
// the file dialog, for example). Loads the "qt" catalogue (qtbase and
// qtdeclarative) for Arabic from folder and installs it on app. When the
// catalogue is missing it logs a warning and gives false: those texts
// then stay in English and nothing else changes.
bool installQtTranslations(QCoreApplication *app,
    const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
