/*
 * CountFieldState keeps the typed text of a repetition field apart from its committed value:
 * edit() filters the text and reports a valid number through valueEdited, the owner sets the value
 * back, and finish() rewrites the text from the value. ZikrEditorScreenState holds the fields of
 * one zikr against an optional initial zikr. dirty() compares the trimmed fields with that zikr;
 * save() checks the text, closes and hands the result out through closeRequested, and a close
 * without saving passes an empty QVariant.
 */
#include "screens/editor/zikr_editor_state.h"

#include "core/labels.h"

#include <algorithm>
#include <limits>

// ---- CountFieldState ---------------------------------------------------------

CountFieldState::CountFieldState(QObject *parent)
    : QObject(parent)
{ }

void CountFieldState::setValue(int value)
{
    if (value != _value) {
        _value = value;
        emit changed();
    }
    // Parsed with no upper limit so text above _max still compares. The text is rewritten only
    // when it does not already read as the value: "7" stays for 7, while an empty field with value
    // 3 becomes "3".
    if (parse(_text, std::numeric_limits<int>::max()) != value)
        _setText(QString::number(value));
}

void CountFieldState::setMax(int max)
{
    if (max == _max)
        return;
    _max = max;
    emit changed();
}

QString CountFieldState::filter(const QString &typed)
{
    // An Arabic keyboard types Arabic-Indic or Persian digits.
    QString digits;
    // Anything other than a digit is dropped and at most kMaxLength digits are kept: "1a2" gives
    // "12".
    for (const QChar c : Labels::westernDigits(typed)) {
        if (digits.size() >= kMaxLength)
            break;
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

std::optional<int> CountFieldState::parse(const QString &text, int max)
{
    // Nine digits always fit an int, so longer text is refused before toInt.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    // Digits only: toInt would take a sign or surrounding blanks.
    const bool digits = std::all_of(text.cbegin(), text.cend(),
        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    // Zero and numbers above max are rejected: "0", or "150" with max 100, gives nothing.
    if (!ok || !digits || n < 1 || n > max)
        return std::nullopt;
    return n;
}

void CountFieldState::edit(const QString &typed)
{
    _setText(filter(typed));
    // Text that is not a valid number stays in the field without changing the value.
    if (const auto n = parse(_text, _max))
        emit valueEdited(*n);
}

void CountFieldState::finish()
{
    // Whatever was typed, the field ends showing the committed value.
    _setText(QString::number(_value));
}

void CountFieldState::_setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    emit changed();
}

// ---- ZikrEditorScreenState ----------------------------------------------------

ZikrEditorScreenState::ZikrEditorScreenState(QObject *parent)
    : QObject(parent)
{ }

void ZikrEditorScreenState::setInitial(const std::optional<Zikr> &zikr)
{
    // Fields start trimmed and the count clamped, so dirty() is false right after this.
    _initial = zikr;
    _text = initialText();
    _info = initialInfo();
    _count = initialCount();
    _showTextError = false;
    emit changed();
}

void ZikrEditorScreenState::setInitial(const QVariant &zikr)
{
    // Any other variant, such as null or undefined, starts a new zikr.
    if (zikr.metaType() == QMetaType::fromType<Zikr>())
        setInitial(std::optional<Zikr>(zikr.value<Zikr>()));
    else
        setInitial(std::optional<Zikr>());
}

QVariant ZikrEditorScreenState::initialVariant() const
{
    return _initial ? QVariant::fromValue(*_initial) : QVariant();
}

QVariantList ZikrEditorScreenState::quickCountsVariant()
{
    QVariantList list;
    for (const int n : kQuickCounts)
        list.append(n);
    return list;
}

QString ZikrEditorScreenState::initialText() const
{
    return _initial ? _initial->text().trimmed() : QString();
}

QString ZikrEditorScreenState::initialInfo() const
{
    return _initial ? _initial->info().trimmed() : QString();
}

int ZikrEditorScreenState::initialCount() const
{
    // A new zikr starts at the smallest count.
    return _initial ? clampCount(_initial->count()) : kMinCount;
}

int ZikrEditorScreenState::clampCount(int count)
{
    return std::clamp(count, kMinCount, kMaxCount);
}

QString ZikrEditorScreenState::screenTitle() const
{
    return isNew() ? QStringLiteral("ذكر جديد") : QStringLiteral("تعديل الذكر");
}

bool ZikrEditorScreenState::dirty() const
{
    return _text.trimmed() != initialText() || _info.trimmed() != initialInfo()
        || _count != initialCount();
}

Zikr ZikrEditorScreenState::result() const
{
    // An edited zikr keeps its id; a new one gets an empty id.
    return Zikr(_initial ? _initial->id() : QString(), _text.trimmed(), _count, _info.trimmed());
}

void ZikrEditorScreenState::setText(const QString &text)
{
    // The same text still goes through while the error shows, so typing clears it.
    if (text == _text && !_showTextError)
        return;
    _text = text;
    _showTextError = false;
    emit changed();
}

void ZikrEditorScreenState::setInfo(const QString &info)
{
    if (info == _info)
        return;
    _info = info;
    emit changed();
}

void ZikrEditorScreenState::setCount(int count)
{
    // Clamped before comparing, so a value above kMaxCount while the count is already at the
    // maximum changes nothing.
    count = clampCount(count);
    if (count == _count)
        return;
    _count = count;
    emit changed();
}

void ZikrEditorScreenState::save()
{
    if (_closed)
        return;
    if (_text.trimmed().isEmpty()) {
        _showTextError = true;
        emit changed();
        return;
    }
    // Built before close(), and sent as the payload of the close request.
    const Zikr zikr = result();
    close();
    emit closeRequested(QVariant::fromValue(zikr));
}

void ZikrEditorScreenState::requestClose()
{
    if (_closed)
        return;
    // Unlike the section editor, edits reverted by hand count as unchanged here, so no dialog
    // appears.
    if (dirty())
        emit discardConfirmationRequested();
    else
        emit closeRequested(QVariant());
}

void ZikrEditorScreenState::answerDiscard(bool discard)
{
    if (discard && !_closed)
        emit closeRequested(QVariant());
}

void ZikrEditorScreenState::close()
{
    if (_closed)
        return;
    _closed = true;
    emit changed();
}

QString ZikrEditorScreenState::textErrorText()
{
    return QStringLiteral("الرجاء كتابة نص الذكر");
}

QString ZikrEditorScreenState::helpText()
{
    // example.com is reserved for documentation.
    return QStringLiteral("لإضافة رابط على كلمة اكتب: [الكلمة](https://example.com/page)");
}

QString ZikrEditorScreenState::discardTitle()
{
    return QStringLiteral("تجاهل التغييرات؟");
}

QString ZikrEditorScreenState::discardText()
{
    return QStringLiteral("لم تُحفظ التعديلات على هذا الذكر.");
}

QString ZikrEditorScreenState::discardKeepText()
{
    return QStringLiteral("متابعة التعديل");
}

QString ZikrEditorScreenState::discardConfirmText()
{
    return QStringLiteral("تجاهل");
}
