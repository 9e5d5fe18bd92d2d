// Effects, effect groups and effect files: reading EFCT images in either byte order with their platform
// blocks, keeping groups sorted with merged property definitions, and loading GLES2 effects from programs.
#include "engine/basicgraphics/effectfile.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/file/datastreamwriter.h"
#include "tests/engine/basicgraphics/meshtestsources.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// One pass as PassBlock writes it: five name and count pairs, interleaved. The slots are position,
// normal, colour and the two texture coordinates, so index 2 is what the reader returns as
// pass.colour.
struct PassRecord
{
    std::string names[5];
    u32 counts[5];
};

// Members stand in the order Image writes them, count before type. Both are u32, so swapping them
// would still compile and only show up as wrong values in the tests.
struct PropertyRecord
{
    std::string name;
    u32 count;
    u32 type;
};

// Input for one effect in Image. The blocks are written first, then a single debug info entry made
// from debugName and debugProperties.
struct EffectRecord
{
    std::string name;
    // FourCC text and the block's bytes.
    std::vector<std::pair<std::string, std::vector<u8>>> blocks;
    std::string debugName;
    std::vector<PropertyRecord> debugProperties;
};

// Copies the written bytes into a vector, so the result outlives the writer, which is a local in
// both callers.
std::vector<u8> Bytes(const DataStreamWriter& writer)
{
    return std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize());
}

// A GLES2 block: the passes, then surplus bytes that the reader must skip.
std::vector<u8> PassBlock(u32 marker, const std::vector<PassRecord>& passes, u32 passCount, u32 surplus = 0)
{
    // The block needs the same marker as the image around it, because its counts are stored in
    // that byte order too.
    DataStreamWriter writer(64, marker);
    // The count is written as given and is not checked against the number of passes, so a caller
    // can declare more passes than the block holds.
    writer << passCount;
    for (const PassRecord& pass : passes)
    {
        for (int i = 0; i < 5; ++i)
        {
            writer << pass.names[i] << pass.counts[i];
        }
    }
    // These bytes belong to the block's size but to no pass. A reader that went on from the end of
    // the last pass would take 0xEE bytes for the next block's header.
    for (u32 i = 0; i < surplus; ++i)
    {
        writer << u8(0xEE);
    }
    return Bytes(writer);
}

// An effect file image: magic, the marker's four bytes (least significant first), the records in the
// marker's byte order.
std::vector<u8> Image(u32 marker, const std::vector<EffectRecord>& effects, u32 declaredCount = 0xFFFFFFFFu)
{
    DataStreamWriter writer(256, marker);
    // 0xFFFFFFFF stands for "use the real number of effects", so that value itself cannot be
    // declared as a count.
    writer << (declaredCount == 0xFFFFFFFFu ? u32(effects.size()) : declaredCount);
    for (const EffectRecord& effect : effects)
    {
        writer << effect.name << u32(effect.blocks.size());
        for (const auto& [fourCC, block] : effect.blocks)
        {
            // The FourCC goes out as four raw characters and keeps its text order under either
            // marker. The string must have at least four characters.
            writer.Write(fourCC.data(), 4);
            // The size comes before the bytes, which lets a reader step over a block whose
            // platform it does not handle.
            writer << u32(block.size());
            writer.Write(block.data(), u32(block.size()));
        }
        // The 1 is the number of debug info entries. It is fixed, so an effect with an empty
        // debugName still carries one entry with an empty name.
        writer << u32(1) << effect.debugName << u32(effect.debugProperties.size());
        for (const PropertyRecord& property : effect.debugProperties)
        {
            writer << property.name << property.count << property.type;
        }
        // One vertex element, "Position" with count 3, closes each effect's record. The test of
        // both byte orders looks for that 3 in vertexElements.
        writer << u32(1) << std::string("Position") << u32(3);
    }
    // The header is put together by hand, not by the writer, because the marker's bytes must have
    // the same order in both kinds of image; the reader learns the byte order from them.
    std::vector<u8> image = {
        'E', 'F', 'C', 'T', u8(marker), u8(marker >> 8), u8(marker >> 16), u8(marker >> 24)};
    const std::vector<u8> stream = Bytes(writer);
    image.insert(image.end(), stream.begin(), stream.end());
    return image;
}

// Normal and TexCoord1 have names but a count of 0, so the tests can tell a name that was read
// from an input that is in use.
const PassRecord kPass = {{"Position", "Normal", "Diffuse", "TexCoord0", "TexCoord1"}, {3, 0, 4, 2, 0}};

SmartPtr<EffectGroup> Load(const std::vector<u8>& image)
{
    return LoadEffectGroupFromMemory(image.data(), u32(image.size()));
}

// An effect with a name and definitions, without a program.
SmartPtr<Effect> NamedEffect(const char* name, std::vector<std::pair<const char*, u32>> properties = {})
{
    // No program is loaded here, so the name and the definitions are the only things a group has
    // to work with.
    SmartPtr<Effect> effect = MakeSmartPtr(new Effect());
    effect->SetName(name);
    for (const auto& [property, type] : properties)
    {
        // Each definition gets a count of 1 and location 3. The merge test later looks for that 3
        // in the group's own list.
        effect->AddPropertyDefinition(property, 1, type, 3);
    }
    return effect;
}
} // namespace

// The parameter is the endian marker, which is used for the image and for the blocks inside it.
class EffectFiles : public testing::TestWithParam<u32>
{
};

TEST_P(EffectFiles, RecordsAreReadInTheMarkersByteOrder)
{
    const u32 marker = GetParam();
    // Shiny is written before Matte, but the group sorts by name, so Matte is expected at index 0.
    // Their pass counts differ, 1 and 2, which shows that the passes moved along with their
    // effect.
    const std::vector<u8> image =
        Image(marker, {{"Shiny", {{"iES2", PassBlock(marker, {kPass}, 1)}}, "ShinyInfo", {{"x", 1, 5}}},
                       {"Matte", {{"iES2", PassBlock(marker, {kPass, kPass}, 2)}}, "MatteInfo", {}}});
    ReportCapture capture;
    SmartPtr<EffectGroup> group = Load(image);
    EXPECT_EQ(capture.Assertions() + capture.Panics(), 0u);
    // ASSERT leaves the test here on a null group; with EXPECT the next line would go on to
    // dereference it.
    ASSERT_TRUE(group);
    ASSERT_EQ(group->GetEffectCount(), 2u);
    EXPECT_EQ(group->GetEffect(0)->GetName(), "Matte");
    EXPECT_EQ(group->GetEffect(1)->GetName(), "Shiny");
    EXPECT_EQ(group->GetEffect(0)->GetPasses().size(), 2u);

    const Effect& shiny = *group->GetEffect(1);
    ASSERT_EQ(shiny.GetPasses().size(), 1u);
    const Effect_GLES2::Pass& pass = shiny.GetPasses()[0];
    EXPECT_EQ(pass.position.Name.Get(), "Position");
    EXPECT_EQ(pass.position.Count, 3u);
    EXPECT_EQ(pass.colour.Name.Get(), "Diffuse");
    EXPECT_EQ(pass.colour.Count, 4u);
    EXPECT_EQ(pass.texCoords[0].Count, 2u);
    EXPECT_EQ(pass.texCoords[1].Name.Get(), "TexCoord1");
    // Reading an image loads no program, so the index stays 0. An effect made by Effect::Load has
    // a nonzero index instead.
    EXPECT_EQ(shiny.GetProgramIndex(), 0u);

    // The count comes before the type: "x", 1, 5 is one vec3.
    ASSERT_EQ(shiny.GetDebugInfo().size(), 1u);
    const Effect::DebugInfo& info = shiny.GetDebugInfo()[0];
    EXPECT_EQ(info.name, "ShinyInfo");
    ASSERT_EQ(info.propertyDefinitions.size(), 1u);
    EXPECT_EQ(info.propertyDefinitions[0].name.Get(), "x");
    EXPECT_EQ(info.propertyDefinitions[0].count, 1u);
    EXPECT_EQ(info.propertyDefinitions[0].type, 5u);
    ASSERT_EQ(info.vertexElements.size(), 1u);
    EXPECT_EQ(info.vertexElements[0].Count, 3u);
}

// Runs the suite's test twice, once with each marker.
INSTANTIATE_TEST_SUITE_P(BothByteOrders, EffectFiles, testing::Values(kEndianMarkerLittle, kEndianMarkerBig));

TEST(EffectFile, OtherPlatformsAndSurplusBytesAreSkippedByTheirSize)
{
    const u32 marker = kEndianMarkerLittle;
    // Thirteen bytes are not a multiple of four, so a reader that skipped whole words, or ignored
    // the declared size, would lose its place.
    const std::vector<u8> other(13, 0x55);
    const std::vector<u8> image =
        Image(marker, {{"Only",
                        {{"iES3", other}, {"iES2", PassBlock(marker, {kPass}, 1, 7)}, {"iES3", other}},
                        "OnlyInfo",
                        {{"y", 2, 6}}}});
    ReportCapture capture;
    SmartPtr<EffectGroup> group = Load(image);
    EXPECT_EQ(capture.Assertions() + capture.Panics(), 0u);
    ASSERT_TRUE(group);
    const Effect& effect = *group->GetEffect(0);
    EXPECT_EQ(effect.GetPasses().size(), 1u);
    ASSERT_EQ(effect.GetDebugInfo().size(), 1u);
    // The definition was written as "y", 2, 6, so a 6 here also shows that the reader was in the
    // right place after three blocks.
    EXPECT_EQ(effect.GetDebugInfo()[0].propertyDefinitions[0].type, 6u);

    // A block of another platform leaves the passes alone.
    SmartPtr<Effect> untouched = NamedEffect("untouched");
    const std::vector<u8> passes = PassBlock(marker, {kPass}, 1);
    DataStreamReader block(passes.data(), u32(passes.size()), marker);
    const u8 ies3[4] = {'i', 'E', 'S', '3'};
    untouched->ReadPlatformData(FourCCFromBytes(ies3), block);
    EXPECT_TRUE(untouched->GetPasses().empty());
    // Nothing was consumed: for a foreign FourCC the call returns with the reader still at the
    // start of the block.
    EXPECT_EQ(block.GetPosition(), 0u);
}

TEST(EffectFile, AGLES2BlockWithoutPassesLeavesNone)
{
    // The block is present and holds only a pass count of 0, which is a different case from an
    // effect that has no block.
    const std::vector<u8> image =
        Image(kEndianMarkerLittle, {{"Empty", {{"iES2", PassBlock(kEndianMarkerLittle, {}, 0)}}, "", {}}});
    SmartPtr<EffectGroup> group = Load(image);
    // An effect without passes is still an effect, so the group exists and holds it.
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->GetEffect(0)->GetPasses().empty());
}

TEST(EffectFile, BadHeadersAndEmptyFilesGiveNoGroup)
{
    ReportCapture capture;
    // Seven bytes: the magic and three of the marker's four bytes, one short of a full header.
    const std::vector<u8> shortImage = {'E', 'F', 'C', 'T', 1, 2, 3};
    EXPECT_FALSE(LoadEffectGroupFromMemory(shortImage.data(), u32(shortImage.size())));
    std::vector<u8> wrongMagic = Image(kEndianMarkerLittle, {{"A", {}, "", {}}});
    // Turns EFCT into EFCX and leaves the rest valid, so the magic alone must cause the refusal.
    wrongMagic[3] = 'X';
    EXPECT_FALSE(Load(wrongMagic));
    // One panic for each of the two refused images. The count is taken before the next calls so
    // that they cannot add to it.
    EXPECT_EQ(capture.Panics(), 2u);
    EXPECT_TRUE(capture.HasMessage("Invalid effect file header!"));
    EXPECT_FALSE(IsEffectFileHeader(nullptr));

    capture.Clear();
    // The header is valid and the declared count is 0. The result is null as for a bad header, but
    // nothing is reported, so a caller cannot tell the two apart by the pointer alone.
    EXPECT_FALSE(Load(Image(kEndianMarkerLittle, {})));
    EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u);
}

TEST(EffectFile, AnEffectCutShortIsDroppedAndTheOnesBeforeItKept)
{
    std::vector<u8> image = Image(
        kEndianMarkerLittle, {{"First", {{"iES2", PassBlock(kEndianMarkerLittle, {kPass}, 1)}}, "", {}},
                              {"Second", {{"iES2", PassBlock(kEndianMarkerLittle, {kPass}, 1)}}, "", {}}});
    // Cut inside the second effect's GLES2 block: its declared size now runs past the data.
    image.resize(image.size() - 40);
    ReportCapture capture;
    SmartPtr<EffectGroup> group = Load(image);
    ASSERT_TRUE(group);
    // The image still declares two effects, since the count was written before the cut. The loader
    // has to stop at the failed read and hand back what it had finished.
    ASSERT_EQ(group->GetEffectCount(), 1u);
    EXPECT_EQ(group->GetEffect(0)->GetName(), "First");
    EXPECT_TRUE(capture.HasMessage("DataStreamReader(std::vector): Unexpected end of stream!"));
}

TEST(EffectFile, PassesReadCompletelyAreKept)
{
    // Two passes declared, one and a half present.
    std::vector<u8> block = PassBlock(kEndianMarkerLittle, {kPass, kPass}, 2);
    block.resize(block.size() - 20);
    SmartPtr<Effect> effect = NamedEffect("cut");
    DataStreamReader reader(block.data(), u32(block.size()), kEndianMarkerLittle);
    ReportCapture capture;
    // Called directly with a reader over the block alone, so no declared block size is checked
    // first and the data runs out in the middle of the second pass.
    effect->ReadPlatformData(kEffectFourCC_GLES2, reader);
    // The complete first pass stays and the partial second one is not added. In a whole file, by
    // contrast, an effect that is cut short is dropped altogether.
    EXPECT_EQ(effect->GetPasses().size(), 1u);
    EXPECT_GE(capture.Panics(), 1u);
}

TEST(EffectGroup, EffectsStaySortedByCaseSensitiveName)
{
    EffectGroup group;
    group.AddEffect(NamedEffect("b"));
    group.AddEffect(NamedEffect("a"));
    // By character code "A" (65) comes before "a" (97), so the order is A, a, b. An order that
    // ignored case would see "a" and "A" as the same name.
    group.AddEffect(NamedEffect("A"));
    // A null effect is ignored, and the count stays at 3.
    group.AddEffect(SmartPtr<Effect>());
    ASSERT_EQ(group.GetEffectCount(), 3u);
    EXPECT_EQ(group.GetEffect(0)->GetName(), "A");
    EXPECT_EQ(group.GetEffect(1)->GetName(), "a");
    EXPECT_EQ(group.GetEffect(2)->GetName(), "b");
    EXPECT_EQ(group.FindEffectIndex("a"), 1);
    EXPECT_EQ(group.FindEffectIndex("B"), -1);
    // "zzz" sorts after the last name and the empty string before the first, so these two lookups
    // try both ends of the sorted list.
    EXPECT_EQ(group.FindEffectIndex("zzz"), -1);
    EXPECT_EQ(group.FindEffectIndex(""), -1);

    ReportCapture capture;
    // Index 3 is one past the last of three effects. The call returns null and raises one
    // assertion.
    EXPECT_FALSE(group.GetEffect(3));
    EXPECT_EQ(capture.Assertions(), 1u);
}

TEST(EffectGroup, ASecondEffectOfTheSameNameIsRefused)
{
    SmartPtr<Effect> first = NamedEffect("same");
    const SmartPtr<Effect> effects[] = {first, NamedEffect("same")};
    ReportCapture capture;
    // Built from an iterator range. The effects go in one after the other, so the second meets the
    // name already taken.
    EffectGroup group(effects, effects + 2);
    EXPECT_EQ(group.GetEffectCount(), 1u);
    // Compares the pointers, because the names are equal and could not show which of the two was
    // kept.
    EXPECT_EQ(group.GetEffect(0), first);
    EXPECT_TRUE(capture.HasMessage(
        "Multiple effects with the name 'same' are being included in the one EffectGroup!"));
}

TEST(EffectGroup, SharedPropertiesMergeAndConflictsKeepTheEffectOut)
{
    // Tint has type 6 in both effects, so the two merge into one entry: 2 + 2 definitions give 3
    // in the group.
    EffectGroup group(std::vector<SmartPtr<Effect>>{NamedEffect("one", {{"Tint", 6}, {"Alpha", 5}}),
                                                    NamedEffect("two", {{"Tint", 6}, {"Gloss", 1}})});
    ASSERT_EQ(group.GetEffectCount(), 2u);
    ASSERT_EQ(group.GetPropertyDefinitions().size(), 3u);
    EXPECT_EQ(group.GetPropertyDefinitions()[0].name.Get(), "Alpha");
    EXPECT_EQ(group.GetPropertyDefinitions()[1].name.Get(), "Gloss");
    EXPECT_EQ(group.GetPropertyDefinitions()[2].name.Get(), "Tint");
    // The location and its valid flag come over from the effect's definition along with the name
    // and type.
    EXPECT_EQ(group.GetPropertyDefinitions()[2].location, 3);
    EXPECT_EQ(group.GetPropertyDefinitions()[2].locationValid, 1);

    // "Beta" merges before "Alpha" (a float against the vec3) conflicts.
    ReportCapture capture;
    group.AddEffect(NamedEffect("three", {{"Beta", 1}, {"Alpha", 1}}));
    EXPECT_EQ(group.GetEffectCount(), 2u);
    EXPECT_EQ(group.FindEffectIndex("three"), -1);
    EXPECT_TRUE(capture.HasMessage("Name conflict while trying to add the property 'Alpha'"));
    EXPECT_TRUE(capture.HasMessage(
        "Failed to merge properties for the effect 'three', check for name conflicts with properties!"));
    // Beta stays although its effect was refused: 3 definitions and Beta make 4, and it sorts to
    // index 1, between Alpha and Gloss.
    EXPECT_EQ(group.GetPropertyDefinitions().size(), 4u);
    EXPECT_EQ(group.GetPropertyDefinitions()[1].name.Get(), "Beta");
}

class GLES2Effects : public VellumTest::GLTest
{
protected:
    // This static function hides the one in GLTest, so the base version has to be called by name,
    // and before any program is put in place.
    static void SetUpTestSuite()
    {
        GLTest::SetUpTestSuite();
        // The name has no ".fx", while the tests ask for "fxtests/uniforms.fx". Each uniform is
        // used in a main function, because a GLSL linker may drop unused ones and their location
        // would then be -1.
        PutProgram("fxtests/uniforms",
                   "attribute highp vec3 IN_position;\n"
                   "uniform highp mat4 Skew;\n"
                   "uniform int Mode;\n"
                   "void main()\n"
                   "{\n"
                   "    gl_Position = Skew * vec4(IN_position, float(Mode));\n"
                   "}\n",
                   "precision mediump float;\n"
                   "uniform mediump vec4 Tint;\n"
                   "uniform sampler2D DiffuseMap;\n"
                   "void main()\n"
                   "{\n"
                   "    gl_FragColor = texture2D(DiffuseMap, vec2(0.5, 0.5)) * Tint;\n"
                   "}\n");
    }
};

TEST_F(GLES2Effects, UniformsOfSupportedTypesBecomeDefinitions)
{
    SmartPtr<Effect> effect = MakeSmartPtr(new Effect());
    {
        // Holds back reports during the load only; they are not examined, and the checks after
        // this block run without a capture.
        ReportCapture quiet;
        ASSERT_TRUE(effect->Load("fxtests/uniforms.fx", 0));
    }
    EXPECT_EQ(effect->GetName(), "fxtests/uniforms.fx");
    GLES2Program* program =
        GLES2ShaderManager::GetInstance().GetProgram(PROGRAM_INDEX(effect->GetProgramIndex()));
    ASSERT_NE(program, nullptr);
    // The effect keeps the name it was asked for, with ".fx", while its program is found without
    // the extension.
    EXPECT_EQ(program->GetName(), "fxtests/uniforms");
    EXPECT_GE(effect->GetProgramIndex(), 5u);

    // Declared in the order mat4, int (no definition), vec4, sampler2D; attributes give none.
    const auto& definitions = effect->GetPropertyDefinitions();
    ASSERT_EQ(definitions.size(), 3u);
    const std::pair<const char*, u32> expected[] = {{"Skew", 3}, {"Tint", 6}, {"DiffuseMap", 7}};
    for (u32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(definitions[i].name.Get(), expected[i].first);
        EXPECT_EQ(definitions[i].type, expected[i].second);
        EXPECT_EQ(definitions[i].count, 1u);
        // Compared with the program's own answer, since the linker assigns locations and a fixed
        // number could differ between drivers.
        EXPECT_EQ(definitions[i].location, program->GetUniformLocation(expected[i].first));
        EXPECT_EQ(definitions[i].reserved, -1);
        EXPECT_EQ(definitions[i].locationValid, 1);
    }

    ASSERT_EQ(effect->GetPasses().size(), 1u);
    const Effect_GLES2::Pass& pass = effect->GetPasses()[0];
    const char* names[] = {"Position", "Normal", "Diffuse", "TexCoord0", "TexCoord1"};
    // A pass made from a program has the five standard names, with counts of 0; in an effect file
    // the counts come from the data.
    for (u32 k = 0; k < Effect_GLES2::Pass::kInputCount; ++k)
    {
        EXPECT_EQ(pass.GetInput(k).Name.Get(), names[k]);
        EXPECT_EQ(pass.GetInput(k).Count, 0u);
    }
    // Checks for shared storage, not just equal text: the name is the standard one itself and not
    // a second copy.
    EXPECT_TRUE(
        pass.position.Name.SharesHolderWith(GetStandardVertexElementName(StandardVertexElement::Position)));

    // A second load appends, and the same program is found again.
    const u32 index = effect->GetProgramIndex();
    ReportCapture quiet;
    // This time the name has no extension and still leads to the same program. Passes go from 1 to
    // 2 and definitions from 3 to 6.
    ASSERT_TRUE(effect->Load("fxtests/uniforms", 0));
    EXPECT_EQ(effect->GetProgramIndex(), index);
    EXPECT_EQ(effect->GetPasses().size(), 2u);
    EXPECT_EQ(effect->GetPropertyDefinitions().size(), 6u);
}

TEST_F(GLES2Effects, UniformTypeTable)
{
    // Matching is exact, as "Vec4" with a capital has no code. Several names may share one code,
    // such as "matrix" and "mat4" with 3, and -1 means that the uniform gets no definition.
    const std::pair<const char*, s32> table[] = {{"float", 1},     {"vec2", 4},        {"vec3", 5},
                                                 {"vec4", 6},      {"sampler2D", 7},   {"sampler2DShadow", 7},
                                                 {"sampler3D", 8}, {"samplerCube", 9}, {"matrix", 3},
                                                 {"mat4", 3},      {"int", -1},        {"bool", -1},
                                                 {"mat3", -1},     {"ivec2", -1},      {"Vec4", -1}};
    for (const auto& [type, code] : table)
    {
        EXPECT_EQ(Effect_GLES2::PropertyTypeOfUniform(type), code) << type;
    }
}

TEST_F(GLES2Effects, AMissingProgramIsReported)
{
    SmartPtr<Effect> effect = MakeSmartPtr(new Effect());
    ReportCapture capture;
    EXPECT_FALSE(effect->Load("fxtests/missing.fx", 0));
    EXPECT_TRUE(capture.HasMessage("LoadProgram failed for fxtests/missing"));
    // A failed load leaves the effect as it was built, with index 0 and no definitions.
    EXPECT_EQ(effect->GetProgramIndex(), 0u);
    EXPECT_TRUE(effect->GetPropertyDefinitions().empty());
}

TEST_F(GLES2Effects, LocationsAreForgottenWithTheContextAndAskedAgain)
{
    SmartPtr<Effect> effect = MakeSmartPtr(new Effect());
    ReportCapture quiet;
    ASSERT_TRUE(effect->Load("fxtests/uniforms.fx", 0));
    GLES2Program* program =
        GLES2ShaderManager::GetInstance().GetProgram(PROGRAM_INDEX(effect->GetProgramIndex()));
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(effect->GetPropertyDefinitions().size(), 3u);
    // Called directly on the effect, so the context itself stays alive and the program can still
    // be asked for locations below.
    effect->OnContextLost(m_display);
    for (const auto& definition : effect->GetPropertyDefinitions())
    {
        EXPECT_EQ(definition.locationValid, 0);
    }
    // Index 1 is Tint, the second definition after Skew. Its flag was cleared above, so the
    // location is asked for again and then marked valid.
    EXPECT_EQ(effect->ResolveUniformLocation(1, *program), program->GetUniformLocation("Tint"));
    EXPECT_EQ(effect->GetPropertyDefinitions()[1].locationValid, 1);
    // There are three definitions, so index 7 names none of them. The answer is -1, the value GL
    // uses for "no such uniform".
    EXPECT_EQ(effect->ResolveUniformLocation(7, *program), -1);
}
