// The real program with "-datacheck" over its main menu, in a window on a private X server: no name it asks
// for is missing beyond the few it only probes for, and a file taken out of its data shows as a miss.
#include "tests/game/datacheckallowlist.h"
#include "tests/game/gamewindowtesting.h"

#include "engine/types/stringhash.h"
#include "game/autoplay/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
using namespace PulpstrikeTest;

class GameDataCheck : public GameWindow
{
protected:
    // Runs the program with the recorder (and the arguments before it) over the main menu for a few seconds of
    // its thrown fruit; the log.
    std::string RunMainMenu(std::vector<std::string> arguments = {})
    {
        ChildProcess program;
        arguments.push_back("-datacheck");
        EXPECT_TRUE(StartWith(program, arguments));
        EXPECT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
        m_sandbox->X().Run("sleep 3");
        const std::optional<int> status = Terminate(program);
        EXPECT_TRUE(status.has_value() && *status == 0) << Output().substr(0, 4000);
        return Output();
    }
};

TEST_F(GameDataCheck, TheMainMenuAsksForNothingItsDataLacksInEnglishOrInFrench)
{
    LinkData();
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"-lang", "fr"}})
    {
        SCOPED_TRACE(arguments.empty() ? "English" : "-lang fr");
        const std::string log = RunMainMenu(arguments);
        size_t allowed = 0;
        const std::vector<std::string> outside = MissesOutsideTheAllowList(log, allowed);
        for (const std::string& miss : outside)
        {
            ADD_FAILURE() << "a miss outside the allow-list: " << miss;
        }
        // The recorder is on; the French body is there to read.
        EXPECT_GT(allowed, 0u) << log.substr(0, 4000);
        EXPECT_EQ(log.find("LookupMiss> exists stringtables/PulpstrikeMoxyInGales_"), std::string::npos)
            << log.substr(0, 4000);
        for (const char* failure : kFailureLines)
        {
            EXPECT_EQ(log.find(failure), std::string::npos) << failure << "\n" << log.substr(0, 4000);
        }
    }
}

TEST(GameDataCheckNames, AnEmitterMissIsNamedFromTheListsByItsHash)
{
    char hash[16];
    std::snprintf(hash, sizeof(hash), "0x%X", unsigned(Vellum::HashStringNoCase("balloonPop")));
    EXPECT_EQ(NameTheEmitter(std::string("emitter ") + hash), std::string("emitter ") + hash + " (balloonPop)");
    EXPECT_EQ(NameTheEmitter("emitter 0x00000001"), "emitter 0x00000001");
    EXPECT_EQ(NameTheEmitter("open fonts/hudfont.fnt"), "open fonts/hudfont.fnt");
}

TEST_F(GameDataCheck, AFileTakenOutOfTheDataIsAMissTheRunNames)
{
    LinkData({"textures/gb_game.tex", "fonts/hudfont.fnt"});
    const std::string log = RunMainMenu();
    size_t allowed = 0;
    const std::vector<std::string> outside = MissesOutsideTheAllowList(log, allowed);
    const auto has = [&](const std::string& miss) { return std::find(outside.begin(), outside.end(), miss) != outside.end(); };
    EXPECT_TRUE(has("texture textures/gb_game.tex")) << log.substr(0, 4000);
    EXPECT_TRUE(has("open fonts/hudfont.fnt")) << log.substr(0, 4000);
}

} // namespace
