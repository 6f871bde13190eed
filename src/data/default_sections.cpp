#include "data/default_sections.h"

#include <QDebug>
#include <QFile>

// The table is a JSON file compiled into the binary, so that the texts are
// kept exactly as written (line breaks, no-break spaces, tatweel) and can be
// checked against their sources by the tests.
const Json &defaultAzkarSections()
{
    static const Json table = [] {
        QFile file(QStringLiteral(":/assets/data/default_sections.json"));
        if (!file.open(QIODevice::ReadOnly))
            return Json::array();
        QString error;
        auto parsed = json::parse(file.readAll().toStdString(), &error);
        if (!parsed || !parsed->is_array()) {
            qWarning().noquote() << "built-in sections unreadable:" << error;
            return Json::array();
        }
        return *parsed;
    }();
    return table;
}
