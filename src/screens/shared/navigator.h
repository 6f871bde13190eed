#pragma once

#include "models/azkar_section.h"

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AzkarLibrary;

// What the window shows and where it goes next. It knows the tab of the
// home shell, the width class, the reader in each list tab's pane and the
// screens pushed over the shell (readers full screen, the editors, the
// history, the reorder screen). Every way in comes here: the screens'
// own buttons, and a section asked for from outside the window (the
// command line, a later start, a notification, the tray), which waits
// while the splash shows. The QML stack view and the panes follow its
// signals and report back what they did on their own (a transition that
// ended, a page a test popped).
class Navigator final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int tab READ tab NOTIFY layoutChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY layoutChanged)
    // List and reader side by side: an expanded window on a tab with a list.
    Q_PROPERTY(bool splitShown READ splitShown NOTIFY layoutChanged)
    Q_PROPERTY(bool homeShown READ homeShown NOTIFY homeShownChanged)
    // Screens over the home shell.
    Q_PROPERTY(int depth READ depth NOTIFY pagesChanged)
    // The stack view that follows this navigator; null before the window.
    Q_PROPERTY(QObject *view READ view NOTIFY viewChanged)

public:
    enum Page { Reader, SectionEditor, ZikrEditor, History, ReorderSections };
    Q_ENUM(Page)

    static constexpr int kListTabs = 2;

    struct Open
    {
        Page page;
        int key;
        QVariantMap properties;
    };

    static Navigator *instance();
    static Navigator *create(QQmlEngine *, QJSEngine *);
    // Where a section asked for from outside is looked up (by the root).
    static void install(AzkarLibrary *library);

    // The snack bar text for a section asked for that does not exist.
    [[nodiscard]] static QString unknownSectionText(const QString &type);

    [[nodiscard]] int tab() const { return _tab; }
    [[nodiscard]] bool expanded() const { return _expanded; }
    [[nodiscard]] bool splitShown() const { return _expanded && _tab < kListTabs; }
    [[nodiscard]] bool homeShown() const { return _homeShown; }
    [[nodiscard]] int depth() const { return int(_pages.size()); }
    [[nodiscard]] QObject *view() const { return _view; }
    [[nodiscard]] const QList<Open> &pages() const { return _pages; }
    // The reader in a list tab's pane (azkar, startIndex, title,
    // showSectionNames), empty when none.
    Q_INVOKABLE [[nodiscard]] QVariantMap pane(int tab) const;
    // A section asked for from outside that waits for the home shell.
    [[nodiscard]] QString pendingSection() const { return _pendingSection; }

    // From the screens. `read` opens the reader from a list tab: in that
    // tab's pane when the split shows, else over the whole window. The
    // open* calls give back the screen the stack view pushed (null with no
    // stack view): an index left undefined starts the reader at the first
    // zikr not yet complete today; a section type "" opens the section
    // editor on a new section; onDone(zikrOrNull) runs once the zikr
    // editor has closed, with the zikr saved or null.
    Q_INVOKABLE void read(int fromTab, const QVariant &azkar, const QVariant &index,
        const QString &title, bool showSectionNames);
    Q_INVOKABLE QObject *openReader(const QVariant &azkar, const QVariant &index,
        const QString &title, bool showSectionNames, bool immediate = false);
    Q_INVOKABLE QObject *openSectionEditor(const QString &sectionType);
    Q_INVOKABLE QObject *openZikrEditor(const QVariant &zikr, const QJSValue &onDone);
    Q_INVOKABLE QObject *openHistory();
    Q_INVOKABLE QObject *openReorderSections();

    // From outside the window. The newest request replaces one not yet
    // served; it is served once the home shell is up and still. The name is
    // a section's stored type, one of the names below that stay the same
    // whatever the sections are called, or a section's title.
    void openSection(const QString &type);
    static inline const QString kMorningName = QStringLiteral("morning");
    static inline const QString kEveningName = QStringLiteral("evening");
    static inline const QString kHistoryName = QStringLiteral("history");
    // Gives the waiting request and drops it.
    QString takePendingSection();

    // The system back action after the screen on top had its say: closes
    // the top screen; false when there is none (the caller leaves).
    Q_INVOKABLE bool back();
    // A screen closes itself; only the one on top may.
    Q_INVOKABLE bool close(int key);
    // The reader in a pane closed itself.
    Q_INVOKABLE void closePane(int tab);

    // What the views report.
    Q_INVOKABLE void attachView(QObject *view);
    Q_INVOKABLE void detachView(QObject *view);
    // The stack view's depth (the bottom screen included) and whether a
    // transition runs.
    Q_INVOKABLE void reportView(int depth, bool busy);
    Q_INVOKABLE void setHomeShown(bool shown);
    Q_INVOKABLE void setTab(int tab);
    // The window's width class was measured again: crossing the expanded
    // boundary carries the open reader between pane and full screen.
    Q_INVOKABLE void setExpanded(bool expanded);
    // Where a reader stands, so that a move between pane and full screen
    // goes on from there.
    Q_INVOKABLE void readerMoved(int key, int index);
    Q_INVOKABLE void paneMoved(int tab, int index);

signals:
    void layoutChanged();
    void homeShownChanged();
    void pagesChanged();
    void viewChanged();
    // For the stack view: push the screen `page` with these properties
    // (navigatorKey among them), or pop the top one.
    void pushRequested(int page, const QVariantMap &properties, bool immediate);
    void popRequested(bool immediate);
    // For the panes: show pane(tab), or empty it.
    void paneChanged(int tab);
    // Something the user should read in a snack bar.
    void message(const QString &text);

private:
    Navigator() = default;

    static QVariantMap _readerProperties(
        const QVariant &azkar, const QVariant &index, const QString &title, bool showSectionNames);
    QObject *_push(Page page, QVariantMap properties, bool immediate);
    void _popTop(bool immediate);
    void _setPane(int tab, const QVariantMap &reader);
    void _serve();
    [[nodiscard]] std::optional<AzkarSection> _sectionNamed(const QString &name) const;

    AzkarLibrary *_library = nullptr;
    QPointer<QObject> _view;
    int _tab = 0;
    bool _expanded = false;
    bool _homeShown = false;
    bool _viewBusy = false;
    int _nextKey = 1;
    QList<Open> _pages;
    QVariantMap _panes[kListTabs];
    QString _pendingSection;
};
