// Test fixture for the menu screens: the compiled menu screens of the build over a UI manager of 480 x 320,
// the game's component builders, a screen cache and a HUD in gameWork, on a play field with sound.
#pragma once

#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/gametask/gametask.h"
#include "game/hud/hud.h"
#include "game/modes/modecontrol.h"
#include "game/screens/newsscreen.h"
#include "tests/game/builddatamount.h"
#include "tests/game/entities/fruittesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace PulpstrikeTest
{
// Derived fixtures call this SetUp before their own work and this TearDown after it. gameWork
// holds plain pointers to the cache and HUD members here, so they are valid only between the two.
class MenuScreenTest : public FruitPlayTest
{
protected:
    // SetUp copies just these screens into the test's files; a test that opens another page needs
    // its name added.
    static constexpr const char* kScreens[] = {"mainscreen", "gamemode", "pause", "about", "extras", "newsscreen"};

    void SetUp() override
    {
        FruitPlayTest::SetUp();
        // The manager is a singleton, so it is reset before use to drop what an earlier test left,
        // and ui is fetched only afterwards.
        VellumTest::ResetUIManager();
        Vellum::UIProjectSettings settings;
        settings.workspaceWidth = 480;
        settings.workspaceHeight = 320;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.primarySku = "~base";
        ui = Vellum::UserInterfaceManager::GetInstance();
        ui->Init(settings, "~base");
        ui->SetScreenSize(480.0f, 320.0f);
        namespace fs = std::filesystem;
        const fs::path build = BuildDataMount::Folder();
        for (const auto& entry : fs::directory_iterator(build / "ui" / "components"))
        {
            files.Put("ui/components/" + entry.path().filename().string(), Read(entry.path()));
        }
        for (const char* screen : kScreens)
        {
            PutScreen(screen);
        }
        Pulpstrike::RegisterGameComponentBuilders();
        Pulpstrike::gameWork.screenCache = &cache;
        Pulpstrike::gameWork.hud = &hud;
        Pulpstrike::NewsScreen::ClearNewsState();
        // Comes last, so that tests searching the log do not find messages from the setup.
        log.Clear();
    }
    void TearDown() override
    {
        // The controls go first, while the cache, the mode controller and the UI manager they may
        // refer to still exist.
        hud.Clear();
        Pulpstrike::gameWork.hud = nullptr;
        Pulpstrike::gameWork.mainScreen = nullptr;
        Pulpstrike::gameWork.newsFeed = nullptr;
        Pulpstrike::NewsScreen::ClearNewsState();
        Pulpstrike::DeleteModeControl();
        Pulpstrike::gameWork.screenCache = nullptr;
        VellumTest::ResetUIManager();
        FruitPlayTest::TearDown();
    }
    static std::string Read(const std::filesystem::path& path)
    {
        // Binary mode keeps the compiled bytes unchanged. A file that cannot be opened gives an
        // empty string, not an error.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The compiled screen from under name (another screen's file in its place when from is given).
    void PutScreen(const std::string& name, const std::string& from = "")
    {
        const std::string source = from.empty() ? name : from;
        files.Put("ui/screens/" + name + ".uiscreen",
                  Read(std::filesystem::path(BuildDataMount::Folder()) / "ui" / "screens" / (source + ".uiscreen")));
    }
    // A frame of the menus: the UI, then the HUD's controls.
    void Frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            // The UI goes first, so what its animations and events change is seen by the HUD's
            // controls in the same frame.
            ui->Update(dt);
            hud.Update(dt);
        }
    }
    // Gives null for a path that is not found, which callers have to check before casting.
    Vellum::Component* Find(const char* path) { return ui->GetComponent(Vellum::AsciiString(path)); }
    template <typename T> size_t CountControls() const
    {
        size_t n = 0;
        for (Pulpstrike::HUDControl* control : hud.GetControls())
        {
            // Finished controls are left out even while still in the list, so a count of 0 can
            // mean closed and not yet deleted. Types derived from T count as well.
            n += dynamic_cast<T*>(control) != nullptr && !control->IsFinished() ? 1 : 0;
        }
        return n;
    }

    Vellum::UserInterfaceManager* ui = nullptr;
    Pulpstrike::ScreenCache cache;
    Pulpstrike::HUD hud;
};
} // namespace PulpstrikeTest
