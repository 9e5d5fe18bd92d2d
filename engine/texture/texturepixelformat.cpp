// The misuse report of the integer number format constructor.
#include "engine/texture/texturepixelformat.h"

#include "engine/debug/debugreport.h"

#define BETWEEN(value, low, high) ((value) >= (low) && (value) <= (high))

namespace Vellum
{
void ReportTextureNumberFormatRange(u32 bytesPerGroup, u32 numGroups)
{
    DEBUG_ASSERT(BETWEEN(bytesPerGroup, 1, 8));
    DEBUG_ASSERT(BETWEEN(numGroups, 1, 8));
}
} // namespace Vellum
