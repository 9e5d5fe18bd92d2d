// The nine-patch window without a GL context: patch rectangles at several sizes and scales, texture
// coordinates, clipping, batching, and the segmentation file with its fallbacks. Drawing is in the draw
// tests.
#include "engine/userinterface/components/componentwindow.h"

#include "tests/engine/userinterface/componentvisualtesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using Rect = VellumRectangleT<float>;
using Seg = WindowSegmentation;

// A 2D texture without graphics: enough for a window to lay itself out.
class PlainTexture : public Texture2D
{
public:
    // None of these overrides touches GL, and both name queries answer 0, so a test can recognise
    // this texture by its pointer but not by its names.
    void Set() override {}
    void Unset(u32) override {}
    u32 GetNameHash() const override { return 0; }
    u32 GetGLName() const override { return 0; }
    void OnContextLost(DisplayManager*) override {}
    void OnContextRestored(DisplayManager*) override {}
};

std::string Describe(const Rect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

// The four checks are EXPECTs, so one wrong edge does not hide the others, and each failure prints
// the whole rectangle. The tolerance is absolute, which suits values of a few hundred pixels after
// scaling by factors such as 0.625.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-4f) << what << " " << Describe(actual);
    EXPECT_NEAR(actual.top, expected.top, 1e-4f) << what << " " << Describe(actual);
    EXPECT_NEAR(actual.right, expected.right, 1e-4f) << what << " " << Describe(actual);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-4f) << what << " " << Describe(actual);
}

// The polygon's vertex at that screen point, or null.
const QUADCUSTOMVERTEX* VertexAt(const std::vector<QUADCUSTOMVERTEX>& polygon, float x, float y)
{
    // The search goes by position and not by index, so the tests do not depend on which corner a
    // polygon starts with. The result points into the caller's vector and is valid only while that
    // vector is unchanged; callers check it for null before reading the texture coordinates.
    for (const QUADCUSTOMVERTEX& v : polygon)
    {
        if (std::fabs(v.x - x) < 1e-4f && std::fabs(v.y - y) < 1e-4f)
        {
            return &v;
        }
    }
    return nullptr;
}

// Twice the signed area on the y-down screen: negative for the draw order (the clipping hull's reversed).
float SignedArea(const std::vector<QUADCUSTOMVERTEX>& polygon)
{
    // The shoelace sum over the polygon's edges. For the corners (94, 35), (110, 35), (110, 20),
    // (94, 20) the terms are -560, -1650, 320 and 1410, together -480, which is twice the 16 x 15
    // area with the sign of the draw order. An empty polygon gives 0.
    float area = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const QUADCUSTOMVERTEX& a = polygon[i];
        // The modulo pairs the last vertex with the first; without it the closing edge would be
        // missing from the sum.
        const QUADCUSTOMVERTEX& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

class UIWindowTest : public VellumTest::UIVisualTest
{
protected:
    // The texture has to be registered before a window asks for "placeholder". The member
    // initialiser of texture has already run when this body does, so the pointer is set.
    UIWindowTest() { ui->SetPlaceholderTexture(1, texture); }
    // Empties the slot again, so that ui does not keep this test's texture after the fixture is
    // gone.
    ~UIWindowTest() override { ui->SetPlaceholderTexture(1, SmartPtr<Texture2D>()); }

    // A window showing the plain texture at (10, 20), 100 x 40.
    ComponentWindow* Window(const char* id = "w", const char* segmentation = "")
    {
        // The size, the segmentation and the texture are set before FinishLoading, and one frame
        // is run afterwards, so the window comes back with its patches and batches already built.
        // An empty segmentation name means the default cut.
        ComponentWindow* window = Add(screen, id, "ComponentWindow")->Cast<ComponentWindow>();
        window->SetPosition(Vector3(10.0f, 20.0f, 0.0f));
        window->SetProperty<float>("width", 100.0f);
        window->SetProperty<float>("height", 40.0f);
        window->SetProperty<AsciiString>("smetafile", AsciiString(segmentation));
        window->SetTextOrTexture(AsciiString("placeholder"));
        window->FinishLoading();
        Frame();
        return window;
    }

    // Reads the file through a fresh window; the window's segmentations.
    std::pair<WindowSegmentation, WindowSegmentation> Read(const std::string& text)
    {
        // Each call writes its text under the same path, replacing what an earlier call put there.
        // The reader is called directly and its result is dropped, so a failed read shows here
        // only as two default segmentations.
        files.Put("ui/seg.xml", text);
        WindowSegmentation layout;
        WindowSegmentation cut;
        ComponentWindow::ReadSegmentationFile("ui/seg.xml", layout, cut);
        return {layout, cut};
    }

    // Kept as a member so that tests can compare a window's or a batch's texture with this very
    // object.
    SmartPtr<Texture2D> texture = SmartPtr<Texture2D>(new PlainTexture());
};

// The default cut is a 32 x 32 image with lines at 15 and 16 both ways: a first border of 15
// pixels, a middle of one pixel and a last border of 16. The uneven borders explain the 15 and 84
// in a window 100 wide.
const WindowSegmentation& Default()
{
    return ComponentWindow::GetDefaultSegmentation();
}
} // namespace

TEST(UIWindowLayout, PatchRectanglesAtSeveralSizesAndScales)
{
    // Borders keep their size times the scale and the middle takes the rest. At 100 x 40 the right
    // column starts at 100 - 16 = 84 and the bottom row at 40 - 16 = 24. At scale 2 the borders
    // are 30 and 32, so the bottom row starts at 40 - 32 = 8, above the end of the top row at 30,
    // and the middle row collapses at 30 instead of getting a negative height.
    struct Case
    {
        const char* what;
        float width, height, scale;
        bool scaleIfTooSmall;
        // Indexed by the part numbers of the segmentation: the whole window first, then the nine
        // patches row by row from the top left. Rows of the table must keep that order.
        Rect expected[Seg::Count];
    };
    // clang-format off
    const Case cases[] = {
        //                       w    h    scale shrink  W (the whole)    tl                t                     tr
        //                                               l                m                 r
        //                                               bl               b                 br
        {"100 x 40",             100, 40,  1,    false, {{0, 0, 100, 40}, {0, 0, 15, 15},   {15, 0, 84, 15},      {84, 0, 100, 15},
                                                         {0, 15, 15, 24}, {15, 15, 84, 24}, {84, 15, 100, 24},
                                                         {0, 24, 15, 40}, {15, 24, 84, 40}, {84, 24, 100, 40}}},
        // Too narrow, shrunk: sx = 20 / 32 = 0.625; the height fits, so sy stays 1.
        {"20 x 40 shrunk",       20,  40,  1,    true,  {{0, 0, 20, 40},  {0, 0, 9.375f, 15}, {9.375f, 0, 10, 15}, {10, 0, 20, 15},
                                                         {0, 15, 9.375f, 24}, {9.375f, 15, 10, 24}, {10, 15, 20, 24},
                                                         {0, 24, 9.375f, 40}, {9.375f, 24, 10, 40}, {10, 24, 20, 40}}},
        // Too narrow, not shrunk: the stretching patches have no width; the right corners overlap the left.
        {"20 x 40 as is",        20,  40,  1,    false, {{0, 0, 20, 40},  {0, 0, 15, 15},   {15, 0, 15, 15},      {4, 0, 20, 15},
                                                         {0, 15, 15, 24}, {15, 15, 15, 24}, {4, 15, 20, 24},
                                                         {0, 24, 15, 40}, {15, 24, 15, 40}, {4, 24, 20, 40}}},
        // Doubled borders on a window only 40 high: the middle row has no height, the bottom row moves up.
        {"100 x 40 at scale 2",  100, 40,  2,    false, {{0, 0, 100, 40}, {0, 0, 30, 30},   {30, 0, 68, 30},      {68, 0, 100, 30},
                                                         {0, 30, 30, 30}, {30, 30, 68, 30}, {68, 30, 100, 30},
                                                         {0, 8, 30, 40},  {30, 8, 68, 40},  {68, 8, 100, 40}}},
        {"16 x 16 shrunk twice", 16,  16,  1,    true,  {{0, 0, 16, 16},  {0, 0, 7.5f, 7.5f}, {7.5f, 0, 8, 7.5f}, {8, 0, 16, 7.5f},
                                                         {0, 7.5f, 7.5f, 8}, {7.5f, 7.5f, 8, 8}, {8, 7.5f, 16, 8},
                                                         {0, 8, 7.5f, 16}, {7.5f, 8, 8, 16}, {8, 8, 16, 16}}},
    };
    // clang-format on
    for (const Case& k : cases)
    {
        // The layout is a static function of the cut, the size and the scale, so no window,
        // texture or frame is needed here.
        Rect out[Seg::Count];
        ComponentWindow::ComputePatchRects(Default(), Vector2(k.width, k.height), k.scale, k.scaleIfTooSmall,
                                           out);
        for (int part = 0; part < Seg::Count; ++part)
        {
            ExpectRect(out[part], k.expected[part], std::string(k.what) + " " + Seg::PartName(part));
        }
    }
}

TEST(UIWindowLayout, ACutNotAtTheImageOriginIsMovedToIt)
{
    // A 64 x 32 frame at (100, 200) in a larger image, with 8-pixel borders.
    WindowSegmentation cut = Default();
    // Only these three parts are replaced; the other patches keep the default cut, which does not
    // fit this frame, and are therefore not checked. The corner sizes come from differences: 108 -
    // 100 = 8 at the top left and 164 - 156 = 8 at the bottom right, which puts the last corner at
    // (200 - 8, 100 - 8) = (192, 92).
    cut[Seg::W] = {100, 200, 164, 232};
    cut[Seg::TL] = {100, 200, 108, 208};
    cut[Seg::BR] = {156, 224, 164, 232};
    Rect out[Seg::Count];
    ComponentWindow::ComputePatchRects(cut, Vector2(200, 100), 1, false, out);
    ExpectRect(out[Seg::TL], {0, 0, 8, 8}, "tl");
    ExpectRect(out[Seg::BR], {192, 92, 200, 100}, "br");
}

TEST_F(UIWindowTest, TheBuilderMakesAWindowWithItsDefaults)
{
    // Created through the manager by type name and never put on the screen or laid out, so the
    // values below are those the builder gives and not the result of loading.
    Component* made = ui->CreateComponent("ComponentWindow");
    ComponentWindow* window = made->Cast<ComponentWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsA<ComponentTexture>());
    EXPECT_EQ(window->GetTypeInfo()->GetTypeId(), u32(UICT_ComponentWindow));
    // Type descriptions are compared by address, which holds as long as there is one static object
    // for each type.
    EXPECT_EQ(ComponentWindow::GetStaticType().GetParent(), &ComponentTexture::GetStaticType());
    EXPECT_EQ(window->GetProperty<float>("componentscale").GetValue(), 1.0f);
    EXPECT_TRUE(window->GetProperty<AsciiString>("smetafile").GetValue().IsEmpty());
    EXPECT_TRUE(window->GetProperty<AsciiString>("mainbody").GetValue().IsEmpty());
    EXPECT_TRUE(window->GetProperty<bool>("drawninepatch").GetValue());
    EXPECT_FALSE(window->GetProperty<bool>("scaleIfTooSmall").GetValue());
    EXPECT_EQ(window->GetLayoutSegmentation(), Default());
    EXPECT_EQ(window->GetTextureSegmentation(), Default());
    Delete(made);

    // "placeholder" shows the manager's window placeholder.
    EXPECT_EQ(Window()->GetTexture(), texture);
}

TEST_F(UIWindowTest, PatchesAreScreenQuadsWithTheirPartOfTheImageInOneBatch)
{
    ComponentWindow* window = Window();
    ExpectRect(window->GetPatchRect(Seg::TL), {0, 0, 15, 15}, "tl");
    ExpectRect(window->GetPatchRect(Seg::BR), {84, 24, 100, 40}, "br");
    // The top-right patch on screen, in draw order (the hull reversed), with its texture rectangle.
    const auto& tr = window->GetPatchPolygon(Seg::TR);
    // The size is asserted first because a clipped or dropped patch can have another number of
    // vertices. The reference is to the window's own polygon, so it is read before the next frame
    // is run.
    ASSERT_EQ(tr.size(), 4u);
    EXPECT_LT(SignedArea(tr), 0.0f);
    // Rows are x, y, u, v. The patch is (84, 0)-(100, 15) in the window, and the window stands at
    // (10, 20), so it covers (94, 20)-(110, 35). In the image it is columns 16 to 32 and rows 0 to
    // 15 of 32.
    const float expected[4][4] = {
        {94, 35, 16 / 32.0f, 15 / 32.0f},
        {110, 35, 1, 15 / 32.0f},
        {110, 20, 1, 0},
        {94, 20, 16 / 32.0f, 0},
    };
    for (const auto& e : expected)
    {
        const QUADCUSTOMVERTEX* v = VertexAt(tr, e[0], e[1]);
        ASSERT_NE(v, nullptr) << e[0] << ", " << e[1];
        EXPECT_FLOAT_EQ(v->u, e[2]) << e[0] << ", " << e[1];
        EXPECT_FLOAT_EQ(v->v, e[3]) << e[0] << ", " << e[1];
        EXPECT_EQ(v->a, 255.0f);
    }
    ASSERT_EQ(window->GetBatches().size(), 1u);
    EXPECT_EQ(window->GetBatches()[0].firstVertex, 0u);
    // Nine patches of two triangles with three vertices each: 9 * 6 = 54. They share a texture and
    // a blend mode, so one batch covers them.
    EXPECT_EQ(window->GetBatches()[0].vertexCount, 54u);
    EXPECT_EQ(window->GetBatches()[0].texture, texture);
    EXPECT_EQ(window->GetBatches()[0].blendMode, 0u);
    EXPECT_EQ(window->GetTriangles().size(), 54u);
    // The centre comes first: its first triangle starts at the centre's first draw vertex.
    EXPECT_EQ(window->GetTriangles()[0], window->GetPatchPolygon(Seg::M)[0]);

    // Narrower than its borders: the squeezed top and bottom edges and centre draw nothing; the corners and
    // the side edges are still one batch.
    window->SetProperty<float>("width", 20.0f);
    Frame();
    EXPECT_TRUE(window->GetPatchPolygon(Seg::T).empty());
    EXPECT_TRUE(window->GetPatchPolygon(Seg::M).empty());
    EXPECT_TRUE(window->GetPatchPolygon(Seg::B).empty());
    EXPECT_EQ(window->GetTriangles().size(), 36u);
    ASSERT_EQ(window->GetBatches().size(), 1u);
    EXPECT_EQ(window->GetBatches()[0].vertexCount, 36u);
    // No frame is run until the colour is set too, so the next layout takes up both changes and
    // has nine patches again.
    window->SetProperty<float>("width", 100.0f);

    // Translucent: the blend mode follows; the world colour is in every vertex.
    window->SetProperty<Colour>("colour", Colour(255, 128, 255, 100));
    Frame();
    ASSERT_EQ(window->GetBatches().size(), 1u);
    EXPECT_EQ(window->GetBatches()[0].blendMode, 1u);
    // With six vertices to a patch, index 7 lies in the second patch drawn, so this shows that the
    // colour reaches past the first one. Channels are floats from 0 to 255 and not fractions.
    EXPECT_EQ(window->GetTriangles()[7].g, 128.0f);
    EXPECT_EQ(window->GetTriangles()[7].a, 100.0f);
}

TEST_F(UIWindowTest, TheOriginTheTextureAreaAndTheParentsHullApply)
{
    ComponentWindow* window = Window();
    // Moves the window's local origin to its middle: the patch rectangles shift by (-50, -20),
    // half of 100 x 40, so the top-left one becomes (-50, -20)-(-35, -5). The position itself
    // stays at (10, 20).
    window->SetProperty<bool>("originFromCenter", true);
    // The nine-patch image is now the part of the texture from (0.5, 0) to (1, 0.5). Patch
    // coordinates are scaled by the size and then moved by the position.
    window->SetProperty<Vector2>("texCoordPos", Vector2(0.5f, 0.0f));
    window->SetProperty<Vector2>("texCoordSize", Vector2(0.5f, 0.5f));
    Frame();
    ExpectRect(window->GetPatchRect(Seg::TL), {-50, -20, -35, -5}, "tl from the centre");
    const auto& br = window->GetPatchPolygon(Seg::BR);
    ASSERT_EQ(br.size(), 4u);
    // Its corners: the window's bottom-right at (10, 20) + (50, 20), and (84, 24) - (50, 20) from there;
    // the image's bottom-right quarter of the right half.
    const QUADCUSTOMVERTEX* corner = VertexAt(br, 60.0f, 40.0f);
    ASSERT_NE(corner, nullptr);
    EXPECT_FLOAT_EQ(corner->u, 1.0f);
    EXPECT_FLOAT_EQ(corner->v, 0.5f);
    // The same patch's top-left corner: x = 10 + 84 - 50 = 44 and y = 20 + 24 - 20 = 24. It lies
    // at 16/32 of the image, so u = 0.5 + 0.5 * 0.5 = 0.75 and v = 0.5 * 0.5 = 0.25.
    corner = VertexAt(br, 44.0f, 24.0f);
    ASSERT_NE(corner, nullptr);
    EXPECT_FLOAT_EQ(corner->u, 0.75f);
    EXPECT_FLOAT_EQ(corner->v, 0.25f);

    // Half off the screen's left edge: the left column is clipped away, the top edge is cut.
    window->SetProperty<bool>("originFromCenter", false);
    // The left column now covers x from -30 to -15, wholly outside, while the top edge runs from
    // -15 to 54 and is cut at 0.
    window->SetPosition(Vector3(-30.0f, 20.0f, 0.0f));
    Frame();
    EXPECT_TRUE(window->GetPatchPolygon(Seg::TL).empty());
    EXPECT_TRUE(window->GetPatchPolygon(Seg::L).empty());
    EXPECT_TRUE(window->GetPatchPolygon(Seg::BL).empty());
    const auto& t = window->GetPatchPolygon(Seg::T);
    // Only a lower bound, because clipping may change the number of vertices; what matters is that
    // a polygon remains and that none of it is left of the screen.
    ASSERT_GE(t.size(), 3u);
    for (const QUADCUSTOMVERTEX& v : t)
    {
        EXPECT_GE(v.x, 0.0f);
    }
    // Six patches remain. Those cut by the vertical edge are still rectangles, so each still takes
    // two triangles.
    EXPECT_EQ(window->GetTriangles().size(), 36u);
    ASSERT_EQ(window->GetBatches().size(), 1u);
    EXPECT_EQ(window->GetBatches()[0].vertexCount, 36u);
}

TEST_F(UIWindowTest, ReleasingTheTextureDropsTheBatches)
{
    ComponentWindow* window = Window();
    ASSERT_EQ(window->GetBatches().size(), 1u);
    // An empty name releases the texture. The old triangles must go with it, or the window would
    // go on offering batches for a texture it no longer has.
    window->SetTextOrTexture(AsciiString(""));
    Frame();
    EXPECT_FALSE(window->GetTexture());
    EXPECT_TRUE(window->GetBatches().empty());
    EXPECT_TRUE(window->GetTriangles().empty());

    // Without nine-patch drawing the window is a texture component: one quad over its whole rectangle.
    window->SetTextOrTexture(AsciiString("placeholder"));
    window->SetProperty<bool>("drawninepatch", false);
    Frame();
    // The two ways of drawing exclude each other: the batches are empty here and the single quad
    // is found in the draw list instead.
    EXPECT_TRUE(window->GetBatches().empty());
    EXPECT_EQ(window->GetDrawList().size(), 4u);
}

TEST_F(UIWindowTest, SegmentationFilesAreReadWithTheirDefaults)
{
    // Only "w" given: the patches keep the default cut; no "segmentationuv": the texture uses the layout.
    auto [layout, cut] = Read("<segmentationmeta><segmentation><w l='0' t='0' r='64' b='48'/></segmentation>"
                              "</segmentationmeta>");
    WindowSegmentation expected = Default();
    // The whole rectangle changes while the nine patches stay as in the default cut; a missing
    // patch element is not an error.
    expected[Seg::W] = {0, 0, 64, 48};
    EXPECT_EQ(layout, expected);
    EXPECT_EQ(cut, expected);

    // Names ignore case, a later element wins, unknown ones are skipped, and a coordinate that is not given
    // keeps its value.
    std::tie(layout, cut) =
        Read("<?xml version='1.0'?><other/><segmentationmeta>"
             "<segmentationuv><TL l='1' t='2' r='3' b='4'/></segmentationuv>"
             "<segmentation><tl l='5' t='5' r='9' b='9'/><TL l='1' t='1' r='7'/>"
             "<x l='9' t='9' r='9' b='9'/><Br l='20' t='20' r='32' b='32'/></segmentation>"
             "<segmentation><tl l='99'/></segmentation></segmentationmeta>");
    // The first "tl" gives (5, 5, 9, 9); the later "TL" overwrites l, t and r but has no b, so the
    // 9 stays. The second "segmentation" element is ignored, or l would be 99.
    expected = Default();
    expected[Seg::TL] = {1, 1, 7, 9};
    expected[Seg::BR] = {20, 20, 32, 32};
    EXPECT_EQ(layout, expected);
    // The bottom-right value is left in expected on purpose: the texture cut starts from the
    // finished layout and then takes its own elements, even though "segmentationuv" stands first
    // in this file.
    expected[Seg::TL] = {1, 2, 3, 4};
    EXPECT_EQ(cut, expected);

    // Integers as the C library reads them, clamped to 32 bits.
    std::tie(layout, cut) =
        Read("<segmentationmeta><segmentation><m l=' 12px' t='-3' r='+7' b='abc'/>"
             "<w l='-99999999999' t='0' r='99999999999' b='32'/></segmentation></segmentationmeta>");
    // Leading blanks and a plus sign are accepted and trailing letters dropped, so " 12px" is 12
    // and "+7" is 7. A value without digits counts as given and reads as 0; it does not keep the
    // default.
    EXPECT_EQ(layout[Seg::M], (WindowRect{12, -3, 7, 0}));
    EXPECT_EQ(layout[Seg::W], (WindowRect{INT32_MIN, 0, INT32_MAX, 32}));
}

TEST_F(UIWindowTest, AnUnreadableSegmentationFallsBackToTheDefaultWithALog)
{
    // A valid cut that differs from the default. Without it a window that had ignored a bad file
    // could not be told from one that fell back.
    files.Put("ui/good.xml", "<segmentationmeta><segmentation><w l='0' t='0' r='64' b='64'/></segmentation>"
                             "</segmentationmeta>");
    // The cases go from no file through broken XML to missing elements and empty rectangles. The
    // two outer element names must match in case, unlike the patch names. In the last case only t
    // and b are given, so the message shows l = 0 and r = 32 from the default.
    const struct
    {
        const char* text; // null: no file
        const char* message;
    } cases[] = {
        {nullptr, "Error loading: ui/seg.xml\n"},
        {"<segmentationmeta><segmentation>", "Error loading: ui/seg.xml\n"},
        {"", "Error loading: ui/seg.xml\n"},
        {"<SegmentationMeta><segmentation/></SegmentationMeta>",
         "Error loading: ui/seg.xml, could not find 'segmentationmeta'\n"},
        {"<segmentationmeta><segmentationuv/></segmentationmeta>",
         "Error loading: ui/seg.xml, could not find 'segmentationmeta.segmentation'\n"},
        {"<segmentationmeta><segmentation><w l='5' t='0' r='5' b='32'/></segmentation></segmentationmeta>",
         "Error loading: ui/seg.xml, the 'w' rectangle (5, 0)-(5, 32) has no size"},
        {"<segmentationmeta><segmentation/><segmentationuv><W t='7' "
         "b='7'/></segmentationuv></segmentationmeta>",
         "Error loading: ui/seg.xml, the 'w' rectangle (0, 7)-(32, 7) has no size"},
    };
    ComponentWindow* window = Window("w", "ui/good.xml");
    ASSERT_EQ(window->GetLayoutSegmentation()[Seg::W], (WindowRect{0, 0, 64, 64}));
    for (const auto& k : cases)
    {
        // Takes away the file of the case before, so that the case with null text really finds
        // none.
        files.Remove("ui/seg.xml");
        if (k.text != nullptr)
        {
            files.Put("ui/seg.xml", k.text);
        }
        // Puts the 64 x 64 cut back in force before each bad file. It happens before the capture
        // starts, so the messages checked below come from the bad file alone.
        window->SetProperty<AsciiString>("smetafile", AsciiString("ui/good.xml"));
        ReportCapture capture;
        window->SetProperty<AsciiString>("smetafile", AsciiString("ui/seg.xml"));
        const std::string what = k.text != nullptr ? k.text : "(no file)";
        EXPECT_TRUE(capture.MessageContains(k.message)) << what << "\n" << capture.Interleaved();
        EXPECT_EQ(window->GetLayoutSegmentation(), Default()) << what;
        EXPECT_EQ(window->GetTextureSegmentation(), Default()) << what;
        // Bad data may be logged but must not raise a panic or an assertion.
        EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << what << "\n" << capture.Interleaved();
        Frame();
        // The window must still draw after the fallback, with the default cut in a single batch.
        EXPECT_EQ(window->GetBatches().size(), 1u) << what;
    }

    // A path outside the data is refused; an empty one is the default cut without a word.
    {
        // The good cut is loaded again so that the default seen after the refusal is a change. The
        // file named by the refused path is one that reads well by its proper name, so the refusal
        // is about the path and not the contents.
        window->SetProperty<AsciiString>("smetafile", AsciiString("ui/good.xml"));
        ReportCapture capture;
        window->SetProperty<AsciiString>("smetafile", AsciiString("../ui/good.xml"));
        EXPECT_TRUE(capture.MessageContains("'../ui/good.xml' is not a path inside the game's data"));
        EXPECT_EQ(window->GetLayoutSegmentation(), Default());
    }
    window->SetProperty<AsciiString>("smetafile", AsciiString("ui/good.xml"));
    ReportCapture capture;
    // Clearing the name is an ordinary setting and not a failure, so nothing at all may be logged.
    window->SetProperty<AsciiString>("smetafile", AsciiString(""));
    EXPECT_EQ(window->GetLayoutSegmentation(), Default());
    EXPECT_EQ(capture.Logs(), 0u) << capture.Interleaved();
}

TEST_F(UIWindowTest, EveryTruncationAndDamageOfASegmentationFileReadsOrFallsBackWithALog)
{
    // A complete file with every patch given, and a texture cut that changes only the whole
    // rectangle, so damage can strike the declaration, either block or any coordinate.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<segmentationmeta>\n  <segmentation>\n"
        "    <w l=\"0\" t=\"0\" r=\"48\" b=\"48\"/>\n    <tl l=\"0\" t=\"0\" r=\"20\" b=\"20\"/>\n"
        "    <t l=\"20\" t=\"0\" r=\"28\" b=\"20\"/>\n    <tr l=\"28\" t=\"0\" r=\"48\" b=\"20\"/>\n"
        "    <l l=\"0\" t=\"20\" r=\"20\" b=\"28\"/>\n    <m l=\"20\" t=\"20\" r=\"28\" b=\"28\"/>\n"
        "    <r l=\"28\" t=\"20\" r=\"48\" b=\"28\"/>\n    <bl l=\"0\" t=\"28\" r=\"20\" b=\"48\"/>\n"
        "    <b l=\"20\" t=\"28\" r=\"28\" b=\"48\"/>\n    <br l=\"28\" t=\"28\" r=\"48\" b=\"48\"/>\n"
        "  </segmentation>\n  <segmentationuv>\n    <w l=\"0\" t=\"0\" r=\"96\" b=\"96\"/>\n"
        "  </segmentationuv>\n</segmentationmeta>\n";
    size_t fallbacks = 0;
    for (const std::string& copy : VellumTest::DamagedCopies(text, 400, 400))
    {
        ReportCapture capture;
        // Declared inside the loop so that nothing read from one copy can be mistaken for the
        // result of the next.
        WindowSegmentation layout;
        WindowSegmentation cut;
        files.Put("ui/seg.xml", copy);
        // The return value separates the two outcomes. False requires a log and both segmentations
        // at the default, with nothing left over from a partly read file; true requires rectangles
        // that can be divided by.
        const bool read = ComponentWindow::ReadSegmentationFile("ui/seg.xml", layout, cut);
        EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << copy << "\n" << capture.Interleaved();
        if (!read)
        {
            ++fallbacks;
            EXPECT_TRUE(capture.MessageContains("Error loading: ui/seg.xml")) << copy;
            EXPECT_EQ(layout, Default()) << copy;
            EXPECT_EQ(cut, Default()) << copy;
            continue;
        }
        // What was read lays out without a division by zero.
        EXPECT_NE(layout[Seg::W].Width(), 0) << copy;
        EXPECT_NE(cut[Seg::W].Height(), 0) << copy;
    }
    // The truncations cannot all parse.
    EXPECT_GT(fallbacks, 300u);
}

TEST_F(UIWindowTest, ACopyKeepsTheSegmentation)
{
    files.Put("ui/seg.xml", "<segmentationmeta><segmentation><w l='0' t='0' r='64' b='48'/></segmentation>"
                            "</segmentationmeta>");
    ComponentWindow* window = Window("w", "ui/seg.xml");
    // The copy is neither loaded nor given a frame before it is checked, so it must already carry
    // both segmentations when Clone returns.
    Component* copy = window->Clone();
    ComponentWindow* copied = copy->Cast<ComponentWindow>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetLayoutSegmentation()[Seg::W], (WindowRect{0, 0, 64, 48}));
    EXPECT_EQ(copied->GetTextureSegmentation(), window->GetTextureSegmentation());
    Delete(copy);
}

// A window laid out and kept for a frame, then changed in one of the things its layout is made from, lays
// out exactly what a window made in that state lays out.
TEST_F(UIWindowTest, AChangeAfterALayoutGivesTheLayoutOfAWindowMadeInThatState)
{
    files.Put("ui/seg.xml", "<segmentationmeta><segmentation><w l='0' t='0' r='64' b='48'/>"
                            "<tl l='0' t='0' r='20' b='10'/></segmentation></segmentationmeta>");
    using Change = std::function<void(ComponentWindow&)>;
    // Each change is applied to two windows, so it may depend on nothing but the window it is
    // given. It must also alter the triangles of the 100 x 40 window, which the test checks below.
    const std::pair<const char*, Change> changes[] = {
        {"width", [](ComponentWindow& w) { w.SetProperty<float>("width", 70.0f); }},
        {"height", [](ComponentWindow& w) { w.SetProperty<float>("height", 90.0f); }},
        {"position", [](ComponentWindow& w) { w.SetPosition(Vector3(12.5f, 20.0f, 0.0f)); }},
        {"off the parent's edge", [](ComponentWindow& w) { w.SetPosition(Vector3(-30.0f, 20.0f, 0.0f)); }},
        {"rotation", [](ComponentWindow& w)
         { w.SetProperty<ComponentRotation>("rotation", ComponentRotation(0.0f, 0.0f, 10.0f)); }},
        {"scale", [](ComponentWindow& w) { w.SetProperty<Vector3>("scale", Vector3(1.5f, 1.0f, 1.0f)); }},
        {"origin", [](ComponentWindow& w) { w.SetProperty<bool>("originFromCenter", true); }},
        {"colour", [](ComponentWindow& w) { w.SetProperty<Colour>("colour", Colour(255, 128, 255, 100)); }},
        {"border scale", [](ComponentWindow& w) { w.SetProperty<float>("componentscale", 0.5f); }},
        {"scale if too small",
         [](ComponentWindow& w)
         {
             // The window is narrowed first because at 100 wide the borders fit and shrinking
             // would make no difference. At 20 the factor is 20 / 32 = 0.625.
             w.SetProperty<float>("width", 20.0f);
             w.SetProperty<bool>("scaleIfTooSmall", true);
         }},
        {"texture area",
         [](ComponentWindow& w) { w.SetProperty<Vector2>("texCoordPos", Vector2(0.5f, 0.0f)); }},
        {"texture size",
         [](ComponentWindow& w) { w.SetProperty<Vector2>("texCoordSize", Vector2(0.5f, 0.5f)); }},
        {"segmentation", [](ComponentWindow& w) { w.SetProperty<AsciiString>("smetafile", "ui/seg.xml"); }},
        {"parent moved",
         [](ComponentWindow& w) {
             // This change goes through the parent, which is why each window has a parent of its
             // own; with a shared one, changing one window would move the other too.
             w.GetParent()->Cast<ComponentVisual>()->SetPosition({-40, 0, 0});
         }},
        {"parent narrower", [](ComponentWindow& w) { w.GetParent()->SetProperty<float>("width", 60.0f); }},
    };
    // A window at (10, 20), 100 x 40, in a 200 x 200 parent of its own.
    const auto windowInFrame = [&](const char* id)
    {
        // The window reaches to (110, 60), well inside 200 x 200, so the parent cuts nothing off
        // until a change moves or narrows something.
        ComponentVisual* frame = Visual(screen, id);
        frame->SetProperty<float>("width", 200.0f);
        frame->SetProperty<float>("height", 200.0f);
        ComponentWindow* window = Add(frame, "w", "ComponentWindow")->Cast<ComponentWindow>();
        window->SetPosition(Vector3(10.0f, 20.0f, 0.0f));
        window->SetProperty<float>("width", 100.0f);
        window->SetProperty<float>("height", 40.0f);
        window->SetTextOrTexture(AsciiString("placeholder"));
        window->FinishLoading();
        return window;
    };
    for (const auto& [what, change] : changes)
    {
        ComponentWindow* laidOut = windowInFrame("laid out");
        // The first frame lays the window out; the second finds nothing changed and can keep that
        // layout. The change then meets a kept layout, where a forgotten dependency would leave
        // the old triangles in place.
        Frame();
        Frame();
        // A copy and not a reference, because the frame after the change rebuilds the window's own
        // list.
        const std::vector<QUADCUSTOMVERTEX> before = laidOut->GetTriangles();
        ASSERT_FALSE(before.empty()) << what;
        change(*laidOut);
        Frame();

        ComponentWindow* made = windowInFrame("made");
        // Applied before this window's first frame, so it has no earlier layout that could be
        // kept.
        change(*made);
        Frame();
        // Guards the comparison that follows: if a change had no effect, two equal lists would
        // prove nothing.
        EXPECT_NE(made->GetTriangles(), before) << what << ": the change shows";
        // Compared exactly, without a tolerance, since both windows should go through the same
        // arithmetic from the same state.
        EXPECT_EQ(laidOut->GetTriangles(), made->GetTriangles()) << what;
        ASSERT_EQ(laidOut->GetBatches().size(), made->GetBatches().size()) << what;
        for (size_t i = 0; i < made->GetBatches().size(); ++i)
        {
            EXPECT_EQ(laidOut->GetBatches()[i].vertexCount, made->GetBatches()[i].vertexCount) << what;
            EXPECT_EQ(laidOut->GetBatches()[i].blendMode, made->GetBatches()[i].blendMode) << what;
        }
        // Both parents are removed so that the next change starts without the windows of this one.
        Delete(laidOut->GetParent());
        Delete(made->GetParent());
    }
}
