// Attribute texts of the game's data files turned into colours, float lists, name indices and name masks.
// Numbers follow the C conversions: a piece that is no number reads as 0.
#pragma once

#include "engine/containers/colour.h"
#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Up to four comma-separated integers red, green, blue, alpha; a missing one is 255 and each keeps its low
// 8 bits (256 reads 0). Null or empty text leaves out unchanged.
void ParseColour(Colour& out, const char* text);
// Fills values[0 .. count - 1] from a comma-separated list; once the list runs out, the last number repeats.
// Null or empty text, or a null array, leaves values unchanged.
void ParseFloatList(const char* text, float* values, int count);
// The index of the first of count hashes equal to name's case-insensitive hash. 0 for a null or empty name
// and when nothing matches: callers that must tell that from the first entry check the name themselves.
int FindNameIndex(const char* name, const Vellum::u32* nameHashes, int count);
// Bit i (modulo 32) for each comma-separated name matching entry i (leading spaces skipped, trailing ones
// kept); unknown names add nothing. Null or empty list gives 0.
int ParseNameMask(const char* list, const Vellum::u32* nameHashes, int count);
// Both non-null, a not empty, and equal byte for byte.
bool StringsEqual(const char* a, const char* b);
} // namespace Pulpstrike
