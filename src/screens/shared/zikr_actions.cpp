#include "screens/shared/zikr_actions.h"

#include "core/labels.h"
#include "core/linkified_text.h"
#include "platform/platform.h"
#include "services/app_scope.h"
#include "services/azkar_library.h"

#include <QPointer>

#include <utility>

QString ZikrActions::_plainInfo(const QString &info)
{
    QString plain = info.trimmed();
    plain.replace(LinkifiedText::labelledPattern(), QStringLiteral("\\1: \\2"));
    return plain;
}

QString ZikrActions::formatText(const Zikr &zikr, bool withInfo)
{
    QString out = zikr.text().trimmed();
    if (zikr.count() > 1)
        out += QStringLiteral("\n\n(") + Labels::times(zikr.count()) + u')';
    if (withInfo) {
        const QString note = _plainInfo(zikr.info());
        if (!note.isEmpty())
            out += QStringLiteral("\n\n") + note;
    }
    out += QStringLiteral("\n\n— من تطبيق تازورا");
    return out;
}

QList<ActionItem> ZikrActions::menuItems(const Zikr &zikr, bool isFavorite, bool withReset)
{
    const bool hasNote = zikr.hasInfo();
    QList<ActionItem> items;
    items.append(isFavorite ? ActionItem { kFavorite, QStringLiteral("إزالة من المفضلة"),
                     QStringLiteral("favorite"), true, true }
                            : ActionItem { kFavorite, QStringLiteral("إضافة إلى المفضلة"),
                                QStringLiteral("favorite_border"), true, false });
    items.append({ kCopy, QStringLiteral("نسخ الذكر"), QStringLiteral("content_copy_rounded") });
    if (hasNote)
        items.append({ kCopyWithInfo, QStringLiteral("نسخ الذكر مع فضله"),
            QStringLiteral("copy_all_rounded") });
    items.append({ kShare, QStringLiteral("مشاركة"), QStringLiteral("share_rounded") });
    if (hasNote)
        items.append({ kInfo, QStringLiteral("فضل الذكر"), QStringLiteral("lightbulb_outline") });
    if (withReset)
        items.append({ kReset, QStringLiteral("تصفير عدّ هذا الذكر"),
            QStringLiteral("restart_alt_rounded") });
    return items;
}

ZikrInfoSheet ZikrActions::infoSheet(const Zikr &zikr)
{
    const QString note = zikr.info().trimmed();
    return ZikrInfoSheet { kInfoTitle, QStringLiteral("lightbulb_outline"), !note.isEmpty(), note,
        kNoInfoText };
}

SnackBarMessage ZikrActions::copy(const Zikr &zikr, bool withInfo)
{
    Platform::instance()->clipboard()->setText(formatText(zikr, withInfo));
    return SnackBarMessage { kCopiedText, kSnackBarMs, true };
}

void ZikrActions::share(const Zikr &zikr, std::function<void()> onFinished)
{
    Platform::instance()->shareSheet()->shareText(
        formatText(zikr, true), kShareSubject, [done = std::move(onFinished)](ShareSheet::Result) {
            if (done)
                done();
        });
}

bool ZikrActions::isSafeLink(const QUrl &url)
{
    if (!url.isValid())
        return false;
    // QUrl keeps schemes in lower case, so "HTTPS://…" passes too.
    const QString scheme = url.scheme();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

void ZikrActions::openLink(
    const QString &url, std::function<void(const SnackBarMessage &)> showSnackBar)
{
    // The caller's snack-bar host was taken before the wait: the message is
    // shown even when the sheet that asked is gone by then.
    auto fail = [show = std::move(showSnackBar)] {
        if (show)
            show(SnackBarMessage { kLinkFailedText, kSnackBarMs, false });
    };
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!isSafeLink(parsed)) {
        fail();
        return;
    }
    Platform::instance()->urlOpener()->open(parsed, [fail](bool opened) {
        if (!opened)
            fail();
    });
}

ZikrActionsQml::ZikrActionsQml(QObject *parent)
    : QObject(parent)
{ }

AzkarLibrary *ZikrActionsQml::library() const
{
    return _library ? _library : AppScope::instance()->library();
}

void ZikrActionsQml::_show(const SnackBarMessage &message)
{
    emit showSnackBar(message.text, message.durationMs, message.hideCurrent);
}

QVariantList ZikrActionsQml::menuItems(const Zikr &zikr, bool withReset) const
{
    QVariantList list;
    for (const ActionItem &item :
        ZikrActions::menuItems(zikr, library()->isFavorite(zikr.id()), withReset))
        list.append(QVariant::fromValue(item));
    return list;
}

void ZikrActionsQml::copy(const Zikr &zikr, bool withInfo)
{
    _show(ZikrActions::copy(zikr, withInfo));
}

void ZikrActionsQml::openLink(const QString &url)
{
    QPointer<ZikrActionsQml> self(this);
    ZikrActions::openLink(url, [self](const SnackBarMessage &message) {
        if (self)
            self->_show(message);
    });
}

void ZikrActionsQml::toggleFavorite(const Zikr &zikr)
{
    library()->toggleFavorite(zikr.id());
}

bool ZikrActionsQml::perform(const QString &value, const Zikr &zikr)
{
    if (value == ZikrActions::kFavorite)
        toggleFavorite(zikr);
    else if (value == ZikrActions::kCopy)
        copy(zikr, false);
    else if (value == ZikrActions::kCopyWithInfo)
        copy(zikr, true);
    else if (value == ZikrActions::kShare)
        share(zikr);
    else
        return false;
    return true;
}
