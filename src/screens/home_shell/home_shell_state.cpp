/*
 * Holds the shown tab and the back rule; select emits tabChanged only for a real change within the
 * three tabs.
 */
#include "screens/home_shell/home_shell_state.h"

HomeShellState::HomeShellState(QObject *parent)
    : QObject(parent)
{ }

void HomeShellState::select(int index)
{
    if (index < 0 || index >= kTabCount || index == _tab)
        return;
    _tab = index;
    emit tabChanged();
}

bool HomeShellState::consumeBack()
{
    if (canLeave())
        return false;
    select(0);
    return true;
}
