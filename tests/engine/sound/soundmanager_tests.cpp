// The sound manager: its mixer graph and volumes, the preload list, the effect cache and its refusals, silent
// plays of missing effects, the effects pause, the output's suspend and resume, and queues that stay small
// while nothing is mixed.
#include "engine/sound/soundmanager_vam.h"

#include "engine/sound/vellumsound.h"
#include "tests/engine/file/memorymount.h"
#include "tests/engine/sound/support/soundmanagerfixture.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::MemoryMount;
using VellumTest::ReportCapture;
using VellumTest::SoundManagerTest;

namespace
{
// The larger sample of each channel in the last block: {left, right}.
std::pair<int, int> ChannelPeaks(const s16* samples)
{
    int left = 0;
    int right = 0;
    for (u32 frame = 0; samples != nullptr && frame < Audio::AudioMixerOut::kBlockFrames; ++frame)
    {
        left = std::max(left, std::abs(int(samples[2 * frame])));
        right = std::max(right, std::abs(int(samples[2 * frame + 1])));
    }
    return {left, right};
}

class SoundManagerCoreTest : public SoundManagerTest
{
protected:
    // A copy of the short test effect under "sound/<name>.ogg".
    void CopyEffect(const std::string& name)
    {
        std::filesystem::copy_file(s_sounds->Path("sound/beep.ogg"), s_sounds->Path("sound/" + name + ".ogg"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void RemoveEffect(const std::string& name)
    {
        std::filesystem::remove(s_sounds->Path("sound/" + name + ".ogg"));
    }
};
} // namespace

TEST_F(SoundManagerCoreTest, TheGraphPlaysEffectsOnTheOutputAndMusicOnTheMaster)
{
    const SmartPtr<Audio::AudioMixerOut>& out = manager.GetOutput();
    ASSERT_EQ(out.Get(), static_cast<Audio::AudioMixerOut*>(output.Get()));
    Blocks(1);
    EXPECT_TRUE(manager.GetEffectsVoice()->IsOnMixer(out.Get()));
    EXPECT_TRUE(manager.GetMusicVoice()->IsOnMixer(out->GetMasterMixer().Get()));
    EXPECT_EQ(manager.GetEffectsVoice()->GetSound().Get(),
              static_cast<Audio::IVoiceSource*>(manager.GetEffectsMixer().Get()));
    // A second Init changes nothing.
    const SmartPtr<Audio::AudioMixer> effects = manager.GetEffectsMixer();
    EXPECT_TRUE(manager.Init("sound", 0x80000, 0));
    EXPECT_EQ(manager.GetEffectsMixer(), effects);
}

TEST_F(SoundManagerCoreTest, VolumesCarryTheHeadroom)
{
    EXPECT_FLOAT_EQ(manager.GetEffectsVolume(), 0.8f);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.8f);
    struct Case
    {
        const char* what;
        std::function<void(SoundManagerVAM&)> change;
        float effects;
        float music;
    };
    const std::vector<Case> cases = {
        {"music at half", [](SoundManagerVAM& m) { m.SetMusicVolume(0.5f); }, 0.8f, 0.4f},
        {"effects at a quarter", [](SoundManagerVAM& m) { m.SetEffectsVolume(0.25f); }, 0.2f, 0.4f},
        {"effects muted", [](SoundManagerVAM& m) { m.MuteEffects(true); }, 0.0f, 0.4f},
        {"effects unmuted at their level", [](SoundManagerVAM& m) { m.MuteEffects(false); }, 0.2f, 0.4f},
        {"effects full", [](SoundManagerVAM& m) { m.SetEffectsVolume(1.0f); }, 0.8f, 0.4f},
        {"music off", [](SoundManagerVAM& m) { m.SetMusicVolume(0.0f); }, 0.8f, 0.0f},
    };
    for (const Case& c : cases)
    {
        c.change(manager);
        EXPECT_FLOAT_EQ(manager.GetEffectsVolume(), c.effects) << c.what;
        EXPECT_FLOAT_EQ(manager.GetMusicVolume(), c.music) << c.what;
    }
}

TEST_F(SoundManagerCoreTest, ThePreloadListTakesEveryNameEndedByAComma)
{
    struct Case
    {
        const char* list;
        std::vector<std::string> preloaded;
        std::vector<std::string> notPreloaded;
    };
    const std::vector<Case> cases = {
        {"pla,plb,plc", {"pla", "plb"}, {"plc"}},
        {"pma,pmb,pmc,", {"pma", "pmb", "pmc"}, {}},
        // Line breaks and spaces belong to the names next to them.
        {"pna,\npnb,", {"pna"}, {"pnb"}},
        {" poa,pob ,", {}, {"poa", "pob"}},
        {",,", {}, {}},
    };
    for (const Case& c : cases)
    {
        MemoryMount list;
        list.Add("sfx/info.txt", std::string(c.list));
        for (const std::vector<std::string>* names : {&c.preloaded, &c.notPreloaded})
        {
            for (const std::string& name : *names)
            {
                CopyEffect(name);
            }
        }
        SoundManagerVAM other;
        other.Init("sound", 0x80000, 0);
        // What was not preloaded can no longer be loaded: the files are gone.
        for (const std::vector<std::string>* names : {&c.preloaded, &c.notPreloaded})
        {
            for (const std::string& name : *names)
            {
                RemoveEffect(name);
            }
        }
        for (const std::string& name : c.preloaded)
        {
            EXPECT_TRUE(GetSoundData(name.c_str())) << c.list << ": " << name;
        }
        for (const std::string& name : c.notPreloaded)
        {
            EXPECT_FALSE(GetSoundData(name.c_str())) << c.list << ": " << name;
        }
        other.Shutdown();
    }
}

TEST_F(SoundManagerCoreTest, TheCacheKeysOnTheFileAndForgetsMissingNamesWhenTheMountsChange)
{
    CopyEffect("casey");
    const SmartPtr<Audio::ISoundDataSourceCache> first = GetSoundData("Casey");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->SampleRate(), 44100u);
    EXPECT_EQ(first->FrameCount(), 4410u);
    EXPECT_EQ(GetSoundData("CASEY"), first);
    EXPECT_EQ(GetSoundData("casey"), first);

    // A name that cannot be loaded is not looked for again while the mounts stay as they are...
    EXPECT_FALSE(GetSoundData("latecomer"));
    CopyEffect("latecomer");
    EXPECT_FALSE(GetSoundData("latecomer"));
    EXPECT_FALSE(GetSoundData("LateComer"));
    {
        // ...but once they change (the game mounts its data after a sound was asked for) it is found, and
        // what was loaded from the mounts that stay is kept.
        MemoryMount unrelated;
        ASSERT_TRUE(GetSoundData("latecomer"));
        EXPECT_EQ(GetSoundData("casey"), first);
    }

    // A mount that shadows the file gives its own data; when it goes, the data it gave goes with it.
    SmartPtr<Audio::ISoundDataSourceCache> shadowed;
    {
        MemoryMount shadow;
        std::ifstream file(s_sounds->Path("sound/long.ogg"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        shadow.Add("sound/casey.ogg", bytes);
        shadowed = GetSoundData("casey");
        ASSERT_TRUE(shadowed);
        EXPECT_NE(shadowed, first);
        EXPECT_EQ(shadowed->FrameCount(), 2u * 44100u);
    }
    EXPECT_EQ(GetSoundData("casey"), first);
    EXPECT_EQ(shadowed->GetReferenceCount(), 1) << "the cache let go of what the unmounted file system gave";
}

TEST_F(SoundManagerCoreTest, ShutdownFreesEverythingTheCacheDecoded)
{
    CopyEffect("freed");
    const SmartPtr<Audio::ISoundDataSourceCache> kept = GetSoundData("freed");
    ASSERT_TRUE(kept);
    EXPECT_FALSE(GetSoundData("notyet"));
    EXPECT_GE(kept->GetReferenceCount(), 2);
    manager.Shutdown();
    EXPECT_EQ(kept->GetReferenceCount(), 1) << "only this test holds the data now";
    CopyEffect("notyet");
    EXPECT_TRUE(GetSoundData("notyet")) << "a failure is forgotten too";
    EXPECT_NE(GetSoundData("freed"), kept) << "decoded afresh";
    manager.Init("sound", 0x80000, 0);
}

TEST_F(SoundManagerCoreTest, NamesThatLeaveTheSoundFolderOrOverflowThePathAreMissing)
{
    struct Case
    {
        std::string name;
        const char* logged;
    };
    // The first two would reach the real "sound/beep.ogg" if they were followed.
    const std::vector<Case> cases = {
        {"../sound/beep", "leaves the sound folder"},
        {"x/../../sound/beep", "leaves the sound folder"},
        {"..\\sound\\beep", "leaves the sound folder"},
        {"/etc/passwd", "leaves the sound folder"},
        {"", "leaves the sound folder"},
        {std::string(246, 'b'), "too long for a path"}, // "sound/" + 246 + ".ogg" leaves no room for the zero
    };
    // The cache remembers a refused name for the life of the process: only its first request is logged, and
    // a repeated run of this test gets the remembered empty answer without a word.
    static std::set<std::string> s_requested;
    for (const Case& c : cases)
    {
        const bool first = s_requested.insert(c.name).second;
        ReportCapture capture;
        EXPECT_FALSE(GetSoundData(c.name.c_str())) << c.name;
        EXPECT_EQ(capture.MessageContains(c.logged), first) << c.name;
    }
    // One character shorter fits, and is simply not there.
    ReportCapture capture;
    EXPECT_FALSE(GetSoundData(std::string(245, 'b').c_str()));
    EXPECT_FALSE(capture.MessageContains("too long"));
}

TEST_F(SoundManagerCoreTest, PlayingAnEffectThatCannotBeLoadedIsSilent)
{
    VellumSound* sound = manager.CreateSound();
    manager.PlaySound("long", 0, sound, 64, 0.0f);
    ReportCapture capture;
    manager.PlaySound("no-such-effect", 0, nullptr, 64, 0.5f);
    // Into an instance, the missing sound still replaces what it held.
    manager.PlaySound("no-such-effect", 0, sound, 64, 0.5f);
    EXPECT_EQ(capture.Interleaved(), "");
    EXPECT_EQ(capture.Reports().size(), 0u);
    EXPECT_FALSE(sound->IsLoaded());
    Blocks(1);
    EXPECT_EQ(EffectVoices(), 0u);
}

TEST_F(SoundManagerCoreTest, PausingEffectsSilencesThemWhileMusicGoesOn)
{
    manager.PlayMusic("Music/left");
    VellumSound* sound = manager.CreateSound();
    manager.PlaySound("long", 0, sound, 64, 0.0f);
    Blocks(2);
    // The effect is mono (both channels); the music is on the left only.
    EXPECT_GT(ChannelPeaks(LastBlock()).second, 8000);
    manager.PauseEffects();
    Blocks(1);
    EXPECT_GT(ChannelPeaks(LastBlock()).first, 8000);
    EXPECT_LT(ChannelPeaks(LastBlock()).second, 300);
    EXPECT_TRUE(sound->IsPaused() == false && sound->IsActive()); // the group is paused, not the instance
    manager.ResumeEffects();
    Blocks(1);
    EXPECT_GT(ChannelPeaks(LastBlock()).second, 8000);
}

TEST_F(SoundManagerCoreTest, SuspendingTheOutputHaltsItUntilResumed)
{
    manager.SuspendOutput();
    EXPECT_TRUE(output->IsStopped());
    EXPECT_EQ(output->Render(1470), nullptr);
    manager.ResumeOutput();
    EXPECT_NE(output->Render(1470), nullptr);
}

TEST_F(SoundManagerCoreTest, ShutdownTakesTheGroupsOffTheSharedOutput)
{
    manager.PlayMusic("Music/left");
    manager.PlaySound("long", 0, nullptr, 64, 0.0f);
    Blocks(1);
    manager.Shutdown();
    EXPECT_FALSE(manager.GetEffectsMixer());
    EXPECT_EQ(manager.GetSoundCount(), 0);
    Blocks(1);
    ASSERT_EQ(output->GetVoices().size(), 1u); // the master voice
    EXPECT_TRUE(output->GetMasterMixer()->GetVoices().empty());
    EXPECT_EQ(Peak(), 0);
    // Playing afterwards is harmless and silent.
    manager.PlaySound("beep", 0, nullptr, 64, 0.0f);
    Blocks(1);
    EXPECT_EQ(Peak(), 0);
}

TEST_F(SoundManagerCoreTest, WhileNothingIsMixedTheQueuesStaySmall)
{
    // A halted output stands for one without a device: nothing applies the queued changes.
    manager.SuspendOutput();
    VellumSound* channel = manager.CreateSound();
    for (int i = 0; i < 200; ++i)
    {
        manager.PlaySound("beep", 0, nullptr, 64, 0.0f);
        manager.PlaySound("beep", 0, channel, 64, 0.0f);
        channel->Stop(0.0f);
        channel->Play();
        manager.PlayMusic("Music/left");
        manager.PlayMusic("Music/right", 1.0f);
        manager.StopMusic();
        manager.PlayMusic("Music/left", 0.5f);
    }
    EXPECT_LE(manager.GetEffectsMixer()->GetQueuedChangeCount(), 2 * VellumSound::kMaxEffectVoices);
    EXPECT_LE(manager.GetMusicMixer()->GetQueuedChangeCount(), 1u);
    EXPECT_LE(output->GetMasterMixer()->GetQueuedChangeCount(), 1u);
    EXPECT_LE(output->GetQueuedChangeCount(), 2u);

    manager.ResumeOutput();
    Blocks(2);
    EXPECT_LE(EffectVoices(), VellumSound::kMaxEffectVoices);
    // One music track, on the music mixer Init made: no nesting piled up.
    ASSERT_EQ(manager.GetMusicMixer()->GetVoices().size(), 1u);
    EXPECT_EQ(output->GetMasterMixer()->GetVoices().size(), 1u);
    EXPECT_GT(Peak(), 0);
}
