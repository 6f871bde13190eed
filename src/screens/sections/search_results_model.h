#pragma once

#include "models/azkar_section.h"
#include "models/zikr.h"

#include "core/folded_texts.h"
#include "screens/sections/search_excerpt.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AzkarLibrary;

// The search hits over every zikr of every section, in library order and
// without a cap, for the current query. A zikr is a hit when the folded,
// trimmed query is a substring of its folded text. The folded texts are
// made on the first search after the library changed and kept, so a
// keystroke costs one substring search over them; rows compute their
// excerpt only when a view asks, and nothing per hit beyond its two indices.
class SearchResultsModel final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SectionsPageState")
    Q_PROPERTY(int count READ count NOTIFY resultsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY resultsChanged)

public:
    enum Role {
        SectionRole = Qt::UserRole + 1,
        SectionTitleRole,
        ZikrRole,
        ZikrIndexRole, // position of the zikr within its section
        ExcerptRole,
        HighlightsRole, // [{start, end}] in the excerpt
    };
    Q_ENUM(Role)

    struct Hit
    {
        int section = 0;
        int zikr = 0;
        friend bool operator==(const Hit &, const Hit &) = default;
    };

    explicit SearchResultsModel(AzkarLibrary *library, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QString &query() const { return _query; }
    // Searches again; an empty or marks-only query gives no hits.
    void setQuery(const QString &query);
    // Searches the library again with the same query (its content changed).
    void refresh();

    [[nodiscard]] int count() const { return int(_hits.size()); }
    [[nodiscard]] const QList<Hit> &hits() const { return _hits; }
    [[nodiscard]] const QList<AzkarSection> &sections() const { return _sections; }
    // "نتيجة واحدة", "نتيجتان", "7 نتائج", "11 نتيجة"; empty for none.
    [[nodiscard]] static QString countLabel(int n);
    [[nodiscard]] QString countText() const { return countLabel(count()); }

signals:
    void resultsChanged();

private:
    void _search();
    // Folds the texts of `sections` for the search, unless they are the
    // ones kept already.
    void _keepFoldedTexts(const QList<AzkarSection> &sections);
    [[nodiscard]] qsizetype _textIndex(const Hit &hit) const
    {
        return _firstOfSection.at(hit.section) + hit.zikr;
    }
    // Turns the rows into `hits` (same library) by removals and insertions.
    void _update(QList<Hit> hits);
    // A card asks for its excerpt and then for its highlights: both come
    // from one computation, kept for the last row asked.
    [[nodiscard]] const SearchExcerpt &_excerptOf(int row) const;

    QPointer<AzkarLibrary> _library;
    QString _query;
    QString _folded; // of the query last searched
    QList<AzkarSection> _sections;
    QList<Hit> _hits;
    // The trimmed text of every zikr folded, in library order, for the
    // sections in _keptSections (held, so that a change of the library
    // shows as another list); _firstOfSection[s] is the index of section
    // s's first zikr there, with one more entry for the end.
    FoldedTexts _keptTexts;
    QList<AzkarSection> _keptSections;
    QList<qsizetype> _firstOfSection;
    mutable int _excerptRow = -1;
    mutable SearchExcerpt _excerpt;
};
