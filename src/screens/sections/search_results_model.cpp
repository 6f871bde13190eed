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
    // The library changed: what was folded of it goes now, and the search
    // below (or the next one) folds it again.
    _keptTexts.clear();
    _keptSections.clear();
    _firstOfSection.clear();
    _search();
}

void SearchResultsModel::_keepFoldedTexts(const QList<AzkarSection> &sections)
{
    if (sections.constData() == _keptSections.constData() && sections.size() == _keptSections.size()
        && !_keptTexts.isEmpty())
        return;
    qsizetype texts = 0;
    qsizetype units = 0;
    for (const AzkarSection &section : sections) {
        texts += section.azkar().size();
        for (const Zikr &zikr : section.azkar())
            units += zikr.text().size();
    }
    _keptTexts.clear();
    _keptTexts.reserve(texts, units);
    _firstOfSection.clear();
    _firstOfSection.reserve(sections.size() + 1);
    for (const AzkarSection &section : sections) {
        _firstOfSection.append(_keptTexts.size());
        for (const Zikr &zikr : section.azkar())
            _keptTexts.append(QStringView(zikr.text()).trimmed());
    }
    _firstOfSection.append(_keptTexts.size());
    _keptTexts.squeeze();
    _keptSections = sections;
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
    if (!sections.isEmpty())
        _keepFoldedTexts(sections);
    if (narrowing) {
        for (const Hit &h : std::as_const(_hits))
            if (_keptTexts.contains(_textIndex(h), folded))
                hits.append(h);
    } else if (!sections.isEmpty()) {
        int s = 0;
        for (const qsizetype i : _keptTexts.indicesContaining(folded)) {
            while (_firstOfSection.at(s + 1) <= i)
                ++s;
            hits.append({ s, int(i - _firstOfSection.at(s)) });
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
        const QStringView text
            = QStringView(_sections.at(hit.section).azkar().at(hit.zikr).text()).trimmed();
        // After a search the rows' library is the one folded; checked all
        // the same, so that no excerpt is mapped through another's texts.
        const bool kept = _sections.constData() == _keptSections.constData()
            && _sections.size() == _keptSections.size() && !_keptTexts.isEmpty();
        _excerpt = SearchExcerpt::of(text,
            kept ? ArabicText::matchesFolded(text, _keptTexts.at(_textIndex(hit)), _folded)
                 : ArabicText::matchesFolded(text, _folded));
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
