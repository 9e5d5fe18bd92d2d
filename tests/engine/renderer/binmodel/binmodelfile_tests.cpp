// Reading ".binmodel" files: the chunk values, the sorted triangle lists, the files that are refused and why,
// loading through the mounted file systems, merging and writing.
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/renderer/binmodel/binmodelvertextarget.h"
#include "engine/renderer/binmodel/binmodelwriter.h"
#include "tests/engine/file/memorymount.h"
#include "tests/engine/renderer/binmodel/binmodelbytes.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace Vellum;
using VellumTest::BinModelBytes;
using VellumTest::ReportCapture;

namespace
{
// The name given here is the one the loaded file reports, and the self-merge test looks for it in
// the logged message. The sorted lists are built and no vertex target is given, because both are
// left at their defaults.
std::unique_ptr<BinModelFile> Read(const BinModelBytes& bytes)
{
    return BinModelFile::LoadFromMemory(bytes.Data(), bytes.Size(), "test.binmodel");
}

// Two triangles: the first around (1, 1, 1), the second around (-1, -1, -1).
const std::vector<float> kTwoTriangles = {0, 1, 2, 2, 0, 1, 1, 2, 0, 0, -1, -2, -2, 0, -1, -1, -2, 0};

// Compares the corners in order, so a triangle holding the same three indices in a rotated or
// reversed order fails.
void ExpectTriangle(const BinModelTriangle& triangle, u16 a, u16 b, u16 c)
{
    EXPECT_EQ(triangle.index[0], a);
    EXPECT_EQ(triangle.index[1], b);
    EXPECT_EQ(triangle.index[2], c);
}
} // namespace

// The smallest file the reader accepts: the tag chunk and a version of 1.0, with nothing after
// them. The three spellings pin down that the version chunk's name is matched without regard to
// case.
TEST(BinModelFile, TagAndVersionAloneGiveAFileWithoutMeshes)
{
    for (const char* version : {"Version", "VERSION", "version"})
    {
        BinModelBytes bytes;
        bytes.Chunk("LarkSpireMesh").Chunk(version, 1.0f);
        const std::unique_ptr<BinModelFile> file = Read(bytes);
        ASSERT_NE(file, nullptr) << version;
        EXPECT_EQ(file->GetMeshCount(), 0u);
        EXPECT_STREQ(file->GetName().c_str(), "test.binmodel");
    }
}

TEST(BinModelFile, VersionOtherThanOneIsAnInvalidMesh)
{
    ReportCapture capture;
    BinModelBytes bytes;
    bytes.Chunk("LarkSpireMesh").Chunk("Version", 2.0f);
    EXPECT_EQ(Read(bytes), nullptr);
    EXPECT_TRUE(capture.HasMessage("Invalid Mesh"));
}

TEST(BinModelFile, UnknownChunkIsReportedByNameAndRefused)
{
    ReportCapture capture;
    BinModelBytes bytes;
    // The refusal has to rest on the name: a reader that does not know a chunk cannot tell how
    // many bytes its value takes, so it has no way to step over it to the next one.
    bytes.Header().Chunk("BONES", 3.0f);
    EXPECT_EQ(Read(bytes), nullptr);
    EXPECT_TRUE(capture.HasMessage("Unknown/Unhandled Chunk during binmodel load: \"BONES\""));
}

// The two centres are (1, 1, 1) and (-1, -1, -1), which lie on opposite sides of the origin, so
// the expected order along a direction can be worked out by hand.
TEST(BinModelFile, TrianglesAreSortedAlongEachDiagonal)
{
    BinModelBytes bytes;
    // The helper adds "Material" to the mesh name for "matname", which is where "pairMaterial"
    // below comes from.
    bytes.Header().Mesh("pair", kTwoTriangles);
    const std::unique_ptr<BinModelFile> file = Read(bytes);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetMeshCount(), 1u);
    const BinModelFileMesh& mesh = *file->GetMesh(0);
    EXPECT_STREQ(mesh.m_name.c_str(), "pair");
    EXPECT_STREQ(mesh.m_material.GetName().c_str(), "pairMaterial");
    ASSERT_EQ(mesh.m_vertices.size(), 6u);
    ASSERT_EQ(mesh.m_centres.size(), 2u);
    EXPECT_EQ(mesh.m_centres[0], Vector3T<float>(1, 1, 1));
    EXPECT_EQ(mesh.m_centres[1], Vector3T<float>(-1, -1, -1));
    for (u32 k = 0; k < BinModelFileMesh::kSortDirections; ++k)
    {
        ASSERT_EQ(mesh.m_sortedTriangles[k].size(), 2u) << k;
    }
    // List 0 runs along (1, 1, 1): the larger x + y + z first; list 7 the other way.
    ExpectTriangle(mesh.m_sortedTriangles[0][0], 0, 1, 2);
    ExpectTriangle(mesh.m_sortedTriangles[0][1], 3, 4, 5);
    // Direction 7 is (-1, -1, -1): the second triangle's centre projects to 3 and the first one's
    // to -3, so the second comes first.
    ExpectTriangle(mesh.m_sortedTriangles[7][0], 3, 4, 5);
    ExpectTriangle(mesh.m_sortedTriangles[7][1], 0, 1, 2);
    // The bits of the list number choose the signs: bit 0 negates z, bit 1 negates y and bit 2
    // negates x. List 7 - k therefore runs exactly opposite to list k, which the large-mesh test
    // relies on.
    EXPECT_EQ(BinModelFileMesh::GetSortDirection(1), Vector3T<float>(1, 1, -1));
    EXPECT_EQ(BinModelFileMesh::GetSortDirection(2), Vector3T<float>(1, -1, 1));
    EXPECT_EQ(BinModelFileMesh::GetSortDirection(4), Vector3T<float>(-1, 1, 1));

    // The first triangle spans 0 to 2 on each axis and the second -2 to 0, so neither of them
    // alone would give these bounds.
    EXPECT_EQ(mesh.m_bounds.min, Vector3T<float>(-2, -2, -2));
    EXPECT_EQ(mesh.m_bounds.max, Vector3T<float>(2, 2, 2));
    // The stored v of 0.25 is flipped.
    EXPECT_EQ(mesh.m_vertices[0].texCoord, Vector2T<float>(0.25f, 0.75f));
    EXPECT_EQ(mesh.m_vertices[0].colour, Vector4T<float>(1, 1, 1, 1));
    EXPECT_FALSE(mesh.m_material.HasVertexAlpha());
}

// A few thousand triangles on a coarse grid, so that many share a depth, and two with a NaN corner: every
// list is the triangles ordered by their centres' projection, largest first, equal projections in triangle
// order and NaN ones last; list 7 - k is list k reversed but for the NaN ones, which close it in the same
// order.
TEST(BinModelFile, LargeMeshListsMatchAStableSortOfTheCentres)
{
    // A fixed seed keeps the mesh the same from run to run of one build, so a failure can be
    // repeated.
    std::mt19937 random(5);
    BinModelFileMesh mesh;
    mesh.m_vertices.resize(3 * 3000);
    for (BinModelVertex& vertex : mesh.m_vertices)
    {
        // Coordinates are whole numbers from 1 to 7. Along (1, 1, 1) a triangle's depth depends on
        // the sum of nine of them, which lies between 9 and 63, so apart from rounding 3000
        // triangles share at most 55 depths and the order of ties is really tested.
        vertex.position = Vector3T<float>(float(1 + random() % 7), float(1 + random() % 7), float(1 + random() % 7));
    }
    // Vertex 30 is the first corner of triangle 10, and vertex 6001 on the next line is the second
    // corner of triangle 2000. One NaN coordinate makes that coordinate of the centre NaN, and
    // with it the projection along all eight directions.
    mesh.m_vertices[3 * 10].position.x = std::numeric_limits<float>::quiet_NaN();
    mesh.m_vertices[3 * 2000 + 1].position.z = std::numeric_limits<float>::quiet_NaN();
    // This mesh is built by hand and not loaded, so the test itself has to call Finalise, which
    // fills the centres and the sorted lists from the vertices.
    ASSERT_TRUE(mesh.Finalise());
    const u32 triangles = 3000;
    for (u32 k = 0; k < BinModelFileMesh::kSortDirections; ++k)
    {
        const Vector3T<float> direction = BinModelFileMesh::GetSortDirection(k);
        std::vector<u32> order(triangles);
        for (u32 t = 0; t < triangles; ++t)
        {
            order[t] = t;
        }
        std::vector<float> depth(triangles);
        for (u32 t = 0; t < triangles; ++t)
        {
            depth[t] = mesh.m_centres[t].Dot(direction);
        }
        // The second half of the comparison puts numbers ahead of NaN. With the plain "greater"
        // test alone a NaN would count as equal to every number while the numbers differ among
        // themselves, which is not a valid ordering for std::stable_sort. Two NaN depths compare
        // as equal and keep triangle order, 10 before 2000.
        std::stable_sort(order.begin(), order.end(),
                         [&](u32 a, u32 b)
                         { return depth[a] > depth[b] || (!std::isnan(depth[a]) && std::isnan(depth[b])); });
        const std::vector<BinModelTriangle>& list = mesh.m_sortedTriangles[k];
        ASSERT_EQ(list.size(), triangles) << k;
        // Only lists 0 to 3 are compared with the stable sort. Lists 4 to 7 are their reversals,
        // so equal depths stand there in falling triangle order and a stable sort along their own
        // direction would not match.
        if (k < BinModelFileMesh::kSortDirections / 2)
        {
            for (u32 i = 0; i < triangles; ++i)
            {
                // Triangle t uses the vertices 3t, 3t + 1 and 3t + 2, so its first index
                // identifies it; the last index shows that the corners were not turned round.
                ASSERT_EQ(list[i].index[0], 3 * order[i]) << "list " << k << " entry " << i;
                ASSERT_EQ(list[i].index[2], 3 * order[i] + 2) << "list " << k << " entry " << i;
            }
        }
        const std::vector<BinModelTriangle>& reversed = mesh.m_sortedTriangles[BinModelFileMesh::kSortDirections - 1 - k];
        // The two NaN triangles are left out of the mirror check, since they stay at the end of
        // both lists: entry 0 of list k is entry 2997 of list 7 - k, while entries 2998 and 2999
        // hold triangles 10 and 2000 in both.
        const u32 ordered = triangles - 2;
        for (u32 i = 0; i < ordered; ++i)
        {
            ASSERT_EQ(reversed[ordered - 1 - i].index[0], list[i].index[0]) << "list " << k << " entry " << i;
        }
        EXPECT_EQ(reversed[ordered].index[0], 3 * 10) << "list " << 7 - k;
        EXPECT_EQ(reversed[ordered + 1].index[0], 3 * 2000) << "list " << 7 - k;
    }
}

// Each list puts a triangle whose centre's projection is NaN last: a NaN corner makes it NaN along every
// direction, an infinite centre x = -y only along the directions whose x and y have one sign.
TEST(BinModelFile, TrianglesWhoseProjectionIsNaNCloseEveryList)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3T<float> corners[] = {{1, 1, 1}, {nan, 0, 0}, {-1, -1, -1}, {inf, -inf, 0}};
    BinModelFileMesh mesh;
    for (const Vector3T<float>& corner : corners)
    {
        // All three corners are the same point, so the centre has that point's NaN or infinite
        // coordinates. For the last triangle, direction (1, 1, 1) adds infinity and minus
        // infinity, which is NaN; (1, -1, 1) gives plus infinity, so it comes first; (-1, 1, 1)
        // gives minus infinity, so it comes after the numbers but before the NaN triangle.
        for (int i = 0; i < 3; ++i)
        {
            mesh.m_vertices.push_back(BinModelVertex{corner, {}, {}, {}});
        }
    }
    ASSERT_TRUE(mesh.Finalise());
    // Triangles in list order, for directions 0 to 7: (1,1,1) (1,1,-1) (1,-1,1) (1,-1,-1) (-1,1,1) ...
    const std::vector<u16> expected[] = {{0, 2, 1, 3}, {0, 2, 1, 3}, {3, 0, 2, 1}, {3, 2, 0, 1},
                                         {0, 2, 3, 1}, {2, 0, 3, 1}, {2, 0, 1, 3}, {2, 0, 1, 3}};
    for (u32 k = 0; k < BinModelFileMesh::kSortDirections; ++k)
    {
        std::vector<u16> order;
        for (const BinModelTriangle& triangle : mesh.m_sortedTriangles[k])
        {
            // Corners are numbered consecutively, so a third of the first index is the triangle's
            // number.
            order.push_back(u16(triangle.index[0] / 3));
        }
        EXPECT_EQ(order, expected[k]) << "list " << k;
    }
}

// The seventh vertex belongs to no triangle, as 7 / 3 gives 2, but it is kept and still counts
// towards the bounds: without (9, 9, 9) the maximum would be (2, 2, 2). The mesh also has no
// "matname", which is accepted as long as no material chunk follows.
TEST(BinModelFile, VertexCountNotAMultipleOfThreeLeavesTheRestOut)
{
    std::vector<float> seven = kTwoTriangles;
    seven.insert(seven.end(), {9, 9, 9});
    BinModelBytes bytes;
    bytes.Header().Chunk("Name", "odd").Faces(6).Verts(seven);
    const std::unique_ptr<BinModelFile> file = Read(bytes);
    ASSERT_NE(file, nullptr);
    const BinModelFileMesh& mesh = *file->GetMesh(0);
    EXPECT_EQ(mesh.m_vertices.size(), 7u);
    EXPECT_EQ(mesh.m_centres.size(), 2u);
    EXPECT_EQ(mesh.m_sortedTriangles[3].size(), 2u);
    EXPECT_EQ(mesh.m_bounds.max, Vector3T<float>(9, 9, 9));
}

TEST(BinModelFile, MaterialChunksSetTheMaterial)
{
    BinModelBytes bytes;
    // "matrix0" is written as a bare name followed by twelve floats, because the helper has no
    // method for a chunk of that shape.
    bytes.Header().Chunk("Name", "m").Chunk("Parent", "root").Text("matrix0");
    for (int i = 0; i < 12; ++i)
    {
        bytes.Float(float(i));
    }
    bytes.Chunk("Matcount", 1.0f).Chunk("matname", "skin").Chunk("diffusetex", "textures/melon.tex");
    // The two "alpha" chunks are in this order on purpose: a later 0 must not clear what the
    // earlier 1 has set.
    bytes.Chunk("alpha", 1.0f).Chunk("alpha", 0.0f).Chunk("twosided", 1.0f);
    // Levels are stored as percentages and read as fractions, so 50 becomes 0.5 and 5 becomes
    // 0.05.
    bytes.Chunk("opacitylevel", 50.0f).Chunk("reflectlevel", 25.0f).Chunk("ambientlevel", 75.0f);
    bytes.Chunk("speclevel", 10.0f).Chunk("glosslevel", 30.0f).Chunk("selfilluminationlevel", 5.0f);
    // Colour chunks hold 0 to 255 per channel and are divided by 255: 51 becomes 0.2, and 128
    // becomes about 0.50196, hence the tolerance in the check of that channel.
    bytes.Colour("diffuse", 255, 128, 0).Colour("specular", 0, 255, 0).Colour("ambient", 51, 51, 51);
    bytes.Faces(3).Verts({0, 0, 0, 1, 0, 0, 0, 1, 0}, 0.5f);

    const std::unique_ptr<BinModelFile> file = Read(bytes);
    ASSERT_NE(file, nullptr);
    const BinModelMaterial& material = file->GetMesh(0)->m_material;
    EXPECT_STREQ(material.GetDiffuseTexture().c_str(), "textures/melon.tex");
    EXPECT_TRUE(material.IsAlphaBlend()) << "alpha 0 leaves an earlier alpha-blend flag set";
    EXPECT_TRUE(material.IsTwoSided());
    EXPECT_FLOAT_EQ(material.GetOpacityLevel(), 0.5f);
    EXPECT_FLOAT_EQ(material.GetReflectLevel(), 0.25f);
    EXPECT_FLOAT_EQ(material.GetAmbientLevel(), 0.75f);
    EXPECT_FLOAT_EQ(material.GetSpecularLevel(), 0.1f);
    EXPECT_FLOAT_EQ(material.GetGlossLevel(), 0.3f);
    EXPECT_FLOAT_EQ(material.GetSelfIlluminationLevel(), 0.05f);
    EXPECT_FLOAT_EQ(material.GetDiffuseColour().x, 1.0f);
    EXPECT_NEAR(material.GetDiffuseColour().y, 0.502f, 0.001f);
    EXPECT_FLOAT_EQ(material.GetDiffuseColour().z, 0.0f);
    EXPECT_EQ(material.GetSpecularColour(), Vector3T<float>(0, 1, 0));
    EXPECT_FLOAT_EQ(material.GetAmbientColour().x, 0.2f);
    EXPECT_TRUE(material.HasVertexAlpha()) << "a vertex alpha of 0.5 is translucent";
}

// Covers what the reader and Merge rely on: what a mesh has when its file sets nothing, and which
// differences make two materials unequal.
TEST(BinModelFile, NewMaterialHasItsDefaultsAndComparesWithoutNameOrChangedFlag)
{
    BinModelMaterial a;
    EXPECT_STREQ(a.GetName().c_str(), "defaultMaterial");
    EXPECT_EQ(a.GetSpecularLevel(), 1.0f);
    EXPECT_EQ(a.GetGlossLevel(), 22.0f);
    EXPECT_EQ(a.GetAmbientColour(), Vector3T<float>(1, 1, 1));
    EXPECT_FALSE(a.IsChanged());
    BinModelMaterial b;
    b.SetName("other");
    // 1.0 is already the default opacity. The check that follows also shows that the new name
    // given just before does not set the changed flag.
    b.SetOpacityLevel(1.0f);
    EXPECT_FALSE(b.IsChanged()) << "setting the stored value is no change";
    EXPECT_TRUE(a == b);
    b.SetDiffuseTexture("x.tex");
    EXPECT_TRUE(b.IsChanged());
    EXPECT_FALSE(a == b);
}

// A material count above 1 is reported but does not end the load, unlike the broken files further
// down, which give no file at all.
TEST(BinModelFile, MoreThanOneMaterialIsAssertedAndTheLoadGoesOn)
{
    ReportCapture capture;
    BinModelBytes bytes;
    bytes.Header().Chunk("Name", "m").Chunk("Matcount", 2.0f).Faces(3).Verts({0, 0, 0, 1, 0, 0, 0, 1, 0});
    EXPECT_NE(Read(bytes), nullptr);
    EXPECT_TRUE(capture.HasMessage("This system currently assumes a maximum of 1 material per object"));
}

TEST(BinModelFile, ShortTailAfterTheLastChunkIsIgnored)
{
    BinModelBytes bytes;
    // Four bytes can at most hold the length of a chunk name and no name after it, so they are not
    // taken for a chunk. Read as a length, this value would run far past the end, so a successful
    // load shows that it was not used as one.
    bytes.Header().Mesh("m", kTwoTriangles).U32(0xDEADBEEF);
    const std::unique_ptr<BinModelFile> file = Read(bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMeshCount(), 1u);
}

// Files that break the format's rules: each is refused with a log line that says why.
TEST(BinModelFile, BrokenFilesAreRefusedWithTheReason)
{
    const std::vector<float> triangle = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    struct Case
    {
        const char* what;
        BinModelBytes bytes;
        const char* logged;
    };
    std::vector<Case> cases;
    // Returns the bytes of the case just added so that its chunks can be chained on. The next
    // push_back may move the vector's elements, so the reference must not be kept beyond the
    // statement that calls this.
    const auto add = [&](const char* what, const char* logged) -> BinModelBytes&
    {
        cases.push_back(Case{what, BinModelBytes(), logged});
        return cases.back().bytes;
    };
    // Nothing is chained on here: the size is 0 and the data pointer of the empty vector may be
    // null, and the load still has to end with the ordinary reason.
    add("empty file", "does not begin with \"LarkSpireMesh\" and \"Version\"");
    add("no tag", "does not begin with").Chunk("Version", 1.0f).Mesh("m", triangle);
    add("material before Name", "chunk 'matname' comes before the first \"Name\"")
        .Header()
        .Chunk("matname", "x");
    add("geometry before Name", "chunk 'faces' comes before the first \"Name\"").Header().Faces(3);
    add("parent before Name", "chunk 'Parent' comes before the first \"Name\"").Header().Chunk("Parent", "p");
    add("colour before matname", "material chunk 'diffuse' comes before the mesh's \"matname\"")
        .Header()
        .Chunk("Name", "m")
        .Colour("diffuse", 1, 1, 1);
    add("verts before faces", "\"verts\" of mesh 'm' does not follow a \"faces\" chunk")
        .Header()
        .Chunk("Name", "m")
        .Verts(triangle);
    add("faces without verts", "mesh 'm' ends without its \"verts\"").Header().Chunk("Name", "m").Faces(3);
    // Mesh 'a' has a name and nothing else; it is the "Name" of the complete mesh 'b' that ends
    // it, not the end of the file.
    add("mesh without geometry", "mesh 'a' ends without its \"verts\"")
        .Header()
        .Chunk("Name", "a")
        .Mesh("b", triangle);
    // The faces stand before the vertices in the file, so an index such as 5 can only be judged
    // once "verts" has given the count of 3. The fourth float completes the face record.
    add("face index beyond the vertices", "a face of mesh 'm' uses vertex 5 of 3")
        .Header()
        .Chunk("Name", "m")
        .Chunk("faces", 1.0f)
        .Float(0)
        .Float(5)
        .Float(1)
        .Float(0)
        .Verts(triangle);
    // There is no "verts" here on purpose: the corner index has to be the reason given, and not
    // the geometry that is missing after it.
    add("negative face index", "face 0 of mesh 'm' has a corner index that is not a 16-bit index")
        .Header()
        .Chunk("Name", "m")
        .Chunk("faces", 1.0f)
        .Float(0)
        .Float(-3)
        .Float(1)
        .Float(0);
    // The second "faces" matches the second "verts", so the only rule broken is that a repeated
    // "verts" must have the vertex count of the first. The next case breaks it in the other
    // direction.
    add("second larger verts", "second \"verts\" of mesh 'm' has 6 vertices, not 3")
        .Header()
        .Mesh("m", triangle)
        .Faces(6)
        .Verts(kTwoTriangles);
    add("second smaller verts", "second \"verts\" of mesh 'm' has 3 vertices, not 6")
        .Header()
        .Mesh("m", kTwoTriangles)
        .Faces(3)
        .Verts(triangle);
    // The empty "faces" chunk meets the rule that one must come before "verts". No vertex data
    // follows, so the count itself has to be refused before the reader finds that the data is
    // missing.
    add("65,536 vertices", "vertex count 65536.000000 of mesh 'm' is not a count of at most 65535 vertices")
        .Header()
        .Chunk("Name", "m")
        .Faces(0)
        .Chunk("verts", 65536.0f)
        .Float(0);
    // 21845 faces use 65535 corners, the most vertices a mesh may have; one face more would need
    // 65538.
    add("21,846 faces", "is not a count of at most 21845 faces")
        .Header()
        .Chunk("Name", "m")
        .Chunk("faces", 21846.0f);
    // Each comparison with NaN is false, so a check that only asked whether the count is too large
    // would let this through.
    add("NaN vertex count", "vertex count")
        .Header()
        .Chunk("Name", "m")
        .Faces(0)
        .Chunk("verts", std::numeric_limits<float>::quiet_NaN())
        .Float(0);
    add("negative face count", "face count -2").Header().Chunk("Name", "m").Chunk("faces", -2.0f);
    // The declared mesh count is written as an integer, while the face and vertex counts are
    // floats.
    add("more meshes than declared", "mesh 'b' is beyond the 1 meshes the file declares")
        .Header()
        .Chunk("MeshCount")
        .U32(1)
        .Mesh("a", triangle)
        .Mesh("b", triangle);
    add("fewer meshes than declared", "the file ends after 1 of the 2 meshes it declares")
        .Header()
        .Chunk("MeshCount")
        .U32(2)
        .Mesh("a", triangle);
    // Three vertices of twelve floats take 144 bytes after the float that follows the count. Only
    // six floats are written, the first of them being that extra one, so the data stops inside the
    // first vertex.
    add("vertices cut short", "the file ends inside chunk 'verts'")
        .Header()
        .Chunk("Name", "m")
        .Faces(3)
        .Chunk("verts", 3.0f)
        .Float(0)
        .Float(1)
        .Float(2)
        .Float(3)
        .Float(4)
        .Float(5);
    add("string runs past the end", "the file ends inside chunk 'Name'")
        .Header()
        .Text("Name")
        .U32(1000)
        .U32(0);
    // Eight bytes follow the header, more than the short tail that is ignored, so they are read as
    // a chunk: a name of 50 characters of which only four bytes are there.
    add("name runs past the end", "the file ends inside a chunk name").Header().U32(50).U32(0);

    for (const Case& c : cases)
    {
        // A fresh capture for each case, so that a message logged for an earlier file cannot
        // satisfy the check for this one.
        ReportCapture capture;
        EXPECT_EQ(Read(c.bytes), nullptr) << c.what;
        EXPECT_TRUE(capture.MessageContains(c.logged)) << c.what << ": " << capture.Interleaved();
        // Leaving out the sorted lists leaves out none of the checks.
        EXPECT_EQ(BinModelFile::LoadFromMemory(c.bytes.Data(), c.bytes.Size(), "test.binmodel",
                                               BinModelFile::SortedLists::Skip),
                  nullptr)
            << c.what;
    }
}

// Skipping the lists must change nothing but the lists and the centres, which exist for sorting.
// The full load of the same bytes serves as the reference.
TEST(BinModelFile, LoadWithoutSortedListsKeepsVerticesMaterialsAndBounds)
{
    BinModelBytes bytes;
    bytes.Header().Mesh("pair", kTwoTriangles).Mesh("again", kTwoTriangles);
    const std::unique_ptr<BinModelFile> sorted = Read(bytes);
    const std::unique_ptr<BinModelFile> plain =
        BinModelFile::LoadFromMemory(bytes.Data(), bytes.Size(), "test.binmodel", BinModelFile::SortedLists::Skip);
    ASSERT_NE(sorted, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->GetMeshCount(), 2u);
    for (u32 m = 0; m < plain->GetMeshCount(); ++m)
    {
        const BinModelFileMesh& a = *sorted->GetMesh(m);
        const BinModelFileMesh& b = *plain->GetMesh(m);
        EXPECT_STREQ(b.m_name.c_str(), a.m_name.c_str());
        EXPECT_TRUE(b.m_material == a.m_material);
        EXPECT_EQ(b.m_bounds.min, a.m_bounds.min);
        EXPECT_EQ(b.m_bounds.max, a.m_bounds.max);
        ASSERT_EQ(b.m_vertices.size(), a.m_vertices.size());
        for (size_t v = 0; v < a.m_vertices.size(); ++v)
        {
            EXPECT_EQ(b.m_vertices[v].position, a.m_vertices[v].position) << v;
            EXPECT_EQ(b.m_vertices[v].texCoord.y, a.m_vertices[v].texCoord.y) << v;
        }
        // Makes sure the reference really has lists; otherwise the empty ones expected below would
        // prove nothing.
        EXPECT_FALSE(a.m_sortedTriangles[0].empty());
        EXPECT_TRUE(b.m_centres.empty());
        for (const std::vector<BinModelTriangle>& list : b.m_sortedTriangles)
        {
            EXPECT_TRUE(list.empty());
        }
    }
}

TEST(BinModelFile, OverlongChunkNameIsReportedAndRefused)
{
    ReportCapture capture;
    BinModelBytes bytes;
    // The name is complete, with all 101 characters and its terminator, so its length is the only
    // ground for the overlong message; a short unknown name gives the unknown-chunk message
    // instead.
    bytes.Header().Text(std::string(101, 'x'));
    EXPECT_EQ(Read(bytes), nullptr);
    EXPECT_TRUE(capture.HasMessage("Chunk name is way too large, probably had an error earlier"));
}

// The bounds must be those of the second vertices alone. Had the first ones stayed in, the minimum
// would be (0, 0, 0) and not (5, 5, 5).
TEST(BinModelFile, SecondVertsOfTheSameCountReplacesTheFirst)
{
    BinModelBytes bytes;
    bytes.Header().Mesh("m", {0, 0, 0, 1, 0, 0, 0, 1, 0}).Faces(3).Verts({5, 5, 5, 6, 5, 5, 5, 6, 5});
    const std::unique_ptr<BinModelFile> file = Read(bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMesh(0)->m_vertices[0].position, Vector3T<float>(5, 5, 5));
    EXPECT_EQ(file->GetMesh(0)->m_bounds.min, Vector3T<float>(5, 5, 5));
}

TEST(BinModelFile, LoadsThroughTheMountedFileSystems)
{
    VellumTest::MemoryMount mount;
    BinModelBytes bytes;
    bytes.Header().Mesh("m", kTwoTriangles);
    mount.Add("models/pair.binmodel", bytes.Bytes());
    const std::unique_ptr<BinModelFile> file = BinModelFile::Load("models/pair.binmodel");
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->GetName().c_str(), "models/pair.binmodel");
    EXPECT_EQ(file->GetMesh(0)->m_vertices.size(), 6u);

    // The capture begins after the successful load, so the count of zero concerns the absent file
    // alone: the caller learns of it only from the null result.
    ReportCapture capture;
    EXPECT_EQ(BinModelFile::Load("models/absent.binmodel"), nullptr);
    EXPECT_EQ(capture.Reports().size(), 0u) << "a missing file is no error to report";
}

TEST(BinModelFile, MergeAppendsTransformedGeometryToTheMatchingMesh)
{
    BinModelBytes bytes;
    bytes.Header().Mesh("pair", kTwoTriangles);
    const std::unique_ptr<BinModelFile> source = Read(bytes);
    ASSERT_NE(source, nullptr);

    // A quarter turn about z (x goes to y), then a move by (10, 0, 0).
    const Matrix44T<float> turn(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1);
    // The target starts empty, so the first merge has to create the mesh. It takes over the
    // source's material but not its name.
    BinModelFile target;
    ASSERT_TRUE(target.Merge(*source, turn));
    ASSERT_EQ(target.GetMeshCount(), 1u);
    const BinModelFileMesh& merged = *target.GetMesh(0);
    EXPECT_TRUE(merged.m_name.IsEmpty());
    EXPECT_TRUE(merged.m_material == source->GetMesh(0)->m_material);
    ASSERT_EQ(merged.m_vertices.size(), 6u);
    // (0, 1, 2) turns to (-1, 0, 2) and moves to (9, 0, 2); the normal (0, 0, 1) is unchanged.
    EXPECT_EQ(merged.m_vertices[0].position, Vector3T<float>(9, 0, 2));
    EXPECT_EQ(merged.m_vertices[0].normal, Vector3T<float>(0, 0, 1));
    // The turn and move take (x, y, z) to (10 - y, x, z). With y up to 2 the smallest x is 8,
    // while y and z still start at -2.
    EXPECT_EQ(merged.m_bounds.min, Vector3T<float>(8, -2, -2));
    // The lists are carried over in the source's order and not sorted again for the moved centres.
    // Along direction 1, (1, 1, -1), the turned centres (9, 1, 1) and (11, -1, -1) project to 9
    // and 11, so a new sort would put the second triangle first; the merged list still begins with
    // the first.
    for (u32 k = 0; k < BinModelFileMesh::kSortDirections; ++k)
    {
        ASSERT_EQ(merged.m_sortedTriangles[k].size(), 2u);
        ExpectTriangle(merged.m_sortedTriangles[k][0], source->GetMesh(0)->m_sortedTriangles[k][0].index[0],
                       source->GetMesh(0)->m_sortedTriangles[k][0].index[1],
                       source->GetMesh(0)->m_sortedTriangles[k][0].index[2]);
    }

    // Again with the identity: the same mesh doubles, every appended index raised by 6.
    const Matrix44T<float> identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    ASSERT_TRUE(target.Merge(*source, identity));
    ASSERT_EQ(target.GetMeshCount(), 1u);
    EXPECT_EQ(merged.m_vertices.size(), 12u);
    ASSERT_EQ(merged.m_sortedTriangles[0].size(), 4u);
    // The source's triangles follow those already in the list: (0, 1, 2) becomes (6, 7, 8) and (3,
    // 4, 5) becomes (9, 10, 11), because six vertices were there before.
    ExpectTriangle(merged.m_sortedTriangles[0][2], 6, 7, 8);
    ExpectTriangle(merged.m_sortedTriangles[0][3], 9, 10, 11);
    EXPECT_EQ(merged.m_vertices[6].position, Vector3T<float>(0, 1, 2));
}

TEST(BinModelFile, MergeStartsANewMeshForAnotherMaterialOrWhenIndicesWouldOverflow)
{
    BinModelFile big;
    std::unique_ptr<BinModelFileMesh> mesh = std::make_unique<BinModelFileMesh>();
    // 40002 is a multiple of three and fits 16-bit indices once, but two copies need 80004
    // vertices, more than the 65535 a mesh may have.
    mesh->m_vertices.resize(40002, BinModelVertex{{0, 0, 0}, {0, 0, 1}, {0, 0}, {1, 1, 1, 1}});
    ASSERT_TRUE(mesh->Finalise());
    big.AddMesh(std::move(mesh));

    const Matrix44T<float> identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    BinModelFile target;
    ReportCapture capture;
    ASSERT_TRUE(target.Merge(big, identity));
    // The first merge creates a mesh too, but the message belongs only to the case where a
    // matching mesh has no room left.
    EXPECT_EQ(capture.Output().find("Starting new surface"), std::string::npos);
    ASSERT_TRUE(target.Merge(big, identity));
    EXPECT_NE(capture.Output().find("Starting new surface\n"), std::string::npos);
    ASSERT_EQ(target.GetMeshCount(), 2u);
    EXPECT_EQ(target.GetMesh(1)->m_vertices.size(), 40002u);
    // Indices start again from 0 in the new mesh. All centres are equal, so the list is in
    // triangle order and ends with triangle 13333, whose last corner is 3 * 13333 + 2 = 40001.
    EXPECT_EQ(target.GetMesh(1)->m_sortedTriangles[0].back().index[2], 40001);

    // This mesh has no vertices, so room for indices plays no part: the different diffuse colour
    // alone makes it a mesh of its own.
    BinModelFile tinted;
    std::unique_ptr<BinModelFileMesh> red = std::make_unique<BinModelFileMesh>();
    red->m_material.SetDiffuseColour(Vector3T<float>(1, 0, 0));
    tinted.AddMesh(std::move(red));
    ASSERT_TRUE(target.Merge(tinted, identity));
    EXPECT_EQ(target.GetMeshCount(), 3u);
}

// Merging appends to the target's meshes while reading the source's, which would be the same
// vectors here. The refusal must leave the file as it was, which the last two checks confirm.
TEST(BinModelFile, MergingAFileIntoItselfIsRefused)
{
    BinModelBytes bytes;
    bytes.Header().Mesh("m", kTwoTriangles);
    const std::unique_ptr<BinModelFile> file = Read(bytes);
    ASSERT_NE(file, nullptr);
    ReportCapture capture;
    const Matrix44T<float> identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    EXPECT_FALSE(file->Merge(*file, identity));
    EXPECT_TRUE(capture.MessageContains("BinModelFile::Merge> 'test.binmodel' cannot be merged into itself"));
    EXPECT_EQ(file->GetMeshCount(), 1u);
    EXPECT_EQ(file->GetMesh(0)->m_vertices.size(), 6u);
}

TEST(BinModelWriter, WrittenFilesReadBackTheSame)
{
    BinModelFile file;
    file.SetName("two.binmodel");
    for (int m = 0; m < 2; ++m)
    {
        std::unique_ptr<BinModelFileMesh> mesh = std::make_unique<BinModelFileMesh>();
        mesh->m_name = m == 0 ? "body" : "leaf";
        mesh->m_material.SetName(m == 0 ? "peel" : "stem");
        // The second mesh has no texture, so the comparison at the end also covers an empty
        // texture name.
        mesh->m_material.SetDiffuseTexture(m == 0 ? "textures/peel.tex" : "");
        mesh->m_material.SetDiffuseColour(Vector3T<float>(0.5f, 0.25f, 1.0f));
        mesh->m_material.SetOpacityLevel(0.5f);
        mesh->m_material.SetAlphaBlend(m == 1);
        mesh->m_material.SetTwoSided(m == 0);
        for (int v = 0; v < 6; ++v)
        {
            // Positions, texture coordinates and colours are fractions that binary floats hold
            // exactly, so that flipping v on the way out and back (0.25 to 0.75 to 0.25) loses
            // nothing and exact equality can be asked for.
            const float f = float(v + m * 10);
            mesh->m_vertices.push_back(BinModelVertex{
                {f, -f, f * 0.5f}, {0, 1, 0}, {f * 0.125f, 0.25f}, {1, 0.5f, 0.25f, m == 1 ? 0.5f : 1}});
        }
        file.AddMesh(std::move(mesh));
    }
    // One node per mesh, in mesh order; the parent is given by the name of the other mesh.
    std::vector<BinModelWriter::Node> nodes(2);
    nodes[1].parent = "body";
    nodes[1].transform[9] = 3.0f;

    std::vector<u8> bytes;
    ASSERT_TRUE(BinModelWriter::Write(file, nodes, bytes));
    const std::unique_ptr<BinModelFile> back =
        BinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "back");
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetMeshCount(), 2u);
    for (u32 m = 0; m < 2; ++m)
    {
        const BinModelFileMesh& written = *file.GetMesh(m);
        const BinModelFileMesh& read = *back->GetMesh(m);
        EXPECT_TRUE(read.m_name.Equals(written.m_name));
        EXPECT_TRUE(std::equal(read.m_transform, read.m_transform + 12, nodes[m].transform)) << m;
        EXPECT_TRUE(read.m_material.GetName().Equals(written.m_material.GetName()));
        // Vertex alpha is found again from the vertices.
        BinModelMaterial expected = written.m_material;
        // The material written never had this flag set. The reader sets it for the second mesh
        // because its vertices have an alpha of 0.5, so the expected value is adjusted before
        // comparing.
        expected.SetVertexAlpha(m == 1);
        EXPECT_TRUE(read.m_material == expected) << m;
        ASSERT_EQ(read.m_vertices.size(), 6u);
        for (u32 v = 0; v < 6; ++v)
        {
            EXPECT_EQ(read.m_vertices[v].position, written.m_vertices[v].position);
            EXPECT_EQ(read.m_vertices[v].normal, written.m_vertices[v].normal);
            EXPECT_EQ(read.m_vertices[v].texCoord, written.m_vertices[v].texCoord);
            EXPECT_EQ(read.m_vertices[v].colour, written.m_vertices[v].colour);
        }
    }
}

TEST(BinModelWriter, MeshesTheFormatCannotHoldAreRefused)
{
    struct Case
    {
        u32 vertices;
        u32 nodes;
    };
    // The first case has whole triangles but more than 65535 vertices, the second has a vertex
    // left over from its triangles, and the third gives two nodes for one mesh. No nodes at all is
    // allowed, so the first two fail for their vertices alone.
    for (const Case c : {Case{65538, 0}, Case{4, 0}, Case{3, 2}})
    {
        BinModelFile file;
        std::unique_ptr<BinModelFileMesh> mesh = std::make_unique<BinModelFileMesh>();
        mesh->m_vertices.resize(c.vertices, BinModelVertex{{0, 0, 0}, {0, 0, 1}, {0, 0}, {1, 1, 1, 1}});
        file.AddMesh(std::move(mesh));
        ReportCapture capture;
        // Filled beforehand, so that the empty result shows that a refused write clears the output
        // and leaves no old bytes behind.
        std::vector<u8> bytes = {1, 2, 3};
        EXPECT_FALSE(BinModelWriter::Write(file, std::vector<BinModelWriter::Node>(c.nodes), bytes))
            << c.vertices;
        EXPECT_TRUE(bytes.empty());
        EXPECT_TRUE(capture.MessageContains("BinModelWriter::Write> ")) << c.vertices;
    }
}

namespace
{
// A target whose vertices start `offset` floats into a 16-byte aligned block.
class OffsetVertexTarget : public BinModelVertexTarget
{
public:
    explicit OffsetVertexTarget(u32 offset) : m_offset(offset) {}

    // Gives room for twelve floats per vertex and records the count, so the test can check how
    // many vertices were asked for. Growing the outer vector moves only the owning pointers, so
    // addresses handed out for earlier meshes stay valid.
    float* VerticesFor(u32 mesh, u32 count) override
    {
        m_blocks.resize(std::max<size_t>(m_blocks.size(), mesh + 1));
        // The block ends right after the last vertex, so a write beyond the count leaves the
        // allocation. An offset of 1 puts the vertices 4 bytes past a 16-byte boundary and an
        // offset of 2 puts them 8 bytes past it.
        m_blocks[mesh].reset(new (std::align_val_t(16)) float[size_t(count) * 12 + m_offset]);
        m_counts.resize(m_blocks.size());
        m_counts[mesh] = count;
        return m_blocks[mesh].get() + m_offset;
    }

    const float* Vertices(u32 mesh) const { return m_blocks[mesh].get() + m_offset; }
    u32 Count(u32 mesh) const { return m_counts[mesh]; }

private:
    struct AlignedDelete
    {
        // Memory from the aligned form of new must be released by the aligned form of delete; the
        // default deleter of unique_ptr would use the wrong one. Floats need no destructor calls.
        void operator()(float* p) const { ::operator delete[](p, std::align_val_t(16)); }
    };
    u32 m_offset;
    std::vector<std::unique_ptr<float[], AlignedDelete>> m_blocks;
    std::vector<u32> m_counts;
};

// Compares the bytes because == says a NaN differs from itself and takes 0 and -0 as equal, and
// both would spoil a bit-for-bit check.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}
} // namespace

// A load into a target's layout gives, bit for bit, the file's own vertices converted (v flipped, colours
// times 255 and capped), the same bounds and the same vertex alpha, also for NaN and infinite values and
// whether or not the target's memory is 16-byte aligned.
TEST(BinModelFile, ATargetReceivesTheFilesVerticesConvertedWithTheSameBoundsAndAlpha)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> any(-3.0f, 3.0f);
    BinModelFile source;
    for (u32 m = 0; m < 3; ++m)
    {
        BinModelFileMesh* mesh = source.AddMesh(std::make_unique<BinModelFileMesh>());
        mesh->m_name = AsciiString(("mesh" + std::to_string(m)).c_str());
        // 15, 18 and 21 vertices: whole triangles, as the writer demands, but no multiple of four,
        // so code that handles four vertices at a time would have some left over.
        mesh->m_vertices.resize(3 * (5 + m));
        for (BinModelVertex& v : mesh->m_vertices)
        {
            v.position = {any(random), any(random), any(random)};
            v.normal = {any(random), any(random), any(random)};
            v.texCoord = {any(random), any(random)};
            // Only mesh 1 gets alphas other than 1, which is why the vertex alpha flag is expected
            // for m == 1 alone.
            v.colour = {any(random), any(random), any(random), m == 1 ? any(random) : 1.0f};
        }
        // Odd values in the first mesh: NaN and infinite positions and colours, and a NaN corner last.
        if (m == 0)
        {
            mesh->m_vertices[2].position = {nan, 1.0f, -inf};
            mesh->m_vertices[4].position = {inf, nan, 0.5f};
            mesh->m_vertices[5].colour = {nan, inf, -inf, 1.0f};
            mesh->m_vertices[6].texCoord = {nan, inf};
            mesh->m_vertices.back().position = {nan, nan, nan};
        }
    }
    std::vector<u8> bytes;
    ASSERT_TRUE(BinModelWriter::Write(source, {}, bytes));
    // The reference is read back from the same bytes instead of taken from the source, so both
    // sides of the comparison have gone through the file.
    const std::unique_ptr<BinModelFile> own =
        BinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "own", BinModelFile::SortedLists::Skip);
    ASSERT_NE(own, nullptr);

    for (const u32 offset : {0u, 1u, 2u})
    {
        SCOPED_TRACE(offset);
        OffsetVertexTarget target(offset);
        const std::unique_ptr<BinModelFile> loaded = BinModelFile::LoadFromMemory(
            bytes.data(), u32(bytes.size()), "target", BinModelFile::SortedLists::Skip, &target);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->GetMeshCount(), own->GetMeshCount());
        for (u32 m = 0; m < own->GetMeshCount(); ++m)
        {
            SCOPED_TRACE(m);
            const BinModelFileMesh& mine = *loaded->GetMesh(m);
            const BinModelFileMesh& theirs = *own->GetMesh(m);
            EXPECT_EQ(mine.m_material.HasVertexAlpha(), theirs.m_material.HasVertexAlpha());
            EXPECT_EQ(mine.m_material.HasVertexAlpha(), m == 1);
            for (const auto& [a, b] : {std::pair{mine.m_bounds.min, theirs.m_bounds.min},
                                       std::pair{mine.m_bounds.max, theirs.m_bounds.max}})
            {
                // Bits are compared because the first mesh has infinite coordinates and NaN
                // corners, and the bounds must treat them alike on both paths.
                EXPECT_TRUE(SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z));
            }
            ASSERT_EQ(target.Count(m), theirs.m_vertices.size());
            for (u32 i = 0; i < target.Count(m); ++i)
            {
                const BinModelVertex& v = theirs.m_vertices[i];
                // The v of the reference is already flipped, so it is used as it stands. In
                // std::min the colour has to come first: if it is NaN the comparison is false and
                // the first argument, the NaN, is returned, while the swapped order would give
                // 255. There is no lower cap, so -3 becomes -765 and minus infinity stays.
                const float expected[12] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                                            v.normal.z, v.texCoord.x, v.texCoord.y,
                                            std::min(v.colour.x * 255.0f, 255.0f),
                                            std::min(v.colour.y * 255.0f, 255.0f),
                                            std::min(v.colour.z * 255.0f, 255.0f),
                                            std::min(v.colour.w * 255.0f, 255.0f)};
                const float* got = target.Vertices(m) + 12 * i;
                for (u32 f = 0; f < 12; ++f)
                {
                    ASSERT_TRUE(SameBits(got[f], expected[f])) << "vertex " << i << " float " << f;
                }
            }
        }
    }
}
