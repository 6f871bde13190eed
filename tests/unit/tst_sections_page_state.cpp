#include "core/labels.h"
#include "models/json.h"
#include "screens/sections/sections_page_state.h"
#include "services/app_scope.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/day_clock.h"
#include "services/progress_store.h"

#include "fake_timer.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

using namespace std::chrono_literals;
using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::LogCapture;
using testsupport::TempStore;

namespace {

AzkarSection userSection(const QString &type, const QString &title, int azkar)
{
    QList<Zikr> list;
    for (int i = 0; i < azkar; ++i)
        list.append(Zikr(QString(), QStringLiteral("ذكر ") + QString::number(i), 1, QString()));
    return AzkarSection(title, type, SectionIconType::Icon, AzkarSection::kDefaultIcon,
        std::nullopt, AzkarSection::kDefaultIconColor, AzkarSection::kDefaultColor,
        AzkarSection::kDefaultTextColor, true, false, list);
}

Json builtInWithoutEvening()
{
    Json z = Json::object();
    z["text"] = "سبحان الله";
    z["count"] = 3;
    z["info"] = "";
    Json s = Json::object();
    s["title"] = "أذكار الصباح";
    s["type"] = "أذكار الصباح";
    s["isImmutable"] = true;
    s["azkar"] = Json::array({ z });
    return Json::array({ s });
}

// The three services on a temporary store (with the built-in sections
// unless told otherwise) and a page state whose clock the test sets.
struct Page
{
    explicit Page(const Json *builtIn = nullptr)
    {
        settings = std::make_unique<AppSettings>(store.get());
        library = builtIn ? std::make_unique<AzkarLibrary>(
                      store.get(), *builtIn, [] { return qint64(1'700'000'000'000'000); })
                          : std::make_unique<AzkarLibrary>(store.get());
        progress = std::make_unique<ProgressStore>(store.get());
        state = std::make_unique<SectionsPageState>(
            settings.get(), library.get(), progress.get(), [this] { return now; });
    }
    AzkarSection section(const QString &type) const { return *library->sectionByType(type); }
    void completeAll(const AzkarSection &s)
    {
        for (const Zikr &z : s.azkar())
            while (!progress->isComplete(z))
                progress->increment(z);
    }

    TempStore store;
    QDateTime now { QDate(2026, 3, 5), QTime(8, 0) };
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<AzkarLibrary> library;
    std::unique_ptr<ProgressStore> progress;
    std::unique_ptr<SectionsPageState> state;
};

const QString kMorning = QStringLiteral("أذكار الصباح");
const QString kEvening = QStringLiteral("المساء");

// The page as it stays open: the progress store and the day clock read the
// same test clock, whose timers run as the test moves it on.
struct OpenPage
{
    explicit OpenPage(const QDateTime &start)
        : now(start)
    {
        progress = std::make_unique<ProgressStore>(
            store.get(), [this] { return now; }, std::make_unique<FakeTimer>(&timers));
        day = std::make_unique<DayClock>(
            progress.get(), [this] { return now; }, std::make_unique<FakeTimer>(&timers));
        state = std::make_unique<SectionsPageState>(
            &settings, &library, progress.get(), [this] { return now; }, day.get());
    }
    void wait(std::chrono::milliseconds ms)
    {
        now = now.addMSecs(ms.count());
        timers.advance(ms);
    }

    TempStore store;
    QDateTime now;
    FakeClock timers;
    AppSettings settings { store.get() };
    AzkarLibrary library { store.get() };
    std::unique_ptr<ProgressStore> progress;
    std::unique_ptr<DayClock> day;
    std::unique_ptr<SectionsPageState> state;
};

} // namespace

class TestSectionsPageState : public QObject
{
    Q_OBJECT

private slots:
    // Left open, without a touch: the header, the now-card and the cards
    // follow the wall clock at midnight, 03:00 and 12:00.
    void followsTheWallClock_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<qint64>("waitMs");
        QTest::addColumn<int>("hijriOffset");
        QTest::addColumn<QString>("dateBefore");
        QTest::addColumn<QString>("dateAfter");
        QTest::addColumn<QString>("gregorianAfter");
        QTest::addColumn<QString>("captionBefore");
        QTest::addColumn<QString>("captionAfter");
        const QString morning = QStringLiteral("وقت أذكار الصباح");
        const QString evening = QStringLiteral("وقت أذكار المساء");
        const QString tuesday = QStringLiteral("الثلاثاء، 6 رجب 1448 هـ");

        QTest::addRow("midnight") << QDateTime(QDate(2026, 12, 15), QTime(23, 59, 50))
                                  << qint64(10'000) << 0 << tuesday
                                  << QStringLiteral("الأربعاء، 7 رجب 1448 هـ")
                                  << QStringLiteral("16 ديسمبر 2026 م") << evening << evening;
        QTest::addRow("midnight, Hijri offset +1")
            << QDateTime(QDate(2026, 12, 15), QTime(23, 59, 50)) << qint64(10'000) << 1
            << QStringLiteral("الثلاثاء، 7 رجب 1448 هـ")
            << QStringLiteral("الأربعاء، 8 رجب 1448 هـ") << QStringLiteral("16 ديسمبر 2026 م")
            << evening << evening;
        // The last day of the Umm al-Qura tables, then the first without.
        QTest::addRow("midnight out of the Hijri tables")
            << QDateTime(QDate(2174, 11, 25), QTime(23, 59, 50)) << qint64(10'000) << 0
            << QStringLiteral("الجمعة، 30 ذي الحجة 1600 هـ")
            << QStringLiteral("السبت، 26 نوفمبر 2174 م") << QString() << evening << evening;
        QTest::addRow("03:00") << QDateTime(QDate(2026, 12, 15), QTime(2, 59, 13)) << qint64(47'000)
                               << 0 << tuesday << tuesday << QStringLiteral("15 ديسمبر 2026 م")
                               << evening << morning;
        QTest::addRow("12:00") << QDateTime(QDate(2026, 12, 15), QTime(11, 59, 35))
                               << qint64(25'000) << 0 << tuesday << tuesday
                               << QStringLiteral("15 ديسمبر 2026 م") << morning << evening;
    }
    void followsTheWallClock()
    {
        QFETCH(QDateTime, start);
        QFETCH(qint64, waitMs);
        QFETCH(int, hijriOffset);
        QFETCH(QString, dateBefore);
        QFETCH(QString, dateAfter);
        QFETCH(QString, gregorianAfter);
        QFETCH(QString, captionBefore);
        QFETCH(QString, captionAfter);

        OpenPage page(start);
        page.settings.setHijriOffset(hijriOffset);
        SectionsPageState &state = *page.state;
        // One zikr of the card on show counted today.
        const AzkarSection shown = *state.nowSection();
        page.progress->increment(shown.azkar().first());
        const int row = int(page.library.sections().indexOf(shown));
        const QModelIndex card = state.sections()->index(row);
        QCOMPARE(card.data(SectionListModel::CompletedRole).toInt(), 1);
        QCOMPARE(state.nowStatus(), Labels::completedOf(1, int(shown.azkar().size())));
        QCOMPARE(state.dateLine(), dateBefore);
        QCOMPARE(state.nowCaption(), captionBefore);

        QSignalSpy changed(&state, &SectionsPageState::changed);
        QSignalSpy cards(state.sections(), &QAbstractItemModel::dataChanged);
        page.wait(std::chrono::milliseconds(waitMs - 1));
        QCOMPARE(changed.count(), 0);
        page.wait(1ms);
        QVERIFY(changed.count() >= 1);

        QCOMPARE(state.dateLine(), dateAfter);
        QCOMPARE(state.gregorianLine(), gregorianAfter);
        QCOMPARE(state.nowCaption(), captionAfter);
        // A new day, or the other section on the card: nothing counted.
        const AzkarSection after = *state.nowSection();
        QCOMPARE(state.nowStatus(), Labels::azkarCount(int(after.azkar().size())));
        const bool newDay = page.now.date() != start.date();
        QCOMPARE(card.data(SectionListModel::CompletedRole).toInt(), newDay ? 0 : 1);
        QCOMPARE(cards.isEmpty(), !newDay);
    }

    void nowCardFollowsTheHour_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("morning");
        QTest::addRow("02:59") << QTime(2, 59, 59) << false;
        QTest::addRow("03:00") << QTime(3, 0) << true;
        QTest::addRow("11:59") << QTime(11, 59, 59) << true;
        QTest::addRow("12:00") << QTime(12, 0) << false;
        QTest::addRow("midnight") << QTime(0, 0) << false;
    }
    void nowCardFollowsTheHour()
    {
        QFETCH(QTime, time);
        QFETCH(bool, morning);
        Page page;
        page.now = QDateTime(QDate(2026, 3, 5), time);
        QCOMPARE(page.state->isMorning(), morning);
        QVERIFY(page.state->hasNowCard());
        QCOMPARE(page.state->nowSection()->type(), morning ? kMorning : kEvening);
        QCOMPARE(page.state->nowTitle(),
            morning ? QStringLiteral("أذكار الصباح") : QStringLiteral("أذكار المساء"));
        QCOMPARE(page.state->nowCaption(),
            morning ? QStringLiteral("وقت أذكار الصباح") : QStringLiteral("وقت أذكار المساء"));
        QCOMPARE(page.state->nowRingIcon(),
            morning ? QStringLiteral("wb_sunny_rounded") : QStringLiteral("nights_stay_rounded"));
    }

    // The choice is made when the page rebuilds, from the clock at that
    // moment; the override for tests and screenshots wins over the clock.
    void clockOverrideWins()
    {
        Page page;
        page.now = QDateTime(QDate(2026, 3, 5), QTime(2, 59));
        QVERIFY(!page.state->isMorning());
        QSignalSpy changed(page.state.get(), &SectionsPageState::changed);
        page.state->setClockOverride(QDateTime(QDate(2026, 3, 5), QTime(3, 0)));
        QCOMPARE(changed.count(), 1);
        QVERIFY(page.state->isMorning());
        page.state->setClockOverride({});
        QVERIFY(!page.state->isMorning());
    }

    void nowCardStatus()
    {
        Page page;
        const AzkarSection morning = page.section(kMorning);
        const int total = morning.azkarCount();
        QCOMPARE(page.state->nowStatus(), Labels::azkarCount(total));
        QCOMPARE(page.state->nowButtonText(), QStringLiteral("ابدأ الآن"));
        QCOMPARE(page.state->nowButtonIcon(), QStringLiteral("play_arrow_rounded"));
        QCOMPARE(page.state->nowProgress(), 0.0);

        // Counting one that is said several times: started, none complete.
        const auto many = std::find_if(morning.azkar().cbegin(), morning.azkar().cend(),
            [](const Zikr &z) { return z.target() > 1; });
        QVERIFY(many != morning.azkar().cend());
        QSignalSpy changed(page.state.get(), &SectionsPageState::changed);
        page.progress->increment(*many);
        QVERIFY(changed.count() >= 1);
        // None complete yet: the size of the section, not "أتممت 0".
        QCOMPARE(page.state->nowStatus(), Labels::azkarCount(total));
        QCOMPARE(page.state->nowButtonText(), QStringLiteral("متابعة"));

        page.progress->increment(morning.azkar().first());
        QCOMPARE(page.state->nowStatus(), QStringLiteral("أتممت 1 من ") + QString::number(total));
        QCOMPARE(page.state->nowProgress(), 1.0 / total);

        page.completeAll(morning);
        QCOMPARE(page.state->nowStatus(), QStringLiteral("اكتملت اليوم — تقبّل الله منك"));
        QCOMPARE(page.state->nowButtonText(), QStringLiteral("اقرأها مجددًا"));
        QCOMPARE(page.state->nowButtonIcon(), QStringLiteral("replay"));
        QCOMPARE(page.state->nowProgress(), 1.0);
    }

    void noSectionOfTheHourNoNowCard()
    {
        const Json builtIn = builtInWithoutEvening();
        Page page(&builtIn);
        QVERIFY(page.state->hasNowCard());
        page.now = QDateTime(QDate(2026, 3, 5), QTime(20, 0));
        QVERIFY(!page.state->hasNowCard());
        QVERIFY(!page.state->nowSectionVariant().isValid());
        QSignalSpy open(page.state.get(), &SectionsPageState::openSectionRequested);
        page.state->openNowSection();
        QCOMPARE(open.count(), 0);
    }

    void header_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("dateLine");
        QTest::addColumn<QString>("gregorianLine");
        QTest::addRow("1 Ramadan")
            << QDate(2026, 2, 18) << 0 << QStringLiteral("الأربعاء، 1 رمضان 1447 هـ")
            << QStringLiteral("18 فبراير 2026 م");
        QTest::addRow("offset +1")
            << QDate(2026, 2, 18) << 1 << QStringLiteral("الأربعاء، 2 رمضان 1447 هـ")
            << QStringLiteral("18 فبراير 2026 م");
        // Beyond the Umm al-Qura tables the Gregorian date takes the line.
        QTest::addRow("no Hijri date")
            << QDate(2200, 1, 1) << 0 << QStringLiteral("الأربعاء، 1 يناير 2200 م") << QString();
    }
    void header()
    {
        QFETCH(QDate, date);
        QFETCH(int, offset);
        QFETCH(QString, dateLine);
        QFETCH(QString, gregorianLine);
        Page page;
        page.settings->setHijriOffset(offset);
        page.now = QDateTime(date, QTime(9, 30));
        QCOMPARE(page.state->dateLine(), dateLine);
        QCOMPARE(page.state->gregorianLine(), gregorianLine);
        QCOMPARE(page.state->appName(), QStringLiteral("تازورا"));
    }

    // The button offers the opposite of what is on screen, also in the
    // system mode, and afterwards the mode is an explicit one.
    void themeButton_data()
    {
        QTest::addColumn<AppSettings::ThemeMode>("mode");
        QTest::addColumn<bool>("darkOnScreen");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<AppSettings::ThemeMode>("after");
        QTest::addRow("system, light")
            << AppSettings::ThemeMode::System << false << QStringLiteral("الوضع الداكن")
            << AppSettings::ThemeMode::Dark;
        QTest::addRow("system, dark")
            << AppSettings::ThemeMode::System << true << QStringLiteral("الوضع الفاتح")
            << AppSettings::ThemeMode::Light;
        QTest::addRow("dark") << AppSettings::ThemeMode::Dark << true
                              << QStringLiteral("الوضع الفاتح") << AppSettings::ThemeMode::Light;
        QTest::addRow("light") << AppSettings::ThemeMode::Light << false
                               << QStringLiteral("الوضع الداكن") << AppSettings::ThemeMode::Dark;
    }
    void themeButton()
    {
        QFETCH(AppSettings::ThemeMode, mode);
        QFETCH(bool, darkOnScreen);
        QFETCH(QString, tooltip);
        QFETCH(AppSettings::ThemeMode, after);
        Page page;
        page.settings->setThemeMode(mode);
        page.state->setDarkInEffect(darkOnScreen);
        QCOMPARE(page.state->themeTooltip(), tooltip);
        QCOMPARE(page.state->themeIcon(),
            darkOnScreen ? QStringLiteral("light_mode_outlined")
                         : QStringLiteral("dark_mode_outlined"));
        page.state->toggleTheme();
        QCOMPARE(page.settings->themeMode(), after);
    }

    void layoutButtonFlipsTheSetting()
    {
        Page page;
        page.settings->setGridLayout(true);
        QCOMPARE(page.state->layoutTooltip(), QStringLiteral("عرض كقائمة"));
        page.state->toggleLayout();
        QVERIFY(!page.settings->gridLayout());
        QVERIFY(!page.state->gridLayout());
        QCOMPARE(page.state->layoutTooltip(), QStringLiteral("عرض كشبكة"));
        page.state->toggleLayout();
        QVERIFY(page.settings->gridLayout());
    }

    void gridTileHeight_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("height");
        QTest::addRow("normal") << 1.0 << 172.0;
        QTest::addRow("smaller") << 0.85 << 172.0;
        QTest::addRow("1.5") << 1.5 << 192.0;
        QTest::addRow("4.0") << 4.0 << 252.0;
    }
    void gridTileHeight()
    {
        QFETCH(double, scale);
        QFETCH(double, height);
        QCOMPARE(SectionsPageState::gridTileHeight(scale), height);
    }

    // White space alone hides the add button and shows the clear button,
    // but keeps the sections; real text searches.
    void queryStates()
    {
        Page page;
        QSignalSpy queryChanged(page.state.get(), &SectionsPageState::queryChanged);
        page.state->setQuery(QStringLiteral("   "));
        QCOMPARE(queryChanged.count(), 1);
        QVERIFY(!page.state->searching());
        QVERIFY(page.state->showClearButton());
        QVERIFY(!page.state->showAddButton());
        QCOMPARE(page.state->results()->count(), 0);

        page.state->setQuery(QStringLiteral("  اللهم "));
        QVERIFY(page.state->searching());
        QVERIFY(page.state->results()->count() > 0);

        page.state->clearSearch();
        QCOMPARE(page.state->query(), QString());
        QVERIFY(!page.state->searching());
        QVERIFY(!page.state->showClearButton());
        QVERIFY(page.state->showAddButton());
        QCOMPARE(page.state->results()->count(), 0);
    }

    void openRequests()
    {
        Page page;
        QSignalSpy open(page.state.get(), &SectionsPageState::openSectionRequested);
        page.state->openSection(kEvening);
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(0).value<AzkarSection>().type(), kEvening);
        QVERIFY(!open.at(0).at(1).isValid()); // the reader's own start

        // A hit opens its section at the zikr found.
        const AzkarSection evening = page.section(kEvening);
        page.state->setQuery(evening.azkar().at(5).text().trimmed());
        int row = -1;
        for (int i = 0; i < page.state->results()->count(); ++i) {
            const auto hit = page.state->results()->hits().at(i);
            if (page.state->results()->sections().at(hit.section).type() == kEvening)
                row = i;
        }
        QVERIFY(row >= 0);
        page.state->openHit(row);
        QCOMPARE(open.count(), 2);
        QCOMPARE(open.at(1).at(0).value<AzkarSection>().type(), kEvening);
        QCOMPARE(open.at(1).at(1).toInt(), 5);
        page.state->openHit(page.state->results()->count());
        QCOMPARE(open.count(), 2);
    }

    void options_data()
    {
        QTest::addColumn<bool>("user");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("readText");
        QTest::addRow("built-in, untouched")
            << false << false << QStringList { "read", "pdf" } << QStringLiteral("بدء القراءة");
        QTest::addRow("built-in, started")
            << false << true << QStringList { "read", "pdf", "reset" }
            << QStringLiteral("متابعة القراءة");
        QTest::addRow("user, untouched")
            << true << false << QStringList { "read", "pdf", "edit", "delete" }
            << QStringLiteral("بدء القراءة");
        QTest::addRow("user, started")
            << true << true << QStringList { "read", "pdf", "reset", "edit", "delete" }
            << QStringLiteral("متابعة القراءة");
    }
    void options()
    {
        QFETCH(bool, user);
        QFETCH(bool, started);
        QFETCH(QStringList, values);
        QFETCH(QString, readText);
        Page page;
        QString type = kMorning;
        if (user) {
            page.library->saveSection(
                userSection(QStringLiteral("custom_1"), QStringLiteral("قسمي"), 3));
            type = QStringLiteral("custom_1");
        }
        if (started)
            page.progress->increment(page.section(type).azkar().first());
        const auto items = page.state->options(type);
        QStringList got;
        for (const auto &o : items)
            got.append(o.value);
        QCOMPARE(got, values);
        QCOMPARE(items.first().text, readText);
        QCOMPARE(items.at(1).text, QStringLiteral("مشاركة كملف PDF"));
        for (const auto &o : items)
            QCOMPARE(o.destructive, o.value == QStringLiteral("delete"));
        QCOMPARE(page.state->optionsFor(type).size(), items.size());
    }

    void optionActions()
    {
        Page page;
        page.library->saveSection(
            userSection(QStringLiteral("custom_1"), QStringLiteral("قسمي"), 3));
        const QString type = QStringLiteral("custom_1");
        QSignalSpy open(page.state.get(), &SectionsPageState::openSectionRequested);
        QSignalSpy pdf(page.state.get(), &SectionsPageState::pdfRequested);
        QSignalSpy edit(page.state.get(), &SectionsPageState::editRequested);
        QSignalSpy confirm(page.state.get(), &SectionsPageState::deleteConfirmationRequested);

        page.state->triggerOption(type, SectionsPageState::kOptionRead);
        QCOMPARE(open.count(), 1);
        page.state->triggerOption(type, SectionsPageState::kOptionPdf);
        QCOMPARE(pdf.count(), 1);
        QCOMPARE(pdf.at(0).at(0).toString(), type);
        page.state->triggerOption(type, SectionsPageState::kOptionEdit);
        QCOMPARE(edit.count(), 1);

        // Reset clears today's counts of this section only, without asking.
        const Zikr mine = page.section(type).azkar().first();
        const Zikr morning = page.section(kMorning).azkar().first();
        page.progress->increment(mine);
        page.progress->increment(morning);
        page.state->triggerOption(type, SectionsPageState::kOptionReset);
        QCOMPARE(page.progress->done(mine), 0);
        QCOMPARE(page.progress->done(morning), 1);
        // Not offered now (nothing counted): does nothing.
        page.progress->increment(morning);
        page.state->triggerOption(type, SectionsPageState::kOptionReset);
        QCOMPARE(page.progress->done(morning), 1);

        // Delete asks first; only yes deletes.
        page.state->triggerOption(type, SectionsPageState::kOptionDelete);
        QCOMPARE(confirm.count(), 1);
        QCOMPARE(
            page.state->deleteText(type), QStringLiteral("سيُحذف «قسمي» وأذكاره (3 أذكار) نهائيًا."));
        QCOMPARE(page.state->deleteTitle(), QStringLiteral("حذف القسم؟"));
        page.state->answerDelete(type, false);
        QVERIFY(page.library->sectionByType(type));
        page.state->answerDelete(type, true);
        QVERIFY(!page.library->sectionByType(type));

        // A built-in section offers neither edit nor delete, and asking
        // for them anyway changes nothing.
        page.state->triggerOption(kMorning, SectionsPageState::kOptionDelete);
        page.state->triggerOption(kMorning, SectionsPageState::kOptionEdit);
        QCOMPARE(confirm.count(), 1);
        QCOMPARE(edit.count(), 1);
    }

    void pdfOutcome()
    {
        Page page;
        QSignalSpy snack(page.state.get(), &SectionsPageState::snackBarRequested);
        {
            LogCapture log;
            page.state->pdfFinished(QString());
            QCOMPARE(snack.count(), 0);
            QVERIFY(!log.contains(QStringLiteral("PDF export failed")));
        }
        LogCapture log;
        page.state->pdfFinished(QStringLiteral("no space left"));
        QVERIFY(log.contains(QStringLiteral("PDF export failed: no space left")));
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack.at(0).at(0).toString(), QStringLiteral("تعذّر إنشاء ملف PDF"));
        QCOMPARE(snack.at(0).at(1).toInt(), 4000);
    }

    // The real page: the delete dialog deletes only on yes, and only once
    // it has closed; "إلغاء" and dismissing keep the section.
    void deleteDialogOnTheRealPage()
    {
        Page page;
        const QString type = QStringLiteral("custom_1");
        page.library->saveSection(userSection(type, QStringLiteral("قسمي"), 3));
        AppScope::install(page.settings.get(), page.library.get(), page.progress.get());
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Window\nimport Tazora\n"
                          "Window { width: 420; height: 820; visible: true\n"
                          "  SectionsPage { objectName: \"page\"; anchors.fill: parent } }",
            QUrl());
        std::unique_ptr<QObject> window(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        QObject *pageItem = window->findChild<QObject *>(QStringLiteral("page"));
        QVERIFY(pageItem);
        auto *state = pageItem->property("pageState").value<SectionsPageState *>();
        auto *dialog = pageItem->property("deleteDialog").value<QObject *>();
        QVERIFY(state && dialog);

        const auto ask = [&] {
            state->triggerOption(type, SectionsPageState::kOptionDelete);
            QTRY_VERIFY(dialog->property("opened").toBool());
        };
        ask();
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("حذف القسم؟"));
        QCOMPARE(dialog->property("text").toString(),
            QStringLiteral("سيُحذف «قسمي» وأذكاره (3 أذكار) نهائيًا."));
        QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(page.library->sectionByType(type));

        ask();
        QVERIFY(QMetaObject::invokeMethod(dialog, "close")); // tapped outside
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(page.library->sectionByType(type));

        ask();
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        QVERIFY(page.library->sectionByType(type)); // not while it closes
        QTRY_VERIFY(!page.library->sectionByType(type));
    }

    // The sections model follows the library: order, deletion and today's
    // progress, without resetting for a move or a deletion.
    void sectionsModelFollowsTheLibrary()
    {
        Page page;
        SectionListModel *model = page.state->sections();
        QAbstractItemModelTester tester(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int builtIn = model->rowCount();
        page.library->saveSection(
            userSection(QStringLiteral("custom_1"), QStringLiteral("قسمي"), 2));
        QCOMPARE(model->rowCount(), builtIn + 1);
        QVERIFY(page.state->hasSections());
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy data(model, &QAbstractItemModel::dataChanged);

        page.library->moveSection(builtIn, 0);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(model->data(model->index(0), SectionListModel::TypeRole).toString(),
            QStringLiteral("custom_1"));

        // A count changes its own section's row and no other (the list
        // and the grid alike show this model).
        data.clear();
        const Zikr z = page.section(QStringLiteral("custom_1")).azkar().first();
        page.progress->increment(z);
        QCOMPARE(data.count(), 1);
        QCOMPARE(data.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(data.at(0).at(1).toModelIndex().row(), 0);
        QCOMPARE(model->data(model->index(0), SectionListModel::CompletedRole).toInt(), 1);

        data.clear();
        const AzkarSection third = model->sections().at(2);
        page.progress->increment(third.azkar().first());
        QCOMPARE(data.count(), 1);
        QCOMPARE(data.at(0).at(0).toModelIndex().row(), 2);

        // A count that completes nothing new and starts nothing new tells no one.
        data.clear();
        page.progress->increment(z);
        QCOMPARE(data.count(), 0);

        page.library->deleteSection(QStringLiteral("custom_1"));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model->rowCount(), builtIn);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(model->data(model->index(0), SectionListModel::AzkarCountLabelRole).toString(),
            Labels::azkarCount(page.section(kMorning).azkarCount()));
    }
};

QTEST_MAIN(TestSectionsPageState)
#include "tst_sections_page_state.moc"
