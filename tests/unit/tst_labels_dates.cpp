#include "core/dates.h"
#include "core/labels.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>
#include <QtQml/qqmlextensionplugin.h>

#include <climits>
#include <ctime>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

class TestLabelsDates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void times_data();
    void times();
    void azkarCount_data();
    void azkarCount();
    void weekday_data();
    void weekday();
    void gregorian_data();
    void gregorian();
    void hijri_data();
    void hijri();
    void hijriFromDateTime();
    void hijriOffsetAcrossDaylightSaving();
    void qmlFacade();
};

void TestLabelsDates::initTestCase()
{
    // Local midnight and "the local day of a date-time" depend on the zone.
    qputenv("TZ", "UTC");
    tzset();
}

void TestLabelsDates::times_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");

    QTest::newRow("INT_MIN") << INT_MIN << QStringLiteral("مرة واحدة");
    QTest::newRow("-3") << -3 << QStringLiteral("مرة واحدة");
    QTest::newRow("0") << 0 << QStringLiteral("مرة واحدة");
    QTest::newRow("1") << 1 << QStringLiteral("مرة واحدة");
    QTest::newRow("2") << 2 << QStringLiteral("مرتان");
    QTest::newRow("3") << 3 << QStringLiteral("3 مرات");
    QTest::newRow("10") << 10 << QStringLiteral("10 مرات");
    QTest::newRow("11") << 11 << QStringLiteral("11 مرة");
    QTest::newRow("33") << 33 << QStringLiteral("33 مرة");
    QTest::newRow("100") << 100 << QStringLiteral("100 مرة");
    QTest::newRow("1000 has no grouping") << 1000 << QStringLiteral("1000 مرة");
}

void TestLabelsDates::times()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(Labels::times(n), text);
}

void TestLabelsDates::azkarCount_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");

    QTest::newRow("-1") << -1 << QStringLiteral("لا توجد أذكار");
    QTest::newRow("0") << 0 << QStringLiteral("لا توجد أذكار");
    QTest::newRow("1") << 1 << QStringLiteral("ذكر واحد");
    QTest::newRow("2") << 2 << QStringLiteral("ذكران");
    QTest::newRow("3") << 3 << QStringLiteral("3 أذكار");
    QTest::newRow("10") << 10 << QStringLiteral("10 أذكار");
    QTest::newRow("11") << 11 << QStringLiteral("11 ذكرًا");
    QTest::newRow("100") << 100 << QStringLiteral("100 ذكرًا");
    QTest::newRow("12345 has no grouping") << 12345 << QStringLiteral("12345 ذكرًا");
}

void TestLabelsDates::azkarCount()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(Labels::azkarCount(n), text);
}

void TestLabelsDates::weekday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    // 2026-03-01 is a Sunday.
    const QStringList names = {
        QStringLiteral("الأحد"),
        QStringLiteral("الاثنين"),
        QStringLiteral("الثلاثاء"),
        QStringLiteral("الأربعاء"),
        QStringLiteral("الخميس"),
        QStringLiteral("الجمعة"),
        QStringLiteral("السبت"),
    };
    for (int i = 0; i < 7; ++i) {
        const QDate d = QDate(2026, 3, 1).addDays(i);
        QTest::addRow("%s", qPrintable(d.toString(Qt::ISODate))) << d << names.at(i);
    }
    QTest::newRow("before 1582 (proleptic)") << QDate(1500, 1, 1) << QStringLiteral("الاثنين");
    QTest::newRow("invalid") << QDate() << QString();
}

void TestLabelsDates::weekday()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(AppDates::weekday(date), text);
}

void TestLabelsDates::gregorian_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    const QStringList months = {
        QStringLiteral("يناير"),
        QStringLiteral("فبراير"),
        QStringLiteral("مارس"),
        QStringLiteral("أبريل"),
        QStringLiteral("مايو"),
        QStringLiteral("يونيو"),
        QStringLiteral("يوليو"),
        QStringLiteral("أغسطس"),
        QStringLiteral("سبتمبر"),
        QStringLiteral("أكتوبر"),
        QStringLiteral("نوفمبر"),
        QStringLiteral("ديسمبر"),
    };
    for (int m = 1; m <= 12; ++m) {
        QTest::addRow("month %d", m)
            << QDate(2026, m, 5) << QStringLiteral("5 %1 2026 م").arg(months.at(m - 1));
    }
    QTest::newRow("two-digit day") << QDate(2025, 12, 31) << QStringLiteral("31 ديسمبر 2025 م");
    QTest::newRow("before 1582 (proleptic)")
        << QDate(1500, 1, 1) << QStringLiteral("1 يناير 1500 م");
    QTest::newRow("invalid") << QDate() << QString();
}

void TestLabelsDates::gregorian()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(AppDates::gregorian(date), text);
}

void TestLabelsDates::hijri_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text"); // empty: no Hijri date

    // Known Umm al-Qura points; the civil calculation says 5 Rajab for the
    // last one.
    QTest::newRow("1 Ramadan 1447") << QDate(2026, 2, 18) << 0 << QStringLiteral("1 رمضان 1447 هـ");
    QTest::newRow("1 Ramadan 1446") << QDate(2025, 3, 1) << 0 << QStringLiteral("1 رمضان 1446 هـ");
    QTest::newRow("1 Shawwal 1446") << QDate(2025, 3, 30) << 0 << QStringLiteral("1 شوال 1446 هـ");
    QTest::newRow("6 Rajab 1448") << QDate(2026, 12, 15) << 0 << QStringLiteral("6 رجب 1448 هـ");
    QTest::newRow("two-digit day") << QDate(2026, 3, 4) << 0 << QStringLiteral("15 رمضان 1447 هـ");

    // Month and year ends.
    QTest::newRow("last day of Ramadan 1446")
        << QDate(2025, 3, 29) << 0 << QStringLiteral("29 رمضان 1446 هـ");
    QTest::newRow("last day of 1446")
        << QDate(2025, 6, 25) << 0 << QStringLiteral("29 ذو الحجة 1446 هـ");
    QTest::newRow("first day of 1447")
        << QDate(2025, 6, 26) << 0 << QStringLiteral("1 محرم 1447 هـ");

    // The offset shifts the day before converting, across month and year ends.
    QTest::newRow("+1 into Ramadan")
        << QDate(2026, 2, 17) << 1 << QStringLiteral("1 رمضان 1447 هـ");
    QTest::newRow("-2 back to Ramadan")
        << QDate(2025, 3, 3) << -2 << QStringLiteral("1 رمضان 1446 هـ");
    QTest::newRow("+2 into Shawwal") << QDate(2025, 3, 28) << 2 << QStringLiteral("1 شوال 1446 هـ");
    QTest::newRow("-1 back out of Shawwal")
        << QDate(2025, 3, 30) << -1 << QStringLiteral("29 رمضان 1446 هـ");
    QTest::newRow("+1 into the new year")
        << QDate(2025, 6, 25) << 1 << QStringLiteral("1 محرم 1447 هـ");
    QTest::newRow("-2 into the old year")
        << QDate(2025, 6, 26) << -2 << QStringLiteral("28 ذو الحجة 1446 هـ");

    // Both edges of the Umm al-Qura tables, checked after the offset.
    QTest::newRow("first day of the tables")
        << QDate(1882, 11, 12) << 0 << QStringLiteral("1 محرم 1300 هـ");
    QTest::newRow("day before the tables") << QDate(1882, 11, 11) << 0 << QString();
    QTest::newRow("last day of the tables")
        << QDate(2174, 11, 25) << 0 << QStringLiteral("30 ذو الحجة 1600 هـ");
    QTest::newRow("day after the tables") << QDate(2174, 11, 26) << 0 << QString();
    QTest::newRow("offset onto the first day")
        << QDate(1882, 11, 10) << 2 << QStringLiteral("1 محرم 1300 هـ");
    QTest::newRow("offset off the first day") << QDate(1882, 11, 13) << -2 << QString();
    QTest::newRow("offset onto the last day")
        << QDate(2174, 11, 24) << 1 << QStringLiteral("30 ذو الحجة 1600 هـ");
    QTest::newRow("offset off the last day") << QDate(2174, 11, 24) << 2 << QString();
    QTest::newRow("offset back into the tables")
        << QDate(2174, 11, 27) << -2 << QStringLiteral("30 ذو الحجة 1600 هـ");

    QTest::newRow("invalid date") << QDate() << 0 << QString();
    QTest::newRow("huge positive offset") << QDate(2026, 2, 18) << INT_MAX << QString();
    QTest::newRow("huge negative offset") << QDate(2026, 2, 18) << INT_MIN << QString();
}

void TestLabelsDates::hijri()
{
    QFETCH(QDate, date);
    QFETCH(int, days);
    QFETCH(QString, text);

    const std::optional<QString> got = AppDates::hijri(date, days);
    if (text.isEmpty())
        QVERIFY2(!got, qPrintable(got.value_or(QString())));
    else
        QCOMPARE(got.value_or(QStringLiteral("<nothing>")), text);
}

void TestLabelsDates::hijriFromDateTime()
{
    // Any time of the local day gives that day; the offset counts from its
    // midnight, not from the time given.
    const QDateTime lateEvening(QDate(2026, 2, 18), QTime(23, 59, 59));
    QCOMPARE(AppDates::hijri(lateEvening, 0), QStringLiteral("1 رمضان 1447 هـ"));
    QCOMPARE(AppDates::hijri(lateEvening, 1), QStringLiteral("2 رمضان 1447 هـ"));
    QCOMPARE(AppDates::weekday(lateEvening), QStringLiteral("الأربعاء"));
    QCOMPARE(AppDates::gregorian(lateEvening), QStringLiteral("18 فبراير 2026 م"));

    // A date-time given in another zone is read as a local day.
    const QDateTime inRiyadh(QDate(2026, 2, 18), QTime(1, 0), QTimeZone("Asia/Riyadh"));
    QCOMPARE(AppDates::gregorian(inRiyadh), QStringLiteral("17 فبراير 2026 م"));
    QCOMPARE(AppDates::hijri(inRiyadh, 0), AppDates::hijri(QDate(2026, 2, 17), 0));
}

// An offset of one day is the next calendar day even where that day is 23 or
// 25 hours long.
void TestLabelsDates::hijriOffsetAcrossDaylightSaving()
{
    qputenv("TZ", "Europe/London");
    tzset();
    const auto restore = qScopeGuard([] {
        qputenv("TZ", "UTC");
        tzset();
    });
    QCOMPARE(AppDates::hijri(QDate(2025, 10, 26), 1), AppDates::hijri(QDate(2025, 10, 27), 0));
    QCOMPARE(AppDates::hijri(QDate(2025, 3, 31), -1), AppDates::hijri(QDate(2025, 3, 30), 0));
    QCOMPARE(AppDates::hijri(QDate(2025, 3, 30), 1), AppDates::hijri(QDate(2025, 3, 31), 0));
}

void TestLabelsDates::qmlFacade()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Tazora
        QtObject {
            property string times: Labels.times(3)
            property string count: Labels.azkarCount(11)
            property string weekday: AppDates.weekday(new Date(2026, 2, 5, 12, 0))
            property string gregorian: AppDates.gregorian(new Date(2026, 2, 5, 12, 0))
            property string hijri: AppDates.hijri(new Date(2026, 1, 17, 12, 0), 1)
            property string noHijri: AppDates.hijri(new Date(1800, 0, 1, 12, 0), 0)
        })",
        QUrl());
    std::unique_ptr<QObject> obj(component.create());
    QVERIFY2(obj, qPrintable(component.errorString()));
    QCOMPARE(obj->property("times").toString(), QStringLiteral("3 مرات"));
    QCOMPARE(obj->property("count").toString(), QStringLiteral("11 ذكرًا"));
    QCOMPARE(obj->property("weekday").toString(), QStringLiteral("الخميس"));
    QCOMPARE(obj->property("gregorian").toString(), QStringLiteral("5 مارس 2026 م"));
    QCOMPARE(obj->property("hijri").toString(), QStringLiteral("1 رمضان 1447 هـ"));
    QCOMPARE(obj->property("noHijri").toString(), QString());
}

QTEST_MAIN(TestLabelsDates)
#include "tst_labels_dates.moc"
