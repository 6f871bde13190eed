#pragma once

#include <QList>
#include <QStringView>

#include <vector>

// The folded forms (ArabicText::normalize) of a list of texts, kept side by
// side in one buffer, so that a search for a folded query is one substring
// search over all of them instead of a fold of every text per query.
class FoldedTexts final
{
public:
    // Room for `texts` texts of `units` UTF-16 units in all, so appending
    // them reallocates nothing.
    void reserve(qsizetype texts, qsizetype units);
    // Folds `text` and keeps it as the next text.
    void append(QStringView text);
    // Gives back the room reserved beyond what the texts took.
    void squeeze();
    void clear();

    [[nodiscard]] qsizetype size() const { return qsizetype(_ends.size()); }
    [[nodiscard]] bool isEmpty() const { return _ends.empty(); }
    // The folded form of text `i`.
    [[nodiscard]] QStringView at(qsizetype i) const;
    // Whether the folded form of text `i` holds `foldedQuery`.
    [[nodiscard]] bool contains(qsizetype i, QStringView foldedQuery) const;
    // The indices of the texts that hold `foldedQuery`, in order; none for
    // an empty query.
    [[nodiscard]] QList<qsizetype> indicesContaining(QStringView foldedQuery) const;
    // The memory the kept texts take, in bytes.
    [[nodiscard]] qsizetype bytes() const;

private:
    [[nodiscard]] qsizetype _startOf(qsizetype i) const
    {
        return i == 0 ? 0 : _ends[size_t(i - 1)];
    }

    std::vector<char16_t> _units;
    std::vector<qsizetype> _ends; // of each text in _units
};
