#include "core/capped_read.h"

#include <QIODevice>

#include <algorithm>
#include <array>

QByteArray readCapped(QIODevice &device, qint64 cap)
{
    const qint64 limit = cap + 1;
    QByteArray out;
    // A file says how much it holds: one allocation in the usual case.
    if (!device.isSequential())
        out.reserve(qsizetype(std::clamp(device.size() - device.pos(), qint64(0), limit)));
    std::array<char, 64 * 1024> chunk {};
    while (out.size() < limit) {
        const qint64 want = std::min<qint64>(limit - out.size(), qint64(chunk.size()));
        const qint64 got = device.read(chunk.data(), want);
        if (got <= 0)
            break;
        out.append(chunk.data(), qsizetype(got));
    }
    return out;
}
