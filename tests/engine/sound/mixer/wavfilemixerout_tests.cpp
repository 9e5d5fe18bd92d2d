// The WAV file output: chunking, the header words and the samples appended.
#include "engine/sound/mixer/wavfilemixerout.h"

#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/ifilesystem.h"
#include "engine/sound/pcmvoicesource.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/sound/support/testframecache.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace Vellum;
using namespace Vellum::Audio;
using VellumTest::TempFolder;
using VellumTest::TestFrameCache;

namespace
{
// Reads four bytes, lowest first: 44 AC 00 00 in hex gives 44100. Each byte passes through u8
// because a plain char may be signed, and a byte of 80 hex or more would then fill the upper bits
// with ones.
u32 Word(const std::string& bytes, size_t offset)
{
    return u32(u8(bytes[offset])) | u32(u8(bytes[offset + 1])) << 8 | u32(u8(bytes[offset + 2])) << 16 |
           u32(u8(bytes[offset + 3])) << 24;
}

u32 Half(const std::string& bytes, size_t offset)
{
    return u32(u8(bytes[offset])) | u32(u8(bytes[offset + 1])) << 8;
}

// The index counts samples, not frames: frame f has its left sample at 2f and its right one at 2f
// + 1. The cast to s16 restores the sign.
s16 SampleAt(const std::string& bytes, size_t index)
{
    return s16(Half(bytes, WavFileMixerOut::kHeaderBytes + index * 2));
}

// Renders into a temporary folder and reads the file back as raw bytes. An output gets only a
// plain pointer to the file system, so it must be gone before that is replaced or destroyed;
// outputs local to a test are.
class WavOutTest : public ::testing::Test
{
protected:
    WavOutTest() : files(CreateHostFileSystem(folder.Path().c_str(), false)) {}

    SmartPtr<WavFileMixerOut> Open(const char* name = "mix.wav")
    {
        return SmartPtr<WavFileMixerOut>(new WavFileMixerOut(name, files.get()));
    }
    // A voice on the output's master mixer playing data.
    SmartPtr<Voice> Play(WavFileMixerOut& out, const SmartPtr<TestFrameCache>& data)
    {
        return out.GetMasterMixer()->CreateVoice(SmartPtr<IVoiceSource>(new PcmVoiceSource(data)));
    }

    // Declared first because the constructor takes the file system's root from it, and destroyed
    // last.
    TempFolder folder;
    std::unique_ptr<IFileSystem> files;
};
} // namespace

TEST_F(WavOutTest, HeaderWordsAndSizesAfterOneSecond)
{
    {
        // The output lives in an inner scope, so it is destroyed before the file is read back and
        // its sizes are checked.
        SmartPtr<WavFileMixerOut> out = Open();
        ASSERT_TRUE(out->IsFileOpen());
        out->Render(44100);
        EXPECT_EQ(out->GetFramesWritten(), 44100u);
    }
    const std::string bytes = folder.Get("mix.wav");
    const u32 data = 44100 * 4;
    ASSERT_EQ(bytes.size(), size_t(data) + 44);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The size after this word leaves out the first 8 bytes of the file: 44 + 176400 - 8 = 176436.
    EXPECT_EQ(Word(bytes, 4), data + 36);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Word(bytes, 16), 16u);
    EXPECT_EQ(Half(bytes, 20), 1u);
    EXPECT_EQ(Half(bytes, 22), 2u);
    EXPECT_EQ(Word(bytes, 24), 44100u);
    EXPECT_EQ(Word(bytes, 28), 176400u);
    EXPECT_EQ(Half(bytes, 32), 4u);
    EXPECT_EQ(Half(bytes, 34), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Word(bytes, 40), data);
}

TEST_F(WavOutTest, RendersInBlocksWithoutGapsAndMonoFillsBothChannels)
{
    SmartPtr<TestFrameCache> tone = TestFrameCache::Ramp(5000, 1);
    {
        SmartPtr<WavFileMixerOut> out = Open();
        Play(*out, tone);
        out->Render(0);
        EXPECT_EQ(out->GetFramesWritten(), 0u);
        out->Render(3000); // 1470 + 1470 + 60
        EXPECT_EQ(out->GetFramesWritten(), 3000u);
    }
    const std::string bytes = folder.Get("mix.wav");
    ASSERT_EQ(bytes.size(), 44u + 12000u);
    EXPECT_EQ(Word(bytes, 40), 12000u);
    // The tone has 5000 frames, so the sound does not end within the 3000 rendered. A frame lost
    // or repeated where two blocks meet, at 1470 or 2940, would shift everything after it.
    for (size_t frame = 0; frame < 3000; ++frame)
    {
        ASSERT_EQ(SampleAt(bytes, frame * 2), tone->Data()[frame]) << "left " << frame;
        ASSERT_EQ(SampleAt(bytes, frame * 2 + 1), tone->Data()[frame]) << "right " << frame;
    }
}

TEST_F(WavOutTest, AFileThatCannotBeOpenedStillMixes)
{
    VellumTest::ReportCapture capture;
    files.reset(CreateHostFileSystem(folder.Path().c_str(), true)); // refuses every write
    SmartPtr<WavFileMixerOut> out = Open();
    EXPECT_FALSE(out->IsFileOpen());
    EXPECT_TRUE(capture.MessageContains("WavFileMixerOut::OpenFile> Error"));
    SmartPtr<Voice> voice = Play(*out, TestFrameCache::Ramp(1000, 1));
    out->Render(1470);
    // Counts frames that reached the file, so it stays 0 although 1470 were mixed.
    EXPECT_EQ(out->GetFramesWritten(), 0u);
    EXPECT_FALSE(folder.Exists("mix.wav"));
    // The sound's 1000 frames end inside the 1470 rendered. The test applies pending changes
    // before it checks that the voice has left the mixer.
    out->ApplyPendingChanges();
    EXPECT_FALSE(voice->HasMixer()); // played through to its end
    // With no file open there is nothing to finish, and that counts as success.
    EXPECT_TRUE(out->CloseFile());
}

TEST_F(WavOutTest, AfterClosingRenderingGoesOnWithoutWriting)
{
    SmartPtr<WavFileMixerOut> out = Open();
    out->Render(100);
    EXPECT_TRUE(out->CloseFile());
    out->Render(100);
    // Only the first 100 frames are there, 4 bytes each. The output is still alive at this point,
    // so CloseFile alone must have completed the file.
    EXPECT_EQ(folder.Get("mix.wav").size(), 44u + 400u);
}
