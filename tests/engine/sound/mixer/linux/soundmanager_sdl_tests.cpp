// The sound manager on the SDL2 output: with its render thread mixing while the main thread plays effects,
// instances, music and cross-fades (also what the thread-sanitizer build checks), and without any device.
#include "engine/sound/mixer/linux/sdlaudiomixerout.h"
#include "engine/sound/soundmanager_vam.h"
#include "engine/sound/vellumsound.h"
#include "tests/engine/sound/support/soundmanagerfixture.h"
#include "tests/support/reportcapture.h"
#include "tests/support/waituntil.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Vellum;
using VellumTest::ManagerSoundFolder;
using VellumTest::ReportCapture;
using VellumTest::TempFolder;
using VellumTest::WaitUntil;

namespace
{
// Each test gets its own output, manager and temporary folder, while the generated sounds are
// built once for the suite and shared through a static pointer. A test picks the driver through
// Open, and TearDown takes the manager and the registered output down again, so the next test
// starts from a clean environment.
class SoundManagerOnSdl : public ::testing::Test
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
            // A skip here leaves out the test body, but gtest still runs TearDown, so Shutdown is
            // also called on a manager that never had Init.
            GTEST_SKIP() << "sox or oggenc is missing (scripts/setup installs them)";
        }
    }
    void TearDown() override
    {
        // The manager shuts down while the output is still registered; only then is the
        // registration cleared. The fixture's own pointer keeps the device alive past both steps.
        manager.Shutdown();
        Audio::SetAudioMixerOut({});
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIODELAY");
    }
    // Opens the output on the given driver and hands it to a fresh manager; the result of Init.
    bool Open(const char* driver)
    {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        device = new Audio::SdlAudioMixerOut();
        const bool opened = device->Init(44100);
        // A second smart pointer is built from the raw pointer, so both must share one count kept
        // in the object. The output is registered before the manager's Init, and also when opening
        // the device failed, because the test without a device needs a working manager.
        Audio::SetAudioMixerOut(SmartPtr<Audio::AudioMixerOut>(device.Get()));
        manager.Init("sound", 0x80000, 0);
        return opened;
    }

    static inline ManagerSoundFolder* s_sounds = nullptr;
    // Members are destroyed in reverse order, so the folder that receives the device's file
    // outlives the manager and the device.
    TempFolder folder;
    SmartPtr<Audio::SdlAudioMixerOut> device;
    SoundManagerVAM manager;
};
} // namespace

TEST_F(SoundManagerOnSdl, EffectsAndMusicPlayWhileTheRenderThreadMixes)
{
    ::setenv("SDL_DISKAUDIOFILE", folder.Path("device.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1); // as fast as the mixer renders
    ASSERT_TRUE(Open("disk"));
    VellumSound* channel = manager.CreateSound();
    manager.PlayMusic("Music/left");
    manager.SetMusicVolume(0.5f);
    for (int i = 0; i < 20; ++i)
    {
        manager.PlaySound("beep", 0, nullptr, 64, 0.0f);
        manager.PlaySound("beep", 0, channel, 64, 0.5f);
        channel->SetVolume(0.5f);
        manager.SetEffectsVolume(0.75f);
        // The first track is left, even rounds ask for right and odd ones for left, so each call
        // changes the track. Round 19 ends on left.
        manager.PlayMusic(i % 2 == 0 ? "Music/right" : "Music/left", 0.05f);
    }
    channel->Stop(0.05f);
    // Everything that was started ends by itself: the effects, the faded instance and the faded tracks.
    const SmartPtr<Audio::AudioMixer> effects = manager.GetEffectsMixer();
    EXPECT_TRUE(WaitUntil([&] { return effects->GetVoiceCount() == 0; }));
    // Checked without waiting: once the effects mixer has no voices, the instance must already
    // report that it has ended.
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_TRUE(WaitUntil([&] { return device->GetMasterMixer()->GetVoiceCount() == 1; }));
    // The last track asked for keeps playing, so the count settles at 1 and reaches 0 only after
    // StopMusic.
    EXPECT_TRUE(WaitUntil([&] { return manager.GetMusicMixer()->GetVoiceCount() == 1; }));
    manager.StopMusic();
    EXPECT_TRUE(WaitUntil([&] { return manager.GetMusicMixer()->GetVoiceCount() == 0; }));
    EXPECT_GT(device->GetBlocksRendered(), 0u);
}

TEST_F(SoundManagerOnSdl, WithoutADeviceEverythingQueuesSilentlyAndStaysSmall)
{
    {
        ReportCapture capture;
        ASSERT_FALSE(Open("no-such-audio-driver"));
    }
    VellumSound* channel = manager.CreateSound();
    for (int i = 0; i < 100; ++i)
    {
        manager.PlaySound("beep", 0, nullptr, 64, 0.0f);
        manager.PlaySound("long", 0, channel, 64, 0.0f);
        channel->Stop(0.0f);
        channel->Play();
        manager.PlayMusic("Music/left");
        manager.PlayMusic("Music/right", 1.0f);
    }
    EXPECT_TRUE(channel->IsPlaying());
    // No block is rendered here, so no render thread takes changes off the queues. The limits do
    // not depend on the 100 rounds: 200 PlayMusic calls, for example, may leave at most one queued
    // change in the music mixer.
    EXPECT_LE(manager.GetEffectsMixer()->GetQueuedChangeCount(), 2 * VellumSound::kMaxEffectVoices);
    EXPECT_LE(manager.GetMusicMixer()->GetQueuedChangeCount(), 1u);
    EXPECT_LE(device->GetMasterMixer()->GetQueuedChangeCount(), 1u);
    EXPECT_EQ(device->GetBlocksRendered(), 0u);
}
