// Test helper: what a run of the program with "-datacheck" may miss (probes for optional files and forms the
// program goes without), the log lines that mean a name was missing or the program broke, and the misses of
// a log outside that allow-list, an emitter's named from tests/data/emitters.txt by its hash.
#pragma once

#include "engine/types/stringhash.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace PulpstrikeTest
{
// The misses a run may have, each with why: probes for optional files and forms the program goes without.
inline const std::vector<std::pair<std::regex, const char*>>& AllowedMisses()
{
    static const std::vector<std::pair<std::regex, const char*>> allowed = {
        {std::regex(R"(exists models[\\/].*\.mmd)"), "the model cache probes the old model form first"},
        {std::regex(R"(exists models[\\/][^.]*)"), "the model cache's probe of the name without extension"},
        {std::regex(R"(exists models[\\/]fruit[\\/]\w+_outline\.binmodel)"),
         "a fruit's outline model is optional"},
        {std::regex(R"((exists|open) localized/.*)"), "localised pictures are optional"},
        {std::regex(R"((exists|open) (.*/)?(FruityMoxySave|ItemSave|sndata)\.xml)"),
         "a fresh data home has no saves"},
        {std::regex(R"((exists|open) windowPos\.dat)"), "the window position is saved at exit"},
        {std::regex(R"((exists|open) screens/uidebugger\.xml)"), "the UI debugger's screen"},
        {std::regex(R"((exists|open) particles/particles_slow\.xml)"), "read only on a slow device"},
        {std::regex(R"((exists|open) stringtables/PulpstrikeMoxyInGales_\w+\.str)"),
         "a body of a language that is not shipped falls back to English"},
        {std::regex(R"(exists shaders/.*)"), "the shader manager's search along its folders"},
        {std::regex(R"(animation TransitionIn on .*)"), "a screen without its optional transition"},
        {std::regex(R"(component \S+( on [^.]\S*)?)"),
         "a component outside any screen (a type's cached template, or a menu button finishing its loading "
         "before "
         "its definition's label is merged in) looks for parts it does not have yet"},
        {std::regex(R"(component :@limitText on \..*)"),
         "the challenge score's limit text is optional: no screen has one"},
        {std::regex(
             R"(component :@scoreContainer\.scoreCounterTotalDelay on \.inGameChallengeInstructionsScreen\..*)"),
         "the instructions' running total hands over to no delayed part"},
    };
    return allowed;
}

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
        bool allowed = false;
        for (const auto& [pattern, why] : AllowedMisses())
        {
            allowed = allowed || std::regex_match(miss, pattern);
        }
        if (allowed)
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
