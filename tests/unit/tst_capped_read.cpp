/*
 * Checks that readCapped returns the bytes from a device's current position up to one byte past
 * the cap, and no more. Each data row gives a size, a start position, a cap and the expected
 * length. Both a seekable temporary file and a sequential stream that only gives short reads must
 * return the same slice of a generated letter pattern.
 */
#include "core/capped_read.h"

#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cstring>

namespace {

// A stream over some bytes: no size to go by, and short reads.
class Stream : public QIODevice
{
public:
    explicit Stream(QByteArray bytes)
        : _bytes(std::move(bytes))
    { }
    // Being sequential, the stream gives no size that readCapped could use to stop early.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The bound of 1000 makes every read short, so readCapped has to loop until the data ends
        // or the cap is passed.
        const qint64 n = std::min<qint64>({ maxSize, _bytes.size() - _at, 1000 });
        if (n > 0)
            std::memcpy(data, _bytes.constData() + _at, size_t(n));
        _at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray _bytes;
    qint64 _at = 0;
};

} // namespace

class TestCappedRead : public QObject
{
    Q_OBJECT

private slots:
    void readsUpToOnePastTheCap_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("skip");
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("expected");
        QTest::addRow("empty") << 0 << 0 << 10 << 0;
        QTest::addRow("under the cap") << 7 << 0 << 10 << 7;
        QTest::addRow("at the cap") << 10 << 0 << 10 << 10;
        QTest::addRow("one over") << 11 << 0 << 10 << 11;
        // Only cap + 1 bytes come back, here 11, however much lies beyond the cap.
        QTest::addRow("far over") << 500'000 << 0 << 10 << 11;
        QTest::addRow("larger than a chunk") << 200'000 << 0 << 300'000 << 200'000;
        // Past the cap across many short reads: 300000 bytes with a cap of 150000 give 150001.
        QTest::addRow("over, in chunks") << 300'000 << 0 << 150'000 << 150'001;
        // Starting at 15 of 20 bytes leaves only 5, which is under the cap, so all 5 come back.
        QTest::addRow("from a position") << 20 << 15 << 10 << 5;
    }

    void readsUpToOnePastTheCap()
    {
        QFETCH(int, size);
        QFETCH(int, skip);
        QFETCH(int, cap);
        QFETCH(int, expected);
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char('a' + i % 26);
        // The expected bytes are the same slice of the pattern: expected bytes starting at skip.
        const QByteArray want = bytes.mid(skip, expected);

        QTemporaryFile file;
        QVERIFY(file.open());
        QCOMPARE(file.write(bytes), qint64(size));
        QVERIFY(file.seek(skip));
        QCOMPARE(readCapped(file, cap), want);

        Stream stream(bytes);
        QVERIFY(stream.open(QIODevice::ReadOnly));
        // The stream cannot seek, so the start position is reached by reading and discarding skip
        // bytes.
        QCOMPARE(stream.read(skip).size(), skip);
        QCOMPARE(readCapped(stream, cap), want);
    }
};

QTEST_GUILESS_MAIN(TestCappedRead)
#include "tst_capped_read.moc"
