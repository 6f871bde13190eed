#include "data/default_sections.h"
#include "screens/sections/reorder_sections_state.h"
#include "screens/shared/drop_position.h"
#include "services/azkar_library.h"
#include "services/progress_store.h"

#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testsupport::TempStore;

namespace {

AzkarSection userSection(const QString &type, int azkar)
{
    QList<Zikr> list;
    for (int i = 0; i < azkar; ++i)
        list.append(Zikr(QString(), QStringLiteral("ذكر"), 1, QString()));
    return AzkarSection(type, type, SectionIconType::Icon, AzkarSection::kDefaultIcon, std::nullopt,
        AzkarSection::kDefaultIconColor, AzkarSection::kDefaultColor,
        AzkarSection::kDefaultTextColor, true, false, list);
}

const QString kMorning = QStringLiteral("أذكار الصباح");
const QString kEvening = QStringLiteral("المساء");

// The morning and evening of the built-in table, without the sections that
// follow them, so that the orders below stay short.
Json morningAndEvening()
{
    Json table = Json::array();
    table.push_back(defaultAzkarSections().at(0));
    table.push_back(defaultAzkarSections().at(1));
    return table;
}

// Four sections: the morning and evening, then custom_1 and custom_2 (the
// second without azkar).
struct Reorder
{
    Reorder()
    {
        library = std::make_unique<AzkarLibrary>(
            store.get(), morningAndEvening(), [] { return qint64(1700000000000000); });
        progress = std::make_unique<ProgressStore>(store.get());
        library->saveSection(userSection(QStringLiteral("custom_1"), 2));
        library->saveSection(userSection(QStringLiteral("custom_2"), 0));
        state = std::make_unique<ReorderSectionsState>(library.get(), progress.get());
    }
    QStringList order() const
    {
        QStringList out;
        for (const auto &s : library->sections())
            out.append(s.type());
        return out;
    }
    QStringList stored()
    {
        store->flush();
        return store->getStringList(QStringLiteral("sectionsOrder")).value_or(QStringList());
    }

    TempStore store;
    std::unique_ptr<AzkarLibrary> library;
    std::unique_ptr<ProgressStore> progress;
    std::unique_ptr<ReorderSectionsState> state;
};

} // namespace

class TestReorderSections : public QObject
{
    Q_OBJECT

private slots:
    void dropArithmetic_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("target");
        QTest::addRow("down to the end") << 0 << 4 << 3;
        QTest::addRow("down by one") << 0 << 2 << 1;
        QTest::addRow("up to the top") << 3 << 0 << 0;
        QTest::addRow("same gap") << 2 << 2 << 2;
        QTest::addRow("gap just below") << 2 << 3 << 2;
    }
    void dropArithmetic()
    {
        QFETCH(int, from);
        QFETCH(int, gap);
        QFETCH(int, target);
        QCOMPARE(dropTarget(from, gap), target);
        // And back: the gap a drop at the target reports.
        if (target != from)
            QCOMPARE(dropGapFor(from, target), gap);
    }

    void dropMovesAndStores_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QStringList>("order");
        QTest::addRow("first below the last")
            << 0 << 4 << QStringList { kEvening, "custom_1", "custom_2", kMorning };
        QTest::addRow("last above the first")
            << 3 << 0 << QStringList { "custom_2", kMorning, kEvening, "custom_1" };
        QTest::addRow("second below the third")
            << 1 << 3 << QStringList { kMorning, "custom_1", kEvening, "custom_2" };
    }
    void dropMovesAndStores()
    {
        QFETCH(int, from);
        QFETCH(int, gap);
        QFETCH(QStringList, order);
        Reorder r;
        QAbstractItemModelTester tester(
            r.state->sections(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy moved(r.state->sections(), &QAbstractItemModel::rowsMoved);
        r.state->drop(from, gap);
        QCOMPARE(r.order(), order);
        QCOMPARE(r.stored(), order);
        QCOMPARE(moved.count(), 1);
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(r.state->sections()->index(i).data(SectionListModel::TypeRole).toString(),
                order.at(i));
    }

    // A card dropped where it was changes nothing and writes nothing.
    void dropInPlace()
    {
        Reorder r;
        const QStringList before = r.order();
        r.store->flush();
        const int writes = r.store->fileWrites();
        QSignalSpy changed(r.library.get(), &AzkarLibrary::changed);
        r.state->drop(1, 1);
        r.state->drop(1, 2);
        r.store->flush();
        QCOMPARE(r.order(), before);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(r.store->fileWrites(), writes);
    }

    void keyboardMoves()
    {
        Reorder r;
        QVERIFY(r.state->moveBy(0, 1));
        QCOMPARE(r.order(), (QStringList { kEvening, kMorning, "custom_1", "custom_2" }));
        QVERIFY(r.state->moveBy(3, -1));
        QCOMPARE(r.order(), (QStringList { kEvening, kMorning, "custom_2", "custom_1" }));
        QVERIFY(!r.state->moveBy(0, -1));
        QVERIFY(!r.state->moveBy(3, 1));
        QCOMPARE(r.order(), (QStringList { kEvening, kMorning, "custom_2", "custom_1" }));
    }

    void rowsShowTheirSize()
    {
        Reorder r;
        SectionListModel *m = r.state->sections();
        QCOMPARE(m->index(3).data(SectionListModel::AzkarCountLabelRole).toString(),
            QStringLiteral("لا توجد أذكار"));
        QCOMPARE(m->index(2).data(SectionListModel::AzkarCountLabelRole).toString(),
            QStringLiteral("ذكران"));
        QCOMPARE(r.state->title(), QStringLiteral("ترتيب الأقسام"));
    }
};

QTEST_GUILESS_MAIN(TestReorderSections)
#include "tst_reorder_sections.moc"
