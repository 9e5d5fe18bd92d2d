// Test helper: draws a 2D texture one texel per pixel into an off-screen RGBA framebuffer with the shader
// manager's simple 2D program, and reads the pixels back.
#pragma once

#include "engine/display/gles2shadermanager.h"
#include "engine/display/matrixstack.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "engine/texture/texture2d.h"
#include "tests/engine/display/pbufferdisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace VellumTest
{
constexpr int kDrawTargetWidth = 64;
constexpr int kDrawTargetHeight = 32;

using Rgba = std::array<int, 4>;

// Starts the pbuffer display at its own size with fresh matrix stacks, and leaves no texture set.
class TextureGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = StartPbufferDisplay();
        ASSERT_NE(display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start";
        // A test before may have sized the display to its own workspace (the UI fixtures do).
        if (display->GetViewportWidth() != kPbufferWidth || display->GetViewportHeight() != kPbufferHeight)
        {
            display->SetViewport(0, kPbufferHeight, 0, kPbufferWidth);
        }
        Vellum::MatrixStack::GetInstance().ResetAll();
    }
    void TearDown() override
    {
        if (Vellum::Texture* set = Vellum::GetCurrentlySetTexture())
        {
            set->Unset(1);
        }
    }

    Vellum::DisplayManagerPC_GLES2* display = nullptr;
};

// The part (u0, v0)-(u1, v1) of the texture drawn at the bottom-left corner of an RGBA8 target of at least
// kDrawTargetWidth x kDrawTargetHeight, width x height pixels, without blending or depth test; the result
// holds row 0 (the part's first row) first. The display's render state and viewport are restored afterwards.
// Empty when the target could not be made.
inline std::vector<Rgba> DrawTextureRegion(Vellum::Texture2D& texture, int width, int height, float u0,
                                           float v0, float u1, float v1)
{
    using namespace Vellum;
    DisplayManagerPC_GLES2* display = GetPCDisplayManager();
    const int targetWidth = width > kDrawTargetWidth ? width : kDrawTargetWidth;
    const int targetHeight = height > kDrawTargetHeight ? height : kDrawTargetHeight;

    GLuint target = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, targetWidth, targetHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    std::vector<Rgba> pixels;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    {
        glViewport(0, 0, targetWidth, targetHeight);
        glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
        glClear(GL_COLOR_BUFFER_BIT);
        const bool depthTest = display->GetDepthTest();
        const bool blend = display->GetAlphaBlend();
        const s32 cull = display->GetCullMode();
        display->SetDepthTest(false);
        display->SetAlphaBlend(false);
        display->SetCullMode(CULL_NONE);

        MatrixStack& stacks = MatrixStack::GetInstance();
        stacks.Reset(MatrixStack::STACK_VIEW);
        stacks.Reset(MatrixStack::STACK_WORLD);
        stacks.Reset(MatrixStack::STACK_TEXTURE);
        stacks.Ortho(float(targetHeight), 0.0f, 0.0f, float(targetWidth), -1.0f, 1.0f);

        glActiveTexture(GL_TEXTURE0);
        texture.Set();
        GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
        shaders.BindProgram(PROGRAM_SIMPLE2D);
        GLES2Program* program = shaders.GetCurrentProgram();
        const float w = float(width);
        const float h = float(height);
        const float positions[] = {0, 0, 0, w, 0, 0, w, h, 0, 0, h, 0};
        const float uvs[] = {u0, v0, u1, v0, u1, v1, u0, v1};
        if (program != nullptr)
        {
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glVertexAttribPointer(GLuint(program->GetPositionAttrib()), 3, GL_FLOAT, GL_FALSE, 0, positions);
            glVertexAttribPointer(GLuint(program->GetUVAttrib()), 2, GL_FLOAT, GL_FALSE, 0, uvs);
            glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        }
        texture.Unset(1);
        shaders.UnbindProgram();

        std::vector<unsigned char> bytes(size_t(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        for (size_t i = 0; i < bytes.size(); i += 4)
        {
            pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
        }
        display->SetDepthTest(depthTest);
        display->SetAlphaBlend(blend);
        display->SetCullMode(cull);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
    glViewport(0, 0, kPbufferWidth, kPbufferHeight);
    return pixels;
}

// The texture's top-left width x height texels (its first rows and columns, which hold a padded picture)
// drawn one texel per pixel, as DrawTextureRegion does. With a screen size, those texels are drawn onto
// screenWidth x screenHeight pixels instead (minified or magnified by the texture's filters), and that many
// pixels are read.
inline std::vector<Rgba> DrawTexture(Vellum::Texture2D& texture, int width, int height, int screenWidth = 0,
                                     int screenHeight = 0)
{
    const Vellum::TextureDescription& info = texture.GetInfo();
    const float u = info.width > 0 ? float(width) / float(info.width) : 1.0f;
    const float v = info.height > 0 ? float(height) / float(info.height) : 1.0f;
    return DrawTextureRegion(texture, screenWidth > 0 ? screenWidth : width, screenHeight > 0 ? screenHeight : height,
                             0.0f, 0.0f, u, v);
}
} // namespace VellumTest
