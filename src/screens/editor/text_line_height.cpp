/*
 * Keeps every paragraph of a Quick text document at a proportional line height of factor × 100
 * percent and reapplies it whenever the document's contents change. setDocument moves the
 * contentsChanged connection to the new document and formats it at once; setFactor reformats with
 * the new value.
 */
#include "screens/editor/text_line_height.h"

#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

TextLineHeight::TextLineHeight(QObject *parent)
    : QObject(parent)
{ }

void TextLineHeight::setDocument(QQuickTextDocument *document)
{
    if (document == _document)
        return;
    // The old document must no longer trigger _apply once it is replaced.
    disconnect(_connection);
    _document = document;
    _text = document ? document->textDocument() : nullptr;
    if (_text)
        _connection
            = connect(_text, &QTextDocument::contentsChanged, this, &TextLineHeight::_apply);
    _apply();
    emit changed();
}

void TextLineHeight::setFactor(qreal factor)
{
    if (qFuzzyCompare(factor, _factor))
        return;
    _factor = factor;
    _apply();
    emit changed();
}

void TextLineHeight::_apply()
{
    // mergeBlockFormat changes the contents, which emits contentsChanged; _applying stops that
    // from re-entering _apply.
    if (!_text || _applying)
        return;
    _applying = true;
    // Example: factor 1.8 gives 180. Rounding to a whole percent keeps the later fuzzy comparison
    // matching.
    const qreal percent = std::round(_factor * 100);
    QTextCursor cursor(_text);
    bool editing = false;
    for (QTextBlock block = _text->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // Paragraphs already at that height are skipped, so a pass over formatted text makes no
        // edit and no undo step.
        if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight
            && qFuzzyCompare(format.lineHeight(), percent))
            continue;
        if (!editing) {
            // Part of the edit that made the paragraph: one undo step.
            cursor.joinPreviousEditBlock();
            editing = true;
        }
        QTextBlockFormat spaced;
        spaced.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
        cursor.setPosition(block.position());
        cursor.mergeBlockFormat(spaced);
    }
    if (editing)
        cursor.endEditBlock();
    _applying = false;
}
