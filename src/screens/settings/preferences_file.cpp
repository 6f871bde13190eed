#include "screens/settings/preferences_file.h"

#include "app/preference_store.h"

#include <QDir>
#include <QFile>

QString PreferencesFile::read(const QString &directory)
{
    QFile file(QDir(directory).filePath(QString::fromLatin1(PreferenceStore::kFileName)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
