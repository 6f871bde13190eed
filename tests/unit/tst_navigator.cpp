#include "app/open_requests.h"
#include "app/reminder_controller.h"
#include "app/tazora_app.h"
#include "platform/autostart.h"
#include "platform/recording_notifier.h"
#include "platform/tray_icon.h"
#include "screens/shared/navigator.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/progress_store.h"
#include "services/reminder_scheduler.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using testsupport::TempStore;

namespace {

const QString kMorning = QStringLiteral("أذكار الصباح");
const QString kEvening = QStringLiteral("المساء");

// The app as main puts it together, with the built-in sections, the
// reminders on a recording notifier and a tray icon that is never shown,
// and a stack view that stands for the window's. The navigator is one per
// process: each case starts it afresh and leaves it so.
struct App
{
    App()
    {
        Navigator::install(&library);
        navigator->attachView(&view);
        navigator->reportView(1, false);
        root.followReminders(&reminders);
    }
    ~App()
    {
        navigator->setHomeShown(false);
        navigator->detachView(&view);
        navigator->takePendingSection();
        Navigator::install(nullptr);
    }

    // The splash handed over to the home shell, which is still.
    void showHome() { navigator->setHomeShown(true); }
    // The reader last asked of the stack view: its title, or "" when none.
    [[nodiscard]] static QString readerTitle(const QSignalSpy &pushes)
    {
        if (pushes.isEmpty() || pushes.last().at(0).toInt() != Navigator::Reader)
            return {};
        return pushes.last().at(1).toMap().value(QStringLiteral("title")).toString();
    }

    Navigator *navigator = Navigator::instance();
    TempStore store;
    AppSettings settings { store.get() };
    AzkarLibrary library { store.get() };
    ProgressStore progress { store.get() };
    TazoraApp root { nullptr, &settings, &library, &progress };
    QTemporaryDir autostartDir;
    ReminderScheduler scheduler { &settings, store.get(),
        ReminderController::progressFrom(&library, &progress) };
    RecordingNotifier notifier;
    TrayIcon tray;
    ReminderController reminders { &settings, store.get(), &scheduler, &notifier, &tray,
        Autostart(autostartDir.path()), {} };
    QObject view;
};

QVariantList azkarOf(const AzkarLibrary &library, const QString &type)
{
    const std::optional<AzkarSection> section = library.sectionByType(type);
    QVariantList azkar;
    for (const Zikr &zikr : section->azkar())
        azkar.append(QVariant::fromValue(zikr));
    return azkar;
}

} // namespace

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
    // Every way a section is asked for from outside the window reaches the
    // navigator; while the splash shows it waits, and the home shell opens
    // it full screen once it is up.
    void requestsFromOutside_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("duringSplash");
        QTest::addColumn<QString>("title");
        const QString morningTitle = QStringLiteral("أذكار الصباح");
        const QString eveningTitle = QStringLiteral("أذكار المساء");
        for (const bool splash : { false, true }) {
            const char *when = splash ? "during the splash" : "home shown";
            QTest::addRow("--open, %s", when) << "command line" << splash << eveningTitle;
            QTest::addRow("later start, %s", when) << "later start" << splash << eveningTitle;
            QTest::addRow("notification, %s", when) << "notification" << splash << morningTitle;
            QTest::addRow("tray menu, %s", when) << "tray" << splash << eveningTitle;
        }
    }
    void requestsFromOutside()
    {
        QFETCH(QString, source);
        QFETCH(bool, duringSplash);
        QFETCH(QString, title);
        App app;
        QSignalSpy pushes(app.navigator, &Navigator::pushRequested);
        QSignalSpy windowWanted(&app.root, &TazoraApp::windowRequested);
        if (!duringSplash)
            app.showHome();

        if (source == u"command line") {
            OpenRequests::instance()->openSection(kEvening);
        } else if (source == u"later start") {
            app.root.handleRequest(TazoraApp::startRequest(kEvening));
        } else if (source == u"notification") {
            app.notifier.activate(kMorning);
        } else {
            emit app.tray.sectionRequested(QStringLiteral("evening"));
        }
        if (source != u"command line")
            QCOMPARE(windowWanted.size(), 1);

        if (duringSplash) {
            QCOMPARE(pushes.size(), 0);
            QVERIFY(!app.navigator->pendingSection().isEmpty());
            app.showHome();
        }
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(App::readerTitle(pushes), title);
        // At the first zikr not yet complete today, full screen, animated.
        const QVariantMap properties = pushes.last().at(1).toMap();
        QVERIFY(!properties.value(QStringLiteral("startIndex")).isValid());
        QCOMPARE(properties.value(QStringLiteral("showSectionNames")).toBool(), false);
        QCOMPARE(pushes.last().at(2).toBool(), false);
        QCOMPARE(app.navigator->depth(), 1);
        QVERIFY(app.navigator->pendingSection().isEmpty());
    }

    // The tray's "open" and a bare later start want the window only.
    void bareRequestsOpenNothing()
    {
        App app;
        app.showHome();
        QSignalSpy pushes(app.navigator, &Navigator::pushRequested);
        QSignalSpy windowWanted(&app.root, &TazoraApp::windowRequested);
        emit app.tray.openRequested();
        app.root.handleRequest(TazoraApp::startRequest({}));
        QCOMPARE(windowWanted.size(), 2);
        QCOMPARE(pushes.size(), 0);
    }

    // Two requests during the splash: the newer one is opened, once.
    void newestRequestWins()
    {
        App app;
        QSignalSpy pushes(app.navigator, &Navigator::pushRequested);
        OpenRequests::instance()->openSection(kMorning);
        app.notifier.activate(kEvening);
        app.showHome();
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(App::readerTitle(pushes), QStringLiteral("أذكار المساء"));
    }

    // A section that does not exist opens nothing and says so.
    void unknownSectionIsTold()
    {
        App app;
        app.showHome();
        QSignalSpy pushes(app.navigator, &Navigator::pushRequested);
        QSignalSpy messages(app.navigator, &Navigator::message);
        OpenRequests::instance()->openSection(QStringLiteral("لا شيء"));
        QCOMPARE(pushes.size(), 0);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(
            messages.first().first().toString(), QStringLiteral("لا يوجد قسم بهذا الاسم: لا شيء"));
    }

    // What --open and the launcher's actions name: a stored type, one of
    // the fixed names, or the title of a section; the fixed names win over
    // a section titled the same.
    void namesThatOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("title");
        const int reader = Navigator::Reader;
        const QString morning = QStringLiteral("أذكار الصباح");
        const QString evening = QStringLiteral("أذكار المساء");
        QTest::newRow("morning") << "morning" << reader << morning;
        QTest::newRow("evening") << "evening" << reader << evening;
        QTest::newRow("stored type") << kEvening << reader << evening;
        QTest::newRow("built-in title") << evening << reader << evening;
        QTest::newRow("own title") << "وردي" << reader << "وردي";
        QTest::newRow("own title, spaces around") << " وردي " << reader << "وردي";
        QTest::newRow("history over a section of that title")
            << "history" << int(Navigator::History) << QString();
    }
    void namesThatOpen()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QString, title);
        App app;
        const QList<Zikr> azkar { Zikr(QString(), QStringLiteral("سبحان الله"), 3, QString()) };
        for (const QString &own : { QStringLiteral("وردي"), QStringLiteral("history") }) {
            app.library.saveSection(AzkarSection(own, app.library.newSectionType(),
                SectionIconType::Icon, AzkarSection::kDefaultIcon, std::nullopt,
                AzkarSection::kDefaultIconColor, AzkarSection::kDefaultColor,
                AzkarSection::kDefaultTextColor, true, false, azkar));
        }
        app.showHome();
        QSignalSpy pushes(app.navigator, &Navigator::pushRequested);
        QSignalSpy messages(app.navigator, &Navigator::message);
        OpenRequests::instance()->openSection(name);
        QCOMPARE(messages.size(), 0);
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes.last().at(0).toInt(), page);
        QCOMPARE(App::readerTitle(pushes), title);
    }

    // Between two screens (the splash's hand-over still fading) a request
    // waits for the stack to be still; a shell that went away (the window
    // closed to the tray) makes requests wait for the next one.
    void requestsWaitForAStillShell()
    {
        App app;
        app.showHome();
        QSignalSpy pushes(app.navigator, &Navigator::pushRequested);
        app.navigator->reportView(1, true);
        OpenRequests::instance()->openSection(kMorning);
        QCOMPARE(pushes.size(), 0);
        app.navigator->reportView(1, false);
        QCOMPARE(pushes.size(), 1);

        app.navigator->setHomeShown(false);
        app.navigator->reportView(2, false);
        OpenRequests::instance()->openSection(kEvening);
        QCOMPARE(pushes.size(), 1);
        app.navigator->setHomeShown(true);
        QCOMPARE(pushes.size(), 2);
    }

    // Back closes the screen on top and says whether there was one; a
    // screen closes itself only from the top; a screen the stack view let
    // go of by itself is no longer open.
    void goingBack()
    {
        App app;
        Navigator *nav = app.navigator;
        QSignalSpy pops(nav, &Navigator::popRequested);
        QVERIFY(!nav->back());
        QCOMPARE(pops.size(), 0);

        nav->openSectionEditor(QString());
        nav->openZikrEditor(QVariant(), QJSValue());
        nav->openHistory();
        QCOMPARE(nav->depth(), 3);
        const int editorKey = nav->pages().at(0).key;
        const int historyKey = nav->pages().at(2).key;
        QCOMPARE(nav->pages().at(2).page, Navigator::History);

        QVERIFY(!nav->close(editorKey));
        QCOMPARE(nav->depth(), 3);
        QVERIFY(nav->close(historyKey));
        QCOMPARE(nav->depth(), 2);
        QVERIFY(!nav->close(historyKey));

        QVERIFY(nav->back());
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->pages().at(0).page, Navigator::SectionEditor);
        QCOMPARE(pops.size(), 2);
        QCOMPARE(pops.last().first().toBool(), false);

        nav->reportView(1, false);
        QCOMPARE(nav->depth(), 0);
        QVERIFY(!nav->back());
        QCOMPARE(pops.size(), 2);
    }

    // Opened from a list tab, the reader goes into that tab's pane when
    // list and reader show side by side, else over the whole window.
    void readerPlacement_data()
    {
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("inPane");
        QTest::addRow("compact, sections") << false << 0 << false;
        QTest::addRow("compact, favourites") << false << 1 << false;
        QTest::addRow("expanded, sections") << true << 0 << true;
        QTest::addRow("expanded, favourites") << true << 1 << true;
    }
    void readerPlacement()
    {
        QFETCH(bool, expanded);
        QFETCH(int, tab);
        QFETCH(bool, inPane);
        App app;
        Navigator *nav = app.navigator;
        nav->setTab(tab);
        nav->setExpanded(expanded);
        QSignalSpy panes(nav, &Navigator::paneChanged);
        nav->read(tab, azkarOf(app.library, kMorning), 3, kMorning, tab == 1);
        QCOMPARE(nav->depth(), inPane ? 0 : 1);
        QCOMPARE(panes.size(), inPane ? 1 : 0);
        const QVariantMap open = inPane ? nav->pane(tab) : nav->pages().at(0).properties;
        QCOMPARE(open.value(QStringLiteral("title")).toString(), kMorning);
        QCOMPARE(open.value(QStringLiteral("startIndex")).toInt(), 3);
        QCOMPARE(open.value(QStringLiteral("showSectionNames")).toBool(), tab == 1);
        QVERIFY(nav->pane(1 - tab).isEmpty());
    }

    // The window narrows with a reader in the pane: it goes on full screen
    // at the zikr it showed, without a transition; widening brings it back
    // into the pane of the tab in view.
    void widthChangeKeepsTheZikr()
    {
        App app;
        Navigator *nav = app.navigator;
        nav->setExpanded(true);
        const QVariantList azkar = azkarOf(app.library, kMorning);
        nav->read(0, azkar, QVariant(), kMorning, false);
        nav->paneMoved(0, 2);
        QSignalSpy pushes(nav, &Navigator::pushRequested);
        QSignalSpy pops(nav, &Navigator::popRequested);

        nav->setExpanded(false);
        QVERIFY(nav->pane(0).isEmpty());
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes.last().at(0).toInt(), int(Navigator::Reader));
        QCOMPARE(pushes.last().at(2).toBool(), true);
        const QVariantMap full = pushes.last().at(1).toMap();
        QCOMPARE(full.value(QStringLiteral("startIndex")).toInt(), 2);
        QCOMPARE(full.value(QStringLiteral("title")).toString(), kMorning);
        QCOMPARE(full.value(QStringLiteral("azkar")).toList().size(), azkar.size());

        // Read on full screen; a medium width is still not side by side.
        nav->readerMoved(nav->pages().at(0).key, 5);
        nav->setExpanded(false);
        QCOMPARE(nav->depth(), 1);

        nav->setExpanded(true);
        QCOMPARE(nav->depth(), 0);
        QCOMPARE(pops.size(), 1);
        QCOMPARE(pops.last().first().toBool(), true);
        const QVariantMap pane = nav->pane(0);
        QCOMPARE(pane.value(QStringLiteral("startIndex")).toInt(), 5);
        QCOMPARE(pane.value(QStringLiteral("title")).toString(), kMorning);
        QVERIFY(!pane.contains(QStringLiteral("navigatorKey")));
    }

    // Nothing crosses over where it would lose its place: on the settings
    // tab (no pane), with another screen over the reader, or with a screen
    // over the shell when the window narrows.
    void widthChangeLeavesTheRest_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("settings tab, widening") << "settings";
        QTest::newRow("editor over the reader, widening") << "editor over reader";
        QTest::newRow("history over the shell, narrowing") << "history over pane";
        QTest::newRow("history alone, widening") << "history";
    }
    void widthChangeLeavesTheRest()
    {
        QFETCH(QString, situation);
        App app;
        Navigator *nav = app.navigator;
        const QVariantList azkar = azkarOf(app.library, kMorning);
        bool widen = true;
        if (situation == u"settings") {
            nav->setTab(2);
            nav->openReader(azkar, 1, kMorning, false);
        } else if (situation == u"editor over reader") {
            nav->openReader(azkar, 1, kMorning, false);
            nav->openSectionEditor(QString());
        } else if (situation == u"history over pane") {
            nav->setExpanded(true);
            nav->read(0, azkar, 1, kMorning, false);
            nav->openHistory();
            widen = false;
        } else {
            nav->openHistory();
        }
        const int depth = nav->depth();
        const QVariantMap pane = nav->pane(0);
        QSignalSpy pushes(nav, &Navigator::pushRequested);
        QSignalSpy pops(nav, &Navigator::popRequested);
        nav->setExpanded(widen);
        QCOMPARE(nav->depth(), depth);
        QCOMPARE(nav->pane(0), pane);
        QCOMPARE(pushes.size() + pops.size(), 0);
    }

    // The zikr editor hands its result back through the callback it was
    // opened with, which reaches the stack view as it was given.
    void zikrEditorCarriesItsCallback()
    {
        App app;
        QJSEngine engine;
        const QJSValue onDone = engine.evaluate(QStringLiteral("(function (z) { return 7; })"));
        QSignalSpy pushes(app.navigator, &Navigator::pushRequested);
        app.navigator->openZikrEditor(QVariant(), onDone);
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes.last().at(0).toInt(), int(Navigator::ZikrEditor));
        const QVariantMap properties = pushes.last().at(1).toMap();
        const QJSValue given = properties.value(QStringLiteral("doneCallback")).value<QJSValue>();
        QVERIFY(given.isCallable());
        QCOMPARE(given.call({ QJSValue() }).toInt(), 7);
        QVERIFY(properties.value(QStringLiteral("initial")).isNull());
    }
};

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
