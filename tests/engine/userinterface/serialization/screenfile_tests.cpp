// Binary screen files: the smallest file byte by byte, build-version reports, a serialized screen written
// and loaded back, refusal of inconsistent packets, and every truncation and random damage of a file.
#include "engine/file/file.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/serialization/screenfileloader.h"
#include "engine/userinterface/serialization/screenfilewriter.h"
#include "tests/engine/file/memorymount.h"
#include "tests/engine/userinterface/serialization/packettesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <random>

using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;
using namespace PacketTest;
using VellumTest::ReportCapture;

namespace
{
// Header with the change index 7, body with an empty version and three empty tables, no components, footer.
const char* const kEmptyFile = "55495346 01010301 00000007 55495342 00000000 00000000 00000000 00000000"
                               "434F4D50 00000000 55495345";

// The caller owns the loader, so its packets can still be examined after this returns and the
// reader is gone. The reader is always big-endian, which is why the little-endian test below sees
// its words reversed. The result is false when the loader refuses the file.
bool LoadBytes(const Bytes& bytes, ScreenFileLoader& loader)
{
    DataStreamReader reader(bytes.data(), u32(bytes.size()), kEndianMarkerBig);
    return loader.Load(reader);
}

// A screen "menu" with a button and a label under it: SKU values, an animation with two SKU variants,
// events, a long SKU name.
std::unique_ptr<SerializedScreenFile> BuildMenu()
{
    // The packets come out at the indexes 0 (menu), 1 (okButton) and 2 (title), and the tests
    // address them by these numbers. The type names take the indexes 0 Screen, 1 Button and 2
    // Label, the SKU names 0 for pc and 1 for the long one. Adding or reordering names or
    // components changes the limits and messages that the refusal test expects.
    ComponentSerializer serializer;
    serializer.SetVersion("1.0.1");
    serializer.SetFileChangeIndex(12);
    const std::string longSku(300, 's');
    const s32 pc = serializer.AddSkuString("pc");
    const s32 tablet = serializer.AddSkuString(longSku.c_str());

    s32 rootIndex = 0;
    SerializedPacketComponent* root = serializer.NewComponentPacket(rootIndex);
    root->body.id = "menu";
    root->body.typeNameIndex = u32(serializer.AddString("Screen"));

    for (const char* id : {"okButton", "title"})
    {
        s32 index = 0;
        SerializedPacketComponent* packet = serializer.NewComponentPacket(index);
        packet->header.packetIndex = index;
        packet->body.id = id;
        packet->body.parentIndex = rootIndex;
        packet->body.indexInParent = index - 1;
        packet->body.parentPath = "menu";
        packet->body.typeNameIndex = u32(serializer.AddString(index == 1 ? "Button" : "Label"));
        auto& entries = packet->body.floatProperties.body.entries;
        packet->body.floatProperties.header.propertyType = 5;
        // entries is a reference, so decltype gives a reference type; the reference has to be
        // stripped before a one-element array can be constructed.
        entries = std::remove_reference_t<decltype(entries)>(1);
        entries[0].first = "alpha";
        entries[0].second.skuValues = SerializedPacketArray<SerializedPacketPair<u32, float>>(2);
        entries[0].second.skuValues[0].first = u32(pc);
        entries[0].second.skuValues[0].second = 1.0f;
        entries[0].second.skuValues[1].first = u32(tablet);
        entries[0].second.skuValues[1].second = 0.5f;
    }

    // The index inside the loop ended with the loop; this one picks the packet made first there,
    // okButton.
    s32 index = 1;
    SerializedPacketComponent* button = serializer.GetComponentPackets()[size_t(index)];
    auto& animations = button->body.animationMap.body.animations;
    animations = SerializedPacketArray<SerializedPacketSkuAnimationMap>(1);
    animations[0].name = "Pulse";
    animations[0].variants = SerializedPacketArray<SerializedPacketAnimation>(2);
    animations[0].variants[0].skuIndex = u32(pc);
    animations[0].variants[1].skuIndex = u32(tablet);
    animations[0].variants[1].eventsTrack.propertyName = "_Events_";
    button->body.events = SerializedPacketArray<SerializedPacketEvent>(1);
    button->body.events[0].name = "OnPress";
    return serializer.BuildScreenFile();
}
} // namespace

// Eleven words of four bytes: three for the header, five for the body up to its tables, two for
// the component separator and count, one for the footer. Every string and table here is empty and
// costs only its zero length or count.
TEST(ScreenFile, SmallestFileIs44BytesAndLoadsWithoutReports)
{
    SerializedScreenFile file;
    file.header.fileChangeIndex = 7;
    const Bytes bytes = ScreenFileWriter::WriteToBuffer(file);
    EXPECT_EQ(ToHex(bytes), ToHex(Hex(kEmptyFile)));
    EXPECT_EQ(bytes.size(), 44u);

    ReportCapture capture;
    ScreenFileLoader loader;
    EXPECT_TRUE(LoadBytes(bytes, loader));
    EXPECT_EQ(capture.Reports().size(), 0u);
    EXPECT_EQ(loader.GetScreenFile().header.fileChangeIndex, 7u);
    EXPECT_EQ(loader.GetScreenFile().body.components.count, 0u);
    EXPECT_EQ(loader.GetScreenFile().body.skuNames.data, nullptr);
    EXPECT_TRUE(loader.GetSkuNames().empty());
    EXPECT_TRUE(loader.GetComponentTypeNames().empty());
    EXPECT_TRUE(loader.GetPropertyCategories().empty());

    // Bytes after the footer are not read.
    Bytes longer = bytes;
    longer.insert(longer.end(), {0xDE, 0xAD});
    ScreenFileLoader again;
    EXPECT_TRUE(LoadBytes(longer, again));
    // The capture is still the one opened before the first load, so zero here covers both loads.
    EXPECT_EQ(capture.Reports().size(), 0u);
}

// A differing version gives exactly one report, and the load still succeeds with all three
// components. 01010300 is below the current 01010301 and gets the re-build text; 01010302 is above
// it and gets the text about older parsing code. 80000000 must land in the second group, which
// needs an unsigned comparison: as a signed number it would be negative.
TEST(ScreenFile, BuildVersionsOtherThanCurrentAreReportedAndTheFileStillLoads)
{
    struct Case
    {
        const char* version;
        const char* message; // null: no report
    };
    const Case cases[] = {
        {"01010301", nullptr},
        {"01010300",
         "Current build version 1010301 is newer than the asset build 1010300 version. Please re-build "
         "the assets with the specified version."},
        {"01010302", "Current build version 1010301 is older than the asset build version 1010302. The older "
                     "parsing code may not know how to handle the newer data format."},
        {"80000000",
         "Current build version 1010301 is older than the asset build version 80000000. The older "
         "parsing code may not know how to handle the newer data format."},
    };
    const Bytes good = ScreenFileWriter::WriteToBuffer(*BuildMenu());
    for (const Case& c : cases)
    {
        Bytes bytes = good;
        const Bytes version = Hex(c.version);
        // The build version is the second word of the file, bytes 4 to 7, right after the
        // signature. Eight hex digits give four bytes, so nothing beyond it is touched.
        std::copy(version.begin(), version.end(), bytes.begin() + 4);
        ReportCapture capture;
        ScreenFileLoader loader;
        EXPECT_TRUE(LoadBytes(bytes, loader)) << c.version;
        EXPECT_EQ(capture.Reports().size(), c.message != nullptr ? 1u : 0u) << c.version;
        if (c.message != nullptr)
        {
            EXPECT_EQ(capture.Panics(), 1u);
            EXPECT_TRUE(capture.HasMessage(c.message)) << c.version;
        }
        EXPECT_EQ(loader.GetScreenFile().body.components.count, 3u) << c.version;
    }
}

// The file holds no strings, tables or components, so its zero lengths and counts read the same in
// either byte order and the reader stays in step up to the footer. That is what lets one load
// report all four wrong words. The number of reports is not checked: the build version is reversed
// as well, to 01030101, and differs from the current one.
TEST(ScreenFile, LittleEndianFileReportsItsSignaturesAndReadsReversedValues)
{
    SerializedScreenFile file;
    file.header.fileChangeIndex = 1;
    DataStreamWriter writer(0, kEndianMarkerLittle);
    writer << file;
    const Bytes bytes(writer.GetData(), writer.GetData() + writer.GetSize());
    EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 4)), "46534955");

    ReportCapture capture;
    ScreenFileLoader loader;
    LoadBytes(bytes, loader);
    EXPECT_TRUE(capture.HasCondition("packet.signature == SerializedScreenFileHeader::SignatureValue"));
    EXPECT_TRUE(capture.HasCondition("packet.signature == SerializedScreenFileBody::SignatureValue"));
    EXPECT_TRUE(capture.HasCondition(
        "packet.separatorFirstComponent == SerializedScreenFileBody::SeparatorFirstComponentValue"));
    EXPECT_TRUE(capture.HasCondition("packet.signature == SerializedScreenFileFooter::SignatureValue"));
    // The 1 was written as the bytes 01 00 00 00, which read big-endian as 0x01000000.
    EXPECT_EQ(loader.GetScreenFile().header.fileChangeIndex, 0x01000000u);
}

TEST(ScreenFile, SerializedScreenRoundTripsThroughTheWriterAndLoader)
{
    std::unique_ptr<SerializedScreenFile> built = BuildMenu();
    EXPECT_STREQ(built->body.version.GetData(), "1.0.1");
    EXPECT_EQ(built->header.fileChangeIndex, 12u);
    EXPECT_EQ(built->header.buildVersion, 0x01010301u);
    const Bytes bytes = ScreenFileWriter::WriteToBuffer(*built);
    EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 4)), "55495346");

    ReportCapture capture;
    ScreenFileLoader loader;
    ASSERT_TRUE(LoadBytes(bytes, loader));
    EXPECT_EQ(capture.Reports().size(), 0u);
    EXPECT_EQ(loader.GetSkuName(1), AsciiString(std::string(300, 's').c_str()));
    EXPECT_EQ(loader.GetComponentTypeName(2), AsciiString("Label"));
    const SerializedScreenFileBody& body = loader.GetScreenFile().body;
    ASSERT_EQ(body.components.count, 3u);
    EXPECT_STREQ(body.components[2]->body.id.GetData(), "title");
    EXPECT_EQ(body.components[1]->body.animationMap.body.animations[0].variants.count, 2u);
    // Writing the loaded packets again must give the same bytes, which covers the fields that have
    // no check of their own, such as the SKU values and the event.
    EXPECT_EQ(ScreenFileWriter::WriteToBuffer(loader.GetScreenFile()), bytes);

    // A bad list index is reported and gives the empty string.
    EXPECT_TRUE(loader.GetPropertyCategory(0).IsEmpty());
    // BuildMenu adds no property category, so even index 0 is out of range. Nothing was reported
    // up to that call, so the single assertion comes from it.
    EXPECT_EQ(capture.Assertions(), 1u);
}

// A loaded file's arrays live in its loader's arena; copies taken out of it are heap arrays that outlive
// the loader (a copy left pointing into the freed arena would show under a memory checker).
TEST(ScreenFile, ArraysCopiedOutOfALoadedFileOutliveTheLoader)
{
    const Bytes bytes = ScreenFileWriter::WriteToBuffer(*BuildMenu());
    SerializedPacketArray<SerializedPacketString> skus;
    SerializedPacketArray<SerializedPacketSkuAnimationMap> animations;
    {
        ScreenFileLoader loader;
        ASSERT_TRUE(LoadBytes(bytes, loader));
        const SerializedScreenFileBody& body = loader.GetScreenFile().body;
        // Shows that the sources really are in the arena; otherwise the heap checks at the end
        // would prove nothing about copying.
        EXPECT_TRUE(body.skuNames.inArena);
        EXPECT_TRUE(body.components[1]->body.animationMap.body.animations.inArena);
        // No arena scope is open once Load has returned, so these assignments take heap blocks. A
        // Move would instead keep the arena's block, which goes away with the loader.
        skus = body.skuNames;
        animations = body.components[1]->body.animationMap.body.animations;
        // A second load into the same loader replaces the packets.
        ASSERT_TRUE(LoadBytes(bytes, loader));
        EXPECT_EQ(ScreenFileWriter::WriteToBuffer(loader.GetScreenFile()), bytes);
    }
    EXPECT_FALSE(skus.inArena);
    ASSERT_EQ(skus.count, 2u);
    EXPECT_STREQ(skus[0].GetData(), "pc");
    EXPECT_EQ(skus[1].GetLength(), 300u);
    ASSERT_EQ(animations.count, 1u);
    // The copy has to be deep: the variants array inside the copied element needs a heap block of
    // its own too.
    EXPECT_FALSE(animations[0].variants.inArena);
    EXPECT_EQ(animations[0].variants.count, 2u);
}

TEST(ScreenFile, WrittenThroughTheFileLayerAndReadFromAnOpenFile)
{
    VellumTest::MemoryMount mount;
    std::unique_ptr<SerializedScreenFile> built = BuildMenu();
    ASSERT_TRUE(ScreenFileWriter::WriteToFile(*built, "screens/menu.uiscreen"));
    EXPECT_EQ(mount.Contents("screens/menu.uiscreen").size(), ScreenFileWriter::WriteToBuffer(*built).size());

    File file("screens/menu.uiscreen");
    ASSERT_TRUE(file.Open());
    // This reader takes its bytes from the open file and not from a buffer in memory, so the file
    // stays open until the load is done.
    DataStreamReader reader(file, kEndianMarkerBig);
    ScreenFileLoader loader;
    ReportCapture capture;
    EXPECT_TRUE(loader.Load(reader));
    EXPECT_EQ(capture.Reports().size(), 0u);
    EXPECT_EQ(loader.GetScreenFile().body.components.count, 3u);
    file.Close();
}

// The packets are damaged before they are written, so the signatures and lengths in the bytes are
// right and only the references between packets are wrong. The rules tested: the root's parent
// index is -1, any other component's parent comes before it in the list, and type and SKU indexes
// lie below the counts of their tables.
TEST(ScreenFile, InconsistentPacketsAreRefusedWithOneLog)
{
    struct Case
    {
        const char* what;
        void (*damage)(SerializedScreenFile&);
        const char* log;
    };
    // Some values sit right on a limit: type 3 of 3 and SKU 2 of 2 are one past the last. Parent 2
    // for component 1 exists in the list but comes too late, and -1 is right for component 0
    // alone.
    const Case cases[] = {
        {"root with a parent", [](SerializedScreenFile& f) { f.body.components[0]->body.parentIndex = 0; },
         "the root component has the parent index 0"},
        {"parent after its child",
         [](SerializedScreenFile& f) { f.body.components[1]->body.parentIndex = 2; },
         "component 1 has the parent index 2"},
        {"parent out of range", [](SerializedScreenFile& f) { f.body.components[2]->body.parentIndex = 99; },
         "component 2 has the parent index 99"},
        {"second root", [](SerializedScreenFile& f) { f.body.components[2]->body.parentIndex = -1; },
         "component 2 has the parent index -1"},
        {"type out of range", [](SerializedScreenFile& f) { f.body.components[1]->body.typeNameIndex = 3; },
         "component 1 has the type index 3 of 3 types"},
        {"SKU value out of range",
         [](SerializedScreenFile& f)
         { f.body.components[2]->body.floatProperties.body.entries[0].second.skuValues[1].first = 2; },
         "component 2 refers to a SKU beyond the 2 SKU names"},
        {"variant SKU out of range",
         [](SerializedScreenFile& f)
         { f.body.components[1]->body.animationMap.body.animations[0].variants[0].skuIndex = 7; },
         "component 1 refers to a SKU beyond the 2 SKU names"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<SerializedScreenFile> file = BuildMenu();
        c.damage(*file);
        const Bytes bytes = ScreenFileWriter::WriteToBuffer(*file);
        ReportCapture capture;
        ScreenFileLoader loader;
        EXPECT_FALSE(LoadBytes(bytes, loader)) << c.what;
        EXPECT_EQ(capture.Reports().size(), 1u) << c.what;
        EXPECT_TRUE(capture.MessageContains(c.log)) << c.what;
        EXPECT_TRUE(capture.MessageContains("ScreenFileLoader::Load> Sorry, the screen file is refused: "))
            << c.what;
        // A refused file leaves no components behind in the loader.
        EXPECT_EQ(loader.GetScreenFile().body.components.count, 0u) << c.what;
    }
}

// The lengths run from 0, an empty buffer, to one byte short of the whole, where only the footer
// is incomplete. Words missing at the end may add signature assertions, so the test counts logs
// alone: exactly one per refused load.
TEST(ScreenFile, EveryTruncationIsRefusedWithOneLogAmongItsReports)
{
    const Bytes whole = ScreenFileWriter::WriteToBuffer(*BuildMenu());
    for (size_t length = 0; length < whole.size(); ++length)
    {
        const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
        ReportCapture capture;
        ScreenFileLoader loader;
        EXPECT_FALSE(LoadBytes(cut, loader)) << length;
        EXPECT_EQ(capture.Logs(), 1u) << length;
        EXPECT_EQ(loader.GetScreenFile().body.components.count, 0u) << length;
    }
}

TEST(ScreenFile, RandomDamageIsRefusedOrReadNeverACrash)
{
    const Bytes whole = ScreenFileWriter::WriteToBuffer(*BuildMenu());
    // A fixed seed repeats the same rounds on each run with the same standard library. The byte
    // distribution is over int because the standard does not provide for byte types there. Both
    // bounds of a distribution are included, hence size() - 1 for the position.
    std::mt19937 random(2024);
    std::uniform_int_distribution<size_t> position(0, whole.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> flips(1, 4);
    size_t refused = 0;
    for (int round = 0; round < 400; ++round)
    {
        Bytes bytes = whole;
        for (int i = flips(random); i > 0; --i)
        {
            // The new byte can equal the old one, and a position can come up twice, so a round may
            // leave the file as it was. For this reason a successful load is as valid here as a
            // refusal.
            bytes[position(random)] = u8(byte(random));
        }
        ReportCapture capture;
        ScreenFileLoader loader;
        if (!LoadBytes(bytes, loader))
        {
            ++refused;
            EXPECT_EQ(capture.Logs(), 1u);
            continue;
        }
        // What loads is consistent: every index it holds is in range, and it writes out again.
        const SerializedScreenFileBody& body = loader.GetScreenFile().body;
        for (u32 i = 0; i < body.components.count; ++i)
        {
            EXPECT_LT(body.components[i]->body.typeNameIndex, body.componentTypeNames.count);
            // For i = 0 this demands a negative parent index, and for later components a parent
            // earlier in the list.
            EXPECT_LT(body.components[i]->body.parentIndex, s32(i));
        }
        EXPECT_FALSE(ScreenFileWriter::WriteToBuffer(loader.GetScreenFile()).empty());
    }
    // If no round were refused, the branch with the log check would never have run.
    EXPECT_GT(refused, 0u);
}
