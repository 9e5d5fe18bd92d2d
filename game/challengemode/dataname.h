// The names of the challenge data's elements: required, kept in a fixed buffer and compared by name id.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Copies text into buffer (size bytes; a longer name is cut and reported with what names the element) and
// returns its name id. A null or empty text is asserted ("text && *text") and gives the empty name.
Vellum::u32 CopyDataName(char* buffer, int size, const char* text, const char* what);
} // namespace Pulpstrike
