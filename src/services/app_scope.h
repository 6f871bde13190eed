#pragma once

#include "platform/color_scheme.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/day_clock.h"
#include "services/history_store.h"
#include "services/progress_store.h"
#include "services/sync_service.h"
#include "storage/preference_store.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Hands the long-lived services to QML, and to the screen states QML
// creates. The composition root installs them once at start and they never
// change, so the scope itself never notifies: screens listen to the
// services. State classes made in C++ take their services in the
// constructor instead.
class AppScope final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AppSettings *settings READ settings CONSTANT)
    Q_PROPERTY(AzkarLibrary *library READ library CONSTANT)
    Q_PROPERTY(ProgressStore *progress READ progress CONSTANT)
    // The store under the services, for what the user must hear of it: a
    // save that fails, a file that could not be read. Null where none was
    // installed (tests of single screens).
    Q_PROPERTY(PreferenceStore *store READ store CONSTANT)
    // The day and the now-card's period as the wall clock turns; null in
    // tests that do not give one (screens then read the time only when
    // something else changes).
    Q_PROPERTY(DayClock *dayClock READ dayClock CONSTANT)
    // The days kept ("سجلّي"); null in tests that do not give one.
    Q_PROPERTY(HistoryStore *history READ history CONSTANT)
    // Sync through a shared folder; null in tests that do not give one.
    Q_PROPERTY(SyncService *sync READ sync CONSTANT)

public:
    // Called by main (or a test) before any QML that uses the scope loads.
    static void install(AppSettings *settings, AzkarLibrary *library, ProgressStore *progress,
        DayClock *dayClock = nullptr);
    static void installStore(PreferenceStore *store);
    static void installHistory(HistoryStore *history);
    static void installSync(SyncService *sync);
    // The desktop's light or dark preference the theme follows; none in
    // tests, whose theme then does not depend on the desktop they run in.
    static void installColorScheme(ColorSchemeSource *source);
    static AppScope *instance();
    static AppScope *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] AppSettings *settings() const { return _settings; }
    [[nodiscard]] AzkarLibrary *library() const { return _library; }
    [[nodiscard]] ProgressStore *progress() const { return _progress; }
    [[nodiscard]] DayClock *dayClock() const { return _dayClock; }
    [[nodiscard]] PreferenceStore *store() const { return _store; }
    [[nodiscard]] HistoryStore *history() const { return _history; }
    [[nodiscard]] SyncService *sync() const { return _sync; }
    [[nodiscard]] ColorSchemeSource *colorScheme() const { return _colorScheme; }

private:
    AppScope() = default;

    AppSettings *_settings = nullptr;
    AzkarLibrary *_library = nullptr;
    ProgressStore *_progress = nullptr;
    DayClock *_dayClock = nullptr;
    PreferenceStore *_store = nullptr;
    HistoryStore *_history = nullptr;
    SyncService *_sync = nullptr;
    ColorSchemeSource *_colorScheme = nullptr;
};
