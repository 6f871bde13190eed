#pragma once

#include "models/zikr.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AzkarLibrary;

// A message for the root's snack-bar host. hideCurrent: the message showing
// now goes at once rather than this one queueing behind it.
struct SnackBarMessage
{
    QString text;
    int durationMs = 4000;
    bool hideCurrent = true;
    friend bool operator==(const SnackBarMessage &, const SnackBarMessage &) = default;
};

// One row of an action menu: the value that identifies it, its label, the
// name of its icon, whether it can be chosen, and whether the icon is drawn
// in the error colour (the filled heart).
struct ActionItem
{
    Q_GADGET
    QML_VALUE_TYPE(actionItem)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(bool iconInErrorColor MEMBER iconInErrorColor CONSTANT)

public:
    QString value;
    QString label;
    QString icon;
    bool enabled = true;
    bool iconInErrorColor = false;
    friend bool operator==(const ActionItem &, const ActionItem &) = default;
};

// What the note sheet shows: its title and icon, then the trimmed note (to
// be drawn with links) or, when there is none, emptyText.
struct ZikrInfoSheet
{
    Q_GADGET
    QML_VALUE_TYPE(zikrInfoSheet)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool hasNote MEMBER hasNote CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
    Q_PROPERTY(QString emptyText MEMBER emptyText CONSTANT)

public:
    QString title;
    QString icon;
    bool hasNote = false;
    QString note;
    QString emptyText;
};

// Everything done with one zikr apart from counting it: its menu and note
// sheet (their content; the sheets themselves are QML), copying, sharing,
// and opening a link of its note.
class ZikrActions final
{
public:
    ZikrActions() = delete;

    static constexpr int kSnackBarMs = 4000;
    static inline const QString kCopiedText = QStringLiteral("تم نسخ الذكر");
    static inline const QString kLinkFailedText = QStringLiteral("تعذّر فتح الرابط");
    static inline const QString kShareSubject = QStringLiteral("ذكر");
    static inline const QString kInfoTitle = QStringLiteral("فضل الذكر ومصدره");
    static inline const QString kNoInfoText = QStringLiteral("لا توجد معلومات إضافية لهذا الذكر.");

    // Values of the zikr menu's items.
    static inline const QString kFavorite = QStringLiteral("favorite");
    static inline const QString kCopy = QStringLiteral("copy");
    static inline const QString kCopyWithInfo = QStringLiteral("copyWithInfo");
    static inline const QString kShare = QStringLiteral("share");
    static inline const QString kInfo = QStringLiteral("info");
    static inline const QString kReset = QStringLiteral("reset");

    // The copy and share text: the trimmed text; "(3 مرات)" when the count
    // is above 1; the note in plain form when withInfo and there is one;
    // and the closing line. Parts are one empty line apart.
    [[nodiscard]] static QString formatText(const Zikr &zikr, bool withInfo);

    // The zikr menu's items in order. isFavorite is the state at the time
    // the menu is built; withReset when the caller can reset the count.
    [[nodiscard]] static QList<ActionItem> menuItems(
        const Zikr &zikr, bool isFavorite, bool withReset);
    [[nodiscard]] static ZikrInfoSheet infoSheet(const Zikr &zikr);

    // Puts the text on the clipboard without waiting; gives the message to show.
    static SnackBarMessage copy(const Zikr &zikr, bool withInfo = false);
    // Hands the text with its note to the share sheet under the subject "ذكر".
    static void share(const Zikr &zikr, std::function<void()> onFinished = {});
    // Opens url outside the app. When it does not parse, is of a scheme a
    // note must not open, or the system refuses it, showSnackBar receives
    // "تعذّر فتح الرابط" (queued behind any message showing).
    static void openLink(
        const QString &url, std::function<void(const SnackBarMessage &)> showSnackBar);

    // Only http and https links with a host may be opened. Notes are user
    // text, and a file:, javascript:, mailto:, tel: or custom-scheme link
    // would hand it to whatever program the system has for that scheme.
    [[nodiscard]] static bool isSafeLink(const QUrl &url);

private:
    // The note trimmed, each labelled link written as "label: url";
    // bare links as they are.
    [[nodiscard]] static QString _plainInfo(const QString &info);

    friend class TestZikrActions;
    friend struct FuzzLinkifiedText;
};

// QML access to ZikrActions. Messages come out through showSnackBar.
class ZikrActionsQml final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ZikrActions)
    QML_SINGLETON
    Q_PROPERTY(QString infoTitle READ infoTitle CONSTANT)
    Q_PROPERTY(QString noInfoText READ noInfoText CONSTANT)

public:
    explicit ZikrActionsQml(QObject *parent = nullptr);
    // Tests hand in their library; otherwise AppScope's is used.
    void setLibrary(AzkarLibrary *library) { _library = library; }

    [[nodiscard]] static QString infoTitle() { return ZikrActions::kInfoTitle; }
    [[nodiscard]] static QString noInfoText() { return ZikrActions::kNoInfoText; }

    Q_INVOKABLE [[nodiscard]] static QString formatText(const Zikr &zikr, bool withInfo)
    {
        return ZikrActions::formatText(zikr, withInfo);
    }
    // The menu's header line: the zikr's text, trimmed.
    Q_INVOKABLE [[nodiscard]] static QString menuTitle(const Zikr &zikr)
    {
        return zikr.text().trimmed();
    }
    Q_INVOKABLE [[nodiscard]] QVariantList menuItems(const Zikr &zikr, bool withReset) const;
    Q_INVOKABLE [[nodiscard]] static ZikrInfoSheet infoSheet(const Zikr &zikr)
    {
        return ZikrActions::infoSheet(zikr);
    }

    Q_INVOKABLE void copy(const Zikr &zikr, bool withInfo = false);
    Q_INVOKABLE static void share(const Zikr &zikr) { ZikrActions::share(zikr); }
    Q_INVOKABLE void openLink(const QString &url);
    // No message: the favourite heart shows the new state.
    Q_INVOKABLE void toggleFavorite(const Zikr &zikr);
    // Runs a menu item's action. "info" and "reset" open a sheet or call
    // back into the screen, so they are left to the view: false for those
    // and for unknown values.
    Q_INVOKABLE bool perform(const QString &value, const Zikr &zikr);

signals:
    void showSnackBar(const QString &text, int durationMs, bool hideCurrent);

private:
    [[nodiscard]] AzkarLibrary *library() const;
    void _show(const SnackBarMessage &message);

    AzkarLibrary *_library = nullptr;
};
