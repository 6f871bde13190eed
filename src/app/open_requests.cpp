#include "app/open_requests.h"

#include <utility>

namespace {
OpenRequests *g_requests = nullptr;
}

OpenRequests *OpenRequests::instance()
{
    if (!g_requests)
        g_requests = new OpenRequests; // lives for the whole process
    return g_requests;
}

OpenRequests *OpenRequests::create(QQmlEngine *, QJSEngine *)
{
    OpenRequests *requests = instance();
    QJSEngine::setObjectOwnership(requests, QJSEngine::CppOwnership);
    return requests;
}

void OpenRequests::openSection(const QString &type)
{
    _pendingSection = type;
    emit changed();
}

QString OpenRequests::takeSection()
{
    QString type = std::exchange(_pendingSection, {});
    if (!type.isEmpty())
        emit changed();
    return type;
}
