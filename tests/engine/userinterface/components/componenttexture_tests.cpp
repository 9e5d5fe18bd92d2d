// The texture and sprite-sheet components without a GL context: texture-coordinate ranges, sprite cells and
// their quads, blend modes, which loader each reference goes to, refused and damaged references, and when a
// reference is resolved. Drawing, atlases and SVG images are in the draw tests.
#include "engine/userinterface/components/componentsprite.h"
#include "engine/userinterface/components/componenttexture.h"

#include "tests/engine/userinterface/componentvisualtesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using V2 = Vector2T<float>;

// Fixture for both component types. Make fixes where the rectangle lies, and ExpectQuadCoordinates
// finds its corners by those same numbers, so the two have to change together.
class UITextureTest : public VellumTest::UIVisualTest
{
protected:
    // T has to fit the type name passed in, since the component is created from the string and
    // only then cast. Position and size are set before FinishLoading, as a loaded definition would
    // have them. At (10, 20) and 40 by 20 in size, the rectangle's opposite corners are (10, 20)
    // and (50, 40).
    template <typename T> T* Make(const char* type, const char* id)
    {
        ComponentVisual* component = Add(screen, id, type)->Cast<ComponentVisual>();
        component->SetPosition(Vector3(10.0f, 20.0f, 0.0f));
        component->SetProperty<float>("width", 40.0f);
        component->SetProperty<float>("height", 20.0f);
        component->FinishLoading();
        return component->Cast<T>();
    }
    ComponentTexture* Texture(const char* id = "t") { return Make<ComponentTexture>("ComponentTexture", id); }
    ComponentSprite* Sprite(const char* id = "s") { return Make<ComponentSprite>("ComponentSprite", id); }

    // The draw list's texture coordinates at the rectangle's top-left and bottom-right corners.
    static void ExpectQuadCoordinates(const ComponentTexture* c, V2 topLeft, V2 bottomRight,
                                      const std::string& what)
    {
        const auto& list = c->GetDrawList();
        // ASSERT_EQ leaves only this helper, so a wrong vertex count is reported and the calling
        // test goes on to its next case. The text in what is then the only clue to which case
        // failed.
        ASSERT_EQ(list.size(), 4u) << what;
        // Without these flags a quad drawn somewhere else would match no vertex, and the loop
        // would pass having compared nothing.
        bool sawTopLeft = false;
        bool sawBottomRight = false;
        for (const QUADCUSTOMVERTEX& v : list)
        {
            // Exact float comparison works here because the corners are small whole numbers, which
            // a float holds exactly. The coordinates themselves come from divisions and get a
            // tolerance.
            if (v.x == 10.0f && v.y == 20.0f)
            {
                sawTopLeft = true;
                EXPECT_NEAR(v.u, topLeft.x, 1e-6f) << what;
                EXPECT_NEAR(v.v, topLeft.y, 1e-6f) << what;
            }
            if (v.x == 50.0f && v.y == 40.0f)
            {
                sawBottomRight = true;
                EXPECT_NEAR(v.u, bottomRight.x, 1e-6f) << what;
                EXPECT_NEAR(v.v, bottomRight.y, 1e-6f) << what;
            }
        }
        EXPECT_TRUE(sawTopLeft && sawBottomRight) << what;
    }
};
} // namespace

TEST_F(UITextureTest, TextureCoordinatesAreThePropertiesDividedByTheRange)
{
    struct Case
    {
        V2 range, pos, size;
        V2 expectedPos, expectedSize;
    };
    // Position and size are each divided by the range, axis by axis. With range (4, 2), position
    // (1, 1) becomes (0.25, 0.5) and size (2, 1) becomes (0.5, 0.5). A negative range keeps its
    // sign: in the last case u runs from -0.5 to -1, which mirrors the image horizontally.
    const Case cases[] = {
        {{1, 1}, {0, 0}, {1, 1}, {0, 0}, {1, 1}},
        {{256, 0}, {64, 10}, {128, 5}, {0.25f, 0}, {0.5f, 0}}, // a range of 0 gives 0, not a division
        {{4, 2}, {1, 1}, {2, 1}, {0.25f, 0.5f}, {0.5f, 0.5f}},
        {{-2, 2}, {1, 1}, {1, 1}, {-0.5f, 0.5f}, {-0.5f, 0.5f}},
    };
    // One component serves all the cases, so each one also tests that changed properties replace
    // the values of the case before.
    ComponentTexture* t = Texture();
    for (const Case& k : cases)
    {
        t->SetProperty<V2>("texCoordRange", k.range);
        t->SetProperty<V2>("texCoordPos", k.pos);
        t->SetProperty<V2>("texCoordSize", k.size);
        const std::string what = "range " + std::to_string(k.range.x) + "," + std::to_string(k.range.y);
        // The getters are checked before any frame has run, so they have to follow the properties
        // at once; only the quad waits for the update.
        EXPECT_EQ(t->GetTexCoordPos(), k.expectedPos) << what;
        EXPECT_EQ(t->GetTexCoordSize(), k.expectedSize) << what;
        // A change of the coordinates rebuilds the quad on the next update.
        Frame();
        ExpectQuadCoordinates(t, k.expectedPos, k.expectedPos + k.expectedSize, what);
    }
}

TEST_F(UITextureTest, ASpriteShowsTheCellOfItsCurrentFrame)
{
    struct Case
    {
        int columns, rows, frames, current;
        V2 pos, size;
    };
    // Cells are counted row by row from the top left: the column is the index modulo the columns,
    // the row is the index divided by them. Frame 5 of a 4 x 2 sheet is column 1, row 1, so it
    // starts at (1/4, 1/2). Frames outside the count wrap in both directions: with 6 in use, 7
    // becomes 1 and -8 becomes -8 + 12 = 4, which is column 0, row 1. A count of -1 puts all 8
    // cells in use.
    const Case cases[] = {
        {4, 2, -1, 5, {0.25f, 0.5f}, {0.25f, 0.5f}},  // column 1, row 1
        {4, 2, 6, 7, {0.25f, 0.0f}, {0.25f, 0.5f}},   // frame 7 of 6 in use: index 1
        {4, 2, -1, -1, {0.75f, 0.5f}, {0.25f, 0.5f}}, // counts back from the last cell
        {4, 2, 6, -8, {0.0f, 0.5f}, {0.25f, 0.5f}},   // -8 of 6 frames in use: frame 4
        {4, 2, 20, 9, {0.25f, 0.0f}, {0.25f, 0.5f}},  // more frames than cells: the cells count
        {4, 2, 0, 5, {0.0f, 0.0f}, {1.0f, 1.0f}},     // invalid sheets show the whole image
        {0, 2, -1, 5, {0.0f, 0.0f}, {1.0f, 1.0f}},    {4, -1, -1, 5, {0.0f, 0.0f}, {1.0f, 1.0f}},
        {4, 2, -2, 5, {0.0f, 0.0f}, {1.0f, 1.0f}},
    };
    ComponentSprite* s = Sprite();
    for (const Case& k : cases)
    {
        // All four sheet properties are written for every case, because the sprite is reused and
        // would otherwise keep a value from the previous one.
        s->SetProperty<int>("spriteSheetColumns", k.columns);
        s->SetProperty<int>("spriteSheetRows", k.rows);
        s->SetProperty<int>("spriteSheetFrameCount", k.frames);
        s->SetProperty<int>("spriteSheetCurrentFrame", k.current);
        const std::string what = std::to_string(k.columns) + "x" + std::to_string(k.rows) + " frames " +
                                 std::to_string(k.frames) + " current " + std::to_string(k.current);
        EXPECT_EQ(s->GetTexCoordPos(), k.pos) << what;
        EXPECT_EQ(s->GetTexCoordSize(), k.size) << what;
        Frame();
        ExpectQuadCoordinates(s, k.pos, k.pos + k.size, what);
    }

    // The cell sits inside the texture-coordinate area.
    s->SetProperty<int>("spriteSheetColumns", 2);
    s->SetProperty<int>("spriteSheetRows", 2);
    s->SetProperty<int>("spriteSheetFrameCount", -1);
    s->SetProperty<int>("spriteSheetCurrentFrame", 3);
    // The area is position (4, 0) / 8 = (0.5, 0) and size (4, 4) / 8 = (0.5, 0.5). Frame 3 of the
    // 2 x 2 sheet is column 1, row 1, half the area in on both axes: 0.5 + 0.5 * 0.5 = 0.75 and 0
    // + 0.5 * 0.5 = 0.25. The cell is half the area's size, 0.25 each way.
    s->SetProperty<V2>("texCoordRange", V2(8, 8));
    s->SetProperty<V2>("texCoordPos", V2(4, 0));
    s->SetProperty<V2>("texCoordSize", V2(4, 4));
    EXPECT_EQ(s->GetTexCoordPos(), V2(0.75f, 0.25f));
    EXPECT_EQ(s->GetTexCoordSize(), V2(0.25f, 0.25f));
}

TEST_F(UITextureTest, AFrameSetBeforeLoadingFinishesIsShownByTheFirstUpdate)
{
    // Built by hand instead of through Sprite(), which would call FinishLoading before the sheet
    // properties could be set.
    ComponentSprite* s = Add(screen, "s", "ComponentSprite")->Cast<ComponentSprite>();
    s->SetPosition(Vector3(10.0f, 20.0f, 0.0f));
    s->SetProperty<float>("width", 40.0f);
    s->SetProperty<float>("height", 20.0f);
    s->SetProperty<int>("spriteSheetColumns", 2);
    // The frame count defaults to 1, which would wrap frame 1 back to frame 0; -1 puts both
    // columns in use.
    s->SetProperty<int>("spriteSheetFrameCount", -1);
    s->SetProperty<int>("spriteSheetCurrentFrame", 1);
    s->FinishLoading();
    Frame();
    ExpectQuadCoordinates(s, V2(0.5f, 0.0f), V2(1.0f, 1.0f), "before loading");
}

TEST_F(UITextureTest, BlendModeFollowsAlphaBlendingAndTheWorldAlpha)
{
    ComponentTexture* t = Texture();
    const struct
    {
        bool blending;
        u8 alpha;
        // With blending on, full alpha gives mode 0 and anything lower gives 1, zero included.
        // With blending off the mode is 2 whatever the alpha, hence the two alphas tried for it.
        int mode;
    } cases[] = {{true, 255, 0}, {true, 128, 1}, {true, 0, 1}, {false, 128, 2}, {false, 255, 2}};
    for (const auto& k : cases)
    {
        t->SetProperty<bool>("alphaBlendEnabled", k.blending);
        t->SetProperty<Colour>("colour", Colour(255, 255, 255, k.alpha));
        Frame();
        EXPECT_EQ(t->GetBlendMode(), k.mode) << k.blending << " " << int(k.alpha);
    }
}

// Where no file exists, each kind of reference shows its own loader's complaint, and nothing is held.
TEST_F(UITextureTest, EachReferenceGoesToItsLoaderAndUnsafeOnesAreRefused)
{
    // The two broken files do open, so they reach the parsing step, while the absent ones fail
    // earlier. For atlases the two failures have different messages.
    files.Put("ui/broken.svg", "<svg viewBox=\"0 0 4 4\"><rect width=\"4\"");
    // The length is given because the data contains zero bytes; built from the bare pointer, the
    // string would end at the first of them.
    files.Put("ui/broken.atlas", std::string("\x10\x00\x00\x00\x10\x00", 6));
    const struct
    {
        const char* reference;
        // The name held after the attempt is the reference with outer whitespace trimmed, and it
        // is kept even when loading fails or the path is refused. The cases also show that the svg
        // suffix is matched by case: ABSENT.SVG goes to the texture manager. The path check comes
        // before the choice of loader, so tex, svg and atlas references are refused with the same
        // message.
        const char* loadedName;
        const char* message;
    } cases[] = {
        {"ui/absent.tex", "ui/absent.tex", "TextureManager::Load - MISSING TEXTURE ui/absent.tex"},
        {"  ui/absent.tex\t", "ui/absent.tex", "TextureManager::Load - MISSING TEXTURE ui/absent.tex"},
        {"ui/ABSENT.SVG", "ui/ABSENT.SVG", "TextureManager::Load - MISSING TEXTURE ui/ABSENT.SVG"},
        {"ui/absent.svg", "ui/absent.svg", "ComponentTexture: could not load svg file: ui/absent.svg"},
        {"ui/broken.svg", "ui/broken.svg", "ComponentTexture: could not load svg file: ui/broken.svg"},
        {"ui/absent.atlas#Play", "ui/absent.atlas#Play",
         "ComponentTexture::GetAtlas> Sorry, the atlas file 'ui/absent.atlas' does not open."},
        {"ui/broken.atlas#Play", "ui/broken.atlas#Play",
         "ComponentTexture::LoadFromAtlas> Sorry, no image 'Play' in the atlas 'ui/broken.atlas'."},
        {"../ui/x.tex", "../ui/x.tex",
         "ComponentTexture::LoadTexture> Sorry, '../ui/x.tex' is not a path inside the game's data."},
        {"ui/../../x.svg", "ui/../../x.svg",
         "ComponentTexture::LoadTexture> Sorry, 'ui/../../x.svg' is not a path inside the game's data."},
        {"ui\\..\\..\\a.atlas#b", "ui\\..\\..\\a.atlas#b",
         "ComponentTexture::LoadTexture> Sorry, 'ui\\..\\..\\a.atlas#b' is not a path inside the game's "
         "data."},
        {"/etc/x.tex", "/etc/x.tex",
         "ComponentTexture::LoadTexture> Sorry, '/etc/x.tex' is not a path inside the game's data."},
        {"C:/x.tex", "C:/x.tex",
         "ComponentTexture::LoadTexture> Sorry, 'C:/x.tex' is not a path inside the game's data."},
    };
    ComponentTexture* t = Texture();
    for (const auto& k : cases)
    {
        // A fresh capture for each case, so that a message logged for an earlier reference cannot
        // satisfy this one.
        ReportCapture capture;
        t->SetProperty<AsciiString>("texture", AsciiString("")); // start from nothing
        Frame();
        t->SetTextOrTexture(AsciiString(k.reference));
        // Setting a reference only marks it; the next frame resolves it and clears the mark, also
        // when the attempt fails.
        EXPECT_TRUE(t->IsReloadPending()) << k.reference;
        Frame();
        EXPECT_FALSE(t->IsReloadPending()) << k.reference;
        EXPECT_EQ(std::string(t->GetLoadedName().c_str()), k.loadedName);
        EXPECT_TRUE(capture.MessageContains(k.message)) << k.reference << "\n" << capture.Interleaved();
        // The three places a loaded image can be held, one for each kind of reference, all have to
        // be empty.
        EXPECT_FALSE(t->GetTexture()) << k.reference;
        EXPECT_FALSE(t->GetAtlasRecord()) << k.reference;
        EXPECT_EQ(t->GetVectorImage(), nullptr) << k.reference;
        EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << k.reference << "\n"
                                                               << capture.Interleaved();
    }
}

TEST_F(UITextureTest, AnUnchangedReferenceIsNotResolvedAgainEvenAfterAFailure)
{
    ComponentTexture* t = Texture();
    {
        // The inner block ends this capture before the next one starts, so the count of logs below
        // covers the repeated reference alone.
        ReportCapture capture;
        t->SetTextOrTexture(AsciiString("ui/absent.tex"));
        Frame();
        EXPECT_TRUE(capture.MessageContains("MISSING TEXTURE"));
    }
    ReportCapture capture;
    // Different spaces around the same path: the comparison is made on the trimmed reference, so
    // this counts as unchanged. A second attempt would log the missing texture again, which is why
    // zero logs proves that none was made.
    t->SetTextOrTexture(AsciiString(" ui/absent.tex  "));
    Frame();
    EXPECT_EQ(capture.Logs(), 0u) << capture.Interleaved();
    EXPECT_EQ(std::string(t->GetLoadedName().c_str()), "ui/absent.tex");

    // Nothing is resolved before the first update, unless the component loads on finishing.
    ComponentTexture* late = Add(screen, "late", "ComponentTexture")->Cast<ComponentTexture>();
    late->SetTextOrTexture(AsciiString("ui/other.tex"));
    late->FinishLoading();
    EXPECT_TRUE(late->IsReloadPending());
    EXPECT_EQ(late->GetLoadedName().Length(), 0u);
    ComponentTexture* early = Add(screen, "early", "ComponentTexture")->Cast<ComponentTexture>();
    early->SetTextOrTexture(AsciiString("ui/other.tex"));
    // Has to be set before FinishLoading, which is where the early load happens. No frame runs
    // after it, so the cleared mark and the loaded name can only come from FinishLoading.
    early->SetProperty<bool>("loadTextureOnLoad", true);
    early->FinishLoading();
    EXPECT_FALSE(early->IsReloadPending());
    EXPECT_EQ(std::string(early->GetLoadedName().c_str()), "ui/other.tex");
}

TEST_F(UITextureTest, TheBuildersMakeBothTypesWithTheirDefaults)
{
    // Created directly by the manager and not added under the screen, so the test deletes both
    // itself at the end.
    Component* t = ui->CreateComponent("ComponentTexture");
    Component* s = ui->CreateComponent("ComponentSprite");
    ASSERT_TRUE(t->IsA<ComponentTexture>());
    ASSERT_TRUE(s->IsA<ComponentSprite>());
    EXPECT_TRUE(s->IsA<ComponentTexture>());
    // Compares addresses: the parent has to be the very type object of ComponentTexture, not an
    // equal copy.
    EXPECT_EQ(ComponentSprite::GetStaticType().GetParent(), &ComponentTexture::GetStaticType());
    EXPECT_EQ(t->GetProperty<V2>("texCoordRange").GetValue(), V2(1, 1));
    EXPECT_EQ(t->GetProperty<V2>("texCoordSize").GetValue(), V2(1, 1));
    EXPECT_EQ(t->GetProperty<int>("depthFunc").GetValue(), -1);
    EXPECT_EQ(s->GetProperty<int>("spriteSheetFrameCount").GetValue(), 1);
    EXPECT_EQ(s->GetProperty<int>("spriteSheetColumns").GetValue(), 1);
    // The sprite's dump is compared whole, so one extra line in it fails the test. The texture's
    // dump is only searched for fragments.
    EXPECT_EQ(std::string(s->DumpTree().c_str()), "ComponentSprite\n{\n  id: \"\",\n}");
    const std::string dump = t->DumpTree().c_str();
    // The fragment runs across a line break, which pins the order of the two entries, and it stops
    // before the position's value.
    EXPECT_NE(dump.find("Texture Object Loaded: false,\n  AbsolutePosition: "), std::string::npos) << dump;
    EXPECT_NE(dump.find("  AbsoluteColour: 255,255,255,255,\n"), std::string::npos) << dump;
    Delete(t);
    Delete(s);
}
