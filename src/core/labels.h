#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Arabic count phrases with their singular, dual and plural forms; numbers
// in Western digits.
class Labels final
{
public:
    Labels() = delete;

    // How many times a zikr is recited.
    [[nodiscard]] static QString times(int n);
    // A number of azkar.
    [[nodiscard]] static QString azkarCount(int n);
    // Progress through a list: "أتممت 3 من 7".
    [[nodiscard]] static QString completedOf(int done, int total);
};

class LabelsQml final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Labels)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString times(int n) { return Labels::times(n); }
    Q_INVOKABLE static QString azkarCount(int n) { return Labels::azkarCount(n); }
};
