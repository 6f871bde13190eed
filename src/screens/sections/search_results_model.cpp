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
    if (!folded.isEmpty() && _library)
        sections = _library->sections();
    // Same library, and the query only grew around the last one: every hit
    // of the new query is one of the last hits, so only those are tested.
    const bool sameSections = sections.constData() == _sections.constData()
        && sections.size() == _sections.size() && !sections.isEmpty();
    const bool narrowing = sameSections && !_folded.isEmpty() && folded.contains(_folded);
    const auto isHit = [&](const Hit &h) {
        return ArabicText::containsFolded(
            QStringView(sections.at(h.section).azkar().at(h.zikr).text()).trimmed(), folded);
    };
    if (narrowing) {
        for (const Hit &h : std::as_const(_hits))
            if (isHit(h))
                hits.append(h);
    } else {
        for (int s = 0; s < sections.size(); ++s) {
            const qsizetype n = sections.at(s).azkar().size();
            for (int z = 0; z < n; ++z)
                if (isHit({ s, z }))
                    hits.append({ s, z });
        }
    }
    _folded = folded;
    if (hits.isEmpty() && _hits.isEmpty()) {
        _sections = sections;
        return;
    }
    // Only a narrowing keeps the rows: the list view leaves a removed card
    // in its pool still marked visible while it makes the inserted ones, so
    // a change that both removes and inserts starts the list over.
    if (narrowing)
        _update(std::move(hits));
    else {
        beginResetModel();
        _hits = std::move(hits);
        _sections = std::move(sections);
        _excerptRow = -1;
        endResetModel();
    }
    emit resultsChanged();
}

void SearchResultsModel::_update(QList<Hit> hits)
{
    // Both lists are in library order: walk them together and tell the
    // views each run of rows that went or came, so the cards of the hits
    // that stay are kept (a reset would make every card again).
    const auto before = [](const Hit &a, const Hit &b) {
        return a.section < b.section || (a.section == b.section && a.zikr < b.zikr);
    };
    _excerptRow = -1;
    qsizetype row = 0;
    qsizetype next = 0;
    while (row < _hits.size() || next < hits.size()) {
        if (row < _hits.size() && next < hits.size() && _hits.at(row) == hits.at(next)) {
            ++row;
            ++next;
            continue;
        }
        qsizetype gone = row;
        while (
            gone < _hits.size() && (next == hits.size() || before(_hits.at(gone), hits.at(next))))
            ++gone;
        if (gone > row) {
            beginRemoveRows({}, int(row), int(gone - 1));
            _hits.remove(row, gone - row);
            endRemoveRows();
            continue;
        }
        qsizetype came = next;
        while (came < hits.size() && (row == _hits.size() || before(hits.at(came), _hits.at(row))))
            ++came;
        beginInsertRows({}, int(row), int(row + came - next - 1));
        _hits.insert(row, came - next, Hit {});
        std::copy(hits.cbegin() + next, hits.cbegin() + came, _hits.begin() + row);
        endInsertRows();
        row += came - next;
        next = came;
    }
    // The rows kept show the new query's excerpt and highlights.
    if (!_hits.isEmpty())
        emit dataChanged(index(0), index(int(_hits.size()) - 1),
            { Qt::DisplayRole, ExcerptRole, HighlightsRole });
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
