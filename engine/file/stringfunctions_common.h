// The engine's functions on zero-terminated 8-bit texts: the name, data and path hashes that turn every
// name into a 32-bit id, comparisons and case conversion that fold only A to Z, bounded copies, number
// parsing, path joining, token lists, wildcard matching, and a small printf/scanf of the engine's own.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// lookup2 hash (initial value 2053) of length bytes folded A-Z to a-z, each taken as a signed byte.
// 0 for a null or empty text.
u32 HashStringNoCase(const char* text, u32 length);
u32 HashStringNoCase(const char* text);
// lookup2 hash of the bytes as they are.
u32 HashData(const void* data, u32 length);
// lookup2 hash of a path whose letters fold to lower case and whose '\' count as '/'.
u32 HashFileName(const char* path);
// 'A'..'Z' lower-cased, '\' turned into '/', any other value unchanged.
int dsstofile(int character);
} // namespace Vellum
