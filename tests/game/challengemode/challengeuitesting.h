// Test helper: a challenge game (gameWork's mode 1 with its controller) over the fruit play field, the UI
// manager holding the compiled screens between challenges, and a ChallengeUI on that controller. Frames run
// as the game does: the UI's update, then the challenge UI's fixed step.
#pragma once

#include "tests/game/builddatamount.h"
#include "tests/game/entities/fruittesting.h"

#include "engine/file/filesystemmanager.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengeui.h"
#include "game/core/screencache.h"
#include "game/gametask/gametask.h"
#include "game/modes/modecontrol.h"
#include "game/save/challengesavedata.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace PulpstrikeTest
{
class ChallengeUITest : public FruitPlayTest
{
protected:
    static constexpr const char* kScreens[] = {"inGameChallengeBackground", "inGameChallengeInstructionsScreen",
                                               "inGameChallengeScoreScreen", "inGameChallengeScoreScreenComplete",
                                               "inGameChallengeScoreScreenCompleteFailure"};

    void SetUp() override
    {
        // The screens come from the fixture's own files only: a build folder another test left mounted as
        // "base" would answer for a screen a test removes.
        Vellum::FileSystemManager::GetInstance()->Unmount(Vellum::HashStringNoCase("base"));
        FruitPlayTest::SetUp();
        InitUI();
        Pulpstrike::RegisterGameComponentBuilders();
        Pulpstrike::gameWork.screenCache = &cache;
        Pulpstrike::ChallengeControl::GetConditions().Reset();
        Pulpstrike::gameWork.gameMode = 1;
        Pulpstrike::CreateModeControl();
        control = Pulpstrike::ChallengeControl::GetCurrent();
        ASSERT_NE(control, nullptr);
        log.Clear();
    }
    void TearDown() override
    {
        challengeUI.reset();
        Pulpstrike::DeleteModeControl();
        Pulpstrike::ChallengeControl::GetConditions().Reset();
        Pulpstrike::gameWork.screenCache = nullptr;
        VellumTest::ResetUIManager();
        FruitPlayTest::TearDown();
    }

    // A fresh UI manager with the game's components and the compiled screens between challenges.
    void InitUI()
    {
        VellumTest::ResetUIManager();
        Vellum::UIProjectSettings settings;
        settings.workspaceWidth = 480;
        settings.workspaceHeight = 320;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.primarySku = "~base";
        ui = Vellum::UserInterfaceManager::GetInstance();
        ui->Init(settings, "~base");
        ui->SetScreenSize(480.0f, 320.0f);
        const std::filesystem::path build = BuildDataMount::Folder();
        for (const auto& entry : std::filesystem::directory_iterator(build / "ui" / "components"))
        {
            files.Put("ui/components/" + entry.path().filename().string(), ReadBuildFile(entry.path()));
        }
        for (const char* name : kScreens)
        {
            PutScreen(name, ScreenFile(name));
        }
    }
    // The UI manager and the screen cache anew (the challenge UI gone), the screen files then changed by
    // change before the controller comes back.
    template <typename Change> void ResetScreens(Change&& change)
    {
        challengeUI.reset();
        // The controller holds screens of the old UI: it goes first and comes back on the new one.
        Pulpstrike::DeleteModeControl();
        cache = Pulpstrike::ScreenCache();
        InitUI();
        Pulpstrike::RegisterGameComponentBuilders();
        change();
        Pulpstrike::CreateModeControl();
        control = Pulpstrike::ChallengeControl::GetCurrent();
    }

    static std::string ReadBuildFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string ScreenFile(const char* name)
    {
        return ReadBuildFile(std::filesystem::path(BuildDataMount::Folder()) / "ui" / "screens" /
                             (std::string(name) + ".uiscreen"));
    }
    void PutScreen(const char* name, const std::string& contents)
    {
        files.Put(std::string("ui/screens/") + name + ".uiscreen", contents);
    }

    // A fresh challenge UI on the controller, set up as the controller's reset does.
    Pulpstrike::ChallengeUI& MakeUI()
    {
        challengeUI = std::make_unique<Pulpstrike::ChallengeUI>();
        challengeUI->Init(control);
        return *challengeUI;
    }
    // The map shown, then left with node chosen as a player's press leaves it (through its own restore of
    // the left state: the fixture's tiers hold no rounds a press could pick), its leaving played out.
    void ChooseOnMap(Pulpstrike::ChallengeUI& screens, int node = 0)
    {
        screens.ShowMap();
        Pulpstrike::ChallengeSaveData left;
        left.uimapstate = Pulpstrike::ChallengeUIMap::kStateLeft;
        left.currentChallenge = node;
        Pulpstrike::ChallengeUIMap& map = screens.GetMap();
        map.SetSelectedChallenge(node);
        map.RestoreState(left);
        for (int i = 0; i < 600 && map.GetState() != Pulpstrike::ChallengeUIMap::kStateLeft; ++i)
        {
            ui->Update(1.0f / 60.0f);
            map.Update();
        }
        ASSERT_EQ(map.GetState(), Pulpstrike::ChallengeUIMap::kStateLeft);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            ui->Update(1.0f / 60.0f);
            challengeUI->Update(control);
        }
    }
    // Frames until the UI reaches state (at most a minute of them); false when it never does.
    bool RunUntilState(int state)
    {
        for (int i = 0; i < 3600 && challengeUI->GetState() != state; ++i)
        {
            Frames(1);
        }
        return challengeUI->GetState() == state;
    }
    // A tier of the chapter: its finale (with a boss) when bonus.
    void SetTier(bool bonus)
    {
        tier = std::make_unique<Pulpstrike::ChallengeTier>();
        TiXmlDocument doc;
        doc.Parse(bonus ? "<tier name=\"finale\" bossId=\"boss\"/>" : "<tier name=\"regular\"/>");
        tier->Read(doc.RootElement(), 0);
        control->SetCurrentTier(tier.get());
    }
    void LoseLives(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            control->GetRunStats().RecordFailure();
        }
    }
    static void SetEvaluation(int evaluation)
    {
        Pulpstrike::ChallengeControl::GetConditions().SetEvaluation(evaluation);
    }
    Vellum::Component* Part(Vellum::Component* screen, const char* path)
    {
        return screen != nullptr ? screen->GetComponent(Vellum::AsciiString(path)) : nullptr;
    }
    static bool Plays(Vellum::Component* part, const char* animation, bool recursive = true)
    {
        return part != nullptr && part->IsAnimationPlaying(Vellum::AsciiString(animation), recursive);
    }
    static bool Shown(Vellum::Component* part) { return part != nullptr && part->IsEnabled(); }

    Vellum::UserInterfaceManager* ui = nullptr;
    Pulpstrike::ScreenCache cache;
    Pulpstrike::ChallengeControl* control = nullptr;
    std::unique_ptr<Pulpstrike::ChallengeTier> tier;
    std::unique_ptr<Pulpstrike::ChallengeUI> challengeUI;
};
} // namespace PulpstrikeTest
