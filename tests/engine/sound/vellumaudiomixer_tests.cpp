/*
 * Loads generated Ogg sounds through LoadSound and LoadVoiceSource and compares the 16-bit frames
 * that come out with an independent expectation. One sound folder is built and mounted for the
 * whole suite; tests read its stock sounds by path, and several add files of their own with
 * MakeOgg before loading them. Tones are held against sox's resampling, streamed blocks and voice
 * sources against the sound decoded whole, and damaged copies against the clean decode. The
 * refusal tests also capture the log, because a null result alone does not tell why a path or file
 * was turned down.
 */
#include "engine/sound/vellumaudiomixer.h"

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/types/stringhash.h"

#include "tests/engine/file/memorymount.h"
#include "tests/engine/sound/testsounds.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using Vellum::s16;
using Vellum::SmartPtr;
using Vellum::u32;
using Vellum::Audio::ISoundDataSourceCache;
using Vellum::Audio::LoadSound;
using Vellum::Audio::PcmVoiceSource;
using VellumTest::TestSoundFolder;
using VellumTest::TestSoundSpec;

namespace
{
const double kPi = 3.14159265358979323846;

// The test sounds, mounted as the file system's top mount for the whole suite.
class LoadSoundTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_sounds = new TestSoundFolder();
        Vellum::FileSystemManager::GetInstance()->Mount(
            Vellum::CreateHostFileSystem(s_sounds->Root().c_str(), true),
            Vellum::HashStringNoCase("soundtests"), 7);
    }
    static void TearDownTestSuite()
    {
        // Unmounts by the same hashed name used for mounting, and before the folder object goes,
        // since the mount was built on that folder's root.
        Vellum::FileSystemManager::GetInstance()->Unmount(Vellum::HashStringNoCase("soundtests"));
        delete s_sounds;
        s_sounds = nullptr;
    }
    // A skip raised here keeps the test body from running, so the tests use the stock sounds
    // without asking Ok() again.
    void SetUp() override
    {
        if (!s_sounds->Ok())
        {
            GTEST_SKIP() << "sox, oggenc, oggdec or espeak-ng is missing (scripts/setup installs them)";
        }
    }

    // Takes the whole sound in a single Read from frame 0. The size is widened to size_t before
    // the multiplication, so frames times channels cannot wrap at 32 bits.
    static std::vector<s16> AllSamples(ISoundDataSourceCache* cache)
    {
        std::vector<s16> samples(size_t(cache->FrameCount()) * cache->ChannelCount());
        if (!samples.empty())
        {
            // The count is the largest u32, more than the buffer holds, so this relies on Read
            // stopping at the end of the sound. An empty vector is kept away from the call because
            // its data() may be null.
            cache->Read(samples.data(), 0, 0xFFFFFFFFu);
        }
        return samples;
    }

    // The whole sound as the mixer takes it, in blocks of 1,470 frames through GetFrames.
    static std::vector<s16> BlockSamples(ISoundDataSourceCache* cache)
    {
        const u32 channels = cache->ChannelCount();
        std::vector<s16> samples;
        for (u32 start = 0; start < cache->FrameCount(); start += 1470)
        {
            const u32 end = std::min(start + 1470, cache->FrameCount());
            // The frames are copied into the vector before the next GetFrames, so no pointer is
            // used beyond its own block. A null block drops what was gathered and returns an empty
            // vector. A one-second sound takes 44,100 / 1,470 = 30 blocks.
            const s16* frames = cache->GetFrames(start, end);
            if (frames == nullptr)
            {
                return {};
            }
            samples.insert(samples.end(), frames, frames + size_t(end - start) * channels);
        }
        return samples;
    }

    // Shared by all tests of the suite. Files that a test makes stay in the folder for later
    // tests, so each made sound needs a name no other test uses.
    static inline TestSoundFolder* s_sounds = nullptr;
};

// The most a converted 44,100 Hz sample of a tone of frequency hz and amplitude a may differ from an ideal
// resampling (what sox's very-high-quality resampler approximates), in LSB, for a source at rate:
// - upsampling interpolates linearly between neighbouring source frames: the error of a sine's linear
//   interpolation is at most a x w^2 T^2 / 8 (w = 2 pi hz, T = 1 / rate), plus 1 for the truncating shift;
// - downsampling averages one or two source frames whose first lies at most two source frames before the
//   ideal position (the step starts at the truncated position and the group remainder lags by under one
//   frame): at most a x w x 2T;
// - the same rate converts nothing.
// Both sides also differ by their decoders (Tremor against libvorbis, over 70 dB apart on these sounds):
// kDecoderTolerance LSB.
constexpr double kDecoderTolerance = 8.0;

// Worked example with a = 10,000: 441 Hz at 22,050 gives wt = 0.1257, so 10,000 x 0.0158 / 8 + 1 +
// 8 is about 28.7 LSB. 480 Hz at 48,000 gives wt = 0.0628, so 10,000 x 0.0628 x 2 + 8 is about
// 1,265 LSB. Downsampling is therefore held far more loosely than upsampling.
double ResamplingBound(double a, double hz, double rate)
{
    const double wt = 2.0 * kPi * hz / rate;
    if (rate < 44100.0)
    {
        return a * wt * wt / 8.0 + 1.0 + kDecoderTolerance;
    }
    if (rate > 44100.0)
    {
        return a * wt * 2.0 + kDecoderTolerance;
    }
    return kDecoderTolerance;
}
} // namespace

TEST_F(LoadSoundTest, TonesAtEveryRateMatchSoxResamplingWithinTheInterpolationBound)
{
    for (const TestSoundSpec& spec : VellumTest::TestSoundSpecs())
    {
        // The bound needs one known frequency and amplitude per channel, which only the tones
        // have. Going through std::string compares the text rather than two pointers.
        if (std::string(spec.source) != "tone")
        {
            continue;
        }
        const std::vector<int16_t> reference = s_sounds->ReferenceResample(spec.name);
        ASSERT_FALSE(reference.empty()) << spec.name;
        for (bool stream : {false, true})
        {
            SmartPtr<ISoundDataSourceCache> sound =
                LoadSound(TestSoundFolder::OggName(spec.name).c_str(), stream, false);
            ASSERT_NE(sound, nullptr) << spec.name;
            EXPECT_EQ(sound->SampleRate(), 44100u);
            // Fatal, because the loops below index interleaved samples by the channel count of the
            // spec.
            ASSERT_EQ(sound->ChannelCount(), u32(spec.channels));
            EXPECT_EQ(sound->FrameCount(), 44100u) << spec.name; // one second
            // The two modes also read differently: streamed sound through GetFrames in mixer
            // blocks, whole sound through one Read. Both ways are thus held to the same reference.
            const std::vector<s16> engine = stream ? BlockSamples(sound) : AllSamples(sound);

            const size_t channels = size_t(spec.channels);
            // Both sizes count samples, so the shorter one divided by the channels gives the
            // frames that both sides have.
            const size_t frames = std::min(engine.size(), reference.size()) / channels;
            const size_t edge = 64; // the reference filter's start-up and the end of the sound
            for (size_t c = 0; c < channels; ++c)
            {
                const double hz = c == 0 ? VellumTest::kToneLeftHz : VellumTest::kToneRightHz;
                const double bound = ResamplingBound(VellumTest::kToneAmplitude, hz, spec.rate);
                double worst = 0.0;
                // Written as a sum because frames - edge would wrap round for a sound shorter than
                // 64 frames. With 44,100 frames, f runs from 64 to 44,035.
                for (size_t f = edge; f + edge < frames; ++f)
                {
                    worst = std::max(
                        worst, std::fabs(double(engine[f * channels + c]) - reference[f * channels + c]));
                }
                EXPECT_LE(worst, bound) << spec.name << " channel " << c << (stream ? ", streamed" : "");
                // The key carries name, channel and mode because a property recorded again under
                // the same key replaces the earlier value.
                RecordProperty(std::string(spec.name) + "_" + std::to_string(c) + (stream ? "_streamed" : ""),
                               "worst " + std::to_string(worst) + " bound " + std::to_string(bound));
            }
        }
    }
}

// Upsampling and same-rate conversion do not depend on where the reads begin, so music streamed in blocks
// is the effect decoded whole. (Downsampling restarts its grouping at every read: there the streamed frames
// differ within the conversion's bound, checked against sox above.)
TEST_F(LoadSoundTest, StreamingGivesTheSameFramesAsTheMemoryCache)
{
    // Only rates up to 44,100 belong in this list: a higher one would be downsampled, and exact
    // equality would not hold.
    for (const char* name : {"speech_22050_1", "speech_44100_2", "tone_22050_2"})
    {
        const std::string path = TestSoundFolder::OggName(name);
        SmartPtr<ISoundDataSourceCache> whole = LoadSound(path.c_str(), false, false);
        SmartPtr<ISoundDataSourceCache> streamed = LoadSound(path.c_str(), true, false);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(streamed, nullptr);
        ASSERT_EQ(streamed->FrameCount(), whole->FrameCount());
        const u32 channels = whole->ChannelCount();
        const u32 block = 1470;
        for (u32 start = 0; start < whole->FrameCount(); start += block)
        {
            const u32 end = std::min(start + block, whole->FrameCount());
            const s16* a = whole->GetFrames(start, end);
            const s16* b = streamed->GetFrames(start, end);
            ASSERT_NE(b, nullptr);
            for (u32 i = 0; i < (end - start) * channels; ++i)
            {
                // i counts samples within the block, so it is divided by the channels for the
                // message: start 1,470 and i = 5 in stereo is frame 1,472.
                ASSERT_EQ(a[i], b[i]) << name << ", frame " << start + i / channels;
            }
        }
    }
}

TEST_F(LoadSoundTest, MonoMixesTheChannelsDown)
{
    SmartPtr<ISoundDataSourceCache> stereo = LoadSound("sound/tone_44100_2.ogg", false, false);
    SmartPtr<ISoundDataSourceCache> mono = LoadSound("sound/tone_44100_2.ogg", false, true);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->ChannelCount(), 1u);
    ASSERT_EQ(mono->FrameCount(), stereo->FrameCount());
    const s16* s = stereo->GetFrames(0, stereo->FrameCount());
    const s16* m = mono->GetFrames(0, mono->FrameCount());
    for (u32 f = 0; f < mono->FrameCount(); ++f)
    {
        // The sum is made in int, so two s16 extremes cannot overflow, and the division rounds
        // towards zero: -3 and 0 give -1, where an arithmetic right shift would give -2.
        ASSERT_EQ(m[f], s16((s[2 * f] + s[2 * f + 1]) / 2)) << f;
    }
}

TEST_F(LoadSoundTest, LoopSamplesCountInTheFilesRateAndBecomeOutputFrames)
{
    // 22,050 samples at 22,050 Hz are one second, which is 44,100 output frames. The 48,000 Hz
    // file reaches the same frame from its own rate.
    ASSERT_TRUE(s_sounds->MakeOgg({"loop_22050", "tone", 22050, 1}, "-c LOOPSAMPLES=22050", 2.0));
    ASSERT_TRUE(
        s_sounds->MakeOgg({"loop_48000", "tone", 48000, 2}, "-c LOOPSAMPLES=48000 -c LOOPSAMPLES=9", 2.0));
    // The tag name is matched by case, so the lower-case one counts as no loop point at all. In
    // the file above with two LOOPSAMPLES tags, the first decides: the 9 would have given a frame
    // near 8.
    ASSERT_TRUE(s_sounds->MakeOgg({"loop_lower", "tone", 44100, 1}, "-c loopsamples=100"));
    for (bool stream : {false, true})
    {
        EXPECT_EQ(LoadSound("sound/loop_22050.ogg", stream, false)->LoopStart(), 44100u);
        EXPECT_EQ(LoadSound("sound/loop_48000.ogg", stream, false)->LoopStart(), 44100u);
        EXPECT_EQ(LoadSound("sound/loop_lower.ogg", stream, false)->LoopStart(), Vellum::Audio::kNoLoopPoint);
    }
}

TEST_F(LoadSoundTest, SoundsOfMoreThanTenChannelsAreRefused)
{
    // Ten is the last count accepted; 11 and 12 lie just past the limit.
    for (int channels : {10, 11, 12})
    {
        const std::string name = "channels_" + std::to_string(channels);
        ASSERT_TRUE(s_sounds->MakeOgg({name.c_str(), "tone", 22050, channels}, "", 0.2));
        // A new capture for each file, so a message found below belongs to this load and not to an
        // earlier one.
        VellumTest::ReportCapture capture;
        SmartPtr<ISoundDataSourceCache> sound =
            LoadSound(TestSoundFolder::OggName(name).c_str(), false, false);
        if (channels <= 10)
        {
            ASSERT_NE(sound, nullptr);
            EXPECT_EQ(sound->ChannelCount(), u32(channels));
        }
        else
        {
            EXPECT_EQ(sound, nullptr) << channels;
            EXPECT_TRUE(capture.MessageContains("LoadSound> failed while loading: sound/" + name + ".ogg"));
        }
    }
}

TEST_F(LoadSoundTest, MissingFilesAndPathsOutOfTheSoundFoldersGiveNothing)
{
    struct Case
    {
        const char* path;
        const char* log;
    };
    // A ".." component is refused with either kind of slash, even when nothing follows it, and so
    // are a leading slash and the empty path. Only the first path gets as far as a load attempt,
    // hence its different message.
    const Case cases[] = {
        {"sound/missing.ogg", "LoadSound> failed while loading: sound/missing.ogg"},
        {"../sound/tone_44100_1.ogg", "leaves the sound folders"},
        {"sound/../../etc/passwd", "leaves the sound folders"},
        {"sound\\..\\x.ogg", "leaves the sound folders"},
        {"/sound/tone_44100_1.ogg", "leaves the sound folders"},
        {"\\sound\\tone_44100_1.ogg", "leaves the sound folders"},
        {"sound/..", "leaves the sound folders"},
        {"", "leaves the sound folders"},
    };
    for (const Case& c : cases)
    {
        VellumTest::ReportCapture capture;
        EXPECT_EQ(LoadSound(c.path, false, false), nullptr) << c.path;
        EXPECT_TRUE(capture.MessageContains(c.log)) << c.path << ": " << capture.Output();
    }
    EXPECT_EQ(LoadSound(nullptr, false, false), nullptr);
    // Dots are refused only as a whole path component; inside or at the start of a longer name
    // they are allowed.
    EXPECT_TRUE(Vellum::Audio::IsSafeSoundPath("sound/a..b/..c.ogg"));
    EXPECT_EQ(Vellum::Audio::LoadRawPcm("sfx/tone_44100_1.wav.pcm"), nullptr);
}

TEST_F(LoadSoundTest, TruncatedAndDamagedFilesAreRefusedOrDecodeToSilenceWhereDamaged)
{
    // The sound is kept short because every prefix of the file is loaded twice below, so the run
    // time grows steeply with its length.
    ASSERT_TRUE(s_sounds->MakeOgg({"fuzz", "tone", 44100, 1}, "-c LOOPSAMPLES=100", 0.3));
    const std::vector<uint8_t> clean = VellumTest::ReadBytes(s_sounds->Path("sound/fuzz.ogg"));
    SmartPtr<ISoundDataSourceCache> cleanSound = LoadSound("sound/fuzz.ogg", false, false);
    ASSERT_NE(cleanSound, nullptr);
    const std::vector<s16> reference = AllSamples(cleanSound);

    VellumTest::ReportCapture quiet; // the refusals log a line each
    VellumTest::MemoryMount mount;   // each damaged copy under a name of its own
    size_t loaded = 0;
    size_t mismatched = 0;
    int copies = 0;
    // Loads one damaged copy in both modes. A refusal is a valid outcome; a sound that does load
    // must pass the comparison. The fatal assertion leaves only this lambda, so the loops go on
    // with the next copy.
    auto check = [&](const std::vector<uint8_t>& bytes, const std::string& what)
    {
        const std::string path = "sound/damaged" + std::to_string(++copies) + ".ogg";
        mount.Add(path.c_str(), bytes.data(), bytes.size());
        for (bool stream : {false, true})
        {
            SmartPtr<ISoundDataSourceCache> sound = LoadSound(path.c_str(), stream, false);
            if (sound == nullptr)
            {
                continue;
            }
            ++loaded;
            ASSERT_LE(sound->ChannelCount(), 10u) << what;
            const std::vector<s16> samples = AllSamples(sound);
            // A zero passes anywhere, while any other value must equal the clean sample at the
            // same index, so lost data may not shift later sound. Against a clean 0, 500, 900 the
            // decode 0, 0, 900 passes and 0, 900 fails at index 1. Past the clean end only zeros
            // pass. The break limits each load to one reported mismatch.
            for (size_t i = 0; i < samples.size(); ++i)
            {
                // Sound that survived is the clean sound; what was lost is silence.
                if (samples[i] != 0 && (i >= reference.size() || samples[i] != reference[i]))
                {
                    ++mismatched;
                    ADD_FAILURE() << what << ": sample " << i << " is " << samples[i];
                    break;
                }
            }
        }
    };
    // Covers each length from the empty file to one byte short of the whole.
    for (size_t size = 0; size < clean.size(); ++size)
    {
        check(std::vector<uint8_t>(clean.begin(), clean.begin() + std::ptrdiff_t(size)),
              "truncated to " + std::to_string(size));
    }
    // The seed is fixed and the engine's raw output is used, which the C++ standard defines
    // exactly, so a failing damage number can be reproduced. Adding or removing a draw changes all
    // the damage after it.
    std::mt19937 random(20261217);
    for (int damage = 0; damage < 300; ++damage)
    {
        std::vector<uint8_t> bytes = clean;
        const size_t at = random() % bytes.size();
        if (damage % 3 == 0)
        {
            bytes[at] ^= uint8_t(1u << (random() % 8)); // one flipped bit
        }
        else if (damage % 3 == 1)
        {
            // Overwrites one to eight bytes, each at a freshly drawn position that does not depend
            // on at.
            for (int n = int(random() % 8) + 1; n > 0; --n)
            {
                bytes[random() % bytes.size()] = uint8_t(random());
            }
        }
        else
        {
            // Zeroes a run of 1 to 64 bytes, cut at the end of the file: with 10 bytes left and 40
            // drawn, 10 are cleared.
            const size_t run = std::min<size_t>(random() % 64 + 1, bytes.size() - at);
            std::fill(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + run), 0);
        }
        check(bytes, "damage " + std::to_string(damage) + " at " + std::to_string(at));
    }
    // If every copy were refused, no samples would be compared and the mismatch count would prove
    // nothing.
    EXPECT_GT(loaded, 0u);
    EXPECT_EQ(mismatched, 0u);
    RecordProperty("loaded", std::to_string(loaded));
}

// A voice source of its own for a named sound: the file's frames, decoded whole or streamed, and a new
// source (and data) on every call.
TEST_F(LoadSoundTest, LoadVoiceSourceGivesTheNamedSoundUncached)
{
    SmartPtr<ISoundDataSourceCache> reference = LoadSound("sound/tone_22050_2.ogg", false, false);
    ASSERT_NE(reference, nullptr);
    const s16* expected = reference->GetFrames(0, reference->FrameCount());
    for (bool stream : {false, true})
    {
        SCOPED_TRACE(stream ? "streamed" : "decoded whole");
        SmartPtr<PcmVoiceSource> source = Vellum::Audio::LoadVoiceSource("tone_22050_2", stream);
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->IsUsable());
        EXPECT_EQ(source->GetChannelCount(), 2u);
        ASSERT_EQ(source->GetFrameCount(), reference->FrameCount());
        // The end is exclusive: 2,470 - 1,000 = 1,470 frames, or 2,940 stereo samples, which start
        // at sample 2,000 of the expected data. Starting in the middle shows that the offset is
        // honoured.
        const s16* frames = source->GetFrames(1000, 2470);
        ASSERT_NE(frames, nullptr);
        EXPECT_TRUE(std::equal(frames, frames + 1470 * 2, expected + 1000 * 2));
        source->ReleaseFrames(frames);
        // The first source is still held here, so a new one cannot happen to reuse its address.
        EXPECT_NE(Vellum::Audio::LoadVoiceSource("tone_22050_2", stream), source);
    }
}

TEST_F(LoadSoundTest, LoadVoiceSourceOfAMissingUnsafeOrOverlongNameIsEmpty)
{
    struct Case
    {
        std::string name;
        const char* log; // null: nothing logged
    };
    // A name that is merely missing stays silent in the log, while one that is refused or too long
    // is reported. The names carry neither folder nor extension.
    const Case cases[] = {
        {"no_such_sound", nullptr},
        {"../sound/tone_22050_2", "LoadVoiceSource> Refused the sound name '../sound/tone_22050_2'"},
        {"", "LoadVoiceSource> Refused the sound name ''"},
        {std::string(300, 'a'), "too long for a path"},
    };
    for (const Case& c : cases)
    {
        VellumTest::ReportCapture capture;
        EXPECT_EQ(Vellum::Audio::LoadVoiceSource(c.name.c_str(), false), nullptr) << c.name;
        if (c.log == nullptr)
        {
            EXPECT_TRUE(capture.Reports().empty()) << c.name;
        }
        else
        {
            EXPECT_TRUE(capture.MessageContains(c.log)) << c.name << ": " << capture.Output();
        }
    }
    EXPECT_EQ(Vellum::Audio::LoadVoiceSource(nullptr, true), nullptr);
}
