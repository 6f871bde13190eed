#include "core/folded_texts.h"

#include "core/arabic_text.h"

#include <algorithm>

void FoldedTexts::reserve(qsizetype texts, qsizetype units)
{
    _ends.reserve(size_t(texts));
    _units.reserve(size_t(units));
}

void FoldedTexts::append(QStringView text)
{
    // The fold never lengthens a text: fold into room for all of it, then
    // cut to what it took.
    const size_t start = _units.size();
    _units.resize(start + size_t(text.size()));
    const qsizetype k = ArabicText::normalizeInto(text, _units.data() + start);
    _units.resize(start + size_t(k));
    _ends.push_back(qsizetype(_units.size()));
}

void FoldedTexts::squeeze()
{
    _units.shrink_to_fit();
    _ends.shrink_to_fit();
}

void FoldedTexts::clear()
{
    _units = {};
    _ends = {};
}

QStringView FoldedTexts::at(qsizetype i) const
{
    const qsizetype start = _startOf(i);
    return QStringView(_units.data() + start, _ends[size_t(i)] - start);
}

bool FoldedTexts::contains(qsizetype i, QStringView foldedQuery) const
{
    return ArabicText::indexOfFolded(at(i), foldedQuery) >= 0;
}

QList<qsizetype> FoldedTexts::indicesContaining(QStringView foldedQuery) const
{
    QList<qsizetype> found;
    if (foldedQuery.isEmpty())
        return found;
    // One search runs over all the texts. A find that starts in text i and
    // runs past its end is none of text i's (nor is any later start in it),
    // and a find in text i makes it a hit: either way the search goes on
    // from the start of the next text.
    const QStringView all(_units.data(), qsizetype(_units.size()));
    const qsizetype m = foldedQuery.size();
    auto text = _ends.cbegin();
    for (qsizetype at = ArabicText::indexOfFolded(all, foldedQuery); at >= 0;
         at = ArabicText::indexOfFolded(all, foldedQuery, *text++)) {
        text = std::upper_bound(text, _ends.cend(), at);
        if (at + m <= *text)
            found.append(qsizetype(text - _ends.cbegin()));
    }
    return found;
}

qsizetype FoldedTexts::bytes() const
{
    return qsizetype(_units.capacity() * sizeof(char16_t) + _ends.capacity() * sizeof(qsizetype));
}
