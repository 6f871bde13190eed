#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The catalogue of reading fonts: family key -> Arabic label, in the order
// the font pickers list them.
class AppFonts final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Entry
    {
        QString family;
        QString label;
    };

    static inline const QString kDefaultFamily = QStringLiteral("ArbFONTS-Amiri");

    static const QList<Entry> &catalogue();
    // The label of a catalogue key; any other key is given back unchanged.
    Q_INVOKABLE static QString label(const QString &family);
    // The family when it is a catalogue key, else the default reading font.
    static QString resolve(const std::optional<QString> &family);
    Q_INVOKABLE static QString resolve(const QString &family) { return resolve(std::optional(family)); }
    Q_INVOKABLE static QStringList families();
    // The family, its face registered first: for a view that draws text in
    // a face other than the reading font in use (the font pickers show
    // every face in itself).
    Q_INVOKABLE static QString loaded(const QString &family);
};
