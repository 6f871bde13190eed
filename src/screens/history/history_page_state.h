#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class HistoryStore;

// "سجلّي": the streaks, one month's calendar and the last 30 days. The
// calendar is six weeks of seven cells from Saturday, the first day of the
// week where Arabic is read; each cell says what was done that day, also
// to a screen reader. One day has the focus; moving it past the month's
// edge turns the month.
class HistoryPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QDate today READ today WRITE setToday NOTIFY changed)
    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(int month READ month NOTIFY changed)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    Q_PROPERTY(QStringList weekdays READ weekdays CONSTANT)
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
    Q_PROPERTY(int focusedIndex READ focusedIndex NOTIFY changed)
    Q_PROPERTY(QString focusedHijri READ focusedHijri NOTIFY changed)
    Q_PROPERTY(QVariantList streaks READ streaks NOTIFY changed)
    Q_PROPERTY(QVariantList chart READ chart NOTIFY changed)
    Q_PROPERTY(QString chartTitle READ chartTitle CONSTANT)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY changed)

public:
    // Finds the history and the settings through AppScope.
    explicit HistoryPageState(QObject *parent = nullptr);
    HistoryPageState(HistoryStore *history, AppSettings *settings, const QDate &today,
        QObject *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QDate today() const { return _today; }
    void setToday(const QDate &today);
    [[nodiscard]] int year() const { return _focused.year(); }
    [[nodiscard]] int month() const { return _focused.month(); }
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] QStringList weekdays() const;
    [[nodiscard]] QVariantList cells() const;
    [[nodiscard]] int focusedIndex() const;
    [[nodiscard]] QString focusedHijri() const { return hijriOf(_focused.toString(Qt::ISODate)); }
    // Four rows: {title, current, longest, currentText, longestText}, morning
    // then evening.
    [[nodiscard]] QVariantList streaks() const;
    // Thirty bars, oldest first: {date, value 0..1, name}.
    [[nodiscard]] QVariantList chart() const;
    [[nodiscard]] QString chartTitle() const;
    // The month after this one has begun.
    [[nodiscard]] bool canGoNext() const;

    Q_INVOKABLE void nextMonth();
    Q_INVOKABLE void previousMonth();
    // Moves the focused day by days (the arrows: ±1, ±7).
    Q_INVOKABLE void moveFocus(int days);
    Q_INVOKABLE void focusCell(int index);
    // The Hijri date of a day given as "2026-12-15", with the user's offset.
    Q_INVOKABLE [[nodiscard]] QString hijriOf(const QString &isoDate) const;

    // What a day's cell says: "" (nothing), "partial", "morning", "evening", "both".
    [[nodiscard]] QString kindOf(const QDate &date) const;
    // The cell's name for a screen reader: its date and what was done.
    [[nodiscard]] QString nameOf(const QDate &date) const;

signals:
    void changed();

private:
    void _setFocused(const QDate &date);
    [[nodiscard]] QDate _firstCell() const;

    QPointer<HistoryStore> _history;
    QPointer<AppSettings> _settings;
    QDate _today;
    QDate _focused;
    // The cells are read by the grid and the Hijri line each time anything
    // changes: built once per change (each names its day through ICU).
    mutable QVariantList _cells;
    mutable bool _cellsValid = false;
};
