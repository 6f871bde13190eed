#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The home shell's state: which of the three tabs is shown, and the rule
// for the system back action (leave only from the first tab; from the
// others, go to the first tab instead). The tab is not stored: every start
// opens on the sections tab.
class HomeShellState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY tabChanged)

public:
    static constexpr int kTabCount = 3;

    explicit HomeShellState(QObject *parent = nullptr);

    [[nodiscard]] int tab() const { return _tab; }
    // Back may leave the shell (and the app) only from the first tab.
    [[nodiscard]] bool canLeave() const { return _tab == 0; }

    // Shows tab `index`; an index outside the tabs is ignored.
    Q_INVOKABLE void select(int index);
    // The system back action. On the first tab it is not consumed (false:
    // the caller leaves); on any other tab it shows the first tab and is
    // consumed (true).
    Q_INVOKABLE bool consumeBack();

signals:
    void tabChanged();

private:
    int _tab = 0;
};
