// The command line's request to start a game at once.
#include "game/playrequest.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "game/wavemanager/wavemanager.h"

#include <cstdlib>
#include <cstring>

namespace Pulpstrike
{
namespace
{
// Parsing only records the wish in these three variables; nothing starts and no generator is
// touched until TakeClassicPlayRequest. That call clears s_classic, so a second one returns false,
// and it is the only place where the seed is applied.
bool s_classic = false;
bool s_seeded = false;
Vellum::u32 s_seed = 0;
} // namespace

void ParsePlayRequest(int argc, char** argv)
{
    // A switch needs a value after it, so the last argument is never read as a switch. The step is
    // one, not two: in "-play -seed 5" the first pass logs "-seed" as an unknown mode and the
    // second still takes the seed 5.
    for (int i = 1; i + 1 < argc; ++i)
    {
        if (argv[i] == nullptr || argv[i + 1] == nullptr)
        {
            continue;
        }
        if (std::strcmp(argv[i], "-play") == 0)
        {
            if (std::strcmp(argv[i + 1], "classic") == 0)
            {
                s_classic = true;
            }
            else
            {
                DEBUG_LOG("ParsePlayRequest> \"-play %s\": only \"-play classic\" is known; the menus open", argv[i + 1]);
            }
        }
        else if (std::strcmp(argv[i], "-seed") == 0)
        {
            char* end = nullptr;
            // Base 0 lets the prefix choose the base: "0x10" is 16 and "010" is 8.
            const unsigned long seed = std::strtoul(argv[i + 1], &end, 0);
            // The first test rejects text without digits, the second rejects trailing characters
            // as in "12ab".
            if (end != argv[i + 1] && *end == '\0')
            {
                s_seeded = true;
                s_seed = Vellum::u32(seed);
            }
            else
            {
                DEBUG_LOG("ParsePlayRequest> \"-seed %s\" is not a number; the clock seeds the game", argv[i + 1]);
            }
        }
    }
}

bool IsClassicPlayRequested()
{
    return s_classic;
}

bool TakeClassicPlayRequest()
{
    if (!s_classic)
    {
        return false;
    }
    s_classic = false;
    if (s_seeded)
    {
        // Seeding here rather than while parsing keeps random numbers drawn before the game starts
        // from shifting its sequence.
        Vellum::Math::GetGlobalRandom().SetSeed(s_seed);
        WaveManager::GetInstance().SetSeed(s_seed);
    }
    DEBUG_LOG("ParsePlayRequest> a classic game starts at once%s", s_seeded ? " with the given seed" : "");
    return true;
}

void ClearPlayRequest()
{
    s_classic = false;
    s_seeded = false;
    s_seed = 0;
}
} // namespace Pulpstrike
