#pragma once

#include "models/json.h"

// The two built-in sections, morning then evening, in the map form of
// AzkarSection::fromMap. A JSON array of two objects; never written to the
// preference store.
const Json &defaultAzkarSections();
