// The Linux EGL display manager's render state: the record of depth, cull, blend and alpha settings that every
// renderer sets through it, written into GL as it changes and whole into each new context, the colours, the GL
// viewport of the picture with its scissor rectangle, and the GL values of the texture sampling settings.
#include "engine/display/linux/displaymanagerpc_gles2.h"

#include "engine/debug/debugreport.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Vellum
{
namespace
{
GLenum DepthFunctionToGL(s32 function)
{
    switch (function)
    {
    case DEPTHFUNC_NEVER:
        return GL_NEVER;
    case DEPTHFUNC_LESS:
        return GL_LESS;
    case DEPTHFUNC_EQUAL:
        return GL_EQUAL;
    case DEPTHFUNC_LESSEQUAL:
        return GL_LEQUAL;
    case DEPTHFUNC_GREATER:
        return GL_GREATER;
    case DEPTHFUNC_NOTEQUAL:
        return GL_NOTEQUAL;
    case DEPTHFUNC_GREATEREQUAL:
        return GL_GEQUAL;
    case DEPTHFUNC_ALWAYS:
        return GL_ALWAYS;
    default:
        return GL_LESS;
    }
}

// The GL constants of the texture filter and wrap settings, by setting.
constexpr u32 kMagFilters[] = {GL_NEAREST, GL_LINEAR};
constexpr u32 kMinFilters[] = {GL_NEAREST,
                               GL_LINEAR,
                               GL_NEAREST_MIPMAP_NEAREST,
                               GL_LINEAR_MIPMAP_NEAREST,
                               GL_NEAREST_MIPMAP_LINEAR,
                               GL_LINEAR_MIPMAP_LINEAR};
constexpr u32 kWrapModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE};

// table[setting]; for a setting outside the table, a panic naming it and fallback.
template <size_t N> u32 PlatformSetting(s32 setting, const u32 (&table)[N], u32 fallback, const char* name)
{
    if (setting < 0 || size_t(setting) >= N)
    {
        DEBUG_PANIC("Error: %s is invalid", name);
        return fallback;
    }
    return u32(table[setting]);
}
} // namespace

void DisplayManagerPC_GLES2::ApplyRenderState()
{
    // Not part of the record: the depth the frame's clear writes and the faces culling removes.
    glClearDepthf(1.0f);
    glCullFace(GL_BACK);
    SetDepthTest(m_depthTest);
    SetDepthWrite(m_depthWrite);
    SetDepthFunc(m_depthFunc);
    SetCullMode(m_cullMode);
    SetSrcDestBlend(m_srcBlend, m_destBlend);
    SetAlphaBlend(m_alphaBlend);
}

void DisplayManagerPC_GLES2::ApplyPictureViewport()
{
    if (!m_contextReady)
    {
        return;
    }
    // GL counts rows from the bottom.
    glViewport(m_picture.left, m_surfaceHeight - m_picture.bottom, m_picture.Width(), m_picture.Height());
    ApplyScissor();
}

void DisplayManagerPC_GLES2::SetScissorRectangle(const VellumRectangleT<float>* rectangle)
{
    DisplayManager::SetScissorRectangle(rectangle);
    ApplyScissor();
}

void DisplayManagerPC_GLES2::ApplyScissor()
{
    if (!m_contextReady)
    {
        return;
    }
    if (!m_scissorOn || m_viewport.Width() <= 0 || m_viewport.Height() <= 0)
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The logical display's units to the picture's pixels; a pixel is inside when its centre is.
    const float sx = float(m_picture.Width()) / float(m_viewport.Width());
    const float sy = float(m_picture.Height()) / float(m_viewport.Height());
    const auto pixel = [](float v) { return s32(std::lround(v)); };
    const s32 left = m_picture.left + pixel((m_scissor.left - float(m_viewport.left)) * sx);
    const s32 right = m_picture.left + pixel((m_scissor.right - float(m_viewport.left)) * sx);
    const s32 top = m_picture.top + pixel((m_scissor.top - float(m_viewport.top)) * sy);
    const s32 bottom = m_picture.top + pixel((m_scissor.bottom - float(m_viewport.top)) * sy);
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, m_surfaceHeight - bottom, std::max(right - left, 0), std::max(bottom - top, 0));
}

void DisplayManagerPC_GLES2::SetGlobalColour(Colour colour)
{
    m_globalColour = colour;
}

void DisplayManagerPC_GLES2::SetClearColour(Colour colour)
{
    m_clearColour = colour;
}

void DisplayManagerPC_GLES2::SetDepthTest(bool enable)
{
    if (enable)
    {
        glEnable(GL_DEPTH_TEST);
    }
    else
    {
        glDisable(GL_DEPTH_TEST);
    }
    m_depthTest = enable;
}

void DisplayManagerPC_GLES2::SetDepthWrite(bool enable)
{
    glDepthMask(enable ? GL_TRUE : GL_FALSE);
    m_depthWrite = enable;
}

void DisplayManagerPC_GLES2::SetDepthFunc(s32 function)
{
    m_depthFunc = function;
    glDepthFunc(DepthFunctionToGL(function));
}

void DisplayManagerPC_GLES2::SetAlphaTest(bool enable)
{
    // OpenGL ES 2 has no alpha test; shaders discard instead.
    m_alphaTest = enable;
}

bool DisplayManagerPC_GLES2::GetDepthTest() const
{
    return m_depthTest;
}

bool DisplayManagerPC_GLES2::GetDepthWrite() const
{
    return m_depthWrite;
}

s32 DisplayManagerPC_GLES2::GetDepthFunc() const
{
    return m_depthFunc;
}

bool DisplayManagerPC_GLES2::GetAlphaTest() const
{
    return m_alphaTest;
}

void DisplayManagerPC_GLES2::SetCullMode(s32 mode)
{
    switch (mode)
    {
    case CULL_NONE:
        glDisable(GL_CULL_FACE);
        break;
    case CULL_CW:
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        break;
    case CULL_CCW:
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        break;
    default:
        return;
    }
    m_cullMode = mode;
}

s32 DisplayManagerPC_GLES2::GetCullMode() const
{
    return m_cullMode;
}

void DisplayManagerPC_GLES2::SetSrcDestBlend(s32 source, s32 destination)
{
    m_srcBlend = source;
    m_destBlend = destination;
    glBlendFunc(GetPlatformBlendMode(source), GetPlatformBlendMode(destination));
}

s32 DisplayManagerPC_GLES2::GetSrcBlend() const
{
    return m_srcBlend;
}

s32 DisplayManagerPC_GLES2::GetDestBlend() const
{
    return m_destBlend;
}

void DisplayManagerPC_GLES2::SetAlphaBlend(bool enable)
{
    if (enable)
    {
        glEnable(GL_BLEND);
    }
    else
    {
        glDisable(GL_BLEND);
    }
    m_alphaBlend = enable;
}

bool DisplayManagerPC_GLES2::GetAlphaBlend() const
{
    return m_alphaBlend;
}

u32 DisplayManagerPC_GLES2::GetPlatformMagFilter() const
{
    return PlatformSetting(m_textureMagFilter, kMagFilters, GL_LINEAR, "m_textureMagFilter");
}

u32 DisplayManagerPC_GLES2::GetPlatformMinFilter() const
{
    return PlatformSetting(m_textureMinFilter, kMinFilters, GL_LINEAR, "m_textureMinFilter");
}

u32 DisplayManagerPC_GLES2::GetPlatformWrapS() const
{
    return PlatformSetting(m_textureWrap_s, kWrapModes, GL_CLAMP_TO_EDGE, "m_textureWrap_s");
}

u32 DisplayManagerPC_GLES2::GetPlatformWrapT() const
{
    return PlatformSetting(m_textureWrap_t, kWrapModes, GL_CLAMP_TO_EDGE, "m_textureWrap_t");
}

void DisplayManagerPC_GLES2::SetTextureWrapS(s32 stage, s32 mode)
{
    (void)stage;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    m_textureWrap_s = mode;
}

void DisplayManagerPC_GLES2::SetTextureWrapT(s32 stage, s32 mode)
{
    (void)stage;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    m_textureWrap_t = mode;
}
} // namespace Vellum
