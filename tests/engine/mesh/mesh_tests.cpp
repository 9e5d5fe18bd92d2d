// Meshes without a GL context: the transform properties a draw writes, the bounds through the bones (all
// eight corners), the one-time warning about bone bindings, shared property groups, textures' UVW offsets
// and the animation bindings onto them.
#include "engine/display/matrixstack.h"
#include "engine/mesh/model.h"
#include "tests/engine/mesh/meshtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Vellum;
using VellumTest::MakeBone;
using VellumTest::MatricesNear;
using VellumTest::MeshOnBone;
using VellumTest::ReportCapture;
using VellumTest::VectorsNear;

namespace
{
const float kPi = 3.14159265f;

EffectPropertyDefinition Definition(const char* name, u32 type, u32 count = 1)
{
    return EffectPropertyDefinition(Immutable<std::string>(std::string(name)), type, count);
}

Matrix44 Translate(float x, float y, float z)
{
    return Translation(Vector3(x, y, z));
}

// The value comes from the mesh's own property set, so it shows what the last draw wrote and means
// nothing before a draw.
Matrix44 Property(const Mesh& mesh, const char* name)
{
    return mesh.GetProperties()->GetProperty<Matrix44>(name);
}

// Puts the view and projection tops back to the identity after each test.
class MeshTransforms : public testing::Test
{
protected:
    // Neither top is the identity, and their order shows in a product. A point at z = 0 goes
    // through the view to z = -5 and through the projection to z = 5; taken the other way round it
    // would end at -5.
    void SetUp() override
    {
        MatrixStack& stacks = MatrixStack::GetInstance();
        stacks.SetTopMatrix(Translate(0.0f, 0.0f, -5.0f), MatrixStack::STACK_VIEW);
        stacks.SetTopMatrix(MakeScaleMatrix(2.0f, 3.0f, -1.0f), MatrixStack::STACK_PROJECTION);
    }
    // The stacks are one process-wide instance, so tops left here would leak into tests that run
    // later.
    void TearDown() override
    {
        MatrixStack& stacks = MatrixStack::GetInstance();
        stacks.SetTopMatrix(Matrix44::Identity, MatrixStack::STACK_VIEW);
        stacks.SetTopMatrix(Matrix44::Identity, MatrixStack::STACK_PROJECTION);
    }
};
} // namespace

TEST_F(MeshTransforms, OneBoundBoneMovesTheMeshBeforeTheWorldWhileWorldViewProjectionLeavesItOut)
{
    Model model(AsciiString("model"));
    SmartPtr<Mesh> mesh = MeshOnBone("arm", "armbone", Vector3(0, 0, 0), Vector3(1, 1, 1));
    model.AddMesh(mesh);
    Skeleton skeleton;
    // The bone the mesh names stands second, behind a root at (9, 9, 9). The binding must
    // therefore be matched by name: resolved to bone 0, the mesh would land nine units off on each
    // axis. Both parents are -1, so the root's position does not carry into "armbone".
    ASSERT_TRUE(skeleton.SetBones(
        {MakeBone("root", -1, Vector3(9, 9, 9)), MakeBone("armbone", -1, Vector3(1, 0, 0), kPi * 0.5f)}));
    model.SetSkeleton(skeleton);
    ASSERT_EQ(mesh->GetBoneBindings()[0].boneIndex, 1);

    // The left factor applies first: the point (1, 1, 0) is doubled to (2, 2, 0) and then raised
    // to (2, 12, 0). Swapping the factors would double the raise as well and give y = 22.
    const Matrix44 world = MakeScaleMatrix(2.0f, 2.0f, 2.0f) * Translate(0.0f, 10.0f, 0.0f);
    ReportCapture capture;
    mesh->Draw(world);
    EXPECT_EQ(capture.Reports().size(), 0u);

    const Matrix44 bone = model.GetSkeleton().GetSkinMatrix(1);
    EXPECT_TRUE(MatricesNear(Property(*mesh, "World"), bone * world));
    // The vertex (1, 0, 0): turned to (0, 1, 0), moved to (1, 1, 0) by its bone, then doubled and raised.
    EXPECT_TRUE(VectorsNear(Property(*mesh, "World").TransformPoint(Vector3(1, 0, 0)), Vector3(2, 12, 0)));
    const Matrix44 view = Translate(0.0f, 0.0f, -5.0f);
    const Matrix44 projection = MakeScaleMatrix(2.0f, 3.0f, -1.0f);
    EXPECT_EQ(Property(*mesh, "SceneCamera.View"), view);
    EXPECT_EQ(Property(*mesh, "SceneCamera.Projection"), projection);
    // No bone here, unlike in "World". The vertex (1, 0, 0) goes to (2, 10, 0) by the world, (2,
    // 10, -5) by the view and (4, 30, 5) by the projection. With the bone in the product it would
    // start from (1, 1, 0) and end at (4, 36, 5).
    EXPECT_TRUE(MatricesNear(Property(*mesh, "WorldViewProjection"), world * view * projection));
}

TEST_F(MeshTransforms, MeshesWithoutExactlyOneBindingDrawUnskinnedAndWarnOnce)
{
    // The counts lie on both sides of the one binding that skinning takes. Each turn builds a new
    // mesh, because the mark that it has warned belongs to the mesh and would silence the second
    // count.
    for (u32 count : {0u, 2u})
    {
        Mesh mesh(nullptr, AsciiString("plain"));
        std::vector<Mesh::BoneBinding> bindings(count);
        mesh.SetBoneBindings(bindings.data(), count);
        const Matrix44 world = Translate(1.0f, 2.0f, 3.0f);
        ReportCapture capture;
        mesh.Draw(world);
        mesh.Draw(world);
        mesh.Draw(world);
        // Three draws give one warning, so the mesh remembers it across draws. A failed assertion
        // here ends the test, the second count included.
        ASSERT_EQ(capture.Warnings(), 1u) << count << " bindings";
        EXPECT_TRUE(
            capture.HasMessage("Skinned animations not supported at the moment, expected 1 bone, found " +
                               std::to_string(count)));
        EXPECT_TRUE(mesh.HasWarnedAboutBindings());
        // Compared exactly, not within a tolerance: with no bone multiplied in, the matrix arrives
        // unchanged.
        EXPECT_EQ(Property(mesh, "World"), world);
    }
}

TEST_F(MeshTransforms, AMeshBelowAParentSetWritesTheParentsTransformProperties)
{
    // "World" is one of the four transform properties a draw writes, next to
    // "WorldViewProjection", "SceneCamera.View" and "SceneCamera.Projection". As the parent
    // already holds it, the child's own set adds just the other three, and the child's draw writes
    // "World" through to the parent.
    const EffectPropertyDefinition scene[] = {Definition("World", EffectPropertyType::Matrix),
                                              Definition("Exposure", EffectPropertyType::Float)};
    SmartPtr<SharedEffectProperties> parent =
        MakeSmartPtr(new SharedEffectProperties(scene, scene + 2, nullptr));
    Mesh mesh(parent, AsciiString("child"));
    EXPECT_EQ(mesh.GetProperties()->GetProperties().size(), 3u);
    // The mesh has no bindings, so its draw warns; the capture takes that warning in.
    ReportCapture quiet;
    mesh.Draw(Translate(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(parent->GetProperty<Matrix44>("World"), Translate(4.0f, 0.0f, 0.0f));
}

TEST_F(MeshTransforms, AMeshTooManyBindingsIsReportedAndKeepsThemAll)
{
    Mesh mesh(nullptr, AsciiString("many"));
    // Nine bindings are enough to raise the assertion. The last one carries a name, so a list cut
    // short or filled with defaults would show.
    std::vector<Mesh::BoneBinding> bindings(9);
    bindings[8].boneName = AsciiString("last");
    ReportCapture capture;
    mesh.SetBoneBindings(bindings.data(), 9);
    EXPECT_EQ(capture.Assertions(), 1u);
    ASSERT_EQ(mesh.GetBoneBindings().size(), 9u);
    EXPECT_EQ(mesh.GetBoneBindings()[8].boneName, AsciiString("last"));
}

TEST(MeshBounds, EveryCornerOfTheBoxIsMovedByTheBone)
{
    // A box from (0, 0, 0) to (2, 1, 1) on a bone at (5, 0, 0), turned about z. At 45 degrees the corner
    // (0, 1, 0) gives the least x and (2, 0, 0) adds to the greatest: the two stored corners alone would
    // answer x from 5 to 5 + h and y up to 3h.
    struct Case
    {
        float radians;
        Vector3 min;
        Vector3 max;
    };
    // h is both the sine and the cosine of 45 degrees, so (x, y) turns to (h(x - y), h(x + y)).
    // The corner (0, 1) goes to x = -h, (2, 0) to x = 2h and (2, 1) to y = 3h. After the move by 5
    // the box runs from about 4.293 to 6.414 in x and from 0 to 2.121 in y.
    const float h = std::sqrt(0.5f);
    // A quarter turn takes (x, y) to (-y, x), so x covers -1 to 0 and y covers 0 to 2 before the
    // move by 5. A half turn negates both: the corner (2, 1) becomes (-2, -1) and supplies the
    // least point, (3, -1).
    const Case cases[] = {
        {0.0f, Vector3(5, 0, 0), Vector3(7, 1, 1)},
        {kPi * 0.5f, Vector3(4, 0, 0), Vector3(5, 2, 1)},
        {kPi * 0.25f, Vector3(5 - h, 0, 0), Vector3(5 + 2 * h, 3 * h, 1)},
        {kPi, Vector3(3, -1, 0), Vector3(5, 0, 1)},
    };
    for (const Case& c : cases)
    {
        Model model(AsciiString("model"));
        SmartPtr<Mesh> mesh = MeshOnBone("m", "b", Vector3(0, 0, 0), Vector3(2, 1, 1));
        model.AddMesh(mesh);
        Skeleton skeleton;
        ASSERT_TRUE(skeleton.SetBones({MakeBone("b", -1, Vector3(5, 0, 0), c.radians)}));
        model.SetSkeleton(skeleton);
        const BoundingBox box = mesh->GetBounds();
        // The tolerance covers the single-precision angle, whose sine at a half turn is not
        // exactly zero.
        EXPECT_TRUE(VectorsNear(box.min, c.min, 1e-5f)) << c.radians;
        EXPECT_TRUE(VectorsNear(box.max, c.max, 1e-5f)) << c.radians;
        // At a half turn the two stored corners change places, so moving them without sorting
        // again would leave min above max.
        EXPECT_LE(box.min.x, box.max.x);
        EXPECT_LE(box.min.y, box.max.y);
    }
}

TEST(MeshBounds, WithoutSkeletonTheStoredBoxAndWithoutBindingsAnEmptyOne)
{
    SmartPtr<Mesh> mesh = MeshOnBone("m", "b", Vector3(-1, -2, -3), Vector3(1, 2, 3));
    EXPECT_EQ(mesh->GetBounds().min, Vector3(-1, -2, -3));
    EXPECT_EQ(mesh->GetBounds().max, Vector3(1, 2, 3));

    // A bone that the skeleton lacks: found -1, the identity.
    Model model(AsciiString("model"));
    model.AddMesh(mesh);
    Skeleton skeleton;
    // The only bone has another name and sits at (5, 5, 5). Falling back to bone 0 would move the
    // box's greatest corner to (6, 7, 8) instead of leaving it at (1, 2, 3).
    ASSERT_TRUE(skeleton.SetBones({MakeBone("other", -1, Vector3(5, 5, 5))}));
    model.SetSkeleton(skeleton);
    EXPECT_EQ(mesh->GetBoneBindings()[0].boneIndex, -1);
    EXPECT_EQ(mesh->GetBounds().max, Vector3(1, 2, 3));
    EXPECT_EQ(mesh->GetSkinBoneMatrix(0), Matrix44::Identity);

    Mesh empty(nullptr, AsciiString("empty"));
    // An empty box is inside out, min far above max, so taking in a first point by minimum and
    // maximum gives exactly that point.
    EXPECT_EQ(empty.GetBounds().min, Vector3(1.0e38f, 1.0e38f, 1.0e38f));
    EXPECT_EQ(empty.GetBounds().max, Vector3(-1.0e38f, -1.0e38f, -1.0e38f));

    // A binding index past the count is reported and answers the identity.
    ReportCapture capture;
    EXPECT_EQ(empty.GetGlobalBoneMatrix(3), Matrix44::Identity);
    EXPECT_EQ(capture.Assertions(), 1u);
}

namespace
{
// A mesh with two groups that both hold the texture "skin" with a UVW offset each.
class MeshGroups : public testing::Test
{
protected:
    void SetUp() override
    {
        const EffectPropertyDefinition diffuse[] = {
            Definition("DiffuseMap.UVWOffset", EffectPropertyType::Vector3),
            Definition("UVWOffset", EffectPropertyType::Vector3)};
        // Definitions are passed as a half-open range. The first group takes both; the second
        // starts one further on and takes the bare "UVWOffset" alone.
        m_long = m_mesh.AddSharedProps(AsciiString("longer"), diffuse, diffuse + 2);
        m_short = m_mesh.AddSharedProps(AsciiString("zz"), diffuse + 1, diffuse + 2);
        m_long->AddTexture(AsciiString("skin"), AsciiString("DiffuseMap"));
        m_short->AddTexture(AsciiString("skin"), AsciiString());
    }

    Mesh m_mesh{nullptr, AsciiString("mesh")};
    Mesh::SharedPropsInfo* m_long = nullptr;
    // Both pointers refer to groups that the mesh owns, so they are good only while m_mesh lives.
    Mesh::SharedPropsInfo* m_short = nullptr;
};
} // namespace

TEST_F(MeshGroups, TexturesFindTheirOffsetByPrefix)
{
    ASSERT_NE(m_long->textures[AsciiString("skin")].uvwOffset, nullptr);
    EXPECT_EQ(m_long->textures[AsciiString("skin")].uvwOffset->GetName(), "DiffuseMap.UVWOffset");
    EXPECT_EQ(m_short->textures[AsciiString("skin")].uvwOffset->GetName(), "UVWOffset");
    m_short->AddTexture(AsciiString("other"), AsciiString("NoSuchMap"));
    EXPECT_EQ(m_short->textures[AsciiString("other")].uvwOffset, nullptr);
}

TEST_F(MeshGroups, UVWOffsetTracksBindEveryGroupHoldingTheTextureInNameOrder)
{
    std::vector<AnimBindings::Vector::Binding> out;
    // The bindings hold addresses inside the groups' property values. They are usable only while
    // those property sets live.
    m_mesh.BindVectorTrack(AsciiString("skin"), AsciiString("UVWOffset"), out);
    ASSERT_EQ(out.size(), 2u);
    // "zz" is shorter than "longer", so it comes first.
    EXPECT_EQ(out[0].Data,
              &m_short->textures[AsciiString("skin")]
                   .uvwOffset->GetValues()
                   ->GetArray<Vector3>()[m_short->textures[AsciiString("skin")].uvwOffset->GetFirstIndex()]
                   .x);
    for (const AnimBindings::Vector::Binding& binding : out)
    {
        EXPECT_EQ(binding.Type, AnimBindings::Vector::Binding::kFloats);
        EXPECT_EQ(binding.Count, 3u);
    }

    // Writing through a binding changes the property.
    static_cast<float*>(out[1].Data)[0] = 0.25f;
    // The y component is skipped on purpose of the check below: it must stay 0, which shows that
    // the three floats lie side by side and are written one by one.
    static_cast<float*>(out[1].Data)[2] = 0.75f;
    EXPECT_EQ(m_long->props->GetProperty<Vector3>("DiffuseMap.UVWOffset"), Vector3(0.25f, 0.0f, 0.75f));

    // The track name has to match whole and in case: a lower-case spelling, a tail of the name and
    // an empty name each bind nothing.
    for (const char* track : {"uvwoffset", "Offset", ""})
    {
        std::vector<AnimBindings::Vector::Binding> none;
        m_mesh.BindVectorTrack(AsciiString("skin"), AsciiString(track), none);
        EXPECT_TRUE(none.empty()) << track;
    }
    std::vector<AnimBindings::Vector::Binding> none;
    m_mesh.BindVectorTrack(AsciiString("nosuchtexture"), AsciiString("UVWOffset"), none);
    EXPECT_TRUE(none.empty());
}

TEST_F(MeshGroups, AnOffsetOfAnotherTypeIsNotBound)
{
    // A Vector2 holds two floats while an offset binding covers three, so binding this property
    // would let a track write beyond it.
    const EffectPropertyDefinition wrong[] = {Definition("UVWOffset", EffectPropertyType::Vector2)};
    Mesh mesh(nullptr, AsciiString("m"));
    mesh.AddSharedProps(AsciiString("g"), wrong, wrong + 1)->AddTexture(AsciiString("t"), AsciiString());
    std::vector<AnimBindings::Vector::Binding> out;
    mesh.BindVectorTrack(AsciiString("t"), AsciiString("UVWOffset"), out);
    EXPECT_TRUE(out.empty());
}

TEST_F(MeshGroups, AddingHeldDefinitionsKeepsTheGroupAndNewOnesStackASetAboveIt)
{
    // Holding a reference keeps the first set alive, so the address comparisons below cannot meet
    // a new set at a reused address.
    const SmartPtr<SharedEffectProperties> before = m_long->props;
    const EffectPropertyDefinition held[] = {Definition("UVWOffset", EffectPropertyType::Vector3)};
    EXPECT_EQ(m_mesh.AddSharedProps(AsciiString("longer"), held, held + 1), m_long);
    EXPECT_EQ(m_long->props.Get(), before.Get());

    // "UVWOffset" is already in the chain, so only "Gloss" goes into the new set. That set has one
    // property and the earlier set as its parent, while the group's own address stays the same.
    const EffectPropertyDefinition more[] = {Definition("UVWOffset", EffectPropertyType::Vector3),
                                             Definition("Gloss", EffectPropertyType::Float)};
    EXPECT_EQ(m_mesh.AddSharedProps(AsciiString("longer"), more, more + 2), m_long);
    EXPECT_NE(m_long->props.Get(), before.Get());
    EXPECT_EQ(m_long->props->GetParent().Get(), before.Get());
    EXPECT_EQ(m_long->props->GetProperties().size(), 1u);
    // The texture's offset still points into the earlier set, which the new one keeps alive.
    EXPECT_EQ(m_long->props->FindProperty("DiffuseMap.UVWOffset"),
              m_long->textures[AsciiString("skin")].uvwOffset);
    // A new group's chain ends at the mesh's own set.
    EXPECT_EQ(m_short->props->GetParent().Get(), m_mesh.GetProperties().Get());
    // Group names are matched by case: "zz" exists, "ZZ" does not.
    EXPECT_EQ(m_mesh.FindSharedProps(AsciiString("ZZ")), nullptr);
}
