// Test fixture for drawing text on the EGL pbuffer: a font manager and DejaVu Sans (FontTest), an RGBA
// target of kWidth x kHeight pixels drawn through the process's 2D batch with group 0 in pixels (x right, y
// up from the bottom-left corner) and read back, and pictures composed from the glyph atlas to compare with.
#pragma once

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/containers/colour.h"
#include "engine/containers/matrixbuilders.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/display/matrixstack.h"
#include "engine/font/bakedstringttf.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/font/fontfixture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace VellumTest
{
using namespace Vellum;

constexpr int kWidth = 256;
constexpr int kHeight = 64;
constexpr int kTolerance = 3; // 8-bit blending rounds at every layer

// Red and blue of every pixel of the target, row 0 at the bottom. Text is drawn white over black, so red
// carries the coverage and blue the coverage times the texel intensity (the bevel's shading).
struct Picture
{
    std::vector<float> red = std::vector<float>(size_t(kWidth) * kHeight, 0.0f);
    std::vector<float> blue = std::vector<float>(size_t(kWidth) * kHeight, 0.0f);

    // Source-over of a white texel of coverage and intensity (0 to 255) at (x, y).
    void Over(int x, int y, float coverage, float intensity)
    {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
        {
            return;
        }
        const size_t i = size_t(y) * kWidth + size_t(x);
        const float a = coverage / 255.0f;
        red[i] = a * 255.0f + (1.0f - a) * red[i];
        blue[i] = a * intensity + (1.0f - a) * blue[i];
    }

    // The smallest box of pixels whose red exceeds threshold: left, bottom, right, top (inclusive).
    std::array<int, 4> LitBox(float threshold = 8.0f) const
    {
        std::array<int, 4> box{kWidth, kHeight, -1, -1};
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                if (red[size_t(y) * kWidth + size_t(x)] > threshold)
                {
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                           std::max(box[3], y)};
                }
            }
        }
        return box;
    }
};

inline ::testing::AssertionResult SamePicture(const Picture& drawn, const Picture& expected)
{
    int lit = 0;
    for (size_t i = 0; i < drawn.red.size(); ++i)
    {
        lit += expected.red[i] > 8.0f ? 1 : 0;
        if (std::abs(drawn.red[i] - expected.red[i]) > kTolerance ||
            std::abs(drawn.blue[i] - expected.blue[i]) > kTolerance)
        {
            return ::testing::AssertionFailure()
                   << "pixel (" << i % kWidth << ", " << i / kWidth << ") is red " << drawn.red[i] << " blue "
                   << drawn.blue[i] << ", expected red " << expected.red[i] << " blue " << expected.blue[i];
        }
    }
    if (lit == 0)
    {
        return ::testing::AssertionFailure() << "nothing was expected to be lit";
    }
    return ::testing::AssertionSuccess();
}

// The string's glyph images, read from their atlas pages, composed where its layout puts them when drawn at
// origin (whole pixels; the images are drawn one texel per pixel).
inline Picture ComposeFromAtlas(const BakedStringTTF& text, float originX, float originY)
{
    Picture picture;
    for (const GlyphTTF& glyph : text.GetGlyphs())
    {
        const TextureAtlasRec* record = glyph.m_imageRecord;
        if (record == nullptr || glyph.m_pixelSize.x < 1.0f || glyph.m_pixelSize.y < 1.0f)
        {
            continue;
        }
        const float left = originX + glyph.m_position.x - glyph.m_offset.x;
        const float bottom = originY + glyph.m_position.y - glyph.m_offset.y;
        EXPECT_EQ(left, std::floor(left));
        EXPECT_EQ(bottom, std::floor(bottom));
        for (s32 ty = 0; ty < record->GetHeight(); ++ty)
        {
            for (s32 tx = 0; tx < record->GetWidth(); ++tx)
            {
                const u8* texel = VellumTest::PageTexel(*record, tx, ty);
                picture.Over(int(left) + tx, int(bottom) + record->GetHeight() - 1 - ty, texel[3], texel[2]);
            }
        }
    }
    return picture;
}

// A font manager and fonts of the test's own, drawing on a kWidth x kHeight RGBA target through the
// process's 2D batch with group 0 in pixels (x right, y up from the bottom-left corner).
class BakedStringDraw : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        m_display = StartPbufferDisplay();
        ASSERT_NE(m_display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start";
        // Texels as they are: the images are drawn one texel per pixel.
        m_display->m_textureMagFilter = 0;
        m_display->m_textureMinFilter = 0;
        Simple2DSystem::GetInstance()->Init(1, nullptr);
        m_font = Load(kSans);
    }

    void TearDown() override
    {
        if (m_display != nullptr)
        {
            m_display->m_textureMagFilter = 1;
            m_display->m_textureMinFilter = 3;
            m_display->SetAlphaBlend(false);
            GLES2ShaderManager::GetInstance().UnbindProgram();
            Simple2DSystem::GetInstance()->Destroy();
            MatrixStack::GetInstance().ResetAll();
        }
        FontTest::TearDown();
    }

    // What draw puts on a black target inside one 2D block.
    Picture Drawn(const std::function<void()>& draw)
    {
        GLuint target = 0;
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        Picture picture;
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        m_display->SetDepthTest(false);
        m_display->SetCullMode(CULL_NONE);
        m_display->SetSrcDestBlend(BLEND_SRCALPHA, BLEND_INVSRCALPHA);
        m_display->SetGlobalColour(Colour(255, 255, 255, 255));

        Simple2DSystem* system = Simple2DSystem::GetInstance();
        Matrix44 pixels;
        OrthoW(float(kHeight), 0.0f, 0.0f, float(kWidth), -1.0f, 1000.0f, 1.0f, &pixels);
        system->Begin();
        system->SetGlobalTransform(0, pixels);
        system->SetCurrentGlobalTransform(0);
        draw();
        system->End(false, &kFullDepthRange);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

        std::vector<unsigned char> bytes(size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        for (size_t i = 0; i < picture.red.size(); ++i)
        {
            picture.red[i] = bytes[i * 4];
            picture.blue[i] = bytes[i * 4 + 2];
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &target);
        glViewport(0, 0, kPbufferWidth, kPbufferHeight);
        return picture;
    }

    // The string drawn at (x, y) with alignment, unscaled and unturned.
    Picture Drawn(BakedStringTTF& text, float x, float y, s32 alignment = 0,
                  const VellumRectangleT<s32>* rectangle = nullptr)
    {
        return Drawn([&]
                     { text.Draw(Vector3(x, y, 0.0f), Vector2(1.0f, 1.0f), 0.0f, alignment, rectangle); });
    }

    std::unique_ptr<BakedStringTTF> Bake(const char* text, float size, const GlyphEffect& effect)
    {
        return std::make_unique<BakedStringTTF>(m_font, text, size, Colour::White, 0, effect);
    }

    DisplayManagerPC_GLES2* m_display = nullptr;
    FontCacheObjectTTF* m_font = nullptr;
};
} // namespace VellumTest
