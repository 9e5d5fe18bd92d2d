// The batched 2D renderer's flush on an EGL pbuffer: the pixels that recorded quads, rotated and clipped
// quads, clipped opaque-region meshes and primitive batches produce, with depth from the order keys,
// blending, the half-texel inset, several textures and render state set only where it differs.
#include "engine/basicgraphics/simple2ddraw.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/basicgraphics/gles2/simple2dsystem_flushstate.h"
#include "engine/texture/texturesource.h"
#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/display/displaymanager.h"
#include "tests/engine/basicgraphics/simple2dtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Vellum::QUADCUSTOMVERTEX;
using Vellum::SmartPtr;
using Vellum::Texture2D;
using VellumTest::Pixel;
using VellumTest::ReportCapture;

namespace
{
const Colour kRed(255, 0, 0, 255);
const Colour kGreen(0, 255, 0, 255);
const Colour kBlue(0, 0, 255, 255);
const Colour kWhite(255, 255, 255, 255);
const Pixel kRedPixel{255, 0, 0, 255};
const Pixel kGreenPixel{0, 255, 0, 255};
const Pixel kBluePixel{0, 0, 255, 255};
const Pixel kWhitePixel{255, 255, 255, 255};
const Pixel kBlackPixel{0, 0, 0, 255};

using Simple2DFlush = VellumTest::Simple2DPixelTest;

// Two textures over one picture that count how often they are set.
struct CountingTextures
{
    explicit CountingTextures(const SmartPtr<Texture2D>& inner)
        : a(new VellumTest::CountingTexture(inner, false)), b(new VellumTest::CountingTexture(inner, false))
    {
    }
    SmartPtr<VellumTest::CountingTexture> a;
    SmartPtr<VellumTest::CountingTexture> b;
};

// A white picture whose clip mesh is given, under its own file-name hash.
SmartPtr<Texture2D> MeshedTexture(Vellum::u32 nameHash, bool withAlpha, const std::vector<Vector2>& vertices,
                                  const std::vector<Vellum::u16>& indices, Vellum::u32 translucentIndices)
{
    const Vellum::u32 texel = withAlpha ? 0xFFFFFF80u : 0xFFFFFFFFu;
    VellumTest::PixelSource* source =
        new VellumTest::PixelSource(2, 2, {texel, texel, texel, texel}, withAlpha, nameHash);
    source->SetClipMesh(vertices, indices, translucentIndices);
    return Vellum::Texture2D_GLES2::Create(SmartPtr<Vellum::TextureSource>(source), 0, 1);
}

// A 2 x 2 picture: red, green on the top row; blue, white below.
SmartPtr<Texture2D> Corners()
{
    return VellumTest::MakeTexture(2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF}, false);
}

std::vector<unsigned char> ReadFrame()
{
    std::vector<unsigned char> rgba(size_t(VellumTest::kPbufferWidth) * VellumTest::kPbufferHeight * 4);
    glReadPixels(0, 0, VellumTest::kPbufferWidth, VellumTest::kPbufferHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    return rgba;
}

QUADCUSTOMVERTEX Vertex(float x, float y, Colour colour, float u = 0.0f, float v = 0.0f)
{
    QUADCUSTOMVERTEX vertex = {};
    vertex.x = x;
    vertex.y = y;
    vertex.SetColour(colour.GetRGBA());
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

TEST(Simple2DQuadVertices, CornersFollowTheTableAndTurnCounterClockwise)
{
    Vellum::QuadCache quad = {};
    quad.position = Vector2(100, 50);
    quad.size = Vector2(10, 20);
    quad.uLeft = 0.1f;
    quad.uRight = 0.9f;
    quad.vTop = 0.2f;
    quad.vBottom = 0.8f;
    Vellum::Simple2DVertex v[4];
    Vellum::Simple2DSystem::ComputeQuadVertices(quad, 7.0f, v);
    const float expected[4][4] = {
        {95, 60, 0.1f, 0.2f}, {95, 40, 0.1f, 0.8f}, {105, 60, 0.9f, 0.2f}, {105, 40, 0.9f, 0.8f}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_EQ(v[i].v, expected[i][3]) << i;
        EXPECT_EQ(v[i].z, 7.0f);
    }

    // A quarter turn puts the top-left corner at the bottom-left.
    quad.rotation = 90.0f;
    Vellum::Simple2DSystem::ComputeQuadVertices(quad, 0.0f, v);
    EXPECT_NEAR(v[0].x, 90.0f, 0.05f);
    EXPECT_NEAR(v[0].y, 45.0f, 0.05f);
    EXPECT_NEAR(v[3].x, 110.0f, 0.05f);
    EXPECT_NEAR(v[3].y, 55.0f, 0.05f);
}

TEST_F(Simple2DFlush, NewerRecordsLieInFrontAndOrdersDecideWithoutDepthTest)
{
    struct Case
    {
        bool depthTest;
        bool opaqueFirst;
        Pixel overlap;
    };
    // Red is recorded first, green second; they overlap in x 16 to 32.
    const Case cases[] = {
        {true, false, kGreenPixel},
        {true, true, kGreenPixel}, // green drawn first, nearer; red is hidden behind it
        {false, false, kGreenPixel},
        {false, true, kRedPixel}, // opaque records newest first: red last
    };
    for (const Case& c : cases)
    {
        m_display->SetDepthTest(c.depthTest);
        NextBlock();
        Quad(SmartPtr<Texture2D>(), 16, 16, 32, 32, kRed);
        Quad(SmartPtr<Texture2D>(), 32, 16, 32, 32, kGreen);
        Draw(c.opaqueFirst);
        EXPECT_TRUE(Near(At(8, 16), kRedPixel));
        EXPECT_TRUE(Near(At(24, 16), c.overlap))
            << "depth test " << c.depthTest << ", opaque first " << c.opaqueFirst;
        EXPECT_TRUE(Near(At(40, 16), kGreenPixel));
        EXPECT_TRUE(Near(At(56, 16), kBlackPixel));
    }
    m_display->SetDepthTest(true);
}

TEST_F(Simple2DFlush, MergedAndOpaqueFirstOrdersInterleaveTheCaches)
{
    // Blended records with orders 1, 3, 5 and opaque ones with 2, 5, seen through the vertex callback.
    static std::vector<float> s_drawn;
    s_drawn.clear();
    const Vellum::QuadVertexCallback note =
        [](const Vellum::QuadCache* record, Vellum::Simple2DVertex* vertices)
    {
        s_drawn.push_back(record->position.x);
        for (int i = 0; i < 4; ++i)
        {
            vertices[i] = {-10.0f, -10.0f, 0.0f, 0.0f, 0.0f};
        }
    };
    auto record = [&](float id, int blendMode, int offset)
    {
        m_system.DrawQuad(SmartPtr<Texture2D>(), Vector2(id, 0), Vector2(1, 1), 0, 0, 1, 0, 1, kWhite, note,
                          blendMode, offset, -1, -1, -1);
    };
    for (bool opaqueFirst : {false, true})
    {
        s_drawn.clear();
        NextBlock();
        record(1, Vellum::BLENDMODE_BLEND, -1);  // blended, order 1
        record(2, Vellum::BLENDMODE_OPAQUE, -1); // opaque, 2
        record(3, Vellum::BLENDMODE_BLEND, -1);  // blended, 3
        record(4, Vellum::BLENDMODE_OPAQUE, 1);  // opaque, 4 + 1
        record(5, Vellum::BLENDMODE_BLEND, 0);   // blended, 5
        Draw(opaqueFirst);
        const std::vector<float> expected =
            opaqueFirst ? std::vector<float>{4, 2, 1, 3, 5} : std::vector<float>{1, 2, 3, 4, 5};
        EXPECT_EQ(s_drawn, expected) << "opaque first " << opaqueFirst;
    }
}

TEST_F(Simple2DFlush, QuadsSeeTheirTextureRectangleInsetByHalfATexel)
{
    static std::vector<float> s_rect;
    const Vellum::QuadVertexCallback note =
        [](const Vellum::QuadCache* record, Vellum::Simple2DVertex* vertices)
    {
        s_rect = {record->uLeft, record->uRight, record->vTop, record->vBottom};
        for (int i = 0; i < 4; ++i)
        {
            vertices[i] = {-10.0f, -10.0f, 0.0f, 0.0f, 0.0f};
        }
    };
    const SmartPtr<Texture2D> wide =
        VellumTest::MakeTexture(256, 128, std::vector<Vellum::u32>(256 * 128, ~0u), false);
    m_system.DrawQuad(wide, Vector2(0, 0), Vector2(1, 1), 0, 0, 1, 0, 1, kWhite, note, 0, -1, -1, -1, -1);
    Draw();
    EXPECT_EQ(s_rect, (std::vector<float>{1.0f / 512, 1.0f - 1.0f / 512, 1.0f / 256, 1.0f - 1.0f / 256}));

    // A mirrored rectangle is inset towards its middle too, and drawing the block again does not inset twice.
    NextBlock();
    m_system.DrawQuad(wide, Vector2(0, 0), Vector2(1, 1), 0, 1, 0, 1, 0, kWhite, note, 0, -1, -1, -1, -1);
    Draw();
    EXPECT_EQ(s_rect, (std::vector<float>{1.0f - 1.0f / 512, 1.0f / 512, 1.0f - 1.0f / 256, 1.0f / 256}));
    ReportCapture capture;
    Draw();
    EXPECT_EQ(s_rect, (std::vector<float>{1.0f - 1.0f / 512, 1.0f / 512, 1.0f - 1.0f / 256, 1.0f / 256}));
}

TEST_F(Simple2DFlush, HalfTexelInsetKeepsFilteredEdgesFromBleeding)
{
    // Four texels red, green, green, blue under linear filtering and repeat wrapping, stretched over the
    // whole surface: at the edges the samples stay on the edge texels instead of mixing in the opposite edge.
    m_display->m_textureMagFilter = 1;
    const SmartPtr<Texture2D> strip =
        VellumTest::MakeTexture(4, 1, {0xFF0000FF, 0x00FF00FF, 0x00FF00FF, 0x0000FFFF}, false);
    Quad(strip, 32, 16, 64, 32, kWhite);
    Draw();
    const Pixel left = At(0, 16);
    const Pixel right = At(63, 16);
    EXPECT_GT(left[0], 235);
    EXPECT_LT(left[2], 16) << "the left edge mixes in the right edge's blue";
    EXPECT_GT(right[2], 235);
    EXPECT_LT(right[0], 16) << "the right edge mixes in the left edge's red";

    // Mirrored: blue on the left.
    NextBlock();
    m_system.DrawQuad(strip, Vector2(32, 16), Vector2(64, 32), 0, 1, 0, 0, 1, kWhite, nullptr, 0, -1, -1, -1,
                      -1);
    Draw();
    EXPECT_GT(At(0, 16)[2], 235);
    EXPECT_LT(At(0, 16)[0], 16);
}

TEST_F(Simple2DFlush, TexturedQuadsShowTheirTexelsUprightAndTurned)
{
    const SmartPtr<Texture2D> corners = Corners();
    Quad(corners, 16, 16, 32, 32, kWhite);
    Quad(corners, 48, 16, 32, 32, kWhite, Vellum::BLENDMODE_AUTO, 90.0f);
    Draw();
    // Upright: v grows downwards, so the top row of the picture is at the top.
    EXPECT_TRUE(Near(At(8, 24), kRedPixel));
    EXPECT_TRUE(Near(At(24, 24), kGreenPixel));
    EXPECT_TRUE(Near(At(8, 8), kBluePixel));
    EXPECT_TRUE(Near(At(24, 8), kWhitePixel));
    // A quarter turn counter-clockwise: the top-left texel moves to the bottom-left.
    EXPECT_TRUE(Near(At(40, 8), kRedPixel));
    EXPECT_TRUE(Near(At(40, 24), kGreenPixel));
    EXPECT_TRUE(Near(At(56, 8), kBluePixel));
    EXPECT_TRUE(Near(At(56, 24), kWhitePixel));
}

TEST_F(Simple2DFlush, ThinQuadTurnedAQuarterStandsUpright)
{
    Quad(SmartPtr<Texture2D>(), 32, 16, 48, 4, kBlue, Vellum::BLENDMODE_AUTO, 90.0f);
    Draw();
    EXPECT_TRUE(Near(At(32, 2), kBluePixel));
    EXPECT_TRUE(Near(At(32, 29), kBluePixel));
    EXPECT_TRUE(Near(At(12, 16), kBlackPixel));
    EXPECT_TRUE(Near(At(52, 16), kBlackPixel));
}

TEST_F(Simple2DFlush, TranslucentRecordsBlendOverWhatLiesBehind)
{
    Quad(SmartPtr<Texture2D>(), 32, 16, 64, 32, kWhite);
    Quad(SmartPtr<Texture2D>(), 16, 16, 32, 32, Colour(255, 0, 0, 128));
    // Forced opaque: drawn as is, whatever its alpha.
    Quad(SmartPtr<Texture2D>(), 48, 8, 32, 16, Colour(0, 0, 255, 0), Vellum::BLENDMODE_OPAQUE);
    // Additive for one record, then the display's blend factors again.
    m_system.DrawQuad(SmartPtr<Texture2D>(), Vector2(48, 24), Vector2(32, 16), 0, 0, 1, 0, 1,
                      Colour(0, 0, 255, 255), nullptr, Vellum::BLENDMODE_BLEND, -1, -1, Vellum::BLEND_ONE,
                      Vellum::BLEND_ONE);
    Draw();
    EXPECT_TRUE(Near(At(16, 16), Pixel{255, 127, 127, 255}));
    EXPECT_TRUE(Near(At(48, 8), kBluePixel));
    EXPECT_TRUE(Near(At(48, 24), kWhitePixel)); // white + blue saturates
    EXPECT_EQ(m_display->GetSrcBlend(), Vellum::BLEND_SRCALPHA);
    EXPECT_EQ(m_display->GetDestBlend(), Vellum::BLEND_INVSRCALPHA);

    // The same colour added over black shows pure blue.
    NextBlock();
    m_system.DrawQuad(SmartPtr<Texture2D>(), Vector2(48, 24), Vector2(32, 16), 0, 0, 1, 0, 1,
                      Colour(0, 0, 255, 255), nullptr, Vellum::BLENDMODE_BLEND, -1, -1, Vellum::BLEND_ONE,
                      Vellum::BLEND_ONE);
    Draw();
    EXPECT_TRUE(Near(At(48, 24), kBluePixel));
}

TEST_F(Simple2DFlush, DepthFunctionOfARecordAppliesToItAlone)
{
    // Opaque-first draws green (newer, nearer) first; red asks for "always" and covers it.
    Quad(SmartPtr<Texture2D>(), 32, 16, 64, 32, Colour(0, 0, 0, 255));
    m_system.DrawQuad(SmartPtr<Texture2D>(), Vector2(24, 16), Vector2(16, 16), 0, 0, 1, 0, 1, kRed, nullptr,
                      Vellum::BLENDMODE_OPAQUE, -1, Vellum::DEPTHFUNC_ALWAYS, -1, -1);
    Quad(SmartPtr<Texture2D>(), 24, 16, 16, 16, kGreen);
    Quad(SmartPtr<Texture2D>(), 48, 16, 8, 8, kRed);
    Quad(SmartPtr<Texture2D>(), 48, 16, 16, 16, kGreen);
    Draw(true);
    EXPECT_TRUE(Near(At(24, 16), kRedPixel));
    // Without it the older red stays hidden behind the newer green drawn before it.
    EXPECT_TRUE(Near(At(48, 16), kGreenPixel));
    EXPECT_EQ(m_display->GetDepthFunc(), Vellum::DEPTHFUNC_LESSEQUAL);
}

TEST_F(Simple2DFlush, ClippedQuadsShowThePartOfTheTextureInsideTheRectangle)
{
    const Vellum::u32 r = 0xFF0000FF, b = 0x0000FFFF;
    const SmartPtr<Texture2D> halves = VellumTest::MakeTexture(8, 1, {r, r, r, r, b, b, b, b}, false);
    Vector2 centre(32, 16);
    Vector2 size(64, 32);
    float uLeft = 0, uRight = 1, vTop = 0, vBottom = 1;
    const VellumRectangleT<float> clip(16, 32, 48, 0);
    ASSERT_TRUE(Vellum::ClipQuadToRect(centre, size, uLeft, uRight, vTop, vBottom, &clip));
    m_system.DrawQuad(halves, centre, size, 0, uLeft, uRight, vTop, vBottom, kWhite, nullptr, 0, -1, -1, -1,
                      -1);
    Draw();
    EXPECT_TRUE(Near(At(8, 16), kBlackPixel));
    EXPECT_TRUE(Near(At(20, 16), kRedPixel));
    EXPECT_TRUE(Near(At(44, 16), kBluePixel));
    EXPECT_TRUE(Near(At(56, 16), kBlackPixel));
}

TEST_F(Simple2DFlush, PrimitiveBatchesDrawTheCallersVertices)
{
    const SmartPtr<Texture2D> corners = Corners();
    VellumTest::TestAtlasRecord atlas(corners);
    // Untextured, vertex-coloured: the lower-left half of the left square.
    const QUADCUSTOMVERTEX plain[3] = {Vertex(0, 0, kGreen), Vertex(32, 0, kGreen), Vertex(0, 32, kGreen)};
    // Textured through an atlas record: the right square as a strip sampling the white texel.
    const QUADCUSTOMVERTEX textured[4] = {
        Vertex(32, 0, kWhite, 0.75f, 0.75f), Vertex(64, 0, kWhite, 0.75f, 0.75f),
        Vertex(32, 32, kWhite, 0.75f, 0.75f), Vertex(64, 32, kWhite, 0.75f, 0.75f)};
    // Blended over it: a half-transparent red triangle in the top-right corner.
    const QUADCUSTOMVERTEX blended[3] = {Vertex(64, 32, Colour(255, 0, 0, 128)),
                                         Vertex(40, 32, Colour(255, 0, 0, 128)),
                                         Vertex(64, 8, Colour(255, 0, 0, 128))};
    m_system.DrawPrimitives(SmartPtr<Texture2D>(), plain, 3, Vellum::PRIMITIVE_TRIANGLES,
                            Vellum::BLENDMODE_AUTO);
    m_system.DrawAtlasPrimitives(&atlas, textured, 4, Vellum::PRIMITIVE_TRIANGLE_STRIP,
                                 Vellum::BLENDMODE_OPAQUE);
    m_system.DrawPrimitives(SmartPtr<Texture2D>(), blended, 3, Vellum::PRIMITIVE_TRIANGLES,
                            Vellum::BLENDMODE_BLEND);
    // A quad after a batch is not moved by the batch's world matrix.
    Vellum::MatrixStack::GetInstance().Translate(Vector3(1000, 0, 0), Vellum::MatrixStack::STACK_WORLD);
    m_system.DrawPrimitives(SmartPtr<Texture2D>(), plain, 3, Vellum::PRIMITIVE_TRIANGLES,
                            Vellum::BLENDMODE_AUTO);
    Vellum::MatrixStack::GetInstance().Reset(Vellum::MatrixStack::STACK_WORLD);
    Quad(SmartPtr<Texture2D>(), 24, 24, 4, 4, kBlue);
    const Vellum::u32 drawCallsBefore = Vellum::DisplayManager::GetFrameDrawCalls();
    Draw();
    // Each batch and the quad are counted for the display manager (a frame with none is only cleared).
    EXPECT_EQ(Vellum::DisplayManager::GetFrameDrawCalls() - drawCallsBefore, Vellum::u32(5));
    // Three one-triangle lists, a two-triangle strip and a quad.
    EXPECT_EQ(m_system.GetLastFlushStats().triangles, 7u);
    EXPECT_TRUE(Near(At(4, 4), kGreenPixel));
    EXPECT_TRUE(Near(At(28, 28), kBlackPixel));
    EXPECT_TRUE(Near(At(36, 4), kWhitePixel));
    EXPECT_TRUE(Near(At(62, 30), Pixel{255, 127, 127, 255}));
    EXPECT_TRUE(Near(At(24, 24), kBluePixel));
}

TEST_F(Simple2DFlush, SkippedDrawsAreCountedAndLeaveTheFrameClear)
{
    const QUADCUSTOMVERTEX plain[3] = {Vertex(0, 0, kGreen), Vertex(32, 0, kGreen), Vertex(0, 32, kGreen)};
    Vellum::DisplayManager::SetDrawsSkipped(true);
    m_system.DrawPrimitives(SmartPtr<Texture2D>(), plain, 3, Vellum::PRIMITIVE_TRIANGLES,
                            Vellum::BLENDMODE_AUTO);
    Quad(SmartPtr<Texture2D>(), 24, 24, 4, 4, kBlue);
    const Vellum::u32 drawCallsBefore = Vellum::DisplayManager::GetFrameDrawCalls();
    Draw();
    Vellum::DisplayManager::SetDrawsSkipped(false);
    EXPECT_EQ(Vellum::DisplayManager::GetFrameDrawCalls() - drawCallsBefore, Vellum::u32(2));
    EXPECT_TRUE(Near(At(4, 4), kBlackPixel));
    EXPECT_TRUE(Near(At(24, 24), kBlackPixel)) << "the same batches show green and blue when drawn";
}

TEST_F(Simple2DFlush, TexturesAreSetOnlyWhenTheyChange)
{
    const SmartPtr<Texture2D> corners = Corners();
    CountingTextures textures(corners);
    Quad(textures.a, 8, 8, 8, 8, kWhite);
    Quad(textures.a, 24, 8, 8, 8, kWhite);
    Quad(textures.b, 40, 8, 8, 8, kWhite);
    Quad(textures.a, 56, 8, 8, 8, kWhite);
    Draw();
    EXPECT_EQ(textures.a->sets, 2);
    EXPECT_EQ(textures.b->sets, 1);
    EXPECT_EQ(m_system.GetLastFlushStats().textureSets, 3u);
    // The first switch unsets with false; End unsets the last texture with true.
    EXPECT_EQ(textures.b->lastUnsetArgument, 0);
    EXPECT_EQ(textures.a->lastUnsetArgument, 1);
    EXPECT_EQ(m_system.GetBoundTexture(), SmartPtr<Texture2D>(textures.a));
    EXPECT_EQ(Vellum::GetCurrentlySetTexture(), nullptr);
}

TEST_F(Simple2DFlush, QuadsSharingTheirStateAreDrawnTogether)
{
    const SmartPtr<Texture2D> corners = Corners();
    for (int i = 0; i < 300; ++i)
    {
        Quad(corners, float(i % 64), float(i % 32), 2, 2, kWhite);
    }
    Draw();
    EXPECT_EQ(m_system.GetLastFlushStats().quads, 300u);
    EXPECT_EQ(m_system.GetLastFlushStats().drawCalls, 1u);

    // Colours travel with the vertices: quads of different colours still share one draw.
    NextBlock();
    for (int i = 0; i < 8; ++i)
    {
        Quad(corners, float(i * 8 + 4), 16, 8, 32, i % 2 == 0 ? kWhite : Colour(255, 0, 255, 255));
    }
    Draw();
    EXPECT_EQ(m_system.GetLastFlushStats().drawCalls, 1u);
    EXPECT_EQ(m_system.GetLastFlushStats().programBinds, 1u);
    EXPECT_TRUE(Near(At(2, 24), kRedPixel)); // white x the red texel
    EXPECT_TRUE(Near(At(10, 24), kRedPixel));
    EXPECT_TRUE(Near(At(10, 8), kBluePixel));              // magenta x the blue texel
    EXPECT_TRUE(Near(At(14, 24), Pixel{0, 0, 0, 255}));    // magenta x the green texel
    EXPECT_TRUE(Near(At(14, 8), Pixel{255, 0, 255, 255})); // magenta x the white texel

    // A change of blending ends a run; but an opaque quad whose fragments all have alpha 1 comes out the
    // same with blending on, so after a blended quad it carries the blended run on. Overlapping quads, so
    // that the blending shows.
    const auto overlapping = [&](const SmartPtr<Texture2D>& opaqueTexture, int opaqueMode)
    {
        NextBlock();
        for (int i = 0; i < 8; ++i)
        {
            const bool opaque = i % 2 == 0;
            Quad(opaque ? opaqueTexture : corners, float(i * 6 + 6), 16, 12, 30,
                 Colour(255, opaque ? 255 : 0, 255, opaque ? 255 : 128), opaque ? opaqueMode : Vellum::BLENDMODE_AUTO);
        }
        Draw();
    };
    overlapping(corners, Vellum::BLENDMODE_AUTO);
    EXPECT_EQ(m_system.GetLastFlushStats().drawCalls, 2u);
    const std::vector<unsigned char> joined = ReadFrame();
    // The same quads drawn one by one, the opaque ones without blending: each through a texture of its own
    // over the same picture, which says it has alpha, so nothing joins.
    const SmartPtr<Texture2D> ownDraws(new VellumTest::CountingTexture(corners, true));
    overlapping(ownDraws, Vellum::BLENDMODE_OPAQUE);
    EXPECT_EQ(m_system.GetLastFlushStats().drawCalls, 8u);
    EXPECT_TRUE(joined == ReadFrame());

    // Opaque quads that would not come out the same stay unblended: on a texture with alpha, and under
    // blend factors that add.
    const SmartPtr<Texture2D> halfAlpha = VellumTest::MakeTexture(1, 1, {0x00FF0080}, true);
    NextBlock();
    Quad(corners, 8, 8, 16, 16, Colour(255, 255, 255, 128));
    Quad(halfAlpha, 8, 8, 16, 16, kWhite, Vellum::BLENDMODE_OPAQUE);
    Draw();
    EXPECT_EQ(m_system.GetLastFlushStats().drawCalls, 2u);
    EXPECT_TRUE(Near(At(4, 12), kGreenPixel));
    m_display->SetSrcDestBlend(Vellum::BLEND_ONE, Vellum::BLEND_ONE);
    NextBlock();
    Quad(SmartPtr<Texture2D>(), 8, 8, 16, 16, Colour(255, 0, 0, 128));
    Quad(SmartPtr<Texture2D>(), 8, 8, 16, 16, kGreen);
    Draw();
    m_display->SetSrcDestBlend(Vellum::BLEND_SRCALPHA, Vellum::BLEND_INVSRCALPHA);
    EXPECT_EQ(m_system.GetLastFlushStats().drawCalls, 2u);
    EXPECT_TRUE(Near(At(4, 12), kGreenPixel));
}

TEST_F(Simple2DFlush, LongRunsOfQuadsAreSplitWhereTheIndicesEnd)
{
    // More quads than 16-bit indices reach: the first 16,384 cover the left half, the rest the right half.
    Simple2DFlush::TearDown();
    const int capacity[] = {17000};
    m_system.Init(1, capacity);
    m_display->BeginFrame();
    NextBlock();
    for (int i = 0; i < 17000; ++i)
    {
        const bool right = i >= Vellum::kSimple2DQuadsPerChunk;
        Quad(SmartPtr<Texture2D>(), right ? 48.0f : 16.0f, 16, 32, 32, kWhite);
    }
    Draw();
    EXPECT_EQ(m_system.GetLastFlushStats().drawCalls, 2u);
    EXPECT_TRUE(Near(At(8, 16), kWhitePixel));
    EXPECT_TRUE(Near(At(56, 16), kWhitePixel));
}

// Overlapping fan-cut rectangles of the corner picture at quarter-pixel places, in four colours, some
// without texture, each as a triangle list of its own, shifted left by shift.
std::vector<std::vector<QUADCUSTOMVERTEX>> RectangleLists(float shift)
{
    std::vector<std::vector<QUADCUSTOMVERTEX>> lists;
    const Colour colours[] = {kWhite, Colour(255, 128, 0, 255), Colour(0, 200, 255, 255), kGreen};
    for (int i = 0; i < 40; ++i)
    {
        const float x = float(i % 10) * 5.25f - shift;
        const float y = float(i / 10) * 6.75f + 0.25f;
        const Colour c = colours[i % 4];
        const QUADCUSTOMVERTEX corners[4] = {Vertex(x, y + 9.5f, c, 0.1f, 0.1f),
                                             Vertex(x + 11.25f, y + 9.5f, c, 0.9f, 0.1f),
                                             Vertex(x + 11.25f, y, c, 0.9f, 0.9f), Vertex(x, y, c, 0.1f, 0.9f)};
        lists.push_back({corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
    }
    return lists;
}

// A copied list keeps each vertex once where it repeats one of the last three kept, and names it by index.
TEST(Simple2DListCopy, RepeatedCornersAreSharedThroughIndicesAndEverythingElseIsCopied)
{
    const QUADCUSTOMVERTEX a = Vertex(0, 0, kRed, 0.0f, 0.0f);
    const QUADCUSTOMVERTEX b = Vertex(0, 8, kRed, 0.0f, 1.0f);
    const QUADCUSTOMVERTEX c = Vertex(8, 0, kRed, 1.0f, 0.0f);
    const QUADCUSTOMVERTEX d = Vertex(8, 8, kRed, 1.0f, 1.0f);
    QUADCUSTOMVERTEX aOtherNormal = a;
    aOtherNormal.nz = -1.0f; // normals are not drawn: still the same vertex
    QUADCUSTOMVERTEX aNegativeZero = a;
    aNegativeZero.x = -0.0f; // equal as a number, not bit for bit
    const struct
    {
        const char* name;
        std::vector<QUADCUSTOMVERTEX> list;
        std::vector<int> kept; // which recorded vertices were copied
        std::vector<Vellum::u16> indices;
    } cases[] = {
        {"a strip-cut quad", {a, b, c, c, b, d}, {0, 1, 2, 5}, {0, 1, 2, 2, 1, 3}},
        {"a fan-cut quad", {a, b, d, a, d, c}, {0, 1, 2, 5}, {0, 1, 2, 0, 2, 3}},
        {"a repeat four back", {a, b, c, d, a, b}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {"a repeat with another normal", {a, b, aOtherNormal}, {0, 1}, {0, 1, 0}},
        {"a repeat only as a number", {a, b, aNegativeZero}, {0, 1, 2}, {0, 1, 2}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        Vellum::TriCache tri{};
        tri.vertices = test.list.data();
        tri.vertexCount = int(test.list.size());
        std::vector<Vellum::Simple2DBatchVertex> out(test.list.size());
        std::vector<Vellum::u16> indices(test.list.size());
        const int kept = Vellum::CopyTriangleListVertices(tri, 0.5f, out.data(), 100, indices.data());
        ASSERT_EQ(kept, int(test.kept.size()));
        for (int i = 0; i < kept; ++i)
        {
            const QUADCUSTOMVERTEX& in = test.list[size_t(test.kept[size_t(i)])];
            const Vellum::Simple2DBatchVertex& v = out[size_t(i)];
            EXPECT_EQ(std::vector<float>({v.x, v.y, v.z, v.u, v.v, v.r, v.g, v.b, v.a}),
                      std::vector<float>({in.x, in.y, in.z + 0.5f, in.u, in.v, in.r, in.g, in.b, in.a}));
            EXPECT_EQ(std::signbit(v.x), std::signbit(in.x));
        }
        std::vector<Vellum::u16> expected;
        for (const Vellum::u16 index : test.indices)
        {
            expected.push_back(Vellum::u16(100 + index));
        }
        EXPECT_EQ(indices, expected);
    }
}

TEST_F(Simple2DFlush, TriangleListsWithoutAWorldMatrixAreDrawnTogetherAndShowWhatTheirOwnDrawsShow)
{
    const SmartPtr<Texture2D> corners = Corners();
    m_display->m_textureMagFilter = 1; // filtered: the texture coordinates must agree exactly too
    const auto record = [&](const std::vector<std::vector<QUADCUSTOMVERTEX>>& lists) {
        for (size_t i = 0; i < lists.size(); ++i)
        {
            const SmartPtr<Texture2D> texture = i % 5 == 4 ? SmartPtr<Texture2D>() : corners;
            m_system.DrawPrimitives(texture, lists[i].data(), int(lists[i].size()), Vellum::PRIMITIVE_TRIANGLES,
                                    Vellum::BLENDMODE_OPAQUE);
        }
    };
    // Under the identity: copied into the pass's buffer, one draw per run of one texture.
    const std::vector<std::vector<QUADCUSTOMVERTEX>> placed = RectangleLists(0.0f);
    record(placed);
    Draw();
    EXPECT_EQ(m_system.GetLastFlushStats().drawCalls, 16u);
    EXPECT_EQ(m_system.GetLastFlushStats().triangles, 80u);
    const std::vector<unsigned char> together = ReadFrame();

    // Under a world matrix each list is drawn from its own vertices: the same pixels, depths included.
    NextBlock();
    const std::vector<std::vector<QUADCUSTOMVERTEX>> shifted = RectangleLists(16.0f);
    Vellum::MatrixStack::GetInstance().Translate(Vector3(16, 0, 0), Vellum::MatrixStack::STACK_WORLD);
    record(shifted);
    Vellum::MatrixStack::GetInstance().Reset(Vellum::MatrixStack::STACK_WORLD);
    Draw();
    EXPECT_EQ(m_system.GetLastFlushStats().drawCalls, 40u);
    EXPECT_TRUE(together == ReadFrame());
    m_display->m_textureMagFilter = 0;
    Vellum::MatrixStack::GetInstance().Reset(Vellum::MatrixStack::STACK_WORLD); // the flush left the last one's

    // A list too long for the pass's buffer is drawn from its own vertices; the lists after it still fit.
    NextBlock();
    std::vector<QUADCUSTOMVERTEX> longList;
    for (int i = 0; i < Vellum::kSimple2DListVertices / 6 + 1; ++i)
    {
        longList.insert(longList.end(), placed[0].begin(), placed[0].end());
    }
    m_system.DrawPrimitives(corners, longList.data(), int(longList.size()), Vellum::PRIMITIVE_TRIANGLES,
                            Vellum::BLENDMODE_OPAQUE);
    record(placed);
    Draw();
    EXPECT_EQ(m_system.GetLastFlushStats().drawCalls, 17u);
    EXPECT_TRUE(together == ReadFrame());
}

TEST_F(Simple2DFlush, UnknownPrimitiveTypesAreReportedAndSkipped)
{
    CountingTextures textures(Corners());
    const QUADCUSTOMVERTEX plain[3] = {Vertex(0, 0, kGreen), Vertex(32, 0, kGreen), Vertex(0, 32, kGreen)};
    m_system.DrawPrimitives(SmartPtr<Texture2D>(textures.a), plain, 3, 6, Vellum::BLENDMODE_OPAQUE);
    ReportCapture capture;
    Draw();
    EXPECT_TRUE(capture.HasMessage("Unknown primitive type"));
    EXPECT_EQ(textures.a->sets, 1);
    EXPECT_TRUE(Near(At(4, 4), kBlackPixel));
}

TEST_F(Simple2DFlush, ClipMeshesAreDrawnClippedToTheTextureRectangle)
{
    // The mesh covers the left half of the picture.
    const SmartPtr<Texture2D> left =
        MeshedTexture(0x5EED0001, false, {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}, 0);
    Quad(left, 32, 16, 64, 32, kWhite);
    Draw();
    EXPECT_TRUE(Near(At(16, 16), kWhitePixel));
    EXPECT_TRUE(Near(At(48, 16), kBlackPixel));

    // Showing u 0.25 to 0.75: the mesh's part fills the quad's left half.
    NextBlock();
    m_system.DrawQuad(left, Vector2(32, 16), Vector2(64, 32), 0, 0.25f, 0.75f, 0, 1, kWhite, nullptr, 0, -1,
                      -1, -1, -1);
    Draw();
    EXPECT_TRUE(Near(At(4, 16), kWhitePixel));
    EXPECT_TRUE(Near(At(28, 16), kWhitePixel));
    EXPECT_TRUE(Near(At(36, 16), kBlackPixel));

    // Turned a quarter: the left half goes to the bottom.
    NextBlock();
    Quad(left, 32, 16, 32, 32, kWhite, Vellum::BLENDMODE_AUTO, 90.0f);
    Draw();
    EXPECT_TRUE(Near(At(32, 8), kWhitePixel));
    EXPECT_TRUE(Near(At(32, 24), kBlackPixel));
    EXPECT_TRUE(Near(At(8, 8), kBlackPixel));
}

TEST_F(Simple2DFlush, ClipMeshesBlendOnlyTheirTranslucentTriangles)
{
    // Half-transparent white texels; the top half of the mesh is marked translucent, the bottom half opaque.
    const SmartPtr<Texture2D> split =
        MeshedTexture(0x5EED0002, true, {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}, {1, 1}, {0, 1}},
                      {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5}, 6);
    Quad(split, 32, 16, 64, 32, kWhite);
    Draw();
    EXPECT_EQ(m_system.GetGroup(0)->opaqueCache.count, 1);
    EXPECT_TRUE(Near(At(32, 24), Pixel{128, 128, 128, 255}, 3)); // blended
    EXPECT_TRUE(Near(At(32, 8), kWhitePixel));                   // opaque, drawn without blending

    // A translucent colour blends every triangle.
    NextBlock();
    Quad(split, 32, 16, 64, 32, Colour(255, 255, 255, 128));
    Draw();
    EXPECT_TRUE(Near(At(32, 24), Pixel{64, 64, 64, 255}, 3));
    EXPECT_TRUE(Near(At(32, 8), Pixel{64, 64, 64, 255}, 3));
}

TEST_F(Simple2DFlush, EndLoadsTheMatricesOfGroupsWithRecordsOnly)
{
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    const Vellum::u32 projectionChanges = stacks.GetChangeCount(Vellum::MatrixStack::STACK_PROJECTION);
    const Vellum::u32 viewChanges = stacks.GetChangeCount(Vellum::MatrixStack::STACK_VIEW);
    Draw();
    EXPECT_EQ(stacks.GetChangeCount(Vellum::MatrixStack::STACK_PROJECTION), projectionChanges);
    EXPECT_EQ(stacks.GetChangeCount(Vellum::MatrixStack::STACK_VIEW), viewChanges);

    // Records in the default group only: its fixed transform and an identity view.
    NextBlock();
    Matrix44 moved = Matrix44::Identity;
    moved.Translate(1.0f, 2.0f, 3.0f);
    stacks.SetTopMatrix(moved, Vellum::MatrixStack::STACK_VIEW);
    m_system.SetCurrentGlobalTransform(1);
    Quad(SmartPtr<Texture2D>(), 0, 0, 8, 8, kWhite);
    Draw();
    EXPECT_EQ(stacks.GetTopMatrix(Vellum::MatrixStack::STACK_PROJECTION),
              Vellum::Simple2DSystem::MakeDefaultGroupTransform());
    EXPECT_EQ(stacks.GetTopMatrix(Vellum::MatrixStack::STACK_VIEW), Matrix44::Identity);
}

TEST_F(Simple2DFlush, DepthRangesOutsideTheRulesAreReported)
{
    Quad(SmartPtr<Texture2D>(), 16, 16, 8, 8, kWhite);
    ReportCapture capture;
    const Vellum::DepthRange inverted(0.25f, 0.75f);
    m_system.End(false, &inverted);
    EXPECT_TRUE(capture.HasCondition("depthRange.nearRange >= 0.0f && depthRange.farRange <= 1.0f && "
                                     "depthRange.nearRange <= depthRange.farRange"));
    // Still drawn.
    EXPECT_TRUE(Near(At(16, 16), kWhitePixel));
}

TEST_F(Simple2DFlush, GroupsDrawUnderTheirOwnTransforms)
{
    Simple2DFlush::TearDown();
    m_system.Init(2, nullptr);
    m_display->BeginFrame();
    m_system.Begin();
    const Matrix44 doubled = MakeScaleMatrix(2.0f, 2.0f, 1.0f) * PixelTransform();
    m_system.SetGlobalTransform(0, PixelTransform());
    m_system.SetGlobalTransform(1, doubled);
    m_system.SetCurrentGlobalTransform(1);
    Quad(SmartPtr<Texture2D>(), 24, 4, 8, 8, kGreen); // at x 40 to 56 once doubled
    m_system.SetCurrentGlobalTransform(0);
    Quad(SmartPtr<Texture2D>(), 8, 8, 8, 8, kRed);
    // The default group maps the logical 480 x 320 screen onto the surface: its centre is the origin.
    m_system.SetCurrentGlobalTransform(2);
    Quad(SmartPtr<Texture2D>(), 0, 0, 30, 40, kBlue);
    Draw();
    EXPECT_TRUE(Near(At(48, 8), kGreenPixel));
    EXPECT_TRUE(Near(At(8, 8), kRedPixel));
    EXPECT_TRUE(Near(At(24, 8), kBlackPixel));
    EXPECT_TRUE(Near(At(32, 16), kBluePixel));
    EXPECT_TRUE(Near(At(32, 22), kBlackPixel));
}
} // namespace
