#include "screens/sections/reorder_sections_state.h"

#include "screens/shared/drop_position.h"
#include "services/app_scope.h"
#include "services/azkar_library.h"

ReorderSectionsState::ReorderSectionsState(QObject *parent)
    : ReorderSectionsState(
        AppScope::instance()->library(), AppScope::instance()->progress(), parent)
{ }

ReorderSectionsState::ReorderSectionsState(
    AzkarLibrary *library, ProgressStore *progress, QObject *parent)
    : QObject(parent)
    , _library(library)
    , _model(std::make_unique<SectionListModel>(library, progress))
{ }

ReorderSectionsState::~ReorderSectionsState() = default;

void ReorderSectionsState::drop(int oldIndex, int newIndex)
{
    if (_library)
        _library->moveSection(oldIndex, dropTarget(oldIndex, newIndex));
}

bool ReorderSectionsState::moveBy(int index, int delta)
{
    const int count = _model->rowCount();
    const int to = index + delta;
    if (!_library || index < 0 || index >= count || to < 0 || to >= count || delta == 0)
        return false;
    drop(index, dropGapFor(index, to));
    return true;
}
