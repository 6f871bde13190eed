#include "models/zikr.h"
#include "platform/recording_platform.h"
#include "screens/settings/settings_page_state.h"
#include "services/app_settings.h"
#include "services/prayer_day.h"
#include "services/prayer_settings.h"
#include "services/progress_store.h"

#include "fake_timer.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

#include <memory>
#include <optional>

using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::TempStore;

namespace {

// Settings and progress on one temporary store, and the page's state on a
// clock the test sets.
struct Fixture
{
    TempStore store;
    AppSettings settings { store.get() };
    ProgressStore progress { store.get() };
    QDateTime now { QDate(2026, 2, 18), QTime(21, 30) }; // 1 Ramadan 1447
    SettingsPageState state { &settings, &progress, [this] { return now; } };
};

const Zikr kZikr(QStringLiteral("morning#1"), QStringLiteral("ذكر"), 3, QString());

} // namespace

class TestSettingsPageState : public QObject
{
    Q_OBJECT

private slots:
    void hijriOffsetRow_data();
    void hijriOffsetRow();
    void offsetButtonsStopAtTheEnds();
    void hijriDateFollowsClockAndOffset();
    void fontSizeCaption_data();
    void fontSizeCaption();
    void themeSegments();
    void readingBackgroundSegments_data();
    void readingBackgroundSegments();
    void reminderRowsReachTheStore_data();
    void reminderRowsReachTheStore();
    void reminderTimeFieldsOfferTheDayPeriod();
    void followsTheStore();
    void reminderRowsSayWhatThePrayerRuleGives_data();
    void reminderRowsSayWhatThePrayerRuleGives();
    void resetAfterAnswer_data();
    void resetAfterAnswer();
    void resetWithNothingCountedStillConfirms();
    void resetAnswerWithoutQuestionIsIgnored();
    void rateAndShareUseTheStorePage_data();
    void rateAndShareUseTheStorePage();
    void hapticsSwitchOnlyWhereTheDeviceVibrates_data();
    void hapticsSwitchOnlyWhereTheDeviceVibrates();
};

void TestSettingsPageState::hijriOffsetRow_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("canDecrease");
    QTest::addColumn<bool>("canIncrease");

    QTest::addRow("-2") << -2 << QStringLiteral("بإنقاص يومين") << false << true;
    QTest::addRow("-1") << -1 << QStringLiteral("بإنقاص يوم") << true << true;
    QTest::addRow("0") << 0 << QStringLiteral("بدون تعديل") << true << true;
    QTest::addRow("1") << 1 << QStringLiteral("بزيادة يوم") << true << true;
    QTest::addRow("2") << 2 << QStringLiteral("بزيادة يومين") << true << false;
}

void TestSettingsPageState::hijriOffsetRow()
{
    QFETCH(int, offset);
    QFETCH(QString, text);
    QFETCH(bool, canDecrease);
    QFETCH(bool, canIncrease);

    Fixture f;
    f.settings.setHijriOffset(offset);
    QCOMPARE(f.state.hijriOffset(), offset);
    QCOMPARE(f.state.hijriOffsetText(), text);
    QCOMPARE(f.state.canDecreaseOffset(), canDecrease);
    QCOMPARE(f.state.canIncreaseOffset(), canIncrease);
}

void TestSettingsPageState::offsetButtonsStopAtTheEnds()
{
    Fixture f;
    QSignalSpy changed(&f.state, &SettingsPageState::changed);

    f.state.increaseOffset();
    f.state.increaseOffset();
    QCOMPARE(f.settings.hijriOffset(), 2);
    QCOMPARE(changed.count(), 2);
    f.state.increaseOffset(); // disabled at 2: nothing written, nobody told
    QCOMPARE(f.settings.hijriOffset(), 2);
    QCOMPARE(changed.count(), 2);

    for (int i = 0; i < 4; ++i)
        f.state.decreaseOffset();
    QCOMPARE(f.settings.hijriOffset(), -2);
    QCOMPARE(changed.count(), 6);
    f.state.decreaseOffset();
    QCOMPARE(f.settings.hijriOffset(), -2);
    QCOMPARE(changed.count(), 6);
    QVERIFY(f.store.fileJson()["hijriOffset"] == -2);
}

void TestSettingsPageState::hijriDateFollowsClockAndOffset()
{
    Fixture f;
    QCOMPARE(f.state.hijriDateText(), QStringLiteral("1 رمضان 1447 هـ"));
    f.settings.setHijriOffset(2);
    QCOMPARE(f.state.hijriDateText(), QStringLiteral("3 رمضان 1447 هـ"));

    // Read afresh on every call: a new day shows without any notification.
    f.now = f.now.addDays(1);
    QCOMPARE(f.state.hijriDateText(), QStringLiteral("4 رمضان 1447 هـ"));

    // Outside the Umm al-Qura tables there is no Hijri date.
    f.now = QDateTime(QDate(1850, 6, 1), QTime(12, 0));
    QCOMPARE(f.state.hijriDateText(), QStringLiteral("—"));
}

void TestSettingsPageState::fontSizeCaption_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("caption");

    QTest::addRow("half rounds up") << 22.5 << QStringLiteral("23");
    QTest::addRow("below half") << 22.49 << QStringLiteral("22");
    QTest::addRow("whole") << 24.0 << QStringLiteral("24");
    QTest::addRow("top half") << 39.5 << QStringLiteral("40");
    QTest::addRow("clamped low") << 12.0 << QStringLiteral("16");
    QTest::addRow("clamped high") << 75.0 << QStringLiteral("60");
}

void TestSettingsPageState::fontSizeCaption()
{
    QFETCH(double, size);
    QFETCH(QString, caption);

    Fixture f;
    f.state.setFontSize(size);
    QCOMPARE(f.state.fontSizeText(), caption);
}

void TestSettingsPageState::themeSegments()
{
    Fixture f;
    QCOMPARE(f.state.themeIndex(), 1); // system by default: the middle segment

    QSignalSpy changed(&f.state, &SettingsPageState::changed);
    const int writesBefore = f.store->fileWrites();
    f.state.chooseTheme(1); // the segment already selected
    f.state.chooseTheme(3); // no such segment
    f.state.chooseTheme(-1);
    f.store->flush();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(f.store->fileWrites(), writesBefore);

    const QStringList stored { QStringLiteral("light"), QStringLiteral("system"),
        QStringLiteral("dark") };
    for (int index : { 2, 0, 1 }) {
        f.state.chooseTheme(index);
        QCOMPARE(f.state.themeIndex(), index);
        QVERIFY(f.store.fileJson()["themeMode"] == stored.at(index).toStdString());
    }
    QCOMPARE(changed.count(), 3);
}

void TestSettingsPageState::readingBackgroundSegments_data()
{
    using Background = AppSettings::ReadingBackground;
    QTest::addColumn<Background>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<Background>("after");
    // The name in the file afterwards, or empty for nothing written.
    QTest::addColumn<QString>("stored");

    QTest::addRow("paper") << Background::Theme << 1 << Background::Paper
                           << QStringLiteral("paper");
    QTest::addRow("dim") << Background::Theme << 2 << Background::Dim << QStringLiteral("dim");
    QTest::addRow("back to the theme's")
        << Background::Paper << 0 << Background::Theme << QStringLiteral("theme");
    QTest::addRow("the segment already chosen")
        << Background::Dim << 2 << Background::Dim << QString();
    QTest::addRow("past the last") << Background::Paper << 3 << Background::Paper << QString();
    QTest::addRow("before the first") << Background::Dim << -1 << Background::Dim << QString();
}

void TestSettingsPageState::readingBackgroundSegments()
{
    using Background = AppSettings::ReadingBackground;
    QFETCH(Background, before);
    QFETCH(int, index);
    QFETCH(Background, after);
    QFETCH(QString, stored);

    // The segment shown is the store's background, in the row's order.
    const auto segmentOf = [](Background background) {
        return background == Background::Theme ? 0 : background == Background::Paper ? 1 : 2;
    };
    Fixture f;
    f.settings.setReadingBackground(before);
    f.store->flush();
    QCOMPARE(f.state.readingBackgroundIndex(), segmentOf(before));

    // Through the property, the way the row writes it.
    QSignalSpy changed(&f.state, &SettingsPageState::changed);
    const int writesBefore = f.store->fileWrites();
    QVERIFY(f.state.setProperty("readingBackgroundIndex", index));
    f.store->flush();
    QCOMPARE(f.settings.readingBackground(), after);
    QCOMPARE(f.state.readingBackgroundIndex(), segmentOf(after));
    const bool written = !stored.isEmpty();
    QCOMPARE(changed.count(), written ? 1 : 0);
    if (written)
        QVERIFY(f.store.fileJson()["readingBackground"] == stored.toStdString());
    else
        QCOMPARE(f.store->fileWrites(), writesBefore);
}

void TestSettingsPageState::reminderRowsReachTheStore_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    // What the row shows afterwards, and whether the store wrote it.
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<bool>("written");

    QTest::addRow("morning on") << QByteArray("morningReminder") << QVariant(true) << QVariant(true)
                                << true;
    QTest::addRow("evening on") << QByteArray("eveningReminder") << QVariant(true) << QVariant(true)
                                << true;
    QTest::addRow("even when finished")
        << QByteArray("reminderOnlyIfIncomplete") << QVariant(false) << QVariant(false) << true;
    QTest::addRow("morning at 07:45") << QByteArray("morningReminderTime") << QVariant(7 * 60 + 45)
                                      << QVariant(7 * 60 + 45) << true;
    QTest::addRow("evening past midnight")
        << QByteArray("eveningReminderTime") << QVariant(30) << QVariant(30) << true;
    QTest::addRow("morning in the afternoon")
        << QByteArray("morningReminderTime") << QVariant(13 * 60) << QVariant(6 * 60) << false;
    QTest::addRow("evening in the morning")
        << QByteArray("eveningReminderTime") << QVariant(5 * 60) << QVariant(17 * 60) << false;
    QTest::addRow("morning time off the clock")
        << QByteArray("morningReminderTime") << QVariant(-1) << QVariant(6 * 60) << false;
}

void TestSettingsPageState::reminderRowsReachTheStore()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QVariant, shown);
    QFETCH(bool, written);

    // Through the property, the way the page's rows write it.
    Fixture f;
    QSignalSpy changed(&f.state, &SettingsPageState::changed);
    QVERIFY(f.state.setProperty(property.constData(), value));
    f.store->flush();
    QCOMPARE(f.state.property(property.constData()), shown);
    QCOMPARE(f.settings.property(property.constData()), shown);
    QCOMPARE(changed.count(), written ? 1 : 0);
    const Json file = f.store.fileJson();
    if (written)
        QVERIFY(file.value(property.toStdString(), Json())
            == Json::parse(value.toString().toStdString()));
    else
        QVERIFY(!file.contains(property.toStdString()));
}

void TestSettingsPageState::reminderTimeFieldsOfferTheDayPeriod()
{
    Fixture f;
    const DayPeriod period = f.state.dayPeriod();
    QCOMPARE(period, f.settings.dayPeriod());

    // With no store behind it the rows show the defaults and write nothing.
    SettingsPageState detached { nullptr, nullptr, [] { return QDateTime(); } };
    QCOMPARE(detached.morningReminderTime(), AppSettings::kDefaultMorningReminderTime);
    QCOMPARE(detached.eveningReminderTime(), AppSettings::kDefaultEveningReminderTime);
    QCOMPARE(detached.reminderOnlyIfIncomplete(), true);
    QCOMPARE(detached.dayPeriod(), DayPeriod());
    detached.setMorningReminder(true);
    QCOMPARE(detached.morningReminder(), false);
}

void TestSettingsPageState::reminderRowsSayWhatThePrayerRuleGives_data()
{
    QTest::addColumn<bool>("place");
    QTest::addColumn<bool>("morningRule");
    QTest::addColumn<int>("morningMinutes");
    QTest::addColumn<bool>("eveningRule");
    QTest::addColumn<int>("eveningMinutes");
    // With %1 for today's resulting time; empty: the fixed time holds.
    QTest::addColumn<QString>("morning");
    QTest::addColumn<QString>("evening");

    QTest::addRow("no place: the fixed times")
        << false << true << 20 << true << 20 << QString() << QString();
    QTest::addRow("rules off: the fixed times")
        << true << false << 20 << false << 20 << QString() << QString();
    QTest::addRow("20 after Fajr, the evening fixed")
        << true << true << 20 << false << 20 << "بعد الفجر بـ 20 دقيقة (اليوم %1)" << QString();
    QTest::addRow("45 after Asr") << true << false << 20 << true << 45 << QString()
                                  << "بعد العصر بـ 45 دقيقة (اليوم %1)";
    QTest::addRow("at the prayer itself") << true << true << 0 << true << 0 << "مع الفجر (اليوم %1)"
                                          << "مع العصر (اليوم %1)";
    QTest::addRow("one and two") << true << true << 1 << true << 2
                                 << "بعد الفجر بـ دقيقة واحدة (اليوم %1)"
                                 << "بعد العصر بـ دقيقتين (اليوم %1)";
    QTest::addRow("three and eleven")
        << true << true << 3 << true << 11 << "بعد الفجر بـ 3 دقائق (اليوم %1)"
        << "بعد العصر بـ 11 دقيقة (اليوم %1)";
    QTest::addRow("the longest") << true << true << 120 << false << 0
                                 << "بعد الفجر بـ 120 دقيقة (اليوم %1)" << QString();
}

void TestSettingsPageState::reminderRowsSayWhatThePrayerRuleGives()
{
    QFETCH(bool, place);
    QFETCH(bool, morningRule);
    QFETCH(int, morningMinutes);
    QFETCH(bool, eveningRule);
    QFETCH(int, eveningMinutes);
    QFETCH(QString, morning);
    QFETCH(QString, evening);

    Fixture f;
    // 10:00 in Makkah on 15 December 2026.
    const QDateTime now(QDate(2026, 12, 15), QTime(10, 0), QTimeZone("Asia/Riyadh"));
    FakeClock timers;
    PrayerSettings prayers(f.store.get());
    PrayerDay day(
        &prayers, &f.settings, nullptr, [&] { return now; }, std::make_unique<FakeTimer>(&timers));
    f.state.followPrayers(&prayers, &day);
    QSignalSpy changed(&f.state, &SettingsPageState::changed);
    if (place) {
        QVERIFY(prayers.setPlace(QStringLiteral("مكة المكرمة"), QStringLiteral("SA"), 21.4225,
            39.8262, QStringLiteral("Asia/Riyadh")));
    }
    prayers.setMorningAfterPrayer(morningRule);
    prayers.setMorningMinutesAfter(morningMinutes);
    prayers.setEveningAfterPrayer(eveningRule);
    prayers.setEveningMinutesAfter(eveningMinutes);
    // The page hears of the prayer settings.
    QVERIFY(changed.count() > 0);

    const auto at = [&](PrayerTimes::Prayer prayer, int minutes) {
        return day.today()->at(prayer).addSecs(minutes * 60).toString(QStringLiteral("HH:mm"));
    };
    QCOMPARE(f.state.morningRuleText(),
        morning.isEmpty() ? QString() : morning.arg(at(PrayerTimes::Prayer::Fajr, morningMinutes)));
    QCOMPARE(f.state.eveningRuleText(),
        evening.isEmpty() ? QString() : evening.arg(at(PrayerTimes::Prayer::Asr, eveningMinutes)));
    // The fixed times are still there underneath, for when the rule is off.
    QCOMPARE(f.state.morningReminderTime(), AppSettings::kDefaultMorningReminderTime);
}

void TestSettingsPageState::followsTheStore()
{
    // Another screen (the reader's display sheet) changes a setting: the
    // page hears of it once and shows the new values.
    Fixture f;
    QSignalSpy changed(&f.state, &SettingsPageState::changed);
    f.settings.setReadingFont(QStringLiteral("DTHULUTH"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.state.readingFont(), QStringLiteral("DTHULUTH"));
    QCOMPARE(f.state.readingFontLabel(), QStringLiteral("ثلث ديواني"));

    f.settings.setReadingMode(ReadingMode::List);
    QCOMPARE(f.state.readingMode(), ReadingMode::List);
    QCOMPARE(changed.count(), 2);

    // The catalogue in its order, for the font sheet.
    const QVariantList fonts = SettingsPageState::fonts();
    QCOMPARE(fonts.size(), 8);
    QCOMPARE(fonts.first().toMap().value(QStringLiteral("family")).toString(),
        QStringLiteral("ArbFONTS-Amiri"));
    QCOMPARE(fonts.last().toMap().value(QStringLiteral("label")).toString(),
        QStringLiteral("ثلث ديواني"));
}

void TestSettingsPageState::resetAfterAnswer_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("resets");

    QTest::addRow("yes") << QVariant(true) << true;
    QTest::addRow("no") << QVariant(false) << false;
    QTest::addRow("dismissed") << QVariant() << false;
}

void TestSettingsPageState::resetAfterAnswer()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, resets);

    Fixture f;
    f.progress.increment(kZikr);
    f.progress.increment(kZikr);
    QSignalSpy asked(&f.state, &SettingsPageState::resetConfirmationRequested);
    QSignalSpy snack(&f.state, &SettingsPageState::snackBarRequested);

    f.state.confirmResetProgress();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(f.progress.done(kZikr), 2); // nothing happens before the answer

    f.state.answerResetProgress(answer);
    QCOMPARE(f.progress.done(kZikr), resets ? 0 : 2);
    QCOMPARE(snack.count(), resets ? 1 : 0);
    if (resets)
        QCOMPARE(snack.first().first().toString(), QStringLiteral("تمّ تصفير التقدّم"));
}

void TestSettingsPageState::resetWithNothingCountedStillConfirms()
{
    Fixture f;
    QSignalSpy snack(&f.state, &SettingsPageState::snackBarRequested);
    f.state.confirmResetProgress();
    f.state.answerResetProgress(true);
    QCOMPARE(snack.count(), 1);
}

void TestSettingsPageState::resetAnswerWithoutQuestionIsIgnored()
{
    Fixture f;
    f.progress.increment(kZikr);
    QSignalSpy snack(&f.state, &SettingsPageState::snackBarRequested);

    // No dialog was asked for.
    f.state.answerResetProgress(true);
    QCOMPARE(f.progress.done(kZikr), 1);

    // One question takes one answer: a second "yes" (a double click on the
    // dialog's button) neither resets again nor shows a second message.
    f.state.confirmResetProgress();
    f.state.answerResetProgress(true);
    f.progress.increment(kZikr);
    f.state.answerResetProgress(true);
    QCOMPARE(f.progress.done(kZikr), 1);
    QCOMPARE(snack.count(), 1);
}

void TestSettingsPageState::rateAndShareUseTheStorePage_data()
{
    QTest::addColumn<QString>("storeUrl");
    QTest::addRow("store page") << "https://store.example.org/app/tazora";
    QTest::addRow("no store page") << "";
}

void TestSettingsPageState::rateAndShareUseTheStorePage()
{
    QFETCH(QString, storeUrl);
    Fixture f;
    RecordingPlatform platform;
    SettingsPageState state(
        &f.settings, &f.progress, [&f] { return f.now; }, storeUrl);
    const bool hasStore = !storeUrl.isEmpty();
    QCOMPARE(state.hasStorePage(), hasStore);

    state.rate();
    QCOMPARE(platform.urlOpener.urls, hasStore ? QList<QUrl>({ QUrl(storeUrl) }) : QList<QUrl>());

    state.share();
    QCOMPARE(platform.shareSheet.texts.size(), 1);
    // The invitation leads to the address with a colon, or ends as a
    // sentence when there is none.
    const QString invitation = QStringLiteral(
        "تطبيق «تازورا» — أذكار الصباح والمساء مع عدّاد ومتابعة للتقدّم اليومي، وأقسام خاصة بك");
    QStringList expected { invitation + (hasStore ? u':' : u'.') };
    if (hasStore)
        expected.append(storeUrl);
    QCOMPARE(platform.shareSheet.texts.first().text.split(QLatin1Char('\n')), expected);

    // A refused link is not the user's concern: no message.
    QSignalSpy snack(&state, &SettingsPageState::snackBarRequested);
    platform.urlOpener.answer = false;
    state.rate();
    QCOMPARE(platform.urlOpener.urls.size(), hasStore ? 2 : 0);
    QCOMPARE(snack.count(), 0);

    QCOMPARE(SettingsPageState::versionText(),
        QStringLiteral("الإصدار ") + QStringLiteral(TAZORA_VERSION));
}

void TestSettingsPageState::hapticsSwitchOnlyWhereTheDeviceVibrates_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("available");
    QTest::addRow("desktop") << "desktop" << false;
    QTest::addRow("phone that vibrates") << "vibrates" << true;
    QTest::addRow("phone without a motor") << "still" << false;
}

void TestSettingsPageState::hapticsSwitchOnlyWhereTheDeviceVibrates()
{
    QFETCH(QString, device);
    QFETCH(bool, available);
    Fixture f;
    std::optional<RecordingPlatform> platform;
    if (device != QLatin1String("desktop")) {
        platform.emplace();
        platform->haptics.available = device == QLatin1String("vibrates");
    }
    f.settings.setHaptics(true);
    QCOMPARE(f.state.hapticsAvailable(), available);
    // Hidden or not, the stored choice stays as it was.
    QCOMPARE(f.state.haptics(), true);
    QCOMPARE(f.settings.haptics(), true);
}

QTEST_GUILESS_MAIN(TestSettingsPageState)

#include "tst_settings_page_state.moc"
