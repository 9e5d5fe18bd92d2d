// Defaults of the display interface: fixed answers, the viewport bookkeeping and the engine-to-GL blend
// factor table; the platform display manager overrides the rest.
#include "engine/display/displaymanager.h"

#include "engine/debug/debugreport.h"

#include <GLES2/gl2.h>

namespace Vellum
{
DisplayManager::DisplayManager() = default;

DisplayManager::~DisplayManager() = default;

// The direction cannot change between the start and end of a frame. A refused call leaves the old
// value in place and is not queued, so the caller has to repeat it.
bool DisplayManager::SetSceneDirection(const Vector3& direction)
{
    if (m_inFrame)
    {
        return false;
    }
    m_sceneDirection = direction;
    return true;
}

void DisplayManager::Reserved1(void* texture)
{
    (void)texture;
}

void DisplayManager::SetWindowTitle(const char* title)
{
    (void)title;
}

Colour DisplayManager::GetGlobalColour() const
{
    return m_globalColour;
}

// Replaces whatever viewport was set before, so a logical display of another size has to be set
// after this call. The rectangle is written directly, without the size check of SetViewport: 800
// by 600 gives (0, 0, 800, 600).
void DisplayManager::SetScreenSize(s32 width, s32 height)
{
    m_screenWidth = width;
    m_screenHeight = height;
    m_viewport = VellumRectangleT<s32>(0, 0, width, height);
}

// The argument is dropped, so in the base a set followed by GetDepthFunc does not give the value
// back. A platform has to override the setter and the getter together.
void DisplayManager::SetDepthFunc(s32 function)
{
    (void)function;
    DEBUG_PANIC("SetDepthFunc Not Implemented in current DisplayManager.");
}

void DisplayManager::SetAlphaTest(bool enable)
{
    (void)enable;
}

void DisplayManager::SetAlphaFunc(s32 function, u32 alphaRef)
{
    (void)function;
    // The whole value is compared, not its low byte: 255 passes and 256 is reported.
    DEBUG_ASSERT(alphaRef <= 0x000000FF);
    DEBUG_PANIC("SetAlphaFunc Not Implemented in current DisplayManager.");
}

// Answers without a panic, unlike GetDepthFunc, and does not follow SetDepthTest, which has no
// base version. A platform that wants the real state known must override this too.
bool DisplayManager::GetDepthTest() const
{
    return false;
}

bool DisplayManager::GetDepthWrite() const
{
    return false;
}

s32 DisplayManager::GetDepthFunc() const
{
    DEBUG_PANIC("GetDepthFunc Not Implemented in current DisplayManager.");
    return DEPTHFUNC_LESSEQUAL;
}

bool DisplayManager::GetAlphaTest() const
{
    return false;
}

s32 DisplayManager::GetAlphaFunc() const
{
    DEBUG_PANIC("GetAlphaFunc Not Implemented in current DisplayManager.");
    return 4;
}

u32 DisplayManager::GetAlphaRef() const
{
    DEBUG_PANIC("GetAlphaRef Not Implemented in current DisplayManager.");
    return 0;
}

void DisplayManager::SetCullMode(s32 mode)
{
    (void)mode;
    DEBUG_PANIC("SetCullMode Not Implemented in current DisplayManager.");
}

s32 DisplayManager::GetCullMode() const
{
    DEBUG_PANIC("GetCullMode Not Implemented in current DisplayManager.");
    return CULL_CCW;
}

void DisplayManager::SetSrcDestBlend(s32 source, s32 destination)
{
    (void)source;
    (void)destination;
    DEBUG_PANIC("SetSrcDestBlend Not Implemented in current DisplayManager.");
}

s32 DisplayManager::GetSrcBlend() const
{
    DEBUG_PANIC("GetSrcBlend Not Implemented in current DisplayManager.");
    return BLEND_SRCALPHA;
}

s32 DisplayManager::GetDestBlend() const
{
    DEBUG_PANIC("GetDestBlend Not Implemented in current DisplayManager.");
    return BLEND_INVSRCALPHA;
}

void DisplayManager::SetAlphaBlend(bool enable)
{
    (void)enable;
    DEBUG_PANIC("SetAlphaBlend Not Implemented in current DisplayManager.");
}

bool DisplayManager::GetAlphaBlend() const
{
    DEBUG_PANIC("GetAlphaBlend Not Implemented in current DisplayManager.");
    return false;
}

void DisplayManager::Reserved2() {}

void DisplayManager::Shutdown() {}

void DisplayManager::Reserved3(s32 a, s32 b, s32 c, s32 d, s32 e)
{
    (void)a;
    (void)b;
    (void)c;
    (void)d;
    (void)e;
}

// The check only reports; the rectangle is stored either way. Equal edges count as invalid, since
// both differences must be above zero.
void DisplayManager::SetViewport(s32 top, s32 bottom, s32 left, s32 right)
{
    DEBUG_ASSERT_MSG(((right - left) > 0 && (bottom - top) > 0),
                     "Not a valid dimension set. top=%i, bottom=%i, left=%i, right=%i", top, bottom, left,
                     right);
    StoreViewport(top, bottom, left, right);
}

void DisplayManager::StoreViewport(s32 top, s32 bottom, s32 left, s32 right)
{
    // The parameter order differs from the rectangle's: top 0, bottom 320, left 0, right 480
    // become (0, 0, 480, 320), which is 480 wide and 320 high.
    m_viewport = VellumRectangleT<s32>(left, top, right, bottom);
}

VellumRectangleT<s32> DisplayManager::GetViewport() const
{
    return m_viewport;
}

float DisplayManager::GetAspectRatio() const
{
    // Taken from the viewport, not the screen size. Both sides are converted before dividing: 480
    // by 320 gives 1.5, where whole numbers would give 1.
    return float(m_viewport.Width()) / float(m_viewport.Height());
}

float DisplayManager::GetInverseAspectRatio() const
{
    // For 480 by 320 this is about 0.667; a whole-number division would give 0.
    return float(m_viewport.Height()) / float(m_viewport.Width());
}

s32 DisplayManager::Reserved4() const
{
    return 2;
}

s32 DisplayManager::GetScreenWidth() const
{
    return m_screenWidth;
}

s32 DisplayManager::GetScreenHeight() const
{
    return m_screenHeight;
}

VellumRectangleT<s32> DisplayManager::GetPictureRectangle() const
{
    // Only the viewport's size is used and its origin is dropped: a viewport of (10, 20, 490, 340)
    // gives (0, 0, 480, 320).
    return VellumRectangleT<s32>(0, 0, m_viewport.Width(), m_viewport.Height());
}

void DisplayManager::SetScissorRectangle(const VellumRectangleT<float>* rectangle)
{
    // The flag alone decides whether a limit holds. On null the old rectangle stays in m_scissor
    // but is no longer handed out; otherwise it is copied, so the caller's rectangle need not
    // outlive the call.
    m_scissorOn = rectangle != nullptr;
    if (rectangle != nullptr)
    {
        m_scissor = *rectangle;
    }
}

// When no limit is set the caller's rectangle is left untouched, so it must not be read after a
// false result.
bool DisplayManager::GetScissorRectangle(VellumRectangleT<float>& rectangle) const
{
    if (m_scissorOn)
    {
        rectangle = m_scissor;
    }
    return m_scissorOn;
}

s32 DisplayManager::GetViewportWidth() const
{
    return m_viewport.Width();
}

s32 DisplayManager::GetViewportHeight() const
{
    return m_viewport.Height();
}

Vector3 DisplayManager::Reserved5() const
{
    return Vector3(0.0f, 0.0f, 0.0f);
}

void DisplayManager::Reserved6() {}

void DisplayManager::Reserved7() {}

void DisplayManager::Reserved8(s32 value)
{
    (void)value;
}

void DisplayManager::ClearDepthBuffer()
{
    DEBUG_PANIC("ClearDepthBuffer unimplemented for your DisplayManager");
}

void DisplayManager::SetPackedColour(u32 argb)
{
    // Kept apart from m_globalColour: setting one here does not change the other.
    m_packedColour = argb;
}

u32 DisplayManager::GetPackedColour() const
{
    return m_packedColour;
}

bool DisplayManager::Reserved9() const
{
    return false;
}

bool DisplayManager::IsDrawingAllowed() const
{
    return true;
}

// Zero is not a GL filter value, so a platform that creates textures through these operations has
// to override them.
u32 DisplayManager::GetPlatformMagFilter() const
{
    DEBUG_PANIC("GetPlatformMagFilter not implemented for this platform");
    return 0;
}

u32 DisplayManager::GetPlatformMinFilter() const
{
    DEBUG_PANIC("GetPlatformMinFilter not implemented for this platform");
    return 0;
}

u32 DisplayManager::GetPlatformWrapS() const
{
    DEBUG_PANIC("GetPlatformWrapS not implemented for this platform");
    return 0;
}

u32 DisplayManager::GetPlatformWrapT() const
{
    DEBUG_PANIC("GetPlatformWrapT not implemented for this platform");
    return 0;
}

s32 DisplayManager::Reserved10() const
{
    return 0;
}

DisplayMode DisplayManager::Reserved12() const
{
    return DisplayMode{1024, 768, 16, 60};
}

void DisplayManager::SetScreenChangeCallback(const ScreenChangeCallback& callback)
{
    (void)callback;
    DEBUG_PANIC("SetScreenChangeCallback unimplemented for your DisplayManager");
}

bool DisplayManager::IsFullScreen() const
{
    return m_fullScreen;
}

void DisplayManager::Reserved14(s32 a, s32 b)
{
    (void)a;
    (void)b;
}

float DisplayManager::Reserved15() const
{
    return 4.0f / 3.0f;
}

s32 DisplayManager::Reserved16(s32 value) const
{
    // Values 2 to 13 pass through unchanged and everything else becomes 1, so 13 stays 13 while 0,
    // 14 and negative values give 1.
    return (value >= 2 && value <= 13) ? value : 1;
}

// Engine modes cannot be passed to GL as they are, because the numbers overlap with other
// meanings: BLEND_ZERO is 1, which is the value of GL_ONE. A new engine mode needs a case here, or
// it ends in the panic below.
u32 DisplayManager::GetPlatformBlendMode(s32 mode) const
{
    switch (mode)
    {
    case BLEND_ZERO:
        return GL_ZERO;
    case BLEND_ONE:
        return GL_ONE;
    case BLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case BLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case BLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case BLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case BLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    default:
        break;
    }
    DEBUG_PANIC(
        "Unsupported blend mode %d called. Imma panic you and you can work out what this was supposed to be.",
        mode);
    return GL_ZERO;
}

s32 DisplayManager::Reserved17(s32 value) const
{
    return (value >= 2 && value <= 13) ? value : 1;
}

// The mode is not recorded in m_textureWrap_s either, so nothing about the wrap setting changes in
// the base.
void DisplayManager::SetTextureWrapS(s32 stage, s32 mode)
{
    (void)stage;
    (void)mode;
    DEBUG_PANIC("Unimplemented for this platform");
}

void DisplayManager::SetTextureWrapT(s32 stage, s32 mode)
{
    (void)stage;
    (void)mode;
    DEBUG_PANIC("Unimplemented for this platform");
}

void DisplayManager::Reserved18(s32 a, s32 b)
{
    (void)a;
    (void)b;
}
} // namespace Vellum
