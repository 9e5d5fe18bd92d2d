// The mode-list parser.
#include "game/utils/gamemodemask.h"

#include "engine/types/stringhash.h"
#include "game/modes/modecontrol.h"

#include <cstring>
#include <string>

namespace Pulpstrike
{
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
