// The command line's request to start a game at once.
#include "game/screens/playrequest.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "game/wavemanager/wavemanager.h"

#include <cstdlib>
#include <cstring>

namespace Pulpstrike
{
namespace
{
// Holds one pending start request in these shared variables: parsing fills them, taking consumes
// the mode and applies the seed, and clearing drops both. Parsing has to come first; peeking at
// the mode changes nothing.
constexpr int kNoRequest = -1;
int s_mode = kNoRequest;
bool s_seeded = false;
Vellum::u32 s_seed = 0;
} // namespace

void ParsePlayRequest(int argc, char** argv)
{
    // Stops one short of the end because an option needs a value after it, so a trailing "-play"
    // is passed over. With a repeated option the last valid value wins.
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
                s_mode = 0;
            }
            else if (std::strcmp(argv[i + 1], "challenge") == 0)
            {
                s_mode = 1;
            }
            else
            {
                DEBUG_LOG("ParsePlayRequest> \"-play %s\": only \"-play classic\" and \"-play challenge\" are known; "
                          "the menus open",
                          argv[i + 1]);
            }
        }
        else if (std::strcmp(argv[i], "-seed") == 0)
        {
            char* end = nullptr;
            const unsigned long seed = std::strtoul(argv[i + 1], &end, 0);
            // The value must be a number to its end: "12x" and an empty value are refused. Base 0
            // also reads "0x10" as 16 and "010" as 8.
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

int GetRequestedPlayMode()
{
    return s_mode;
}

int TakePlayRequest()
{
    const int mode = s_mode;
    if (mode == kNoRequest)
    {
        return kNoRequest;
    }
    // Cleared before returning, so a second call gives -1; the seed stays until ClearPlayRequest.
    s_mode = kNoRequest;
    if (s_seeded)
    {
        Vellum::Math::GetGlobalRandom().SetSeed(s_seed);
        WaveManager::GetInstance().SetSeed(s_seed);
    }
    DEBUG_LOG("ParsePlayRequest> a %s game starts at once%s", mode == 0 ? "classic" : "challenge",
              s_seeded ? " with the given seed" : "");
    return mode;
}

void ClearPlayRequest()
{
    s_mode = kNoRequest;
    s_seeded = false;
    s_seed = 0;
}
} // namespace Pulpstrike
