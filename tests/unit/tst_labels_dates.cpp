#include "core/dates.h"
#include "core/labels.h"
#include "theme/font_registry.h"

#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QTest>
#include <QTextLayout>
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
    void counted_data();
    void counted();
    void belowOne_data();
    void belowOne();
    void completedOf_data();
    void completedOf();
    void streaks_data();
    void streaks();
    void westernDigits_data();
    void westernDigits();
    void pathInLine_data();
    void pathInLine();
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

// Every counted noun through every kind of number Arabic tells apart: none,
// one, two, 3-10 (plural genitive), 11-99 (singular accusative, one
// tanween spelling), and the hundreds and thousands (singular genitive),
// where 101 and 102 stay with the hundred and 103 and 111 follow their last
// two digits.
void TestLabelsDates::counted_data()
{
    QTest::addColumn<QString>("noun");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");

    const int ns[] = { 0, 1, 2, 3, 10, 11, 99, 100, 101, 102, 103, 111, 1000 };
    const struct
    {
        const char *noun;
        QStringList texts; // one for each of ns
    } table[] = {
        { "times",
            { QStringLiteral("مرة واحدة"), QStringLiteral("مرة واحدة"), QStringLiteral("مرتان"),
                QStringLiteral("3 مرات"), QStringLiteral("10 مرات"), QStringLiteral("11 مرة"),
                QStringLiteral("99 مرة"), QStringLiteral("100 مرة"), QStringLiteral("101 مرة"),
                QStringLiteral("102 مرة"), QStringLiteral("103 مرات"), QStringLiteral("111 مرة"),
                QStringLiteral("1000 مرة") } },
        { "azkar",
            { QStringLiteral("لا توجد أذكار"), QStringLiteral("ذكر واحد"), QStringLiteral("ذكران"),
                QStringLiteral("3 أذكار"), QStringLiteral("10 أذكار"), QStringLiteral("11 ذكرًا"),
                QStringLiteral("99 ذكرًا"), QStringLiteral("100 ذكر"), QStringLiteral("101 ذكر"),
                QStringLiteral("102 ذكر"), QStringLiteral("103 أذكار"), QStringLiteral("111 ذكرًا"),
                QStringLiteral("1000 ذكر") } },
        { "days",
            { QStringLiteral("لا أيام"), QStringLiteral("يوم واحد"), QStringLiteral("يومان"),
                QStringLiteral("3 أيام"), QStringLiteral("10 أيام"), QStringLiteral("11 يومًا"),
                QStringLiteral("99 يومًا"), QStringLiteral("100 يوم"), QStringLiteral("101 يوم"),
                QStringLiteral("102 يوم"), QStringLiteral("103 أيام"), QStringLiteral("111 يومًا"),
                QStringLiteral("1000 يوم") } },
        { "results",
            { QStringLiteral("لا توجد نتائج"), QStringLiteral("نتيجة واحدة"),
                QStringLiteral("نتيجتان"), QStringLiteral("3 نتائج"), QStringLiteral("10 نتائج"),
                QStringLiteral("11 نتيجة"), QStringLiteral("99 نتيجة"), QStringLiteral("100 نتيجة"),
                QStringLiteral("101 نتيجة"), QStringLiteral("102 نتيجة"),
                QStringLiteral("103 نتائج"), QStringLiteral("111 نتيجة"),
                QStringLiteral("1000 نتيجة") } },
    };
    for (const auto &row : table) {
        QCOMPARE(row.texts.size(), qsizetype(std::size(ns)));
        for (qsizetype i = 0; i < row.texts.size(); ++i) {
            QTest::addRow("%s %d", row.noun, ns[i])
                << QString::fromLatin1(row.noun) << ns[i] << row.texts.at(i);
        }
    }
    QTest::newRow("azkar 12345 has no grouping")
        << QStringLiteral("azkar") << 12345 << QStringLiteral("12345 ذكرًا");
    QTest::newRow("days 1000000") << QStringLiteral("days") << 1000000
                                  << QStringLiteral("1000000 يوم");
}

void TestLabelsDates::counted()
{
    QFETCH(QString, noun);
    QFETCH(int, n);
    QFETCH(QString, text);
    const QHash<QString, QString (*)(int)> byNoun = {
        { QStringLiteral("times"), &Labels::times },
        { QStringLiteral("azkar"), &Labels::azkarCount },
        { QStringLiteral("days"), &Labels::days },
        { QStringLiteral("results"), &Labels::results },
    };
    QVERIFY(byNoun.contains(noun));
    QCOMPARE(byNoun.value(noun)(n), text);
}

// A count below one: a zikr is still said once (the reader counts it so),
// and a list holds nothing.
void TestLabelsDates::belowOne_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("azkar");

    QTest::newRow("-1") << -1 << QStringLiteral("مرة واحدة") << QStringLiteral("لا توجد أذكار");
    QTest::newRow("INT_MIN") << INT_MIN << QStringLiteral("مرة واحدة")
                             << QStringLiteral("لا توجد أذكار");
}

void TestLabelsDates::belowOne()
{
    QFETCH(int, n);
    QFETCH(QString, times);
    QFETCH(QString, azkar);
    QCOMPARE(Labels::times(n), times);
    QCOMPARE(Labels::azkarCount(n), azkar);
}

void TestLabelsDates::completedOf_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");

    // Nothing done yet: the size of the list, as a section card says it,
    // never "أتممت 0".
    QTest::newRow("none of 39") << 0 << 39 << QStringLiteral("39 ذكرًا");
    QTest::newRow("none of 3") << 0 << 3 << QStringLiteral("3 أذكار");
    QTest::newRow("none of none") << 0 << 0 << QStringLiteral("لا توجد أذكار");
    QTest::newRow("one of 39") << 1 << 39 << QStringLiteral("أتممت 1 من 39");
    QTest::newRow("all") << 7 << 7 << QStringLiteral("أتممت 7 من 7");
}

void TestLabelsDates::completedOf()
{
    QFETCH(int, done);
    QFETCH(int, total);
    QFETCH(QString, text);
    QCOMPARE(Labels::completedOf(done, total), text);
}

void TestLabelsDates::streaks_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("longest");

    QTest::newRow("none") << 0 << QStringLiteral("لا سلسلة حالية")
                          << QStringLiteral("لا سلسلة بعد");
    QTest::newRow("1") << 1 << QStringLiteral("السلسلة الحالية: يوم واحد")
                       << QStringLiteral("أطول سلسلة: يوم واحد");
    QTest::newRow("100") << 100 << QStringLiteral("السلسلة الحالية: 100 يوم")
                         << QStringLiteral("أطول سلسلة: 100 يوم");
}

void TestLabelsDates::streaks()
{
    QFETCH(int, days);
    QFETCH(QString, current);
    QFETCH(QString, longest);
    QCOMPARE(Labels::currentStreak(days), current);
    QCOMPARE(Labels::longestStreak(days), longest);
}

void TestLabelsDates::westernDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    QTest::newRow("Arabic-Indic") << QStringLiteral("٠٦:٣٠") << QStringLiteral("06:30");
    QTest::newRow("Persian") << QStringLiteral("۰۹") << QStringLiteral("09");
    QTest::newRow("all ten") << QStringLiteral("٠١٢٣٤٥٦٧٨٩") << QStringLiteral("0123456789");
    QTest::newRow("mixed, other text kept")
        << QStringLiteral("1٢ ساعة") << QStringLiteral("12 ساعة");
    QTest::newRow("Western") << QStringLiteral("23") << QStringLiteral("23");
}

void TestLabelsDates::westernDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QCOMPARE(Labels::westernDigits(typed), text);
}

void TestLabelsDates::pathInLine_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("folders"); // in the order they must read, left to right

    QTest::newRow("Arabic folders")
        << QStringLiteral("/home/محمد/بيانات")
        << QStringList { QStringLiteral("home"), QStringLiteral("محمد"), QStringLiteral("بيانات") };
    QTest::newRow("Arabic first") << QStringLiteral("/مستخدم/data/ملفات")
                                  << QStringList { QStringLiteral("مستخدم"), QStringLiteral("data"),
                                         QStringLiteral("ملفات") };
    QTest::newRow("Windows") << QStringLiteral("C:\\Users\\أحمد\\تازورا")
                             << QStringList { QStringLiteral("Users"), QStringLiteral("أحمد"),
                                    QStringLiteral("تازورا") };
}

// Laid out as the storage notices lay it out (an Arabic sentence, the
// interface font, right to left), the path's folders come in order from left
// to right, and the line is no taller than the sentence without the path.
void TestLabelsDates::pathInLine()
{
    QFETCH(QString, path);
    QFETCH(QStringList, folders);
    QVERIFY(FontRegistry::ensureInterface());
    const QFont font(QStringLiteral("IBMPlexSansArabic"), 14);

    const QString before = QStringLiteral("تعذّر حفظ التغييرات في المجلد ");
    const QString text = before + Labels::pathInLine(path) + QStringLiteral(": القرص ممتلئ.");
    const auto layOut = [&](const QString &t, QTextLayout &layout) {
        layout.setText(t);
        layout.setFont(font);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(2000);
        layout.endLayout();
        return line;
    };
    QTextLayout layout;
    const QTextLine line = layOut(text, layout);
    QCOMPARE(layout.lineCount(), 1);

    // The middle of each folder's name on screen.
    QList<double> centres;
    for (const QString &folder : folders) {
        const int at = int(text.indexOf(folder));
        QVERIFY(at > 0);
        centres << (line.cursorToX(at) + line.cursorToX(at + int(folder.size()))) / 2;
    }
    for (int i = 1; i < centres.size(); ++i)
        QVERIFY2(centres.at(i - 1) < centres.at(i),
            qPrintable(folders.at(i - 1) + QStringLiteral(" is not left of ") + folders.at(i)));

    QTextLayout plain;
    const QTextLine plainLine = layOut(before + QStringLiteral("home: القرص ممتلئ."), plain);
    QCOMPARE(line.height(), plainLine.height());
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
    // After a number the month name is genitive: "ذي", not "ذو".
    QTest::newRow("3 Dhu al-Qada 1446")
        << QDate(2025, 5, 1) << 0 << QStringLiteral("3 ذي القعدة 1446 هـ");

    // Month and year ends.
    QTest::newRow("last day of Ramadan 1446")
        << QDate(2025, 3, 29) << 0 << QStringLiteral("29 رمضان 1446 هـ");
    QTest::newRow("last day of 1446")
        << QDate(2025, 6, 25) << 0 << QStringLiteral("29 ذي الحجة 1446 هـ");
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
        << QDate(2025, 6, 26) << -2 << QStringLiteral("28 ذي الحجة 1446 هـ");

    // Both edges of the Umm al-Qura tables, checked after the offset.
    QTest::newRow("first day of the tables")
        << QDate(1882, 11, 12) << 0 << QStringLiteral("1 محرم 1300 هـ");
    QTest::newRow("day before the tables") << QDate(1882, 11, 11) << 0 << QString();
    QTest::newRow("last day of the tables")
        << QDate(2174, 11, 25) << 0 << QStringLiteral("30 ذي الحجة 1600 هـ");
    QTest::newRow("day after the tables") << QDate(2174, 11, 26) << 0 << QString();
    QTest::newRow("offset onto the first day")
        << QDate(1882, 11, 10) << 2 << QStringLiteral("1 محرم 1300 هـ");
    QTest::newRow("offset off the first day") << QDate(1882, 11, 13) << -2 << QString();
    QTest::newRow("offset onto the last day")
        << QDate(2174, 11, 24) << 1 << QStringLiteral("30 ذي الحجة 1600 هـ");
    QTest::newRow("offset off the last day") << QDate(2174, 11, 24) << 2 << QString();
    QTest::newRow("offset back into the tables")
        << QDate(2174, 11, 27) << -2 << QStringLiteral("30 ذي الحجة 1600 هـ");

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
            property string results: Labels.results(103)
            property string digits: Labels.westernDigits("٠٩")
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
    QCOMPARE(obj->property("results").toString(), QStringLiteral("103 نتائج"));
    QCOMPARE(obj->property("digits").toString(), QStringLiteral("09"));
    QCOMPARE(obj->property("weekday").toString(), QStringLiteral("الخميس"));
    QCOMPARE(obj->property("gregorian").toString(), QStringLiteral("5 مارس 2026 م"));
    QCOMPARE(obj->property("hijri").toString(), QStringLiteral("1 رمضان 1447 هـ"));
    QCOMPARE(obj->property("noHijri").toString(), QString());
}

QTEST_MAIN(TestLabelsDates)
#include "tst_labels_dates.moc"
