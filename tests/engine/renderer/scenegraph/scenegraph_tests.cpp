// The scene graph: view octants and dominant axes, the opaque and back-to-front passes, hidden surfaces,
// list storage across frames, the debug views (sort colours, bounds) and the reports of misuse.
#include "engine/renderer/scenegraph/scenegraph.h"
#include "tests/engine/renderer/scenegraph/scenegraphtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Vellum;
using VellumTest::RecordingMaterial;
using VellumTest::ReportCapture;

namespace
{
using V = Vector3T<float>;

// Makes the camera that opens a frame. The tests hand it to Begin, add surfaces whose materials
// record their draws, call Render, and then compare the recorded order, the lists or the
// material's state with what is expected. Begin and Render have to come in pairs. The direction
// need not have unit length, since the scene graph normalises it.
SceneCameraInfo Camera(const V& direction, const V& eye = V(0, 0, 0))
{
    SceneCameraInfo camera;
    camera.eyePosition = eye;
    camera.viewDirection = direction;
    return camera;
}

// A unit cube around centre, drawn by the material at the identity.
Renderer::DrawSurface_Ref Surface(RecordingMaterial& material, const V& centre)
{
    Renderer::DrawSurface_Ref surface;
    // Transparency and the octant switch are copied from the material now, so a material has to be
    // set up before its surface is built; a later change would not reach this surface.
    surface.m_transparent = material.IsTransparent();
    surface.m_reverseViewOctant = material.ReverseViewOctant();
    // The surface borrows the material, which has to live until Render has drawn it.
    surface.m_material = &material;
    // Two opposite corners span the box: a centre of (0, 0, -5) gives (-0.5, -0.5, -5.5) to (0.5,
    // 0.5, -4.5).
    surface.m_bounds.AddPoint(centre - V(0.5f, 0.5f, 0.5f));
    surface.m_bounds.AddPoint(centre + V(0.5f, 0.5f, 0.5f));
    return surface;
}

// Gives the tests a scene graph and materials that write into one shared draw log, so the log
// shows the order across materials.
class SceneGraphPasses : public ::testing::Test
{
protected:
    // A material owned by the fixture.
    RecordingMaterial& Material(const std::string& label, bool transparent)
    {
        // Each material has its own allocation, so references handed out earlier and the pointers
        // held by surfaces stay valid when the vector grows.
        m_materials.push_back(std::make_unique<RecordingMaterial>(label, transparent, &m_draws));
        return *m_materials.back();
    }

    SceneGraph m_scene;
    // Labels in the order drawn. Frames add to it until a test clears it.
    std::vector<std::string> m_draws;
    std::vector<std::unique_ptr<RecordingMaterial>> m_materials;
};
} // namespace

TEST(SceneGraph, OctantAndDominantAxisOfTheViewDirection)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        V direction;
        // A negative x adds 4, a negative y adds 2 and a negative z adds 1: (1, -1, -1) gives 2 +
        // 1 = 3.
        int octant;
        // The signed axis with the largest magnitude. In the ties listed here z is chosen, even
        // for (1, 1, 0), where z is the smallest.
        V dominant;
    } cases[] = {
        {V(0, 0, -1), 1, V(0, 0, -1)},
        {V(1, 1, 0), 0, V(0, 0, -1)}, // x and y tie, z is 0: the z axis with sign -1
        {V(-3, 2, 1), 4, V(-1, 0, 0)},
        {V(0.5f, -5, 0), 2, V(0, -1, 0)},
        {V(1, -1, -1), 3, V(0, 0, -1)},
        {V(-1, -2, -0.5f), 7, V(0, -1, 0)},
        {V(-0.0f, 0, 2), 0, V(0, 0, 1)}, // a negative zero counts as positive
    };
    for (const Case& c : cases)
    {
        SceneGraph scene;
        // Scaling by 3 changes neither octant nor axis, but it makes the length check below prove
        // that Begin normalises the direction.
        scene.Begin(Camera(c.direction * 3.0f));
        EXPECT_EQ(scene.GetViewOctant(), c.octant) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
        EXPECT_EQ(scene.GetDominantAxis(), c.dominant) << c.direction.x << " " << c.direction.y;
        EXPECT_NEAR(scene.GetViewDirection().Length(), 1.0f, 1e-6f);
        scene.Render();
    }
    // A comparison with NaN is false, so a NaN component does not count as negative and adds
    // nothing to the octant.
    EXPECT_EQ(SceneGraph::OctantOf(V(nan, 1, 1)), 0);
    // The sign vector treats the special values differently: NaN becomes 0, while 0 becomes 1.
    EXPECT_EQ(SceneGraph::SignVector(V(nan, -2, 0)), V(0, -1, 1));
}

// A surface's octant comes from the view direction turned into its local frame, and is negated
// first if the material asks for the reverse. Both kinds of material are drawn with the same
// matrices so that the two results can be compared.
TEST_F(SceneGraphPasses, SurfaceOctantIsTheViewInTheSurfacesOwnFrame)
{
    RecordingMaterial& forward = Material("forward", false);
    RecordingMaterial& reversed = Material("reversed", false);
    // Reversing is on by default, so just this material needs setting. It has to happen before
    // Surface copies the switch.
    forward.SetReverseViewOctant(false);

    Matrix44T<float> turned = Matrix44T<float>::Identity;
    // The arguments are the sine and cosine of the angle, 1 and 0 for 90 degrees.
    turned.RotateY(1.0f, 0.0f); // a quarter turn about y: local x is world -z, local z is world x
    struct Case
    {
        V view;
        Matrix44T<float> world;
        // For the turned case the local view (1, -1, 1) gives 2, and its negation (-1, 1, -1)
        // gives 4 + 1 = 5.
        int forwardOctant;
        int reversedOctant;
    } cases[] = {
        {V(0, 0, -1), Matrix44T<float>::Identity, 1, 0}, // reversed: (-0, -0, 1), negative zeros count positive
        {V(1, -1, -1), Matrix44T<float>::Identity, 3, 4},
        {V(1, -1, -1), turned, 2, 5}, // in the turned frame the view is (1, -1, 1)
    };
    for (const Case& c : cases)
    {
        m_scene.Begin(Camera(c.view));
        Renderer::DrawSurface_Ref a = Surface(forward, V(0, 0, -5));
        Renderer::DrawSurface_Ref b = Surface(reversed, V(0, 0, -5));
        a.m_world = c.world;
        b.m_world = c.world;
        m_scene.AddSurface(a);
        m_scene.AddSurface(b);
        m_scene.Render();
        EXPECT_EQ(forward.lastOctant, c.forwardOctant);
        EXPECT_EQ(reversed.lastOctant, c.reversedOctant);
        EXPECT_EQ(forward.lastPass, 0);
    }
}

// Opaque surfaces ignore depth: "wall" at z -50 is drawn before "floor" at z 9 because it was
// added first. Seen from z 10, the transparent depths are 30 for "far", 10 for both middle ones
// and 2 for "near".
TEST_F(SceneGraphPasses, OpaqueInArrivalOrderThenTransparentBackToFront)
{
    RecordingMaterial& near = Material("near", true);
    RecordingMaterial& far = Material("far", true);
    RecordingMaterial& middleFirst = Material("middle first", true);
    RecordingMaterial& middleSecond = Material("middle second", true);
    RecordingMaterial& wall = Material("wall", false);
    RecordingMaterial& floor = Material("floor", false);

    m_scene.Begin(Camera(V(0, 0, -1), V(0, 0, 10)));
    m_scene.AddSurface(Surface(near, V(0, 0, 8)));
    m_scene.AddSurface(Surface(wall, V(0, 0, -50)));
    m_scene.AddSurface(Surface(middleFirst, V(3, 0, 0)));
    m_scene.AddSurface(Surface(far, V(0, 0, -20)));
    m_scene.AddSurface(Surface(floor, V(0, 0, 9)));
    // Depth is measured along the view direction, not as distance from the eye. By distance this
    // surface would be farther (root of 113 against root of 109) and would be drawn before "middle
    // first". With equal depths, arrival order decides.
    m_scene.AddSurface(Surface(middleSecond, V(-3, 2, 0))); // the same depth as "middle first"
    m_scene.Render();
    const std::vector<std::string> expected = {"wall", "floor", "far", "middle first", "middle second", "near"};
    EXPECT_EQ(m_draws, expected);
    EXPECT_EQ(m_scene.GetOpaqueList().GetCount(), 2);
    EXPECT_EQ(m_scene.GetSortedList().GetCount(), 4);

    // The switches leave out a whole pass.
    m_draws.clear();
    // The switch holds back drawing for the pass, so the opaque surface may still be added.
    m_scene.m_drawOpaque = false;
    m_scene.Begin(Camera(V(0, 0, -1)));
    m_scene.AddSurface(Surface(wall, V(0, 0, -5)));
    m_scene.AddSurface(Surface(near, V(0, 0, -5)));
    m_scene.Render();
    EXPECT_EQ(m_draws, std::vector<std::string>{"near"});
}

// The cut-off lies above 0.005 and no higher than 0.01. It concerns transparent surfaces only, so
// an opaque one is drawn even at opacity 0.
TEST_F(SceneGraphPasses, NearlyInvisibleTransparentSurfacesAreSkipped)
{
    RecordingMaterial& faint = Material("faint", true);
    RecordingMaterial& justVisible = Material("just visible", true);
    RecordingMaterial& opaqueFaint = Material("opaque faint", false);
    faint.SetOpacityLevel(0.005f);
    justVisible.SetOpacityLevel(0.01f);
    opaqueFaint.SetOpacityLevel(0.0f);

    m_scene.Begin(Camera(V(0, 0, -1)));
    m_scene.AddSurface(Surface(faint, V(0, 0, -10)));
    m_scene.AddSurface(Surface(justVisible, V(0, 0, -5)));
    m_scene.AddSurface(Surface(opaqueFaint, V(0, 0, -5)));
    m_scene.Render();
    EXPECT_EQ(m_draws, (std::vector<std::string>{"opaque faint", "just visible"}));
    // The hidden mark is set on the list's copy, and a hidden surface keeps its sorted place, here
    // index 0 with depth 10.
    EXPECT_TRUE(m_scene.GetSortedList().Get(0).m_hidden) << "still sorted, as the farthest";

    // The next frame's copy carries the caller's flag again.
    faint.SetOpacityLevel(1.0f);
    m_draws.clear();
    m_scene.Begin(Camera(V(0, 0, -1)));
    m_scene.AddSurface(Surface(faint, V(0, 0, -10)));
    m_scene.Render();
    EXPECT_EQ(m_draws, std::vector<std::string>{"faint"});
}

TEST_F(SceneGraphPasses, SurfaceWithAnUndefinedDepthSortsAsTheNearest)
{
    RecordingMaterial& broken = Material("broken", true);
    std::vector<std::string> expected;
    m_scene.Begin(Camera(V(0, 0, -1)));
    // Forty surfaces share the seven depths 0 to 6, so the sort has to cope with many ties as well
    // as the undefined depth.
    for (int i = 0; i < 40; ++i)
    {
        RecordingMaterial& material = Material("surface " + std::to_string(i), true);
        m_scene.AddSurface(Surface(material, V(0, 0, -float(i % 7))));
        // The broken surface arrives in the middle, so its place at the end cannot come from
        // arrival order.
        if (i == 20)
        {
            Renderer::DrawSurface_Ref nan = Surface(broken, V(0, 0, -3));
            // NaN times zero is still NaN, so one bad matrix element spoils the depth even though
            // the box is centred on x 0. NaN compares false with everything, so the sort has to
            // give it a definite place to keep a consistent order.
            nan.m_world.m[0] = std::numeric_limits<float>::quiet_NaN();
            m_scene.AddSurface(nan);
        }
    }
    m_scene.Render();
    ASSERT_EQ(m_draws.size(), 41u);
    EXPECT_EQ(m_draws.back(), "broken");
    // Numbers 6, 13, 20, 27 and 34 all lie at depth 6, and the tie goes to the first added.
    EXPECT_EQ(m_draws.front(), "surface 6") << "the deepest, first added";
}

TEST_F(SceneGraphPasses, ListStorageGrowsInStepsAndIsKeptAcrossFrames)
{
    RecordingMaterial& material = Material("m", false);
    m_scene.Begin(Camera(V(0, 0, -1)));
    for (int i = 0; i < 1000; ++i)
    {
        m_scene.AddSurface(Surface(material, V(0, 0, -1)));
    }
    m_scene.Render();
    // The capacity ends at exactly 1000, where repeated doubling from 1 would have given 1024.
    EXPECT_EQ(m_scene.GetOpaqueList().GetCapacity(), 1000);
    m_scene.Begin(Camera(V(0, 0, -1)));
    for (int i = 0; i < 10; ++i)
    {
        m_scene.AddSurface(Surface(material, V(0, 0, -1)));
    }
    m_scene.Render();
    EXPECT_EQ(m_scene.GetOpaqueList().GetCount(), 10);
    // Begin resets the count but not the storage, so a small frame after a large one needs no new
    // allocation.
    EXPECT_EQ(m_scene.GetOpaqueList().GetCapacity(), 1000);
    EXPECT_EQ(m_draws.size(), 1010u);
}

// The colour depends on the place in the sorted list: green is the index divided by count minus
// one, and red is the rest. For three surfaces index 1 gives 1 / 2, hence (0.5, 0.5, 0).
TEST_F(SceneGraphPasses, DebugSortColoursRunFromRedFarthestToGreenNearest)
{
    RecordingMaterial& farthest = Material("farthest", true);
    RecordingMaterial& middle = Material("middle", true);
    RecordingMaterial& nearest = Material("nearest", true);
    RecordingMaterial& opaque = Material("opaque", false);
    // Blue is neither a sort colour nor the white expected below, so the check shows that opaque
    // materials are recoloured too.
    opaque.SetDiffuseColour(V(0, 0, 1));
    m_scene.m_debugSortColours = true;
    m_scene.Begin(Camera(V(0, 0, -1)));
    m_scene.AddSurface(Surface(middle, V(0, 0, -5)));
    m_scene.AddSurface(Surface(nearest, V(0, 0, -1)));
    m_scene.AddSurface(Surface(farthest, V(0, 0, -9)));
    m_scene.AddSurface(Surface(opaque, V(0, 0, -9)));
    m_scene.Render();
    EXPECT_EQ(farthest.GetDiffuseColour(), V(1, 0, 0));
    EXPECT_EQ(middle.GetDiffuseColour(), V(0.5f, 0.5f, 0));
    EXPECT_EQ(nearest.GetDiffuseColour(), V(0, 1, 0));
    EXPECT_EQ(opaque.GetDiffuseColour(), V(1, 1, 1));

    // A lone transparent surface counts as the farthest.
    m_scene.Begin(Camera(V(0, 0, -1)));
    m_scene.AddSurface(Surface(nearest, V(0, 0, -1)));
    m_scene.Render();
    EXPECT_EQ(nearest.GetDiffuseColour(), V(1, 0, 0));
}

TEST_F(SceneGraphPasses, MisusedFramesAreReportedAndGoOn)
{
    ReportCapture capture;
    RecordingMaterial& material = Material("m", false);
    m_scene.Begin(Camera(V(0, 0, -1)));
    m_scene.AddSurface(Surface(material, V(0, 0, -1)));
    // The first frame is still open. The second Begin panics, drops the surface already added and
    // leaves a frame that can be used.
    m_scene.Begin(Camera(V(0, 0, -1)));
    EXPECT_EQ(capture.Panics(), 1u) << "Begin twice";
    EXPECT_EQ(m_scene.GetOpaqueList().GetCount(), 0) << "the frame started again";

    Renderer::DrawSurface_Ref bare;
    // The surface is refused instead of stored, so Render never meets a null material.
    m_scene.AddSurface(bare);
    EXPECT_EQ(capture.Assertions(), 1u) << "a surface without a material";
    EXPECT_EQ(m_scene.GetOpaqueList().GetCount(), 0);

    int nested = 0;
    material.onDraw = [&nested](SceneGraph& scene) {
        // The counter lets the material call Render from inside its draw just once, so a nested
        // draw cannot recurse.
        if (nested++ == 0)
        {
            scene.Render();
        }
    };
    m_scene.AddSurface(Surface(material, V(0, 0, -1)));
    m_scene.Render();
    // The capture counts from the start of the test: one panic from Begin and one from the nested
    // Render.
    EXPECT_EQ(capture.Panics(), 2u) << "Render within Render";
}

namespace
{
// The boxes the scene graph asks to be drawn, in order.
struct DrawnBox
{
    V worldMin;
    V worldMax;
    Colour colour;
};
// The drawer is a plain function pointer and can carry no state, so the boxes are collected in a
// variable at namespace scope. It outlives a frame and has to be cleared before each one.
std::vector<DrawnBox> s_drawnBoxes;

void RecordBox(const V& worldMin, const V& worldMax, Colour colour)
{
    s_drawnBoxes.push_back({worldMin, worldMax, colour});
}
} // namespace

// With m_drawBounds the world boxes follow the passes: the opaque ones in arrival order, then the transparent
// ones back to front, blue but for the highlighted position. Sort colours move the highlight every third
// frame through each position and then none.
TEST_F(SceneGraphPasses, BoundsAreDrawnAfterThePassesWithTheHighlightedBoxNotInBlue)
{
    RecordingMaterial& opaque = Material("opaque", false);
    RecordingMaterial& glass = Material("glass", true);
    // The drawer is shared by the whole program, so the previous one is kept and put back at the
    // end of the test.
    const BinModelBounds::DebugDrawer previous = BinModelBounds::SetDebugDrawer(&RecordBox);
    m_scene.m_drawBounds = true;
    // Each frame: the transparent surfaces at -3 (nearest) and -7, the opaque ones at x 2 then x 4.
    auto frame = [&]()
    {
        // Clearing here means the checks see the boxes of the latest frame alone.
        s_drawnBoxes.clear();
        m_scene.Begin(Camera(V(0, 0, -1)));
        m_scene.AddSurface(Surface(glass, V(0, 0, -3)));
        m_scene.AddSurface(Surface(opaque, V(2, 0, 0)));
        m_scene.AddSurface(Surface(glass, V(0, 0, -7)));
        m_scene.AddSurface(Surface(opaque, V(4, 0, 0)));
        m_scene.Render();
    };
    frame();
    ASSERT_EQ(s_drawnBoxes.size(), 4u);
    // The transparent boxes come at -7 before -3, although -3 was added first: they follow the
    // sorted order, not arrival.
    const float centres[4][3] = {{2, 0, 0}, {4, 0, 0}, {0, 0, -7}, {0, 0, -3}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(s_drawnBoxes[i].worldMin,
                  V(centres[i][0], centres[i][1], centres[i][2]) - V(0.5f, 0.5f, 0.5f))
            << i;
        EXPECT_EQ(s_drawnBoxes[i].worldMax,
                  V(centres[i][0], centres[i][1], centres[i][2]) + V(0.5f, 0.5f, 0.5f))
            << i;
    }
    EXPECT_EQ(s_drawnBoxes[0].colour, Colour::Black);
    EXPECT_EQ(s_drawnBoxes[1].colour, Colour::Black);
    EXPECT_EQ(s_drawnBoxes[2].colour, Colour::Black) << "position 0 is highlighted";
    EXPECT_EQ(s_drawnBoxes[3].colour, Colour::Blue);

    // Highlighted position after each group of three frames: 1, 2, none (2 is the count), 0 again.
    m_scene.m_debugSortColours = true;
    // The highlight starts at 0 and moves on in the third frame of each group. That frame already
    // draws with the new position, since its boxes are the ones checked. At 2 neither transparent
    // box is highlighted, so both are blue.
    for (int expected : {1, 2, 0})
    {
        for (int i = 0; i < 3; ++i)
        {
            frame();
        }
        ASSERT_EQ(s_drawnBoxes.size(), 4u);
        EXPECT_EQ(m_scene.GetSortHighlight(), expected);
        EXPECT_EQ(s_drawnBoxes[2].colour == Colour::Black, expected == 0) << expected;
        EXPECT_EQ(s_drawnBoxes[3].colour == Colour::Black, expected == 1) << expected;
    }

    // Without a drawer nothing is drawn, and that is said once.
    BinModelBounds::SetDebugDrawer(nullptr);
    ReportCapture capture;
    frame();
    frame();
    EXPECT_TRUE(s_drawnBoxes.empty());
    // Two frames with four boxes each would otherwise have asked for the missing drawer eight
    // times.
    EXPECT_EQ(capture.Logs(), 1u);
    EXPECT_TRUE(capture.MessageContains("No wire box drawer is installed"));
    BinModelBounds::SetDebugDrawer(previous);
}
