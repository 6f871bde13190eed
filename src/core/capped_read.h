#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// What is left to read of `device`, but at most `cap` + 1 bytes: one byte
// past the cap tells the caller there was more. Memory follows what is
// read, not the cap (QIODevice::read(cap + 1) sets aside the whole cap at
// once). A read error ends the bytes early; the device's error() says so.
QByteArray readCapped(QIODevice &device, qint64 cap);
