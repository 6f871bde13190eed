#include "services/prayer_settings.h"
#include "storage/preference_store.h"

#include "test_support.h"

#include <QtTest>

using testsupport::TempStore;

namespace {

const QByteArray kMakkah = R"({"prayerPlaceName": "مكة المكرمة", "prayerCountry": "SA",
  "prayerLatitude": 21.4225, "prayerLongitude": 39.8262, "prayerTimeZone": "Asia/Riyadh")";

} // namespace

class TestPrayerSettings : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatIsStored_data();
    void readsWhatIsStored();
    void afterPrayerReminderReadsWhatIsStored_data();
    void afterPrayerReminderReadsWhatIsStored();
    void aBadReadOverwritesNothing();
    void choosingAPlaceTakesItsCountrysWays_data();
    void choosingAPlaceTakesItsCountrysWays();
    void aChosenMethodStaysUnlessTheCountryChanges_data();
    void aChosenMethodStaysUnlessTheCountryChanges();
    void refusesAPlaceThatCannotBeUsed_data();
    void refusesAPlaceThatCannotBeUsed();
    void settersClampAndWriteOnlyChanges();
};

void TestPrayerSettings::readsWhatIsStored_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("hasPlace");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("asr");
    QTest::addColumn<QString>("highLatitude");
    QTest::addColumn<int>("fajrAdjustment");
    QTest::addColumn<int>("morningMinutes");

    const QByteArray end = "}";
    QTest::addRow("nothing stored") << QByteArray("{}") << false << "muslim-world-league"
                                    << "standard"
                                    << "twilight-angle" << 0 << 20;
    QTest::addRow("a place: its country's method") << kMakkah + end << true << "umm-al-qura"
                                                   << "standard"
                                                   << "twilight-angle" << 0 << 20;
    QTest::addRow("everything") << kMakkah + R"(, "prayerMethod": "egyptian", "prayerAsr": "hanafi",
                 "prayerHighLatitude": "one-seventh",
                 "prayerAdjustments": ["2", "0", "0", "0", "0", "-3"],
                 "morningReminderMinutesAfter": 45})"
                                << true << "egyptian"
                                << "hanafi"
                                << "one-seventh" << 2 << 45;
    QTest::addRow("latitude of the wrong type: no place")
        << QByteArray(R"({"prayerLatitude": "21.4", "prayerLongitude": 39.8,
                          "prayerTimeZone": "Asia/Riyadh"})")
        << false << "muslim-world-league"
        << "standard"
        << "twilight-angle" << 0 << 20;
    QTest::addRow("zone unknown: no place")
        << QByteArray(R"({"prayerLatitude": 21.4, "prayerLongitude": 39.8,
                          "prayerTimeZone": "Hejaz/Makkah"})")
        << false << "muslim-world-league"
        << "standard"
        << "twilight-angle" << 0 << 20;
    QTest::addRow("latitude out of range: no place")
        << QByteArray(R"({"prayerLatitude": 121.4, "prayerLongitude": 39.8,
                          "prayerTimeZone": "Asia/Riyadh"})")
        << false << "muslim-world-league"
        << "standard"
        << "twilight-angle" << 0 << 20;
    QTest::addRow("method of the wrong type or unknown: the country's")
        << kMakkah + R"(, "prayerMethod": 3, "prayerAsr": "shafii", "prayerHighLatitude": true})"
        << true << "umm-al-qura"
        << "standard"
        << "twilight-angle" << 0 << 20;
    QTest::addRow("adjustments out of range or short: none")
        << kMakkah + R"(, "prayerAdjustments": ["40", "0", "0", "0", "0", "0"]})" << true
        << "umm-al-qura"
        << "standard"
        << "twilight-angle" << 0 << 20;
    QTest::addRow("adjustments not numbers: none")
        << kMakkah + R"(, "prayerAdjustments": ["x", "0", "0", "0", "0", "0"]})" << true
        << "umm-al-qura"
        << "standard"
        << "twilight-angle" << 0 << 20;
    QTest::addRow("minutes after out of range: 20")
        << QByteArray(R"({"morningReminderMinutesAfter": 121})") << false << "muslim-world-league"
        << "standard"
        << "twilight-angle" << 0 << 20;
    QTest::addRow("minutes after of the wrong type: 20")
        << QByteArray(R"({"morningReminderMinutesAfter": "30"})") << false << "muslim-world-league"
        << "standard"
        << "twilight-angle" << 0 << 20;
}

void TestPrayerSettings::readsWhatIsStored()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, hasPlace);
    QFETCH(QString, method);
    QFETCH(QString, asr);
    QFETCH(QString, highLatitude);
    QFETCH(int, fajrAdjustment);
    QFETCH(int, morningMinutes);

    TempStore prefs;
    prefs.openWith(json);
    const PrayerSettings settings(prefs.get());
    QCOMPARE(settings.hasPlace(), hasPlace);
    QCOMPARE(settings.methodKey(), method);
    QCOMPARE(settings.asrKey(), asr);
    QCOMPARE(settings.highLatitudeKey(), highLatitude);
    QCOMPARE(settings.adjustment(0), fajrAdjustment);
    QCOMPARE(settings.morningMinutesAfter(), morningMinutes);
}

void TestPrayerSettings::afterPrayerReminderReadsWhatIsStored_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("minutes");

    QTest::addRow("nothing stored: off, 20") << QByteArray("{}") << false << 20;
    QTest::addRow("stored") << QByteArray(
        R"({"afterPrayerReminder": true, "afterPrayerReminderMinutes": 5})")
                            << true << 5;
    QTest::addRow("none after the prayer")
        << QByteArray(R"({"afterPrayerReminder": true, "afterPrayerReminderMinutes": 0})") << true
        << 0;
    QTest::addRow("switch of the wrong type: off")
        << QByteArray(R"({"afterPrayerReminder": "true", "afterPrayerReminderMinutes": 120})")
        << false << 120;
    QTest::addRow("minutes out of range: 20")
        << QByteArray(R"({"afterPrayerReminder": true, "afterPrayerReminderMinutes": 121})") << true
        << 20;
    QTest::addRow("minutes negative: 20")
        << QByteArray(R"({"afterPrayerReminderMinutes": -1})") << false << 20;
    QTest::addRow("minutes of the wrong type: 20")
        << QByteArray(R"({"afterPrayerReminderMinutes": "30"})") << false << 20;
    QTest::addRow("the morning's minutes are not these")
        << QByteArray(R"({"morningReminderMinutesAfter": 45})") << false << 20;
}

void TestPrayerSettings::afterPrayerReminderReadsWhatIsStored()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, on);
    QFETCH(int, minutes);

    TempStore prefs;
    prefs.openWith(json);
    const PrayerSettings settings(prefs.get());
    QCOMPARE(settings.afterPrayerReminder(), on);
    QCOMPARE(settings.afterPrayerMinutes(), minutes);
}

void TestPrayerSettings::aBadReadOverwritesNothing()
{
    const QByteArray json = R"({"prayerLatitude": "north", "prayerMethod": 3,
        "prayerAdjustments": ["99"], "morningReminderMinutesAfter": -5,
        "afterPrayerReminder": 1, "afterPrayerReminderMinutes": 500})";
    TempStore prefs;
    prefs.openWith(json);
    {
        const PrayerSettings settings(prefs.get());
        QVERIFY(!settings.hasPlace());
    }
    QCOMPARE(prefs.fileBytes(), json);
}

void TestPrayerSettings::choosingAPlaceTakesItsCountrysWays_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("asr");

    QTest::addRow("Saudi Arabia") << "SA"
                                  << "umm-al-qura"
                                  << "standard";
    QTest::addRow("Pakistan") << "PK"
                              << "karachi"
                              << "hanafi";
    QTest::addRow("by hand: no country") << ""
                                         << "muslim-world-league"
                                         << "standard";
}

void TestPrayerSettings::choosingAPlaceTakesItsCountrysWays()
{
    QFETCH(QString, country);
    QFETCH(QString, method);
    QFETCH(QString, asr);

    TempStore prefs;
    {
        PrayerSettings settings(prefs.get());
        QSignalSpy changed(&settings, &PrayerSettings::changed);
        QVERIFY(settings.setPlace(QStringLiteral("x"), country, 24.86, 67.0, "Asia/Karachi"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(settings.methodKey(), method);
        QCOMPARE(settings.asrKey(), asr);
    }
    prefs.reopen();
    const PrayerSettings again(prefs.get());
    QVERIFY(again.hasPlace());
    QCOMPARE(again.place()->timeZone, QStringLiteral("Asia/Karachi"));
    QCOMPARE(again.place()->latitude, 24.86);
    QCOMPARE(again.methodKey(), method);
    QCOMPARE(again.asrKey(), asr);
}

void TestPrayerSettings::aChosenMethodStaysUnlessTheCountryChanges_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("asr");

    QTest::addRow("by hand: no country, the choice stays") << ""
                                                           << "isna"
                                                           << "hanafi";
    QTest::addRow("another town of the same country") << "SA"
                                                      << "isna"
                                                      << "hanafi";
    QTest::addRow("another country: its ways") << "PK"
                                               << "karachi"
                                               << "hanafi";
    QTest::addRow("another country: its ways (standard Asr)") << "EG"
                                                              << "egyptian"
                                                              << "standard";
}

void TestPrayerSettings::aChosenMethodStaysUnlessTheCountryChanges()
{
    QFETCH(QString, country);
    QFETCH(QString, method);
    QFETCH(QString, asr);

    TempStore prefs;
    PrayerSettings settings(prefs.get());
    QVERIFY(settings.setPlace(QStringLiteral("مكة"), QStringLiteral("SA"), 21.4225, 39.8262,
        QStringLiteral("Asia/Riyadh")));
    QVERIFY(settings.setMethod(QStringLiteral("isna")));
    QVERIFY(settings.setAsr(QStringLiteral("hanafi")));
    QVERIFY(settings.setPlace(QStringLiteral("x"), country, 24.86, 67.0, "Asia/Karachi"));
    QCOMPARE(settings.methodKey(), method);
    QCOMPARE(settings.asrKey(), asr);
    prefs.reopen();
    const PrayerSettings again(prefs.get());
    QCOMPARE(again.methodKey(), method);
    QCOMPARE(again.asrKey(), asr);
}

void TestPrayerSettings::refusesAPlaceThatCannotBeUsed_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("zone");

    QTest::addRow("latitude past the pole") << 91.0 << 0.0 << "UTC";
    QTest::addRow("longitude past the date line") << 0.0 << -181.0 << "UTC";
    QTest::addRow("zone unknown to the system") << 21.4 << 39.8 << "Mars/Olympus";
    QTest::addRow("no zone") << 21.4 << 39.8 << "";
}

void TestPrayerSettings::refusesAPlaceThatCannotBeUsed()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, zone);

    TempStore prefs;
    prefs.openWith(kMakkah + "}");
    PrayerSettings settings(prefs.get());
    QSignalSpy changed(&settings, &PrayerSettings::changed);
    QVERIFY(!settings.setPlace(QStringLiteral("x"), QString(), latitude, longitude, zone));
    QCOMPARE(changed.size(), 0);
    // The place before stays, in memory and stored.
    QCOMPARE(settings.place()->timeZone, QStringLiteral("Asia/Riyadh"));
    QCOMPARE(prefs->getString(QString::fromLatin1(PrayerSettings::kTimeZoneKey)),
        QStringLiteral("Asia/Riyadh"));
}

void TestPrayerSettings::settersClampAndWriteOnlyChanges()
{
    TempStore prefs;
    PrayerSettings settings(prefs.get());
    QSignalSpy changed(&settings, &PrayerSettings::changed);

    settings.setMorningMinutesAfter(500);
    QCOMPARE(settings.morningMinutesAfter(), 120);
    settings.setEveningMinutesAfter(-4);
    QCOMPARE(settings.eveningMinutesAfter(), 0);
    settings.setAfterPrayerMinutes(121);
    QCOMPARE(settings.afterPrayerMinutes(), 120);
    settings.setAfterPrayerReminder(true);
    QVERIFY(settings.afterPrayerReminder());
    settings.setAdjustment(5, 45);
    QCOMPARE(settings.adjustment(5), 30);
    settings.setAdjustment(6, 5); // no seventh time
    QVERIFY(!settings.setMethod(QStringLiteral("jafari")));
    QVERIFY(!settings.setAsr(QStringLiteral("")));
    QCOMPARE(changed.size(), 5);

    // The same values again change nothing.
    settings.setMorningMinutesAfter(120);
    settings.setAfterPrayerMinutes(500);
    settings.setAfterPrayerReminder(true);
    settings.setAdjustment(5, 30);
    QVERIFY(settings.setMethod(settings.methodKey()));
    QCOMPARE(changed.size(), 5);

    prefs.reopen();
    const PrayerSettings again(prefs.get());
    QCOMPARE(again.morningMinutesAfter(), 120);
    QCOMPARE(again.eveningMinutesAfter(), 0);
    QCOMPARE(again.adjustment(5), 30);
    QVERIFY(again.afterPrayerReminder());
    QCOMPARE(again.afterPrayerMinutes(), 120);
}

QTEST_GUILESS_MAIN(TestPrayerSettings)
#include "tst_prayer_settings.moc"
