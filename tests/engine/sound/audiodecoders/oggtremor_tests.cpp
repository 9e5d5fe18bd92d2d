#include "engine/sound/audiodecoders/audiodecoders.h"
#include "engine/sound/audiodecoders/memoryinstream.h"
#include "engine/sound/audiodecoders/oggtremor.h"

#include "tests/engine/sound/testsounds.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

using Vellum::s32;
using Vellum::s64;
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

// Where each Ogg page of the file starts.
std::vector<size_t> PageStarts(const std::vector<uint8_t>& bytes)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
    {
        if (std::memcmp(bytes.data() + i, "OggS", 4) == 0)
        {
            starts.push_back(i);
        }
    }
    return starts;
}

// Up to count samples from the decoder's position, fewer when a read returns 0 or fails.
std::vector<int16_t> ReadSamples(AudioDecoderStream& decoder, size_t count)
{
    std::vector<int16_t> samples(count);
    size_t got = 0;
    while (got < count)
    {
        const s32 n = decoder.Read(samples.data() + got, u32((count - got) * 2));
        if (n <= 0)
        {
            break;
        }
        got += size_t(n) / 2;
    }
    samples.resize(got);
    return samples;
}

// Recomputes the checksum of the page at start after its bytes were changed (CRC-32, polynomial 0x04C11DB7,
// most significant bit first, over the page with its checksum field zeroed).
void RestampPage(std::vector<uint8_t>& bytes, size_t start)
{
    const size_t segments = bytes[start + 26];
    size_t size = 27 + segments;
    for (size_t i = 0; i < segments; ++i)
    {
        size += bytes[start + 27 + i];
    }
    std::memset(&bytes[start + 22], 0, 4);
    uint32_t crc = 0;
    for (size_t i = start; i < start + size; ++i)
    {
        crc ^= uint32_t(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
        {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    for (int i = 0; i < 4; ++i)
    {
        bytes[start + 22 + size_t(i)] = uint8_t(crc >> (8 * i));
    }
}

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

    // Eight seconds of a mono tone at 22,050 Hz and low quality: four pages, two of headers, then sound.
    static const std::vector<uint8_t>& EightSecondTone()
    {
        static std::vector<uint8_t> s_bytes;
        if (s_bytes.empty() && s_sounds->MakeOgg({"eight_seconds", "tone", 22050, 1}, "-q -1", 8.0))
        {
            s_bytes = VellumTest::ReadBytes(s_sounds->Path(TestSoundFolder::OggName("eight_seconds")));
        }
        return s_bytes;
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

// Bytes that are not Ogg at all, and an Ogg Vorbis file whose last page begins a second stream that has no
// headers (Tremor refuses it in ov_test_open, after the first stream's headers were read).
TEST_F(OggTremorTest, BytesThatAreNotOggVorbisAreRefusedAndTheOwnedStreamDeleted)
{
    const char text[] = "RIFF....WAVEfmt this is not an Ogg Vorbis stream at all";
    std::vector<uint8_t> restarted = EightSecondTone();
    ASSERT_FALSE(restarted.empty());
    const size_t last = PageStarts(restarted).back();
    restarted[last + 5] = 0x02;   // the first page of a stream
    restarted[last + 14] ^= 0x5A; // of another stream
    RestampPage(restarted, last);
    struct Case
    {
        const char* what;
        const void* bytes;
        size_t size;
    };
    const Case cases[] = {
        {"not Ogg", text, sizeof(text)},
        {"a second stream without headers", restarted.data(), restarted.size()},
    };
    for (const Case& c : cases)
    {
        for (bool owns : {true, false})
        {
            SCOPED_TRACE(std::string(c.what) + (owns ? ", owned" : ", not owned"));
            VellumTest::ReportCapture capture;
            bool deleted = false;
            WatchedStream* stream = new WatchedStream(c.bytes, s32(c.size), &deleted);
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

// A seek refused at once (past the end) and one that fails part-way (into a damaged page, after which
// Tremor's own tell functions read outside their tables and ov_time_tell divides by zero) leave the position
// the decoder reports where it was.
TEST_F(OggTremorTest, AFailedSeekLeavesThePositionWhereItWas)
{
    const std::vector<uint8_t>& intact = EightSecondTone();
    ASSERT_FALSE(intact.empty());
    {
        std::unique_ptr<AudioDecoderStream> decoder(
            CreateAudioDecoder(new MemoryInStream(intact.data(), s32(intact.size())), true));
        ASSERT_NE(decoder, nullptr);
        const std::vector<int16_t> straight = ReadSamples(*decoder, 8000);
        ASSERT_EQ(straight.size(), 8000u);
        ASSERT_TRUE(decoder->SeekFrame(0));
        ASSERT_EQ(ReadSamples(*decoder, 4000).size(), 4000u);
        EXPECT_FALSE(decoder->SeekFrame(8 * 22050 + 1));
        EXPECT_EQ(decoder->TellFrame(), 4000);
        EXPECT_EQ(decoder->TellMs(), 4000 * 1000 / 22050);
        EXPECT_EQ(ReadSamples(*decoder, 4000), std::vector<int16_t>(straight.begin() + 4000, straight.end()))
            << "reading goes on from where it was";
    }

    // Damage in the first page of sound: Tremor keeps only the second page, and finds no way into the first.
    const std::vector<size_t> pages = PageStarts(intact);
    ASSERT_GE(pages.size(), 4u) << "the sound spans at least two pages";
    std::vector<uint8_t> damaged = intact;
    for (size_t i = pages[2] + 100; i < pages[2] + 116; ++i)
    {
        damaged[i] ^= 0xFF;
    }
    VellumTest::ReportCapture capture;
    std::unique_ptr<AudioDecoderStream> decoder(
        CreateAudioDecoder(new MemoryInStream(damaged.data(), s32(damaged.size())), true));
    ASSERT_NE(decoder, nullptr);
    const s64 start = decoder->TellFrame();
    EXPECT_GT(start, 0);
    EXPECT_FALSE(decoder->SeekFrame(20000));
    EXPECT_EQ(decoder->TellFrame(), start);
    EXPECT_EQ(decoder->TellMs(), start * 1000 / 22050);
    int16_t samples[64];
    EXPECT_LT(decoder->Read(samples, sizeof(samples)), 0) << "Tremor cannot go back to where it was";
    EXPECT_TRUE(capture.MessageContains("reads fail until a seek succeeds"));
}

// Two files one after the other make a chained stream: its time runs on through the second link at that
// link's own rate.
TEST_F(OggTremorTest, TimeRunsOnThroughChainedLinksAtEachOnesRate)
{
    std::vector<uint8_t> chained =
        VellumTest::ReadBytes(s_sounds->Path(TestSoundFolder::OggName("tone_22050_1")));
    const std::vector<uint8_t> second =
        VellumTest::ReadBytes(s_sounds->Path(TestSoundFolder::OggName("tone_44100_1")));
    chained.insert(chained.end(), second.begin(), second.end());
    VellumTest::ReportCapture capture; // a chained file is reported as unsupported, then decoded
    std::unique_ptr<AudioDecoderStream> decoder(
        CreateAudioDecoder(new MemoryInStream(chained.data(), s32(chained.size())), true));
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->FrameCount(), 22050 + 44100);
    ASSERT_TRUE(decoder->SeekFrame(11025));
    EXPECT_EQ(decoder->TellMs(), 500);
    ASSERT_TRUE(decoder->SeekFrame(22050 + 4410));
    EXPECT_EQ(decoder->TellFrame(), 22050 + 4410);
    EXPECT_EQ(decoder->TellMs(), 1100);
}

// Every kind of seek, to places on either side of damage anywhere in the sound pages: a failed one changes
// nothing the decoder reports, and reading after it is safe.
TEST_F(OggTremorTest, SeeksAroundDamagedPagesFailSafely)
{
    const std::vector<uint8_t>& intact = EightSecondTone();
    const std::vector<size_t> pages = PageStarts(intact);
    ASSERT_GE(pages.size(), 4u);
    VellumTest::ReportCapture capture;
    for (size_t at = pages[2]; at < intact.size(); at += 331)
    {
        std::vector<uint8_t> damaged = intact;
        for (size_t i = at; i < std::min(at + 16, damaged.size()); ++i)
        {
            damaged[i] ^= 0xFF;
        }
        std::unique_ptr<AudioDecoderStream> decoder(
            CreateAudioDecoder(new MemoryInStream(damaged.data(), s32(damaged.size())), true));
        if (decoder == nullptr)
        {
            continue;
        }
        for (int kind = 0; kind < 4; ++kind)
        {
            SCOPED_TRACE("damage at byte " + std::to_string(at) + ", seek kind " + std::to_string(kind));
            const s64 frame = decoder->TellFrame();
            const s64 ms = decoder->TellMs();
            bool sought = false;
            switch (kind)
            {
            case 0:
                sought = decoder->SeekFrame(20000);
                break;
            case 1:
                sought = decoder->SeekFramePage(150000);
                break;
            case 2:
                sought = decoder->SeekMs(4000);
                break;
            default:
                sought = decoder->SeekMsPage(7500);
                break;
            }
            if (!sought)
            {
                EXPECT_EQ(decoder->TellFrame(), frame);
                EXPECT_EQ(decoder->TellMs(), ms);
            }
            EXPECT_EQ(decoder->TellMs(), decoder->TellFrame() * 1000 / 22050);
            int16_t samples[256];
            const s32 n = decoder->Read(samples, sizeof(samples));
            EXPECT_LE(n, s32(sizeof(samples)));
        }
    }
}
