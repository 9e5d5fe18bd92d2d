// The game's effect player: one-shots and looping channels, the combo calls held until they end or are
// stopped, the volume rule, finished callbacks, release, pause and resume (with the platform's interruption),
// the silence query and the sound setting.
#include "game/core/gamework.h"
#include "game/game.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"
#include "game/sound/preloadsounds.h"

#include "engine/sound/mixer/mixermath.h"
#include "engine/sound/soundmanager_vam.h"
#include "tests/game/sound/gamesoundfixture.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Vellum;
using Pulpstrike::GameSound;
using Pulpstrike::IgnoreSoundFinished;
using Pulpstrike::SoundFinishedCallback;
using VellumTest::ReportCapture;

namespace
{
class GameSoundPlayerTest : public PulpstrikeTest::GameSoundTest
{
protected:
    VellumSound*
    PlayLoop(GameSound& sounds, const char* name, float weight = 1.0f, float volume = 1.0f,
             const SoundFinishedCallback& onFinished = SoundFinishedCallback(&IgnoreSoundFinished))
    {
        return sounds.PlaySFX(name, weight, volume, onFinished, 0.0f);
    }
};

// A finished callback that counts its calls, records the instance and answers as told.
struct FinishRecorder
{
    bool Finished(VellumSound* sound)
    {
        seen.push_back(sound);
        return answer;
    }
    SoundFinishedCallback Callback() { return SoundFinishedCallback(this, &FinishRecorder::Finished); }

    bool answer = false;
    std::vector<VellumSound*> seen;
};

// A sound manager whose platform can be told to take the sound away.
class InterruptibleManager : public SoundManagerVAM
{
public:
    bool IsInterrupted() const override { return interrupted; }
    bool interrupted = false;
};
} // namespace

TEST_F(GameSoundPlayerTest, LoopsPlayOnChannelsAndOneShotsAreForgotten)
{
    GameSound sounds(&manager);
    VellumSound* fuse = PlayLoop(sounds, "Bomb-Fuse");
    ASSERT_NE(fuse, nullptr);
    // Names compare without case; every looping effect gets a channel of its own.
    for (const char* loop : {"SLOT_SPIN_LP", "bean-lp", "Pome-LP"})
    {
        EXPECT_NE(PlayLoop(sounds, loop), nullptr) << loop;
    }
    EXPECT_EQ(sounds.PlayEffect("button-press", 1.0f, 1.0f, &IgnoreSoundFinished, 0.0f), nullptr);
    Blocks(1);
    EXPECT_EQ(sounds.GetUsedChannelCount(), 4);
    // The one-shot plays nonetheless, beside the four loops.
    EXPECT_EQ(EffectVoices(), 5u);
    EXPECT_TRUE(fuse->IsPlaying());
    EXPECT_TRUE(sounds.IsEffectPlaying("bomb-fuse"));
    EXPECT_FALSE(sounds.IsEffectPlaying("button-press"));
}

TEST_F(GameSoundPlayerTest, ThirtyTwoLoopsTakeEveryChannelAndTheNextIsRefused)
{
    GameSound sounds(&manager);
    for (int i = 0; i < GameSound::kChannelCount; ++i)
    {
        ASSERT_NE(PlayLoop(sounds, "Bomb-Fuse"), nullptr) << i;
    }
    EXPECT_EQ(PlayLoop(sounds, "Bomb-Fuse"), nullptr);
    EXPECT_EQ(sounds.GetUsedChannelCount(), GameSound::kChannelCount);
}

TEST_F(GameSoundPlayerTest, NothingPlaysWhileDisabledOrSilencedOrUnknown)
{
    GameSound sounds(&manager);
    sounds.SetEnabled(false);
    EXPECT_EQ(PlayLoop(sounds, "Bomb-Fuse"), nullptr);
    sounds.PlayEffect("button-press", 1.0f, 1.0f, &IgnoreSoundFinished, 0.0f);
    sounds.SetEnabled(true);

    bool silenced = true;
    struct Query
    {
        bool* flag;
        bool Ask() { return *flag; }
    } query{&silenced};
    sounds.SetSilenceQuery(Delegate0<bool>(&query, &Query::Ask));
    {
        ReportCapture capture;
        EXPECT_EQ(PlayLoop(sounds, "Bomb-Fuse"), nullptr);
        EXPECT_TRUE(capture.HasMessage("SFXPlay: Bomb-Fuse"));
    }
    // PlayEffect does not ask.
    EXPECT_NE(sounds.PlayEffect("bean-lp", 1.0f, 1.0f, &IgnoreSoundFinished, 0.0f), nullptr);
    silenced = false;

    // A sound without a file is silent, and logs nothing beyond the play line.
    ReportCapture capture;
    EXPECT_EQ(sounds.PlayEffect("no-such-effect", 1.0f, 1.0f, &IgnoreSoundFinished, 0.0f), nullptr);
    EXPECT_EQ(capture.Output(), "");
    EXPECT_EQ(capture.Reports().size(), 0u);
    Blocks(1);
    EXPECT_EQ(sounds.GetUsedChannelCount(), 1);
    EXPECT_EQ(EffectVoices(), 1u);
}

TEST_F(GameSoundPlayerTest, TheVolumeRuleWeighsTheEffectsLevel)
{
    struct Case
    {
        float level;
        float weight;
        float volume;
        float expected;
    };
    const Case cases[] = {
        {1.0f, 0.3f, 0.8f, 0.8f}, // at full level the weight does not matter
        {0.5f, 1.0f, 1.0f, 0.5f}, // weight 1 multiplies by the level
        {0.5f, 0.0f, 1.0f, 1.0f}, // weight 0 ignores it
        {0.5f, 0.5f, 0.8f, 0.6f}, // (1 - 0.5 x 0.5) x 0.8
        {0.0f, 1.0f, 0.7f, 0.0f},
    };
    for (const Case& c : cases)
    {
        GameSound sounds(&manager);
        sounds.SetEffectsLevel(c.level);
        VellumSound* fuse = PlayLoop(sounds, "Bomb-Fuse", c.weight, c.volume);
        ASSERT_NE(fuse, nullptr);
        EXPECT_FLOAT_EQ(fuse->GetVoice()->GetVolume(), c.expected) << c.level << " " << c.weight;
    }
}

TEST_F(GameSoundPlayerTest, UpdateLevelsTheChannelsAgainAfterTheEffectsLevelChanges)
{
    GameSound sounds(&manager);
    VellumSound* weighted = PlayLoop(sounds, "Bomb-Fuse", 1.0f, 0.8f);
    VellumSound* unweighted = PlayLoop(sounds, "bean-lp", 0.0f, 0.8f);
    Blocks(1);
    // Callers may set a channel's volume themselves; a weighted channel takes the rule's again.
    unweighted->SetVolume(0.3f);
    sounds.SetEffectsLevel(0.5f);
    sounds.Update();
    EXPECT_FLOAT_EQ(weighted->GetVoice()->GetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(unweighted->GetVoice()->GetVolume(), 0.3f);
}

TEST_F(GameSoundPlayerTest, AStoppedChannelIsFreedUnlessItsCallbackHoldsIt)
{
    GameSound sounds(&manager);
    FinishRecorder first;
    FinishRecorder second;
    first.answer = true;
    VellumSound* a = PlayLoop(sounds, "Bomb-Fuse", 1.0f, 1.0f, first.Callback());
    VellumSound* b = PlayLoop(sounds, "bean-lp", 1.0f, 1.0f, second.Callback());
    Blocks(1);
    sounds.Update();
    EXPECT_TRUE(first.seen.empty()) << "a playing loop is not finished";

    a->Stop(0.0f);
    b->Stop(0.0f);
    Blocks(1);
    // The first channel's callback keeps it, and the later channels wait for the next frame.
    sounds.Update();
    EXPECT_EQ(first.seen, std::vector<VellumSound*>{a});
    EXPECT_TRUE(second.seen.empty());
    EXPECT_EQ(sounds.GetUsedChannelCount(), 2);

    first.answer = false;
    sounds.Update();
    EXPECT_EQ(first.seen.size(), 2u);
    EXPECT_EQ(second.seen, std::vector<VellumSound*>{b});
    EXPECT_EQ(sounds.GetUsedChannelCount(), 0);
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_FALSE(sounds.IsEffectPlaying("Bomb-Fuse"));
}

TEST_F(GameSoundPlayerTest, ReleaseFreesOnlyTheChannelOfThatSoundAndName)
{
    GameSound sounds(&manager);
    VellumSound* fuse = PlayLoop(sounds, "Bomb-Fuse");
    VellumSound* bean = PlayLoop(sounds, "bean-lp");
    Blocks(1);
    {
        ReportCapture capture;
        sounds.Release(fuse, "bean-lp");
        EXPECT_TRUE(capture.HasMessage("GameSound::Release failed (bean-lp)"));
    }
    EXPECT_EQ(sounds.GetUsedChannelCount(), 2);
    EXPECT_TRUE(fuse->IsPlaying());

    sounds.Release(fuse, "BOMB-FUSE");
    Blocks(1);
    EXPECT_EQ(sounds.GetUsedChannelCount(), 1);
    EXPECT_EQ(EffectVoices(), 1u);
    EXPECT_TRUE(bean->IsPlaying());
    // The freed channel is the first one a new loop takes.
    EXPECT_EQ(PlayLoop(sounds, "slot_spin_lp"), fuse);
}

// A kept loop instance outlives its channel's freeing and may come back under another loop's name: Holds
// tells a live one from one whose channel went away or to another effect.
TEST_F(GameSoundPlayerTest, HoldsOnlyWhileTheChannelStillPlaysThatSoundUnderThatName)
{
    GameSound sounds(&manager);
    VellumSound* fuse = PlayLoop(sounds, "Bomb-Fuse");
    ASSERT_NE(fuse, nullptr);
    EXPECT_TRUE(sounds.Holds(fuse, "bomb-fuse"));
    EXPECT_FALSE(sounds.Holds(fuse, "bean-lp"));
    EXPECT_FALSE(sounds.Holds(nullptr, "Bomb-Fuse"));
    EXPECT_FALSE(sounds.Holds(fuse, nullptr));

    sounds.Release(fuse, "Bomb-Fuse");
    EXPECT_FALSE(sounds.Holds(fuse, "Bomb-Fuse"));

    ASSERT_EQ(PlayLoop(sounds, "Bomb-Fuse"), fuse);
    sounds.StopAll();
    EXPECT_FALSE(sounds.Holds(fuse, "Bomb-Fuse"));
    // The freed channel goes to the next loop: the same instance, now the bean's.
    ASSERT_EQ(PlayLoop(sounds, "bean-lp"), fuse);
    EXPECT_FALSE(sounds.Holds(fuse, "Bomb-Fuse"));
    EXPECT_TRUE(sounds.Holds(fuse, "bean-lp"));
}

TEST_F(GameSoundPlayerTest, PauseAllHoldsTheChannelsUntilResumeAll)
{
    GameSound sounds(&manager);
    VellumSound* fuse = PlayLoop(sounds, "Bomb-Fuse");
    Blocks(1);
    VellumSound* spin = PlayLoop(sounds, "slot_spin_lp");
    // Paused before the mixer has taken it: still a held sound, not one that has finished.
    sounds.PauseAll();
    sounds.Update();
    Blocks(1);
    sounds.Update();
    EXPECT_EQ(sounds.GetUsedChannelCount(), 2);
    EXPECT_TRUE(fuse->IsPaused());
    EXPECT_TRUE(spin->IsPaused());

    sounds.ResumeAll();
    EXPECT_TRUE(fuse->IsPlaying());
    EXPECT_TRUE(spin->IsPlaying());
}

// The program suspended and resumed by the platform: the game object pauses the game's effects, then plays
// them again and has the music start anew.
TEST_F(GameSoundPlayerTest, TheGamesSuspendPausesItsEffectsAndItsResumePlaysThemAndRestartsTheMusic)
{
    GameSound sounds(&manager);
    Pulpstrike::gameWork.gameSound = &sounds;
    // The game's music player plays through the program's own manager, here on the same null output.
    struct ProgramManager
    {
        ProgramManager() { SoundManager::GetInstance()->Init("sound", 0x80000, 0); }
        ~ProgramManager() { SoundManager::GetInstance()->Shutdown(); }
    } programManager;
    Pulpstrike::MusicPlayer& music = Pulpstrike::MusicPlayer::GetInstance();
    music.SetTrack("Music-menu");
    music.Update(0.1f);
    ASSERT_TRUE(music.IsStarted());
    VellumSound* fuse = PlayLoop(sounds, "Bomb-Fuse");
    Blocks(1);
    {
        Pulpstrike::Game game;
        game.Suspend();
        EXPECT_TRUE(fuse->IsPaused());
        game.Resume();
        EXPECT_TRUE(fuse->IsPlaying());
        EXPECT_FALSE(music.IsStarted()) << "the next update starts the track again";
    }
    Pulpstrike::gameWork.gameSound = nullptr;
}

TEST_F(GameSoundPlayerTest, AResumeWaitsWhileThePlatformHasTakenTheSound)
{
    InterruptibleManager platform;
    platform.Init("Sound/Pulpstrike", 0, 0);
    {
        GameSound sounds(&platform);
        VellumSound* fuse = PlayLoop(sounds, "Bomb-Fuse");
        Blocks(1);
        sounds.PauseAll();
        platform.interrupted = true;
        sounds.ResumeAll();
        EXPECT_TRUE(sounds.IsResumePending());
        sounds.Update();
        EXPECT_TRUE(fuse->IsPaused());

        platform.interrupted = false;
        sounds.Update();
        EXPECT_FALSE(sounds.IsResumePending());
        EXPECT_TRUE(fuse->IsPlaying());
    }
    platform.Shutdown();
}

TEST_F(GameSoundPlayerTest, PauseEffectFindsTheFirstChannelByNameOrId)
{
    GameSound sounds(&manager);
    VellumSound* first = PlayLoop(sounds, "Bomb-Fuse");
    VellumSound* second = PlayLoop(sounds, "Bomb-Fuse");
    Blocks(1);
    EXPECT_TRUE(sounds.PauseEffect("bomb-fuse"));
    EXPECT_TRUE(first->IsPaused());
    EXPECT_TRUE(second->IsPlaying());
    // A channel that no longer plays is still found.
    EXPECT_TRUE(sounds.PauseEffect(HashStringNoCase("Bomb-Fuse")));
    EXPECT_FALSE(sounds.PauseEffect("bean-lp"));
    EXPECT_FALSE(sounds.PauseEffect("button-press"));
}

TEST_F(GameSoundPlayerTest, ACallOfAComboIsHeldWhileItPlaysSoTheNextCanCutItShort)
{
    GameSound sounds(&manager);
    EXPECT_EQ(sounds.PlaySFX("combo-1", 0.25f, 1.0f, SoundFinishedCallback(), 1.0f), nullptr)
        << "the caller gets nothing, as for any one-shot";
    Blocks(1);
    EXPECT_EQ(sounds.GetUsedChannelCount(), 1);
    EXPECT_TRUE(sounds.IsEffectPlaying("Combo-1"));
    EXPECT_EQ(EffectVoices(), 1u);
    // Stopped by name: silent and its channel free at once.
    EXPECT_TRUE(sounds.StopEffectByName("COMBO-1"));
    Blocks(1);
    EXPECT_EQ(sounds.GetUsedChannelCount(), 0);
    EXPECT_EQ(EffectVoices(), 0u);
    EXPECT_FALSE(sounds.StopEffectById(HashStringNoCase("combo-1"))) << "nothing holds it any more";
    // Left to play out, a call frees its channel by itself.
    sounds.PlaySFX("combo-2", 0.25f, 1.0f, SoundFinishedCallback(), 0.0f);
    for (int block = 0; block < 60 && sounds.IsEffectPlaying("combo-2"); ++block)
    {
        Blocks(1);
        sounds.Update();
    }
    sounds.Update();
    EXPECT_EQ(sounds.GetUsedChannelCount(), 0);
}

TEST_F(GameSoundPlayerTest, StopAllSilencesAndFreesEveryChannel)
{
    GameSound sounds(&manager);
    PlayLoop(sounds, "Bomb-Fuse");
    PlayLoop(sounds, "bean-lp");
    Blocks(1);
    sounds.PauseAll();
    sounds.StopAll();
    Blocks(1);
    EXPECT_EQ(sounds.GetUsedChannelCount(), 0);
    EXPECT_EQ(EffectVoices(), 0u);
    // Nothing is left for a resume: no channel warns about a sound it no longer has.
    ReportCapture capture;
    sounds.ResumeAll();
    EXPECT_EQ(capture.Output(), "");
}

TEST_F(GameSoundPlayerTest, TheChannelsGoBackToTheSoundManager)
{
    const s32 before = manager.GetSoundCount();
    {
        GameSound sounds(&manager);
        EXPECT_EQ(manager.GetSoundCount(), before + GameSound::kChannelCount);
        PlayLoop(sounds, "Bomb-Fuse");
        Blocks(1);
    }
    Blocks(1);
    EXPECT_EQ(manager.GetSoundCount(), before);
    EXPECT_EQ(EffectVoices(), 0u);
}

namespace
{
// One of the game's effects, decoded, with its loudest sample.
struct DecodedEffect
{
    std::string name;
    u32 channels = 0;
    std::vector<s16> samples;
    int peak = 0;
};

// Every preloaded effect of the build, loudest first.
std::vector<DecodedEffect> EffectsByPeak()
{
    std::vector<DecodedEffect> effects;
    for (const std::string& name : Pulpstrike::GetPreloadSoundNames())
    {
        const SmartPtr<Audio::ISoundDataSourceCache> data = GetSoundData(name.c_str());
        if (!data)
        {
            continue;
        }
        DecodedEffect effect{name, data->ChannelCount(), {}, 0};
        effect.samples.resize(size_t(data->FrameCount()) * effect.channels);
        data->Read(effect.samples.data(), 0, data->FrameCount());
        for (const s16 sample : effect.samples)
        {
            effect.peak = std::max(effect.peak, std::abs(int(sample)));
        }
        effects.push_back(std::move(effect));
    }
    std::sort(effects.begin(), effects.end(),
              [](const DecodedEffect& a, const DecodedEffect& b) { return a.peak > b.peak; });
    return effects;
}
} // namespace

TEST_F(GameSoundPlayerTest, TheLoudestThirtyTwoEffectsAtOnceNeverReachFullScale)
{
    const std::vector<DecodedEffect> effects = EffectsByPeak();
    ASSERT_GE(effects.size(), size_t(GameSound::kChannelCount));
    // Their peaks at the effects level add up far past full scale: summed as they are, they would clip.
    int peaks = 0;
    for (int i = 0; i < GameSound::kChannelCount; ++i)
    {
        peaks += int(float(effects[size_t(i)].peak) * SoundManagerVAM::kHeadroom);
    }
    ASSERT_GT(peaks, 4 * 32767);

    // All of them started in the same frame as the game plays them, the most it plays at once: a 33rd
    // effect asked for with them is refused.
    GameSound sounds(&manager);
    size_t longest = 0;
    for (int i = 0; i <= GameSound::kChannelCount; ++i)
    {
        const DecodedEffect& effect = effects[size_t(i)];
        PlayLoop(sounds, effect.name.c_str());
        longest = std::max(longest, effect.samples.size() / effect.channels);
    }
    const int blocks = int(std::min<size_t>(longest, 3 * 44100) / Audio::AudioMixerOut::kBlockFrames) + 1;
    int fullScale = 0;
    int limited = 0;
    int peak = 0;
    for (int block = 0; block < blocks; ++block)
    {
        Blocks(1);
        if (block == 0)
        {
            ASSERT_EQ(EffectVoices(), u32(GameSound::kChannelCount));
        }
        const s16* samples = LastBlock();
        ASSERT_NE(samples, nullptr);
        for (u32 i = 0; i < 2 * Audio::AudioMixerOut::kBlockFrames; ++i)
        {
            const int sample = samples[i];
            fullScale += (sample >= 32767 || sample <= -32767) ? 1 : 0;
            limited += std::abs(sample) > Audio::kLimiterKnee ? 1 : 0;
            peak = std::max(peak, std::abs(sample));
        }
    }
    EXPECT_EQ(fullScale, 0);
    EXPECT_GT(limited, 0) << "the mix never reached the limiter";
    EXPECT_LE(peak, Audio::kLimiterCeiling);
}

TEST_F(GameSoundPlayerTest, TheLoudestEffectAloneIsMixedBitExact)
{
    // A lone voice stays below the limiter's knee: every output sample is its own sample at the effects
    // level, on each side it plays on (a mono effect on both).
    const std::vector<DecodedEffect> effects = EffectsByPeak();
    ASSERT_FALSE(effects.empty());
    const DecodedEffect& loudest = effects.front();
    GameSound sounds(&manager);
    ASSERT_NE(PlayLoop(sounds, loudest.name.c_str()), nullptr);
    const s64 gain = s64(SoundManagerVAM::kHeadroom * 65536.0f);
    const size_t frames = std::min<size_t>(loudest.samples.size() / loudest.channels, 44100);
    size_t frame = 0;
    int peak = 0;
    while (frame < frames)
    {
        Blocks(1);
        const s16* out = LastBlock();
        ASSERT_NE(out, nullptr);
        for (u32 f = 0; f < Audio::AudioMixerOut::kBlockFrames && frame < frames; ++f, ++frame)
        {
            for (u32 c = 0; c < 2; ++c)
            {
                const s16 sample =
                    loudest.samples[frame * loudest.channels + (loudest.channels == 2 ? c : 0)];
                ASSERT_EQ(out[2 * f + c], s16((s64(sample) * gain) >> 16))
                    << loudest.name << " frame " << frame << " side " << c;
                peak = std::max(peak, std::abs(int(out[2 * f + c])));
            }
        }
    }
    EXPECT_GT(peak, Audio::kLimiterKnee * 3 / 4) << loudest.name << " is not loud";
}
