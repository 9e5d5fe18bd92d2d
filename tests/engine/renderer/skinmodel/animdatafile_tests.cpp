// Reading ".animdata" files: bone definitions with their parents, frames of ten floats per bone, and the
// files that are refused and why.
#include "engine/renderer/skinmodel/animdatafile.h"
#include "engine/renderer/skinmodel/animdatawriter.h"
#include "tests/engine/file/memorymount.h"
#include "tests/engine/renderer/binmodel/binmodelbytes.h"
#include "tests/engine/renderer/skinmodel/skinnedarm.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::BinModelBytes;
using VellumTest::ReportCapture;

namespace
{
// Loads the bytes under a fixed path, the name ReadsBonesAndFrames expects GetName to return. A
// refused file comes back as null, so tests that go on to use the file assert on the pointer
// first.
std::unique_ptr<AnimDataFile> Read(const BinModelBytes& bytes)
{
    return AnimDataFile::LoadFromMemory(bytes.Data(), bytes.Size(), "anims/walk.animdata");
}

// The shortest valid opening: tag, version 1 and no compression. Tests append their chunks to it,
// while the bad version case writes its own opening.
BinModelBytes Header()
{
    BinModelBytes bytes;
    bytes.Chunk("LarkSpireAnimData").Chunk("Version", 1.0f).Chunk("Compressed", 0.0f);
    return bytes;
}

// "Bones" with (name, parent) pairs.
BinModelBytes& Bones(BinModelBytes& bytes, const std::vector<std::pair<std::string, std::string>>& bones,
                     const std::string& chunk = "Bones")
{
    // The count is taken from the list, so an empty list writes a chunk that announces zero bones
    // and has no name pairs after it.
    bytes.Chunk(chunk).U32(u32(bones.size())).U32(0);
    for (const auto& [name, parent] : bones)
    {
        bytes.Text(name).Text(parent);
    }
    return bytes;
}
} // namespace

TEST(AnimDataFile, ReadsBonesAndFrames)
{
    BinModelBytes bytes = Header();
    // Writing the chunk name in capitals, where the helper's default is "Bones", checks that the
    // reader ignores case in chunk names.
    Bones(bytes, {{"hip", "-sceneroot-"}, {"leg", "hip"}}, "BONES");
    bytes.Chunk("FrameCount").U32(3);
    // Taken after the frame count has been written, so the size checked below covers the frame
    // floats alone.
    const size_t framesStart = bytes.Bytes().size();
    for (int f = 0; f < 3; ++f)
    {
        for (int b = 0; b < 2; ++b)
        {
            // The ten floats are a rotation (x, y, z, w), a scale and a translation. The
            // translation's x is 5 plus the frame number, so frame 2 must read back as 7, and a
            // slip by one frame would show.
            bytes.Float(0)
                .Float(0)
                .Float(0)
                .Float(1)
                .Float(2)
                .Float(2)
                .Float(2)
                .Float(5.0f + float(f))
                .Float(0)
                .Float(0);
        }
    }
    // One frame is 2 bones of 10 floats of 4 bytes, 80 bytes, with no padding or header between
    // frames.
    EXPECT_EQ(bytes.Bytes().size() - framesStart, 3u * 80u);
    const std::unique_ptr<AnimDataFile> file = Read(bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->GetName().c_str(), "anims/walk.animdata");
    const std::vector<AnimDataBoneDefinition>& definitions = file->GetBoneDefinitions();
    // Two bones were written but three are defined, because the reader puts the scene root in
    // front. The parents form a chain: -1 for the root, 0 for "hip" and 1 for "leg".
    ASSERT_EQ(definitions.size(), 3u);
    const char* names[3] = {"-sceneroot-", "hip", "leg"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(definitions[size_t(i)].name.c_str(), names[i]);
        EXPECT_EQ(definitions[size_t(i)].parentIndex, i - 1);
    }
    // The hash mixes a bone's own name with its parent's, so the same name under a different
    // parent normally hashes differently.
    EXPECT_EQ(definitions[2].hash, HashStringNoCase("leg") ^ HashStringNoCase("hip"));
    ASSERT_EQ(file->GetRawPoses().size(), 3u);
    // Poses hold no entry for the root, so their indices run one behind the definitions: bones[1]
    // here is "leg", which is definition 2.
    const AnimDataBone& bone = file->GetRawPoses()[2].bones[1];
    EXPECT_EQ(file->GetRawPoses()[2].bones.size(), 2u);
    EXPECT_EQ(file->GetRawPoses()[2].owner, file.get());
    EXPECT_EQ(bone.rotation, Quaternion(0, 0, 0, 1));
    EXPECT_EQ(bone.scale, Vector3T<float>(2, 2, 2));
    EXPECT_EQ(bone.translation, Vector3T<float>(7, 0, 0));
}

TEST(AnimDataFile, WriterAndReaderAgree)
{
    const std::vector<u8> bytes = VellumTest::RaiseAnimationBytes();
    const std::unique_ptr<AnimDataFile> file =
        AnimDataFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "anims/raise.animdata");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetBoneDefinitions().size(), 4u);
    EXPECT_EQ(file->GetBoneDefinitions()[3].parentIndex, 2);
    ASSERT_EQ(file->GetRawPoses().size(), 4u);
    // The square root of one half is the z part of a quarter turn about the z axis, reached in the
    // last of the four frames.
    EXPECT_NEAR(file->GetRawPoses()[3].bones[0].rotation.z, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(file->GetRawPoses()[3].bones[1].translation, Vector3T<float>(1, 0, 0));

    std::vector<u8> again;
    // Writing the loaded file again must give the same bytes, so a value that the reader or the
    // writer drops or alters shows up as a difference.
    ASSERT_TRUE(AnimDataWriter::Write(*file, again));
    EXPECT_EQ(again, bytes);
}

TEST(AnimDataFile, NoBonesIsLoggedAndGivesEmptyFrames)
{
    BinModelBytes bytes = Header();
    Bones(bytes, {});
    // With no bones a frame takes no floats, so the file may end right after the count and still
    // hold two frames.
    bytes.Chunk("FrameCount").U32(2);
    ReportCapture capture;
    const std::unique_ptr<AnimDataFile> file = Read(bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(capture.HasMessage("Probably need more then 0 bones in an animation. Just saying."));
    // The one definition left is the scene root that the reader adds itself.
    EXPECT_EQ(file->GetBoneDefinitions().size(), 1u);
    ASSERT_EQ(file->GetRawPoses().size(), 2u);
    EXPECT_TRUE(file->GetRawPoses()[1].bones.empty());
}

TEST(AnimDataFile, BadFilesAreRefusedWithTheirReason)
{
    struct Case
    {
        const char* what;
        BinModelBytes bytes;
        const char* message; // an exact report, or a part of a log line
    };
    std::vector<Case> cases;
    {
        BinModelBytes b;
        // A fractional version shows that the number is compared as a float: cut down to an
        // integer, 1.5 would pass for 1.
        b.Chunk("LarkSpireAnimData").Chunk("Version", 1.5f);
        cases.push_back({"version 1.5", b, "Invalid AnimData Version - Expected 1 got 1.500000"});
    }
    {
        BinModelBytes b = Header();
        Bones(b, {{"leg", "hip"}});
        cases.push_back({"missing parent", b, "A bone didn't have a parent."});
    }
    {
        BinModelBytes b = Header();
        // Chunks carry no size, so the reader cannot step over one it does not know and has to
        // refuse the file.
        b.Chunk("Frames", 1.0f);
        cases.push_back({"unknown chunk", b, "Unknown/Unhandled Chunk during animData load: \"Frames\""});
    }
    {
        BinModelBytes b = Header();
        b.Chunk("FrameCount").U32(1).U32(0);
        cases.push_back({"frames before bones", b, "\"FrameCount\" comes before \"Bones\""});
    }
    {
        // A second bone list would change how many bones a frame has after the frames were read,
        // so it is refused even when the frame count is 0.
        BinModelBytes b = Header();
        Bones(b, {{"hip", "-sceneroot-"}});
        b.Chunk("FrameCount").U32(0);
        Bones(b, {{"hip", "-sceneroot-"}, {"leg", "hip"}});
        cases.push_back({"bones after frames", b, "the bones come after the frames"});
    }
    {
        BinModelBytes b = Header();
        Bones(b, {{"hip", "-sceneroot-"}});
        // A thousand frames of one bone need 40000 bytes and only 8 follow.
        b.Chunk("FrameCount").U32(1000).Float(0).Float(0);
        cases.push_back({"frames past the end", b, "records do not fit"});
    }
    {
        BinModelBytes b = Header();
        Bones(b, {{std::string(600, 'h'), "-sceneroot-"}});
        cases.push_back({"string of 600 bytes", b, "a string of 600 bytes is longer than 511"});
    }
    {
        BinModelBytes b = Header();
        // The largest signed 32-bit count, with two strings behind it, must be refused for lack of
        // bytes.
        b.Chunk("Bones").U32(0x7FFFFFFF).U32(0).Text("a").Text("b");
        cases.push_back({"bone count past the end", b, "records do not fit"});
    }
    for (const Case& c : cases)
    {
        // Each case gets its own capture, so a message from an earlier case cannot satisfy this
        // one.
        ReportCapture capture;
        EXPECT_EQ(Read(c.bytes), nullptr) << c.what;
        EXPECT_TRUE(capture.HasMessage(c.message) || capture.MessageContains(c.message))
            << c.what << "\n"
            << capture.Interleaved();
    }
}

TEST(AnimDataFile, LoadsThroughTheMountedFileSystems)
{
    VellumTest::MemoryMount mount;
    mount.Add("anims/wave.animdata", VellumTest::WaveAnimationBytes());
    const std::unique_ptr<AnimDataFile> file = AnimDataFile::Load("anims/wave.animdata");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetRawPoses().size(), 3u);
    // Capturing starts after the successful load, so the check covers the absent file alone: it
    // gives null and no report.
    ReportCapture capture;
    EXPECT_EQ(AnimDataFile::Load("anims/absent.animdata"), nullptr);
    EXPECT_EQ(capture.Reports().size(), 0u);
}
