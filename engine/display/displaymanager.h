// The engine's display: the window's frame begin, end and present, the viewport and screen size, and the
// cache of render state (depth, alpha, cull, blend, texture sampling) that every renderer sets through it.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector3.h"
#include "engine/threading/criticalsection.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"

#include <vector>

namespace Vellum
{
// One screen mode: 8 bytes.
struct DisplayMode
{
    u16 width;
    u16 height;
    u16 bitsPerPixel;
    u16 refreshRate; // hertz
};
static_assert(sizeof(DisplayMode) == 8, "a display mode is four 16-bit values");

enum DepthFunction : s32
{
    DEPTHFUNC_NEVER = 0,
    DEPTHFUNC_LESS = 1,
    DEPTHFUNC_EQUAL = 2,
    DEPTHFUNC_LESSEQUAL = 3,
    DEPTHFUNC_GREATER = 4,
    DEPTHFUNC_NOTEQUAL = 5,
    DEPTHFUNC_GREATEREQUAL = 6,
    DEPTHFUNC_ALWAYS = 7,
};

enum CullMode : s32
{
    CULL_NONE = 0,
    CULL_CW = 1,  // cull with clockwise front faces
    CULL_CCW = 2, // cull with counter-clockwise front faces
};

enum BlendMode : s32
{
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTALPHA = 7,
    BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
    BLEND_SRCALPHASAT = 11,
};

// Called when the screen mode changes (no platform of this engine raises it).
using ScreenChangeCallback = Delegate0<void>;

// One display manager per process, reached through GetInstance. Render state and frame operations belong to
// the main thread; Lock is held only by texture creation around its GL calls.
//
// The base supplies defaults: render-state operations a platform must provide report a panic naming
// themselves and return a fixed value; queries answer fixed values; hooks do nothing. Operations named
// ReservedN keep their place in the table for platforms of other builds; nothing in the engine calls them.
class DisplayManager
{
public:
    // The process's display manager (on Linux the EGL display manager), built on first call and destroyed
    // at exit. Never null.
    static DisplayManager* GetInstance();

    DisplayManager(const DisplayManager&) = delete;
    DisplayManager& operator=(const DisplayManager&) = delete;

    void Lock() { m_lock.Enter(); }
    void Unlock() { m_lock.Leave(); }

    // Stores the direction unless a frame is in progress; true when stored. Nothing in the engine reads it.
    bool SetSceneDirection(const Vector3& direction);
    const Vector3& GetSceneDirection() const { return m_sceneDirection; }
    // Between BeginFrame and EndFrame.
    bool IsInFrame() const { return m_inFrame; }

    // Every draw call to the frame buffer is counted (the renderers issue them through gles2/drawcalls.h).
    // The count covers the frame being built (from one Present to the next); a frame without any shows
    // nothing but its clear colour, which the display manager need not present again while it is on screen.
    // Main thread only.
    static void CountDrawCall() { ++s_frameDrawCalls; }
    static u32 GetFrameDrawCalls() { return s_frameDrawCalls; }
    // A headless run that never looks at its pictures (the walker) may leave the draws out: every draw is
    // still prepared (its program, textures and buffers bound) and counted, and reaches the GPU only while
    // this is false, the default. It is read where the draws are issued (gles2/drawcalls.cpp).
    static void SetDrawsSkipped(bool skipped);

    virtual ~DisplayManager();
    virtual void Reserved1(void* texture);
    // Creates the window and the graphics context. instance is a platform module handle (unused on Linux);
    // True when both exist and the context is current.
    virtual bool Init(void* instance, const char* title, bool flag) = 0;
    // Starts a frame: clears colour and depth. A second call inside a frame does nothing.
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // Shows the frame (buffer swap).
    virtual void Present() = 0;
    // The colour that shaders receive as their "displaycolour" uniform.
    virtual void SetGlobalColour(Colour colour) = 0;
    virtual void SetWindowTitle(const char* title);
    // The game window for the editor link: the window-system object (null without a window), its native id
    // (0 without one), and the window it is embedded in, which is only remembered (the previous one returned).
    virtual void* GetWindowHandle() const { return nullptr; }
    virtual uintptr_t GetNativeWindow() const { return 0; }
    virtual void* SetParentWindow(void* parent)
    {
        (void)parent;
        return nullptr;
    }
    virtual Colour GetGlobalColour() const;
    // Sets the screen size and the viewport (0, 0, width, height).
    virtual void SetScreenSize(s32 width, s32 height);
    virtual void SetDepthTest(bool enable) = 0;
    virtual void SetDepthWrite(bool enable) = 0;
    virtual void SetDepthFunc(s32 function);
    virtual void SetAlphaTest(bool enable);
    // alphaRef is 0 to 255.
    virtual void SetAlphaFunc(s32 function, u32 alphaRef);
    virtual bool GetDepthTest() const;
    virtual bool GetDepthWrite() const;
    virtual s32 GetDepthFunc() const;
    virtual bool GetAlphaTest() const;
    virtual s32 GetAlphaFunc() const;
    virtual u32 GetAlphaRef() const;
    virtual void SetCullMode(s32 mode);
    virtual s32 GetCullMode() const;
    virtual void SetSrcDestBlend(s32 source, s32 destination);
    virtual s32 GetSrcBlend() const;
    virtual s32 GetDestBlend() const;
    virtual void SetAlphaBlend(bool enable);
    virtual bool GetAlphaBlend() const;
    virtual void Reserved2();
    virtual void Shutdown();
    virtual void Reserved3(s32 a, s32 b, s32 c, s32 d, s32 e);
    // The logical display, in the order top, bottom, left, right; stored as (left, top, right, bottom). An
    // empty or inverted rectangle is reported and still stored. Its size is what the renderers' projections
    // and the game's layout are built for (480 x 320 for the game), whatever the window's size: the window
    // shows it in GetPictureRectangle.
    virtual void SetViewport(s32 top, s32 bottom, s32 left, s32 right);
    virtual VellumRectangleT<s32> GetViewport() const;
    virtual float GetAspectRatio() const;
    virtual float GetInverseAspectRatio() const;
    virtual s32 Reserved4() const;
    virtual s32 GetScreenWidth() const;
    virtual s32 GetScreenHeight() const;
    virtual s32 GetViewportWidth() const;
    virtual s32 GetViewportHeight() const;
    virtual Vector3 Reserved5() const;
    virtual void Reserved6();
    virtual void Reserved7();
    virtual void Reserved8(s32 value);
    virtual void ClearDepthBuffer();
    virtual void SetClearColour(Colour colour) = 0;
    virtual void SetPackedColour(u32 argb);
    virtual u32 GetPackedColour() const;
    virtual bool Reserved9() const;
    virtual bool IsDrawingAllowed() const;
    // GL texture-sampling values for the recorded filter and wrap settings.
    virtual u32 GetPlatformMagFilter() const;
    virtual u32 GetPlatformMinFilter() const;
    virtual u32 GetPlatformWrapS() const;
    virtual u32 GetPlatformWrapT() const;
    virtual s32 Reserved10() const;
    virtual const std::vector<DisplayMode>& GetDisplayModes() const = 0;
    virtual DisplayMode GetCurrentDisplayMode() const = 0;
    virtual bool Reserved11(u32 value) = 0;
    virtual DisplayMode Reserved12() const;
    virtual void Reserved13(u32 value) = 0;
    virtual void SetScreenChangeCallback(const ScreenChangeCallback& callback);
    virtual bool IsFullScreen() const;
    virtual void Reserved14(s32 a, s32 b);
    virtual float Reserved15() const;
    virtual s32 Reserved16(s32 value) const;
    // The GL blend factor of an engine blend mode; an unknown mode is reported and gives GL_ZERO.
    virtual u32 GetPlatformBlendMode(s32 mode) const;
    virtual s32 Reserved17(s32 value) const;
    // mode 1 clamps to the edge, anything else repeats; stage is ignored.
    virtual void SetTextureWrapS(s32 stage, s32 mode);
    virtual void SetTextureWrapT(s32 stage, s32 mode);
    virtual void Reserved18(s32 a, s32 b);
    // Where the viewport's picture lands on the surface that frames are drawn into, in the surface's pixels
    // (left, top, right, bottom; y downwards): the whole surface when it has the viewport's shape, else the
    // largest rectangle of that shape centred in it, with bars of the clear colour beside it. This is how many
    // pixels show the logical display: what text and vector images are baked for and pointer positions are
    // measured against. The base: the viewport's size at (0, 0).
    virtual VellumRectangleT<s32> GetPictureRectangle() const;
    // Limits drawing to a rectangle of the logical display (the viewport's units, left, top, right, bottom
    // with y downwards; fractions allowed), as many whole pixels of the picture as it covers; null draws
    // everywhere again. A list that scrolls under a frame keeps its rows inside it this way. BeginFrame's
    // clear is never limited. The limit stays until it is changed, through a rebuilt context too. Main
    // thread. The base keeps it only.
    virtual void SetScissorRectangle(const VellumRectangleT<float>* rectangle);
    // The limit set last; false when drawing is not limited.
    bool GetScissorRectangle(VellumRectangleT<float>& rectangle) const;

    // Texture sampling settings that texture creation reads through the GetPlatform* operations.
    s32 m_textureMagFilter = 1; // 0 nearest, 1 linear
    s32 m_textureMinFilter = 3; // 0 nearest, 1 linear, 2..5 the four mipmap filters
    s32 m_textureWrap_s = 0;    // 0 repeat, 1 clamp to edge
    s32 m_textureWrap_t = 0;

protected:
    DisplayManager();

    // Stores the rectangle without checking it.
    void StoreViewport(s32 top, s32 bottom, s32 left, s32 right);

    Colour m_clearColour{0, 0, 0, 255};
    Colour m_globalColour{255, 255, 255, 255};
    VellumRectangleT<s32> m_viewport{0, 0, 640, 480};
    Vector3 m_sceneDirection{0.0f, -10.0f, -5.0f};
    u32 m_packedColour = 0xFF000000u;
    bool m_inFrame = false;
    bool m_presenting = false;
    CriticalSection m_lock;
    s32 m_screenWidth = 0;
    s32 m_screenHeight = 0;
    bool m_fullScreen = false;
    VellumRectangleT<float> m_scissor{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_scissorOn = false;
    static inline u32 s_frameDrawCalls = 0;
};
} // namespace Vellum
