#include "theme/font_registry.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QMutex>

namespace {

struct Registry
{
    QMutex mutex;
    bool done = false;
    bool ok = true;
    QStringList families;
    QList<FontRegistry::File> files;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

bool FontRegistry::ensureRegistered()
{
    Registry &r = registry();
    const QMutexLocker lock(&r.mutex);
    if (r.done)
        return r.ok;
    r.done = true;
    const QDir dir(QStringLiteral(":/assets/fonts"));
    const QStringList files = dir.entryList(
        { QStringLiteral("*.ttf"), QStringLiteral("*.otf") }, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        qWarning() << "no font files under" << dir.path();
        r.ok = false;
    }
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
        if (id < 0) {
            qWarning() << "font not registered:" << file;
            r.ok = false;
            continue;
        }
        r.files.append({ file, QFileInfo(dir.filePath(file)).size() });
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!r.families.contains(family))
                r.families.append(family);
        }
    }
    // The interface font keeps its own family name (renaming would make it a
    // modified font, which may not carry the reserved name "Plex").
    QFont::insertSubstitution(
        QStringLiteral("IBMPlexSansArabic"), QStringLiteral("IBM Plex Sans Arabic"));
    // The Thuluth face ships unmodified (GPL-2 with the font embedding
    // exception; nothing of another licence may be mixed into it) under its
    // own family, "Tholoth"; both Thuluth keys of the catalogue name it.
    // Amiri comes after it for the Quranic marks it lacks.
    for (const QString &key : thuluthKeys())
        QFont::insertSubstitutions(key, { thuluthFamily(), QStringLiteral("ArbFONTS-Amiri") });
    return r.ok;
}

QString FontRegistry::thuluthFamily()
{
    return QStringLiteral("Tholoth");
}

QStringList FontRegistry::thuluthKeys()
{
    return { QStringLiteral("AM_Thulth"), QStringLiteral("DTHULUTH") };
}

QStringList FontRegistry::registeredFamilies()
{
    Registry &r = registry();
    const QMutexLocker lock(&r.mutex);
    return r.families;
}

QList<FontRegistry::File> FontRegistry::registeredFiles()
{
    Registry &r = registry();
    const QMutexLocker lock(&r.mutex);
    return r.files;
}
