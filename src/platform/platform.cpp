#include "platform/platform.h"

#include <QDir>
#include <QPointer>
#include <QStandardPaths>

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
          },
          [this](const DesktopShareSheet::FileOffer &offer) {
              emit fileOffered(QUrl::fromLocalFile(offer.path), offer.fileName, offer.text);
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

QString Platform::saveFileAs(const QUrl &source, const QUrl &target)
{
    if (!source.isLocalFile() || !target.isLocalFile())
        return QStringLiteral("not a local file: %1")
            .arg((source.isLocalFile() ? target : source).toString());
    return DesktopShareSheet::copyFile(source.toLocalFile(), target.toLocalFile());
}

QUrl Platform::saveFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder);
}

QUrl Platform::suggestedSaveUrl(const QString &fileName)
{
    return QUrl::fromLocalFile(QDir(saveFolder().toLocalFile()).filePath(fileName));
}
