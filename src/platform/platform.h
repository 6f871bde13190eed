#pragma once

#include "platform/clipboard.h"
#include "platform/haptics.h"
#include "platform/share_sheet.h"
#include "platform/url_opener.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <utility>

// Where state classes and QML reach the clipboard, haptics, share sheet and
// URL opener. Each starts as the desktop implementation; a test puts its
// recording doubles in their place (see RecordingPlatform).
class Platform final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Platform *instance();
    static Platform *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] Clipboard *clipboard() const;
    [[nodiscard]] Haptics *haptics() const;
    [[nodiscard]] ShareSheet *shareSheet() const;
    [[nodiscard]] UrlOpener *urlOpener() const;

    // Replacements are not owned; nullptr brings back the desktop one. Each
    // gives the replacement it took the place of (nullptr for none).
    Clipboard *setClipboard(Clipboard *clipboard) { return std::exchange(_clipboard, clipboard); }
    Haptics *setHaptics(Haptics *haptics) { return std::exchange(_haptics, haptics); }
    ShareSheet *setShareSheet(ShareSheet *sheet) { return std::exchange(_shareSheet, sheet); }
    UrlOpener *setUrlOpener(UrlOpener *opener) { return std::exchange(_urlOpener, opener); }

    // For QML.
    Q_INVOKABLE void copyText(const QString &text);
    Q_INVOKABLE void lightImpact() { haptics()->light(); }
    Q_INVOKABLE void mediumImpact() { haptics()->medium(); }
    Q_INVOKABLE void heavyImpact() { haptics()->heavy(); }
    Q_INVOKABLE void shareText(const QString &text, const QString &subject);
    // Answers with urlOpened().
    Q_INVOKABLE void openUrl(const QUrl &url);
    // "Save as…" of a shared file: copies the file at source to target (both
    // local file URLs), replacing target only once the copy is complete.
    // Gives "" or what went wrong.
    Q_INVOKABLE QString saveFileAs(const QUrl &source, const QUrl &target);
    // Where "save as…" starts: the documents folder (the home folder if
    // there is none), and fileName in it.
    Q_INVOKABLE [[nodiscard]] static QUrl saveFolder();
    Q_INVOKABLE [[nodiscard]] static QUrl suggestedSaveUrl(const QString &fileName);

signals:
    // The desktop share sheet copied a text and offers to mail it: the root
    // shows message with one action, actionLabel, that opens mailto.
    void mailOffered(const QString &message, const QString &actionLabel, const QUrl &mailto);
    void urlOpened(const QUrl &url, bool opened);
    // The desktop share sheet wrote a shared file to file: the root offers
    // to save a copy under fileName or to open it, showing text.
    void fileOffered(const QUrl &file, const QString &fileName, const QString &text);

private:
    Platform();

    const std::unique_ptr<SystemClipboard> _systemClipboard;
    const std::unique_ptr<DesktopHaptics> _desktopHaptics;
    const std::unique_ptr<DesktopShareSheet> _desktopShareSheet;
    const std::unique_ptr<DesktopUrlOpener> _desktopUrlOpener;

    Clipboard *_clipboard = nullptr;
    Haptics *_haptics = nullptr;
    ShareSheet *_shareSheet = nullptr;
    UrlOpener *_urlOpener = nullptr;
};
