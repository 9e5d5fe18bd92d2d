// The EGL display manager on an off-screen pbuffer: start-up state, the frame's clear, the render-state
// cache over GL, viewport changes and the context rebuild with its listeners.
#include "engine/resources/gles2contextlistener.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/display/linux/mesathreadeddispatch.h"
#include "tests/engine/display/pbufferdisplay.h"

#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using Vellum::DisplayManagerPC_GLES2;
using Vellum::GLES2ShaderManager;
using Vellum::s32;
using VellumTest::ReadPixel;
using VellumTest::ReportCapture;

namespace
{
// Fit only for names that yield a single value. GL writes as many integers as the name has, so
// GL_VIEWPORT, with four, needs an array as in ViewportChangesResizeTheSurface.
GLint GetInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Records the order of notifications and the context current at each.
class RecordingListener : public Vellum::GLES2ContextListener
{
public:
    // Keeps a reference to the log, so the vector must be declared before the listener and outlive
    // it. No call registers the object: constructing it is enough for a rebuild to notify it, as
    // the rebuild tests show.
    RecordingListener(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log)
    {
    }
    void OnContextLost(Vellum::DisplayManager*) override
    {
        m_log.push_back("lost " + m_name);
        // Which context is current at this moment decides where a listener's GL calls go, so it is
        // noted here and not after the rebuild.
        lostIn = eglGetCurrentContext();
    }
    void OnContextRestored(Vellum::DisplayManager*) override
    {
        m_log.push_back("restored " + m_name);
        restoredIn = eglGetCurrentContext();
    }
    EGLContext lostIn = EGL_NO_CONTEXT;
    EGLContext restoredIn = EGL_NO_CONTEXT;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The render state the display manager starts with.
void RestoreDefaultState(DisplayManagerPC_GLES2* display)
{
    // The display is shared between tests, so one that changes render state must put it back
    // before it ends. Sampling settings, the alpha test and the clear colour are not covered here;
    // tests that change a sampling setting or the alpha test reset it themselves. The capture
    // keeps any reports of the setters out of the output.
    ReportCapture quiet;
    // Top, bottom, left, right: the full pbuffer again, which also undoes a change of surface
    // size.
    display->SetViewport(0, VellumTest::kPbufferHeight, 0, VellumTest::kPbufferWidth);
    display->SetCullMode(Vellum::CULL_NONE);
    display->SetDepthTest(false);
    display->SetDepthWrite(true);
    display->SetDepthFunc(Vellum::DEPTHFUNC_LESSEQUAL);
    display->SetSrcDestBlend(Vellum::BLEND_SRCALPHA, Vellum::BLEND_INVSRCALPHA);
    display->SetAlphaBlend(false);
    display->SetScissorRectangle(nullptr);
}
} // namespace

TEST(EGLDisplayManager, StartsWithTheEngineStateAndDefaultPrograms)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    EXPECT_TRUE(display->IsContextReady());
    // What the renderers read from the record is what GL does, from the first frame on.
    EXPECT_EQ(VellumTest::StartUpRenderStateMismatches(), std::vector<std::string>{});
    // As Init left them: other tests may have changed GL and the record since.
    const VellumTest::PbufferStartState& start = VellumTest::GetPbufferStartState();
    // GL itself starts with GL_LESS, and with blend factors of one and zero, so these three values
    // show that start-up really sent the engine's state to GL.
    EXPECT_EQ(start.glDepthFunc, GL_LEQUAL);
    EXPECT_EQ(start.glBlendSrc, GL_SRC_ALPHA);
    EXPECT_EQ(start.glBlendDst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(start.glCullFaceMode, GL_BACK);
    // GL gives the viewport as x, y, width, height, so entries 2 and 3 are the size.
    EXPECT_EQ(start.glViewport[2], VellumTest::kPbufferWidth);
    EXPECT_EQ(start.glViewport[3], VellumTest::kPbufferHeight);
    EXPECT_EQ(start.depthFunc, Vellum::DEPTHFUNC_LESSEQUAL);
    EXPECT_FALSE(start.depthTest);
    EXPECT_TRUE(start.depthWrite);
    EXPECT_EQ(start.cullMode, Vellum::CULL_NONE);
    EXPECT_EQ(start.srcBlend, Vellum::BLEND_SRCALPHA);
    EXPECT_EQ(start.destBlend, Vellum::BLEND_INVSRCALPHA);
    EXPECT_FALSE(start.alphaBlend);

    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    // Must stop on null, as the next line uses the pointer.
    ASSERT_NE(shaders.GetProgram(Vellum::PROGRAM_UNLIT), nullptr);
    EXPECT_EQ(shaders.GetProgram(Vellum::PROGRAM_UNLIT)->GetName(), "gles1_vertex_unlit");
    ASSERT_NE(shaders.GetProgram(Vellum::PROGRAM_UNLIT_NOTEXTURE), nullptr);
    ASSERT_NE(shaders.GetProgram(Vellum::PROGRAM_SIMPLE2D), nullptr);
    // An index with no program in it gives null, so a caller has to check before using the result.
    EXPECT_EQ(shaders.GetProgram(Vellum::PROGRAM_INDEX(1)), nullptr);
}

TEST(EGLDisplayManager, BeginFrameClearsToTheClearColourOncePerFrame)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    display->SetClearColour(Colour(255, 128, 0, 255));
    display->BeginFrame();
    EXPECT_TRUE(display->IsInFrame());
    // The pixel is read while the frame is still open: the clear happens in BeginFrame, not at
    // EndFrame or Present.
    EXPECT_EQ(ReadPixel(3, 3), (std::array<int, 4>{255, 128, 0, 255}));

    // A second BeginFrame inside the frame clears nothing.
    display->SetClearColour(Colour(0, 0, 255, 255));
    // The frame is already open, so the pixel stays orange. The blue set above is remembered and
    // shows at the next frame's clear.
    display->BeginFrame();
    EXPECT_EQ(ReadPixel(3, 3), (std::array<int, 4>{255, 128, 0, 255}));
    display->EndFrame();
    display->Present();

    display->BeginFrame();
    // The corner opposite to the one near which the earlier pixels were read, so a clear that
    // covered just a part of the surface would be noticed.
    EXPECT_EQ(ReadPixel(VellumTest::kPbufferWidth - 1, VellumTest::kPbufferHeight - 1),
              (std::array<int, 4>{0, 0, 255, 255}));
    display->EndFrame();
}

TEST(EGLDisplayManager, BeginFrameReenablesDepthWritesWithoutChangingTheRecord)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    display->SetDepthWrite(false);
    EXPECT_EQ(GetInteger(GL_DEPTH_WRITEMASK), GL_FALSE);
    display->BeginFrame();
    // glClear obeys the depth mask, so with writes off the depth buffer would keep the last
    // frame's values. BeginFrame therefore turns the mask on.
    EXPECT_EQ(GetInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
    // From here GL and the record disagree: GL writes depth while the record still says it does
    // not. The record alone does not tell what GL does after BeginFrame.
    EXPECT_FALSE(display->GetDepthWrite());
    display->EndFrame();
    display->SetDepthWrite(true);
}

TEST(EGLDisplayManager, CullModesSetGLAndUnknownModesChangeNothing)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    // The mode chooses which winding GL counts as the front face, and GL then drops the faces it
    // counts as back. Start-up leaves the culled side at GL_BACK, so switching between the two
    // modes changes only GL_FRONT_FACE.
    display->SetCullMode(Vellum::CULL_CW);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GetInteger(GL_FRONT_FACE), GL_CW);
    display->SetCullMode(Vellum::CULL_CCW);
    EXPECT_EQ(GetInteger(GL_FRONT_FACE), GL_CCW);

    // Mode 3 is unknown and is ignored completely: the record, the enable flag and the winding all
    // stay as CULL_CCW left them. An unknown depth function is treated differently, as the next
    // test shows.
    display->SetCullMode(3);
    EXPECT_EQ(display->GetCullMode(), Vellum::CULL_CCW);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GetInteger(GL_FRONT_FACE), GL_CCW);

    display->SetCullMode(Vellum::CULL_NONE);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(display->GetCullMode(), Vellum::CULL_NONE);
}

TEST(EGLDisplayManager, DepthFunctionsMapToGLAndUnknownOnesGiveLess)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    // Indexed by the engine's function number, 0 to 7. Function 3, for example, is GL_LEQUAL.
    const GLenum expected[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                               GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    for (s32 function = 0; function < 8; ++function)
    {
        display->SetDepthFunc(function);
        EXPECT_EQ(GetInteger(GL_DEPTH_FUNC), GLint(expected[function]));
        EXPECT_EQ(display->GetDepthFunc(), function);
    }
    // GL falls back to GL_LESS but the record keeps the 9 it was given, so GetDepthFunc can return
    // a number that has no GL counterpart.
    display->SetDepthFunc(9);
    EXPECT_EQ(GetInteger(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_EQ(display->GetDepthFunc(), 9);
    RestoreDefaultState(display);
}

TEST(EGLDisplayManager, BlendAndDepthSwitchesReachGLAndTheRecord)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    // Neither factor is a start-up value, so a call that failed to reach GL would show in the
    // reads below.
    display->SetSrcDestBlend(Vellum::BLEND_ONE, Vellum::BLEND_DESTCOLOR);
    EXPECT_EQ(GetInteger(GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(GetInteger(GL_BLEND_DST_RGB), GL_DST_COLOR);
    EXPECT_EQ(display->GetSrcBlend(), Vellum::BLEND_ONE);
    EXPECT_EQ(display->GetDestBlend(), Vellum::BLEND_DESTCOLOR);

    display->SetAlphaBlend(true);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(display->GetAlphaBlend());
    display->SetAlphaBlend(false);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // Off first and then on, so that the second call is a real change whatever state the display
    // was in before.
    display->SetDepthTest(false);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    display->SetDepthTest(true);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    // OpenGL ES 2 has no alpha-test switch, so there is nothing to ask GL and only the record is
    // checked. It is turned off again by hand because RestoreDefaultState leaves it alone.
    display->SetAlphaTest(true);
    EXPECT_TRUE(display->GetAlphaTest());
    display->SetAlphaTest(false);
    RestoreDefaultState(display);
}

TEST(EGLDisplayManager, SamplingSettingsMapToGLWithReportedFallbacks)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    const GLenum minFilters[] = {GL_NEAREST,
                                 GL_LINEAR,
                                 GL_NEAREST_MIPMAP_NEAREST,
                                 GL_LINEAR_MIPMAP_NEAREST,
                                 GL_NEAREST_MIPMAP_LINEAR,
                                 GL_LINEAR_MIPMAP_LINEAR};
    for (s32 filter = 0; filter < 6; ++filter)
    {
        // The sampling settings are plain public fields. The getters translate them at the time of
        // the call, so a written value takes effect without a setter.
        display->m_textureMinFilter = filter;
        EXPECT_EQ(display->GetPlatformMinFilter(), minFilters[filter]);
    }
    display->m_textureMagFilter = 0;
    EXPECT_EQ(display->GetPlatformMagFilter(), GLenum(GL_NEAREST));
    // A wrap of 1 clamps and 0 repeats. The two directions get different values here, so a getter
    // that read the other one's field would fail.
    display->m_textureWrap_s = 1;
    display->m_textureWrap_t = 0;
    EXPECT_EQ(display->GetPlatformWrapS(), GLenum(GL_CLAMP_TO_EDGE));
    EXPECT_EQ(display->GetPlatformWrapT(), GLenum(GL_REPEAT));

    // Field points into the live display and get is the getter that reads it, so the loop can
    // spoil a setting and check its fallback in the same way for all four.
    struct Invalid
    {
        s32* field;
        std::function<Vellum::u32()> get;
        GLenum fallback;
        const char* message;
    };
    const Invalid cases[] = {
        {&display->m_textureMagFilter, [&] { return display->GetPlatformMagFilter(); }, GL_LINEAR,
         "Error: m_textureMagFilter is invalid"},
        {&display->m_textureMinFilter, [&] { return display->GetPlatformMinFilter(); }, GL_LINEAR,
         "Error: m_textureMinFilter is invalid"},
        {&display->m_textureWrap_s, [&] { return display->GetPlatformWrapS(); }, GL_CLAMP_TO_EDGE,
         "Error: m_textureWrap_s is invalid"},
        {&display->m_textureWrap_t, [&] { return display->GetPlatformWrapT(); }, GL_CLAMP_TO_EDGE,
         "Error: m_textureWrap_t is invalid"},
    };
    for (const Invalid& c : cases)
    {
        *c.field = 7;
        // The field now holds 7, which none of the four settings accepts. The getter reports that
        // and still returns a filter or wrap mode GL can use.
        ReportCapture capture;
        EXPECT_EQ(c.get(), c.fallback) << c.message;
        EXPECT_TRUE(capture.HasMessage(c.message)) << c.message;
    }
    // The loop left the four fields at 7, and RestoreDefaultState does not touch them. Without
    // these lines later tests that use them would meet the invalid-setting reports.
    display->m_textureMagFilter = 1;
    display->m_textureMinFilter = 3;
    display->m_textureWrap_s = 0;
    display->m_textureWrap_t = 0;
}

TEST(EGLDisplayManager, TextureWrapSetsTheBoundTextureAndRecordsTheMode)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The first arguments, 3 and 0, differ, yet both calls act on the texture bound above, as the
    // reads below confirm.
    display->SetTextureWrapS(3, 1);
    display->SetTextureWrapT(0, 5);
    GLint wrapS = 0;
    GLint wrapT = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(wrapS, GL_CLAMP_TO_EDGE);
    // Mode 5 ends at GL_REPEAT in GL, while the record keeps the 5 unchanged.
    EXPECT_EQ(wrapT, GL_REPEAT);
    EXPECT_EQ(display->m_textureWrap_s, 1);
    EXPECT_EQ(display->m_textureWrap_t, 5);
    // Unbound and deleted so that no later test finds this texture on the target. The two wrap
    // fields are then reset by hand.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    display->m_textureWrap_s = 0;
    display->m_textureWrap_t = 0;
}

TEST(EGLDisplayManager, ViewportChangesResizeTheSurface)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    // Top 0, bottom 20, left 0, right 100: a surface 100 wide and 20 high.
    display->SetViewport(0, 20, 0, 100);
    EGLint width = 0;
    EGLint height = 0;
    // Asks EGL for the real size of the surface, since the display's own record would say 100 by
    // 20 even if nothing had been resized.
    eglQuerySurface(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), EGL_WIDTH, &width);
    eglQuerySurface(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), EGL_HEIGHT, &height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 20);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 100);
    EXPECT_EQ(viewport[3], 20);

    display->SetClearColour(Colour(0, 255, 0, 255));
    display->BeginFrame();
    // The last pixel of the new surface, counted from 0, so the clear is seen to reach its far
    // corner.
    EXPECT_EQ(ReadPixel(99, 19), (std::array<int, 4>{0, 255, 0, 255}));
    display->EndFrame();
    RestoreDefaultState(display);
}

TEST(EGLDisplayManager, AScissorRectangleLimitsDrawingToItsPixelsButNeverTheFramesClear)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    // Logical units to pixels, each edge to the nearest pixel boundary: columns 8 to 39, rows 4 to 19 from
    // the top (GL's 12 to 27 from the bottom).
    const VellumRectangleT<float> limit(8.2f, 4.0f, 39.8f, 19.6f);
    display->SetScissorRectangle(&limit);
    VellumRectangleT<float> kept;
    ASSERT_TRUE(display->GetScissorRectangle(kept));
    // The display gives back the logical rectangle, not the rounded pixels.
    EXPECT_EQ(kept, limit);
    display->SetClearColour(Colour(0, 0, 255, 255));
    display->BeginFrame();
    // GL's scissor also limits glClear, and this pixel lies outside the rectangle. BeginFrame has
    // to lift the limit for its own clear and set it again afterwards, which the next check
    // confirms.
    EXPECT_EQ(ReadPixel(0, 0), (std::array<int, 4>{0, 0, 255, 255}))
        << "the frame's clear reaches every pixel";
    EXPECT_EQ(GetInteger(GL_SCISSOR_TEST), GL_TRUE) << "and leaves the limit on";
    // A clear made directly in GL does respect the scissor, so it stands in for drawing: red marks
    // the pixels the rectangle lets through.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::array<int, 4> red{255, 0, 0, 255};
    const std::array<int, 4> blue{0, 0, 255, 255};
    struct Case
    {
        int x, y; // from the bottom-left corner
        bool inside;
    };
    // Two opposite corners inside the rectangle, then one pixel beyond each edge: left at 7, right
    // at 40, below at 11 and above at 28. An edge rounded wrongly by one pixel changes the colour
    // of one of them.
    for (const Case& c : {Case{8, 12, true}, Case{39, 27, true}, Case{7, 20, false}, Case{40, 20, false},
                          Case{20, 11, false}, Case{20, 28, false}})
    {
        EXPECT_EQ(ReadPixel(c.x, c.y), c.inside ? red : blue) << c.x << ", " << c.y;
    }
    display->EndFrame();

    // Null removes the limit. GetScissorRectangle then returns false, so its result must be
    // checked before the rectangle is used.
    display->SetScissorRectangle(nullptr);
    EXPECT_FALSE(display->GetScissorRectangle(kept));
    EXPECT_EQ(GetInteger(GL_SCISSOR_TEST), GL_FALSE);
    RestoreDefaultState(display);
}

TEST(EGLDisplayManager, ReportsWhatItCannotDoOnThisPlatform)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    ReportCapture capture;
    // The call reports itself as not functional but still returns a mode with the pbuffer's width,
    // so the report does not mean an empty result.
    const Vellum::DisplayMode mode = display->GetCurrentDisplayMode();
    EXPECT_EQ(mode.width, VellumTest::kPbufferWidth);
    EXPECT_TRUE(capture.HasMessage("GetCurrentDisplayMode is not functional in GLES2"));
    EXPECT_TRUE(display->GetDisplayModes().empty());
    display->SetParentWindow(nullptr);
    EXPECT_TRUE(capture.HasMessage("The Current Hwnd is not active. Cannot set parent to null window."));
}

TEST(EGLDisplayManager, EGLErrorCodesHaveTheirTexts)
{
    // GetEGLErrorText is static, so this test needs no display.
    EXPECT_STREQ(DisplayManagerPC_GLES2::GetEGLErrorText(0x3000),
                 "The last function succeeded without error.");
    EXPECT_STREQ(DisplayManagerPC_GLES2::GetEGLErrorText(0x300B),
                 "A NativeWindowType argument does not refer to a valid native window.");
    EXPECT_STREQ(
        DisplayManagerPC_GLES2::GetEGLErrorText(0x300E),
        "A power management event has occurred. The application must destroy all contexts and reinitialise "
        "OpenGL ES state and objects to continue rendering.");
    // EGL's error codes run from 0x3000 to 0x300E. These two lie just outside either end and must
    // give the fallback text, not null or a neighbour's text.
    EXPECT_STREQ(DisplayManagerPC_GLES2::GetEGLErrorText(0x2FFF), "unknown");
    EXPECT_STREQ(DisplayManagerPC_GLES2::GetEGLErrorText(0x300F), "unknown");
}

TEST(EGLDisplayManager, RebuildCarriesTheRecordedRenderStateIntoTheNewContext)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    // The values set here differ from the start-up state in every setting, so a rebuild that
    // merely applied the start-up state again would be caught.
    display->SetDepthTest(true);
    display->SetDepthWrite(false);
    display->SetDepthFunc(Vellum::DEPTHFUNC_GREATER);
    display->SetCullMode(Vellum::CULL_CW);
    display->SetSrcDestBlend(Vellum::BLEND_ONE, Vellum::BLEND_DESTCOLOR);
    display->SetAlphaBlend(true);
    // The record and GL must agree before the rebuild; otherwise a mismatch found afterwards would
    // say nothing about it.
    ASSERT_EQ(VellumTest::RenderStateMismatches(*display), std::vector<std::string>{});

    // Listeners restoring their objects already find the state in the new context.
    std::vector<std::string> seenByListener;
    // The result goes into a vector outside the listener, through a reference, so that the test
    // can read it after the rebuild.
    struct StateListener : Vellum::GLES2ContextListener
    {
        explicit StateListener(std::vector<std::string>& seen) : m_seen(seen) {}
        void OnContextLost(Vellum::DisplayManager*) override {}
        void OnContextRestored(Vellum::DisplayManager*) override
        {
            // The assignment replaces the vector and the marker is added after it. A result of
            // exactly "restored" therefore means both that the callback ran and that it found no
            // mismatch.
            m_seen = VellumTest::RenderStateMismatches(*Vellum::GetPCDisplayManager());
            m_seen.push_back("restored");
        }
        std::vector<std::string>& m_seen;
    } listener(seenByListener);
    {
        ReportCapture quiet;
        display->RebuildWindow();
    }
    ASSERT_TRUE(display->IsContextReady());
    EXPECT_EQ(seenByListener, std::vector<std::string>{"restored"});
    // Checked again once the rebuild has finished, since listeners run during it and could have
    // changed GL's state.
    EXPECT_EQ(VellumTest::RenderStateMismatches(*display), std::vector<std::string>{});
    // These read the record alone. The mismatch checks would also pass if the rebuild had reset GL
    // and the record together, so the values themselves are compared with those set above.
    EXPECT_TRUE(display->GetDepthTest());
    EXPECT_FALSE(display->GetDepthWrite());
    EXPECT_EQ(display->GetDepthFunc(), Vellum::DEPTHFUNC_GREATER);
    EXPECT_EQ(display->GetCullMode(), Vellum::CULL_CW);
    EXPECT_EQ(display->GetSrcBlend(), Vellum::BLEND_ONE);
    EXPECT_EQ(display->GetDestBlend(), Vellum::BLEND_DESTCOLOR);
    EXPECT_TRUE(display->GetAlphaBlend());
    RestoreDefaultState(display);
}

TEST(EGLDisplayManager, RebuildTellsListenersNewestFirstAndRebuildsEveryProgram)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    Vellum::GLES2Program* unlit = shaders.GetProgram(Vellum::PROGRAM_UNLIT);
    // A variant of a stock program with a define of its own, so the rebuild has to cover a program
    // loaded after start-up too.
    const std::vector<Vellum::AsciiString> defines{"EXTRA_DEFINE"};
    Vellum::GLES2Program* extra = nullptr;
    {
        ReportCapture quiet;
        extra = shaders.LoadProgram("gles1_vertex_unlit_notexture", Vellum::PROGRAM_NEW, &defines);
    }
    ASSERT_NE(extra, nullptr);
    // PROGRAM_NEW asks for a new slot, so the index that was really given is read from the program
    // and used to look it up later.
    const Vellum::PROGRAM_INDEX extraIndex = extra->GetIndex();
    const size_t programCount = shaders.GetProgramCount();
    const EGLContext before = eglGetCurrentContext();

    std::vector<std::string> log;
    // Construction order sets the notification order. C is the newest and is told first, both when
    // the context is lost and when it is restored, so the second round is not the reverse of the
    // first.
    RecordingListener a("A", log);
    RecordingListener b("B", log);
    RecordingListener c("C", log);
    {
        ReportCapture quiet;
        display->RebuildWindow();
    }
    ASSERT_TRUE(display->IsContextReady());
    EXPECT_EQ(log, (std::vector<std::string>{"lost C", "lost B", "lost A", "restored C", "restored B",
                                             "restored A"}));
    // The old context is still current during OnContextLost, so a listener can delete its GL
    // objects there. During OnContextRestored the new one is current, and objects can be made
    // again.
    EXPECT_EQ(a.lostIn, before);
    EXPECT_NE(a.restoredIn, EGL_NO_CONTEXT);
    EXPECT_EQ(a.restoredIn, eglGetCurrentContext());

    // Programs live on in place, rebuilt in the new context; nothing was loaded twice.
    EXPECT_EQ(shaders.GetProgramCount(), programCount);
    // The same pointers as before, so code that holds a GLES2Program may keep it across a rebuild.
    // Its GL program name belongs to the context and is asked for again below.
    EXPECT_EQ(shaders.GetProgram(Vellum::PROGRAM_UNLIT), unlit);
    EXPECT_EQ(shaders.GetProgram(extraIndex), extra);
    ASSERT_TRUE(extra->IsLoaded());
    EXPECT_TRUE(glIsProgram(extra->GetProgramName()));
    EXPECT_TRUE(glIsProgram(shaders.GetProgram(Vellum::PROGRAM_SIMPLE2D)->GetProgramName()));
    // A new context has no program in use, and the manager's record must say the same.
    EXPECT_EQ(shaders.GetCurrentProgram(), nullptr);

    // The new context draws.
    display->SetClearColour(Colour(10, 20, 30, 255));
    display->BeginFrame();
    EXPECT_EQ(ReadPixel(1, 1), (std::array<int, 4>{10, 20, 30, 255}));
    display->EndFrame();
    RestoreDefaultState(display);
}

namespace
{
// The names of the process's threads, from /proc.
std::vector<std::string> ThreadNames()
{
    std::vector<std::string> names;
    // Given an error_code, the iterator does not throw when the directory cannot be opened but
    // becomes the end iterator, so the result is an empty list.
    std::error_code error;
    for (const std::filesystem::directory_entry& task : std::filesystem::directory_iterator("/proc/self/task", error))
    {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        // A thread may end between the listing and this read. The read then fails and the thread
        // is left out.
        if (std::getline(comm, name))
        {
            names.push_back(name);
        }
    }
    return names;
}
} // namespace

TEST(EGLDisplayManager, ARebuiltDisplayKeepsTheRunsThreadingDecisionAndLogsIt)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    // The threading choice is made once for the run, and the rebuild below must keep to it.
    const Vellum::MesaThreadedDispatch::Decision& decision = Vellum::MesaThreadedDispatch::Decide();
    const auto read = [](const char* name) {
        const char* value = std::getenv(name);
        // An unset variable gives null, from which a string must not be made. The marker also
        // keeps unset apart from set but empty, so the later comparison notices a change from one
        // to the other.
        return std::string(value != nullptr ? value : "(unset)");
    };
    const std::string threadingBefore = read("mesa_glthread");
    const std::string debugBefore = read("MESA_DEBUG");

    // The driver writes to stderr directly, past the engine's reports, so both streams are
    // captured. GetCapturedStderr has to follow, as it ends the redirection.
    testing::internal::CaptureStderr();
    ReportCapture log;
    display->RebuildWindow();
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(display->IsContextReady());

    // Nothing of the driver's option handling reaches the player's terminal, the environment is as the
    // start left it (a rebuild runs with other threads alive), and the log says what was decided.
    EXPECT_EQ(printed.find("ATTENTION"), std::string::npos) << printed;
    EXPECT_EQ(read("mesa_glthread"), threadingBefore);
    EXPECT_EQ(read("MESA_DEBUG"), debugBefore);
    // The description must be followed directly by the renderer's name, so both stand in the same
    // log entry.
    EXPECT_NE(log.Output().find(Vellum::MesaThreadedDispatch::Describe(decision) + "; renderer '"),
              std::string::npos)
        << log.Output();
    // Mesa names its dispatch thread after the program, ":gl0".
    if (decision.threading != Vellum::MesaThreadedDispatch::Threading::DriverDefault)
    {
        const std::vector<std::string> threads = ThreadNames();
        // Works both ways: with threading on, some thread must carry the mark, and with it off
        // none may.
        EXPECT_EQ(std::any_of(threads.begin(), threads.end(),
                              [](const std::string& name) { return name.find(":gl") != std::string::npos; }),
                  decision.threading == Vellum::MesaThreadedDispatch::Threading::On)
            << "threads: " << testing::PrintToString(threads);
    }

    // Drawing goes on as before: the frame's clear reaches the pixels.
    display->SetClearColour(Colour(0, 255, 0, 255));
    display->BeginFrame();
    EXPECT_EQ(ReadPixel(1, 1), (std::array<int, 4>{0, 255, 0, 255}));
    display->EndFrame();
    RestoreDefaultState(display);
}
