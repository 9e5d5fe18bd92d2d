// A sound manager on a device-less output over a folder of test sounds made at run time (sox and oggenc):
// the fixture the manager, instance and scene tests share.
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/sound/mixer/nullaudiomixerout.h"
#include "engine/sound/soundmanager_vam.h"
#include "engine/types/stringhash.h"
#include "tests/engine/sound/testsounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace VellumTest
{
// The sounds every test may play, made once per test program under a temporary folder mounted as a file
// system ("sound/<name>.ogg" for effects, "Music/<name>.ogg" for music).
class ManagerSoundFolder
{
public:
    static constexpr const char* kMountName = "soundmanagertests";

    ManagerSoundFolder()
    {
        m_ok = RunCommand("command -v sox && command -v oggenc") &&
               // Effects: a short and a long mono tone.
               Make("sound/beep", 1, "synth 0.1 sine 440 vol 0.5") &&
               Make("sound/long", 1, "synth 2 sine 440 vol 0.5") &&
               // Music: one second stereo tracks, a tone on one side only; the first has a loop point.
               Make("Music/left", 2, "synth 1 sine 440 sine 440 vol 0.5 remix 1 0", "-c LOOPSAMPLES=22050") &&
               Make("Music/right", 2, "synth 1 sine 660 sine 660 vol 0.5 remix 0 1");
        Vellum::FileSystemManager::GetInstance()->Mount(
            Vellum::CreateHostFileSystem(m_folder.Path().c_str(), true), Vellum::HashStringNoCase(kMountName),
            5);
    }
    ~ManagerSoundFolder()
    {
        Vellum::FileSystemManager::GetInstance()->Unmount(Vellum::HashStringNoCase(kMountName));
    }

    bool Ok() const { return m_ok; }
    std::string Path(const std::string& relative) const { return m_folder.Path(relative); }

    // Encodes "<stem>.ogg" (relative to the folder) from sox's effect arguments (synth ...) at 44,100 Hz,
    // 16 bits; extra oggenc arguments such as "-c LOOPSAMPLES=22050".
    bool Make(const std::string& stem, int channels, const std::string& synth,
              const std::string& encoder = "")
    {
        const std::filesystem::path ogg = m_folder.Path(stem + ".ogg");
        std::filesystem::create_directories(ogg.parent_path());
        const std::string wav = m_folder.Path(stem + ".wav");
        return RunCommand("sox -D -n -r 44100 -b 16 -c " + std::to_string(channels) + " '" + wav + "' " +
                          synth) &&
               RunCommand("oggenc -Q " + encoder + " -o '" + ogg.string() + "' '" + wav + "'");
    }

private:
    TempFolder m_folder;
    bool m_ok = false;
};

// A fresh manager for each test, initialised on a null output that renders only when the test asks.
class SoundManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_sounds = new ManagerSoundFolder(); }
    static void TearDownTestSuite()
    {
        delete s_sounds;
        s_sounds = nullptr;
    }

    void SetUp() override
    {
        if (!s_sounds->Ok())
        {
            GTEST_SKIP() << "sox or oggenc is missing (scripts/setup installs them)";
        }
        output = new Vellum::Audio::NullAudioMixerOut();
        Vellum::Audio::SetAudioMixerOut(Vellum::SmartPtr<Vellum::Audio::AudioMixerOut>(output.Get()));
        manager.Init("sound", 0x80000, 0);
    }
    void TearDown() override
    {
        manager.Shutdown();
        Vellum::Audio::SetAudioMixerOut({});
    }

    // Renders blocks of 1,470 frames (a thirtieth of a second each).
    void Blocks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            output->Render(Vellum::Audio::AudioMixerOut::kBlockFrames);
        }
    }
    // The samples of the last rendered block (stereo, interleaved).
    const Vellum::s16* LastBlock() const { return output->GetOutputBuffer(); }
    // The loudest sample of the last block.
    int Peak() const
    {
        int peak = 0;
        const Vellum::s16* samples = LastBlock();
        for (Vellum::u32 i = 0; samples != nullptr && i < 2 * Vellum::Audio::AudioMixerOut::kBlockFrames; ++i)
        {
            peak = std::max(peak, std::abs(int(samples[i])));
        }
        return peak;
    }
    Vellum::u32 EffectVoices() const { return Vellum::u32(manager.GetEffectsMixer()->GetVoices().size()); }

    static inline ManagerSoundFolder* s_sounds = nullptr;
    Vellum::SmartPtr<Vellum::Audio::NullAudioMixerOut> output;
    Vellum::SoundManagerVAM manager;
};
} // namespace VellumTest
