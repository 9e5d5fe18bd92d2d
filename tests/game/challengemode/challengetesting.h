// Test helper: a challenge game in play (gameWork's mode 1 with its controller) over the fruit play field,
// whose mod table the test fills; the table is emptied before and after.
#pragma once

#include "tests/game/entities/fruittesting.h"

#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/modballoons.h"
#include "game/challengemode/modcirclevelocity.h"
#include "game/challengemode/modcollision.h"
#include "game/challengemode/modropes.h"
#include "game/challengemode/modslice.h"

namespace PulpstrikeTest
{
class ChallengePlayTest : public FruitPlayTest
{
protected:
    void SetUp() override
    {
        FruitPlayTest::SetUp();
        Mods().Unload();
        Pulpstrike::ChallengeControl::GetConditions().Reset();
        Pulpstrike::gameWork.gameMode = 1;
        Pulpstrike::CreateModeControl();
        // In play, as after the map and the instructions.
        Pulpstrike::ChallengeControl::GetCurrent()->OnUiFinished(2);
        Pulpstrike::gameWork.taskIndex = 2;
    }
    void TearDown() override
    {
        Mods().Unload();
        Pulpstrike::ChallengeControl::GetConditions().Reset();
        FruitPlayTest::TearDown();
    }

    static Pulpstrike::ChallengeMods& Mods() { return Pulpstrike::ChallengeControl::GetMods(); }
    static Pulpstrike::ChallengeControl* Control() { return Pulpstrike::ChallengeControl::GetCurrent(); }
    // Adds a mod and makes it (with the others added since the last ClearMods) the active list; the start
    // resets every active mod's values, so set them after the last Activate.
    template <typename Mod> Mod* Activate(Mod* mod)
    {
        Mods().AddMod(mod);
        m_names.push_back(mod->GetNameId());
        Mods().Start(m_names);
        return mod;
    }
    // Deletes every mod: the next Activate starts a new table.
    void ClearMods()
    {
        Mods().Unload();
        m_names.clear();
    }
    Pulpstrike::ModBase* ActivateSimple(const char* name)
    {
        return Activate(new Pulpstrike::ModBase(Pulpstrike::kModTypeSimple, name));
    }

private:
    std::vector<Vellum::u32> m_names;
};
} // namespace PulpstrikeTest
