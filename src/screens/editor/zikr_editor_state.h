#pragma once

#include "models/zikr.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The rules of the count field: what may be typed, when a typed text counts
// as a new count, and what the field shows when the count changes from
// elsewhere (the buttons, the chips) or when the user is done typing.
// Not final: QML derives from a type it creates.
class CountFieldState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The count shown; set by the owner.
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY changed)
    // The largest count accepted.
    Q_PROPERTY(int max READ max WRITE setMax NOTIFY changed)
    // What the field shows.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)

public:
    static constexpr int kMaxLength = 4;

    explicit CountFieldState(QObject *parent = nullptr);

    [[nodiscard]] int value() const { return _value; }
    // Shows the value unless the text already reads as it (0042 stays
    // while the count is 42).
    void setValue(int value);
    [[nodiscard]] int max() const { return _max; }
    void setMax(int max);
    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] static int maxLength() { return kMaxLength; }

    // Keeps the digits of a typed text, the Arabic-Indic ones written as
    // Western digits, at most kMaxLength of them.
    Q_INVOKABLE [[nodiscard]] static QString filter(const QString &typed);
    // The count a text stands for, when it is a whole number in 1..max.
    [[nodiscard]] static std::optional<int> parse(const QString &text, int max);

    // An edit of the field: the filtered text stays as typed, and a text
    // that reads as a count in range is reported (valueEdited).
    Q_INVOKABLE void edit(const QString &typed);
    // Typing is over: the field shows the count again.
    Q_INVOKABLE void finish();

signals:
    void changed();
    void valueEdited(int value);

private:
    void _setText(const QString &text);

    int _value = 1;
    int _max = 9999;
    QString _text = QStringLiteral("1");
};

// What the zikr editor decides: the working text, note and count of one
// zikr, whether they differ from what the editor started with, the zikr a
// save hands back, and the order of steps when the user saves or leaves.
// The editor stores nothing: its result goes back to the section editor.
// Not final: QML derives from a type it creates.
class ZikrEditorScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // Set once by the screen: the zikr to change, or null for a new one.
    Q_PROPERTY(QVariant initial READ initialVariant WRITE setInitial NOTIFY changed)
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    Q_PROPERTY(QString screenTitle READ screenTitle NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString info READ info NOTIFY changed)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
    Q_PROPERTY(int maxCount READ maxCount CONSTANT)
    Q_PROPERTY(bool canDecrement READ canDecrement NOTIFY changed)
    Q_PROPERTY(bool canIncrement READ canIncrement NOTIFY changed)
    Q_PROPERTY(QVariantList quickCounts READ quickCountsVariant CONSTANT)
    Q_PROPERTY(bool showTextError READ showTextError NOTIFY changed)
    Q_PROPERTY(bool dirty READ dirty NOTIFY changed)
    Q_PROPERTY(bool closed READ isClosed NOTIFY changed)

    Q_PROPERTY(QString textErrorText READ textErrorText CONSTANT)
    Q_PROPERTY(QString helpText READ helpText CONSTANT)
    Q_PROPERTY(QString discardTitle READ discardTitle CONSTANT)
    Q_PROPERTY(QString discardText READ discardText CONSTANT)
    Q_PROPERTY(QString discardKeepText READ discardKeepText CONSTANT)
    Q_PROPERTY(QString discardConfirmText READ discardConfirmText CONSTANT)

public:
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 9999;
    static constexpr int kQuickCounts[] = { 1, 3, 7, 10, 33, 100 };

    explicit ZikrEditorScreenState(QObject *parent = nullptr);

    [[nodiscard]] const std::optional<Zikr> &initial() const { return _initial; }
    void setInitial(const std::optional<Zikr> &zikr);
    // A Zikr, or null/undefined for a new zikr.
    void setInitial(const QVariant &zikr);

    [[nodiscard]] bool isNew() const { return !_initial.has_value(); }
    [[nodiscard]] QString screenTitle() const;
    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] const QString &info() const { return _info; }
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] static int maxCount() { return kMaxCount; }
    [[nodiscard]] bool canDecrement() const { return _count > kMinCount; }
    [[nodiscard]] bool canIncrement() const { return _count < kMaxCount; }
    [[nodiscard]] bool showTextError() const { return _showTextError; }
    // The fields differ from what the editor started with; blanks at
    // either end of the text or the note are no difference.
    [[nodiscard]] bool dirty() const;
    [[nodiscard]] bool isClosed() const { return _closed; }
    // The zikr a save gives back: the initial id (empty for a new zikr),
    // the trimmed texts and the count.
    [[nodiscard]] Zikr result() const;

    [[nodiscard]] static int clampCount(int count);

    Q_INVOKABLE void setText(const QString &text);
    Q_INVOKABLE void setInfo(const QString &info);
    // Clamped to 1..9999.
    void setCount(int count);
    Q_INVOKABLE void decrement() { setCount(_count - 1); }
    Q_INVOKABLE void increment() { setCount(_count + 1); }

    // Hands the zikr back (closeRequested with it) when the text is not
    // blank; else shows the text error.
    Q_INVOKABLE void save();
    // The close button or the back action: closes with no result at once
    // when nothing differs, else asks first.
    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void answerDiscard(bool discard);
    Q_INVOKABLE void close();

    static QString textErrorText();
    static QString helpText();
    static QString discardTitle();
    static QString discardText();
    static QString discardKeepText();
    static QString discardConfirmText();

signals:
    void changed();
    void discardConfirmationRequested();
    // result: the saved Zikr, or null when the editor was left unsaved.
    void closeRequested(const QVariant &result);

private:
    [[nodiscard]] QVariant initialVariant() const;
    [[nodiscard]] static QVariantList quickCountsVariant();
    [[nodiscard]] QString initialText() const;
    [[nodiscard]] QString initialInfo() const;
    [[nodiscard]] int initialCount() const;

    std::optional<Zikr> _initial;
    QString _text;
    QString _info;
    int _count = kMinCount;
    bool _showTextError = false;
    bool _closed = false;
};
