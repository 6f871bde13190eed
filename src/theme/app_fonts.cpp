#include "theme/app_fonts.h"

#include "theme/font_registry.h"

const QList<AppFonts::Entry> &AppFonts::catalogue()
{
    static const QList<Entry> entries = {
        {QStringLiteral("ArbFONTS-Amiri"), QStringLiteral("أميري")},
        {QStringLiteral("ArbFONTS-Amiri Bold"), QStringLiteral("أميري عريض")},
        {QStringLiteral("ArbFONTS-Amiri Quran"), QStringLiteral("أميري قرآن")},
        {QStringLiteral("ArbFONTS-Noon"), QStringLiteral("نون")},
        {QStringLiteral("ArbFONTS-Droid Naskh"), QStringLiteral("نسخ")},
        {QStringLiteral("ArefRuqaa"), QStringLiteral("رقعة")},
        {QStringLiteral("AM_Thulth"), QStringLiteral("ثلث")},
        {QStringLiteral("DTHULUTH"), QStringLiteral("ثلث ديواني")},
    };
    return entries;
}

QString AppFonts::label(const QString &family)
{
    for (const Entry &e : catalogue()) {
        if (e.family == family)
            return e.label;
    }
    return family;
}

QString AppFonts::resolve(const std::optional<QString> &family)
{
    if (family) {
        for (const Entry &e : catalogue()) {
            if (e.family == *family)
                return e.family;
        }
    }
    return kDefaultFamily;
}

QStringList AppFonts::families()
{
    QStringList list;
    for (const Entry &e : catalogue())
        list.append(e.family);
    return list;
}

QString AppFonts::loaded(const QString &family)
{
    FontRegistry::ensureFamily(family);
    return family;
}
