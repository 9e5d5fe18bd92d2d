// Test helper of the blade sounds: the game's effect player on a device-less sound manager over the build's
// sounds, with the effects it started (its "SFXPlay: <name>" lines) in order.
#pragma once

#include "game/core/gamework.h"
#include "game/sound/gamesound.h"
#include "game/sound/soundset.h"
#include "tests/game/sound/gamesoundfixture.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <tinyxml.h>
#include <vector>

namespace PulpstrikeTest
{
class BladeSoundTest : public PulpstrikeTest::GameSoundTest
{
protected:
    void SetUp() override
    {
        GameSoundTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        sounds = new Pulpstrike::GameSound(&manager);
        Pulpstrike::gameWork.gameSound = sounds;
    }
    void TearDown() override
    {
        Pulpstrike::gameWork.gameSound = nullptr;
        delete sounds;
        sounds = nullptr;
        GameSoundTest::TearDown();
    }

    // Loads the set from its element's text.
    static void LoadSet(Pulpstrike::SoundSet& set, const std::string& xml)
    {
        TiXmlDocument document;
        document.Parse(xml.c_str());
        ASSERT_FALSE(document.Error()) << xml;
        set.Load(document.RootElement());
    }
    // The effects started since the capture began, in order.
    std::vector<std::string> Started() const
    {
        std::vector<std::string> names;
        for (const auto& report : log.Reports())
        {
            if (report.message.rfind("SFXPlay: ", 0) == 0)
            {
                names.push_back(report.message.substr(9));
            }
        }
        return names;
    }

    Pulpstrike::GameSound* sounds = nullptr;
    VellumTest::ReportCapture log;
};
} // namespace PulpstrikeTest
