#include "screens/settings/sync_settings_state.h"

#include "services/app_scope.h"
#include "services/sync_service.h"

#include <QDateTime>
#include <QDir>

namespace {

QString reasonText(syncfile::ReadError error)
{
    switch (error) {
    case syncfile::ReadError::TooLarge:
        return QStringLiteral("أكبر من أن يُقرأ");
    case syncfile::ReadError::NewerFormat:
        return QStringLiteral("من إصدار أحدث من التطبيق");
    case syncfile::ReadError::NotParsed:
    case syncfile::ReadError::None:
        break;
    }
    return QStringLiteral("لا يُقرأ");
}

QString problemText(SyncService::Problem problem)
{
    switch (problem) {
    case SyncService::Problem::NoSuchFolder:
        return QStringLiteral("لا يوجد مجلد في هذا المكان");
    case SyncService::Problem::StateUnreadable:
        return QStringLiteral("تعذّر قراءة حالة المزامنة المحفوظة");
    case SyncService::Problem::StateNotSaved:
        return QStringLiteral("تعذّر حفظ حالة المزامنة على هذا الجهاز");
    case SyncService::Problem::FolderNotWritten:
        return QStringLiteral("تعذّرت الكتابة في مجلد المزامنة، فلا تصل تغييراتك إلى أجهزتك الأخرى");
    case SyncService::Problem::None:
        break;
    }
    return {};
}

} // namespace

SyncSettingsState::SyncSettingsState(QObject *parent)
    : SyncSettingsState(AppScope::instance()->sync(), parent)
{ }

SyncSettingsState::SyncSettingsState(SyncService *sync, QObject *parent)
    : QObject(parent)
    , _sync(sync)
{
    if (_sync) {
        connect(_sync, &SyncService::changed, this, &SyncSettingsState::changed);
        connect(
            _sync, &SyncService::deviceNameChanged, this, &SyncSettingsState::deviceNameChanged);
    }
}

bool SyncSettingsState::enabled() const
{
    return _sync && _sync->enabled();
}

QString SyncSettingsState::folderText() const
{
    if (!enabled())
        return QStringLiteral("اختر مجلدًا تُبقيه خدمة مزامنة متطابقًا بين أجهزتك");
    return QDir::toNativeSeparators(_sync->folder());
}

QString SyncSettingsState::statusText() const
{
    if (!_sync)
        return {};
    if (_sync->problem() != SyncService::Problem::None)
        return problemText(_sync->problem());
    if (!enabled())
        return QStringLiteral("المزامنة متوقفة، وبياناتك محفوظة على هذا الجهاز");
    if (_sync->folderMissing())
        return QStringLiteral("مجلد المزامنة غير موجود الآن، فالمزامنة متوقفة حتى يعود");
    return QStringLiteral("تعمل المزامنة");
}

QString SyncSettingsState::deviceName() const
{
    return _sync ? _sync->deviceName() : QString();
}

QVariantList SyncSettingsState::deviceRows() const
{
    QVariantList rows;
    if (!enabled())
        return rows;
    for (const SyncDeviceSeen &d : _sync->devices()) {
        QString detail = QStringLiteral("آخر تغيير: ")
            + d.lastChange.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        if (d.isThis)
            detail = QStringLiteral("هذا الجهاز، ") + detail;
        rows.append(QVariantMap {
            { QStringLiteral("name"), d.name },
            { QStringLiteral("detail"), detail },
            { QStringLiteral("isThis"), d.isThis },
        });
    }
    return rows;
}

QString SyncSettingsState::skippedText() const
{
    if (!enabled() || _sync->skippedFiles().isEmpty())
        return {};
    QStringList lines;
    for (const SyncSkippedFile &f : _sync->skippedFiles())
        lines.append(QStringLiteral("%1: %2").arg(f.fileName, reasonText(f.reason)));
    return QStringLiteral("ملفات لم تُقرأ ولم يُحذف بسببها شيء:\n") + lines.join(u'\n');
}

QString SyncSettingsState::mergeQuestion() const
{
    if (!_sync || _sync->pendingFolder().isEmpty())
        return {};
    const QVariantMap s = _sync->pendingSummary();
    return QStringLiteral(
        "في هذا المجلد بيانات من أجهزة أخرى: الأجهزة: %1، الأقسام: %2، الأيام: %3.\n"
        "تُدمج مع ما على هذا الجهاز ولا يُحذف منه شيء.")
        .arg(s.value(QStringLiteral("devices")).toInt())
        .arg(s.value(QStringLiteral("sections")).toInt())
        .arg(s.value(QStringLiteral("days")).toInt());
}

void SyncSettingsState::chooseFolder(const QUrl &folder)
{
    if (!_sync)
        return;
    _sync->chooseFolder(folder.isLocalFile() ? folder.toLocalFile() : folder.toString());
    if (!_sync->pendingFolder().isEmpty())
        emit mergeConfirmationRequested();
}

void SyncSettingsState::confirmMerge()
{
    if (_sync)
        _sync->confirmFolder();
}

void SyncSettingsState::cancelMerge()
{
    if (_sync)
        _sync->cancelFolder();
}

void SyncSettingsState::stop()
{
    if (_sync)
        _sync->stop();
}

void SyncSettingsState::renameDevice(const QString &name)
{
    if (_sync)
        _sync->setDeviceName(name);
}
