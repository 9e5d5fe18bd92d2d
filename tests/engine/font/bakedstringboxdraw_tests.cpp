// Word-wrapped text boxes drawn through the 2D batch on the EGL pbuffer and read back: three centred lines
// with stroke and shadow layers cut by a hull exactly at its edge, a box that shrinks to the next permitted
// size drawing as a box built at that size, and the same pixels after the GL context is rebuilt and after
// the fonts are reloaded; clipping to the box and to a rectangle that stays put while the box moves, and
// drawing under a matrix or a scale.
#include "engine/containers/colour.h"
#include "engine/font/bakedstringbox.h"
#include "engine/font/fancybakedstring.h"
#include "tests/engine/font/fontdrawfixture.h"

#include <cmath>

using namespace Vellum;
using VellumTest::kHeight;
using VellumTest::kTolerance;
using VellumTest::kWidth;
using VellumTest::Picture;
using VellumTest::ReportCapture;
using VellumTest::SamePicture;

namespace
{
constexpr const char* kText = "Slice the ripe melon before it lands";
constexpr s32 kBoxWidth = 160; // three lines of kText at 14 pixels
constexpr s32 kBoxHeight = 60;
const Vector3 kBoxCorner(48.0f, 62.0f, 0.0f); // top-left, so the box spans rows 2 to 62

class TextBoxDraw : public VellumTest::BakedStringDraw
{
protected:
    // Three lines of 14-pixel text, centred, with a 1-pixel stroke and a soft 2-pixel shadow moved sideways.
    std::unique_ptr<BakedStringBox> StyledBox()
    {
        auto box = std::make_unique<BakedStringBox>(m_font, 14.0f, kBoxWidth, kBoxHeight,
                                                    BakedStringBox::kAlignCentre, 3, 2);
        box->SetStroke(1.0f, Colour(255, 255, 255, 160));
        box->SetDropShadow(2.0f, Colour(255, 255, 255, 120), Vector3(2.0f, 0.0f, 0.0f),
                           FancyBakedString::kSoftShadow);
        box->SetText(kText);
        box->SetPosition(kBoxCorner, false);
        box->Update();
        return box;
    }

    Picture DrawnBox(BakedStringBox& box)
    {
        return Drawn([&] { box.Draw(1.0f, 0.0f, false); });
    }

    // Every pixel from row edge (picture rows, y up) to below row top as in whole, every pixel below edge
    // dark, with lit pixels right on both sides of the edge in the whole picture and on its upper side in the
    // clipped one.
    static void ExpectCutAtRow(const Picture& clipped, const Picture& whole, int edge, int top = kHeight)
    {
        int litBelow = 0;
        int litOnEdge = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const size_t i = size_t(y) * kWidth + size_t(x);
                if (y >= top)
                {
                    continue;
                }
                if (y >= edge)
                {
                    ASSERT_NEAR(clipped.red[i], whole.red[i], kTolerance) << "pixel " << x << ", " << y;
                    litOnEdge += y == edge && clipped.red[i] > 8.0f ? 1 : 0;
                }
                else
                {
                    ASSERT_LE(clipped.red[i], float(kTolerance)) << "pixel " << x << ", " << y;
                    litBelow += y == edge - 1 && whole.red[i] > 8.0f ? 1 : 0;
                }
            }
        }
        EXPECT_GT(litOnEdge, 0) << "the hull does not cut through glyphs";
        EXPECT_GT(litBelow, 0) << "the hull does not cut through glyphs";
    }
};
} // namespace

TEST_F(TextBoxDraw, ThreeCentredLinesWithStrokeAndShadowStopExactlyAtAHullThroughTheMiddleLine)
{
    const std::unique_ptr<BakedStringBox> box = StyledBox();
    ASSERT_EQ(box->GetLines().size(), 3u) << "the text should wrap to three lines in the box";
    EXPECT_EQ(box->GetFittedFontSize(), 14.0f);
    const Picture whole = DrawnBox(*box);

    // Centred in the box (the shadow leans 2 pixels right).
    const std::array<int, 4> lit = whole.LitBox();
    EXPECT_NEAR((lit[0] + lit[2]) / 2.0f, kBoxCorner.x + kBoxWidth / 2.0f, 3.0f);
    EXPECT_NEAR((lit[1] + lit[3]) / 2.0f, kBoxCorner.y - kBoxHeight / 2.0f, 4.0f);

    // A hull in the box's UI frame (y downwards from its top) that keeps what lies above the middle of
    // line 1.
    const FancyBakedString& middle = *box->GetLines()[1];
    const VellumRectangleT<s32> b = middle.GetMainText()->GetBounds();
    const float cut = std::trunc(-(middle.m_lineOffset.y + float(b.top + b.bottom) / 2.0f));
    const std::vector<Plane2D> hull = {Plane2D(Vector2(0.0f, -1.0f), -cut),
                                       Plane2D(Vector2(1.0f, 0.0f), -1000.0f)};
    const FancyBakedString* before = box->GetLines()[0].get();
    box->SetClipHull(&hull, nullptr);
    EXPECT_FALSE(box->IsContentDirty()) << "clipping needs no rebuild";
    const Picture clipped = DrawnBox(*box);
    EXPECT_EQ(box->GetLines()[0].get(), before);
    ExpectCutAtRow(clipped, whole, int(kBoxCorner.y - cut));

    // The same after the GL context is rebuilt (the atlas pages are uploaded again).
    {
        ReportCapture quiet;
        m_display->RebuildWindow();
    }
    ASSERT_TRUE(m_display->IsContextReady());
    Simple2DSystem::GetInstance()->Init(1, nullptr);
    EXPECT_TRUE(SamePicture(DrawnBox(*box), clipped));

    // And after a font reload, which drops every glyph: the lines bake again and are clipped again.
    {
        ReportCapture quiet;
        m_fonts.ReloadAllFonts();
    }
    EXPECT_TRUE(SamePicture(DrawnBox(*box), clipped));

    // No hull: the whole text again.
    box->SetClipHull(nullptr, nullptr);
    EXPECT_TRUE(SamePicture(DrawnBox(*box), whole));
}

TEST_F(TextBoxDraw, ClippingToTheBoxCutsAtItsBottomEdge)
{
    // A box too short for its three lines, clipped to itself: nothing lands below its bottom edge (nor above
    // its top, where the first line's image margin reaches).
    auto box =
        std::make_unique<BakedStringBox>(m_font, 14.0f, kBoxWidth, 30, BakedStringBox::kAlignTop, 3, 2);
    box->SetText(kText);
    box->SetPosition(kBoxCorner, false);
    const Picture whole = DrawnBox(*box);
    box->SetClipToBox(true);
    ExpectCutAtRow(DrawnBox(*box), whole, int(kBoxCorner.y) - 30, int(kBoxCorner.y));
}

TEST_F(TextBoxDraw, ABoxThatDoesNotFitDrawsAtTheNextPermittedSize)
{
    const std::vector<float> permitted = {10.0f, 12.0f, 14.0f};
    const auto make = [&](float size, s32 lineSpacing, const std::vector<float>* sizes)
    {
        // Step mode, so that both boxes place their lines by the step alone.
        // Three lines at 14 pixels, two at 12.
        auto box = std::make_unique<BakedStringBox>(
            m_font, size, 185, kBoxHeight, BakedStringBox::kAlignHCentre | BakedStringBox::kAlignStep, 2,
            lineSpacing, sizes);
        box->SetText(kText);
        box->SetPosition(kBoxCorner, false);
        box->Update();
        return box;
    };
    const std::unique_ptr<BakedStringBox> shrunk = make(14.0f, 2, &permitted);
    ASSERT_EQ(shrunk->GetFittedFontSize(), 12.0f) << "three lines at 14, two at 12";
    ASSERT_EQ(shrunk->GetLines().size(), 2u);
    EXPECT_EQ(shrunk->GetLines()[0]->GetMainText()->GetSize(), 12.0f);

    // Drawn as a box asked for 12 in the first place whose lines are one pixel closer: the shrunk box's step
    // is 2 - (14 - 12) / 2 + 12 = 13.
    const std::unique_ptr<BakedStringBox> direct = make(12.0f, 1, nullptr);
    ASSERT_EQ(direct->GetFittedFontSize(), 12.0f);
    const Picture drawn = DrawnBox(*shrunk);
    EXPECT_TRUE(SamePicture(drawn, DrawnBox(*direct)));
    EXPECT_FALSE(SamePicture(drawn, DrawnBox(*make(14.0f, 2, nullptr))));

    // The same after the GL context is rebuilt.
    {
        ReportCapture quiet;
        m_display->RebuildWindow();
    }
    ASSERT_TRUE(m_display->IsContextReady());
    Simple2DSystem::GetInstance()->Init(1, nullptr);
    EXPECT_TRUE(SamePicture(DrawnBox(*shrunk), drawn));
}

TEST_F(TextBoxDraw, AClipRectangleStaysWhereItIsWhenTheBoxMoves)
{
    const auto make = [&](const Vector3& corner)
    {
        auto box = std::make_unique<BakedStringBox>(m_font, 14.0f, kBoxWidth, kBoxHeight,
                                                    BakedStringBox::kAlignTop, 3, 2);
        box->SetText(kText);
        box->SetPosition(corner, false);
        return box;
    };
    const std::unique_ptr<BakedStringBox> box = make(kBoxCorner);
    const Picture whole = DrawnBox(*box);
    // In draw coordinates: its top far above the target, its bottom edge on row 32.
    box->SetClipRect(0, 100, kWidth, 68);
    ExpectCutAtRow(DrawnBox(*box), whole, 32);

    // Eight pixels lower, the text is cut on the same row.
    const Vector3 lower = kBoxCorner - Vector3(0.0f, 8.0f, 0.0f);
    box->SetPosition(lower, false);
    EXPECT_TRUE(box->IsLayoutDirty());
    ExpectCutAtRow(DrawnBox(*box), DrawnBox(*make(lower)), 32);
}

TEST_F(TextBoxDraw, AMatrixOrAScalePlacesTheLinesAlike)
{
    auto box = std::make_unique<BakedStringBox>(m_font, 12.0f, 60, 20, BakedStringBox::kAlignCentre, 1, 0);
    box->SetText("Kiwi");
    box->SetPosition(Vector3(60.0f, 50.0f, 0.0f), false);
    const Picture scaled = Drawn([&] { box->Draw(Vector2(2.0f, 2.0f), 0.0f, false); });
    Matrix44 twice(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    EXPECT_TRUE(SamePicture(Drawn([&] { box->Draw(twice); }), scaled));

    // About the centre, the text grows around where it was.
    const std::array<int, 4> plain = DrawnBox(*box).LitBox();
    const std::array<int, 4> grown = Drawn([&] { box->Draw(Vector2(2.0f, 2.0f), 0.0f, true); }).LitBox();
    EXPECT_GT(grown[2] - grown[0], 2 * (plain[2] - plain[0]) - 3);
    EXPECT_NEAR(grown[0] + grown[2], plain[0] + plain[2], 3);
    EXPECT_NEAR(grown[1] + grown[3], plain[1] + plain[3], 3);
}

TEST_F(TextBoxDraw, TheDebugOutlineFramesTheBox)
{
    auto box = std::make_unique<BakedStringBox>(m_font, 12.0f, 100, 30, BakedStringBox::kAlignCentre, 1, 0);
    box->SetText("Kiwi");
    box->SetPosition(Vector3(20.5f, 50.5f, 0.0f), false);
    BakedStringBox::s_drawOutlines = true;
    const Picture framed = DrawnBox(*box);
    BakedStringBox::s_drawOutlines = false;
    const auto lit = [&](int x, int y) { return framed.red[size_t(y) * kWidth + size_t(x)] > 128.0f; };
    // Corners at (20.5, 50.5) and (121.5, 19.5): the lines run along those pixel centres.
    for (int x = 21; x < 121; x += 10)
    {
        EXPECT_TRUE(lit(x, 50) && lit(x, 19)) << "column " << x;
    }
    for (int y = 21; y < 50; y += 7)
    {
        EXPECT_TRUE(lit(20, y) && lit(121, y)) << "row " << y;
    }
    EXPECT_FALSE(lit(10, 35));
    EXPECT_FALSE(lit(130, 35));
}
