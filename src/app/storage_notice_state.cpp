#include "app/storage_notice_state.h"

#include "core/labels.h"
#include "platform/platform.h"
#include "storage/preference_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QUrl>

namespace {

// A path is written left to right inside the Arabic sentence.
QString isolated(const QString &path)
{
    return Labels::pathInLine(QDir::toNativeSeparators(path));
}

} // namespace

StorageNoticeState::StorageNoticeState(QObject *parent)
    : QObject(parent)
{ }

void StorageNoticeState::setStore(PreferenceStore *store)
{
    if (_store == store)
        return;
    if (_store)
        disconnect(_store, nullptr, this, nullptr);
    _store = store;
    if (_store) {
        connect(_store, &PreferenceStore::writeStateChanged, this, &StorageNoticeState::_update);
    }
    _readNoticeShown = _store && _store->unreadable();
    _update();
}

void StorageNoticeState::_update()
{
    _saveFailing = _store && _store->saveFailing();
    _reason = _saveFailing ? reasonFor(_store->directory(), _store->filePath()) : QString();
    emit changed();
}

QString StorageNoticeState::saveMessage() const
{
    if (!_saveFailing)
        return {};
    return saveFailedText(_store->directory(), _reason);
}

QString StorageNoticeState::readMessage() const
{
    if (!_readNoticeShown)
        return {};
    if (!_store->unreadableCopy().isEmpty())
        return keptCopyText(QFileInfo(_store->unreadableCopy()).fileName(), _store->directory());
    return notMovedText(_store->directory());
}

QString StorageNoticeState::saveFailedText(const QString &folder, const QString &reason)
{
    return QStringLiteral("تعذّر حفظ التغييرات في المجلد %1: %2 ما زالت تغييراتك في ذاكرة "
                          "التطبيق، وستُحفظ تلقائيًا حين تصبح الكتابة ممكنة.")
        .arg(isolated(folder), reason);
}

QString StorageNoticeState::keptCopyText(const QString &copyName, const QString &folder)
{
    return QStringLiteral("تعذّرت قراءة البيانات المحفوظة، فبدأ التطبيق بلا بيانات. احتُفظ بنسخة "
                          "من الملف باسم %1 في المجلد %2.")
        .arg(isolated(copyName), isolated(folder));
}

QString StorageNoticeState::notMovedText(const QString &folder)
{
    return QStringLiteral("تعذّرت قراءة البيانات المحفوظة في المجلد %1، وتعذّر نقل الملف من "
                          "مكانه. لن يُحفظ شيء مما تغيّره الآن، كي لا يُكتب فوق الملف.")
        .arg(isolated(folder));
}

QString StorageNoticeState::reasonFor(const QString &folder, const QString &file)
{
    if (QFileInfo(file).isDir())
        return QStringLiteral("في مكان الملف مجلد بالاسم نفسه.");
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.isReadOnly())
        return QStringLiteral("القرص للقراءة فقط.");
    // The file needs a few kilobytes: a disk with less free is full for us.
    if (disk.isValid() && disk.bytesAvailable() < 64 * 1024)
        return QStringLiteral("القرص ممتلئ.");
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("المجلد غير موجود.");
    return QStringLiteral("لا يُسمح بالكتابة فيه.");
}

void StorageNoticeState::retry()
{
    if (_store)
        _store->retryNow();
}

void StorageNoticeState::dismissReadNotice()
{
    if (!_readNoticeShown)
        return;
    _readNoticeShown = false;
    emit changed();
}

void StorageNoticeState::openFolder()
{
    if (!_store)
        return;
    QPointer<StorageNoticeState> self(this);
    Platform::instance()->urlOpener()->open(
        QUrl::fromLocalFile(QFileInfo(_store->directory()).absoluteFilePath()),
        [self](bool opened) {
            if (self && !opened)
                emit self->folderOpenFailed();
        });
}

bool StorageNoticeState::quitNeedsConfirmation() const
{
    return _store && _store->hasUnsavedChanges() && (_store->saveFailing() || !_store->writable());
}
