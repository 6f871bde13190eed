#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

// Hands a text or one file to the system's share sheet. Callers never act on
// the outcome beyond knowing the sheet is done, but it is reported anyway.
class ShareSheet
{
public:
    enum class Result { Done, NotDone };
    using Finished = std::function<void(Result)>;

    virtual ~ShareSheet() = default;

    virtual void shareText(const QString &text, const QString &subject, Finished onFinished) = 0;
    // One file: its bytes, MIME type ("application/pdf"), the name it is
    // shared under, and a text that goes with it.
    virtual void shareFile(const QByteArray &bytes, const QString &mimeType,
        const QString &fileName, const QString &text, Finished onFinished)
        = 0;
};

// The desktop has no share sheet. A text is copied to the clipboard, and
// the user is offered to send it with the mail client instead.
class DesktopShareSheet final : public ShareSheet
{
public:
    // What the offer shows: a message, the label of its one action, and the
    // mailto: address that action opens.
    struct MailOffer
    {
        QString message;
        QString actionLabel;
        QUrl mailto;
    };

    static inline const QString kOfferMessage = QStringLiteral("نُسخ النص للمشاركة");
    static inline const QString kOfferAction = QStringLiteral("البريد");

    DesktopShareSheet(
        std::function<void(const QString &)> copy, std::function<void(const MailOffer &)> offer);

    void shareText(const QString &text, const QString &subject, Finished onFinished) override;
    // Not yet: answers NotDone at once.
    void shareFile(const QByteArray &bytes, const QString &mimeType, const QString &fileName,
        const QString &text, Finished onFinished) override;

    // mailto:?subject=…&body=… with both parts percent-encoded as UTF-8 and
    // the body's line breaks as CRLF, which is what mail clients expect.
    [[nodiscard]] static QUrl mailtoUrl(const QString &subject, const QString &body);

private:
    std::function<void(const QString &)> _copy;
    std::function<void(const MailOffer &)> _offer;
};
