#include "app/open_requests.h"

#include "screens/shared/navigator.h"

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
    Navigator::instance()->openSection(type);
}

QString OpenRequests::takeSection()
{
    return Navigator::instance()->takePendingSection();
}
