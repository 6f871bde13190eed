#pragma once

#include "models/json.h"

// The built-in sections in the map form of AzkarSection::fromMap: morning,
// evening, after the prayer, sleep and waking, in that order. A JSON array;
// never written to the preference store. A section is only ever added at
// the end, and a zikr only at the end of its section: a zikr's id is its
// section's type and its position.
const Json &defaultAzkarSections();
