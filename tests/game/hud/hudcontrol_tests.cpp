// The control base classes: the tint of a colour, the anchored screen position, Close, the control types,
// the textured quad's matrix and texture range as a recording backend sees them (pass by pass, in list
// order), three quads read back from the EGL pbuffer, and a pass's plain quads batched into the 2D renderer.
#include "tests/game/core/gameworktesting.h"
#include "tests/game/gametexturefiles.h"
#include "tests/game/hud/hudviewtesting.h"
#include "tests/support/reportcapture.h"

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/displaymanager.h"
#include "engine/math/enginemath_common.h"
#include "engine/texture/texturemanager.h"
#include "game/controls/misscontrol.h"
#include "game/hud/hud.h"
#include "game/hud/hudcontrol3d.h"
#include "game/hud/hudcontrolscreen.h"
#include "game/hud/hudquadbackend.h"
#include "game/hud/hudquadbatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Pulpstrike::HUD;
using Pulpstrike::HUDControl;
using Pulpstrike::HUDControl3d;
using Pulpstrike::TintColour;
using VellumTest::ReportCapture;

TEST(TintColourTest, MultipliesTruncatesAndClampsEachChannelAndKeepsAlpha)
{
    struct Case
    {
        Colour colour;
        Vector3 tints;
        Colour expected;
    };
    const Case cases[] = {
        {Colour(200, 100, 50, 128), Vector3(0.5f, 1.0f, 2.0f), Colour(100, 100, 100, 128)},
        {Colour(200, 100, 50, 128), Vector3(2.0f, 2.0f, 2.0f), Colour(255, 200, 100, 128)},
        {Colour(255, 3, 7, 0), Vector3(0.999f, 0.5f, 0.15f), Colour(254, 1, 1, 0)},
        {Colour(10, 20, 30, 40), Vector3(-1.0f, 0.0f, 1.0f), Colour(0, 0, 30, 40)},
    };
    for (const Case& c : cases)
    {
        const Colour out = TintColour(c.colour, &c.tints);
        EXPECT_EQ(out, c.expected) << int(out.r) << " " << int(out.g) << " " << int(out.b) << " " << int(out.a);
    }
    ReportCapture reports;
    EXPECT_EQ(TintColour(Colour(1, 2, 3, 4), nullptr), Colour(1, 2, 3, 4));
    EXPECT_TRUE(reports.HasCondition("tints")) << reports.Interleaved();
}

TEST(HUDControlTest, CloseFinishesAndTakesOwnershipUnlessLocked)
{
    struct Case
    {
        bool locked;
        bool notOwned;
        bool closes;
        bool finishedAfter;
        bool notOwnedAfter;
    };
    const Case cases[] = {
        {false, false, true, true, false},
        {false, true, true, true, false},
        {true, true, false, false, true},
        {true, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        HUDControl control;
        control.m_locked = c.locked;
        control.m_notOwned = c.notOwned;
        EXPECT_EQ(control.Close(), c.closes);
        EXPECT_EQ(control.m_finished, c.finishedAfter);
        EXPECT_EQ(control.m_notOwned, c.notOwnedAfter);
    }
}

TEST(HUDControlTest, ControlTypesOfTheBaseClasses)
{
    HUDControl plain;
    HUDControl3d quad;
    Pulpstrike::HUDControlScreen screen;
    Pulpstrike::MissControl popup;
    EXPECT_EQ(plain.GetControlType(), 0);
    EXPECT_EQ(quad.GetControlType(), 1);
    EXPECT_EQ(screen.GetControlType(), 1);
    EXPECT_EQ(popup.GetControlType(), 2);
    EXPECT_EQ(quad.m_rotation, 0.0f);
    EXPECT_EQ(plain.m_layerMask, 1u);
    EXPECT_EQ(plain.m_colour, Colour(255, 255, 255, 255));
}

namespace
{
// Everything HUDControl3d hands its backend, as text, and the world matrices.
class RecordingBackend : public Pulpstrike::HUDQuadBackend
{
public:
    void SetTexture(Vellum::Texture* texture) override { trace += texture != nullptr ? "set " : "set-null "; }
    void SetWorld(const Matrix44& world) override
    {
        worlds.push_back(world);
        trace += "world ";
    }
    void DrawQuad(Colour colour, float uMin, float uMax, float vMin, float vMax) override
    {
        trace += "quad(" + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
                 std::to_string(colour.b) + "," + std::to_string(colour.a) + " u" + Short(uMin) + "-" +
                 Short(uMax) + " v" + Short(vMin) + "-" + Short(vMax) + ") ";
    }
    void UnsetTexture(Vellum::Texture* texture) override
    {
        (void)texture;
        trace += "unset ";
    }
    static std::string Short(float v) { return std::to_string(int(v * 100.0f + 0.5f)); }

    std::string trace;
    std::vector<Matrix44> worlds;
};

// A textured quad that also notes its DrawBelow step into the same trace.
class NotedQuad : public HUDControl3d
{
public:
    NotedQuad(std::string& trace, const char* name) : m_trace(trace), m_name(name) { m_notOwned = true; }
    void DrawBelow(const Vector3* tint) override
    {
        (void)tint;
        m_trace += m_name + ".below ";
    }

private:
    std::string& m_trace;
    std::string m_name;
};

// The pbuffer (64 x 32 pixels) shows the virtual screen of 640 x 320 HUD units: 10 units a pixel, the
// origin at the centre.
class HUDQuadTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        PulpstrikeTest::ResetTestedGameWork();
        PutTexture("textures/hud/white.tex", "#FFFFFF");
        // Left half red, right half green.
        files.Put("textures/hud/halves.tex",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 4\"><rect width=\"8\" height=\"4\" "
                  "fill=\"#FF0000\"/><rect x=\"8\" width=\"8\" height=\"4\" fill=\"#00FF00\"/></svg>");
        white = Vellum::TextureManager::GetInstance().Load("textures/hud/white.tex");
        halves = Vellum::TextureManager::GetInstance().Load("textures/hud/halves.tex");
        ASSERT_NE(white, nullptr);
        ASSERT_NE(halves, nullptr);
        PulpstrikeTest::ShowHUDView(display);
    }
    void TearDown() override
    {
        HUDControl3d::SetQuadBackend(nullptr);
        white = nullptr;
        halves = nullptr;
        GameTextureTest::TearDown();
    }
    // The pixel under a HUD point.
    static std::array<int, 4> At(float x, float y) { return PulpstrikeTest::HUDPixel(x, y); }

    Vellum::SmartPtr<Vellum::Texture> white;
    Vellum::SmartPtr<Vellum::Texture> halves;
};
} // namespace

TEST_F(HUDQuadTest, TheAnchorMovesByFractionsOfTheVirtualScreen)
{
    display->SetViewport(0, 320, 0, 480);
    HUDControl control;
    control.m_anchor = Vector3(0.5f, -0.5f, 0.0f);
    control.m_position = Vector3(-10.0f, 10.0f, 3.0f);
    EXPECT_EQ(control.GetScreenPosition(), Vector3(230.0f, -150.0f, 3.0f));
    display->SetViewport(0, 720, 0, 1280);
    EXPECT_NEAR(control.GetScreenPosition().x, 320.0f * 1280.0f / 720.0f / 2.0f - 10.0f, 1e-3f);
    display->SetViewport(0, VellumTest::kPbufferHeight, 0, VellumTest::kPbufferWidth);
}

TEST_F(HUDQuadTest, TheQuadsMatrixScalesRotatesByTableAnglesAndMovesInThatOrder)
{
    RecordingBackend recorder;
    HUDControl3d::SetQuadBackend(&recorder);
    HUDControl3d quad;
    quad.m_texture = white;
    quad.m_scale = Vector3(20.0f, 10.0f, 1.0f);
    quad.m_position = Vector3(5.0f, -7.0f, 0.0f);
    const Vector3 tint(1.0f, 1.0f, 1.0f);
    quad.Draw(&tint);
    ASSERT_EQ(recorder.worlds.size(), 1u);
    Matrix44 expected = MakeScaleMatrix(20.0f, 10.0f, 1.0f);
    expected.m[12] = 5.0f;
    expected.m[13] = -7.0f;
    EXPECT_EQ(recorder.worlds[0], expected) << "rotation 0: no rotation step";

    // 90 degrees is 16380 units, just under a quarter turn: the table's entries for 16380, not 16384.
    quad.m_rotation = 90.0f;
    quad.Draw(&tint);
    ASSERT_EQ(recorder.worlds.size(), 2u);
    const Matrix44& turned = recorder.worlds[1];
    EXPECT_EQ(turned.m[0], 20.0f * Vellum::CosIdx(16380));
    EXPECT_EQ(turned.m[1], 20.0f * Vellum::SinIdx(16380));
    EXPECT_EQ(turned.m[4], -10.0f * Vellum::SinIdx(16380));
    EXPECT_EQ(turned.m[5], 10.0f * Vellum::CosIdx(16380));
    EXPECT_NE(Vellum::CosIdx(16380), Vellum::CosIdx(16384));
    EXPECT_EQ(turned.m[12], 5.0f);
    EXPECT_EQ(turned.m[13], -7.0f);
}

TEST_F(HUDQuadTest, TheQuadShowsItsTextureRangeInItsTintedColourAndNothingWithoutTextureOrAlpha)
{
    RecordingBackend recorder;
    HUDControl3d::SetQuadBackend(&recorder);
    HUDControl3d quad;
    quad.m_scale = Vector3(1.0f, 1.0f, 1.0f);
    quad.m_colour = Colour(200, 100, 50, 128);
    quad.m_uvMin = Vector2(0.25f, 0.5f);
    quad.m_uvMax = Vector2(0.75f, 1.0f);
    const Vector3 tint(0.5f, 1.0f, 2.0f);
    const auto changes = Vellum::MatrixStack::GetInstance().GetChangeCount(Vellum::MatrixStack::STACK_WORLD);
    quad.Draw(&tint);
    EXPECT_EQ(recorder.trace, "") << "no texture: nothing drawn";
    quad.m_texture = white;
    quad.m_colour.a = 0;
    quad.Draw(&tint);
    EXPECT_EQ(recorder.trace, "") << "fully transparent: nothing drawn";
    quad.m_colour.a = 128;
    quad.Draw(&tint);
    EXPECT_EQ(recorder.trace, "set world quad(100,100,100,128 u25-75 v50-100) unset ");
    EXPECT_EQ(Vellum::MatrixStack::GetInstance().GetChangeCount(Vellum::MatrixStack::STACK_WORLD), changes)
        << "the recorder stands in for the engine's stacks";
}

TEST_F(HUDQuadTest, EveryPassDrawsItsQuadsBelowStepThenQuadInListOrder)
{
    RecordingBackend recorder;
    HUDControl3d::SetQuadBackend(&recorder);
    NotedQuad a(recorder.trace, "a");
    NotedQuad b(recorder.trace, "b");
    NotedQuad c(recorder.trace, "c");
    a.m_layerMask = 64u | 512u;
    b.m_layerMask = 128u | 1u;
    c.m_layerMask = 1u | 8u;
    // Each quad's red channel names it in the trace.
    a.m_colour = Colour(1, 0, 0, 255);
    b.m_colour = Colour(2, 0, 0, 255);
    c.m_colour = Colour(3, 0, 0, 255);
    HUD hud;
    for (NotedQuad* q : {&a, &b, &c})
    {
        q->m_texture = white;
        hud.AddControl(q, false);
    }
    for (Vellum::u32 pass : {64u, 128u, 1u, 8u, 512u})
    {
        recorder.trace += std::to_string(pass) + ": ";
        hud.Draw(pass);
    }
    const std::string quadA = "set world quad(1,0,0,255 u0-100 v0-100) unset ";
    const std::string quadB = "set world quad(2,0,0,255 u0-100 v0-100) unset ";
    const std::string quadC = "set world quad(3,0,0,255 u0-100 v0-100) unset ";
    EXPECT_EQ(recorder.trace, "64: a.below " + quadA + "128: b.below " + quadB + "1: b.below " + quadB +
                                  "c.below " + quadC + "8: c.below " + quadC + "512: a.below " + quadA);
    hud.Clear();
}

TEST_F(HUDQuadTest, ThreeQuadsRotatedAnchoredAndTintedLandOnTheirPixels)
{
    HUD hud;
    HUDControl3d turned;
    HUDControl3d anchored;
    HUDControl3d tinted;
    for (HUDControl3d* q : {&turned, &anchored, &tinted})
    {
        q->m_notOwned = true;
        hud.AddControl(q, false);
    }
    // A red square of 100 units at (-200, 0) turned 45 degrees: a diamond reaching 70 units along the axes.
    turned.m_texture = white;
    turned.m_colour = Colour(255, 0, 0, 255);
    turned.m_scale = Vector3(100.0f, 100.0f, 1.0f);
    turned.m_position = Vector3(-200.0f, 0.0f, 0.0f);
    turned.m_rotation = 45.0f;
    turned.m_useHudTint = false;
    // 60 units anchored at the top-right corner, 50 units in from it, showing the texture's green half.
    anchored.m_texture = halves;
    anchored.m_scale = Vector3(60.0f, 60.0f, 1.0f);
    anchored.m_anchor = Vector3(0.5f, 0.5f, 0.0f);
    anchored.m_position = Vector3(-50.0f, -50.0f, 0.0f);
    anchored.m_uvMin = Vector2(0.5f, 0.0f);
    anchored.m_useHudTint = false;
    // A grey square at the centre in the HUD tint (1, 0.5, 0).
    tinted.m_texture = white;
    tinted.m_colour = Colour(200, 200, 200, 255);
    tinted.m_scale = Vector3(80.0f, 80.0f, 1.0f);
    hud.m_tint = Vector3(1.0f, 0.5f, 0.0f);

    hud.Draw(1);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::array<int, 4> black = {0, 0, 0, 255};
    const std::array<int, 4> red = {255, 0, 0, 255};
    const std::array<int, 4> green = {0, 255, 0, 255};
    EXPECT_EQ(At(-200.0f, 0.0f), red);
    EXPECT_EQ(At(-200.0f, 60.0f), red) << "the diamond's top point";
    EXPECT_EQ(At(-245.0f, 45.0f), black) << "the unturned square's corner";
    EXPECT_EQ(At(-155.0f, -45.0f), black);
    EXPECT_EQ(At(245.0f, 85.0f), green);
    EXPECT_EQ(At(295.0f, 135.0f), green);
    EXPECT_EQ(At(270.0f, 110.0f), green) << "only the green half shows";
    EXPECT_EQ(At(225.0f, 110.0f), black);
    const std::array<int, 4> centre = At(0.0f, 0.0f);
    EXPECT_NEAR(centre[0], 200, 2);
    EXPECT_NEAR(centre[1], 100, 2);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(At(0.0f, 55.0f), black);
    hud.Clear();
}

namespace
{
// A textured quad of a subclass: not a plain quad, so the pass's batch draws what it holds before it.
class SubclassQuad : public HUDControl3d
{
public:
    SubclassQuad() { m_notOwned = true; }
};
} // namespace

// The 2D renderer set up (with room for three records a cache, so that a longer run starts its block again),
// a pass draws its runs of plain quads into the batch: fewer draw calls, and the very pixels it draws quad by
// quad, with the depth test off and on (the quads keep their own depth against what was drawn before, in front
// of a band drawn behind them and hidden by one in front).
TEST_F(HUDQuadTest, PlainQuadsOfAPassAreBatchedWithTheSamePixelsAsQuadByQuad)
{
    const int capacities[] = {3, 3};
    Vellum::Simple2DSystem::GetInstance()->Init(2, capacities);
    HUD hud;
    std::vector<std::unique_ptr<HUDControl3d>> controls;
    // Pass 1: one texture, three quads (one run, one draw). Pass 8: two textures, a subclass's quad in the
    // middle and a run of four.
    const auto add = [&](HUDControl3d* quad, Vellum::u32 mask, const Vellum::SmartPtr<Vellum::Texture>& texture,
                         float x, float y, float rotation, Colour colour) {
        controls.emplace_back(quad);
        quad->m_notOwned = true;
        quad->m_layerMask = mask;
        quad->m_texture = texture;
        quad->m_position = Vector3(x, y, 0.0f);
        quad->m_scale = Vector3(70.0f, 50.0f, 1.0f);
        quad->m_rotation = rotation;
        quad->m_colour = colour;
        hud.AddControl(quad, false);
    };
    add(new HUDControl3d, 1u, white, -250.0f, 100.0f, 0.0f, Colour(255, 0, 0, 255));
    add(new HUDControl3d, 1u, white, -170.0f, 95.0f, 33.0f, Colour(0, 255, 0, 255));
    add(new HUDControl3d, 1u, white, -90.0f, 110.0f, 301.0f, Colour(40, 80, 255, 128));
    add(new HUDControl3d, 8u, halves, 0.0f, 100.0f, 12.0f, Colour(255, 255, 255, 255));
    add(new HUDControl3d, 8u, white, 80.0f, 90.0f, 0.0f, Colour(200, 200, 0, 255));
    add(new SubclassQuad, 8u, halves, 160.0f, 100.0f, 77.0f, Colour(255, 255, 255, 200));
    for (int i = 0; i < 4; ++i)
    {
        add(new HUDControl3d, 8u, white, -250.0f + 90.0f * float(i), -60.0f, float(i * 41),
            Colour(Vellum::u8(60 * i), 255, 128, 255));
    }
    // The band lies half-way to one end of the depth range or the other: the quads' own z 0 is nearer than
    // one of them and farther than the other.
    struct Case
    {
        const char* name;
        bool depthTest;
        float bandZ;
    };
    for (const Case& c : {Case{"no depth test", false, 5.0f}, Case{"depth test, band at 5", true, 5.0f},
                          Case{"depth test, band at -5", true, -5.0f}})
    {
        SCOPED_TRACE(c.name);
        const bool depthTest = c.depthTest;
        struct Drawn
        {
            std::vector<Vellum::u8> pixels;
            Vellum::u32 calls[2];
        };
        const auto draw = [&] {
            PulpstrikeTest::ShowHUDView(display);
            glClearDepthf(1.0f);
            glClear(GL_DEPTH_BUFFER_BIT);
            display->SetDepthTest(depthTest);
            display->SetDepthWrite(depthTest);
            // What the passes are drawn over: a grey band across the middle.
            HUDControl3d::DrawTexturedQuad(white.Get(), Vector3(640.0f, 120.0f, 1.0f),
                                           Vector3(0.0f, 20.0f, c.bandZ), Colour(90, 90, 90, 255));
            display->SetDepthWrite(false);
            Drawn drawn;
            for (int i = 0; i < 2; ++i)
            {
                const Vellum::u32 before = Vellum::DisplayManager::GetFrameDrawCalls();
                hud.Draw(i == 0 ? 1u : 8u);
                drawn.calls[i] = Vellum::DisplayManager::GetFrameDrawCalls() - before;
            }
            drawn.pixels.resize(size_t(VellumTest::kPbufferWidth) * VellumTest::kPbufferHeight * 4);
            glReadPixels(0, 0, VellumTest::kPbufferWidth, VellumTest::kPbufferHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                         drawn.pixels.data());
            display->SetDepthTest(false);
            return drawn;
        };
        Pulpstrike::HUDQuadBatch::SetEnabled(false);
        const Drawn alone = draw();
        Pulpstrike::HUDQuadBatch::SetEnabled(true);
        const Drawn batched = draw();
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(alone.calls[0], 3u);
        EXPECT_EQ(batched.calls[0], 1u) << "one texture, one run";
        EXPECT_EQ(alone.calls[1], 7u);
        EXPECT_EQ(batched.calls[1], 5u) << "two textures, the subclass alone, the run of four in two blocks";
        EXPECT_TRUE(batched.pixels == alone.pixels);
        EXPECT_NE(std::count(alone.pixels.begin(), alone.pixels.end(), Vellum::u8(90)), 0) << "the band shows";
    }
    hud.Clear();
    Vellum::Simple2DSystem::GetInstance()->Destroy();
}
