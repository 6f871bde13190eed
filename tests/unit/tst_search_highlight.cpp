// The excerpt of a search hit with its matches highlighted: the highlight
// must not change how the text is shaped (Arabic letters join across the
// edge of a match), and it must still be painted, background and ink.
#include "screens/sections/highlighted_text.h"
#include "services/reading_fonts.h"
#include "theme/font_registry.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

const QColor kInk(0, 0, 0);
const QColor kHighlight(0, 255, 0);
const QColor kHighlightInk(255, 0, 0);

// Glyph indexes and positions of every run, in the order laid out.
struct Glyphs
{
    QList<quint32> indexes;
    QList<QPointF> positions;
};

Glyphs glyphsOf(const HighlightedText &item)
{
    Glyphs g;
    for (const QGlyphRun &run : item.glyphRuns()) {
        g.indexes += run.glyphIndexes();
        g.positions += run.positions();
    }
    return g;
}

QVariantList highlights(const QList<QPair<int, int>> &ranges)
{
    QVariantList list;
    for (const auto &[start, end] : ranges)
        list.append(
            QVariantMap { { QStringLiteral("start"), start }, { QStringLiteral("end"), end } });
    return list;
}

void setUp(HighlightedText &item, const QString &text, const QVariantList &ranges)
{
    QFont font(ReadingFonts::kDefaultFamily);
    font.setPixelSize(40);
    item.setFont(font);
    item.setLineHeight(1.8);
    item.setMaximumLineCount(3);
    item.setColor(kInk);
    item.setHighlightColor(kHighlight);
    item.setHighlightTextColor(kHighlightInk);
    item.setText(text);
    item.setHighlights(ranges);
    item.setWidth(600);
    item.setHeight(item.implicitHeight());
}

QImage render(HighlightedText &item)
{
    QImage image(int(item.width()), int(item.height()), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

int pixelsOf(const QImage &image, const QColor &color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}

} // namespace

class TestSearchHighlight : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(FontRegistry::ensureRegistered()); }

    void sameGlyphsWithAndWithoutHighlight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("ranges");

        // سبحانك with "سبحان" found: the kaf joins the noon after the match.
        QTest::addRow("match ends inside a word")
            << QStringLiteral("سبحانك اللهم") << highlights({ { 0, 5 } });
        QTest::addRow("match starts inside a word")
            << QStringLiteral("سبحانك اللهم") << highlights({ { 3, 6 } });
        QTest::addRow("both edges inside a vowelled word")
            << QStringLiteral("سُبْحَانَكَ اللَّهُمَّ") << highlights({ { 2, 7 } });
        QTest::addRow("two matches, one across a space")
            << QStringLiteral("أمسينا  وأمسى الملك لله") << highlights({ { 2, 10 }, { 16, 18 } });
        // Long enough to wrap onto the second line, cut with "…" on the third.
        QTest::addRow("wrapped and cut")
            << QStringLiteral("اللّهُـمَّ إِنِّـي أَصْبَـحْتُ أُشْـهِدُك وَأُشْـهِدُ حَمَلَـةَ "
                              "عَـرْشِـك وَمَلَائِكَتَكَ وَجَمـيعَ خَلْـقِك أَنَّـكَ أَنْـتَ اللهُ "
                              "لا إلهَ إلاّ أَنْـتَ وَحْـدَكَ لا شَريكَ لَـك")
            << highlights({ { 3, 8 }, { 60, 66 }, { 150, 160 } });
    }

    void sameGlyphsWithAndWithoutHighlight()
    {
        QFETCH(QString, text);
        QFETCH(QVariantList, ranges);

        HighlightedText plain;
        setUp(plain, text, {});
        HighlightedText highlighted;
        setUp(highlighted, text, ranges);

        QCOMPARE(highlighted.shownText(), plain.shownText());
        QCOMPARE(highlighted.lineCount(), plain.lineCount());
        const Glyphs a = glyphsOf(plain);
        const Glyphs b = glyphsOf(highlighted);
        QVERIFY(!a.indexes.isEmpty());
        QCOMPARE(b.indexes, a.indexes);
        QCOMPARE(b.positions, a.positions);

        // The highlight is painted all the same: its background, and its
        // ink over the glyphs inside it; without one neither appears.
        const QImage withHighlight = render(highlighted);
        const QImage without = render(plain);
        QVERIFY(pixelsOf(withHighlight, kHighlight) > 0);
        QVERIFY(pixelsOf(withHighlight, kHighlightInk) > 0);
        QCOMPARE(pixelsOf(without, kHighlight), 0);
        QCOMPARE(pixelsOf(without, kHighlightInk), 0);
        QVERIFY(pixelsOf(without, kInk) > 0);
    }
};

QTEST_MAIN(TestSearchHighlight)
#include "tst_search_highlight.moc"
