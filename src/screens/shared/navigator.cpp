#include "screens/shared/navigator.h"

#include "core/day_period.h"
#include "services/azkar_library.h"

#include <optional>
#include <utility>

namespace {
Navigator *g_navigator = nullptr;
const QString kKey = QStringLiteral("navigatorKey");
const QString kStartIndex = QStringLiteral("startIndex");
} // namespace

Navigator *Navigator::instance()
{
    if (!g_navigator)
        g_navigator = new Navigator; // lives for the whole process, like the window's root
    return g_navigator;
}

Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    Navigator *navigator = instance();
    QJSEngine::setObjectOwnership(navigator, QJSEngine::CppOwnership);
    return navigator;
}

void Navigator::install(AzkarLibrary *library)
{
    instance()->_library = library;
}

QString Navigator::unknownSectionText(const QString &type)
{
    return QStringLiteral("لا يوجد قسم بهذا الاسم: ") + type;
}

QVariantMap Navigator::pane(int tab) const
{
    return tab >= 0 && tab < kListTabs ? _panes[tab] : QVariantMap();
}

QVariantMap Navigator::_readerProperties(
    const QVariant &azkar, const QVariant &index, const QString &title, bool showSectionNames)
{
    // An index left out (undefined) starts at the first zikr not yet
    // complete today; the reader decides that.
    return {
        { QStringLiteral("azkar"), azkar },
        { kStartIndex, index.isNull() ? QVariant() : index },
        { QStringLiteral("title"), title },
        { QStringLiteral("showSectionNames"), showSectionNames },
    };
}

void Navigator::read(int fromTab, const QVariant &azkar, const QVariant &index,
    const QString &title, bool showSectionNames)
{
    const QVariantMap reader = _readerProperties(azkar, index, title, showSectionNames);
    if (splitShown() && fromTab >= 0 && fromTab < kListTabs)
        _setPane(fromTab, reader);
    else
        _push(Reader, reader, false);
}

QObject *Navigator::openReader(const QVariant &azkar, const QVariant &index, const QString &title,
    bool showSectionNames, bool immediate)
{
    return _push(Reader, _readerProperties(azkar, index, title, showSectionNames), immediate);
}

QObject *Navigator::openSectionEditor(const QString &sectionType)
{
    return _push(SectionEditor, { { QStringLiteral("sectionType"), sectionType } }, false);
}

QObject *Navigator::openZikrEditor(const QVariant &zikr, const QJSValue &onDone)
{
    return _push(ZikrEditor,
        { { QStringLiteral("initial"), zikr.isValid() ? zikr : QVariant::fromValue(nullptr) },
            { QStringLiteral("doneCallback"),
                onDone.isCallable() ? QVariant::fromValue(onDone)
                                    : QVariant::fromValue(nullptr) } },
        false);
}

QObject *Navigator::openHistory()
{
    return _push(History, {}, false);
}

QObject *Navigator::openReorderSections()
{
    return _push(ReorderSections, {}, false);
}

void Navigator::openSection(const QString &type)
{
    if (type.isEmpty())
        return;
    _pendingSection = type;
    _serve();
}

QString Navigator::takePendingSection()
{
    return std::exchange(_pendingSection, {});
}

bool Navigator::back()
{
    if (_pages.isEmpty())
        return false;
    _popTop(false);
    return true;
}

bool Navigator::close(int key)
{
    if (_pages.isEmpty() || _pages.constLast().key != key)
        return false;
    _popTop(false);
    return true;
}

void Navigator::closePane(int tab)
{
    _setPane(tab, {});
}

void Navigator::attachView(QObject *view)
{
    if (_view == view)
        return;
    // A new stack starts with its bottom screen only.
    _view = view;
    _viewBusy = false;
    if (!_pages.isEmpty()) {
        _pages.clear();
        emit pagesChanged();
    }
    emit viewChanged();
    _serve();
}

void Navigator::detachView(QObject *view)
{
    if (_view != view)
        return;
    _view = nullptr;
    _viewBusy = false;
    if (!_pages.isEmpty()) {
        _pages.clear();
        emit pagesChanged();
    }
    emit viewChanged();
}

void Navigator::reportView(int depth, bool busy)
{
    _viewBusy = busy;
    // Screens the stack let go of by itself (a transition of its own, a
    // test popping it directly) are no longer open.
    const qsizetype above = qMax(0, depth - 1);
    if (_pages.size() > above) {
        _pages.resize(above);
        emit pagesChanged();
    }
    _serve();
}

void Navigator::setHomeShown(bool shown)
{
    if (!shown) {
        // The shell is gone with its tabs and panes; the next one starts
        // on the first tab.
        for (int tab = 0; tab < kListTabs; ++tab)
            _setPane(tab, {});
        if (_tab != 0 || _expanded) {
            _tab = 0;
            _expanded = false;
            emit layoutChanged();
        }
    }
    if (shown != _homeShown) {
        _homeShown = shown;
        emit homeShownChanged();
    }
    _serve();
}

void Navigator::setTab(int tab)
{
    if (tab == _tab)
        return;
    _tab = tab;
    emit layoutChanged();
}

void Navigator::setExpanded(bool expanded)
{
    if (expanded != _expanded) {
        _expanded = expanded;
        emit layoutChanged();
    }
    // The reader of the tab in view crosses over, at the zikr it shows.
    if (_tab < 0 || _tab >= kListTabs)
        return;
    if (!_expanded) {
        const QVariantMap reader = _panes[_tab];
        if (reader.isEmpty() || !_pages.isEmpty())
            return;
        _setPane(_tab, {});
        _push(Reader, reader, true);
        return;
    }
    if (_pages.size() != 1 || _pages.constFirst().page != Reader)
        return;
    QVariantMap reader = _pages.constFirst().properties;
    reader.remove(kKey);
    _popTop(true);
    _setPane(_tab, reader);
}

void Navigator::readerMoved(int key, int index)
{
    for (Open &open : _pages) {
        if (open.key == key)
            open.properties.insert(kStartIndex, index);
    }
}

void Navigator::paneMoved(int tab, int index)
{
    if (tab >= 0 && tab < kListTabs && !_panes[tab].isEmpty())
        _panes[tab].insert(kStartIndex, index);
}

QObject *Navigator::_push(Page page, QVariantMap properties, bool immediate)
{
    const int key = _nextKey++;
    properties.insert(kKey, key);
    _pages.append({ page, key, properties });
    emit pagesChanged();
    emit pushRequested(page, properties, immediate);
    // The stack view pushes at once, from the signal.
    return _view ? _view->property("currentItem").value<QObject *>() : nullptr;
}

void Navigator::_popTop(bool immediate)
{
    _pages.removeLast();
    emit pagesChanged();
    emit popRequested(immediate);
}

void Navigator::_setPane(int tab, const QVariantMap &reader)
{
    if (tab < 0 || tab >= kListTabs || (reader.isEmpty() && _panes[tab].isEmpty()))
        return;
    _panes[tab] = reader;
    emit paneChanged(tab);
}

void Navigator::_serve()
{
    // While the splash shows, or the stack is between two screens, the
    // request waits: the splash's hand-over would take a screen pushed now
    // with it.
    if (_pendingSection.isEmpty() || !_homeShown || _viewBusy)
        return;
    const QString type = takePendingSection();
    const std::optional<AzkarSection> section = _sectionNamed(type);
    if (!section && type == kHistoryName) {
        openHistory();
        return;
    }
    if (!section) {
        emit message(unknownSectionText(type));
        return;
    }
    QVariantList azkar;
    azkar.reserve(section->azkar().size());
    for (const Zikr &zikr : section->azkar())
        azkar.append(QVariant::fromValue(zikr));
    openReader(azkar, {}, section->title(), false);
}

std::optional<AzkarSection> Navigator::_sectionNamed(const QString &name) const
{
    if (!_library)
        return std::nullopt;
    // A stored type first, so that what worked before still opens the same.
    if (auto section = _library->sectionByType(name))
        return section;
    if (name == kMorningName || name == kEveningName)
        return _library->sectionByType(DayPeriod::sectionType(
            name == kMorningName ? DayPeriod::Part::Morning : DayPeriod::Part::Evening));
    // The fixed names win over a title, so the launcher's actions always
    // open what they say.
    if (name == kHistoryName)
        return std::nullopt;
    const QString title = name.trimmed();
    for (const AzkarSection &section : _library->sections()) {
        if (section.title() == title)
            return section;
    }
    return std::nullopt;
}
