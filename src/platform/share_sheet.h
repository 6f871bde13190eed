#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <stdexcept>

// The share sheet could not take what it was given; what() is UTF-8.
class ShareError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    explicit ShareError(const QString &message)
        : std::runtime_error(message.toStdString())
    { }
};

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
    // shared under, and a text that goes with it. Throws ShareError when the
    // file cannot be handed over; onFinished is then not called.
    virtual void shareFile(const QByteArray &bytes, const QString &mimeType,
        const QString &fileName, const QString &text, Finished onFinished)
        = 0;
};

// The desktop has no share sheet. A text is copied to the clipboard, and
// the user is offered to send it with the mail client instead. A file is
// written to a fresh folder of the temporary directory, and the user is
// offered to save a copy where they like or to open it.
class DesktopShareSheet final : public ShareSheet
{
public:
    // What the file offer shows and works on.
    struct FileOffer
    {
        QString path; // the written file
        QString fileName;
        QString mimeType;
        QString text;
    };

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

    DesktopShareSheet(std::function<void(const QString &)> copy,
        std::function<void(const MailOffer &)> offer,
        std::function<void(const FileOffer &)> fileOffer = {});

    void shareText(const QString &text, const QString &subject, Finished onFinished) override;
    // Writes the file (nothing is left behind if that fails), makes the
    // offer and answers Done. A name that is empty, ".", ".." or holds a
    // path separator or a NUL is refused: the file must land in its folder.
    void shareFile(const QByteArray &bytes, const QString &mimeType, const QString &fileName,
        const QString &text, Finished onFinished) override;

    // Copies source to target in one step: the target is replaced only when
    // the whole copy is written, so a failed overwrite leaves the old file.
    // Gives "" or what went wrong.
    [[nodiscard]] static QString copyFile(const QString &source, const QString &target);

    // Folders of the temporary directory that hold shared files start so.
    static inline const QString kFolderPrefix = QStringLiteral("tazora-share-");

    // mailto:?subject=…&body=… with both parts percent-encoded as UTF-8 and
    // the body's line breaks as CRLF, which is what mail clients expect.
    [[nodiscard]] static QUrl mailtoUrl(const QString &subject, const QString &body);

private:
    std::function<void(const QString &)> _copy;
    std::function<void(const MailOffer &)> _offer;
    std::function<void(const FileOffer &)> _fileOffer;
};
