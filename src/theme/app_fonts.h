#pragma once

#include "services/reading_fonts.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The reading fonts for QML: the catalogue, and each face loaded on demand.
class AppFonts final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static QString label(const QString &family) { return ReadingFonts::label(family); }
    Q_INVOKABLE static QString resolve(const QString &family)
    {
        return ReadingFonts::resolve(family);
    }
    Q_INVOKABLE static QStringList families() { return ReadingFonts::families(); }
    // The family, its face registered first: for a view that draws text in
    // a face other than the reading font in use (the font pickers show
    // every face in itself).
    Q_INVOKABLE static QString loaded(const QString &family);
};
