#include "platform/url_opener.h"

#include <QDesktopServices>

void DesktopUrlOpener::open(const QUrl &url, Done onDone)
{
    // openUrl would treat a relative URL as a local file; never wanted here.
    const bool opened = url.isValid() && !url.isRelative() && QDesktopServices::openUrl(url);
    if (onDone)
        onDone(opened);
}
