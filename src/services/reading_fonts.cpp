#include "services/reading_fonts.h"

namespace ReadingFonts {

const QList<Entry> &catalogue()
{
    static const QList<Entry> entries = {
        { QStringLiteral("ArbFONTS-Amiri"), QStringLiteral("أميري") },
        { QStringLiteral("ArbFONTS-Amiri Bold"), QStringLiteral("أميري عريض") },
        { QStringLiteral("ArbFONTS-Amiri Quran"), QStringLiteral("أميري قرآن") },
        { QStringLiteral("ArbFONTS-Noon"), QStringLiteral("نون") },
        { QStringLiteral("ArbFONTS-Droid Naskh"), QStringLiteral("نسخ") },
        { QStringLiteral("ArefRuqaa"), QStringLiteral("رقعة") },
        { QStringLiteral("AM_Thulth"), QStringLiteral("ثلث") },
        { QStringLiteral("DTHULUTH"), QStringLiteral("ثلث ديواني") },
    };
    return entries;
}

QString label(const QString &family)
{
    for (const Entry &e : catalogue()) {
        if (e.family == family)
            return e.label;
    }
    return family;
}

QString resolve(const std::optional<QString> &family)
{
    if (family) {
        for (const Entry &e : catalogue()) {
            if (e.family == *family)
                return e.family;
        }
    }
    return kDefaultFamily;
}

QStringList families()
{
    QStringList list;
    for (const Entry &e : catalogue())
        list.append(e.family);
    return list;
}

} // namespace ReadingFonts
