#pragma once

#include "models/json.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One remembrance: the words, how many times to recite them and a note.
class Zikr
{
    Q_GADGET
    QML_VALUE_TYPE(zikr)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(QString info READ info CONSTANT)
    Q_PROPERTY(bool hasInfo READ hasInfo CONSTANT)

public:
    Zikr() = default;
    Zikr(QString id, QString text, int count, QString info);

    [[nodiscard]] const QString &id() const { return _id; }
    [[nodiscard]] const QString &text() const { return _text; }
    // Kept as stored, so it may be 0 or negative; consumers read < 1 as 1.
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] const QString &info() const { return _info; }
    // A note that is only white space counts as none.
    [[nodiscard]] bool hasInfo() const { return !_info.trimmed().isEmpty(); }
    // How many times it must be recited: the count, or 1 below 1.
    [[nodiscard]] int target() const { return _count < 1 ? 1 : _count; }

    [[nodiscard]] Zikr withId(const QString &id) const;

    // Lenient: never fails. An empty or missing "id" takes fallbackId.
    static Zikr fromMap(const Json &map, const QString &fallbackId);
    [[nodiscard]] Json toMap() const;

    friend bool operator==(const Zikr &, const Zikr &) = default;

private:
    QString _id;
    QString _text;
    int _count = 0;
    QString _info;
};

Q_DECLARE_METATYPE(Zikr)
