// Test helpers for the batched 2D renderer: textures made from pixels in memory (with a file-name hash and a
// clip mesh where a test needs them), a texture that counts how often it is set, an atlas record, and a
// fixture that draws on the EGL pbuffer in pixel coordinates and reads the pixels back.
#pragma once

#include "engine/display/gles2shadermanager.h"
#include "engine/texture/itextureatlasrecord.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/containers/matrixbuilders.h"
#include "engine/display/matrixstack.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "engine/texture/texturesource.h"
#include "tests/engine/display/pbufferdisplay.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace VellumTest
{
using Pixel = std::array<int, 4>;

// Pixels of one flat image, 8 bits per channel (RGBA, or RGB without alpha), with an optional name hash
// and clip mesh.
class PixelSource : public Vellum::TextureSource
{
public:
    // rgba: width x height values 0xRRGGBBAA, top row first.
    PixelSource(int width, int height, const std::vector<Vellum::u32>& rgba, bool withAlpha,
                Vellum::u32 nameHash)
        : m_nameHash(nameHash)
    {
        const Vellum::TextureInfo::PixelFormat& format =
            withAlpha ? Vellum::TextureInfo::kFormatRGBA8888 : Vellum::TextureInfo::kFormatRGB888;
        m_data.m_info = Vellum::TextureInfo(Vellum::TextureInfo::TT_2D, format, Vellum::u16(width),
                                            Vellum::u16(height), 1, 1);
        for (Vellum::u32 value : rgba)
        {
            m_data.pixels.push_back(Vellum::u8(value >> 24));
            m_data.pixels.push_back(Vellum::u8(value >> 16));
            m_data.pixels.push_back(Vellum::u8(value >> 8));
            if (withAlpha)
            {
                m_data.pixels.push_back(Vellum::u8(value));
            }
        }
    }

    void SetClipMesh(const std::vector<Vector2>& vertices, const std::vector<Vellum::u16>& indices,
                     Vellum::u32 translucentIndices)
    {
        m_data.m_clipVertices = vertices;
        m_data.m_clipIndices = indices;
        m_data.m_clipValue = translucentIndices;
    }

    Vellum::TextureData* Lock() override { return &m_data; }
    void Unlock(Vellum::TextureData*) override {}
    Vellum::u32 GetNameHash() const override { return m_nameHash; }

private:
    struct Data : Vellum::TextureData
    {
        const Vellum::u8* GetLayer(Vellum::u32 layer, Vellum::u32 mipMap, Vellum::u32& layerSize) override
        {
            if (layer != 0 || mipMap != 0)
            {
                layerSize = 0;
                return nullptr;
            }
            layerSize = Vellum::u32(pixels.size());
            return pixels.data();
        }
        std::vector<Vellum::u8> pixels;
    };

    Data m_data;
    Vellum::u32 m_nameHash;
};

inline Vellum::SmartPtr<Vellum::Texture2D> MakeTexture(int width, int height,
                                                       const std::vector<Vellum::u32>& rgba, bool withAlpha,
                                                       Vellum::u32 nameHash = 0)
{
    return Vellum::Texture2D_GLES2::Create(
        Vellum::SmartPtr<Vellum::TextureSource>(new PixelSource(width, height, rgba, withAlpha, nameHash)), 0,
        1);
}

// A texture over another texture's GL object that counts its Set and Unset calls.
class CountingTexture : public Vellum::Texture2D
{
public:
    explicit CountingTexture(Vellum::SmartPtr<Vellum::Texture2D> inner, bool hasAlpha) : m_inner(inner)
    {
        m_info = inner->GetInfo();
        m_info.SetHasAlpha(hasAlpha);
    }
    void OnContextLost(Vellum::DisplayManager*) override {}
    void OnContextRestored(Vellum::DisplayManager*) override {}
    void Set() override
    {
        ++sets;
        glBindTexture(GL_TEXTURE_2D, m_inner->GetGLName());
    }
    void Unset(Vellum::u32 argument) override
    {
        ++unsets;
        lastUnsetArgument = int(argument);
    }
    Vellum::u32 GetNameHash() const override { return 0; }
    Vellum::u32 GetGLName() const override { return m_inner->GetGLName(); }

    int sets = 0;
    int unsets = 0;
    int lastUnsetArgument = -1;

private:
    Vellum::SmartPtr<Vellum::Texture2D> m_inner;
};

class TestAtlasRecord : public Vellum::ITextureAtlasRecord
{
public:
    explicit TestAtlasRecord(Vellum::SmartPtr<Vellum::Texture2D> page) : m_page(page) {}
    Vellum::SmartPtr<Vellum::Texture2D> GetTexture() const override { return m_page; }

private:
    Vellum::SmartPtr<Vellum::Texture2D> m_page;
};

// Draws on the pbuffer (kPbufferWidth x kPbufferHeight) with group 0 mapping pixel coordinates (x right, y up
// from the bottom-left corner) and depths 0 to 1000 onto the screen. Depth test on (less-or-equal), blending
// off, black clear, white global colour, identity world matrix.
class Simple2DPixelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_display = StartPbufferDisplay();
        ASSERT_NE(m_display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start";
        m_display->SetDepthTest(true);
        m_display->SetDepthWrite(true);
        m_display->SetDepthFunc(Vellum::DEPTHFUNC_LESSEQUAL);
        m_display->SetAlphaBlend(false);
        m_display->SetSrcDestBlend(Vellum::BLEND_SRCALPHA, Vellum::BLEND_INVSRCALPHA);
        m_display->SetCullMode(Vellum::CULL_NONE);
        m_display->SetGlobalColour(Colour(255, 255, 255, 255));
        m_display->SetClearColour(Colour(0, 0, 0, 255));
        m_display->m_textureMagFilter = 0; // nearest, so texels show as they are
        m_display->m_textureMinFilter = 0;
        // Primitive batches record the world matrix current when they are drawn; a flush leaves the last
        // batch's there.
        Vellum::MatrixStack::GetInstance().Reset(Vellum::MatrixStack::STACK_WORLD);
        m_system.Init(1, nullptr);
        // Errors left by earlier tests are not this test's.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        m_display->BeginFrame();
        m_system.Begin();
        m_system.SetGlobalTransform(0, PixelTransform());
        m_system.SetCurrentGlobalTransform(0);
    }

    void TearDown() override
    {
        if (m_display != nullptr)
        {
            if (m_system.IsInStartEndBlock())
            {
                m_system.End(false, &Vellum::kFullDepthRange);
            }
            m_display->EndFrame();
            m_display->m_textureMagFilter = 1;
            m_display->m_textureMinFilter = 3;
            m_display->SetAlphaBlend(false);
            Vellum::GLES2ShaderManager::GetInstance().UnbindProgram();
        }
        m_system.Destroy();
    }

    static Matrix44 PixelTransform()
    {
        Matrix44 m;
        Vellum::OrthoW(float(kPbufferHeight), 0.0f, 0.0f, float(kPbufferWidth), -1.0f, 1000.0f, 1.0f, &m);
        return m;
    }

    // Ends the open block, if any, clears the surface and opens the next block on group 0.
    void NextBlock()
    {
        if (m_system.IsInStartEndBlock())
        {
            m_system.End(false, &Vellum::kFullDepthRange);
        }
        m_display->ClearDepthBuffer();
        glClear(GL_COLOR_BUFFER_BIT);
        m_system.Begin();
        m_system.SetGlobalTransform(0, PixelTransform());
        m_system.SetCurrentGlobalTransform(0);
    }

    // Ends the block (merged order unless opaqueFirst) and checks that GL saw no error.
    void Draw(bool opaqueFirst = false)
    {
        m_system.End(opaqueFirst, &Vellum::kFullDepthRange);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // The pixel at (x, y), counted from the bottom-left corner.
    static Pixel At(int x, int y) { return ReadPixel(x, y); }

    static ::testing::AssertionResult Near(const Pixel& actual, const Pixel& expected, int tolerance = 2)
    {
        for (int i = 0; i < 3; ++i)
        {
            if (std::abs(actual[i] - expected[i]) > tolerance)
            {
                return ::testing::AssertionFailure() << "pixel (" << actual[0] << ", " << actual[1] << ", "
                                                     << actual[2] << ") is not near (" << expected[0] << ", "
                                                     << expected[1] << ", " << expected[2] << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    void Quad(const Vellum::SmartPtr<Vellum::Texture2D>& texture, float x, float y, float w, float h,
              Colour colour, int blendMode = Vellum::BLENDMODE_AUTO, float rotation = 0.0f)
    {
        m_system.DrawQuad(texture, Vector2(x, y), Vector2(w, h), rotation, 0.0f, 1.0f, 0.0f, 1.0f, colour,
                          nullptr, blendMode, -1, -1, -1, -1);
    }

    Vellum::DisplayManagerPC_GLES2* m_display = nullptr;
    Vellum::Simple2DSystem m_system;
};
} // namespace VellumTest
