#include "screens/sections/search_results_model.h"

#include "core/arabic_text.h"
#include "core/labels.h"
#include "screens/sections/search_excerpt.h"
#include "services/azkar_library.h"

#include <QVariantMap>

SearchResultsModel::SearchResultsModel(AzkarLibrary *library, QObject *parent)
    : QAbstractListModel(parent)
    , _library(library)
{
    connect(library, &AzkarLibrary::changed, this, &SearchResultsModel::refresh);
}

void SearchResultsModel::setQuery(const QString &query)
{
    if (query == _query)
        return;
    _query = query;
    _search();
}

void SearchResultsModel::refresh()
{
    _search();
}

void SearchResultsModel::_search()
{
    const QString folded = ArabicText::foldQuery(_query);
    QList<Hit> hits;
    QList<AzkarSection> sections;
    if (!folded.isEmpty() && _library) {
        sections = _library->sections();
        for (int s = 0; s < sections.size(); ++s) {
            const QList<Zikr> &azkar = sections.at(s).azkar();
            for (int z = 0; z < azkar.size(); ++z) {
                if (ArabicText::containsFolded(QStringView(azkar.at(z).text()).trimmed(), folded))
                    hits.append({ s, z });
            }
        }
    }
    if (hits.isEmpty() && _hits.isEmpty()) {
        _sections = sections;
        return;
    }
    beginResetModel();
    _hits = std::move(hits);
    _sections = std::move(sections);
    _excerptRow = -1;
    endResetModel();
    emit resultsChanged();
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_hits.size());
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Hit &hit = _hits.at(index.row());
    const AzkarSection &section = _sections.at(hit.section);
    const Zikr &zikr = section.azkar().at(hit.zikr);
    switch (role) {
    case SectionRole:
        return QVariant::fromValue(section);
    case SectionTitleRole:
        return section.title();
    case ZikrRole:
        return QVariant::fromValue(zikr);
    case ZikrIndexRole:
        return hit.zikr;
    case Qt::DisplayRole:
    case ExcerptRole:
        return _excerptOf(index.row()).text;
    case HighlightsRole: {
        QVariantList list;
        for (const MatchRange &r : _excerptOf(index.row()).highlights)
            list.append(QVariantMap {
                { QStringLiteral("start"), int(r.start) }, { QStringLiteral("end"), int(r.end) } });
        return list;
    }
    default:
        return {};
    }
}

const SearchExcerpt &SearchResultsModel::_excerptOf(int row) const
{
    if (row != _excerptRow) {
        const Hit &hit = _hits.at(row);
        _excerpt = SearchExcerpt::of(_sections.at(hit.section).azkar().at(hit.zikr).text(), _query);
        _excerptRow = row;
    }
    return _excerpt;
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const
{
    return {
        { SectionRole, "sectionData" },
        { SectionTitleRole, "sectionTitle" },
        { ZikrRole, "zikr" },
        { ZikrIndexRole, "zikrIndex" },
        { ExcerptRole, "excerpt" },
        { HighlightsRole, "highlights" },
    };
}

QString SearchResultsModel::countLabel(int n)
{
    return n > 0 ? Labels::results(n) : QString();
}
