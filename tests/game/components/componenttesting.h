// Test helper for the game's components: a live UI manager (480 x 320 display, one screen) with the game's
// builders registered, gameWork reset around the test, and the game's effect player on a device-less sound
// manager whose "SFXPlay: <name>" lines count the sounds played through PlaySFX.
#pragma once

#include "engine/sound/mixer/nullaudiomixerout.h"
#include "engine/sound/soundmanager_vam.h"
#include "game/gametask/gametask.h"
#include "game/sound/gamesound.h"
#include "tests/engine/userinterface/componentvisualtesting.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <string>
#include <vector>

namespace PulpstrikeTest
{
class GameComponentTest : public VellumTest::UIVisualTest
{
protected:
    GameComponentTest()
    {
        ResetTestedGameWork();
        Pulpstrike::gameWork.saveData = &save;
        Pulpstrike::RegisterGameComponentBuilders();
    }
    ~GameComponentTest() override
    {
        StopSounds();
        ResetTestedGameWork();
    }

    // The effect player, from now until the test ends.
    void StartSounds()
    {
        output = new Vellum::Audio::NullAudioMixerOut();
        Vellum::Audio::SetAudioMixerOut(Vellum::SmartPtr<Vellum::Audio::AudioMixerOut>(output.Get()));
        soundManager.Init("sound", 0x80000, 0);
        sounds = new Pulpstrike::GameSound(&soundManager);
        Pulpstrike::gameWork.gameSound = sounds;
    }
    void StopSounds()
    {
        if (sounds == nullptr)
        {
            return;
        }
        Pulpstrike::gameWork.gameSound = nullptr;
        delete sounds;
        sounds = nullptr;
        soundManager.Shutdown();
        Vellum::Audio::SetAudioMixerOut({});
    }
    // The effects logged as played since the capture began, in order.
    std::vector<std::string> Played() const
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
    template <typename T> T* Make(Vellum::Component* parent, const char* id, const char* type)
    {
        Vellum::Component* made = Add(parent, id, type);
        return made != nullptr ? made->Cast<T>() : nullptr;
    }

    Pulpstrike::SaveData save;
    Vellum::SmartPtr<Vellum::Audio::NullAudioMixerOut> output;
    Vellum::SoundManagerVAM soundManager;
    Pulpstrike::GameSound* sounds = nullptr;
    VellumTest::ReportCapture log;
};
} // namespace PulpstrikeTest
