// The template upload to the UI editor: property-definition records byte by byte, categories, base order,
// the set's frame, the example templates written and read back, and damaged uploads.
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/packetvalues.h"
#include "engine/userinterface/serialization/componenttemplateserializer.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/serialization/packettesting.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;
using namespace PacketTest;
using VellumTest::ReportCapture;

namespace
{
// Checks the template upload at three levels: the exact bytes of small uploads, the packets built
// from small templates, and the upload of the whole example set. Template puts a definition file
// in place, Upload serialises the named definitions, and the resulting packet set is inspected
// directly or streamed and compared as hex. A derived fixture streams the example templates once
// per test and keeps the bytes, which are then read back, cut short, damaged, or parsed by a
// separate scanner. The fixtures share the single UserInterfaceManager, so it is reset before and
// after each test.
class TemplateUploadTest : public ::testing::Test
{
protected:
    TemplateUploadTest()
    {
        VellumTest::ResetUIManager();
        UIProjectSettings settings;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.fonts = {"a.ttf", "b.ttf"};
        files.Put("ui/components/componentscreen.xml", "<componentDefinition/>");
        ReportCapture quiet;
        ui->Init(settings, "~base");
    }
    ~TemplateUploadTest() override { VellumTest::ResetUIManager(); }

    // The file name is lower-cased while the base keeps its spelling: Template("Leaf", body,
    // "Middle") puts ui/components/leaf.xml with baseDefinition='Middle'. The body and base are
    // pasted in as they are, so they must already be valid XML text.
    void Template(const std::string& name, const std::string& body, const std::string& base = "")
    {
        std::string lower = name;
        // The cast matters because std::tolower is undefined for a negative char other than EOF.
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        files.Put("ui/components/" + lower + ".xml",
                  "<componentDefinition" + (base.empty() ? "" : " baseDefinition='" + base + "'") + ">" +
                      body + "</componentDefinition>");
    }
    // The set of the named templates, serialised in that order.
    std::unique_ptr<SerializedComponentTemplateSet> Upload(std::initializer_list<const char*> names)
    {
        // The serializer is new for each call, so template positions start again at 0. It is gone
        // when the caller uses the result, so the returned set must hold its own data.
        ReportCapture quiet;
        ComponentTemplateSerializer serializer;
        for (const char* name : names)
        {
            ui->GetComponentDefinition(name)->Serialize(serializer);
        }
        return serializer.BuildTemplateSet();
    }

    // This initialiser runs before the constructor body calls ResetUIManager, so the fixture
    // relies on the reset keeping the instance at the same address.
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    VellumTest::UIDataFiles files;
};

// One type's map without entries, six words or 24 bytes: header marker, two zero words, body
// marker, entry count 0 and footer marker. A template streams one such map for each of the eight
// property types.
const std::string kEmptyFrames = "0007AAA1 00000000 00000000 0007BBB1 00000000 0007FFF1";

std::string Repeat(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

TEST_F(TemplateUploadTest, AnEmptyUploadIsTheSignatureAndThreeZeroCounts)
{
    // The set is copied out of the returned pointer within this statement, because the temporary
    // serializer and pointer are destroyed at its end.
    const SerializedComponentTemplateSet set = *ComponentTemplateSerializer().BuildTemplateSet();
    EXPECT_EQ(ToHex(Write(set)), ToHex(Hex("53435446 00000000 00000000 00000000")));
}

TEST_F(TemplateUploadTest, ATemplateWithoutDefinitionsStreamsItsFrameAroundTheName)
{
    Template("Box", "");
    const auto set = Upload({"Box"});
    // The first three words are the set's signature, no strings and one template; the last word is
    // the zero count of components. Between them stand the two header markers, base position -1,
    // the name with its length, an empty second string, the separator, a category count of 0, the
    // eight maps and the footer.
    const Bytes expected = Hex("53435446 00000000 00000001"
                               "55494354 CB980001 FFFFFFFF 00000004 426F7800 00000000 CB980B91 00000000" +
                               Repeat(kEmptyFrames, 8) + "55494346 00000000");
    const Bytes bytes = Write(*set);
    EXPECT_EQ(ToHex(bytes), ToHex(expected));
    // 16 bytes are the set's own four words. The template takes 8 words before the maps (32), 8
    // maps of 24 (192) and the footer (4), 228 in all: 225 with the name's terminating zero
    // counted, plus the three letters of "Box".
    EXPECT_EQ(bytes.size(), 16u + 225u + 3u);
}

// One definition per type; each case is the entry of that type's frame as it streams.
TEST_F(TemplateUploadTest, PropertyDefinitionEntriesStreamByteByByte)
{
    Template("Sample",
             "<propertyDefinition name='b' type='bool' default='False'><item>True</item><item>False</item>"
             "</propertyDefinition>"
             "<propertyDefinition name='s' type='string' default='abc'><item>abc</item><item>x</item>"
             "</propertyDefinition>"
             "<propertyDefinition name='a' type='float' default='0.25'/>"
             "<propertyDefinition name='r' type='rotation' default='10,20,30'/>"
             "<propertyDefinition name='n' type='int'><alias target='panel.label.count'/>"
             "<alias target='count'/></propertyDefinition>"
             "<propertyDefinition name='c' type='colour' default='255,128,0,255' category='Tint'/>");
    const auto set = Upload({"Sample"});
    ASSERT_EQ(set->templates.count, 1u);
    const SerializedPacketComponentTemplate& packet = set->templates[0];
    // Each entry streams as name length, name, marker 0007DEE1, default flag, category position,
    // alias count, aliases, the default if flagged, item count and items. Lengths include the
    // terminating zero, so "b" is 00000002 6200, and strings are not padded to whole words. Floats
    // are their IEEE bits: 0.25 is 3E800000 and 255 is 437F0000. An alias target splits at its
    // last dot, so 'panel.label.count' gives child "panel.label" (12 bytes) and property "count"
    // (6 bytes).
    struct Row
    {
        UIPropertyType::UIPropertyType type;
        const char* hex;
    } rows[] = {
        {UIPropertyType::UIPT_bool,
         "00000002 6200 0007DEE1 00000001 FFFFFFFF 00000000 00000000 00000002 00000001 00000000"},
        {UIPropertyType::UIPT_string, "00000002 7300 0007DEE1 00000001 FFFFFFFF 00000000 00000004 61626300 "
                                      "00000002 00000004 61626300 00000002 7800"},
        {UIPropertyType::UIPT_float, "00000002 6100 0007DEE1 00000001 FFFFFFFF 00000000 3E800000 00000000"},
        {UIPropertyType::UIPT_rotation,
         "00000002 7200 0007DEE1 00000001 FFFFFFFF 00000000 41200000 41A00000 41F00000 00000000"},
        // No default: the items follow the aliases directly; an alias without a child sends an empty id.
        {UIPropertyType::UIPT_int, "00000002 6E00 0007DEE1 00000000 FFFFFFFF 00000002"
                                   "53504144 0000000C 70616E656C2E6C6162656C00 00000006 636F756E7400"
                                   "53504144 00000000 00000006 636F756E7400 00000000"},
        {UIPropertyType::UIPT_colour,
         "00000002 6300 0007DEE1 00000001 00000000 00000000 437F0000 43000000 00000000 437F0000 00000000"},
    };
    for (const Row& row : rows)
    {
        // VisitType turns the run-time type into a tag whose type selects the matching
        // GetDefinitions at compile time.
        UIPropertyType::VisitType(row.type,
                                  [&](auto tag)
                                  {
                                      using T = typename decltype(tag)::type;
                                      const auto& entries = packet.GetDefinitions<T>().entries;
                                      // A failed ASSERT here returns from the lambda alone, so the
                                      // loop still goes on to the next row.
                                      ASSERT_EQ(entries.count, 1u)
                                          << UIPropertyType::ToName(row.type).c_str();
                                      EXPECT_EQ(ToHex(Write(entries[0])), ToHex(Hex(row.hex)))
                                          << UIPropertyType::ToName(row.type).c_str();
                                  });
    }
    // A rotation streams three floats as a vector3 would, but it must land in its own map and
    // leave this one empty.
    EXPECT_EQ(packet.vector3Definitions.entries.count, 0u);
    ASSERT_EQ(packet.categories.count, 1u);
    EXPECT_STREQ(packet.categories[0].GetData(), "Tint");
}

// The bool is declared last yet numbered first, which shows that positions follow the order of the
// types and not the order of declaration.
TEST_F(TemplateUploadTest, CategoriesAreNumberedInTypeOrderIgnoringCase)
{
    Template("Cats", "<propertyDefinition name='f1' type='float' category='Layout'/>"
                     "<propertyDefinition name='f2' type='float' category='layout'/>"
                     "<propertyDefinition name='f3' type='float' category='Colour'/>"
                     "<propertyDefinition name='f4' type='float'/>"
                     "<propertyDefinition name='b' type='bool' category='Colour'/>");
    const auto set = Upload({"Cats"});
    const SerializedPacketComponentTemplate& packet = set->templates[0];
    ASSERT_EQ(packet.categories.count, 2u);
    EXPECT_STREQ(packet.categories[0].GetData(), "Colour"); // the bool pass comes first
    EXPECT_STREQ(packet.categories[1].GetData(), "Layout");
    EXPECT_EQ(packet.boolDefinitions.entries[0].definition.categoryIndex, 0);
    const auto& floats = packet.floatDefinitions.entries;
    ASSERT_EQ(floats.count, 4u);
    // The bool has already put "Colour" at 0. Then f1 adds "Layout" at 1, f2 matches it despite
    // its lower-case spelling, f3 reuses 0, and f4 has no category and gets -1.
    const s32 expected[] = {1, 1, 0, -1};
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(floats[i].definition.categoryIndex, expected[i]) << i;
}

TEST_F(TemplateUploadTest, BasesComeFirstAndEveryTemplateOnce)
{
    Template("Root", "<propertyDefinition name='r' type='int'/>");
    Template("Middle", "<propertyDefinition name='m' type='int'/>", "Root");
    Template("Leaf", "<propertyDefinition name='l' type='int'/>", "Middle");
    Template("Other", "", "Middle");
    // "LEAF" is another registered definition of the same name ignoring case: it writes nothing.
    const auto set = Upload({"Leaf", "Other", "LEAF"});
    ASSERT_EQ(set->templates.count, 4u);
    const char* names[] = {"Root", "Middle", "Leaf", "Other"};
    // Each value is a position in the same set: Middle points to Root at 0, while Leaf and Other
    // both point to Middle at 1.
    const s32 bases[] = {-1, 0, 1, 1};
    for (u32 i = 0; i < 4; ++i)
    {
        EXPECT_STREQ(set->templates[i].name.GetData(), names[i]);
        EXPECT_EQ(set->templates[i].baseTemplateIndex, bases[i]) << names[i];
    }
    // Inherited definitions travel with their own template only.
    EXPECT_EQ(set->templates[2].intDefinitions.entries.count, 1u);
    EXPECT_STREQ(set->templates[2].intDefinitions.entries[0].name.GetData(), "l");
    EXPECT_EQ(set->strings.count, 0u);
    EXPECT_EQ(set->components.count, 0u);
}

TEST_F(TemplateUploadTest, ComponentPacketsAreCopiedIntoTheSetAndReadBack)
{
    ComponentTemplateSerializer serializer;
    // Starting at 99 makes the test fail if NewComponent leaves the index unwritten, since the
    // expected values are 0 and 1.
    u32 first = 99;
    u32 second = 99;
    serializer.NewComponent(first).body.id = "first";
    serializer.NewComponent(second).body.parentIndex = 0;
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 1u);
    const auto set = serializer.BuildTemplateSet();
    serializer.NewComponent(first).body.id = "later"; // the set keeps its own copies

    SerializedComponentTemplateSet read;
    // Starts as true so that the check below passes only if Read itself reports success.
    bool failed = true;
    Read(Write(*set), read, &failed);
    ASSERT_FALSE(failed);
    ASSERT_EQ(read.components.count, 2u);
    EXPECT_STREQ(read.components[0].body.id.GetData(), "first");
    EXPECT_EQ(read.components[1].body.parentIndex, 0);
    EXPECT_EQ(read.templates.count, 0u);
}

TEST_F(TemplateUploadTest, TextsAndCopiesOfDefinitionPackets)
{
    SerializedPacketPropertyDefinitionEntry<Bool32> flags;
    flags.definition.items = SerializedPacketArray<Bool32>(2);
    // The second item keeps its initial value, which must be false for the text "False" below.
    flags.definition.items[0] = Bool32(true);
    const std::vector<AsciiString> flagTexts = flags.definition.GetItemTexts();
    ASSERT_EQ(flagTexts.size(), 2u);
    EXPECT_STREQ(flagTexts[0].c_str(), "True");
    EXPECT_STREQ(flagTexts[1].c_str(), "False");

    // Each lambda is called on the spot, so the row holds the finished text. None of them sets
    // hasDefault: the text has to come from the value alone. Whole floats print without a
    // fraction, as 2.0 does in "1.5,2".
    struct Row
    {
        AsciiString text;
        const char* expected;
    } rows[] = {
        {[]
         {
             SerializedPacketPropertyDefinition<float> d;
             d.defaultValue = 0.25f;
             return d.GetDefaultValueText();
         }(),
         "0.25"},
        {[]
         {
             SerializedPacketPropertyDefinition<int> d;
             d.defaultValue = -3;
             return d.GetDefaultValueText();
         }(),
         "-3"},
        {[]
         {
             SerializedPacketPropertyDefinition<Vector4T<float>> d;
             d.defaultValue = {255, 128, 0, 255};
             return d.GetDefaultValueText();
         }(),
         "255,128,0,255"},
        {[]
         {
             SerializedPacketPropertyDefinition<Vector2T<float>> d;
             d.defaultValue = {1.5f, 2.0f};
             return d.GetDefaultValueText();
         }(),
         "1.5,2"},
        {[]
         {
             SerializedPacketPropertyDefinition<SerializedPacketString> d;
             d.defaultValue = "abc";
             return d.GetDefaultValueText();
         }(),
         "abc"},
    };
    for (const Row& row : rows)
        EXPECT_STREQ(row.text.c_str(), row.expected);

    SerializedPacketPropertyDefinitionEntry<float> source;
    source.name = "a";
    source.definition.items = SerializedPacketArray<float>(1);
    source.definition.aliases = ToAliasPackets({PropertyAliasDefinition{"c", "a"}});
    // The copy must be deep. The name, an item and an alias of the source are changed after this
    // line, and the copy has to keep "a", 0 and "a"; shared storage would show the new values.
    SerializedPacketPropertyDefinitionEntry<float> copy = source;
    source.name = "changed";
    source.definition.items[0] = 9.0f;
    source.definition.aliases[0].propertyName = "z";
    EXPECT_STREQ(copy.name.GetData(), "a");
    EXPECT_EQ(copy.definition.items[0], 0.0f);
    EXPECT_STREQ(copy.definition.aliases[0].propertyName.GetData(), "a");
}

// Checks the packet entries of type T against the template's own definitions of T.
template <typename T>
void ExpectEntries(const ComponentDefinition& definition, const SerializedPacketComponentTemplate& packet)
{
    // Two positions advance together: i over all of the template's own definitions and k over the
    // packet entries of type T. Definitions of other types are skipped without moving k, so the
    // entries must keep the relative order of the definitions.
    const auto& entries = packet.GetDefinitions<T>().entries;
    u32 k = 0;
    for (u32 i = 0; i < definition.GetPropertyDefinitionCount(); ++i)
    {
        const PropertyDefinitionGeneric* generic = definition.GetPropertyDefinition(i);
        if (generic->GetType() != UIPropertyType::Of<T>())
            continue;
        ASSERT_LT(k, entries.count);
        // The cast is valid because the type was compared with Of<T>() just above.
        const auto& d = static_cast<const PropertyDefinition<T>&>(*generic);
        const auto& entry = entries[k++];
        SCOPED_TRACE(d.m_name.c_str());
        EXPECT_STREQ(entry.name.ToAsciiString().c_str(), d.m_name.c_str());
        EXPECT_EQ(bool(entry.definition.hasDefault), d.m_hasDefault);
        if (d.m_hasDefault)
        {
            // The packet value is converted back to T first, because the packet may hold another
            // type, such as SerializedPacketString for a string.
            EXPECT_TRUE(FromPacketValue<T>(entry.definition.defaultValue) == d.m_default);
        }
        if (d.m_category.IsEmpty())
        {
            EXPECT_EQ(entry.definition.categoryIndex, -1);
        }
        else
        {
            // Case is ignored because definitions that differ only in the case of their category
            // share one entry, which keeps the first spelling.
            EXPECT_TRUE(packet.categories[u32(entry.definition.categoryIndex)].ToAsciiString().EqualsNoCase(
                d.m_category));
        }
        ASSERT_EQ(entry.definition.aliases.count, d.m_aliases.size());
        for (u32 a = 0; a < d.m_aliases.size(); ++a)
        {
            EXPECT_STREQ(entry.definition.aliases[a].childId.ToAsciiString().c_str(),
                         d.m_aliases[a].m_childId.c_str());
            EXPECT_STREQ(entry.definition.aliases[a].propertyName.ToAsciiString().c_str(),
                         d.m_aliases[a].m_propertyName.c_str());
        }
        ASSERT_EQ(entry.definition.items.count, d.m_items.size());
        for (u32 n = 0; n < d.m_items.size(); ++n)
            EXPECT_TRUE(FromPacketValue<T>(entry.definition.items[n]) == d.m_items[n]) << n;
    }
    // With the bound check in the loop, this shows that the packet has neither a missing nor an
    // extra entry of this type.
    EXPECT_EQ(k, entries.count);
}

// Runs after the base fixture has initialised the manager: mounts the host files, registers the
// example templates, loads them and streams one upload into bytes. This is repeated for each test,
// so a test may use the manager and the bytes freely.
class ExampleTemplateUploadTest : public TemplateUploadTest
{
protected:
    ExampleTemplateUploadTest()
    {
        // The example data beside the executables; every template file there is registered.
        FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(nullptr, true),
                                                HashStringNoCase("uidemo"), 1);
        ReportCapture quiet;
        // The path is relative to the working directory, and the iterator throws if the directory
        // is not there.
        for (const auto& file : std::filesystem::directory_iterator("ui/components"))
        {
            if (file.path().extension() != ".xml")
                continue;
            const AsciiString stem(file.path().stem().string().c_str());
            bool known = false;
            // The list is searched again for each file because GetComponentDefinition adds to it.
            // Ignoring case keeps a lower-case file stem from becoming a second definition of a
            // type already registered under another spelling.
            for (const auto& [name, definition] : ui->GetComponentDefinitions())
                known = known || name.EqualsNoCase(stem);
            if (!known)
                ui->GetComponentDefinition(stem);
        }
        ui->LoadAllComponentDefinitions();
        ComponentTemplateSerializer serializer;
        for (const auto& [name, definition] : ui->GetComponentDefinitions())
            definition->Serialize(serializer);
        // Big-endian, as UploadScanner expects when it puts its words together.
        DataStreamWriter writer(0x80000, kEndianMarkerBig);
        writer << *serializer.BuildTemplateSet();
        // The bytes are copied out because the writer and its buffer end with the constructor.
        bytes.assign(writer.GetData(), writer.GetData() + writer.GetSize());
    }
    // Runs before the base destructor, so the host files are unmounted before the manager is
    // reset. The name hashed here must match the one given to Mount.
    ~ExampleTemplateUploadTest() override
    {
        FileSystemManager::GetInstance()->Unmount(HashStringNoCase("uidemo"));
    }

    Bytes bytes;
};

// Three things are checked in turn: the reader uses up the whole upload, writing the result gives
// identical bytes, and the packets agree with the loaded definitions. The byte comparison alone
// would miss a value that was already wrong when it was first serialised.
TEST_F(ExampleTemplateUploadTest, EveryExampleTemplateReadsBackAsItsDefinitions)
{
    SerializedComponentTemplateSet set;
    bool failed = true;
    u32 consumed = 0;
    Read(bytes, set, &failed, &consumed);
    ASSERT_FALSE(failed);
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(ToHex(Write(set)), ToHex(bytes));

    // A type named in two spellings (a file stem and a child's type) is one template.
    std::vector<AsciiString> distinct;
    for (const auto& [name, definition] : ui->GetComponentDefinitions())
    {
        bool seen = false;
        for (const AsciiString& other : distinct)
            seen = seen || other.EqualsNoCase(name);
        if (!seen)
            distinct.push_back(name);
    }
    // The definition list may hold one type under two spellings while the upload writes it once,
    // so the names are reduced ignoring case before the counts are compared.
    ASSERT_EQ(set.templates.count, distinct.size());
    ASSERT_GE(set.templates.count, 4u); // Component and the example's own types at least
    for (u32 t = 0; t < set.templates.count; ++t)
    {
        const SerializedPacketComponentTemplate& packet = set.templates[t];
        const ComponentDefinition* definition = ui->FindComponentDefinition(packet.name.ToAsciiString());
        ASSERT_NE(definition, nullptr) << packet.name.GetData();
        SCOPED_TRACE(packet.name.GetData());
        if (definition->GetBaseDefinition() == nullptr)
        {
            EXPECT_EQ(packet.baseTemplateIndex, -1);
        }
        else
        {
            ASSERT_GE(packet.baseTemplateIndex, 0);
            // A base must stand before the templates built on it, so a reader going through the
            // set once always has the base at hand.
            ASSERT_LT(u32(packet.baseTemplateIndex), t);
            EXPECT_STREQ(set.templates[u32(packet.baseTemplateIndex)].name.GetData(),
                         definition->GetBaseDefinition()->GetName().c_str());
        }
        for (u32 type = UIPropertyType::First(); UIPropertyType::IsValid(type); ++type)
        {
            UIPropertyType::VisitType(type, [&](auto tag)
                                      { ExpectEntries<typename decltype(tag)::type>(*definition, packet); });
        }
    }
}

TEST_F(ExampleTemplateUploadTest, TruncatedAndDamagedUploadsAreRefusedWithinTheirBytes)
{
    ReportCapture quiet;
    // Each shorter length is tried, from 0 to one byte less than the whole. Even the last cut must
    // fail, since it leaves the closing component count one byte short.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        // An exact-size copy, so that a read past the end is caught by the address checker.
        const Bytes part(bytes.begin(), bytes.begin() + cut);
        SerializedComponentTemplateSet set;
        bool failed = false;
        u32 consumed = 0;
        Read(part, set, &failed, &consumed);
        ASSERT_TRUE(failed) << "cut at " << cut;
        ASSERT_LE(consumed, cut);
    }
    // Built from iterators because the upload contains zero bytes, at which a conversion from a C
    // string would stop.
    const std::string text(bytes.begin(), bytes.end());
    for (const std::string& damaged : VellumTest::DamagedCopies(text, 50, 400))
    {
        const Bytes part(damaged.begin(), damaged.end());
        SerializedComponentTemplateSet set;
        u32 consumed = 0;
        // Success is not checked here: a changed byte inside a name, for example, can still give a
        // readable upload. What must hold is that no more bytes are consumed than there are.
        Read(part, set, nullptr, &consumed);
        ASSERT_LE(consumed, part.size());
    }
}
} // namespace

TEST(SerializedPacketPropertyDefinitionMap, EmptyFormsMarkersAndReservedItems)
{
    // An entry without default, aliases or items: five words.
    EXPECT_EQ(ToHex(Write(SerializedPacketPropertyDefinition<Bool32>())),
              ToHex(Hex("0007DEE1 00000000 FFFFFFFF 00000000 00000000")));
    // A string default that is the empty text still travels: its length 0.
    SerializedPacketPropertyDefinition<SerializedPacketString> emptyDefault;
    emptyDefault.hasDefault = true;
    // Six words, one more than the entry without a default. The fifth is the length 0 of the
    // default text and the sixth the item count; without the flag a reader would take the fifth
    // for the item count.
    EXPECT_EQ(ToHex(Write(emptyDefault)), ToHex(Hex("0007DEE1 00000001 FFFFFFFF 00000000 00000000 00000000")));

    // The markers are written as their constants whatever the record holds.
    SerializedPacketPropertyDefinitionMap<int> map;
    map.body = 0x12345678;
    map.footer.footer = 0;
    EXPECT_EQ(ToHex(Write(map)), ToHex(Hex("0007AAA1 00000000 00000000 0007BBB1 00000000 0007FFF1")));
    DataStreamWriter little(0, kEndianMarkerLittle);
    little << map;
    // Bytes 12 to 15 are the fourth word, the body marker after the header marker and two zero
    // words. 0007BBB1 in little-endian order is B1 BB 07 00.
    EXPECT_EQ(ToHex(Bytes(little.GetData() + 12, little.GetData() + 16)), "B1BB0700");

    // Room for eight items, three in use: three written, in index order, an empty name as length 0.
    SerializedPacketArray<SerializedPacketPropertyDefinitionEntry<int>> entries(8);
    // The count, not the allocated size, decides how many entries are streamed.
    entries.count = 3;
    entries[0].name = "a";
    entries[2].name = "c";
    map.entries.Move(entries);
    const std::string entry = "0007DEE1 00000000 FFFFFFFF 00000000 00000000";
    EXPECT_EQ(ToHex(Write(map)), ToHex(Hex("0007AAA1 00000000 00000000 0007BBB1 00000003 00000002 6100" + entry +
                                           "00000000" + entry + "00000002 6300" + entry + "0007FFF1")));
}

namespace
{
// A reader of the upload written from its published layout alone, independent of the program's readers:
// big-endian words, strings as a length (with the terminating zero) and that many bytes.
class UploadScanner
{
public:
    // Keeps a reference, so the bytes must outlive the scanner.
    explicit UploadScanner(const Bytes& bytes) : m_bytes(bytes) {}

    // Past the end it returns 0, stays where it is and sets the failure flag, which is never
    // cleared. Callers can therefore read on and test Failed() later.
    u32 Word()
    {
        if (m_at + 4 > m_bytes.size())
        {
            m_failed = true;
            return 0;
        }
        // Shifts make the result independent of the host's byte order: the bytes 00 07 AA A1 give
        // 0x7AAA1.
        const u32 word = u32(m_bytes[m_at]) << 24 | u32(m_bytes[m_at + 1]) << 16 | u32(m_bytes[m_at + 2]) << 8 |
                         u32(m_bytes[m_at + 3]);
        m_at += 4;
        return word;
    }
    void Marker(u32 expected, const char* what)
    {
        // Taken before Word moves on, so that the message names the byte where the marker starts.
        const size_t at = m_at;
        const u32 word = Word();
        if (word != expected)
        {
            ADD_FAILURE() << what << " at byte " << at << ": " << std::hex << word;
            m_failed = true;
        }
    }
    std::string String()
    {
        const u32 length = Word();
        // Written as a subtraction so that a huge length cannot wrap the sum. It cannot go below
        // zero, because no method moves m_at past the end.
        if (length > m_bytes.size() - m_at)
        {
            m_failed = true;
            return {};
        }
        std::string text(m_bytes.begin() + std::ptrdiff_t(m_at), m_bytes.begin() + std::ptrdiff_t(m_at + length));
        m_at += length;
        return text.c_str(); // up to the terminating zero
    }
    // Stops at the end without setting the failure flag. A value that is cut short still shows up,
    // because each skipped value is followed by a word, and that read fails.
    void Skip(u32 bytes) { m_at = std::min(m_bytes.size(), m_at + bytes); }
    bool Failed() const { return m_failed; }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    const Bytes& m_bytes;
    size_t m_at = 0;
    bool m_failed = false;
};

struct ScannedEntry
{
    std::string name;
    bool hasDefault = false;
    // The third word of the entry after the marker and the default flag: the category's position,
    // or -1.
    s32 third = 0;
    std::vector<std::pair<std::string, std::string>> aliases;
    u32 itemCount = 0;
};

// A value of the given map type (rotation in the vector3 form): its size, or a string.
void SkipValue(UploadScanner& scan, UIPropertyType::UIPropertyType type)
{
    switch (type)
    {
    case UIPropertyType::UIPT_string:
        (void)scan.String();
        break;
    case UIPropertyType::UIPT_vector3:
    case UIPropertyType::UIPT_rotation:
        scan.Skip(12);
        break;
    case UIPropertyType::UIPT_vector2:
        scan.Skip(8);
        break;
    case UIPropertyType::UIPT_colour:
        scan.Skip(16);
        break;
    // The remaining types, bool, int and float, take one word each.
    default:
        scan.Skip(4);
        break;
    }
}

// The stream does not say which type a map holds, so the caller must pass the types in the order
// they were written. A wrong type would skip the wrong number of bytes and miss the next marker.
std::vector<ScannedEntry> ScanMap(UploadScanner& scan, UIPropertyType::UIPropertyType type)
{
    scan.Marker(0x7AAA1, "map header");
    scan.Word();
    scan.Word();
    scan.Marker(0x7BBB1, "map body");
    std::vector<ScannedEntry> entries(scan.Word());
    for (ScannedEntry& entry : entries)
    {
        entry.name = scan.String();
        scan.Marker(0x7DEE1, "entry");
        entry.hasDefault = scan.Word() != 0;
        entry.third = s32(scan.Word());
        const u32 aliases = scan.Word();
        for (u32 a = 0; a < aliases && !scan.Failed(); ++a)
        {
            scan.Marker(0x53504144, "alias");
            // The child is read in its own statement because the order in which function arguments
            // are evaluated is not fixed. Two String() calls in one argument list could swap child
            // and property.
            std::string child = scan.String();
            entry.aliases.emplace_back(child, scan.String());
        }
        // An entry without a default has no placeholder for it; the next word is already the item
        // count.
        if (entry.hasDefault)
            SkipValue(scan, type);
        entry.itemCount = scan.Word();
        for (u32 n = 0; n < entry.itemCount && !scan.Failed(); ++n)
            SkipValue(scan, type);
        if (scan.Failed())
            break;
    }
    scan.Marker(0x7FFF1, "map footer");
    return entries;
}
} // namespace

TEST_F(ExampleTemplateUploadTest, TheUploadParsesByItsPublishedLayout)
{
    UploadScanner scan(bytes);
    scan.Marker(0x53435446, "upload");
    EXPECT_EQ(scan.Word(), 0u); // no strings
    const u32 templates = scan.Word();
    ASSERT_GE(templates, 4u);
    for (u32 t = 0; t < templates && !scan.Failed(); ++t)
    {
        scan.Marker(0x55494354, "template header");
        scan.Marker(0xCB980001, "template body");
        (void)scan.Word(); // the base's position
        const std::string name = scan.String();
        SCOPED_TRACE(name);
        (void)scan.String();
        scan.Marker(0xCB980B91, "maps separator");
        // The category list comes before the maps, so the positions found in the entries can be
        // looked up at once.
        std::vector<std::string> categories(scan.Word());
        for (std::string& category : categories)
            category = scan.String();
        const ComponentDefinition* definition = ui->FindComponentDefinition(AsciiString(name.c_str()));
        ASSERT_NE(definition, nullptr);
        // One map for each type is scanned even when the template defines nothing of that type,
        // because empty maps are streamed too.
        for (u32 type = UIPropertyType::First(); UIPropertyType::IsValid(type); ++type)
        {
            const std::vector<ScannedEntry> entries = ScanMap(scan, UIPropertyType::UIPropertyType(type));
            size_t k = 0;
            for (u32 i = 0; i < definition->GetPropertyDefinitionCount(); ++i)
            {
                const PropertyDefinitionGeneric* d = definition->GetPropertyDefinition(i);
                if (d->GetType() != type)
                    continue;
                ASSERT_LT(k, entries.size()) << d->m_name.c_str();
                const ScannedEntry& entry = entries[k++];
                EXPECT_EQ(entry.name, d->m_name.c_str());
                EXPECT_EQ(entry.hasDefault, d->m_hasDefault) << entry.name;
                ASSERT_EQ(entry.aliases.size(), d->m_aliases.size()) << entry.name;
                for (size_t a = 0; a < entry.aliases.size(); ++a)
                {
                    EXPECT_EQ(entry.aliases[a].first, d->m_aliases[a].m_childId.c_str()) << entry.name;
                    EXPECT_EQ(entry.aliases[a].second, d->m_aliases[a].m_propertyName.c_str()) << entry.name;
                }
                UIPropertyType::VisitType(type,
                                          [&](auto tag)
                                          {
                                              using T = typename decltype(tag)::type;
                                              // Only the number of items is compared, since the
                                              // scanner skips their values. The visit is needed
                                              // because GetItems belongs to the typed definition.
                                              EXPECT_EQ(entry.itemCount,
                                                        static_cast<const PropertyDefinition<T>*>(d)->GetItems().size())
                                                  << entry.name;
                                          });
                // The third word is the category's position, -1 without one.
                if (d->m_category.IsEmpty())
                {
                    EXPECT_EQ(entry.third, -1) << entry.name;
                }
                else
                {
                    ASSERT_GE(entry.third, 0) << entry.name;
                    ASSERT_LT(size_t(entry.third), categories.size()) << entry.name;
                    EXPECT_TRUE(AsciiString(categories[size_t(entry.third)].c_str()).EqualsNoCase(d->m_category));
                }
            }
            EXPECT_EQ(k, entries.size());
        }
        scan.Marker(0x55494346, "template footer");
    }
    EXPECT_EQ(scan.Word(), 0u); // no component packets
    EXPECT_FALSE(scan.Failed());
    // Together with the failure check, this shows that the layout accounts for the upload to its
    // last byte.
    EXPECT_TRUE(scan.AtEnd());
}
