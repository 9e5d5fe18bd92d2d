// The game-mode names and the mode-list parser.
#include "game/utils/gamemodemask.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"

#include <cstring>
#include <string>

namespace Pulpstrike
{
namespace
{
// Translates between mode names, mode values and bit masks. The order of this table is the mode
// value itself: ModeName indexes it directly and ModeFromName hashes its first two entries.
// ParseGameModeMask sends each name of a list through ModeFromName and then ModeMask.
const char* const kModeNames[] = {"CLASSIC", "NEW_MODE", "ALL"};
} // namespace

int ModeFromName(Vellum::u32 id)
{
    static const Vellum::u32 s_classicId = Vellum::HashStringNoCase(kModeNames[0]);
    static const Vellum::u32 s_newModeId = Vellum::HashStringNoCase(kModeNames[1]);
    if (id == s_classicId)
    {
        return 0;
    }
    // "ALL" is never compared: it takes the same way out as an unknown name.
    return id == s_newModeId ? 1 : kModeAll;
}

const char* ModeName(int mode)
{
    if (mode < 0 || mode > kModeAll)
    {
        DEBUG_ASSERT_MSG(mode >= 0 && mode <= kModeAll, "No game mode %d", mode);
        return kModeNames[kModeAll];
    }
    return kModeNames[mode];
}

Vellum::s32 ModeMask(int mode)
{
    if (mode == kModeAll)
    {
        return -1;
    }
    // Bit 30 is the highest that keeps a signed 32-bit mask positive; bit 31 is the sign.
    if (mode < 0 || mode > 30)
    {
        DEBUG_ASSERT_MSG(mode >= 0 && mode <= 30, "No game mode %d", mode);
        return -1;
    }
    return Vellum::s32(1) << mode;
}

int ParseGameModeMask(const char* list)
{
    if (list == nullptr || *list == '\0')
    {
        return -1;
    }
    int mask = 0;
    const char* cursor = list;
    while (*cursor != '\0')
    {
        while (*cursor == ' ')
        {
            ++cursor;
        }
        const char* end = std::strchr(cursor, ',');
        const size_t length = end != nullptr ? size_t(end - cursor) : std::strlen(cursor);
        if (length > 0)
        {
            const std::string name(cursor, length);
            const int mode = ModeFromName(Vellum::HashStringNoCase(name.c_str()));
            // "CLASSIC, NEW_MODE" gives 1 | 2 = 3. Once -1 is in, all bits are set and later names
            // change nothing.
            mask |= mode == kModeAll ? -1 : int(ModeMask(mode));
        }
        if (end == nullptr)
        {
            break;
        }
        cursor = end + 1;
    }
    return mask;
}
} // namespace Pulpstrike
