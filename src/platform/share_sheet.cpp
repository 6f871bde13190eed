#include "platform/share_sheet.h"

#include <utility>

DesktopShareSheet::DesktopShareSheet(
    std::function<void(const QString &)> copy, std::function<void(const MailOffer &)> offer)
    : _copy(std::move(copy))
    , _offer(std::move(offer))
{ }

void DesktopShareSheet::shareText(const QString &text, const QString &subject, Finished onFinished)
{
    if (_copy)
        _copy(text);
    if (_offer)
        _offer(MailOffer { kOfferMessage, kOfferAction, mailtoUrl(subject, text) });
    if (onFinished)
        onFinished(Result::Done);
}

void DesktopShareSheet::shareFile(
    const QByteArray &, const QString &, const QString &, const QString &, Finished onFinished)
{
    if (onFinished)
        onFinished(Result::NotDone);
}

QUrl DesktopShareSheet::mailtoUrl(const QString &subject, const QString &body)
{
    QString crlf = body;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray encoded = QByteArrayLiteral("mailto:?subject=")
        + QUrl::toPercentEncoding(subject) + QByteArrayLiteral("&body=")
        + QUrl::toPercentEncoding(crlf);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}
