#include "core/arabic_text.h"
#include "core/folded_texts.h"

#include <QTest>

class TestFoldedTexts : public QObject
{
    Q_OBJECT

private slots:
    // The texts that hold a query, found in one search over all of them,
    // are those the hit test of each text finds; each kept text is the
    // text's fold.
    void indicesContaining_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<qsizetype>>("expected");

        const QStringList azkar { QStringLiteral("سُبْحَانَ اللَّهِ"), QStringLiteral("اللَّهُمَّ أَنْتَ رَبِّي"),
            QStringLiteral("أَمسينا  وَأَمسى  المُـلْكُ لله\n"), QStringLiteral("حَسْبِيَ اللَّهُ"),
            QStringLiteral("لا إِلَهَ إِلا اللَّهُ") };
        QTest::addRow("in library order")
            << azkar << QStringLiteral("الله") << QList<qsizetype> { 0, 1, 3, 4 };
        QTest::addRow("hamza forms, one space for a doubled one")
            << azkar << QStringLiteral("امسينا وامسي") << QList<qsizetype> { 2 };
        QTest::addRow("no hit") << azkar << QStringLiteral("قوي") << QList<qsizetype> {};
        QTest::addRow("empty query") << azkar << QString() << QList<qsizetype> {};
        // Kept side by side, one text's end and the next one's start are no
        // match of their own.
        QTest::addRow("across two texts")
            << QStringList { QStringLiteral("سبحان ال"), QStringLiteral("له العظيم") }
            << QStringLiteral("الله") << QList<qsizetype> {};
        QTest::addRow("across two texts, then in the second")
            << QStringList { QStringLiteral("سبحان ال"), QStringLiteral("له الله") }
            << QStringLiteral("الله") << QList<qsizetype> { 1 };
        QTest::addRow("across an empty text and a marks-only one")
            << QStringList { QStringLiteral("ال"), QString(), QStringLiteral("\u064E\u0651"),
                   QStringLiteral("له"), QStringLiteral("الله") }
            << QStringLiteral("الله") << QList<qsizetype> { 4 };
        QTest::addRow("at the very start and the very end") << QStringList {
            QStringLiteral("الله اكبر"), QStringLiteral("ب"), QStringLiteral("سبحان الله")
        } << QStringLiteral("الله") << QList<qsizetype> { 0, 2 };
        QTest::addRow("the whole text, texts shorter than the query")
            << QStringList { QStringLiteral("ال"), QStringLiteral("الله"), QStringLiteral("ل") }
            << QStringLiteral("الله") << QList<qsizetype> { 1 };
        QTest::addRow("twice in a text is one hit")
            << QStringList { QStringLiteral("الله الله"), QStringLiteral("الله") }
            << QStringLiteral("الله") << QList<qsizetype> { 0, 1 };
        // Long enough for the search to look eight places at a time.
        QStringList many;
        QList<qsizetype> every7;
        for (int i = 0; i < 40; ++i) {
            many.append(i % 7 == 3 ? QStringLiteral("بِسْمِ اللَّهِ الرَّحْمَنِ الرَّحِيمِ")
                                   : QStringLiteral("سُبْحَانَ رَبِّيَ الْعَظِيمِ وَبِحَمْدِهِ"));
            if (i % 7 == 3)
                every7.append(i);
        }
        QTest::addRow("long texts") << many << QStringLiteral("الرحيم") << every7;
    }
    void indicesContaining()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, query);
        QFETCH(QList<qsizetype>, expected);

        FoldedTexts kept;
        for (const QString &t : std::as_const(texts))
            kept.append(t);
        const QString q = ArabicText::foldQuery(query);
        QCOMPARE(kept.indicesContaining(q), expected);
        QCOMPARE(kept.size(), texts.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            QCOMPARE(kept.at(i), ArabicText::normalize(texts.at(i)));
            QCOMPARE(kept.contains(i, q), expected.contains(i));
            QCOMPARE(ArabicText::containsFolded(texts.at(i), q), expected.contains(i));
        }
    }

    // Reserving, giving back what was not used and clearing change nothing
    // that a search sees.
    void reserveSqueezeClear()
    {
        FoldedTexts kept;
        kept.reserve(3, 1000);
        kept.append(u"سُبْحَانَ اللَّهِ");
        kept.append(u"اللَّهُ أَكْبَرُ");
        const qsizetype reserved = kept.bytes();
        kept.squeeze();
        QCOMPARE(kept.indicesContaining(u"الله"), (QList<qsizetype> { 0, 1 }));
        QCOMPARE(kept.at(1), QStringLiteral("الله اكبر"));
        // The room reserved for 1,000 units goes back; the 19 folded units
        // and an end for each text stay.
        QVERIFY2(reserved >= 2000, qPrintable(QString::number(reserved)));
        QVERIFY2(kept.bytes() >= qsizetype(19 * sizeof(char16_t)) && kept.bytes() < 200,
            qPrintable(QString::number(kept.bytes())));
        kept.clear();
        QVERIFY(kept.isEmpty());
        QCOMPARE(kept.indicesContaining(u"الله"), QList<qsizetype> {});
        kept.append(u"الله");
        QCOMPARE(kept.indicesContaining(u"الله"), QList<qsizetype> { 0 });
    }
};

QTEST_GUILESS_MAIN(TestFoldedTexts)
#include "tst_folded_texts.moc"
