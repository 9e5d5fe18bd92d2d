// A whole scene rendered offline through the sound manager into a WAV file: silence, eight effects at once
// driving the mix through its limiter, a looping music track and a cross-fade, each checked in the file's
// samples.
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/ifilesystem.h"
#include "engine/sound/mixer/mixermath.h"
#include "engine/sound/mixer/wavfilemixerout.h"
#include "engine/sound/soundmanager_vam.h"
#include "tests/engine/sound/support/soundmanagerfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ManagerSoundFolder;
using VellumTest::TempFolder;

namespace
{
constexpr u32 kRate = 44100;

class SoundSceneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_sounds = new ManagerSoundFolder();
        // A loud effect: eight of them together are far beyond full scale.
        s_clipOk = s_sounds->Ok() && s_sounds->Make("sound/sceneclip", 1, "synth 0.25 sine 440 vol 0.9");
    }
    static void TearDownTestSuite()
    {
        delete s_sounds;
        s_sounds = nullptr;
    }
    void SetUp() override
    {
        if (!s_clipOk)
        {
            GTEST_SKIP() << "sox or oggenc is missing (scripts/setup installs them)";
        }
    }

    static inline ManagerSoundFolder* s_sounds = nullptr;
    static inline bool s_clipOk = false;
};

u32 Word(const std::string& bytes, size_t offset)
{
    return u32(u8(bytes[offset])) | u32(u8(bytes[offset + 1])) << 8 | u32(u8(bytes[offset + 2])) << 16 |
           u32(u8(bytes[offset + 3])) << 24;
}

// The stereo samples of a WAV file written by the WAV output.
std::vector<s16> Samples(const std::string& bytes)
{
    std::vector<s16> samples((bytes.size() - Audio::WavFileMixerOut::kHeaderBytes) / 2);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const size_t at = Audio::WavFileMixerOut::kHeaderBytes + 2 * i;
        samples[i] = s16(u16(u8(bytes[at]) | u8(bytes[at + 1]) << 8));
    }
    return samples;
}

// The loudest sample of one channel over frames [start, start + count).
int PeakOf(const std::vector<s16>& samples, size_t start, size_t count, int channel)
{
    int peak = 0;
    for (size_t f = start; f < start + count; ++f)
    {
        peak = std::max(peak, std::abs(int(samples[2 * f + size_t(channel)])));
    }
    return peak;
}
} // namespace

TEST_F(SoundSceneTest, EffectsMusicLoopAndCrossFadeRenderedToAWavFile)
{
    TempFolder folder;
    std::unique_ptr<IFileSystem> files(CreateHostFileSystem(folder.Path().c_str(), false));
    SmartPtr<Audio::WavFileMixerOut> wav(new Audio::WavFileMixerOut("scene.wav", files.get()));
    ASSERT_TRUE(wav->IsFileOpen());
    Audio::SetAudioMixerOut(SmartPtr<Audio::AudioMixerOut>(wav.Get()));
    SoundManagerVAM manager;
    manager.Init("sound", 0x80000, 0);

    // The timeline, in frames.
    const u32 silence = kRate / 10;
    const u32 effects = kRate / 2;
    const u32 music = 2 * kRate;
    const u32 fade = 3 * kRate / 2;
    const u32 tail = kRate / 5;
    wav->Render(silence);
    for (int i = 0; i < 8; ++i)
    {
        manager.PlaySound("sceneclip", 0, nullptr, 64, 0.0f);
    }
    wav->Render(effects);
    manager.PlayMusic("Music/left");
    wav->Render(music);
    manager.PlayMusic("Music/right", 1.0f);
    wav->Render(fade);
    manager.StopMusic();
    wav->Render(tail);
    manager.Shutdown();
    ASSERT_TRUE(wav->CloseFile());
    Audio::SetAudioMixerOut({});

    const std::string bytes = folder.Get("scene.wav");
    const u32 frames = silence + effects + music + fade + tail;
    ASSERT_EQ(bytes.size(), Audio::WavFileMixerOut::kHeaderBytes + size_t(frames) * 4);
    EXPECT_EQ(Word(bytes, 40), frames * 4);
    EXPECT_EQ(Word(bytes, 4), frames * 4 + 36);
    const std::vector<s16> out = Samples(bytes);

    // Silence before anything plays: exact zeros.
    EXPECT_EQ(PeakOf(out, 0, silence, 0), 0);
    EXPECT_EQ(PeakOf(out, 0, silence, 1), 0);

    // Eight effects at once: each sample is the sum of eight copies of the effect at the effects group's 0.8
    // through the limiter, the same on both channels; exact to the sample, never at full scale, and silent
    // once they end.
    const SmartPtr<Audio::ISoundDataSourceCache> clip = GetSoundData("sceneclip");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->ChannelCount(), 1u);
    std::vector<s16> effect(clip->FrameCount());
    clip->Read(effect.data(), 0, clip->FrameCount());
    const s64 gain = s64(0.8f * 65536.0f);
    int limited = 0;
    for (size_t i = 0; i < effect.size(); ++i)
    {
        const s32 sum = 8 * s32((s64(effect[i]) * gain) >> 16);
        const s16 expected = Audio::LimitSample(sum);
        const size_t frame = silence + i;
        ASSERT_EQ(out[2 * frame], expected) << "frame " << i;
        ASSERT_EQ(out[2 * frame + 1], expected) << "frame " << i;
        ASSERT_LE(std::abs(int(out[2 * frame])), Audio::kLimiterCeiling) << "frame " << i;
        limited += std::abs(sum) > Audio::kLimiterKnee ? 1 : 0;
    }
    EXPECT_GT(limited, int(effect.size()) / 4);
    EXPECT_EQ(PeakOf(out, silence + effect.size(), effects - effect.size(), 0), 0);

    // The looping track: one second long with its loop point at half a second, so the second pass replays the
    // second half: the output after the end matches the output after the loop point.
    const size_t m0 = silence + effects;
    int worst = 0;
    for (size_t k = 0; k < kRate / 2; ++k)
    {
        for (int c = 0; c < 2; ++c)
        {
            const int first = out[2 * (m0 + kRate / 2 + k) + size_t(c)];
            const int again = out[2 * (m0 + kRate + k) + size_t(c)];
            worst = std::max(worst, std::abs(first - again));
        }
    }
    EXPECT_LE(worst, 2);
    EXPECT_GT(PeakOf(out, m0 + kRate, kRate / 2, 0), 12500); // 0.5 of full scale through 0.8

    // The cross-fade: over one second the left track falls and the right one rises in straight lines.
    const size_t f0 = m0 + music;
    const u32 window = 1470;
    for (u32 w = 0; w < kRate / window; ++w)
    {
        const double t = double(w) / 30.0;
        const size_t start = f0 + size_t(w) * window;
        EXPECT_NEAR(PeakOf(out, start, window, 0), 13107 * (1.0 - t), 500) << w;
        EXPECT_NEAR(PeakOf(out, start, window, 1), 13107 * (t + 1.0 / 30.0), 500) << w;
    }
    EXPECT_LT(PeakOf(out, f0 + kRate + window, kRate / 2 - window, 0), 300);
    EXPECT_GT(PeakOf(out, f0 + kRate + window, kRate / 2 - window, 1), 12500);

    // Stopped music: silence to the end.
    EXPECT_EQ(PeakOf(out, f0 + fade, tail, 0), 0);
    EXPECT_EQ(PeakOf(out, f0 + fade, tail, 1), 0);
}
