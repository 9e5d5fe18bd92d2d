// The headless runs' command line.
#include "game/autoplay/headlessswitches.h"

#include "engine/debug/debugreport.h"

#include <cstdlib>
#include <cstring>

namespace Pulpstrike
{
// Scans the command line as pairs of neighbouring words, a switch and its value, keeping no state
// between calls. When a switch is repeated, the last count wins, even a bad one. A bad count still
// leaves asked set, so a caller can tell it from no request.
HeadlessRequest ReadHeadlessRequest(int argc, char** argv, const char* countSwitch, long maximum, const char* tag)
{
    HeadlessRequest request;
    for (int i = 1; i + 1 < argc && argv != nullptr; ++i)
    {
        if (argv[i] == nullptr || argv[i + 1] == nullptr)
        {
            continue;
        }
        char* end = nullptr;
        if (std::strcmp(argv[i], countSwitch) == 0)
        {
            request.asked = true;
            const long count = std::strtol(argv[i + 1], &end, 10);
            // The whole word must parse: "12x" stops at the x and gives 0. maximum must fit an
            // int.
            request.count = end != argv[i + 1] && *end == '\0' && count > 0 && count <= maximum ? int(count) : 0;
            if (request.count == 0)
            {
                DEBUG_LOG("%s> \"%s %s\": the count must be a whole number from 1 to %ld; it stays off", tag,
                          countSwitch, argv[i + 1], maximum);
            }
        }
        else if (std::strcmp(argv[i], "-seed") == 0)
        {
            // Base 0 follows the prefix: "0x10" is 16, "010" is 8. A malformed seed keeps the
            // previous one.
            const unsigned long value = std::strtoul(argv[i + 1], &end, 0);
            if (end != argv[i + 1] && *end == '\0')
            {
                request.seed = Vellum::u32(value);
            }
        }
    }
    return request;
}

bool HasSwitch(int argc, char** argv, const char* word)
{
    // Reaches the last word too, as no value need follow.
    for (int i = 1; i < argc && argv != nullptr; ++i)
    {
        if (argv[i] != nullptr && std::strcmp(argv[i], word) == 0)
        {
            return true;
        }
    }
    return false;
}
} // namespace Pulpstrike
