// The GL context check: a GL call with no current context is reported and still reaches the driver; calls
// in a current context are not reported.
#include "engine/platform/glcontextcheck.h"

#include "tests/engine/display/pbufferdisplay.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

TEST(GLContextCheck, TheTestsRunWithItOnAndACallWithoutAContextIsReportedByName)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    ASSERT_TRUE(Vellum::IsGLContextCheckOn());
    const EGLDisplay eglDisplay = eglGetCurrentDisplay();
    const EGLSurface draw = eglGetCurrentSurface(EGL_DRAW);
    const EGLSurface read = eglGetCurrentSurface(EGL_READ);
    const EGLContext context = eglGetCurrentContext();
    ASSERT_NE(context, EGL_NO_CONTEXT);

    // In the context: nothing is reported.
    const Vellum::u32 before = Vellum::GetGLCallsWithoutContext();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glDeleteTextures(1, &texture);
    EXPECT_EQ(Vellum::GetGLCallsWithoutContext(), before);

    // Without one, as a texture deleted after its context closed would be.
    ASSERT_EQ(eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT), EGL_TRUE);
    testing::internal::CaptureStderr();
    glDeleteTextures(1, &texture);
    glGetError();
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_EQ(eglMakeCurrent(eglDisplay, draw, read, context), EGL_TRUE);
    EXPECT_EQ(Vellum::GetGLCallsWithoutContext(), before + 2);
    EXPECT_EQ(
        printed,
        "GL call glDeleteTextures with no current context\nGL call glGetError with no current context\n");

    // The check off: silent.
    Vellum::SetGLContextCheck(false);
    ASSERT_EQ(eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT), EGL_TRUE);
    glGetError();
    ASSERT_EQ(eglMakeCurrent(eglDisplay, draw, read, context), EGL_TRUE);
    Vellum::SetGLContextCheck(true);
    EXPECT_EQ(Vellum::GetGLCallsWithoutContext(), before + 2);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
