#include "services/app_scope.h"

namespace {
AppScope *g_scope = nullptr;
}

void AppScope::install(
    AppSettings *settings, AzkarLibrary *library, ProgressStore *progress, DayClock *dayClock)
{
    if (!g_scope)
        g_scope = new AppScope; // lives for the whole process, like the services
    g_scope->_settings = settings;
    g_scope->_library = library;
    g_scope->_progress = progress;
    g_scope->_dayClock = dayClock;
}

void AppScope::installStore(PreferenceStore *store)
{
    if (!g_scope)
        g_scope = new AppScope;
    g_scope->_store = store;
}

void AppScope::installHistory(HistoryStore *history)
{
    if (!g_scope)
        g_scope = new AppScope;
    g_scope->_history = history;
}

void AppScope::installSync(SyncService *sync)
{
    if (!g_scope)
        g_scope = new AppScope;
    g_scope->_sync = sync;
}

void AppScope::installColorScheme(ColorSchemeSource *source)
{
    if (!g_scope)
        g_scope = new AppScope;
    g_scope->_colorScheme = source;
}

AppScope *AppScope::instance()
{
    Q_ASSERT_X(g_scope, "AppScope", "install() must run before the scope is used");
    return g_scope;
}

AppScope *AppScope::create(QQmlEngine *, QJSEngine *)
{
    AppScope *scope = instance();
    QJSEngine::setObjectOwnership(scope, QJSEngine::CppOwnership);
    return scope;
}
