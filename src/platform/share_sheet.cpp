#include "platform/share_sheet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <utility>

namespace {

// Shared files are only needed while the user saves or opens them; the
// folders of earlier days go when the next file is shared.
void removeOldShareFolders()
{
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    const QFileInfoList old = QDir(QDir::tempPath())
                                  .entryInfoList({ DesktopShareSheet::kFolderPrefix + u'*' },
                                      QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : old)
        if (info.isWritable() && info.lastModified() < dayAgo)
            QDir(info.absoluteFilePath()).removeRecursively();
}

} // namespace

DesktopShareSheet::DesktopShareSheet(std::function<void(const QString &)> copy,
    std::function<void(const MailOffer &)> offer, std::function<void(const FileOffer &)> fileOffer)
    : _copy(std::move(copy))
    , _offer(std::move(offer))
    , _fileOffer(std::move(fileOffer))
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

void DesktopShareSheet::shareFile(const QByteArray &bytes, const QString &mimeType,
    const QString &fileName, const QString &text, Finished onFinished)
{
    if (fileName.isEmpty() || fileName == u"." || fileName == u".." || fileName.contains(u'/')
        || fileName.contains(u'\\') || fileName.contains(QChar(0)))
        throw ShareError(QStringLiteral("unsafe file name: %1").arg(fileName));

    removeOldShareFolders();
    QTemporaryDir dir(QDir::tempPath() + u'/' + kFolderPrefix + QStringLiteral("XXXXXX"));
    if (!dir.isValid())
        throw ShareError(
            QStringLiteral("cannot make a folder to share from: %1").arg(dir.errorString()));
    const QString path = dir.filePath(fileName);
    QSaveFile file(path);
    // Unbuffered, as every save here: a buffered write that fails at commit
    // can leave an empty file behind a reported success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || file.write(bytes) != bytes.size() || !file.commit())
        throw ShareError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    dir.setAutoRemove(false); // the offer needs the file; dir removes it on any failure above

    if (_fileOffer)
        _fileOffer(FileOffer { path, fileName, mimeType, text });
    if (onFinished)
        onFinished(Result::Done);
}

QString DesktopShareSheet::copyFile(const QString &source, const QString &target)
{
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()
        && QFileInfo::exists(target))
        return {}; // saved onto itself
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(source, in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return QStringLiteral("cannot read %1: %2").arg(source, in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size()
        || !out.commit())
        return QStringLiteral("cannot write %1: %2").arg(target, out.errorString());
    return {};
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
