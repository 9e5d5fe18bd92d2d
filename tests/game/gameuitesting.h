// Test helper: the UI manager set up as the game's (a 480 x 320 workspace and screen), and the build's own
// compiled UI files read for a test's in-memory data.
#pragma once

#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/game/builddatamount.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace PulpstrikeTest
{
// A fresh UI manager on the game's workspace; returns it.
inline Vellum::UserInterfaceManager* InitGameUI()
{
    VellumTest::ResetUIManager();
    Vellum::UIProjectSettings settings;
    settings.workspaceWidth = 480;
    settings.workspaceHeight = 320;
    settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
    settings.primarySku = "~base";
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    ui->Init(settings, "~base");
    ui->SetScreenSize(480.0f, 320.0f);
    return ui;
}

// The build's file at the path under its folder (empty when missing).
inline std::string ReadBuildFile(const std::string& path)
{
    std::ifstream in(std::filesystem::path(BuildDataMount::Folder()) / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts the build's component definitions (ui/components/) and the named compiled screens into files.
inline void PutBuildScreens(VellumTest::UIDataFiles& files, std::initializer_list<const char*> screens)
{
    const std::filesystem::path folder = std::filesystem::path(BuildDataMount::Folder()) / "ui" / "components";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        files.Put("ui/components/" + entry.path().filename().string(),
                  ReadBuildFile("ui/components/" + entry.path().filename().string()));
    }
    for (const char* screen : screens)
    {
        const std::string path = std::string("ui/screens/") + screen + ".uiscreen";
        files.Put(path, ReadBuildFile(path));
    }
}
} // namespace PulpstrikeTest
