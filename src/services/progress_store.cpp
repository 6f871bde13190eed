#include "services/progress_store.h"

#include "app/preference_store.h"

ProgressStore::ProgressStore(PreferenceStore *prefs, QObject *parent)
    : QObject(parent), _prefs(prefs)
{
}

void ProgressStore::flush() {}

void ProgressStore::checkNewDay() {}
