// Reading skin model files: the skinned arm as the writer stores it, the bones the reader completes, the
// weight limit, the chunk values, and the files that are refused and why.
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "engine/renderer/skinmodel/skinmodelwriter.h"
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
// The limit is the number of bones one draw batch may use. The default of 9 leaves room for all
// the bones of the small models here, so their meshes stay in one batch.
std::unique_ptr<SkinModelFile> ReadSkin(const std::vector<u8>& bytes, s32 boneLimit = 9)
{
    return SkinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "models/arm.skin", boneLimit);
}

// Lets the hand-built files go through the same load, with the default bone limit.
std::unique_ptr<SkinModelFile> ReadSkin(const BinModelBytes& bytes)
{
    return ReadSkin(bytes.Bytes());
}

// Tag and version 2 are already a complete file, as TagAndVersionAloneGiveOnlyTheRootBone shows.
// The other hand-built files append to this, apart from the wrong version case.
BinModelBytes SkinHeader()
{
    BinModelBytes bytes;
    bytes.Chunk("LarkSpireMesh").Chunk("Version", 2.0f);
    return bytes;
}

// A "BONES" record with identity matrices.
BinModelBytes& Bone(BinModelBytes& bytes, const std::string& name, const std::string& parent, float x = 0.0f)
{
    bytes.Text(name).Text(parent);
    // Each matrix is twelve floats, nine for the identity axes and three for the translation. The
    // second takes -x where the first takes x, which makes it the inverse of the first.
    for (int matrix = 0; matrix < 2; ++matrix)
    {
        bytes.Float(1).Float(0).Float(0).Float(0).Float(1).Float(0).Float(0).Float(0).Float(1);
        bytes.Float(matrix == 0 ? x : -x).Float(0).Float(0);
    }
    return bytes;
}

// "verts" of count vertices at x = 0, 1, 2...: normal (0, 0, 1), uv (0.5, v), colour alpha as given.
BinModelBytes& Verts(BinModelBytes& bytes, u32 count, float v = 0.5f, float alpha = 1.0f)
{
    // The count is stored as a float, unlike the integer counts of "SKINMODIFIER" and "MeshCount".
    // Each vertex that follows is twelve floats, 48 bytes.
    bytes.Chunk("verts", float(count)).Float(0.0f);
    for (u32 i = 0; i < count; ++i)
    {
        bytes.Float(float(i)).Float(0).Float(0).Float(0).Float(0).Float(1).Float(0.5f).Float(v);
        bytes.Float(1).Float(1).Float(1).Float(alpha);
    }
    return bytes;
}

// Drops the bone indices, so LimitBoneWeights can be checked on the weight values and their order.
std::vector<float> Weights(const SkinModelVertex& vertex)
{
    std::vector<float> weights;
    for (const SkinModelBoneIndex& weight : vertex.weights)
    {
        weights.push_back(weight.weight);
    }
    return weights;
}
} // namespace

TEST(SkinModelFile, ReadsTheSkinnedArmAsWritten)
{
    const std::unique_ptr<SkinModelFile> model = ReadSkin(VellumTest::SkinnedArmBytes());
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->GetName().c_str(), "models/arm.skin");

    const std::vector<SkinModelBone>& bones = model->GetBones();
    ASSERT_EQ(bones.size(), 4u);
    const char* names[4] = {"-sceneroot-", "shoulder", "elbow", "wrist"};
    for (int b = 0; b < 4; ++b)
    {
        // The arm is a single chain, so each bone's parent is the one before it, and the root has
        // -1.
        EXPECT_STREQ(bones[size_t(b)].GetName().c_str(), names[b]);
        EXPECT_EQ(bones[size_t(b)].parentIndex, b - 1);
    }
    // The wrist lies two units along x, so its inverse bind matrix moves by -2 to bring it back to
    // the origin.
    EXPECT_EQ(bones[3].inverseBindMatrix, Translation(Vector3T<float>(-2.0f, 0.0f, 0.0f)));
    // The bones are already stored with each parent ahead of its child, so the order equals the
    // index order.
    EXPECT_EQ(model->GetBoneOrder(), (std::vector<s32>{0, 1, 2, 3}));
    // Bone lookup ignores case and answers -1 for a name the model does not have.
    EXPECT_EQ(model->GetBoneIndex("ELBOW"), 2);
    EXPECT_EQ(model->GetBoneIndex("knee"), -1);
    EXPECT_EQ(model->GetWeightsPerVertex(), 2);

    ASSERT_EQ(model->GetMeshes().size(), 1u);
    const SkinModelFileMesh& mesh = *model->GetMeshes()[0];
    EXPECT_STREQ(mesh.m_name.c_str(), "arm");
    EXPECT_STREQ(mesh.m_material.GetDiffuseTexture().c_str(), "textures/arm.tex");
    EXPECT_EQ(mesh.m_weightsPerVertex, 2);
    ASSERT_EQ(mesh.m_vertices.size(), 9u);
    EXPECT_EQ(mesh.m_vertices[4].position, Vector3T<float>(2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(mesh.m_vertices[4].uv.y, 0.25f);
    EXPECT_EQ(mesh.m_bounds.min, Vector3T<float>(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(mesh.m_bounds.max, Vector3T<float>(3.0f, 0.2f, 0.0f));

    // One batch, vertex order kept, bones in the order first used, weights renamed to palette slots.
    ASSERT_EQ(mesh.m_drawBatches.size(), 1u);
    EXPECT_EQ(mesh.m_drawBatches[0]->firstVertex, 0u);
    EXPECT_EQ(mesh.m_drawBatches[0]->vertexCount, 9u);
    EXPECT_EQ(mesh.m_drawBatches[0]->palette, (std::vector<s32>{1, 2, 3}));
    // Weights hold palette slots by now, not model bones. Slots 0 and 1 of vertex 3 lead through
    // the palette {1, 2, 3} to bones 1 and 2, shoulder and elbow, and slot 2 of vertex 8 leads to
    // bone 3, the wrist.
    ASSERT_EQ(mesh.m_vertices[3].weights.size(), 2u);
    EXPECT_EQ(mesh.m_vertices[3].weights[0].boneIndex, 0u);
    EXPECT_EQ(mesh.m_vertices[3].weights[1].boneIndex, 1u);
    EXPECT_EQ(mesh.m_vertices[8].weights[0].boneIndex, 2u);
}

// A file without a single bone record still yields a usable skeleton, because the reader supplies
// the root itself.
TEST(SkinModelFile, TagAndVersionAloneGiveOnlyTheRootBone)
{
    const std::unique_ptr<SkinModelFile> model = ReadSkin(SkinHeader());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->GetMeshes().empty());
    ASSERT_EQ(model->GetBones().size(), 1u);
    EXPECT_STREQ(model->GetBones()[0].GetName().c_str(), "-sceneroot-");
    EXPECT_EQ(model->GetBones()[0].parentIndex, -1);
    EXPECT_EQ(model->GetBoneOrder(), (std::vector<s32>{0}));
}

// Two rules meet here. A mesh without any weights gets a bone of its own, named after the mesh and
// placed under the root, while a stray unweighted vertex in a skinned mesh is tied to the root.
TEST(SkinModelFile, UnweightedVerticesFollowTheirMeshBoneOrTheRoot)
{
    SkinModelWriter::Model arm = VellumTest::SkinnedArmModel();
    // A rigid mesh (no weights at all) and a skinned mesh with one vertex left unweighted.
    SkinModelWriter::Mesh lid;
    lid.name = "lid";
    lid.vertices = {VellumTest::ArmVertex(0, 0, {}), VellumTest::ArmVertex(1, 0, {}),
                    VellumTest::ArmVertex(0, 1, {})};
    // Inserting in front makes the lid mesh 0 and moves the arm to mesh 1, which the indices below
    // rely on.
    arm.meshes.insert(arm.meshes.begin(), lid);
    // Clearing a single vertex leaves weights on the rest of the arm, so the mesh still counts as
    // skinned and gets no bone of its own.
    arm.meshes[1].vertices[0].weights.clear();
    std::vector<u8> bytes;
    ASSERT_TRUE(SkinModelWriter::Write(arm, bytes));

    const std::unique_ptr<SkinModelFile> model = ReadSkin(bytes);
    ASSERT_NE(model, nullptr);
    // The root and three arm bones take indices 0 to 3, so the bone made for the lid is number 4.
    ASSERT_EQ(model->GetBones().size(), 5u);
    EXPECT_STREQ(model->GetBones()[4].GetName().c_str(), "lid");
    EXPECT_EQ(model->GetBones()[4].parentIndex, 0);
    const SkinModelFileMesh& rigid = *model->GetMeshes()[0];
    EXPECT_EQ(rigid.m_drawBatches[0]->palette, (std::vector<s32>{4}));
    for (const SkinModelVertex& vertex : rigid.m_vertices)
    {
        ASSERT_EQ(vertex.weights.size(), 1u);
        // Each lid vertex ends with one full weight, so it moves rigidly with the lid's bone.
        EXPECT_EQ(vertex.weights[0].weight, 1.0f);
    }
    const SkinModelFileMesh& skinned = *model->GetMeshes()[1];
    // Palettes fill in order of first use, and the cleared vertex is the first of the first
    // triangle, so its bone lands in slot 0.
    EXPECT_EQ(skinned.m_drawBatches[0]->palette[0], 0) << "the unweighted vertex hangs from the root";
}

TEST(SkinModelFile, WeightLimitSharesTheSmallestAmongTheRest)
{
    struct Case
    {
        std::vector<float> in;
        std::vector<float> out;
        bool logsSum;
    };
    // The dropped weight is split evenly, not in proportion: 0.1 gives 0.0333 to each of three,
    // and 0.5333 + 0.2333 + 0.2333 is 1 again.
    const float third = 0.1f / 3.0f;
    // The third case sums to 0.95, which is logged but not scaled up to 1. The last has no weights
    // and receives a single one of 1, without a log line.
    const Case cases[] = {
        {{0.5f, 0.2f, 0.2f, 0.1f}, {0.5f + third, 0.2f + third, 0.2f + third}, false},
        {{0.4f, 0.2f, 0.2f, 0.2f}, {0.4f + 0.2f / 3, 0.2f + 0.2f / 3, 0.2f + 0.2f / 3}, false},
        {{0.5f, 0.45f}, {0.5f, 0.45f}, true},
        {{}, {1.0f}, false},
    };
    for (const Case& c : cases)
    {
        SkinModelVertex vertex;
        for (size_t i = 0; i < c.in.size(); ++i)
        {
            // Bones are numbered from 1, so each weight of a case names a different bone.
            vertex.weights.push_back(SkinModelBoneIndex{c.in[i], u32(i + 1)});
        }
        ReportCapture capture;
        // The result tells whether a weight had to be dropped: true for the cases with four
        // weights, false for those with two or none.
        EXPECT_EQ(vertex.LimitBoneWeights(3), c.in.size() > 3);
        const std::vector<float> out = Weights(vertex);
        ASSERT_EQ(out.size(), c.out.size());
        for (size_t i = 0; i < out.size(); ++i)
        {
            EXPECT_FLOAT_EQ(out[i], c.out[i]) << "weight " << i << " of case " << c.in.size();
        }
        EXPECT_EQ(capture.HasMessage("Weights don't add up to 1"), c.logsSum);
    }
    // On equal weights the last one goes.
    SkinModelVertex vertex;
    vertex.weights = {{0.4f, 1}, {0.2f, 2}, {0.2f, 3}, {0.2f, 4}};
    vertex.LimitBoneWeights(3);
    // Bones 2, 3 and 4 tie at 0.2. Had an earlier one been dropped, bone 4 would still be at the
    // back.
    EXPECT_EQ(vertex.weights.back().boneIndex, 3u);
}

TEST(SkinModelFile, ModelWithTooManyWeightsIsLimitedAndSaysSo)
{
    SkinModelWriter::Model arm = VellumTest::SkinnedArmModel();
    // One vertex with four weights is enough to set off the limit and its warning for the whole
    // model.
    arm.meshes[0].vertices[0].weights = {{0.25f, 1}, {0.25f, 2}, {0.25f, 3}, {0.25f, 0}};
    std::vector<u8> bytes;
    ASSERT_TRUE(SkinModelWriter::Write(arm, bytes));
    ReportCapture capture;
    const std::unique_ptr<SkinModelFile> model = ReadSkin(bytes);
    ASSERT_NE(model, nullptr);
    // The figure is the largest weight count left after limiting. The untouched arm gives 2, and
    // the changed vertex, cut from four weights to three, raises it to 3.
    EXPECT_EQ(model->GetWeightsPerVertex(), 3);
    EXPECT_TRUE(
        capture.HasMessage("Model models/arm.skin has more than 3 bones per vert. We fixed it, but, if "
                           "things are weird this is probably why."));
    EXPECT_TRUE(capture.HasMessage("Model uses 3 weights per vertex"));
}

TEST(SkinModelFile, ChunkValuesReachTheMeshAndItsMaterial)
{
    BinModelBytes bytes = SkinHeader();
    bytes.Chunk("bones", 1.0f); // any case names the chunk
    Bone(bytes, "hip", "-sceneroot-");
    // "MeshCount", "Parent" and "matname" have no expectation below. They are here because the
    // reader must accept them and still find the chunk that follows.
    bytes.Chunk("Name", "body").Chunk("MeshCount").U32(1).Chunk("Parent", "x").Chunk("matname", "m");
    // Both levels are written as 40, yet they are treated differently: gloss is divided by 100 to
    // give 0.4, and self-illumination keeps the 40.
    bytes.Chunk("selfilluminationlevel", 40.0f).Chunk("glosslevel", 40.0f).Chunk("twosided", 1.0f);
    // The order of the two "alpha" chunks matters: the 0 comes second, to show that it does not
    // undo the 1. Colours are divided by 255, so a green of 51 reads as 0.2.
    bytes.Chunk("alpha", 1.0f).Chunk("alpha", 0.0f).Colour("diffuse", 255.0f, 51.0f, 0.0f);
    bytes.Chunk("faces", 1.0f).Float(0).Float(1).Float(2).Float(0);
    // The reader flips v, so 0.25 becomes 1 - 0.25 = 0.75. An alpha of 0.5 is below 1, which marks
    // the material as having vertex alpha.
    Verts(bytes, 3, 0.25f, 0.5f);
    const std::unique_ptr<SkinModelFile> model = ReadSkin(bytes);
    ASSERT_NE(model, nullptr);
    const SkinModelFileMesh& mesh = *model->GetMeshes()[0];
    EXPECT_FLOAT_EQ(mesh.m_material.GetSelfIlluminationLevel(), 40.0f) << "taken as it stands";
    EXPECT_FLOAT_EQ(mesh.m_material.GetGlossLevel(), 0.4f);
    EXPECT_TRUE(mesh.m_material.IsTwoSided());
    EXPECT_TRUE(mesh.m_material.IsAlphaBlend()) << "alpha 0 does not switch it off again";
    EXPECT_TRUE(mesh.m_material.HasVertexAlpha());
    EXPECT_FLOAT_EQ(mesh.m_material.GetDiffuseColour().y, 0.2f);
    EXPECT_FLOAT_EQ(mesh.m_vertices[0].uv.y, 0.75f);
    // Index 1, because the root holds index 0.
    EXPECT_STREQ(model->GetBones()[1].GetName().c_str(), "hip");

    // The counterpart to the mesh above: with alpha 1 on its vertices, the flag for vertex alpha
    // must stay off.
    BinModelBytes opaque = SkinHeader();
    opaque.Chunk("Name", "body");
    Verts(opaque, 3);
    EXPECT_FALSE(ReadSkin(opaque)->GetMeshes()[0]->m_material.HasVertexAlpha());
}

// Bones are matched by name. A second record for a known bone updates its matrices and keeps its
// index and parent, so references to that index hold.
TEST(SkinModelFile, RepeatedBoneRecordsOnlyReplaceMatrices)
{
    BinModelBytes bytes = SkinHeader();
    bytes.Chunk("BONES", 1.0f);
    Bone(bytes, "hip", "-sceneroot-", 1.0f);
    // The count covers this chunk's own records, the repeated "hip" and the new "leg", not the
    // total so far.
    bytes.Chunk("BONES", 2.0f);
    Bone(bytes, "hip", "elsewhere", 5.0f);
    Bone(bytes, "leg", "hip");
    const std::unique_ptr<SkinModelFile> model = ReadSkin(bytes);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetBones().size(), 3u);
    // No bone is called "elsewhere", so taking the parent from the repeated record would also have
    // made the file fail for a missing parent.
    EXPECT_STREQ(model->GetBones()[1].GetParentName().c_str(), "-sceneroot-");
    // Element 12 is the x translation, which was 1 after the first record.
    EXPECT_EQ(model->GetBones()[1].matrix.m[12], 5.0f);
    // "leg" arrives in the second chunk and still finds its parent among the bones of the first.
    EXPECT_EQ(model->GetBones()[2].parentIndex, 1);
}

TEST(SkinModelFile, WeightOfAnUnknownBoneMovesToTheRoot)
{
    SkinModelWriter::Model arm = VellumTest::SkinnedArmModel();
    // The arm has four bones, so 77 is out of range. The writer stores it unchecked, which leaves
    // it to the reader to deal with.
    arm.meshes[0].vertices[0].weights = {{1.0f, 77}};
    std::vector<u8> bytes;
    ASSERT_TRUE(SkinModelWriter::Write(arm, bytes));
    ReportCapture capture;
    const std::unique_ptr<SkinModelFile> model = ReadSkin(bytes);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(capture.HasMessage("Bone index completely out of range. Something is sick in the exporter."));
    // The changed vertex is the first of the first triangle, so the bone it ends up with takes
    // slot 0, and that is the root.
    EXPECT_EQ(model->GetMeshes()[0]->m_drawBatches[0]->palette[0], 0);
}

TEST(SkinModelFile, BadFilesAreRefusedWithTheirReason)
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
        // Cut down to an integer, 2.5 would pass for 2, so this also checks that the fraction
        // counts.
        b.Chunk("LarkSpireMesh").Chunk("Version", 2.5f);
        cases.push_back({"version 2.5", b, "Invalid Mesh Version - Expected 2 got 2.500000"});
    }
    {
        BinModelBytes b = SkinHeader();
        b.Chunk("Bogus", 1.0f);
        cases.push_back({"unknown chunk", b, "Unknown/Unhandled Chunk during skinmodel load: \"Bogus\""});
    }
    {
        BinModelBytes b = SkinHeader();
        // Material, vertex and weight chunks all apply to the mesh that the latest "Name" opened.
        // This case and the next two send one of each with no mesh open.
        b.Chunk("diffusetex", "a.tex");
        cases.push_back({"material before Name", b, "before the first \"Name\""});
    }
    {
        BinModelBytes b = SkinHeader();
        Verts(b, 3);
        cases.push_back({"verts before Name", b, "before the first \"Name\""});
    }
    {
        BinModelBytes b = SkinHeader();
        b.Chunk("SKINMODIFIER").U32(0);
        cases.push_back({"weights before Name", b, "before the first \"Name\""});
    }
    {
        BinModelBytes b = SkinHeader();
        // Weights for two vertices, each with none, are followed by three vertices. The two chunks
        // must agree on the count, since weights are matched to vertices by position.
        b.Chunk("Name", "m").Chunk("SKINMODIFIER").U32(2).U32(0).U32(0);
        Verts(b, 3);
        cases.push_back({"verts count differs", b, "WUT! Shouldn't be different here."});
    }
    {
        BinModelBytes b = SkinHeader();
        // One byte past the longest string allowed, 511, so this tests the edge itself.
        b.Chunk("Name", std::string(512, 'n'));
        cases.push_back({"string of 512 bytes", b, "a string of 512 bytes is longer than 511"});
    }
    {
        BinModelBytes b = SkinHeader();
        b.Chunk("BONES", 1.0f);
        Bone(b, "leg", "hip");
        cases.push_back({"missing parent", b, "names the parent 'hip', which is no other bone"});
    }
    {
        BinModelBytes b = SkinHeader();
        b.Chunk("BONES", 2.0f);
        // Both parents exist, so the check for missing parents passes, but neither bone leads to
        // the root, and following the parents would never end.
        Bone(b, "a", "b");
        Bone(b, "b", "a");
        cases.push_back({"parent cycle", b, "is in a cycle of parents"});
    }
    {
        BinModelBytes b = SkinHeader();
        b.Chunk("Name", "m");
        // A billion vertices of 48 bytes need 48 billion bytes, more than a 32-bit size can hold,
        // so a product computed in 32 bits would wrap. Only one float follows the chunk's opening.
        b.Chunk("verts", 1.0e9f).Float(0.0f).Float(1.0f);
        cases.push_back({"vertex count past the end", b, "records do not fit"});
    }
    {
        BinModelBytes b = SkinHeader();
        // Since counts are stored as floats, a file can hold a negative one, which has to be
        // refused before it is used as a size.
        b.Chunk("faces", -5.0f);
        cases.push_back({"negative face count", b, "is not a count"});
    }
    {
        BinModelBytes b = SkinHeader();
        // A colour takes three floats and the file ends after two.
        b.Chunk("Name", "m").Chunk("specular").Float(1.0f).Float(2.0f);
        cases.push_back({"colour cut off", b, "the file ends inside the chunk"});
    }
    for (const Case& c : cases)
    {
        ReportCapture capture;
        EXPECT_EQ(ReadSkin(c.bytes), nullptr) << c.what;
        // The text may match a whole report or part of a log line. On failure the captured output
        // is printed beside the name of the case.
        EXPECT_TRUE(capture.HasMessage(c.message) || capture.MessageContains(c.message))
            << c.what << "\n"
            << capture.Interleaved();
    }
}

TEST(SkinModelFile, LoadsThroughTheMountedFileSystems)
{
    VellumTest::MemoryMount mount;
    mount.Add("models/arm.skin", VellumTest::SkinnedArmBytes());
    const std::unique_ptr<SkinModelFile> model = SkinModelFile::Load("models/arm.skin", 9);
    ASSERT_NE(model, nullptr);
    // The model keeps the path it was loaded by as its name, just as it keeps the name given to
    // LoadFromMemory.
    EXPECT_STREQ(model->GetName().c_str(), "models/arm.skin");
    EXPECT_EQ(model->GetBones().size(), 4u);

    // Started after the good load, so the count of reports below belongs to the absent file.
    ReportCapture capture;
    EXPECT_EQ(SkinModelFile::Load("models/absent.skin", 9), nullptr);
    EXPECT_EQ(capture.Reports().size(), 0u) << "a missing file is no error to report";
}
