// Definition trees to screen packets and back: per-SKU values, SKU variants of animations, keyframes,
// ghost keyframes and events survive the binary form; packet values and tracks convert by their rules; trees
// are linked by parent index and damaged indexes refuse the screen.
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/file/file.h"
#include "engine/userinterface/animationtrackpackets.h"
#include "engine/userinterface/componentinstantiationdefinitionserialization.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/serialization/screenfileloader.h"
#include "engine/userinterface/serialization/serializedscreenfile.h"
#include "tests/engine/file/memorymount.h"
#include "tests/engine/userinterface/uiscreenfixture.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;
using VellumTest::ReportCapture;

namespace
{
// The writer and the readers in these tests get this same value; the two sides must agree, or the
// bytes would not read back as they were written.
constexpr u32 kBigEndian = 0x01020304;

// Returns a copy of the writer's bytes, since the writer is a local and its buffer cannot be
// relied on after the return.
std::vector<u8> WriteFile(const SerializedScreenFile& file)
{
    DataStreamWriter writer(1024, kBigEndian);
    writer << file;
    return std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize());
}

// Compile and Load are the two halves of a round trip. The tests compare trees as text through
// TreeText, so a difference shows up readably, and use Compile again where the exact bytes matter.
class DefinitionPacketsTest : public VellumTest::UIScreenFixture
{
protected:
    // The tree's screen file bytes, written through the serializer.
    static std::vector<u8> Compile(const ComponentInstantiationDefinition& tree)
    {
        ComponentSerializer serializer;
        tree.WriteToSerializer(serializer);
        const auto file = serializer.BuildScreenFile();
        return WriteFile(*file);
    }
    // A screen built from screen file bytes; null when it did not build.
    static std::unique_ptr<ComponentInstantiationDefinition> Load(const std::vector<u8>& bytes)
    {
        // The reader is given the vector's own memory, so the bytes have to stay in place until
        // the build below is done.
        DataStreamReader reader(bytes.data(), u32(bytes.size()), kBigEndian);
        ScreenFileLoader loader;
        // The result of Load is dropped on purpose of the helper's contract: a file the loader
        // refuses must also fail in BuildFromPackets, which is how a refused file comes out as
        // null.
        loader.Load(reader);
        std::unique_ptr<ComponentInstantiationDefinition> screen(
            ComponentInstantiationDefinition::CreateScreen());
        // On a failed build the half-used screen is destroyed here with its pointer and the caller
        // gets null.
        return screen->BuildFromPackets(loader) ? std::move(screen) : nullptr;
    }
};

// The source tree goes through packets, bytes and packets again. Text equality covers the whole
// tree, the checks after it name single values so that a gap in the text form itself would be
// noticed, and the last one compares bytes.
TEST_F(DefinitionPacketsTest, ScreensSurviveTheBinaryFormWhole)
{
    ReportCapture reports;
    std::unique_ptr<ComponentInstantiationDefinition> source(ReadScreenXml(VellumTest::kRichScreen));
    ASSERT_NE(source, nullptr);
    const std::vector<u8> bytes = Compile(*source);
    std::unique_ptr<ComponentInstantiationDefinition> loaded = Load(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(TreeText(loaded.get()), TreeText(source.get()));
    // One sum for three counters: it is zero just when there was no warning, no assertion and no
    // panic during both the writing and the reading.
    EXPECT_EQ(reports.Warnings() + reports.Assertions() + reports.Panics(), 0u) << reports.Interleaved();

    // Spot checks of what the text comparison covers.
    ComponentInstantiationDefinition* play =
        ComponentInstantiationDefinition::FindByPath("menu.play", {loaded.get()}, false);
    ASSERT_NE(play, nullptr);
    EXPECT_STREQ(play->GetProperty<AsciiString>("label").GetSkuValue("phone").c_str(), "Start");
    EXPECT_EQ(play->GetProperty<Colour>("tint").GetSkuValue("~base"), Colour(255, 128, 0, 64));
    ComponentInstantiationAnimation* intro = nullptr;
    // FindAnimation hands the variant back through its last argument. The same pointer is set
    // again below for the phone variant, so the checks between the two calls are about "~base".
    ASSERT_TRUE(play->FindAnimation("intro", "~base", intro));
    EXPECT_TRUE(intro->HasGhostFrame());
    EXPECT_EQ(intro->GetLoopCount(), -1);
    EXPECT_EQ(intro->GetTracks().GetMap<Vector3>().Find("position")->second.GetGhostInterpolation(),
              s32(UIAnimationLerp::Sin));
    // Asserted, not expected, because the next line indexes element 0 and would read past an empty
    // list.
    ASSERT_EQ(intro->GetKeyframeEvents().size(), 1u);
    EXPECT_EQ(intro->GetKeyframeEvents()[0].commands[0].parameters.size(), 2u);
    ASSERT_TRUE(play->FindAnimation("intro", "phone", intro));
    // The two variants of one animation differ in their loop count, -1 for "~base" and 2 for
    // "phone", so a mix-up of variants would show here.
    EXPECT_EQ(intro->GetLoopCount(), 2);
    EXPECT_EQ(play->GetEvents().Find("onPress")->second.size(), 2u);
    // An event with no commands is still an entry of its own: it has to come back as an empty list
    // and not vanish.
    EXPECT_TRUE(play->GetEvents().Find("onRelease")->second.empty());
    // Equal bytes from the second compile mean that the order of entries survives too, which a
    // comparison of single values would not show.
    EXPECT_EQ(Compile(*loaded), bytes) << "a loaded screen compiles to the same bytes";
}

// Covers the memory side of a loaded tree: where its nodes live, and that they can be deleted,
// detached, edited and moved to another screen although they share one arena.
TEST_F(DefinitionPacketsTest, ALoadedTreeSharesOneArenaAndItsNodesStayEditableApart)
{
    std::unique_ptr<ComponentInstantiationDefinition> source(ReadScreenXml(VellumTest::kRichScreen));
    ASSERT_NE(source, nullptr);
    const std::vector<u8> bytes = Compile(*source);
    std::unique_ptr<ComponentInstantiationDefinition> loaded = Load(bytes);
    ASSERT_NE(loaded, nullptr);
    // OwnerOf maps a node's address to its arena and gives null for a node that was not taken from
    // one, as the root shows further down.
    const DefinitionArena* arena = DefinitionArena::OwnerOf(loaded->tnFirstChild);
    ASSERT_NE(arena, nullptr) << "the built nodes come from the screen's arena";
    for (const char* path : {"menu.play", "menu.play.icon", "menu.play.icon.glow", "menu.quit"})
    {
        EXPECT_EQ(DefinitionArena::OwnerOf(ComponentInstantiationDefinition::FindByPath(path, {loaded.get()}, false)),
                  arena)
            << path;
    }
    EXPECT_EQ(DefinitionArena::OwnerOf(loaded.get()), nullptr) << "the caller's root stays the caller's";

    // What the editor does to nodes: delete one, detach another and keep it after its screen is gone, edit
    // it and put it under another screen.
    // Deleted where it stands, a node leaves its parent's children (else the parent would delete it again).
    delete ComponentInstantiationDefinition::FindByPath("menu.quit", {loaded.get()}, false);
    // The lookup walks the remaining children, so it also shows that the links around the deleted
    // node were closed.
    EXPECT_EQ(ComponentInstantiationDefinition::FindByPath("menu.quit", {loaded.get()}, false), nullptr);
    EXPECT_NE(ComponentInstantiationDefinition::FindByPath("menu.play.icon", {loaded.get()}, false), nullptr);
    ComponentInstantiationDefinition* play =
        ComponentInstantiationDefinition::FindByPath("menu.play", {loaded.get()}, false);
    // Detaching must come before the reset below; still linked, the subtree would be deleted
    // together with its screen.
    play->Detach();
    // Taken while the old screen still exists, to be compared once it is gone.
    const std::string playText = TreeText(play);
    loaded.reset();
    // The arena pointer may still be used after its screen is gone because the detached nodes hold
    // live blocks in it. Without the Detach above this line would touch a dead arena.
    EXPECT_GT(arena->GetLiveBlocks(), 0u) << "the detached subtree keeps its arena";
    EXPECT_EQ(TreeText(play), playText);
    // Edits a node whose screen is gone: "tablet" gets a value beside the stored "phone" one, and
    // both are read back at the end.
    play->SetPropertyValue<AsciiString>("label", "Again", "tablet");
    // Adds extra0 to extra11, so that the animation map has to grow beyond what was loaded. The
    // check for extra11 looks for the last one and the check for intro for a loaded one.
    for (int i = 0; i < 12; ++i)
    {
        play->AddAnimation(AsciiString("extra") + std::to_string(i).c_str(), "~base");
    }
    std::unique_ptr<ComponentInstantiationDefinition> other(ComponentInstantiationDefinition::CreateScreen());
    // The new screen takes over the node, which is why play has no delete of its own and must not
    // be used after other is reset.
    other->AddChild(play);
    EXPECT_STREQ(play->GetProperty<AsciiString>("label").GetSkuValue("tablet").c_str(), "Again");
    EXPECT_STREQ(play->GetProperty<AsciiString>("label").GetSkuValue("phone").c_str(), "Start");
    EXPECT_TRUE(play->HasAnimation("intro") && play->HasAnimation("extra11"));
    other.reset(); // the last blocks: the arena goes here (the sanitized build checks the order)
}

// The same SKU name, "watch", is used for a property value and for an animation variant. The value
// survives the round trip, the variant is dropped with a report.
TEST_F(DefinitionPacketsTest, OnlyAnimationVariantsAreFilteredBySku)
{
    std::unique_ptr<ComponentInstantiationDefinition> screen(
        ComponentInstantiationDefinition::CreateScreen());
    screen->GetPropertyValues().Get<float>("alpha").SetSkuValue(0.5f, "watch");
    // Asking for the entry is enough to create it. It holds no value for any SKU, so it is
    // reported and left out of the loaded tree.
    screen->GetPropertyValues().Get<float>("empty");
    auto& variants = screen->GetAnimations()["blink"];
    variants["watch"].AddKeyframe<float>("alpha", 0, 1.0f, 0);
    variants["~base"].AddKeyframe<float>("alpha", 0, 1.0f, 0);
    // A variant carries its SKU itself besides the key it is stored under; both are set to the
    // same name here, as the map key alone does not fill the field.
    variants["~base"].SetSku("~base");
    variants["watch"].SetSku("watch");

    // Spans both the compile and the load, so the messages below are accepted from either side.
    ReportCapture reports;
    std::unique_ptr<ComponentInstantiationDefinition> loaded = Load(Compile(*screen));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetProperty<float>("alpha").GetSkuValue("watch"), 0.5f);
    EXPECT_TRUE(reports.HasMessage("Sku 'watch' does not exist, ignored."));
    EXPECT_TRUE(reports.HasMessage("Property entry empty empty. Ignored."));
    EXPECT_FALSE(loaded->HasExplicitProperty<float>("empty"));
    EXPECT_TRUE(loaded->HasAnimation("blink", "~base"));
    EXPECT_FALSE(loaded->HasAnimation("blink", "watch"));
}

// Calls the two serializing functions directly and looks into the packet, because the points
// tested here, which name wins and where parameter extras are written, are not visible in a loaded
// tree.
TEST_F(DefinitionPacketsTest, EventsAndCaseCollidingAnimationsAreWrittenByTheirRules)
{
    std::unique_ptr<ComponentInstantiationDefinition> node(ComponentInstantiationDefinition::CreateScreen());
    node->GetEvents()["onPress"].push_back({AsciiString("Show"), {AsciiString("a"), AsciiString("b")}});
    // "Intro" and "intro" are two entries in the definition but one name to the packet map, which
    // ignores case. This first one has no events, so the events found later can only come from the
    // second.
    node->GetAnimations()["Intro"]["~base"].SetSku("~base");
    ComponentInstantiationAnimation& later = node->GetAnimations()["intro"]["~base"];
    later.SetSku("~base");
    // One event keyframe at time 40 with a command of two parameters. It marks the later variant,
    // so that it can be told from the earlier one.
    later.GetKeyframeEvents().emplace_back(40).commands.push_back(
        UIEventCommand("Beep", {AsciiString("x"), AsciiString("y")}));

    ReportCapture reports;
    ComponentSerializer serializer;
    SerializedPacketComponent packet;
    SerializeDefinitionAnimations(*node, serializer, packet);
    SerializeDefinitionEvents(node->GetEvents(), packet);
    EXPECT_EQ(reports.Warnings(), 1u);
    EXPECT_TRUE(
        reports.HasMessage("While serialising animation data, a duplicate animation was found: intro"));

    const auto& maps = packet.body.animationMap.body.animations;
    // Of the two names one map is left: it keeps the spelling of the first, "Intro", while its
    // "~base" variant is replaced by that of "intro".
    ASSERT_EQ(maps.count, 1u);
    EXPECT_STREQ(maps[0].name.ToAsciiString().c_str(), "Intro");
    ASSERT_EQ(maps[0].variants.count, 1u);
    const auto& events = maps[0].variants[0].eventsTrack;
    // Keyframe events are stored as a track like the others, under this fixed name in place of a
    // property name.
    EXPECT_STREQ(events.propertyName.ToAsciiString().c_str(), "_Events_");
    ASSERT_EQ(events.keyframes.count, 1u) << "the later name's variant";
    EXPECT_EQ(events.keyframes[0].time, 40u);
    EXPECT_EQ(events.keyframes[0].value.commands[0].parameters.count, 2u);
    // Commands in keyframes are written without parameter extras, whereas the node's own events
    // below get one extra for each parameter.
    EXPECT_EQ(events.keyframes[0].value.commands[0].parameterExtras.count, 0u);

    ASSERT_EQ(packet.body.events.count, 1u);
    const SerializedPacketEventCommand& command = packet.body.events[0].commands[0];
    EXPECT_STREQ(command.parameters[1].ToAsciiString().c_str(), "b");
    ASSERT_EQ(command.parameterExtras.count, 2u);
    // The extras are present but empty: two parameters give two extras, and the first has length
    // 0.
    EXPECT_EQ(command.parameterExtras[0].GetLength(), 0u);
}

// ---- trees from packets ----

struct PacketSpec
{
    const char* id;
    // Position of the parent in the same list, or -1 for the root. It is written to the packet
    // unchecked, so a test can name a parent that does not exist.
    s32 parent;
    u32 type = 1; // 0 "ComponentScreen", 1 "Widget"
    u32 sku = 0;  // index of the one per-SKU value
};

// A screen file of one packet per entry of the list, each with one float value under its SKU index.
void FillFile(SerializedScreenFile& file, const std::vector<PacketSpec>& specs)
{
    file.body.version = "2.0.0";
    // The arrays are filled as locals and then moved into the file, so they are not to be used
    // after their Move.
    SerializedPacketArray<SerializedPacketString> skus(1);
    skus[0] = "~base";
    file.body.skuNames.Move(skus);
    SerializedPacketArray<SerializedPacketString> types(2);
    types[0] = "ComponentScreen";
    types[1] = "Widget";
    file.body.componentTypeNames.Move(types);
    SerializedPacketArray<SerializedPacketComponent*> components(u32(specs.size()));
    for (u32 i = 0; i < components.count; ++i)
    {
        SerializedPacketComponent* packet = new SerializedPacketComponent();
        // The packet index equals the position in the list, which is also what the parent values
        // refer to.
        packet->header.packetIndex = s32(i);
        packet->body.id = specs[i].id;
        // Parent, type and SKU are copied as given. Nothing is checked here, since the refusal
        // tests need wrong indexes to reach the loader.
        packet->body.parentIndex = specs[i].parent;
        packet->body.typeNameIndex = specs[i].type;
        auto& map = packet->body.floatProperties;
        InitPropertyMapPacket<float>(map, UIPropertyType::UIPT_float, 1);
        map.body.entries.count = 1;
        map.body.entries[0].first = "alpha";
        SerializedPacketArray<SerializedPacketPair<u32, float>> pairs(1);
        // An index into skuNames, not a name. With the one name "~base" 0 is the sole valid value.
        pairs[0].first = specs[i].sku;
        pairs[0].second = 0.5f;
        map.body.entries[0].second.skuValues.Move(pairs);
        // The packet goes into the file as a raw pointer with the array moved below; nothing in
        // this function deletes it.
        components[i] = packet;
    }
    file.body.components.Move(components);
}

std::vector<u8> MakeFile(const std::vector<PacketSpec>& specs)
{
    SerializedScreenFile file;
    FillFile(file, specs);
    return WriteFile(file);
}

// Parents -1, 0, 1, 0 stand for root with the children a and b, and grandchild under a. Since b
// follows grandchild in the list but belongs to root, the test shows that the links come from the
// index and not from the neighbour, and that siblings keep the list's order.
TEST_F(DefinitionPacketsTest, ParentIndexesGiveTheTree)
{
    ReportCapture reports;
    std::unique_ptr<ComponentInstantiationDefinition> root =
        Load(MakeFile({{"root", -1, 0}, {"a", 0}, {"grandchild", 1}, {"b", 0}}));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsScreen());
    // The version is a field of the file, not of a packet, and is handed to the root on building.
    EXPECT_STREQ(root->GetVersion().c_str(), "2.0.0");
    EXPECT_STREQ(root->GetId().c_str(), "root");
    const ComponentInstantiationDefinition* a = root->tnFirstChild;
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->GetId().c_str(), "a");
    ASSERT_NE(a->tnNext, nullptr);
    EXPECT_STREQ(a->tnNext->GetId().c_str(), "b");
    // Exactly two children: grandchild must not be linked under root as well.
    EXPECT_EQ(a->tnNext->tnNext, nullptr);
    ASSERT_NE(a->tnFirstChild, nullptr);
    EXPECT_STREQ(a->tnFirstChild->GetId().c_str(), "grandchild");
    EXPECT_EQ(a->tnFirstChild->GetProperty<float>("alpha").GetSkuValue("~base"), 0.5f);
    EXPECT_EQ(reports.Panics() + reports.Assertions(), 0u) << reports.Interleaved();
}

TEST_F(DefinitionPacketsTest, PacketsThatMakeNoTreeRefuseTheScreen)
{
    // One faulty packet list and a part of the message that its refusal has to report.
    struct Case
    {
        const char* what;
        std::vector<PacketSpec> packets;
        const char* message;
    };
    // Values left out default to type 1 and SKU 0. The file names two types and one SKU, so type 7
    // and SKU 3 lie past the end. In "later parent" index 2 does exist, but component 1 may refer
    // to component 0 alone, as a parent has to be built before its children.
    const Case cases[] = {
        {"no packets", {}, "No components found."},
        {"parented root", {{"r", 0, 0}}, "the root component has the parent index 0"},
        {"later parent",
         {{"r", -1, 0}, {"a", 2}, {"b", 0}},
         "component 1 has the parent index 2, which does not come before it"},
        {"second root",
         {{"r", -1, 0}, {"a", -1}},
         "component 1 has the parent index -1, which does not come before it"},
        {"parent past the end",
         {{"r", -1, 0}, {"a", 9}},
         "component 1 has the parent index 9, which does not come before it"},
        {"type out of range", {{"r", -1, 0}, {"a", 0, 7}}, "component 1 has the type index 7 of 2 types"},
        {"SKU out of range",
         {{"r", -1, 0}, {"a", 0, 1, 3}},
         "component 1 refers to a SKU beyond the 1 SKU names"},
    };
    for (const Case& c : cases)
    {
        // Packets put into the loader directly, as no reader of a file would let them through.
        ScreenFileLoader loader;
        FillFile(loader.GetScreenFile(), c.packets);
        // Made anew for each case, so that the count of one panic below is not mixed with earlier
        // cases.
        ReportCapture reports;
        std::unique_ptr<ComponentInstantiationDefinition> screen(
            ComponentInstantiationDefinition::CreateScreen());
        EXPECT_FALSE(screen->BuildFromPackets(loader)) << c.what;
        // A refused screen is left as it was created, without children and without an id, even
        // where the first packet was sound.
        EXPECT_EQ(screen->tnFirstChild, nullptr) << c.what;
        EXPECT_TRUE(screen->GetId().IsEmpty()) << c.what;
        EXPECT_EQ(reports.Panics(), 1u) << c.what;
        EXPECT_TRUE(reports.MessageContains(c.message)) << c.what << "\n" << reports.Interleaved();
    }
    // Lives to the end of the test; the message of the altered loader is looked up in it at the
    // bottom.
    ReportCapture reports;
    // Index 2 is the "later parent" case, so a change to the order of the list above has to be
    // followed here. This time the packets are written to bytes and read back.
    EXPECT_EQ(Load(MakeFile(cases[2].packets)), nullptr)
        << "a screen file with such packets is refused as well";

    // A file Load accepted is built without a second look, unless its packets were open to change since.
    const std::vector<u8> bytes = MakeFile({{"r", -1, 0}, {"a", 0}});
    DataStreamReader reader(bytes.data(), u32(bytes.size()), kBigEndian);
    ScreenFileLoader loader;
    ASSERT_TRUE(loader.Load(reader));
    EXPECT_TRUE(loader.IsChecked());
    // The file has components 0 and 1, so 5 is past the end. If the loader still counted as
    // checked, the build would trust this index.
    loader.GetScreenFile().body.components[1]->body.parentIndex = 5;
    EXPECT_FALSE(loader.IsChecked());
    std::unique_ptr<ComponentInstantiationDefinition> screen(ComponentInstantiationDefinition::CreateScreen());
    EXPECT_FALSE(screen->BuildFromPackets(loader));
    EXPECT_EQ(screen->tnFirstChild, nullptr);
    EXPECT_TRUE(reports.MessageContains("component 1 has the parent index 5, which does not come before it"))
        << reports.Interleaved();
}

// What one reading of screen file bytes did: whether it loaded and built, where the stream stopped, the
// kinds of the reports it made in order, and the tree it built.
struct ReadingOutcome
{
    bool loaded = false;
    bool built = false;
    u32 position = 0;
    std::vector<ReportKind> reports;
    std::string messages; // shown when the two readings differ
    std::string tree;
};

// Does one reading in the given mode and records what came of it; the caller runs it once for each
// mode and compares.
ReadingOutcome ReadBothWays(const std::vector<u8>& bytes, ScreenFileLoader::Reading reading)
{
    ReadingOutcome outcome;
    ReportCapture reports;
    DataStreamReader reader(bytes.data(), u32(bytes.size()), kBigEndian);
    ScreenFileLoader loader(reading);
    outcome.loaded = loader.Load(reader);
    // Taken before the build and also after a failed load, since the stop position has to agree
    // for refused files too.
    outcome.position = reader.GetPosition();
    std::unique_ptr<ComponentInstantiationDefinition> screen(ComponentInstantiationDefinition::CreateScreen());
    // A file that did not load is not built at all, so built stays false and no build reports are
    // added.
    outcome.built = outcome.loaded && screen->BuildFromPackets(loader);
    for (const auto& report : reports.Reports())
    {
        outcome.reports.push_back(report.kind);
        outcome.messages += report.message + "\n";
    }
    // Without a build the text stays empty, which lets two refused readings compare as equal.
    if (outcome.built)
    {
        outcome.tree = VellumTest::UIScreenFixture::TreeTextOf(screen.get());
    }
    return outcome;
}

void ExpectSameOutcome(const std::vector<u8>& bytes, const std::string& what)
{
    // A damaged type name is reported once, when its template is first looked for: look before comparing.
    ReadBothWays(bytes, ScreenFileLoader::Reading::Packets);
    // The packet reading is the yardstick: the reading for building is held against it field by
    // field, and nothing says here whether the file ought to load.
    const ReadingOutcome packets = ReadBothWays(bytes, ScreenFileLoader::Reading::Packets);
    const ReadingOutcome building = ReadBothWays(bytes, ScreenFileLoader::Reading::ForBuilding);
    EXPECT_EQ(building.loaded, packets.loaded) << what;
    EXPECT_EQ(building.built, packets.built) << what;
    EXPECT_EQ(building.position, packets.position) << what;
    // The kinds are compared in order, so a missing, extra or swapped report fails. The message
    // texts are printed but not compared.
    EXPECT_EQ(building.reports, packets.reports) << what << "\nread for building:\n"
                                                 << building.messages << "as packets:\n"
                                                 << packets.messages;
    EXPECT_EQ(building.tree, packets.tree) << what;
}

// Reading a file for building keeps its animations in a compact block instead of packets: the same tree,
// and for every cut and every damage the same refusal, stream position and reports as the packets.
TEST_F(DefinitionPacketsTest, ReadingForBuildingActsAsThePacketsOnWholeCutAndDamagedFiles)
{
    std::unique_ptr<ComponentInstantiationDefinition> source(ReadScreenXml(VellumTest::kRichScreen));
    ASSERT_NE(source, nullptr);
    const std::vector<u8> whole = Compile(*source);
    // Checked against the source on its own first, because the comparison of the two modes would
    // also pass if both failed in the same way.
    const ReadingOutcome read = ReadBothWays(whole, ScreenFileLoader::Reading::ForBuilding);
    ASSERT_TRUE(read.built);
    EXPECT_EQ(read.tree, TreeText(source.get()));
    EXPECT_TRUE(read.reports.empty());

    // Runs from the empty file to one byte short of the whole; the whole file is covered above.
    for (size_t length = 0; length < whole.size(); ++length)
    {
        ExpectSameOutcome(std::vector<u8>(whole.begin(), whole.begin() + std::ptrdiff_t(length)),
                          "cut at " + std::to_string(length));
    }
    // A fixed seed, so a failing round can be run again with the same bytes. The distributions may
    // differ between standard libraries, so the round number holds for one library.
    std::mt19937 random(64);
    // Both bounds are included, hence the minus one; the file must not be empty, or the upper
    // bound would wrap around.
    std::uniform_int_distribution<size_t> position(0, whole.size() - 1);
    // Drawn as int and narrowed below, since the standard does not allow this distribution for
    // character-sized types.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round)
    {
        std::vector<u8> bytes = whole;
        // Damages one, two or three bytes: round % 3 gives 0, 1 or 2 and the loop runs down to 0.
        // A position can be drawn twice or get its old value back, which does no harm, as the two
        // readings are just compared.
        for (int i = round % 3; i >= 0; --i)
        {
            bytes[position(random)] = u8(byte(random));
        }
        ExpectSameOutcome(bytes, "damage round " + std::to_string(round));
    }
}

// A file read straight from an open file (not from memory) for building gives the same tree: names are then
// copied out of the stream before they are kept.
TEST_F(DefinitionPacketsTest, ReadingForBuildingFromAnOpenFileGivesTheSameTree)
{
    std::unique_ptr<ComponentInstantiationDefinition> source(ReadScreenXml(VellumTest::kRichScreen));
    ASSERT_NE(source, nullptr);
    // Has to outlive the open file, which reads its bytes from this mount.
    VellumTest::MemoryMount mount;
    mount.Add("screens/rich.uiscreen", Compile(*source));
    File file("screens/rich.uiscreen");
    ASSERT_TRUE(file.Open());
    DataStreamReader reader(file, kBigEndian);
    // Guards the point of the test: a reader that took the bytes into memory would go the way the
    // other tests already cover.
    ASSERT_TRUE(reader.IsFileBacked());
    ScreenFileLoader loader(ScreenFileLoader::Reading::ForBuilding);
    ReportCapture reports;
    ASSERT_TRUE(loader.Load(reader));
    std::unique_ptr<ComponentInstantiationDefinition> screen(ComponentInstantiationDefinition::CreateScreen());
    ASSERT_TRUE(screen->BuildFromPackets(loader));
    EXPECT_EQ(TreeText(screen.get()), TreeText(source.get()));
    EXPECT_TRUE(reports.Reports().empty()) << reports.Interleaved();
    file.Close();
}

// A file whose track lists its keyframes out of time order (the writer keeps a track's order as it stands)
// is read for building into tracks sorted by time, equal times in file order, as the packets give them.
TEST_F(DefinitionPacketsTest, KeyframesStoredOutOfOrderAreReadBackSortedByTime)
{
    std::unique_ptr<ComponentInstantiationDefinition> source(ReadScreenXml(VellumTest::kRichScreen));
    ASSERT_NE(source, nullptr);
    ComponentInstantiationDefinition* play =
        ComponentInstantiationDefinition::FindByPath("menu.play", {source.get()}, false);
    ASSERT_NE(play, nullptr);
    ComponentInstantiationAnimation* intro = nullptr;
    ASSERT_TRUE(play->FindAnimation("intro", "phone", intro));
    using Keyframe = ComponentInstantiationAnimation::Keyframe<float>;
    // A reference into the source tree, so the keyframes added below are part of what Compile
    // writes.
    auto& alpha = intro->GetTracks().GetMap<float>().Find("alpha")->second;
    // After the stored 100 ms keyframe: 400, 50, 400 again and 20 (past the track's in-place room).
    for (const auto& [time, value] : std::vector<std::pair<u32, float>>{{400, 1}, {50, 2}, {400, 3}, {20, 4}})
    {
        // The values count up in the order of adding, so that the two keyframes at 400 can be told
        // apart after sorting.
        alpha.AddKeyframe(Keyframe(time, value, 0));
    }
    const std::vector<u8> bytes = Compile(*source);
    // The expected order at the end is then known to hold for the packets as well, not just for
    // this mode.
    ExpectSameOutcome(bytes, "out of order");

    DataStreamReader reader(bytes.data(), u32(bytes.size()), kBigEndian);
    ScreenFileLoader loader(ScreenFileLoader::Reading::ForBuilding);
    ASSERT_TRUE(loader.Load(reader));
    std::unique_ptr<ComponentInstantiationDefinition> screen(
        ComponentInstantiationDefinition::CreateScreen());
    ASSERT_TRUE(screen->BuildFromPackets(loader));
    ComponentInstantiationAnimation* loaded = nullptr;
    ASSERT_TRUE(ComponentInstantiationDefinition::FindByPath("menu.play", {screen.get()}, false)
                    ->FindAnimation("intro", "phone", loaded));
    std::vector<std::pair<u32, float>> read;
    for (const Keyframe& keyframe : loaded->GetTracks().GetMap<float>().Find("alpha")->second.GetKeyframes())
    {
        read.emplace_back(keyframe.m_time, keyframe.m_value);
    }
    // Stored as 100, 400, 50, 400, 20 and read as 20, 50, 100, 400, 400. At 400 the value 1
    // precedes 3, as in the file, so the sort has to be stable.
    EXPECT_EQ(read, (std::vector<std::pair<u32, float>>{{20, 4}, {50, 2}, {100, 0}, {400, 1}, {400, 3}}));
}
} // namespace
