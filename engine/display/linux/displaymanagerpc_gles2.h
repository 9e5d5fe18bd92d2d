// The display manager of the Linux build: one SDL window whose native X11 window carries an EGL window
// surface with an OpenGL ES 2 context (or, headless, an EGL pbuffer on Mesa's surfaceless platform), the
// window's size (a whole multiple of the logical display, resizable, full screen) with the picture fitted into
// it, the remembered window position and scale, the frame's clear and buffer swap, the render-state cache and
// the window procedure (close confirmation, full-screen keys, dropped files).
#pragma once

#include "engine/display/displaymanager.h"
#include "engine/display/linux/settingsfilewriter.h"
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
    // pbuffer of the viewport's size times the window scale on Mesa's surfaceless platform (no window system
    // at all); for tests, benchmarks and the autoplay, which read the pixels back.
    enum class SurfaceMode
    {
        Window,
        Pbuffer,
    };

    // The files of the settings folder: the window's outer position as "%i %i" (left, then top, in screen
    // pixels, no line end), and the scale asked for on the command line as "%i".
    static constexpr const char* kWindowPositionFile = "windowPos.dat";
    static constexpr const char* kWindowScaleFile = "windowScale.dat";
    // No surface opens at a larger scale than this.
    static constexpr s32 kMaxWindowScale = 16;
    static constexpr const char* kWindowClassName = "VellumGame";
    // The remembered position before any is known: the window system places the window.
    static constexpr s32 kDefaultWindowPosition = s32(0x80000000u);
    // Result codes of CreateMainWindow.
    static constexpr s32 kResultOk = 0;
    static constexpr s32 kResultFail = s32(0x80004005u);
    // A moved window's place is written once it has stayed put this long (a drag moves it every frame).
    static constexpr u32 kWindowSettleMilliseconds = 500;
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
    // The host folder where a window keeps its position and the scale asked for between runs (the program's
    // per-user configuration folder); made, mode 0700, when first written. Null or empty: nothing is read or
    // written. Takes effect at the next Init or RebuildWindow.
    void SetSettingsFolder(const char* folder);
    const std::string& GetSettingsFolder() const { return m_settingsFolder; }
    // The whole multiple of the viewport that the surface opens at, from the next Init or RebuildWindow; 0,
    // the default, lets the display manager choose: a pbuffer takes 1, a window the scale remembered in the
    // settings folder, else ChooseWindowScale for the usable area of the desktop it opens on. A scale given
    // here is remembered for a window's later runs; a window is never opened larger than the usable area
    // (such a scale is lowered, with a logged line).
    void SetWindowScale(s32 scale) { m_askedScale = scale; }
    // The scale the surface opened at (1 before).
    s32 GetWindowScale() const { return m_windowScale; }
    // Desktop full screen (the window covers its screen at the desktop's resolution; no mode change), or back
    // to the window's size and place before it. The window manager is asked; where none runs, the window
    // drops its frame and covers its screen itself. The picture is fitted anew either way. Nothing without a
    // window. F11 and Alt+Enter toggle it.
    void SetFullScreen(bool fullScreen);
    // The size in pixels of the surface frames are drawn into (the window's client area, or the pbuffer).
    s32 GetSurfaceWidth() const { return m_surfaceWidth; }
    s32 GetSurfaceHeight() const { return m_surfaceHeight; }
    // Where the viewport is drawn: the picture fitted into the surface (FitPicture); before there is a
    // surface, the viewport's size at (0, 0) as in the base.
    VellumRectangleT<s32> GetPictureRectangle() const override;
    void SetScissorRectangle(const VellumRectangleT<float>* rectangle) override;

    // The largest scale at which a width x height window takes less than two thirds of a usable area of
    // usableWidth x usableHeight and fits inside it; at least 1, at most kMaxWindowScale. (Less, not as much:
    // the 16:9 desktops hold the multiples of 480 x 320 at exactly two thirds, which leaves too little room.)
    static s32 ChooseWindowScale(s32 usableWidth, s32 usableHeight, s32 width, s32 height);
    // The largest rectangle of the shape width x height (sides rounded to whole pixels) that fits a surface
    // of surfaceWidth x surfaceHeight, centred in it (a pixel's leftover goes right and below); empty at
    // (0, 0) when either size is not positive.
    static VellumRectangleT<s32> FitPicture(s32 surfaceWidth, s32 surfaceHeight, s32 width, s32 height);

    // Creates the window (Window mode) and the context, writes the recorded render state into it and loads
    // the default programs. False, with a logged reason, when the window or the context could not be created;
    // the display manager then has no current context.
    bool Init(void* instance, const char* title, bool flag) override;
    // Ends the program the normal way when the window was destroyed from outside or the window system is
    // gone (see CheckWindowLost); remembers where the window has moved (not in full screen) and, once it has
    // stayed there for the settle time (SetWindowSettleTime), has the window-position file rewritten on the
    // settings writer's thread; then (outside a frame) clears the whole surface, picture and bars, to the
    // clear colour and the depth to 1.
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
    // The display's end, in reverse order of its making, while the process is whole: writes a window place
    // not yet written, tells every GL context listener of the loss (each deletes its GL objects in the
    // context), closes the context (the driver's deferred commands run first), then the window and the
    // connection to the window system. Nothing draws after it; Init starts again. The destructor (a static
    // object's, after the program's end) never calls the driver: a program ending without Shutdown leaves
    // its display to the process's end.
    void Shutdown() override;
    // Stores the rectangle; with a window and a context, also resizes the window (unless it is full screen)
    // or the pbuffer to its size times the window scale, and fits the picture and the GL viewport anew.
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

    // The window procedure: close confirmation, window moves and resizes, F11 and Alt+Enter, dropped files.
    void HandlePlatformEvent(const SDL_Event& event) override;

    // How long a moved window stays put before its place is written (kWindowSettleMilliseconds by default).
    void SetWindowSettleTime(u32 milliseconds) { m_windowSettleMilliseconds = milliseconds; }
    // Returns once the settings files asked for so far are on disk.
    void FlushSettings() { m_settingsWriter.Flush(); }
    // Settings files written since the program started (each one atomic replacement).
    u32 GetSettingsFileWrites() const { return m_settingsWriter.GetWrites(); }

    // The last known outer position of the window (kDefaultWindowPosition until one is known).
    s32 GetRememberedX() const { return m_rememberedX; }
    s32 GetRememberedY() const { return m_rememberedY; }

    // The description of an EGL error code; "unknown" for codes outside 0x3000 to 0x300E.
    static const char* GetEGLErrorText(s32 code);

private:
    s32 CreateMainWindow(void* instance, const char* title);
    // The scale for the next window (SetWindowScale); remembers a scale asked for.
    s32 ResolveWindowScale();
    bool ReadWindowScale(s32& scale) const;
    void WriteWindowScale(s32 scale);
    // The usable area of the desktop the window opens on (where it was remembered, else the first screen);
    // false when the window system does not tell.
    bool GetUsableArea(s32& width, s32& height) const;
    // Takes the surface's size (the window's client area; a pbuffer's is kept as it was made), fits the picture
    // into it, sets the GL viewport to the picture and has the next frame presented; true when the picture
    // changed (the caller tells the input devices).
    bool FitPictureToSurface();
    // Also the scissor limit, whose pixels follow the picture.
    void ApplyPictureViewport();
    // The scissor limit's pixels of the picture into the context, or the scissor test off without a limit.
    void ApplyScissor();
    bool CreateEGLContext();
    // Destroys the window and closes SDL's video subsystem (the X connection).
    void CloseWindow();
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
    // Has text written as the whole of a file of the settings folder (nothing without one), off this thread.
    void WriteSettingsFile(const char* name, const char* text, u32 length);
    // Writes the remembered position if a move has not been written yet.
    void WritePendingWindowPosition();
    // Remembers where the window has moved (not in full screen) and, once it has stayed there for the settle
    // time, has the window-position file written; each BeginFrame.
    void TrackWindowPosition();
    // The file's text (at most kPositionFileBufferSize - 1 bytes), empty when it is missing.
    std::string ReadSettingsFile(const char* name) const;
    bool GetOuterWindowPosition(s32& x, s32& y) const;
    // The window has gone: an embedded window is rebuilt as a top-level one, otherwise the quit event is
    // posted.
    void OnWindowDestroyed();
    // Turns what the X error handlers noted into the window procedure's path: a window destroyed from outside
    // is handled as OnWindowDestroyed; a lost connection to the window system posts the quit event.
    void CheckWindowLost();
    // The quit event that ends the main loop at the platform object's next Update.
    void PostQuit();
    // The window manager's close request asks the quit question; its Yes ends the program as a destroyed
    // window does.
    void OnCloseRequested();
    void OnQuitConfirmed(int button);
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
    // The window moved to the remembered place at this SDL tick and the file does not have it yet.
    bool m_positionUnwritten = false;
    u64 m_positionMovedAt = 0;
    u32 m_windowSettleMilliseconds = kWindowSettleMilliseconds;
    SettingsFileWriter m_settingsWriter;
    // Over m_settingsFolder, while a window exists and the folder is known; owned, not mounted.
    IFileSystem* m_windowPositionFileSystem = nullptr;
    std::string m_settingsFolder;
    s32 m_askedScale = 0;
    s32 m_windowScale = 1;
    s32 m_surfaceWidth = 0;
    s32 m_surfaceHeight = 0;
    VellumRectangleT<s32> m_picture{0, 0, 0, 0};
    // The window's client size and place before it went full screen, given back when it leaves.
    s32 m_windowedWidth = 0;
    s32 m_windowedHeight = 0;
    s32 m_windowedX = 0;
    s32 m_windowedY = 0;
    // Full screen without a window manager: the window itself covers its screen, frameless.
    bool m_fullScreenByHand = false;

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
