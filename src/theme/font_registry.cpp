#include "theme/font_registry.h"

#include <QDebug>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QResource>

#include <utility>

namespace {

const QString kFontDir = QStringLiteral(":/assets/fonts/");

struct Registry
{
    QMutex mutex;
    bool substituted = false;
    bool held = false;
    QStringList waiting; // files asked for while held
    QHash<QString, bool> tried; // file -> taken by Qt
    QStringList families;
    QList<FontRegistry::File> files;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// Family key -> the files that draw it. The Thuluth keys need Amiri too,
// for the Quranic marks their face lacks.
const QHash<QString, QStringList> &fileTable()
{
    static const QHash<QString, QStringList> table = {
        { QStringLiteral("IBMPlexSansArabic"),
            { QStringLiteral("IBMPlexSansArabic-Regular.ttf"),
                QStringLiteral("IBMPlexSansArabic-Medium.ttf"),
                QStringLiteral("IBMPlexSansArabic-Bold.ttf") } },
        { QStringLiteral("MaterialIconsFilled"), { QStringLiteral("MaterialIconsFilled.ttf") } },
        { QStringLiteral("MaterialIconsOutlined"),
            { QStringLiteral("MaterialIconsOutlined.ttf") } },
        { QStringLiteral("MaterialIconsRounded"), { QStringLiteral("MaterialIconsRounded.ttf") } },
        { QStringLiteral("ArbFONTS-Amiri"), { QStringLiteral("ArbFONTS-Amiri.ttf") } },
        { QStringLiteral("ArbFONTS-Amiri Bold"), { QStringLiteral("ArbFONTS-Amiri-Bold.ttf") } },
        { QStringLiteral("ArbFONTS-Amiri Quran"), { QStringLiteral("ArbFONTS-Amiri-Quran.ttf") } },
        { QStringLiteral("ArbFONTS-Noon"), { QStringLiteral("ArbFONTS-Noon.ttf") } },
        { QStringLiteral("ArbFONTS-Droid Naskh"), { QStringLiteral("ArbFONTS-Droid-Naskh.ttf") } },
        { QStringLiteral("ArefRuqaa"), { QStringLiteral("ArefRuqaa.ttf") } },
        { QStringLiteral("AM_Thulth"),
            { QStringLiteral("ae_Tholoth.ttf"), QStringLiteral("ArbFONTS-Amiri.ttf") } },
        { QStringLiteral("DTHULUTH"),
            { QStringLiteral("ae_Tholoth.ttf"), QStringLiteral("ArbFONTS-Amiri.ttf") } },
    };
    return table;
}

// Names the families of the faces that are not registered under the name
// the app asks for. Only names: nothing is loaded.
void substitute(Registry &r)
{
    if (r.substituted)
        return;
    r.substituted = true;
    // The interface font keeps its own family name (renaming would make it a
    // modified font, which may not carry the reserved name "Plex").
    QFont::insertSubstitution(
        QStringLiteral("IBMPlexSansArabic"), QStringLiteral("IBM Plex Sans Arabic"));
    // The Thuluth face ships unmodified (GPL-2 with the font embedding
    // exception; nothing of another licence may be mixed into it) under its
    // own family, "Tholoth"; both Thuluth keys of the catalogue name it.
    // Amiri comes after it for the Quranic marks it lacks.
    for (const QString &key : FontRegistry::thuluthKeys())
        QFont::insertSubstitutions(
            key, { FontRegistry::thuluthFamily(), QStringLiteral("ArbFONTS-Amiri") });
}

// Registers one file once. A font stored uncompressed is handed to Qt in
// place (no copy on the heap); a compressed one is read out first.
bool registerFile(Registry &r, const QString &file)
{
    substitute(r);
    const auto known = r.tried.constFind(file);
    if (known != r.tried.constEnd())
        return *known;
    const QResource resource(kFontDir + file);
    int id = -1;
    if (!resource.isValid()) {
        qWarning() << "no font file" << kFontDir + file;
    } else if (resource.compressionAlgorithm() == QResource::NoCompression) {
        id = QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    } else {
        id = QFontDatabase::addApplicationFont(kFontDir + file);
    }
    if (resource.isValid() && id < 0)
        qWarning() << "font not registered:" << file;
    r.tried.insert(file, id >= 0);
    if (id < 0)
        return false;
    r.files.append({ file, resource.size() });
    for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
        if (!r.families.contains(family))
            r.families.append(family);
    }
    return true;
}

} // namespace

bool FontRegistry::ensureRegistered()
{
    Registry &r = registry();
    const QMutexLocker lock(&r.mutex);
    const QStringList files = QDir(kFontDir).entryList(
        { QStringLiteral("*.ttf"), QStringLiteral("*.otf") }, QDir::Files, QDir::Name);
    if (files.isEmpty())
        qWarning() << "no font files under" << kFontDir;
    bool ok = !files.isEmpty();
    for (const QString &file : files)
        ok = registerFile(r, file) && ok;
    return ok;
}

bool FontRegistry::ensureFamily(const QString &family)
{
    const QStringList files = filesOf(family);
    Registry &r = registry();
    const QMutexLocker lock(&r.mutex);
    substitute(r);
    if (r.held) {
        for (const QString &file : files) {
            if (!r.tried.contains(file) && !r.waiting.contains(file))
                r.waiting.append(file);
        }
        return !files.isEmpty();
    }
    bool ok = !files.isEmpty();
    for (const QString &file : files)
        ok = registerFile(r, file) && ok;
    return ok;
}

void FontRegistry::hold()
{
    Registry &r = registry();
    const QMutexLocker lock(&r.mutex);
    r.held = true;
}

void FontRegistry::release()
{
    Registry &r = registry();
    const QMutexLocker lock(&r.mutex);
    r.held = false;
    const QStringList files = std::exchange(r.waiting, {});
    for (const QString &file : files)
        registerFile(r, file);
}

bool FontRegistry::ensureInterface()
{
    return ensureFamily(QStringLiteral("IBMPlexSansArabic"));
}

QStringList FontRegistry::filesOf(const QString &family)
{
    return fileTable().value(family);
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
