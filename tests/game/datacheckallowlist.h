// Test helper for runs of the program with "-datacheck": the log lines that mean a name was missing or the
// program broke, and the misses of a log outside the program's own allow-list (the headless runs', which names
// the probes for optional files and forms the program goes without), an emitter's named from
// tests/data/emitters.txt by its hash.
#pragma once

#include "engine/types/stringhash.h"
#include "game/autoplay/runreports.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace PulpstrikeTest
{
// The log lines that mean a name was missing or the program broke, whatever the recorder says.
inline const char* const kFailureLines[] = {"MISSING TEXTURE",
                                            "LoadSound failed",
                                            "File not found",
                                            "Could not load component definition",
                                            "Emmitter hash",
                                            "Couldn't find the string entry",
                                            "Shader Load failed",
                                            "Could not load font",
                                            "Failed to load xml for game mode",
                                            "Assertion failure",
                                            "Panic"};

// The emitter names the code asks for (tests/data/emitters.txt), by the hash the program logs a missing one
// under ("0x" and upper-case hexadecimal digits), so that a miss names its emitter.
inline const std::map<std::string, std::string>& EmitterNamesByHash()
{
    static const std::map<std::string, std::string> names = []
    {
        std::map<std::string, std::string> byHash;
        std::ifstream list(std::string(VELLUM_SOURCE_DIR) + "/tests/data/emitters.txt");
        for (std::string line; std::getline(list, line);)
        {
            if (line.empty() || line[0] == '#')
            {
                continue;
            }
            char text[16];
            std::snprintf(text, sizeof(text), "0x%X", unsigned(Vellum::HashStringNoCase(line.c_str())));
            byHash[text] = line;
        }
        return byHash;
    }();
    return names;
}

// "emitter 0x…" with the emitter's name added when the lists know it.
inline std::string NameTheEmitter(const std::string& miss)
{
    const std::string prefix = "emitter ";
    if (miss.compare(0, prefix.size(), prefix) != 0)
    {
        return miss;
    }
    const auto found = EmitterNamesByHash().find(miss.substr(prefix.size()));
    return found == EmitterNamesByHash().end() ? miss : miss + " (" + found->second + ")";
}

inline std::vector<std::string> MissesOutsideTheAllowList(const std::string& log, size_t& allowedCount)
{
    std::vector<std::string> outside;
    allowedCount = 0;
    std::istringstream lines(log);
    const std::string prefix = "LookupMiss> ";
    for (std::string line; std::getline(lines, line);)
    {
        const size_t at = line.find(prefix);
        if (at == std::string::npos)
        {
            continue;
        }
        const std::string miss = line.substr(at + prefix.size());
        if (Pulpstrike::RunReports::IsAllowedLookupMiss(miss))
        {
            ++allowedCount;
        }
        else
        {
            outside.push_back(NameTheEmitter(miss));
        }
    }
    return outside;
}
} // namespace PulpstrikeTest
