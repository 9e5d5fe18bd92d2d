// The display manager of the Linux build: one SDL window whose native X11 window carries an EGL window
// surface with an OpenGL ES 2 context (or, headless, an EGL pbuffer on Mesa's surfaceless platform), the
// remembered window position, the frame's clear and buffer swap, the render-state cache and the window
// procedure (close confirmation, dropped files).
#pragma once

#include "engine/display/displaymanager.h"
#include "engine/platform/linux/platformeventhandler.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"

#include <string>
#include <vector>

namespace Vellum
{
class IFileSystem;

using FileDropHandler = Delegate3<void, const char*, s32, s32>;

// Native handles are opaque here (void*, uintptr_t) so that no window-system header reaches engine headers.
// Main thread only; the window procedure runs inside the platform object's pump and inside the "Quit?" box.
class DisplayManagerPC_GLES2 : public DisplayManager, public PlatformEventHandler
{
public:
    // Where frames go. Window: an X11 window through SDL (needs a display). Pbuffer: an off-screen EGL
    // pbuffer of the viewport's size on Mesa's surfaceless platform (no window system at all); for tests and
    // benchmarks, which read the pixels back.
    enum class SurfaceMode
    {
        Window,
        Pbuffer,
    };

    static constexpr const char* kWindowPositionFile = "windowPos.dat";
    static constexpr const char* kWindowClassName = "VellumGame";
    // The remembered position before any is known: the window system places the window.
    static constexpr s32 kDefaultWindowPosition = s32(0x80000000u);
    // Result codes of CreateMainWindow.
    static constexpr s32 kResultOk = 0;
    static constexpr s32 kResultFail = s32(0x80004005u);
    // A dropped file's name is delivered with at most this many characters.
    static constexpr u32 kMaxDroppedNameLength = 259;
    // The refresh rate assumed when the window system does not tell one, in hertz.
    static constexpr u32 kDefaultRefreshRate = 60;
    // At most this many frames in a row are skipped by Present (about a second at 60 Hz).
    static constexpr u32 kMaxSkippedFrames = 60;

    DisplayManagerPC_GLES2();
    ~DisplayManagerPC_GLES2() override;

    // Chooses the surface; takes effect at the next Init or RebuildWindow. Window by default.
    void SetSurfaceMode(SurfaceMode mode) { m_surfaceMode = mode; }
    SurfaceMode GetSurfaceMode() const { return m_surfaceMode; }

    // Creates the window (Window mode) and the context, writes the recorded render state into it and loads
    // the default programs. False, with a logged reason, when the window or the context could not be created;
    // the display manager then has no current context.
    bool Init(void* instance, const char* title, bool flag) override;
    // Ends the program the normal way when the window was destroyed from outside or the window system is gone
    // (see CheckWindowLost); rewrites the window-position file when the window has moved, then (outside a
    // frame) clears colour and depth with the clear colour.
    void BeginFrame() override;
    void EndFrame() override;
    // Swaps the buffers, except for a frame that only clears to the colour already on screen (no draw
    // call since the last Present, see CountDrawCall): the window keeps showing that picture, and the swap
    // (a full copy of the window for a software renderer) is saved. Such a frame is still presented after a
    // window event that may have spoilt the picture (shown, exposed, resized, rebuilt) and at least once per
    // kMaxSkippedFrames frames.
    void Present() override;
    // Frames swapped and frames skipped by Present since the program started.
    u32 GetPresentedFrames() const { return m_presentedFrames; }
    u32 GetSkippedFrames() const { return m_skippedFrames; }
    // The next Present swaps whatever the frame holds.
    void RequestPresent() { m_onScreenClearOnly = false; }
    void SetGlobalColour(Colour colour) override;
    void SetWindowTitle(const char* title) override;
    void SetDepthTest(bool enable) override;
    void SetDepthWrite(bool enable) override;
    void SetDepthFunc(s32 function) override;
    void SetAlphaTest(bool enable) override;
    bool GetDepthTest() const override;
    bool GetDepthWrite() const override;
    s32 GetDepthFunc() const override;
    bool GetAlphaTest() const override;
    void SetCullMode(s32 mode) override;
    s32 GetCullMode() const override;
    void SetSrcDestBlend(s32 source, s32 destination) override;
    s32 GetSrcBlend() const override;
    s32 GetDestBlend() const override;
    void SetAlphaBlend(bool enable) override;
    bool GetAlphaBlend() const override;
    // Deletes the window-position file system.
    void Shutdown() override;
    // Stores the rectangle; with a window and a context, also resizes the window (or the pbuffer) to it and
    // sets the GL viewport.
    void SetViewport(s32 top, s32 bottom, s32 left, s32 right) override;
    void ClearDepthBuffer() override;
    void SetClearColour(Colour colour) override;
    u32 GetPlatformMagFilter() const override;
    u32 GetPlatformMinFilter() const override;
    u32 GetPlatformWrapS() const override;
    u32 GetPlatformWrapT() const override;
    // Always empty on this platform.
    const std::vector<DisplayMode>& GetDisplayModes() const override;
    // Warns that it is not functional and answers the viewport's size, 32 bits, 60 Hz.
    DisplayMode GetCurrentDisplayMode() const override;
    bool Reserved11(u32 value) override;
    void Reserved13(u32 value) override;
    void SetTextureWrapS(s32 stage, s32 mode) override;
    void SetTextureWrapT(s32 stage, s32 mode) override;

    // A new window and a new context: every GL context listener is told of the loss (old context current)
    // and then of the new context, newest first, which already holds the recorded render state; the default
    // programs are loaded again.
    virtual void RebuildWindow();

    // The SDL window (SDL_Window*), or null.
    void* GetWindowHandle() const override { return m_window; }
    // The native X11 window id, or 0.
    uintptr_t GetNativeWindow() const override { return m_nativeWindow; }
    // Remembers the window this one is embedded in (none: top-level) and returns the previous one. Without a
    // window this is reported and nothing changes (null result).
    void* SetParentWindow(void* parent) override;
    void* GetParentWindow() const { return m_parentWindow; }
    bool IsContextReady() const { return m_contextReady; }
    // The refresh rate of the screen the window is on, in hertz; kDefaultRefreshRate without a window or when
    // the window system does not tell it.
    u32 GetRefreshRate() const;

    // Dropped files reach the handler only while this is on; off at start. The handler gets the name (valid
    // during the call, at most kMaxDroppedNameLength characters) and the drop point in window pixels.
    void EnableFileDrop(bool enable);
    void SetFileDropHandler(const FileDropHandler& handler) { m_fileDropHandler = handler; }
    bool IsFileDropEnabled() const { return m_fileDropEnabled; }

    // The window procedure: close confirmation, window moves, dropped files.
    void HandlePlatformEvent(const SDL_Event& event) override;

    // The last known outer position of the window (kDefaultWindowPosition until one is known).
    s32 GetRememberedX() const { return m_rememberedX; }
    s32 GetRememberedY() const { return m_rememberedY; }

    // The description of an EGL error code; "unknown" for codes outside 0x3000 to 0x300E.
    static const char* GetEGLErrorText(s32 code);

private:
    s32 CreateMainWindow(void* instance, const char* title);
    bool CreateEGLContext();
    void DestroyEGLContext();
    // Writes the whole recorded render state into the current context, so that GL and the record agree in
    // every new context (at Init and after a rebuild).
    void ApplyRenderState();
    void LoadDefaultPrograms();
    // Holds an off-screen surface's frames to one in flight (a window's swap does that for its own).
    void PaceOffscreenFrames();
    // Reads "windowPos.dat" into the remembered position (clamped); a missing file leaves it as it is.
    void ReadWindowPosition();
    void WriteWindowPosition(s32 x, s32 y);
    bool GetOuterWindowPosition(s32& x, s32& y) const;
    // The window has gone: an embedded window is rebuilt as a top-level one, otherwise the quit event is
    // posted.
    void OnWindowDestroyed();
    // Turns what the X error handlers noted into the window procedure's path: a window destroyed from outside
    // is handled as OnWindowDestroyed; a lost connection to the window system posts the quit event.
    void CheckWindowLost();
    // The quit event that ends the main loop at the platform object's next Update.
    void PostQuit();
    void OnCloseRequested();
    void OnFileDropped(const char* name);
    bool ResizePbuffer(s32 width, s32 height);

    SurfaceMode m_surfaceMode = SurfaceMode::Window;
    void* m_window = nullptr;        // SDL_Window*
    void* m_parentWindow = nullptr;  // remembered embedding parent
    void* m_nativeDisplay = nullptr; // X11 Display*, owned by SDL
    uintptr_t m_nativeWindow = 0;
    void* m_instance = nullptr;
    void* m_eglDisplay = nullptr; // EGLDisplay
    void* m_eglContext = nullptr; // EGLContext
    void* m_eglSurface = nullptr; // EGLSurface
    void* m_eglConfig = nullptr;  // EGLConfig
    void* m_frameFence = nullptr; // EGLSync: the last presented frame of a pbuffer, until it is done
    std::vector<DisplayMode> m_displayModes;
    bool m_contextReady = false;
    bool m_videoStarted = false;
    bool m_classRegistered = false;
    bool m_fileDropEnabled = false;
    FileDropHandler m_fileDropHandler;
    bool m_handlingEvents = false;
    bool m_connectionLost = false; // seen and acted on once
    // The picture on screen is the clear colour m_onScreenColour alone (the last frame presented had no
    // draw call and no window event has spoilt it since).
    bool m_onScreenClearOnly = false;
    Colour m_onScreenColour{0, 0, 0, 0};
    u32 m_skippedInARow = 0;
    u32 m_presentedFrames = 0;
    u32 m_skippedFrames = 0;
    std::string m_title;

    s32 m_rememberedX = kDefaultWindowPosition;
    s32 m_rememberedY = kDefaultWindowPosition;
    IFileSystem* m_windowPositionFileSystem = nullptr; // owned, not mounted

    // Render state as last set through this display manager; every new context receives it
    // (ApplyRenderState), so the getters describe GL. The depth test starts off, as GL's does, and the depth
    // function starts at less-or-equal, the one the engine draws with.
    s32 m_srcBlend = BLEND_SRCALPHA;
    s32 m_destBlend = BLEND_INVSRCALPHA;
    bool m_depthWrite = true;
    bool m_depthTest = false;
    s32 m_depthFunc = DEPTHFUNC_LESSEQUAL;
    s32 m_cullMode = CULL_NONE;
    bool m_alphaBlend = false;
    bool m_alphaTest = false;
};

// The display manager as the Linux EGL display manager (the same object as DisplayManager::GetInstance).
DisplayManagerPC_GLES2* GetPCDisplayManager();
} // namespace Vellum
