// Runs the Qt Quick Test files of tests/ui against the real QML module, with
// the three services on a fresh store in a temporary folder.
#include "platform/platform.h"
#include "screens/shared/navigator.h"
#include "services/app_scope.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/city_index.h"
#include "services/history_store.h"
#include "services/prayer_day.h"
#include "services/prayer_scope.h"
#include "services/prayer_settings.h"
#include "services/progress_store.h"
#include "services/sync_service.h"
#include "storage/preference_store.h"
#include "storage/sync_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

// The device's vibration as a test wants it (testHaptics.available); by
// default one that vibrates, so the settings show their switch.
class TestHaptics : public QObject, public Haptics
{
    Q_OBJECT
    Q_PROPERTY(bool available MEMBER available)

public:
    void impact(HapticImpact) override { }
    [[nodiscard]] bool isAvailable() const override { return available; }

    bool available = true;
};

class Setup : public QObject
{
    Q_OBJECT

public:
    ~Setup() override
    {
        Platform::instance()->setHaptics(nullptr);
        PrayerScope::install(nullptr, nullptr);
    }

public slots:
    void applicationAvailable()
    {
        QLocale::setDefault(QLocale(QLocale::Arabic));
        // The city list's Arabic names, as the composition root asks for them.
        CityIndex::askForArabic();
        QQuickStyle::setStyle(QStringLiteral("Material"));
        _prefs = std::make_unique<PreferenceStore>(_dir.path());
        _settings = std::make_unique<AppSettings>(_prefs.get());
        _library = std::make_unique<AzkarLibrary>(_prefs.get());
        _progress = std::make_unique<ProgressStore>(_prefs.get());
        AppScope::install(_settings.get(), _library.get(), _progress.get());
        Navigator::install(_library.get());
        // Three days kept before 15 December 2026, for the history page.
        _prefs->setStringList(QString::fromLatin1(HistoryStore::kTitlesKey),
            { QStringLiteral("أذكار الصباح=أذكار الصباح"), QStringLiteral("المساء=أذكار المساء") });
        _prefs->setStringList(QString::fromLatin1(HistoryStore::kHistoryKey),
            { QStringLiteral("2026-11-30 0=39"), QStringLiteral("2026-12-13 0=39"),
                QStringLiteral("2026-12-14 0=39 1=39"),
                QStringLiteral("2026-12-15 0=39 1=12/39") });
        _history = std::make_unique<HistoryStore>(_prefs.get(), _library.get(), _progress.get());
        AppScope::installHistory(_history.get());
        // The backup rows write from and restore into this store.
        AppScope::installStore(_prefs.get());
        Platform::instance()->setHaptics(&_haptics);
        // Sync starts off; the settings group's test picks these folders:
        // an empty one, and one where another device left its file.
        _sync = std::make_unique<SyncService>(
            _prefs.get(), _progress.get(), _library.get(), _history.get());
        AppScope::installSync(_sync.get());
        SyncState other;
        const QString otherId = QStringLiteral("0123456789abcdef");
        other.setDeviceName(otherId, QStringLiteral("حاسوب المكتب"), { 1765000000000, 0, otherId });
        other.count(QStringLiteral("2026-12-10"), QStringLiteral("morning#0"),
            { 1765000000001, 0, otherId });
        QDir().mkpath(QDir(_otherFolder.path()).filePath(QLatin1String(syncfolder::kSubfolder)));
        QFile file(syncfolder::deviceFilePath(_otherFolder.path(), otherId));
        if (file.open(QIODevice::WriteOnly))
            file.write(syncfile::write({ otherId, other }));
        // The prayer day's services, as the app has them. The other
        // screens' tests see no place and the offer to set one put away
        // (the strip is not there), as their layouts were measured without it.
        const bool prayerTest = QCoreApplication::arguments().join(u' ').contains(u"tst_prayer_");
        if (!prayerTest)
            _prefs->setBool(QString::fromLatin1(PrayerSettings::kPlaceHintDismissedKey), true);
        _prayers = std::make_unique<PrayerSettings>(_prefs.get());
        _prayerDay = std::make_unique<PrayerDay>(_prayers.get(), _settings.get(), nullptr);
        PrayerScope::install(_prayers.get(), _prayerDay.get());
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->rootContext()->setContextProperty(QStringLiteral("testDataDir"), _dir.path());
        engine->rootContext()->setContextProperty(QStringLiteral("testHaptics"), &_haptics);
        engine->rootContext()->setContextProperty(
            QStringLiteral("testEmptySyncFolder"), _emptyFolder.path());
        engine->rootContext()->setContextProperty(
            QStringLiteral("testOtherSyncFolder"), _otherFolder.path());
    }

private:
    QTemporaryDir _dir;
    TestHaptics _haptics;
    std::unique_ptr<PreferenceStore> _prefs;
    std::unique_ptr<AppSettings> _settings;
    std::unique_ptr<AzkarLibrary> _library;
    std::unique_ptr<ProgressStore> _progress;
    std::unique_ptr<HistoryStore> _history;
    QTemporaryDir _emptyFolder;
    QTemporaryDir _otherFolder;
    std::unique_ptr<SyncService> _sync;
    std::unique_ptr<PrayerSettings> _prayers;
    std::unique_ptr<PrayerDay> _prayerDay;
};

QUICK_TEST_MAIN_WITH_SETUP(tazora_ui, Setup)

#include "tst_ui.moc"
