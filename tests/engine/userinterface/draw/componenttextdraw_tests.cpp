// Text components drawn by their layer on the EGL pbuffer in DejaVu Sans and read back: glyphs land inside
// the rectangle where the alignment puts them, a clipping parent cuts them, a turned component turns its
// text, arc text curves about the rectangle's centre, string-table text shows the table's string, and nearly
// transparent text is not drawn.
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/matrixstack.h"
#include "engine/font/fontinterface.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentrotation.h"
#include "tests/engine/userinterface/componenttexttesting.h"
#include "tests/engine/userinterface/draw/uipbuffertest.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Vellum;

namespace
{
constexpr int kTextLayer = 3;

// Smallest box of lit pixels in UI coordinates (y down), inclusive; empty when left > right.
struct LitBox
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return left > right; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

class ComponentTextDrawTest : public VellumTest::UIPbufferTest<VellumTest::UITextTest>
{
protected:
    void SetUp() override
    {
        UIPbufferTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        screen->SetLayer(kTextLayer);
    }

    // One update, the glyph pages uploaded, and the layer drawn on black.
    void Render()
    {
        Frame();
        FontInterface::GetInstance().UpdateAtlas();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->DrawLayer(kTextLayer, &kFullDepthRange, true, false);
    }

    // Pixels whose red exceeds threshold, in UI coordinates.
    static LitBox Lit(int threshold = 100)
    {
        const int w = VellumTest::kPbufferWidth;
        const int h = VellumTest::kPbufferHeight;
        std::vector<unsigned char> rgba(size_t(w * h * 4));
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        LitBox box;
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                if (rgba[size_t((y * w + x) * 4)] > threshold)
                {
                    const int uiY = h - 1 - y;
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, uiY);
                    box.bottom = std::max(box.bottom, uiY);
                }
            }
        }
        return box;
    }

    // Plain white text of size 12 without stroke or shadow.
    ComponentText* Plain(Component* parent, const char* text, const char* alignment, float x, float y,
                         float w, float h, float size = 12.0f)
    {
        ComponentText* t = Text(parent, "t", text, size, w, h, x, y);
        t->SetProperty<float>("strokeSize", 0.0f);
        t->SetProperty<float>("softShadowSize", 0.0f);
        t->SetProperty<AsciiString>("alignment", alignment);
        return t;
    }
};
} // namespace

// The pbuffer is 64 x 32 pixels; the workspace is its size, so design units are pixels.
TEST_F(ComponentTextDrawTest, GlyphsLandWhereTheAlignmentPutsThem)
{
    ComponentText* t = Plain(screen, "HI", "topleft", 4.0f, 2.0f, 56.0f, 28.0f);
    Render();
    const LitBox top = Lit();
    ASSERT_FALSE(top.Empty()) << "nothing drawn";
    EXPECT_GE(top.left, 4);
    EXPECT_LE(top.left, 7) << "left aligned";
    EXPECT_GE(top.top, 2);
    EXPECT_LE(top.top, 3) << "the first line's glyph top on the rectangle's top";
    EXPECT_GT(top.Width(), 8);

    // Bottom: the line sits a line height (size 12 + spacing 1) above the bottom of the 28-high area.
    t->SetProperty<AsciiString>("alignment", "bottomleft");
    Render();
    const LitBox bottom = Lit();
    ASSERT_FALSE(bottom.Empty());
    EXPECT_EQ(bottom.top - top.top, 15);
    EXPECT_EQ(bottom.left, top.left);
    EXPECT_LE(bottom.bottom, 30);

    // Right: the line ends at the rectangle's right edge.
    t->SetProperty<AsciiString>("alignment", "topright");
    Render();
    const LitBox right = Lit();
    ASSERT_FALSE(right.Empty());
    EXPECT_LE(right.right, 59);
    EXPECT_GE(right.right, 55);
    EXPECT_EQ(right.top, top.top);
    EXPECT_EQ(right.Width(), top.Width());
}

TEST_F(ComponentTextDrawTest, AClippingParentCutsTheText)
{
    ComponentVisual* parent = Visual(screen, "parent");
    parent->SetPosition(Vector3(4.0f, 2.0f, 0.0f));
    parent->SetProperty<float>("width", 24.0f);
    parent->SetProperty<float>("height", 28.0f);
    Plain(parent, "WWWW", "topleft", 0.0f, 0.0f, 200.0f, 28.0f);
    Render();
    const LitBox clipped = Lit();
    ASSERT_FALSE(clipped.Empty());
    EXPECT_LE(clipped.right, 27) << "nothing beyond the parent's right edge";
    EXPECT_GE(clipped.right, 25) << "the glyph crossing the edge is drawn up to it";

    parent->SetProperty<bool>("clipsChildren", false);
    Render();
    EXPECT_GT(Lit().right, 40) << "unclipped, the text runs on";

    parent->SetProperty<bool>("clipsChildren", true);
    parent->SetPosition(Vector3(-100.0f, 2.0f, 0.0f)); // the text wholly outside the parent
    Render();
    EXPECT_TRUE(Lit().Empty());
}

TEST_F(ComponentTextDrawTest, ATurnedComponentTurnsItsText)
{
    ComponentText* t = Plain(screen, "HHH", "topleft", 4.0f, 4.0f, 56.0f, 20.0f, 10.0f);
    Render();
    const LitBox flat = Lit();
    ASSERT_FALSE(flat.Empty());
    ASSERT_GT(flat.Width(), flat.Height());

    // A quarter turn: the x axis turns towards the negative y axis, so the line runs upwards from the
    // origin, and the glyphs, below the rectangle's top edge, stand to its right.
    t->SetPosition(Vector3(20.0f, 31.0f, 0.0f));
    t->SetProperty<ComponentRotation>("rotation", ComponentRotation(0.0f, 0.0f, 90.0f));
    Render();
    const LitBox turned = Lit();
    ASSERT_FALSE(turned.Empty());
    EXPECT_NEAR(turned.Height(), flat.Width(), 2);
    EXPECT_NEAR(turned.Width(), flat.Height(), 2);
    EXPECT_LE(turned.bottom, 31);
    EXPECT_GE(turned.left, 20);
}

// The arc's circle is centred on the rectangle's centre (32, 16): a positive radius bends the text over
// the top of it, a negative one under the bottom; either way the text is centred on it horizontally.
TEST_F(ComponentTextDrawTest, ArcTextCurvesAboutTheRectanglesCentre)
{
    ComponentText* t = Plain(screen, "MELON", "topleft", 0.0f, 0.0f, 64.0f, 32.0f, 10.0f);
    t->SetProperty<bool>("clipsChildren", false);
    t->SetProperty<float>("radius", 8.0f);
    Render();
    const LitBox over = Lit(0);
    ASSERT_FALSE(over.Empty()) << "nothing drawn";
    EXPECT_LE(over.bottom, 16);
    EXPECT_NEAR(0.5f * float(over.left + over.right), 32.0f, 2.0f);

    t->SetProperty<float>("radius", -8.0f);
    Render();
    const LitBox under = Lit(0);
    ASSERT_FALSE(under.Empty()) << "nothing drawn";
    EXPECT_GE(under.top, 16);
    EXPECT_NEAR(0.5f * float(under.left + under.right), 32.0f, 2.0f);

    // Moved right by 10: the text follows the rectangle.
    t->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    Render();
    const LitBox moved = Lit(0);
    EXPECT_EQ(moved.left - under.left, 10);
    EXPECT_EQ(moved.top, under.top);
}

TEST_F(ComponentTextDrawTest, NearlyTransparentTextIsNotDrawn)
{
    ComponentText* t = Plain(screen, "HI", "topleft", 4.0f, 2.0f, 56.0f, 28.0f);
    t->SetProperty<Colour>("colour", Colour(255, 255, 255, 13));
    Render();
    EXPECT_TRUE(Lit(0).Empty()) << "alpha 13";
    t->SetProperty<Colour>("colour", Colour(255, 255, 255, 14));
    Render();
    EXPECT_FALSE(Lit(0).Empty()) << "alpha 14";
}

// A line cut by its box (the descenders below a short box) keeps following its colour: a text clipped while
// it faded in is drawn at its full colour once the fade ends, not at the alpha it had when it was cut.
TEST_F(ComponentTextDrawTest, AClippedTextTakesTheColoursSetAfterItWasCut)
{
    ComponentText* t = Plain(screen, "Hgy", "topleft", 4.0f, 2.0f, 56.0f, 11.0f);
    t->SetProperty<Colour>("colour", Colour(255, 255, 255, 60));
    for (int frame = 0; frame < 3; ++frame) // the placement settles: the cut lines are kept from then on
    {
        Render();
    }
    const LitBox faint = Lit(20);
    ASSERT_FALSE(faint.Empty()) << "nothing drawn";
    EXPECT_LE(faint.bottom, 12) << "the descenders are cut at the box's bottom";
    EXPECT_TRUE(Lit(100).Empty()) << "alpha 60 on black";

    t->SetProperty<Colour>("colour", Colour(255, 255, 255, 255));
    Render();
    const LitBox full = Lit(200);
    EXPECT_FALSE(full.Empty()) << "the whole colour once the alpha is full";
    EXPECT_LE(full.bottom, 12) << "still cut";
}

TEST_F(ComponentTextDrawTest, LocalisedTextDrawsTheTablesString)
{
    ComponentText* t = Plain(screen, "HI", "topleft", 4.0f, 2.0f, 56.0f, 28.0f);
    Render();
    const LitBox plain = Lit();
    ASSERT_FALSE(plain.Empty());

    ui->SetDefaultStringTable(AddTable("main", {{"GREETING", "HI"}, {"WIDE", "HIHI"}}));
    t->SetText("GREETING");
    t->SetProperty<bool>("localiseText", true);
    Render();
    const LitBox localised = Lit();
    EXPECT_EQ(localised.left, plain.left);
    EXPECT_EQ(localised.right, plain.right);
    EXPECT_EQ(localised.top, plain.top);

    t->SetText("WIDE");
    Render();
    EXPECT_GT(Lit().right, plain.right + 8);
}

// Text wholly inside its hull whose shadow crosses it: the shadow decides, and is cut at the edge.
TEST_F(ComponentTextDrawTest, AShadowCrossingTheHullIsClipped)
{
    ComponentVisual* parent = Visual(screen, "parent");
    parent->SetPosition(Vector3(4.0f, 2.0f, 0.0f));
    parent->SetProperty<float>("width", 40.0f);
    parent->SetProperty<float>("height", 28.0f);
    ComponentText* t = Plain(parent, "HI", "topleft", 0.0f, 0.0f, 40.0f, 28.0f);
    t->SetProperty<float>("softShadowSize", 1.0f);
    t->SetProperty<Colour>("softShadowColour", Colour(255, 255, 255, 255));
    t->SetProperty<Vector3>("softShadowOffset", Vector3(30.0f, 0.0f, 0.0f));
    Render();
    const LitBox clipped = Lit(20);
    ASSERT_FALSE(clipped.Empty());
    EXPECT_LE(clipped.right, 43) << "the shadow stops at the hull's right edge";
    EXPECT_GE(clipped.right, 40) << "the shadow is drawn up to it";

    parent->SetProperty<bool>("clipsChildren", false);
    t->SetProperty<bool>("clipsChildren", false);
    Render();
    EXPECT_GT(Lit(20).right, 48) << "unclipped, the shadow reaches past the edge";
}

// The template the build copies into the data folder names every property of the class with its type.
TEST_F(ComponentTextDrawTest, TheTemplateFileDefinesEveryProperty)
{
    ComponentDefinition* definition = ui->GetComponentDefinition("ComponentText");
    ASSERT_NE(definition, nullptr);
    const char* strings[] = {"text", "fontName", "alignment", "clip", "colourisation"};
    const char* floats[] = {"radius",    "fontSize",   "strokeSize",   "softShadowSize", "innerGlowSize",
                            "bevelSize", "bevelDepth", "bevelAzimuth", "bevelZenith"};
    const char* ints[] = {"maxLines",        "verticalSpacing", "horizontalSpacing",
                          "dropShadowStyle", "MaxArcDegrees",   "marginsTop",
                          "marginsBottom",   "marginsLeft",     "marginsRight"};
    const char* colours[] = {"insideColour",    "outsideColour",   "strokeColour",   "softShadowColour",
                             "innerGlowColour", "bevelColourA",    "bevelColourB",   "metallicColourA",
                             "metallicColourB", "metallicColourC", "metallicColourD"};
    const char* bools[] = {"bevelEnabled",    "localiseText",        "useGradient",
                           "confineToHeight", "useMetallicGradient", "alignToFontMeshBounds"};
    for (const char* name : strings)
    {
        EXPECT_NE(definition->FindPropertyDefinition<AsciiString>(name), nullptr) << name;
    }
    for (const char* name : floats)
    {
        EXPECT_NE(definition->FindPropertyDefinition<float>(name), nullptr) << name;
    }
    for (const char* name : ints)
    {
        EXPECT_NE(definition->FindPropertyDefinition<int>(name), nullptr) << name;
    }
    for (const char* name : colours)
    {
        EXPECT_NE(definition->FindPropertyDefinition<Colour>(name), nullptr) << name;
    }
    for (const char* name : bools)
    {
        EXPECT_NE(definition->FindPropertyDefinition<bool>(name), nullptr) << name;
    }
    EXPECT_NE(definition->FindPropertyDefinition<Vector3>("softShadowOffset"), nullptr);
}
