#include "core/flat_map.h"

#include <QMap>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

template <typename K, typename V> QList<std::pair<K, V>> pairsOf(const FlatMap<K, V> &m)
{
    QList<std::pair<K, V>> out;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        out.append({ it.key(), it.value() });
    return out;
}

template <typename K, typename V> QList<std::pair<K, V>> pairsOf(const QMap<K, V> &m)
{
    QList<std::pair<K, V>> out;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        out.append({ it.key(), it.value() });
    return out;
}

} // namespace

class TestFlatMap : public QObject
{
    Q_OBJECT

private slots:
    // The same random writes and reads on a QMap and a flat map: the same
    // keys in the same order, the same values, the same answers.
    void behavesAsQMap()
    {
        QRandomGenerator random(1234);
        for (int round = 0; round < 50; ++round) {
            QMap<QString, int> expected;
            FlatMap<QString, int> flat;
            for (int step = 0; step < 60; ++step) {
                const QString key = QString::number(random.bounded(40));
                const int value = random.bounded(1000);
                switch (random.bounded(4)) {
                case 0:
                    expected.insert(key, value);
                    flat.insert(key, value);
                    break;
                case 1:
                    expected[key] += value;
                    flat[key] += value;
                    break;
                case 2:
                    QCOMPARE(flat.value(key, -1), expected.value(key, -1));
                    QCOMPARE(flat.contains(key), expected.contains(key));
                    break;
                case 3: {
                    const auto it = flat.find(key);
                    QCOMPARE(it == flat.end(), !expected.contains(key));
                    if (it != flat.end()) {
                        QCOMPARE(it.key(), key);
                        *it = value;
                        expected[key] = value;
                    }
                    break;
                }
                }
            }
            QCOMPARE(pairsOf(flat), pairsOf(expected));
            QCOMPARE(flat.size(), expected.size());
        }
    }

    // A copy shares the pairs until one side writes; the other keeps what
    // it had.
    void copiesAreIndependent()
    {
        FlatMap<QString, FlatMap<QString, int>> a;
        a[QStringLiteral("dev")].insert(QStringLiteral("z"), 1);
        const auto b = a;
        QVERIFY(a == b);
        a[QStringLiteral("dev")][QStringLiteral("z")] = 2;
        a[QStringLiteral("dev")].insert(QStringLiteral("y"), 5);
        for (auto it = a.begin(); it != a.end(); ++it)
            (*it)[QStringLiteral("x")] = 9;
        QCOMPARE(b.value(QStringLiteral("dev")).value(QStringLiteral("z")), 1);
        QCOMPARE(b.value(QStringLiteral("dev")).size(), 1);
        QCOMPARE(a.value(QStringLiteral("dev")).value(QStringLiteral("z")), 2);
        QVERIFY(!(a == b));
        const auto keys = pairsOf(a.value(QStringLiteral("dev")));
        QCOMPARE(keys.size(), 3);
        QVERIFY(std::is_sorted(keys.cbegin(), keys.cend()));
    }
};

QTEST_GUILESS_MAIN(TestFlatMap)
#include "tst_flat_map.moc"
