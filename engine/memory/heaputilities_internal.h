// Helpers shared by the engine's heaps: guard words around blocks, size rounding and the line printers of
// their reports. Only engine/memory includes it.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/types/basictypes.h"

#include <cstring>

namespace Vellum::HeapInternal
{
inline u64 RoundUp(u64 value, u64 granule)
{
    return (value + granule - 1) / granule * granule;
}

// Fills size bytes (a multiple of 4) with the guard word.
inline void FillGuardWords(u8* area, u32 size, u32 guardWord)
{
    for (u32 offset = 0; offset < size; offset += 4)
    {
        std::memcpy(area + offset, &guardWord, 4);
    }
}

// True when every word of the area still holds the guard word.
inline bool AreGuardWordsIntact(const u8* area, u32 size, u32 guardWord)
{
    for (u32 offset = 0; offset < size; offset += 4)
    {
        u32 word;
        std::memcpy(&word, area + offset, 4);
        if (word != guardWord)
        {
            return false;
        }
    }
    return true;
}

// A report line: the text, then a line break of its own.
inline void PrintReportLine(const char* text)
{
    DebugPrintMessage(text);
    DebugPrintMessage("\n");
}

template <typename... Args>
void PrintReportValues(const char* printfFormat, const Args&... args)
{
    DebugPrintf(printfFormat, args...);
    DebugPrintMessage("\n");
}
} // namespace Vellum::HeapInternal
