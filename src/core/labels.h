#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Arabic count phrases; numbers in Western digits.
//
// A counted noun takes its form from the number: Arabic's plural categories
// as ICU's rules for "ar" give them, one phrase per category. zero, one and
// two are whole phrases ("ذكر واحد", "ذكران"); the others hold %1 for the
// number: few (n % 100 in 3..10) the plural genitive ("3 أذكار"), many
// (n % 100 in 11..99) the singular accusative ("11 ذكرًا"), other (100, 101,
// 102, 1000 ...) the singular genitive ("100 ذكر").
struct CountedNoun
{
    QString zero;
    QString one;
    QString two;
    QString few;
    QString many;
    QString other;
};

class Labels final
{
public:
    Labels() = delete;

    // The nouns the interface counts.
    static const CountedNoun kTimes;
    static const CountedNoun kAzkar;
    static const CountedNoun kDays;
    static const CountedNoun kResults;

    // n of a noun, by Arabic's plural rules; a negative n counts as none.
    [[nodiscard]] static QString count(int n, const CountedNoun &noun);

    // How many times a zikr is recited; below one it is said once, as the
    // reader counts it.
    [[nodiscard]] static QString times(int n);
    // A number of azkar: "لا توجد أذكار" for none.
    [[nodiscard]] static QString azkarCount(int n);
    // A number of days.
    [[nodiscard]] static QString days(int n);
    // A number of search results.
    [[nodiscard]] static QString results(int n);
    // Progress through a list: "أتممت 3 من 7"; before the first one is
    // done, the size of the list ("7 أذكار"), as the section cards show it.
    [[nodiscard]] static QString completedOf(int done, int total);
    // The streaks of the history page; a streak of none said in words.
    [[nodiscard]] static QString currentStreak(int days);
    [[nodiscard]] static QString longestStreak(int days);

    // A path as it reads inside an Arabic sentence: left to right as a
    // whole, and its folders in order even where their names are Arabic
    // ("/home/محمد/بيانات", not "بيانات/محمد/home/").
    [[nodiscard]] static QString pathInLine(const QString &path);

    // Typed text with its Arabic-Indic and Persian digits written as Western
    // ones; everything else as it was. An Arabic keyboard types those.
    [[nodiscard]] static QString westernDigits(const QString &text);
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
    Q_INVOKABLE static QString results(int n) { return Labels::results(n); }
    Q_INVOKABLE static QString westernDigits(const QString &text)
    {
        return Labels::westernDigits(text);
    }
};
