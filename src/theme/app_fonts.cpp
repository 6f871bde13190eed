/*
 * Registers the family's face before handing its name back to QML.
 */
#include "theme/app_fonts.h"

#include "theme/font_registry.h"

QString AppFonts::loaded(const QString &family)
{
    FontRegistry::ensureFamily(family);
    return family;
}
