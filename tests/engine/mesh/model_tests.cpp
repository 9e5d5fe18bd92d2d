// Models without a GL context: meshes by index and name, bounds, animation bindings of all meshes, and the
// back-to-front order of the draw with its shared sort pool (nesting, a full pool, depths that do not
// compare).
#include "engine/display/matrixstack.h"
#include "engine/mesh/animationplayer.h"
#include "engine/mesh/model.h"
#include "tests/engine/mesh/meshtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// A mesh whose box is a point at a given depth and whose draw records its name (and may run a nested draw).
class RecordingMesh : public Mesh
{
public:
    RecordingMesh(const char* name, float depth, std::vector<std::string>& log)
        : Mesh(nullptr, AsciiString(name)), m_depth(depth), m_log(log)
    {
    }
    BoundingBox GetBounds() const override
    {
        // Both corners are the same point, so the box's centre is exactly (0, 0, m_depth) and the
        // sort sees the depth the test chose.
        return {Vector3(0.0f, 0.0f, m_depth), Vector3(0.0f, 0.0f, m_depth)};
    }
    void Draw(const Matrix44&) override
    {
        // Each entry joins the name to the number of sort nodes held during this very draw, so one
        // comparison checks both the order and the pool's use.
        m_log.push_back(std::string(GetName().c_str()) + "@" + std::to_string(Model::GetSortNodesInUse()));
        // An empty std::function throws when called, and in most tests this one stays empty.
        if (nested)
        {
            nested();
        }
    }
    std::function<void()> nested;

private:
    float m_depth;
    // Refers to the fixture's log, so a mesh must not outlive the fixture; the tests keep their
    // models as locals, which go first.
    std::vector<std::string>& m_log;
};

// Identity view and projection, so a mesh's depth is the z of its box's centre.
class ModelDraw : public testing::Test
{
protected:
    void SetUp() override
    {
        // The matrix stack is a singleton: a matrix set by an earlier test would still be on top
        // here and change the depths.
        MatrixStack::GetInstance().SetTopMatrix(Matrix44::Identity, MatrixStack::STACK_VIEW);
        MatrixStack::GetInstance().SetTopMatrix(Matrix44::Identity, MatrixStack::STACK_PROJECTION);
    }

    // Hands the mesh back as well, so that a test can give it a nested draw after the model has
    // taken it.
    SmartPtr<RecordingMesh> Add(Model& model, const char* name, float depth)
    {
        SmartPtr<RecordingMesh> mesh = MakeSmartPtr(new RecordingMesh(name, depth, m_log));
        model.AddMesh(mesh);
        return mesh;
    }

    std::vector<std::string> m_log;
};
} // namespace

TEST_F(ModelDraw, MeshesAreDrawnFarToNear)
{
    Model model(AsciiString("three"));
    Add(model, "a", 0.2f);
    Add(model, "b", 0.9f);
    Add(model, "c", 0.5f);
    model.Draw(Matrix44::Identity);
    // Depths 0.9, 0.5, 0.2. The count is 3 even at the last mesh: the nodes are held until the
    // whole draw is over, not given back one by one.
    EXPECT_EQ(m_log, (std::vector<std::string>{"b@3", "c@3", "a@3"}));
    EXPECT_EQ(Model::GetSortNodesInUse(), 0u);
}

TEST_F(ModelDraw, TheDepthIsTakenUnderWorldViewAndProjection)
{
    Model model(AsciiString("turned"));
    Add(model, "a", 0.2f);
    Add(model, "b", 0.9f);
    // Mirrored in z by the world: b is now the nearer.
    model.Draw(MakeScaleMatrix(1.0f, 1.0f, -1.0f));
    // The mirrored depths are -0.2 for a and -0.9 for b. The larger value counts as farther, so a
    // now comes first.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a@2", "b@2"}));

    // A perspective divide: z / w with w from the projection's fourth column.
    m_log.clear();
    // Points are row vectors, so the third row (0, 0, 1, 1) gives z' = z and w' = z. Every depth
    // other than 0 then divides to 1; without the divide the order would be near, mid, far (1,
    // 0.5, -4).
    MatrixStack::GetInstance().SetTopMatrix(Matrix44(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0),
                                            MatrixStack::STACK_PROJECTION);
    Model divided(AsciiString("divided"));
    Add(divided, "near", 1.0f); // 1 / 1
    Add(divided, "far", -4.0f); // -4 / -4 = 1 as well: equal depths keep the mesh order
    Add(divided, "mid", 0.5f);  // 0.5 / 0.5
    divided.Draw(Matrix44::Identity);
    EXPECT_EQ(m_log, (std::vector<std::string>{"near@3", "far@3", "mid@3"}));
}

TEST_F(ModelDraw, EqualAndUncomparableDepthsHaveAFixedOrder)
{
    // A NaN compares false with everything, so a bare "greater than" would make it equal to both
    // 0.5 and 2.0, which is no valid ordering for a sort.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Model model(AsciiString("odd"));
    Add(model, "nan1", nan);
    Add(model, "same1", 0.5f);
    Add(model, "nan2", nan);
    Add(model, "same2", 0.5f);
    Add(model, "far", 2.0f);
    model.Draw(Matrix44::Identity);
    // Numbers come first, far to near, then the NaNs; within each group of equals the order in
    // which the meshes were added stands.
    EXPECT_EQ(m_log, (std::vector<std::string>{"far@5", "same1@5", "same2@5", "nan1@5", "nan2@5"}));
}

TEST_F(ModelDraw, OneMeshLeavesThePoolAloneAndNoMeshDrawsNothing)
{
    Model one(AsciiString("one"));
    Add(one, "only", 0.0f);
    one.Draw(Matrix44::Identity);
    // With a single mesh there is nothing to sort, so it is drawn with no node taken.
    EXPECT_EQ(m_log, (std::vector<std::string>{"only@0"}));

    Model none(AsciiString("none"));
    none.Draw(Matrix44::Identity);
    // The one entry is still that of the first model; the empty one added none.
    EXPECT_EQ(m_log.size(), 1u);
    // A model without meshes answers a zero box, not the inverted one that a union over nothing
    // could leave behind.
    EXPECT_EQ(none.GetBounds().min, Vector3(0, 0, 0));
    EXPECT_EQ(none.GetBounds().max, Vector3(0, 0, 0));
}

TEST_F(ModelDraw, NestedDrawsTakeTheNodesAboveTheOuterDraw)
{
    Model inner(AsciiString("inner"));
    Add(inner, "i1", 0.1f);
    Add(inner, "i2", 0.3f);
    Model outer(AsciiString("outer"));
    SmartPtr<RecordingMesh> host = Add(outer, "host", 0.7f);
    Add(outer, "o2", 0.2f);
    Add(outer, "o3", 0.4f);
    // Captures inner by reference, which holds because inner is declared before outer and host and
    // so is destroyed after them.
    host->nested = [&] { inner.Draw(Matrix44::Identity); };
    outer.Draw(Matrix44::Identity);
    // The inner draw adds its 2 nodes to the 3 already held, hence 5. Back in the outer draw the
    // count is 3 again, and o3 and o2 still follow in their sorted order: the nested draw must not
    // overwrite nodes the outer one has yet to read.
    EXPECT_EQ(m_log, (std::vector<std::string>{"host@3", "i2@5", "i1@5", "o3@3", "o2@3"}));
    EXPECT_EQ(Model::GetSortNodesInUse(), 0u);
}

TEST_F(ModelDraw, AModelThePoolCannotHoldIsReportedAndDrawnInMeshOrder)
{
    // Exactly the pool's size still sorts.
    Model full(AsciiString("full"));
    for (u32 i = 0; i < Model::kSortNodeCount; ++i)
    {
        Add(full, "m", float(i));
    }
    {
        ReportCapture capture;
        full.Draw(Matrix44::Identity);
        EXPECT_EQ(capture.Assertions(), 0u);
    }
    // The meshes share one name, so this shows only that all 1024 nodes were held at once, not the
    // order.
    EXPECT_EQ(m_log.front(), "m@1024");

    // One more does not fit: mesh order, no node taken.
    m_log.clear();
    Model over(AsciiString("over"));
    // The nearest mesh is added first: a sorted draw would put it last, mesh order puts it first.
    Add(over, "first", 0.0f);
    for (u32 i = 0; i < Model::kSortNodeCount; ++i)
    {
        Add(over, "m", 1.0f);
    }
    ReportCapture capture;
    over.Draw(Matrix44::Identity);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.MessageContains("1025 meshes do not fit the 1024 free sort nodes"));
    // Running out of nodes costs the order only; every mesh is still drawn, once.
    ASSERT_EQ(m_log.size(), 1025u);
    EXPECT_EQ(m_log.front(), "first@0");
    EXPECT_EQ(Model::GetSortNodesInUse(), 0u);
}

TEST(Model, MeshesAreFoundByIndexAndExactName)
{
    Model model(AsciiString("models/fruit.binmodel"));
    EXPECT_EQ(model.GetName(), AsciiString("models/fruit.binmodel"));
    SmartPtr<Mesh> peel = MakeSmartPtr(new Mesh(nullptr, AsciiString("peel")));
    SmartPtr<Mesh> stone = MakeSmartPtr(new Mesh(nullptr, AsciiString("stone")));
    model.AddMesh(peel);
    model.AddMesh(stone);
    {
        ReportCapture capture;
        model.AddMesh(nullptr);
        // A null mesh is logged, not asserted, and is not added: the count below stays at 2.
        EXPECT_EQ(capture.Logs(), 1u);
    }
    EXPECT_EQ(model.GetMeshCount(), 2u);
    EXPECT_EQ(model.GetMesh(1).Get(), stone.Get());
    EXPECT_EQ(model.FindMesh(AsciiString("stone")).Get(), stone.Get());
    // Names are compared with their case, and a miss answers null without stopping anything.
    EXPECT_FALSE(model.FindMesh(AsciiString("Stone")));
    ReportCapture capture;
    // Index 2 is one past the last of two meshes: an assertion is reported and null comes back.
    EXPECT_FALSE(model.GetMesh(2));
    EXPECT_EQ(capture.Assertions(), 1u);
}

TEST(Model, BoundsAreTheUnionOfTheMeshesBounds)
{
    Model model(AsciiString("m"));
    model.AddMesh(VellumTest::MeshOnBone("a", "a", Vector3(-1, 0, 0), Vector3(0, 1, 1)));
    // Bone b stands at z = 10, so this box becomes (0, -2, 10) to (3, 0, 10.5). The union with a's
    // box (-1, 0, 0) to (0, 1, 1) is (-1, -2, 0) to (3, 1, 10.5).
    model.AddMesh(VellumTest::MeshOnBone("b", "b", Vector3(0, -2, 0), Vector3(3, 0, 0.5f)));
    Skeleton skeleton;
    ASSERT_TRUE(skeleton.SetBones(
        {VellumTest::MakeBone("a", -1, Vector3(0, 0, 0)), VellumTest::MakeBone("b", -1, Vector3(0, 0, 10))}));
    model.SetSkeleton(skeleton);
    EXPECT_EQ(model.GetBounds().min, Vector3(-1, -2, 0));
    EXPECT_EQ(model.GetBounds().max, Vector3(3, 1, 10.5f));
}

TEST(Model, VectorTracksCollectTheBindingsOfEveryMesh)
{
    const EffectPropertyDefinition offset[] = {EffectPropertyDefinition(
        Immutable<std::string>(std::string("UVWOffset")), EffectPropertyType::Vector3, 1)};
    Model model(AsciiString("m"));
    for (const char* name : {"one", "two", "three"})
    {
        SmartPtr<Mesh> mesh = MakeSmartPtr(new Mesh(nullptr, AsciiString(name)));
        // The mesh "two" has neither the property nor the texture, so it must add no binding and
        // must not end the search before "three".
        if (std::string(name) != "two")
        {
            mesh->AddSharedProps(AsciiString("material"), offset, offset + 1)
                ->AddTexture(AsciiString("juice.tex"), AsciiString());
        }
        model.AddMesh(mesh);
    }
    std::vector<AnimBindings::Vector::Binding> out;
    model.BindVectorTrack(AsciiString("juice.tex"), AsciiString("UVWOffset"), out);
    ASSERT_EQ(out.size(), 2u);
    // Each mesh has its own storage for the value, so a track has to write to both places.
    EXPECT_NE(out[0].Data, out[1].Data);
    // The same names asked for as a bone track match nothing, and what the vector already holds is
    // left in place.
    model.BindBoneTrack(AsciiString("juice.tex"), AsciiString("UVWOffset"), out);
    EXPECT_EQ(out.size(), 2u);
}

// An animation player drives a model: a track named after a mesh's texture moves that texture's UVW offset
// in every mesh that has it.
TEST(Model, AnAnimationPlayerMovesTheUVWOffsetOfItsTexture)
{
    const EffectPropertyDefinition offset[] = {EffectPropertyDefinition(
        Immutable<std::string>(std::string("UVWOffset")), EffectPropertyType::Vector3, 1)};
    SmartPtr<Model> model = MakeSmartPtr(new Model(AsciiString("m")));
    for (const char* name : {"one", "two"})
    {
        SmartPtr<Mesh> mesh = MakeSmartPtr(new Mesh(nullptr, AsciiString(name)));
        mesh->AddSharedProps(AsciiString("material"), offset, offset + 1)
            ->AddTexture(AsciiString("juice.tex"), AsciiString());
        model->AddMesh(mesh);
    }
    SmartPtr<AnimationList> list = MakeSmartPtr(new AnimationList());
    AnimTrackGroup group;
    group.Name = "juice.tex";
    AnimTrackGroup::VectorTrack track;
    track.Name = "UVWOffset";
    track.Degree = 0;
    track.Dimensions = 3;
    track.Times = {0.0f, 1.0f};
    // Three floats for each key, in the order of Times: (0, 0, 0) at 0 and (0.25, 0.5, 0.75) at 1.
    track.Values = {0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.75f};
    group.Tracks.push_back(track);
    // The reference leads into the list that the player is given below, so the animation is filled
    // in place.
    Animation& drip = (*list)["drip"];
    drip.Length = 2.0f;
    drip.Groups.push_back(group);

    SmartPtr<AnimationPlayer> player = MakeSmartPtr(new AnimationPlayer(list));
    player->SetModel(model);
    player->Play(AsciiString("drip"), 0.0f, true);
    // 1.5 lies past the last key at 1 but within the length of 2, so the second key's values are
    // expected as they stand, neither blended nor wrapped round to the start.
    player->Update(1.5f);

    std::vector<AnimBindings::Vector::Binding> places;
    // Binding the track again leads to the storage the player wrote to, so the values are read
    // where the meshes keep them.
    model->BindVectorTrack(AsciiString("juice.tex"), AsciiString("UVWOffset"), places);
    ASSERT_EQ(places.size(), 2u);
    for (const AnimBindings::Vector::Binding& place : places)
    {
        // Data carries no type of its own; the binding's kind must be known before it is read as
        // floats.
        ASSERT_EQ(place.Type, AnimBindings::Vector::Binding::kFloats);
        const float* values = static_cast<const float*>(place.Data);
        EXPECT_EQ(std::vector<float>(values, values + 3), (std::vector<float>{0.25f, 0.5f, 0.75f}));
    }
}
