// The display interface's defaults: viewport bookkeeping, the blend-factor table and the reports of
// operations a platform must supply.
#include "engine/display/displaymanager.h"
#include "tests/support/reportcapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <functional>

using Vellum::DisplayManager;
using Vellum::DisplayMode;
using Vellum::s32;
using Vellum::u32;
using VellumTest::ReportCapture;

namespace
{
// Supplies only what the interface requires; every other operation is the base's.
class BareDisplay : public DisplayManager
{
public:
    bool Init(void*, const char*, bool) override { return true; }
    // The frame flag belongs to the base class, whose SetSceneDirection refuses changes while it
    // is set.
    void BeginFrame() override { m_inFrame = true; }
    void EndFrame() override { m_inFrame = false; }
    void Present() override {}
    // Writes the base's field, since the getter for it is the base's own.
    void SetGlobalColour(Colour colour) override { m_globalColour = colour; }
    void SetDepthTest(bool) override {}
    void SetDepthWrite(bool) override {}
    void SetClearColour(Colour colour) override { m_clearColour = colour; }
    // Returns a reference to a member, an empty list here, which is valid for as long as the
    // display lives.
    const std::vector<DisplayMode>& GetDisplayModes() const override { return m_modes; }
    DisplayMode GetCurrentDisplayMode() const override { return DisplayMode{}; }
    bool Reserved11(u32) override { return false; }
    void Reserved13(u32) override {}

private:
    std::vector<DisplayMode> m_modes;
};
} // namespace

TEST(DisplayManager, StartsWithTheDocumentedState)
{
    BareDisplay display;
    // The viewport starts at 640 by 480 while the screen size starts at 0, so the two are separate
    // until SetScreenSize is called.
    EXPECT_EQ(display.GetViewportWidth(), 640);
    EXPECT_EQ(display.GetViewportHeight(), 480);
    EXPECT_EQ(display.GetGlobalColour(), Colour(255, 255, 255, 255));
    // The packed colour has its own starting value. It is not the packing of the white global
    // colour, which would have every bit set.
    EXPECT_EQ(display.GetPackedColour(), 0xFF000000u);
    EXPECT_EQ(display.GetScreenWidth(), 0);
    EXPECT_FALSE(display.IsFullScreen());
    EXPECT_TRUE(display.IsDrawingAllowed());
    EXPECT_EQ(display.m_textureMagFilter, 1);
    EXPECT_EQ(display.m_textureMinFilter, 3);
    const DisplayMode fallback = display.Reserved12();
    EXPECT_EQ(fallback.width, 1024);
    EXPECT_EQ(fallback.height, 768);
    EXPECT_EQ(fallback.bitsPerPixel, 16);
    EXPECT_EQ(fallback.refreshRate, 60);
}

TEST(DisplayManager, ViewportTakesTopBottomLeftRight)
{
    BareDisplay display;
    ReportCapture capture;
    // The arguments run top, bottom, left, right, but the stored rectangle runs left, top, right,
    // bottom. So (0, 320, 0, 480) becomes (0, 0, 480, 320), with an aspect of 480 / 320 = 1.5.
    display.SetViewport(0, 320, 0, 480);
    EXPECT_EQ(display.GetViewportWidth(), 480);
    EXPECT_EQ(display.GetViewportHeight(), 320);
    EXPECT_FLOAT_EQ(display.GetAspectRatio(), 1.5f);
    EXPECT_FLOAT_EQ(display.GetInverseAspectRatio(), 320.0f / 480.0f);
    EXPECT_EQ(display.GetViewport(), (VellumRectangleT<s32>(0, 0, 480, 320)));
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST(DisplayManager, EmptyViewportIsReportedAndStillStored)
{
    BareDisplay display;
    ReportCapture capture;
    // Left and right are both 5, so the width is 0. The assertion reports this without stopping
    // the call, and the rectangle is stored as given. Code that reads the viewport can therefore
    // meet a zero width.
    display.SetViewport(0, 320, 5, 5);
    ASSERT_EQ(capture.Assertions(), 1u);
    // The condition is compared as text, so rewording the asserted expression in the engine, even
    // without changing its meaning, breaks this line.
    EXPECT_TRUE(capture.HasCondition("((right - left) > 0 && (bottom - top) > 0)"));
    EXPECT_TRUE(capture.HasMessage("Not a valid dimension set. top=0, bottom=320, left=5, right=5"));
    EXPECT_EQ(display.GetViewport(), (VellumRectangleT<s32>(5, 0, 5, 320)));
}

TEST(DisplayManager, ScreenSizeAlsoSetsTheViewport)
{
    BareDisplay display;
    // Besides recording the size, the call replaces the default 640 by 480 viewport with one that
    // starts at (0, 0) and covers the screen.
    display.SetScreenSize(800, 600);
    EXPECT_EQ(display.GetScreenWidth(), 800);
    EXPECT_EQ(display.GetScreenHeight(), 600);
    EXPECT_EQ(display.GetViewport(), (VellumRectangleT<s32>(0, 0, 800, 600)));
}

TEST(DisplayManager, SceneDirectionIsKeptDuringAFrame)
{
    BareDisplay display;
    EXPECT_TRUE(display.SetSceneDirection(Vector3(1.0f, 2.0f, 3.0f)));
    display.BeginFrame();
    // Inside a frame the call returns false and keeps the old direction, so what is drawn in one
    // frame shares one direction. Callers have to set it before BeginFrame or after EndFrame.
    EXPECT_FALSE(display.SetSceneDirection(Vector3(0.0f, -10.0f, -5.0f)));
    display.EndFrame();
    EXPECT_EQ(display.GetSceneDirection(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(DisplayManager, BlendModesMapToGLFactors)
{
    BareDisplay display;
    ReportCapture capture;
    // Listed in the order of the engine's blend modes, which start at 1, so mode m is found at
    // index m - 1. Mode 5, for instance, is GL_SRC_ALPHA at index 4.
    const u32 expected[] = {GL_ZERO,
                            GL_ONE,
                            GL_SRC_COLOR,
                            GL_ONE_MINUS_SRC_COLOR,
                            GL_SRC_ALPHA,
                            GL_ONE_MINUS_SRC_ALPHA,
                            GL_DST_ALPHA,
                            GL_ONE_MINUS_DST_ALPHA,
                            GL_DST_COLOR,
                            GL_ONE_MINUS_DST_COLOR,
                            GL_SRC_ALPHA_SATURATE};
    for (s32 mode = 1; mode <= 11; ++mode)
    {
        EXPECT_EQ(display.GetPlatformBlendMode(mode), expected[mode - 1]) << "mode " << mode;
    }
    // Mode 1 gives GL_ZERO, which is also the answer for an unknown mode. The absence of a panic
    // is what shows that mode 1 was recognised.
    EXPECT_EQ(capture.Panics(), 0u);
}

TEST(DisplayManager, UnknownBlendModeIsReportedAndGivesZero)
{
    BareDisplay display;
    // The values just outside the valid range of 1 to 11. A new capture per value keeps the count
    // at one for each.
    for (const s32 mode : {0, 12})
    {
        ReportCapture capture;
        EXPECT_EQ(display.GetPlatformBlendMode(mode), u32(GL_ZERO));
        ASSERT_EQ(capture.Panics(), 1u);
        EXPECT_TRUE(
            capture.HasMessage("Unsupported blend mode " + std::to_string(mode) +
                               " called. Imma panic you and you can work out what this was supposed to be."));
    }
}

TEST(DisplayManager, AlphaFunctionChecksTheReferenceThenReportsItIsMissing)
{
    BareDisplay display;
    ReportCapture capture;
    // 256 is one more than the largest reference, 255. The range assertion does not end the call,
    // so the missing-operation report follows it, and the test fixes that order.
    display.SetAlphaFunc(4, 256);
    ASSERT_EQ(capture.Reports().size(), 2u);
    EXPECT_EQ(capture.Reports()[0].kind, Vellum::ReportKind::Assertion);
    EXPECT_EQ(capture.Reports()[0].condition, "alphaRef <= 0x000000FF");
    EXPECT_EQ(capture.Reports()[1].message, "SetAlphaFunc Not Implemented in current DisplayManager.");
}

TEST(DisplayManager, OperationsAPlatformMustSupplyReportThemselves)
{
    BareDisplay display;
    struct Case
    {
        // The exact text of the report expected from call. The wording differs between operations,
        // so it is spelled out per row.
        const char* message;
        std::function<void()> call;
    };
    // Takes the return values so that the getters can be called as plain statements. Its value is
    // not checked; the getters' answers are tested after the loop.
    int answer = -1;
    const Case cases[] = {
        {"SetDepthFunc Not Implemented in current DisplayManager.", [&] { display.SetDepthFunc(1); }},
        {"GetDepthFunc Not Implemented in current DisplayManager.", [&] { answer = display.GetDepthFunc(); }},
        {"GetAlphaFunc Not Implemented in current DisplayManager.", [&] { answer = display.GetAlphaFunc(); }},
        {"GetAlphaRef Not Implemented in current DisplayManager.",
         [&] { answer = s32(display.GetAlphaRef()); }},
        {"SetCullMode Not Implemented in current DisplayManager.", [&] { display.SetCullMode(1); }},
        {"GetCullMode Not Implemented in current DisplayManager.", [&] { answer = display.GetCullMode(); }},
        {"SetSrcDestBlend Not Implemented in current DisplayManager.",
         [&] { display.SetSrcDestBlend(5, 6); }},
        {"GetSrcBlend Not Implemented in current DisplayManager.", [&] { answer = display.GetSrcBlend(); }},
        {"GetDestBlend Not Implemented in current DisplayManager.", [&] { answer = display.GetDestBlend(); }},
        {"SetAlphaBlend Not Implemented in current DisplayManager.", [&] { display.SetAlphaBlend(true); }},
        {"GetAlphaBlend Not Implemented in current DisplayManager.",
         [&] { answer = display.GetAlphaBlend(); }},
        {"ClearDepthBuffer unimplemented for your DisplayManager", [&] { display.ClearDepthBuffer(); }},
        {"GetPlatformMagFilter not implemented for this platform",
         [&] { answer = s32(display.GetPlatformMagFilter()); }},
        {"GetPlatformMinFilter not implemented for this platform",
         [&] { answer = s32(display.GetPlatformMinFilter()); }},
        {"GetPlatformWrapS not implemented for this platform",
         [&] { answer = s32(display.GetPlatformWrapS()); }},
        {"GetPlatformWrapT not implemented for this platform",
         [&] { answer = s32(display.GetPlatformWrapT()); }},
        {"SetScreenChangeCallback unimplemented for your DisplayManager",
         [&] { display.SetScreenChangeCallback(Vellum::ScreenChangeCallback()); }},
        {"Unimplemented for this platform", [&] { display.SetTextureWrapS(0, 1); }},
    };
    for (const Case& c : cases)
    {
        // A capture per case, so the count of one belongs to that operation alone and a second
        // report from the same call would fail the test.
        ReportCapture capture;
        c.call();
        EXPECT_EQ(capture.Panics(), 1u) << c.message;
        EXPECT_TRUE(capture.HasMessage(c.message)) << c.message;
    }

    // Keeps the panics of these getters out of the test's output. They report and still return
    // usable defaults.
    ReportCapture capture;
    // The loop has already called SetDepthFunc(1) and SetCullMode(1) on this display, yet the
    // answers are 3 and 2: the base's setters only report and store nothing.
    EXPECT_EQ(display.GetDepthFunc(), 3);
    EXPECT_EQ(display.GetCullMode(), 2);
    EXPECT_EQ(display.GetSrcBlend(), 5);
    EXPECT_EQ(display.GetDestBlend(), 6);
    EXPECT_EQ(display.GetAlphaFunc(), 4);
    // GetDepthTest and GetAlphaTest are not among the cases above, and are checked only for their
    // starting value.
    EXPECT_FALSE(display.GetDepthTest());
    EXPECT_FALSE(display.GetAlphaTest());
}
