#include "platform/platform.h"

#include <QPointer>

namespace {
Platform *g_platform = nullptr;
}

Platform::Platform()
    : _systemClipboard(std::make_unique<SystemClipboard>())
    , _desktopHaptics(std::make_unique<DesktopHaptics>())
    , _desktopShareSheet(std::make_unique<DesktopShareSheet>(
          // Through clipboard() at the time of sharing, so a replaced
          // clipboard receives the text too.
          [this](const QString &text) { clipboard()->setText(text); },
          [this](const DesktopShareSheet::MailOffer &offer) {
              emit mailOffered(offer.message, offer.actionLabel, offer.mailto);
          }))
    , _desktopUrlOpener(std::make_unique<DesktopUrlOpener>())
{ }

Platform *Platform::instance()
{
    if (!g_platform)
        g_platform = new Platform; // lives for the whole process
    return g_platform;
}

Platform *Platform::create(QQmlEngine *, QJSEngine *)
{
    Platform *platform = instance();
    QJSEngine::setObjectOwnership(platform, QJSEngine::CppOwnership);
    return platform;
}

Clipboard *Platform::clipboard() const
{
    return _clipboard ? _clipboard : _systemClipboard.get();
}

Haptics *Platform::haptics() const
{
    return _haptics ? _haptics : _desktopHaptics.get();
}

ShareSheet *Platform::shareSheet() const
{
    return _shareSheet ? _shareSheet : _desktopShareSheet.get();
}

UrlOpener *Platform::urlOpener() const
{
    return _urlOpener ? _urlOpener : _desktopUrlOpener.get();
}

void Platform::copyText(const QString &text)
{
    clipboard()->setText(text);
}

void Platform::shareText(const QString &text, const QString &subject)
{
    shareSheet()->shareText(text, subject, {});
}

void Platform::openUrl(const QUrl &url)
{
    QPointer<Platform> self(this);
    urlOpener()->open(url, [self, url](bool opened) {
        if (self)
            emit self->urlOpened(url, opened);
    });
}
