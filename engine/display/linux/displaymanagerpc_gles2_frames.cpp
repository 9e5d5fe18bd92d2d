// The Linux EGL display manager's frames: the frame's clear, the buffer swap (left out for a frame that only
// repeats the clear colour on screen) and the pacing of an off-screen surface's frames.
#include "engine/display/linux/displaymanagerpc_gles2.h"

#include "engine/debug/debugreport.h"
#include "engine/display/linux/x11errorhandler.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

namespace Vellum
{
void DisplayManagerPC_GLES2::BeginFrame()
{
    CheckWindowLost();
    TrackWindowPosition();

    if (m_inFrame)
    {
        return;
    }
    m_inFrame = true;
    glDepthMask(GL_TRUE);
    glClearColor(float(m_clearColour.r) / 255.0f, float(m_clearColour.g) / 255.0f,
                 float(m_clearColour.b) / 255.0f, float(m_clearColour.a) / 255.0f);
    // The frame's clear is never limited by a scissor rectangle.
    if (m_scissorOn)
    {
        glDisable(GL_SCISSOR_TEST);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_scissorOn)
    {
        glEnable(GL_SCISSOR_TEST);
    }
}

void DisplayManagerPC_GLES2::EndFrame()
{
    m_inFrame = false;
}

void DisplayManagerPC_GLES2::Present()
{
    if (m_presenting)
    {
        return;
    }
    if (m_window != nullptr && !X11ErrorHandler::CheckConnection(m_nativeDisplay))
    {
        // Nothing reaches a window system that is gone; the next BeginFrame posts the quit event.
        return;
    }
    const bool clearOnly = GetFrameDrawCalls() == 0;
    s_frameDrawCalls = 0;
    if (clearOnly && m_onScreenClearOnly && m_onScreenColour == m_clearColour &&
        m_skippedInARow < kMaxSkippedFrames)
    {
        ++m_skippedInARow;
        ++m_skippedFrames;
        return;
    }
    m_presenting = true;
    if (eglSwapBuffers(m_eglDisplay, m_eglSurface) != EGL_TRUE)
    {
        DEBUG_LOG("Failed to swap buffers.");
        m_onScreenClearOnly = false;
    }
    else
    {
        m_onScreenClearOnly = clearOnly;
        m_onScreenColour = m_clearColour;
    }
    if (m_surfaceMode == SurfaceMode::Pbuffer)
    {
        PaceOffscreenFrames();
    }
    m_skippedInARow = 0;
    ++m_presentedFrames;
    m_presenting = false;
}

void DisplayManagerPC_GLES2::PaceOffscreenFrames()
{
    // A pbuffer's swap does nothing, so nothing holds the frames back: the driver records frame after frame
    // ahead of its rasteriser, and on the software renderer the queued scenes take hundreds of megabytes.
    // One frame may be in flight, as behind a double-buffered window: wait for the last one, fence this one.
    if (m_frameFence != nullptr)
    {
        eglClientWaitSync(m_eglDisplay, m_frameFence, EGL_SYNC_FLUSH_COMMANDS_BIT, EGL_FOREVER);
        eglDestroySync(m_eglDisplay, m_frameFence);
        m_frameFence = nullptr;
    }
    EGLSync fence = eglCreateSync(m_eglDisplay, EGL_SYNC_FENCE, nullptr);
    if (fence == EGL_NO_SYNC)
    {
        // A driver without fences: finish the frame now.
        glFinish();
        return;
    }
    m_frameFence = fence;
}

void DisplayManagerPC_GLES2::ClearDepthBuffer()
{
    glClear(GL_DEPTH_BUFFER_BIT);
}
} // namespace Vellum
