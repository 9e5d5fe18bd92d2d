// Keyed packet tables and the component serializer: case rules of the names, positions, arrays made from
// tables, and who owns the packets after a build.
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/serialization/serializedpacketskudefinitionset.h"
#include "engine/userinterface/serialization/skuanimationmapbuilder.h"
#include "tests/engine/userinterface/serialization/packettesting.h"

#include <gtest/gtest.h>

using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;
using namespace PacketTest;

// Adding returns the position of the entry, new or old, and the flag tells which. A name that
// matches apart from case keeps its old position and does not replace the stored spelling.
TEST(KeyedPacketTable, NamesDifferingInCaseAreOneEntryWithTheFirstSpelling)
{
    KeyedPacketTable<SerializedPacketString> strings;
    bool added = false;
    EXPECT_EQ(strings.Add("Alpha", added), 0);
    EXPECT_TRUE(added);
    EXPECT_EQ(strings.Add("ALPHA", added), 0);
    EXPECT_FALSE(added);
    EXPECT_EQ(strings.Add("alpha", added), 0);
    EXPECT_FALSE(added);
    EXPECT_EQ(strings.Add("beta", added), 1);
    EXPECT_EQ(strings.Size(), 2);
    EXPECT_STREQ(strings.Get(0).GetData(), "Alpha");
    EXPECT_EQ(strings.Find("BETA"), 1);
    // A failed Find gives -1 and adds nothing, unlike Get by name on the table of records below.
    EXPECT_EQ(strings.Find("gamma"), -1);
    EXPECT_FALSE(strings.Contains("gamma"));

    // Only A to Z fold: other bytes must match exactly.
    EXPECT_EQ(strings.Add("\xC4lpha", added), 2);
    EXPECT_TRUE(added);

    KeyedPacketTable<SerializedPacketSkuAnimationMap> animations;
    // For record types Add hands back the element itself instead of its position. This reference
    // is not used again after the next entry is added, so the test does not depend on it staying
    // valid.
    SerializedPacketSkuAnimationMap& intro = animations.Add("Intro", added);
    EXPECT_TRUE(added);
    EXPECT_STREQ(intro.name.GetData(), "Intro");
    EXPECT_EQ(intro.signature, SerializedPacketSkuAnimationMap::SignatureValue);
    // Get by a missing name adds a named default element.
    EXPECT_STREQ(animations.Get(AsciiString("Outro")).name.GetData(), "Outro");
    EXPECT_EQ(animations.Size(), 2);
    // Comparing addresses shows that the other spelling reaches the same element and not an equal
    // copy.
    EXPECT_EQ(&animations.Get(AsciiString("INTRO")), &animations.Get(0));
}

// Positions are given out in the order of first insertion, never sorted, and the arrays follow
// them.
TEST(KeyedPacketTable, ArraysKeepInsertionOrderAndClearStartsAgainAtZero)
{
    KeyedPacketTable<SerializedPacketString> strings;
    const SerializedPacketArray<SerializedPacketString> none = strings.ToArray();
    EXPECT_EQ(none.count, 0u);
    EXPECT_EQ(none.capacity, 0u);
    EXPECT_EQ(none.data, nullptr);

    bool added = false;
    // The last name, "A", folds onto "a", so four calls leave three entries.
    for (const char* name : {"c", "a", "b", "A"})
    {
        strings.Add(name, added);
    }
    const SerializedPacketArray<SerializedPacketString> array = strings.ToArray();
    ASSERT_EQ(array.count, 3u);
    EXPECT_EQ(array.capacity, 3u);
    EXPECT_STREQ(array[0].GetData(), "c");
    EXPECT_STREQ(array[1].GetData(), "a");
    EXPECT_STREQ(array[2].GetData(), "b");

    strings.Clear();
    EXPECT_EQ(strings.Size(), 0);
    // "b" was at position 2 before. Getting 0 and a true flag shows that Clear empties the name
    // lookup as well as the elements.
    EXPECT_EQ(strings.Add("b", added), 0);
    EXPECT_TRUE(added);
}

TEST(KeyedPacketTable, BuildersMakeTheAnimationMapAndTheSkuDefinitionSet)
{
    SkuAnimationMapBuilder builder;
    builder.Reserve(2);
    builder.Get(AsciiString("Show"));
    // Get creates the entry and returns a reference, so the variants are set on the builder's own
    // element.
    builder.Get(AsciiString("Hide")).variants = SerializedPacketArray<SerializedPacketAnimation>(1);
    const SerializedPacketAnimationMap map = builder.Build();
    ASSERT_EQ(map.body.animations.count, 2u);
    EXPECT_STREQ(map.body.animations[1].name.GetData(), "Hide");
    EXPECT_EQ(map.body.animations[1].variants.count, 1u);
    EXPECT_EQ(builder.Size(), 2); // the builder keeps its own elements
    // Each entry takes 12 fixed bytes and 5 for its four-letter name with the terminator, the one
    // default variant under "Hide" takes 72, and 16 remain for the map: 122 in all.
    EXPECT_EQ(Write(map).size(), 16u + 2u * 12u + 2u * 5u + 72u);

    KeyedPacketTable<SerializedPacketSkuDefinition> skus;
    bool added = false;
    skus.Add("pc", added).value = 3;
    const SerializedPacketSkuDefinitionSet set = SerializedPacketSkuDefinitionSet::FromTable(skus);
    // The two words 00000003 differ in meaning: the first is the length of "pc" with its
    // terminator, the last is the value set above.
    EXPECT_EQ(ToHex(Write(set)), ToHex(Hex("534B5544 00000001 C05D0001 00000003 706300 00000003")));
}

TEST(ComponentSerializer, TablesShareEntriesAcrossCaseAndBuildsMoveThePackets)
{
    // Held by pointer so that the test can destroy the serializer while the file it built lives
    // on.
    auto serializer = std::make_unique<ComponentSerializer>();
    EXPECT_EQ(serializer->AddString("Button"), 0);
    EXPECT_EQ(serializer->AddString("Label"), 1);
    EXPECT_EQ(serializer->AddString("button"), 0);
    // Each table numbers its own entries, so the first sku and the first category are both 0
    // although two strings were added before.
    EXPECT_EQ(serializer->AddSkuString("pc"), 0);
    EXPECT_EQ(serializer->AddCategoryString("Layout"), 0);
    s32 first = -1;
    s32 second = -1;
    SerializedPacketComponent* packet = serializer->NewComponentPacket(first);
    serializer->NewComponentPacket(second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(packet->body.parentIndex, -1);
    serializer->SetVersion(AsciiString("2.0.0"));
    serializer->SetChangeIdx(5);

    std::unique_ptr<SerializedScreenFile> file = serializer->BuildScreenFile();
    EXPECT_EQ(file->body.components.count, 2u);
    // The same pointer appears in the file: a build hands over the packets without copying them,
    // so the serializer must let go of its list or they would be deleted twice.
    EXPECT_EQ(file->body.components[0], packet);
    EXPECT_EQ(file->body.componentTypeNames.count, 2u);
    EXPECT_EQ(file->body.skuNames.count, 1u);
    EXPECT_EQ(file->body.propertyCategories.count, 1u);
    EXPECT_EQ(file->header.fileChangeIndex, 5u);
    EXPECT_TRUE(serializer->GetComponentPackets().empty());
    EXPECT_EQ(serializer->GetSkuTable().Size(), 0);

    // A second build has no packets and empty tables; version and change index carry over.
    std::unique_ptr<SerializedComponentTree> tree = serializer->BuildComponentTree("root");
    EXPECT_EQ(tree->components.count, 0u);
    EXPECT_EQ(tree->skuNames.count, 0u);
    EXPECT_STREQ(serializer->GetVersion().GetData(), "2.0.0");
    EXPECT_EQ(serializer->GetFileChangeIndex(), 5u);
    // The 00000005 is the length of "root" with its terminator, not the change index, which
    // happens to be 5 too.
    EXPECT_EQ(ToHex(Write(*tree)),
              ToHex(Hex("53434550 00000005 726F6F7400 00000000 00000000 00000000 00000000")));

    // Destroying the serializer deletes no packet of the file; the file deletes each once (checked by the
    // sanitized build).
    serializer.reset();
    // The packet is read after the serializer is gone. Its id was never set, so GetData gives
    // null, and EXPECT_STREQ accepts null only against null.
    EXPECT_STREQ(file->body.components[0]->body.id.GetData(), nullptr);
}

TEST(ComponentSerializer, UnbuiltPacketsAreDeletedWithTheSerializerAndTreesRoundTrip)
{
    ComponentSerializer serializer;
    s32 index = 0;
    serializer.NewComponentPacket(index)->body.id = "panel";
    // The parent is given as a position in the component list, so 0 names the "panel" packet
    // created just before.
    serializer.NewComponentPacket(index)->body.parentIndex = 0;
    // The tree is declared after the serializer and so is destroyed first, taking both packets
    // with it; the serializer must no longer hold them by then.
    std::unique_ptr<SerializedComponentTree> tree = serializer.BuildComponentTree("panel");
    const Bytes bytes = Write(*tree);

    SerializedComponentTree back;
    Read(bytes, back);
    ASSERT_EQ(back.components.count, 2u);
    EXPECT_STREQ(back.components[0]->body.id.GetData(), "panel");
    EXPECT_EQ(back.components[1]->body.parentIndex, 0);
    Read(bytes, back); // reading again replaces the packets without leaking them
    EXPECT_EQ(back.components.count, 2u);

    ComponentSerializer unbuilt;
    // This packet is never handed to a file or tree, so the serializer's destructor has to delete
    // it at the end of the test.
    unbuilt.NewComponentPacket(index);
}
