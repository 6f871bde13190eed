// Sync at start: three devices' files with five years of daily use each
// (every day closed to totals, about thirty azkar counted a day; today open,
// with the stamp of each count), read and merged as the sync service does at
// start, and the merged counts of every day worked out (what the history is
// handed). Against: a bare JSON parse of the same bytes. Also the size of
// one device's file.
//
//   build/bench/bench_sync [runs]
#include "bench_support.h"
#include "models/json.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>
#include <random>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 9);
    std::mt19937 rng(29);
    const QList<QByteArray> files { bench::syncDeviceFile(QStringLiteral("aaaaaaaaaaaaaaaa"), rng),
        bench::syncDeviceFile(QStringLiteral("bbbbbbbbbbbbbbbb"), rng),
        bench::syncDeviceFile(QStringLiteral("cccccccccccccccc"), rng) };

    std::vector<double> bare;
    std::vector<double> merge;
    int days = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        for (const QByteArray &f : files) {
            if (!json::parse(f.toStdString()))
                return 1;
        }
        bare.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        SyncState merged;
        for (const QByteArray &f : files) {
            const auto read = syncfile::read(f);
            if (!read.contents)
                return 1;
            merged.merge(read.contents->state);
        }
        days = 0;
        for (auto it = merged.days().cbegin(); it != merged.days().cend(); ++it)
            days += merged.counts(it.key()).isEmpty() ? 0 : 1;
        merge.push_back(t.nsecsElapsed() / 1e6);
    }
    const double b = bench::median(bare);
    const double m = bench::median(merge);
    std::printf("three device files, %lld bytes each (about), %d days merged\n",
        static_cast<long long>(files.first().size()), days);
    std::printf("bare JSON parse of the three files: %.2f ms\n", b);
    std::printf("read + merge + every day's counts:  %.2f ms (%.2fx)\n", m, m / b);
    return 0;
}
