#include "models/json.h"
#include "screens/sections/search_excerpt.h"
#include "screens/sections/search_results_model.h"
#include "services/azkar_library.h"

#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testsupport::TempStore;

namespace {

Json zikrMap(const QString &text)
{
    Json z = Json::object();
    z["text"] = text.toStdString();
    z["count"] = 1;
    z["info"] = "";
    return z;
}

// Two small built-in sections of vowelled texts; the search runs on them.
Json builtIns()
{
    Json a = Json::object();
    a["title"] = "الأول";
    a["type"] = "first";
    a["isImmutable"] = true;
    a["azkar"] = Json::array({
        zikrMap(QStringLiteral("  اللّهُـمَّ بِكَ أَصْبَحْنَا  ")), // 0
        zikrMap(QStringLiteral("آيَةُ الكُرْسِيِّ")), // 1
        zikrMap(QStringLiteral("سُبْحَانَ اللهِ")), // 2
    });
    Json b = Json::object();
    b["title"] = "الثاني";
    b["type"] = "second";
    b["isImmutable"] = true;
    b["azkar"] = Json::array({
        zikrMap(QStringLiteral("رَضِيتُ بِاللهِ رَبًّا")), // 0
        zikrMap(QStringLiteral("تَوَكَّلْتُ عَلَى اللهِ")), // 1
        zikrMap(QStringLiteral("ABC ١٢٣")), // 2
        // As the evening texts: doubled spaces, and a verse on a line of its own.
        zikrMap(QStringLiteral("أَمسينا  وَأَمسى  المُـلْكُ لله\n")), // 3
        zikrMap(QStringLiteral("الرَّحْمَٰنِ الرَّحِيمِ (1)\nالْحَمْدُ لِلَّهِ\n")), // 4
    });
    return Json::array({ a, b });
}

struct Search
{
    Search()
    {
        library = std::make_unique<AzkarLibrary>(
            store.get(), builtIns(), [] { return qint64(1'700'000'000'000'000); });
        model = std::make_unique<SearchResultsModel>(library.get());
    }
    // "type#index" of every hit, in order.
    QStringList hits(const QString &query)
    {
        model->setQuery(query);
        QStringList out;
        for (const auto &h : model->hits())
            out.append(model->sections().at(h.section).type() + u'#' + QString::number(h.zikr));
        return out;
    }

    TempStore store;
    std::unique_ptr<AzkarLibrary> library;
    std::unique_ptr<SearchResultsModel> model;
};

QList<MatchRange> ranges(std::initializer_list<std::pair<int, int>> list)
{
    QList<MatchRange> out;
    for (auto [s, e] : list)
        out.append({ s, e });
    return out;
}

} // namespace

Q_DECLARE_METATYPE(QList<MatchRange>)

class TestSearchResults : public QObject
{
    Q_OBJECT

private slots:
    void hits_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("bare word, vowelled text")
            << QStringLiteral("اللهم") << QStringList { "first#0" };
        QTest::addRow("madda and taa marbuta")
            << QStringLiteral("ايه") << QStringList { "first#1" };
        QTest::addRow("alef maqsura as yeh") << QStringLiteral("علي") << QStringList { "second#1" };
        QTest::addRow("in library order across sections") << QStringLiteral(
            "الله") << QStringList { "first#0", "first#2", "second#0", "second#1" };
        QTest::addRow("trimmed") << QStringLiteral("  سبحان  ") << QStringList { "first#2" };
        QTest::addRow("Latin case") << QStringLiteral("abc") << QStringList { "second#2" };
        QTest::addRow("digits of another kind") << QStringLiteral("123") << QStringList {};
        QTest::addRow("a mark alone") << QStringLiteral("ً") << QStringList {};
        QTest::addRow("white space") << QStringLiteral("   ") << QStringList {};
        QTest::addRow("no such word") << QStringLiteral("قوي") << QStringList {};
        QTest::addRow("one space finds a doubled one")
            << QStringLiteral("امسينا وامسى") << QStringList { "second#3" };
        QTest::addRow("a doubled space finds a single one")
            << QStringLiteral("الملك  لله") << QStringList { "second#3" };
        QTest::addRow("a space finds a line break")
            << QStringLiteral("(1) الحمد") << QStringList { "second#4" };
        QTest::addRow("no-break space in the query")
            << QStringLiteral("الرحيم\u00A0(1)") << QStringList { "second#4" };
    }
    void hits()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        Search search;
        QCOMPARE(search.hits(query), expected);
        QCOMPARE(search.model->count(), expected.size());
        QCOMPARE(search.model->rowCount(), expected.size());
    }

    // Typing and erasing letter by letter: after each keystroke the rows are
    // the hits a fresh search for that query finds; while the query only
    // grows, the rows that stay are kept (no reset) and their excerpts
    // follow the new query.
    void typingKeepsTheRowsThatStay_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("keepsRows");
        QTest::addRow("narrowing") << QStringList { "ا", "ال", "الل", "الله", "الله " } << true;
        QTest::addRow("a letter before the query") << QStringList { "له", "لله", "الله" } << true;
        QTest::addRow("narrowing to no hits") << QStringList { "ال", "الق", "القو" } << true;
        QTest::addRow("widening by erasing") << QStringList { "الله", "الل", "ال", "ا" } << false;
        QTest::addRow("to another word and back")
            << QStringList { "الله", "علي", "على الله", "الله", "سبحان" } << false;
        QTest::addRow("through no hits")
            << QStringList { "ال", "الق", "القو", "الق", "ال" } << false;
        QTest::addRow("cleared and typed again") << QStringList { "الله", "", "الله" } << false;
    }
    void typingKeepsTheRowsThatStay()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, keepsRows);
        Search search;
        QAbstractItemModelTester tester(
            search.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        search.model->setQuery(steps.first());
        QSignalSpy resets(search.model.get(), &QAbstractItemModel::modelAboutToBeReset);
        for (const QString &query : std::as_const(steps)) {
            // A persistent index on a hit that stays keeps pointing at it.
            QPersistentModelIndex firstRow = search.model->index(0);
            const QString firstId = firstRow.isValid()
                ? firstRow.data(SearchResultsModel::ZikrRole).value<Zikr>().id()
                : QString();
            const QStringList got = search.hits(query);
            Search fresh;
            QCOMPARE(got, fresh.hits(query));
            if (keepsRows && firstRow.isValid()) {
                QCOMPARE(firstRow.data(SearchResultsModel::ZikrRole).value<Zikr>().id(), firstId);
                // Its highlights are those of the new query.
                QCOMPARE(firstRow.data(SearchResultsModel::HighlightsRole),
                    fresh.model->index(firstRow.row()).data(SearchResultsModel::HighlightsRole));
            }
        }
        if (keepsRows)
            QCOMPARE(resets.count(), 0);
    }

    void countLabel_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::addRow("0: no line") << 0 << QString();
        QTest::addRow("1") << 1 << QStringLiteral("نتيجة واحدة");
        QTest::addRow("2") << 2 << QStringLiteral("نتيجتان");
        QTest::addRow("3") << 3 << QStringLiteral("3 نتائج");
        QTest::addRow("10") << 10 << QStringLiteral("10 نتائج");
        QTest::addRow("11") << 11 << QStringLiteral("11 نتيجة");
        QTest::addRow("103") << 103 << QStringLiteral("103 نتائج");
        QTest::addRow("250") << 250 << QStringLiteral("250 نتيجة");
    }
    void countLabel()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(SearchResultsModel::countLabel(n), text);
    }

    // Ranges given in the trimmed text; the excerpt shifts them.
    void excerpt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<MatchRange>>("ranges");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QList<MatchRange>>("highlights");

        const QString words
            = QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk "
                             "llll mmmm nnnn oooo pppp qqqq rrrr ssss tttt");
        // Position 100 is "tttt"... use the 21st word at 100: every word is 5 wide.
        QTest::addRow("match near the start")
            << words << ranges({ { 5, 9 } }) << words << ranges({ { 5, 9 } });
        QTest::addRow("at 70 exactly stays")
            << words << ranges({ { 70, 74 } }) << words << ranges({ { 70, 74 } });
        // 75 - 40 = 35: the space before 35 is at 34, so the excerpt starts
        // at 35 ("hhhh") and is led by "… ".
        QTest::addRow("deep match")
            << words << ranges({ { 75, 79 }, { 90, 94 } }) << QStringLiteral("… ") + words.mid(35)
            << ranges({ { 42, 46 }, { 57, 61 } });
        // No space before the look-back point: from the start, no ellipsis.
        const QString solid = QString(90, u'x') + QStringLiteral(" tail");
        QTest::addRow("no space before")
            << solid << ranges({ { 91, 95 } }) << solid << ranges({ { 91, 95 } });
        QTest::addRow("no match") << words << QList<MatchRange> {} << words << QList<MatchRange> {};
        // A line break shows as a space, one unit for one, so the ranges
        // stay where they were.
        QTest::addRow("line break between a verse number and a word")
            << QStringLiteral("aaaa (1)\nbbbb") << ranges({ { 0, 4 }, { 9, 13 } })
            << QStringLiteral("aaaa (1) bbbb") << ranges({ { 0, 4 }, { 9, 13 } });
        QTest::addRow("line break inside a range, CR LF, tab")
            << QStringLiteral("aaaa\r\nbbbb\tcc\u2028dd") << ranges({ { 2, 8 } })
            << QStringLiteral("aaaa  bbbb cc dd") << ranges({ { 2, 8 } });
        // The look-back for a word start also stops at a line break.
        QString lines = words;
        lines[34] = u'\n';
        QTest::addRow("deep match after a line break")
            << lines << ranges({ { 75, 79 } }) << QStringLiteral("… ") + words.mid(35)
            << ranges({ { 42, 46 } });
    }
    void excerpt()
    {
        QFETCH(QString, text);
        QFETCH(QList<MatchRange>, ranges);
        QFETCH(QString, expected);
        QFETCH(QList<MatchRange>, highlights);
        const SearchExcerpt e = SearchExcerpt::of(QStringView(text), ranges);
        QCOMPARE(e.text, expected);
        QCOMPARE(e.highlights.size(), highlights.size());
        for (int i = 0; i < highlights.size(); ++i) {
            QCOMPARE(e.highlights.at(i).start, highlights.at(i).start);
            QCOMPARE(e.highlights.at(i).end, highlights.at(i).end);
        }
    }

    // From a raw query and a vowelled zikr: the highlight covers the
    // letters found and the marks after them, in the trimmed text.
    void excerptOfVowelledText()
    {
        const QString text = QStringLiteral("  اللّهُـمَّ بِكَ أَصْبَحْنَا  ");
        const SearchExcerpt e = SearchExcerpt::of(text, QStringLiteral(" اللهم "));
        QCOMPARE(e.text, text.trimmed());
        QCOMPARE(e.highlights.size(), 1);
        QCOMPARE(e.text.mid(e.highlights[0].start, e.highlights[0].end - e.highlights[0].start),
            QStringLiteral("اللّهُـمَّ"));
    }

    // The words on either side of a line break of the zikr stay apart in
    // the card, and the match across it is highlighted whole.
    void excerptAcrossALineBreak()
    {
        Search search;
        QCOMPARE(search.hits(QStringLiteral("الرحمن")), QStringList { "second#4" });
        const QModelIndex i = search.model->index(0);
        const QString excerpt = i.data(SearchResultsModel::ExcerptRole).toString();
        QCOMPARE(excerpt, QStringLiteral("الرَّحْمَٰنِ الرَّحِيمِ (1) الْحَمْدُ لِلَّهِ"));
        const QVariantList highlights = i.data(SearchResultsModel::HighlightsRole).toList();
        QCOMPARE(highlights.size(), 1);
        QCOMPARE(highlights[0].toMap().value("start").toInt(), 0);
        QCOMPARE(highlights[0].toMap().value("end").toInt(), 12);

        search.hits(QStringLiteral("(1) الحمد"));
        const QModelIndex j = search.model->index(0);
        const QVariantMap h = j.data(SearchResultsModel::HighlightsRole).toList().value(0).toMap();
        const int start = h.value("start").toInt();
        const int end = h.value("end").toInt();
        QCOMPARE(j.data(SearchResultsModel::ExcerptRole).toString().mid(start, end - start),
            QStringLiteral("(1) الْحَمْدُ"));
    }

    void rolesOfAHit()
    {
        Search search;
        QAbstractItemModelTester tester(
            search.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(search.hits(QStringLiteral("توكلت")), QStringList { "second#1" });
        const QModelIndex i = search.model->index(0);
        QCOMPARE(i.data(SearchResultsModel::SectionTitleRole).toString(), QStringLiteral("الثاني"));
        QCOMPARE(i.data(SearchResultsModel::ZikrIndexRole).toInt(), 1);
        QCOMPARE(
            i.data(SearchResultsModel::ExcerptRole).toString(), QStringLiteral("تَوَكَّلْتُ عَلَى اللهِ"));
        const QVariantList highlights = i.data(SearchResultsModel::HighlightsRole).toList();
        QCOMPARE(highlights.size(), 1);
        QCOMPARE(highlights[0].toMap().value("start").toInt(), 0);
        QCOMPARE(highlights[0].toMap().value("end").toInt(), 11);
        QCOMPARE(
            i.data(SearchResultsModel::ZikrRole).value<Zikr>().id(), QStringLiteral("second#1"));
    }

    // A zikr edited so that it now holds the query, or no longer does, is
    // seen by the next search, whatever the search field held while it was
    // edited (the folded texts of the library before the edit are not used
    // again).
    void editedZikrSeenByTheNextSearch_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("queryWhileEdited");
        QTest::addColumn<bool>("hit");
        const QString light = QStringLiteral("اللَّهُمَّ اجْعَلْ فِي قَلْبِي نُورًا");
        const QString glory = QStringLiteral("سُبْحَانَ رَبِّيَ الْعَظِيمِ");
        QTest::addRow("now holds it, searching") << glory << light << QStringLiteral("نور") << true;
        QTest::addRow("no longer holds it, searching")
            << light << glory << QStringLiteral("نور") << false;
        QTest::addRow("now holds it, search cleared") << glory << light << QString() << true;
        QTest::addRow("no longer holds it, search cleared") << light << glory << QString() << false;
        QTest::addRow("now holds it, a shorter query typed")
            << glory << light << QStringLiteral("نو") << true;
        QTest::addRow("no longer holds it, a shorter query typed")
            << light << glory << QStringLiteral("نو") << false;
        QTest::addRow("no longer holds it, another word searched")
            << light << glory << QStringLiteral("قلب") << false;
    }
    void editedZikrSeenByTheNextSearch()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, queryWhileEdited);
        QFETCH(bool, hit);
        Search search;
        QAbstractItemModelTester tester(
            search.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto save = [&](const QString &text) {
            search.library->saveSection(AzkarSection(QStringLiteral("ورد"),
                QStringLiteral("custom_1"), SectionIconType::Icon, AzkarSection::kDefaultIcon,
                std::nullopt, AzkarSection::kDefaultIconColor, AzkarSection::kDefaultColor,
                AzkarSection::kDefaultTextColor, true, false,
                { Zikr(QString(), QStringLiteral("تَوَكَّلْتُ"), 1, QString()),
                    Zikr(QString(), text, 1, QString()) }));
        };
        save(before);
        const QString query = QStringLiteral("نور");
        QCOMPARE(search.hits(query).contains("custom_1#1"), !hit);
        search.model->setQuery(queryWhileEdited);
        save(after);
        const QStringList got = search.hits(query);
        QCOMPARE(got.contains("custom_1#1"), hit);
        // The same as a model that never searched the library before.
        SearchResultsModel fresh(search.library.get());
        fresh.setQuery(query);
        QCOMPARE(search.model->hits(), fresh.hits());
        if (hit) {
            const QModelIndex row = search.model->index(int(got.indexOf("custom_1#1")));
            QCOMPARE(row.data(SearchResultsModel::ExcerptRole).toString(), after);
            QCOMPARE(row.data(SearchResultsModel::HighlightsRole),
                fresh.index(row.row()).data(SearchResultsModel::HighlightsRole));
        }
    }

    // Every hit is listed, and a change of the library searches again.
    void everyHitAndLibraryChanges()
    {
        Search search;
        QAbstractItemModelTester tester(
            search.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        search.model->setQuery(QStringLiteral("نور"));
        QCOMPARE(search.model->count(), 0);
        QList<Zikr> azkar;
        for (int i = 0; i < 500; ++i)
            azkar.append(
                Zikr(QString(), QStringLiteral("اللَّهُمَّ نُورًا ") + QString::number(i), 1, QString()));
        QSignalSpy changed(search.model.get(), &SearchResultsModel::resultsChanged);
        search.library->saveSection(
            AzkarSection(QStringLiteral("كثير"), QStringLiteral("custom_1"), SectionIconType::Icon,
                AzkarSection::kDefaultIcon, std::nullopt, AzkarSection::kDefaultIconColor,
                AzkarSection::kDefaultColor, AzkarSection::kDefaultTextColor, true, false, azkar));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(search.model->count(), 500);
        QCOMPARE(search.model->countText(), QStringLiteral("500 نتيجة"));
        QCOMPARE(search.model->index(499).data(SearchResultsModel::ZikrIndexRole).toInt(), 499);

        search.library->deleteSection(QStringLiteral("custom_1"));
        QCOMPARE(search.model->count(), 0);
        QCOMPARE(search.model->countText(), QString());
    }
};

QTEST_GUILESS_MAIN(TestSearchResults)
#include "tst_search_results.moc"
