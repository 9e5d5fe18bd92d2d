// Test helper: the chapter map on its compiled screen from the build, over a small chapter of the test's own
// (three regular tiers and a bonus tier) and a controller standing in one of its tiers, with the game's
// effect player on the build's sounds (the map's "ChallengeUIMap> plays <name>" lines count them).
#pragma once

#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengerun.h"
#include "game/challengemode/challengetier.h"
#include "game/challengemode/challengeui.h"
#include "game/challengemode/challengeuimap.h"
#include "game/core/screencache.h"
#include "game/gametask/gametask.h"
#include "game/save/challengesavedata.h"
#include "tests/game/builddatamount.h"
#include "tests/game/entities/fruittesting.h"
#include "tests/game/gameuitesting.h"

#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <memory>

namespace PulpstrikeTest
{
class ChallengeMapTest : public FruitPlayTest
{
protected:
    static constexpr const char* kScreen = "inGameChallengeMapScreen";

    void SetUp() override
    {
        FruitPlayTest::SetUp();
        ui = InitGameUI();
        PutBuildScreens(files, {kScreen});
        screenFile = ReadBuildFile(std::string("ui/screens/") + kScreen + ".uiscreen");
        ASSERT_FALSE(screenFile.empty()) << "the build makes the map screen";
        Pulpstrike::RegisterGameComponentBuilders();
        Vellum::Math::GetGlobalRandom().SetSeed(77);
        LoadChapter();
        // The controller stands in its tiers only: without the screen cache it takes none of its screens.
        control = std::make_unique<Pulpstrike::ChallengeControl>();
        Pulpstrike::gameWork.screenCache = &cache;
        // The tests drive a map of their own: a choice there sets the controller's challenge up from its own
        // UI's choice, over waves that take any wave.
        control->GetUi()->GetMap().SetSelectedChallenge(0);
        Pulpstrike::SetChallengeWaveServices({nullptr, [](Vellum::u32, bool) { return true; }, nullptr});
        EnterTier(0);
        log.Clear();
    }
    void TearDown() override
    {
        map.reset();
        control.reset();
        Pulpstrike::SetChallengeWaveServices({});
        Pulpstrike::UnloadStaticData();
        Pulpstrike::gameWork.screenCache = nullptr;
        VellumTest::ResetUIManager();
        FruitPlayTest::TearDown();
    }

    // Types with icons 0, 5, 7 and 10 (and one never shown at random); three tiers of three, four and four
    // rounds, one challenge a group, then the bonus tier of one.
    void LoadChapter()
    {
        files.Put("xml/challengeTypes.xml",
                  "<?xml version=\"1.0\"?><challengeTypes><type name=\"Slice\" iconIndex=\"0\"/>"
                  "<type name=\"Bomb\" iconIndex=\"5\"/><type name=\"Rope\" iconIndex=\"7\"/>"
                  "<type name=\"Hatch\" iconIndex=\"10\"/>"
                  "<type name=\"Pinata\" iconIndex=\"17\" dontShowInRandom=\"true\"/></challengeTypes>");
        Pulpstrike::LoadChallengeTypes("xml/challengeTypes.xml");
        static const char* const kTypes[4] = {"Slice", "Bomb", "Rope", "Hatch"};
        std::string list = "<?xml version=\"1.0\"?><partyChallenges>";
        const int rounds[3] = {3, 4, 4};
        for (int tier = 0; tier < 3; ++tier)
        {
            list += "<challengeTier name=\"T" + std::to_string(tier) + "\" numRounds=\"" + std::to_string(rounds[tier]) +
                    "\">";
            for (int group = 0; group < rounds[tier] + 1; ++group)
            {
                list += "<challengeGroup><challenge name=\"c" + std::to_string(tier) + std::to_string(group) +
                        "\" type=\"" + kTypes[group % 4] + "\"/></challengeGroup>";
            }
            list += "</challengeTier>";
        }
        list += "<challengeTier name=\"Bonus\" numRounds=\"1\" bossId=\"pinata\"><challengeGroup>"
                "<challenge name=\"finale\" type=\"Pinata\"/></challengeGroup></challengeTier></partyChallenges>";
        files.Put("xml/ch1challengeList.xml", list);
        Pulpstrike::LoadChallengeList("xml/ch1challengeList.xml");
        ASSERT_EQ(Pulpstrike::GetChallengeTiers().size(), 4u) << log.Interleaved();
    }
    Pulpstrike::ChallengeTier* Tier(int index) const { return Pulpstrike::GetChallengeTiers().at(size_t(index)); }
    // The controller stands in a fresh run of the tier.
    void EnterTier(int index)
    {
        Tier(index)->ResetRounds();
        Tier(index)->SetSelectedIndex(0);
        control->SetCurrentTier(Tier(index));
    }
    // The tier's round played with that result, as the controller records it.
    void RecordResult(int round, int result)
    {
        Pulpstrike::ChallengeTier* tier = control->GetCurrentTier();
        tier->SetSelectedIndex(round);
        tier->SetResult(result);
        tier->RecordRound(result);
    }
    // A fresh map on the screen.
    void MakeMap()
    {
        map = std::make_unique<Pulpstrike::ChallengeUIMap>();
        map->Init(control.get());
    }
    // The game's frame as far as the map sees it: the UI's animations, then the map's fixed step.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            ui->Update(Pulpstrike::ChallengeUIMap::kStep);
            map->Update();
        }
    }
    // Steps until the map reaches the state; false after ten seconds without it.
    bool StepUntil(int state)
    {
        for (int i = 0; i < 600; ++i)
        {
            if (map->GetState() == state)
            {
                return true;
            }
            Step();
        }
        return map->GetState() == state;
    }
    // A run's first map, spun and settled.
    void OpenRun()
    {
        MakeMap();
        map->Show();
        ASSERT_TRUE(StepUntil(Pulpstrike::ChallengeUIMap::kStateWaiting)) << "state " << map->GetState();
    }
    Vellum::Component* Part(const char* path) const
    {
        if (map->GetScreen() == nullptr || path[0] == '\0')
        {
            return map->GetScreen();
        }
        return map->GetScreen()->GetComponent(Vellum::AsciiString(path));
    }
    Vellum::Component* Part(const std::string& path) const { return Part(path.c_str()); }
    static std::string NodePath(int n) { return "challengeContainer.spinner.adventureNode_" + std::to_string(n); }
    static std::string CellPath(int act, int c, const char* part)
    {
        return "progressUIContainer.map.challenge_" + std::to_string(act) + "_" + std::to_string(c) + "." + part;
    }
    bool Plays(const std::string& path, const char* animation, bool withChildren = true) const
    {
        Vellum::Component* part = Part(path);
        return part != nullptr && part->IsAnimationPlaying(Vellum::AsciiString(animation), withChildren);
    }
    bool Enabled(const std::string& path) const
    {
        Vellum::Component* part = Part(path);
        return part != nullptr && part->IsEnabled();
    }
    bool InputEnabled(const std::string& path) const
    {
        Vellum::Component* part = Part(path);
        return part != nullptr && part->IsInputEnabled();
    }
    static Vector2 Vec2(Vellum::Component* part, const char* property)
    {
        return part->GetProperty<Vector2>(Vellum::AsciiString(property)).GetValue();
    }
    // How often the map played the effect.
    size_t Sounded(const std::string& effect) const
    {
        size_t n = 0;
        for (const auto& report : log.Reports())
        {
            n += report.message == "ChallengeUIMap> plays " + effect ? 1 : 0;
        }
        return n;
    }
    const Pulpstrike::ChallengeInfo* Round(int index) const
    {
        return control->GetCurrentTier()->GetSelection(index)->challenge;
    }

    Vellum::UserInterfaceManager* ui = nullptr;
    Pulpstrike::ScreenCache cache;
    BuildDataMount buildData{"challengemaptests"};
    std::string screenFile;
    std::unique_ptr<Pulpstrike::ChallengeControl> control;
    std::unique_ptr<Pulpstrike::ChallengeUIMap> map;
};
} // namespace PulpstrikeTest
