// Test helper of the power-ups: the power-up list written by the test into an in-memory mount, a game clock
// in the test's own save record, the manager emptied around each test and its reports captured.
#pragma once

#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/powerups/gamemodifier.h"
#include "game/powerups/powerup.h"
#include "game/powerups/powerupmanager.h"
#include "game/save/savedata.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace PulpstrikeTest
{
// A "power" element of the list.
inline std::string PowerXml(const std::string& name, const std::string& attributes, const std::string& children)
{
    return "<power name=\"" + name + "\" " + attributes + ">" + children + "</power>";
}
// A "time_mod" of length seconds with more attributes and children.
inline std::string TimeModXml(float length, const std::string& attributes = "", const std::string& children = "")
{
    return "<time_mod length=\"" + std::to_string(length) + "\" " + attributes + ">" + children + "</time_mod>";
}

// The first element of xml, parsed into document.
inline const TiXmlElement* ParseElement(TiXmlDocument& document, const std::string& xml)
{
    document.Clear();
    document.Parse(xml.c_str());
    return document.RootElement();
}

class PowerUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetTestedGameWork();
        Pulpstrike::gameWork.saveData = &save;
        save.timer = 60.0f;
        Reset();
    }
    void TearDown() override
    {
        Reset();
        Pulpstrike::gameWork.timeControl = nullptr;
        ResetTestedGameWork();
    }
    static void Reset()
    {
        manager().Release();
        manager().SetDebugOverride(false);
        manager().SetPowerUpDtScale(1.0f);
        manager().ResetFrame();
    }

    static Pulpstrike::PowerUpManager& manager() { return Pulpstrike::PowerUpManager::GetInstance(); }
    static Vellum::u32 Id(const char* name) { return Vellum::HashStringNoCase(name); }
    // Writes the list with these powers in its root and loads it.
    void PutList(const std::string& powers)
    {
        files.Put(Pulpstrike::PowerUpManager::kPowerUpListFile, "<powerInfoFile>" + powers + "</powerInfoFile>");
        manager().Load();
    }
    Pulpstrike::PowerUp* Activate(const char* name, const float* duration = nullptr)
    {
        return manager().ActivatePower(Id(name), Vector3(0.0f, 0.0f, 0.0f), duration);
    }

    Pulpstrike::SaveData save;
    VellumTest::UIDataFiles files;
    VellumTest::ReportCapture log;
};
} // namespace PulpstrikeTest
