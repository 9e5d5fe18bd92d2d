#include "engine/sound/audiodecoders/audiodecoders.h"
#include "engine/sound/audiodecoders/memoryinstream.h"
#include "engine/sound/audiodecoders/oggtremor.h"

#include "tests/engine/sound/testsounds.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>

using Vellum::s32;
using Vellum::u32;
using Vellum::Audio::AudioDecoderStream;
using Vellum::Audio::CreateAudioDecoder;
using Vellum::Audio::MemoryInStream;
using VellumTest::TestSoundFolder;

namespace
{
// Tells the test when the decoder side deletes it.
class WatchedStream final : public MemoryInStream
{
public:
    WatchedStream(const void* data, s32 size, bool* deleted) : MemoryInStream(data, size), m_deleted(deleted)
    {
    }
    ~WatchedStream() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

class OggTremorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_sounds = new TestSoundFolder(); }
    static void TearDownTestSuite()
    {
        delete s_sounds;
        s_sounds = nullptr;
    }
    void SetUp() override
    {
        if (!s_sounds->Ok())
        {
            GTEST_SKIP() << "sox, oggenc, oggdec or espeak-ng is missing (scripts/setup installs them)";
        }
    }

    // The whole file decoded through the engine's decoder, in reads of odd sizes.
    static std::vector<int16_t> EngineDecode(const std::vector<uint8_t>& bytes, u32& rate, u32& channels)
    {
        std::unique_ptr<AudioDecoderStream> decoder(
            CreateAudioDecoder(new MemoryInStream(bytes.data(), s32(bytes.size())), true));
        if (decoder == nullptr)
        {
            return {};
        }
        rate = decoder->SampleRate();
        channels = decoder->ChannelCount();
        std::vector<int16_t> samples(size_t(decoder->FrameCount()) * channels + 4096);
        size_t got = 0;
        for (;;)
        {
            const u32 room = u32(std::min<size_t>(3000, (samples.size() - got) * 2));
            const s32 n = decoder->Read(samples.data() + got, room);
            if (n <= 0)
            {
                break;
            }
            got += size_t(n) / 2;
        }
        samples.resize(got);
        return samples;
    }

    static inline TestSoundFolder* s_sounds = nullptr;
};
} // namespace

TEST_F(OggTremorTest, DecodesEverySoundWithinSixtyDecibelsOfTheReferenceDecoder)
{
    for (const VellumTest::TestSoundSpec& spec : VellumTest::TestSoundSpecs())
    {
        const std::vector<uint8_t> bytes =
            VellumTest::ReadBytes(s_sounds->Path(TestSoundFolder::OggName(spec.name)));
        u32 rate = 0;
        u32 channels = 0;
        const std::vector<int16_t> engine = EngineDecode(bytes, rate, channels);
        const std::vector<int16_t> reference = s_sounds->ReferenceDecode(spec.name);
        ASSERT_FALSE(reference.empty()) << spec.name;
        EXPECT_EQ(rate, u32(spec.rate)) << spec.name;
        EXPECT_EQ(channels, u32(spec.channels)) << spec.name;
        EXPECT_EQ(engine.size(), reference.size()) << spec.name;
        const double snr = VellumTest::SnrDb(reference, engine);
        EXPECT_GE(snr, 60.0) << spec.name;
        RecordProperty(spec.name, std::to_string(snr));
    }
}

TEST_F(OggTremorTest, ReportsLengthCommentsAndSeeks)
{
    ASSERT_TRUE(s_sounds->MakeOgg({"commented", "tone", 22050, 1}, "-c LOOPSAMPLES=22050 -c ARTIST=nobody"));
    const std::vector<uint8_t> bytes =
        VellumTest::ReadBytes(s_sounds->Path(TestSoundFolder::OggName("commented")));
    std::unique_ptr<AudioDecoderStream> decoder(
        CreateAudioDecoder(new MemoryInStream(bytes.data(), s32(bytes.size())), true));
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->FrameCount(), 22050);
    EXPECT_EQ(decoder->DurationMs(), 1000);
    ASSERT_EQ(decoder->CommentCount(), 2u);
    EXPECT_STREQ(decoder->Comment(0), "LOOPSAMPLES=22050");
    EXPECT_STREQ(decoder->Comment(1), "ARTIST=nobody");
    EXPECT_EQ(decoder->Comment(2), nullptr);

    std::vector<int16_t> whole(22050);
    s32 got = 0;
    while (got < 44100)
    {
        const s32 n = decoder->Read(reinterpret_cast<char*>(whole.data()) + got, u32(44100 - got));
        ASSERT_GT(n, 0);
        got += n;
    }
    EXPECT_EQ(decoder->Read(whole.data(), 2), 0); // end of the stream
    ASSERT_TRUE(decoder->SeekFrame(10000));
    EXPECT_EQ(decoder->TellFrame(), 10000);
    int16_t again[64];
    ASSERT_EQ(decoder->Read(again, sizeof(again)), s32(sizeof(again)));
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ(again[i], whole[10000 + i]) << i;
    }
    EXPECT_TRUE(decoder->SeekMs(500));
    EXPECT_EQ(decoder->TellFrame(), 11025);
    EXPECT_FALSE(decoder->SeekFrame(30000)); // past the end
}

TEST_F(OggTremorTest, BytesThatAreNotOggVorbisAreRefusedAndTheOwnedStreamDeleted)
{
    const char text[] = "RIFF....WAVEfmt this is not an Ogg Vorbis stream at all";
    for (bool owns : {true, false})
    {
        VellumTest::ReportCapture capture;
        bool deleted = false;
        WatchedStream* stream = new WatchedStream(text, s32(sizeof(text)), &deleted);
        EXPECT_EQ(CreateAudioDecoder(stream, owns), nullptr);
        EXPECT_TRUE(capture.MessageContains("Failed to init OggTremor Decoder, reason: -"))
            << capture.Output();
        EXPECT_EQ(deleted, owns);
        if (!owns)
        {
            delete stream;
        }
    }
}

TEST_F(OggTremorTest, ADecoderDeletesTheStreamItOwnsAndOnlyThat)
{
    const std::vector<uint8_t> bytes =
        VellumTest::ReadBytes(s_sounds->Path(TestSoundFolder::OggName("tone_44100_1")));
    for (bool owns : {true, false})
    {
        bool deleted = false;
        WatchedStream* stream = new WatchedStream(bytes.data(), s32(bytes.size()), &deleted);
        AudioDecoderStream* decoder = CreateAudioDecoder(stream, owns);
        ASSERT_NE(decoder, nullptr);
        EXPECT_FALSE(deleted);
        delete decoder;
        EXPECT_EQ(deleted, owns);
        if (!owns)
        {
            delete stream;
        }
    }
}

TEST(AudioDecoders, ANullStreamIsReported)
{
    VellumTest::ReportCapture capture;
    EXPECT_EQ(CreateAudioDecoder(nullptr, true), nullptr);
    EXPECT_EQ(capture.Assertions(), 1u);
}
