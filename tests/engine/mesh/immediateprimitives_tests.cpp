// Immediate drawing on the EGL pbuffer: every primitive type drawn, the program and blend choices, the
// buffer ring, the recording into a 2D block with copied vertices and its capacity, the quad, sprite and
// atlas helpers, the effect path, and the wire boxes of model bounds.
#include "engine/mesh/gles2/immediateprimitives.h"

#include "engine/basicgraphics/effect.h"
#include "engine/basicgraphics/effectpropertyset.h"
#include "engine/basicgraphics/sharedeffectproperties.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/matrixstack.h"
#include "engine/mesh/boundswirebox.h"
#include "engine/mesh/gles2/immediateprimitivesstate.h"
#include "engine/renderer/binmodel/binmodelbounds.h"
#include "tests/engine/basicgraphics/meshtestsources.h"
#include "tests/engine/basicgraphics/simple2dtestsupport.h"
#include "tests/support/reportcapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using namespace Vellum;
using VellumTest::Pixel;
using VellumTest::ReportCapture;

using Vertices = std::vector<ImmediateVertex>;

// The normal points along +z and z is 0. Colour channels stay in the range 0 to 255 as floats;
// they are not scaled to 0 to 1 here, which is why the test shader below divides by 255.
ImmediateVertex V(float x, float y, Colour c, float u = 0.0f, float v = 0.0f)
{
    return {x, y, 0.0f, 0.0f, 0.0f, 1.0f, float(c.r), float(c.g), float(c.b), float(c.a), u, v};
}

// A rectangle in pixels as a triangle strip (upper left, lower left, upper right, lower right) showing the
// whole texture, its first row at the top.
Vertices Strip(float x0, float y0, float x1, float y1, Colour c)
{
    // The first three vertices alone form the upper left half of the rectangle, which the atlas
    // triangle test relies on. The two triangles share the diagonal from lower left to upper
    // right.
    return {V(x0, y1, c, 0, 0), V(x0, y0, c, 0, 1), V(x1, y1, c, 1, 0), V(x1, y0, c, 1, 1)};
}

const Colour kWhite(255, 255, 255, 255);
const Colour kBlack(0, 0, 0, 255);

// The pixel projection (x right, y up from the bottom-left corner) on every stack, a black surface, no depth
// test or culling, alpha blending by source alpha, nearest texture sampling, and the process's 2D renderer
// ready with one caller group that maps the same pixels.
class Immediate : public VellumTest::GLTest
{
protected:
    // This hides the base class's static function of the same name, so the base version has to be
    // called explicitly, and before the program is stored. Only the effect test uses the program;
    // the uniform names Tint, Gain and Pattern must match its property definitions.
    static void SetUpTestSuite()
    {
        GLTest::SetUpTestSuite();
        // Vertex colour times a tint, a gain and one texel of a texture: what the effect path uploads.
        PutProgram(
            "immediatetests/tinted",
            "attribute highp vec3 IN_position;\n"
            "attribute mediump vec4 IN_vertexcolour;\n"
            "uniform highp mat4 worldmatrix;\n"
            "uniform highp mat4 viewmatrix;\n"
            "uniform highp mat4 projectionmatrix;\n"
            "varying lowp vec4 v_colour;\n"
            "void main()\n"
            "{\n"
            "    v_colour = IN_vertexcolour / 255.0;\n"
            "    gl_Position = projectionmatrix * (viewmatrix * (worldmatrix * vec4(IN_position, 1.0)));\n"
            "}\n",
            "precision mediump float;\n"
            "uniform mediump vec4 Tint;\n"
            "uniform mediump float Gain;\n"
            "uniform sampler2D Pattern;\n"
            "varying lowp vec4 v_colour;\n"
            "void main()\n"
            "{\n"
            "    gl_FragColor = v_colour * Tint * Gain * texture2D(Pattern, vec2(0.5, 0.5));\n"
            "}\n");
    }

    // Puts the shared display, matrix stacks and 2D renderer into a known state before each test,
    // since they outlive a single test. Without a display it returns before touching any of them.
    void SetUp() override
    {
        GLTest::SetUp();
        if (m_display == nullptr)
        {
            return;
        }
        m_display->SetDepthTest(false);
        m_display->SetCullMode(CULL_NONE);
        m_display->SetAlphaBlend(false);
        m_display->SetSrcDestBlend(BLEND_SRCALPHA, BLEND_INVSRCALPHA);
        m_display->SetGlobalColour(kWhite);
        m_display->m_textureMagFilter = 0;
        m_display->m_textureMinFilter = 0;
        MatrixStack& stacks = MatrixStack::GetInstance();
        stacks.Reset(MatrixStack::STACK_VIEW);
        stacks.Reset(MatrixStack::STACK_WORLD);
        stacks.Reset(MatrixStack::STACK_TEXTURE);
        // The height is the first argument and the width the fourth. BeginBlock passes the same
        // six numbers, so that a batch lands on the same pixels whether it is drawn at once or
        // recorded.
        stacks.Ortho(float(VellumTest::kPbufferHeight), 0.0f, 0.0f, float(VellumTest::kPbufferWidth), -1.0f,
                     1000.0f);
        System().Init(1, nullptr);
        Clear();
        // glGetError hands out one recorded error per call, so the loop runs until none is left.
        // Otherwise an error from earlier work would fail a test that checks for GL_NO_ERROR.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    // Undoes what a test may leave behind, including an open block: several tests finish without
    // calling EndBlock and count on this. The block is ended before the renderer is destroyed.
    void TearDown() override
    {
        if (m_display == nullptr)
        {
            return;
        }
        if (System().IsInStartEndBlock())
        {
            System().End(false, &kFullDepthRange);
        }
        // Covers a test that stopped early while a texture was still set; left active, it would
        // change the program chosen by later untextured draws.
        if (Texture* set = GetActiveTexture())
        {
            set->Unset();
        }
        System().Destroy();
        m_display->m_textureMagFilter = 1;
        m_display->m_textureMinFilter = 3;
        m_display->SetAlphaBlend(false);
        GLES2ShaderManager::GetInstance().UnbindProgram();
        // The 2D flush leaves its own projection on the stack.
        MatrixStack::GetInstance().Reset(MatrixStack::STACK_PROJECTION);
    }

    static Simple2DSystem& System() { return *Simple2DSystem::GetInstance(); }

    static void Clear()
    {
        // Alpha is cleared to 1, so an untouched pixel reads as black with alpha 255.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Opens a block on group 0, mapped like the stacks.
    static void BeginBlock()
    {
        // The transform is given to group 0 and then selected, so batches recorded afterwards are
        // placed with it. The block stays open until EndBlock or, failing that, TearDown.
        System().Begin();
        Matrix44 pixels;
        OrthoW(float(VellumTest::kPbufferHeight), 0.0f, 0.0f, float(VellumTest::kPbufferWidth), -1.0f,
               1000.0f, 1.0f, &pixels);
        System().SetGlobalTransform(0, pixels);
        System().SetCurrentGlobalTransform(0);
    }

    // Ends the block and restores the pixel projection the flush replaced.
    static void EndBlock()
    {
        System().End(false, &kFullDepthRange);
        MatrixStack::GetInstance().Ortho(float(VellumTest::kPbufferHeight), 0.0f, 0.0f,
                                         float(VellumTest::kPbufferWidth), -1.0f, 1000.0f);
    }

    static Pixel At(int x, int y) { return VellumTest::ReadPixel(x, y); }

    // The whole surface, every other pixel.
    static std::vector<Pixel> Grid()
    {
        // Rows run from the bottom up and the order is fixed, so equal indices in two grids mean
        // the same pixel. Skipping every other column and row leaves about a quarter of the
        // single-pixel reads.
        std::vector<Pixel> pixels;
        for (int y = 1; y < VellumTest::kPbufferHeight; y += 2)
        {
            for (int x = 1; x < VellumTest::kPbufferWidth; x += 2)
            {
                pixels.push_back(At(x, y));
            }
        }
        return pixels;
    }

    // Red, green and blue within 2 of expected.
    static ::testing::AssertionResult Near(const Pixel& actual, const Pixel& expected)
    {
        // Alpha, the fourth channel, is not compared, so the alpha in an expected pixel is only
        // there to complete it. The tolerance absorbs rounding to 8 bits, as when half of 255
        // comes out as 127 or 128.
        for (int i = 0; i < 3; ++i)
        {
            if (std::abs(actual[i] - expected[i]) > 2)
            {
                return ::testing::AssertionFailure() << "pixel (" << actual[0] << ", " << actual[1] << ", "
                                                     << actual[2] << ") is not near (" << expected[0] << ", "
                                                     << expected[1] << ", " << expected[2] << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The texel is packed with red in the highest byte and alpha in the lowest, so 0xFF00FFFF is
    // opaque magenta. The flag is separate from the texel's own alpha: a texture can be marked as
    // having alpha while its one texel is fully opaque.
    static SmartPtr<Texture> Solid(Vellum::u32 rgba, bool withAlpha)
    {
        return SmartPtr<Texture>(VellumTest::MakeTexture(1, 1, {rgba}, withAlpha));
    }
};

TEST_F(Immediate, EveryPrimitiveTypeDrawsItsPixelsTexturedAndUntextured)
{
    const Colour green(0, 255, 0, 255);
    struct Case
    {
        const char* name;
        u32 type;
        Vertices vertices;
        std::vector<std::pair<int, int>> lit;
        std::pair<int, int> dark;
    };
    // Line coordinates end in .5 to run through pixel centres: y = 10.5 lights row 10. For the
    // filled shapes, (8, 24) and (24, 8) lie on opposite sides of the shared diagonal, so losing
    // either triangle fails the case.
    const Case cases[] = {
        {"lines", IMMEDIATE_LINES, {V(2, 10.5f, green), V(40, 10.5f, green)}, {{20, 10}}, {20, 20}},
        {"line strip",
         IMMEDIATE_LINE_STRIP,
         {V(2, 10.5f, green), V(40.5f, 10.5f, green), V(40.5f, 30, green)},
         {{20, 10}, {40, 20}},
         {20, 20}},
        {"triangles",
         IMMEDIATE_TRIANGLES,
         {V(4, 4, green), V(28, 4, green), V(28, 28, green), V(4, 4, green), V(28, 28, green),
          V(4, 28, green)},
         {{8, 24}, {24, 8}},
         {40, 16}},
        {"triangle strip",
         IMMEDIATE_TRIANGLE_STRIP,
         Strip(4, 4, 28, 28, green),
         {{8, 24}, {24, 8}},
         {40, 16}},
        {"triangle fan",
         IMMEDIATE_TRIANGLE_FAN,
         {V(4, 4, green), V(28, 4, green), V(28, 28, green), V(4, 28, green)},
         {{8, 24}, {24, 8}},
         {40, 16}},
    };
    REQUIRE_PBUFFER_DISPLAY(display);
    // Textured, the vertex colour tints the texel: a white vertex shows the texture's magenta.
    const SmartPtr<Texture> magenta = Solid(0xFF00FFFFu, false);
    for (const Case& c : cases)
    {
        for (bool textured : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (textured ? ", textured" : ", untextured"));
            // A copy, because the textured pass whitens the vertices while the table stays
            // constant. Alpha is left at 255.
            Vertices vertices = c.vertices;
            if (textured)
            {
                for (ImmediateVertex& v : vertices)
                {
                    v.r = v.g = v.b = 255.0f;
                }
            }
            Clear();
            // Blending is not requested, but all vertices and texels here are opaque, so the
            // expected colours are the same with or without it.
            DrawImmediatePrimitives(vertices.data(), u32(vertices.size()), c.type, false, nullptr,
                                    textured ? magenta : SmartPtr<Texture>());
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
            const Pixel expected = textured ? Pixel{255, 0, 255, 255} : Pixel{0, 255, 0, 255};
            for (const auto& [x, y] : c.lit)
            {
                EXPECT_TRUE(Near(At(x, y), expected)) << "at " << x << ", " << y;
            }
            EXPECT_TRUE(Near(At(c.dark.first, c.dark.second), {0, 0, 0, 255}));
        }
    }
}

TEST_F(Immediate, ProgramAndBlendFollowTheSetTextureAndTheRequest)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    const SmartPtr<Texture> opaque = Solid(0xFFFFFFFFu, false);
    const SmartPtr<Texture> translucent = Solid(0xFFFFFFFFu, true);
    // Where the texture comes from: nowhere, the draw's argument, or a Set call made by the test
    // beforehand. In the last case the draw receives null and has to go by the active texture.
    enum Given
    {
        None,
        Passed,
        SetByCaller,
    };
    struct Case
    {
        const char* name;
        SmartPtr<Texture> texture;
        Given given;
        bool blend;
        PROGRAM_INDEX program;
        bool blended;
        Pixel pixel; // red at alpha 128 over blue
    };
    // With source alpha blending red becomes 255 x 128/255 = 128 and blue 255 x 127/255 = 127.
    // Without blending the front colour replaces the blue, giving pure red, so the pixel alone
    // tells the two apart.
    const Pixel mixed{128, 0, 127, 255};
    const Pixel red{255, 0, 0, 255};
    // Untextured draws blend even when not asked to, and so do textures with alpha. An opaque
    // texture blends only on request, whether it is passed in or already set.
    const Case cases[] = {
        {"no texture", nullptr, None, false, PROGRAM_UNLIT_NOTEXTURE, true, mixed},
        {"opaque texture", opaque, Passed, false, PROGRAM_UNLIT, false, red},
        {"opaque texture, blend asked", opaque, Passed, true, PROGRAM_UNLIT, true, mixed},
        {"texture with alpha", translucent, Passed, false, PROGRAM_UNLIT, true, mixed},
        {"opaque texture set by the caller", opaque, SetByCaller, false, PROGRAM_UNLIT, false, red},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Clear();
        const Vertices background = Strip(0, 0, 64, 32, Colour(0, 0, 255, 255));
        // This untextured draw turns blending on, as the first case shows. The cases that expect
        // no blending therefore prove that the front draw switches it off itself.
        DrawImmediateTriangleStrip(background.data(), 4, false, nullptr, nullptr);
        if (c.given == SetByCaller)
        {
            c.texture->Set();
        }
        const Vertices front = Strip(0, 0, 64, 32, Colour(255, 0, 0, 128));
        DrawImmediateTriangleStrip(front.data(), 4, c.blend, nullptr,
                                   c.given == Passed ? c.texture : SmartPtr<Texture>());
        EXPECT_EQ(GLES2ShaderManager::GetInstance().GetCurrentIndex(), c.program);
        EXPECT_EQ(display->GetAlphaBlend(), c.blended);
        // The translucency comes from the vertices, and the global colour set up by the fixture
        // must come through the draw unchanged.
        EXPECT_EQ(display->GetGlobalColour().a, 255);
        EXPECT_TRUE(Near(At(32, 16), c.pixel));
        // A texture passed in is unset again; the caller's own stays set.
        EXPECT_EQ(GetActiveTexture(), c.given == SetByCaller ? c.texture.Get() : nullptr);
        if (c.given == SetByCaller)
        {
            // The draw leaves this texture active, so the test that set it has to release it.
            c.texture->Unset();
        }
    }
}

TEST_F(Immediate, UnknownTypesAreReportedAndDrawNothing)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    const Vertices square = Strip(0, 0, 64, 32, kWhite);
    DrawImmediateTriangleStrip(square.data(), 4, false, nullptr, nullptr); // the ring is set up
    Clear();
    for (u32 type : {0u, 6u})
    {
        // An unchanged position afterwards shows that a rejected draw uses up no buffer of the
        // ring.
        const u32 position = GetImmediateBufferIndex();
        ReportCapture capture;
        DrawImmediatePrimitives(square.data(), 4, type, false, nullptr, nullptr);
        EXPECT_TRUE(capture.HasMessage("Unknown primitive type"));
        EXPECT_EQ(GetImmediateBufferIndex(), position);
        EXPECT_TRUE(Near(At(32, 16), {0, 0, 0, 255}));
    }
    // So is an unknown type recorded into a 2D block.
    BeginBlock();
    ReportCapture capture;
    DrawImmediatePrimitives(square.data(), 4, 7, false, nullptr, nullptr);
    EXPECT_TRUE(capture.HasMessage("Unknown primitive type"));
    // The rejected batch must not reach the block's list. The block is left open here and ended by
    // TearDown.
    EXPECT_EQ(System().GetTriCacheCount(), 0);
}

TEST_F(Immediate, DrawsRotateThroughTheRingOfBuffers)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    // The points lie outside the surface, since only buffer sizes matter here. There are 200 of
    // them because that is the largest count any draw below uses.
    const Vertices points(200, V(-5, -5, kWhite));
    // Makes sure the ring exists before its position is read, whichever test ran earlier.
    DrawImmediatePrimitives(points.data(), 2, IMMEDIATE_LINES, false, nullptr, nullptr);
    // Draw k of the next kImmediateBufferCount + 1 draws has 2 (k + 1) vertices: each buffer's size tells
    // which draw filled it last.
    const u32 start = GetImmediateBufferIndex();
    // Runs one draw more than there are buffers, so the last one wraps round to the first slot.
    // The draws have 2, 4, 6 and so on vertices, and the final one has 200 to set it apart.
    for (u32 k = 0; k <= kImmediateBufferCount; ++k)
    {
        const u32 count = k == kImmediateBufferCount ? 200 : 2 * (k + 1);
        EXPECT_EQ(GetImmediateBufferIndex(), (start + k) % kImmediateBufferCount);
        DrawImmediatePrimitives(points.data(), count, IMMEDIATE_LINES, false, nullptr, nullptr);
    }
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    // The draw must leave no array buffer bound; otherwise later code that passes client-side
    // vertex pointers would have them read as offsets into that buffer.
    EXPECT_EQ(bound, 0);
    for (u32 k = 0; k < kImmediateBufferCount; ++k)
    {
        const u32 slot = (start + k) % kImmediateBufferCount;
        // The first slot was filled twice: its 2 vertices were replaced by the 200 of the wrapping
        // draw. Every other slot still has the size of its single draw.
        const u32 count = k == 0 ? 200 : 2 * (k + 1);
        EXPECT_EQ(VellumTest::GLBufferSize(GL_ARRAY_BUFFER, GetImmediateBufferName(slot)),
                  int(count * kImmediateVertexSize))
            << "slot " << slot;
    }

    // A context loss gives up the ring; the next draw makes a new one and goes on at the same position.
    const u32 position = GetImmediateBufferIndex();
    // Called directly to imitate a loss, so the real GL context stays usable for the draw that
    // follows. The name 0 shows that a buffer has been given up.
    ImmediatePrimitivesState::Get().OnContextLost(display);
    EXPECT_EQ(GetImmediateBufferName(0), 0u);
    DrawImmediatePrimitives(points.data(), 2, IMMEDIATE_LINES, false, nullptr, nullptr);
    EXPECT_EQ(GetImmediateBufferIndex(), (position + 1) % kImmediateBufferCount);
    // One draw is enough to recreate the whole ring, not just the slot it fills.
    for (u32 slot = 0; slot < kImmediateBufferCount; ++slot)
    {
        EXPECT_NE(GetImmediateBufferName(slot), 0u) << "slot " << slot;
    }
    // The new draw went into the slot that was next before the loss: its size is that of 2
    // vertices.
    EXPECT_EQ(VellumTest::GLBufferSize(GL_ARRAY_BUFFER, GetImmediateBufferName(position)),
              int(2 * kImmediateVertexSize));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Immediate, InsideA2DBlockDrawsAreRecordedWithCopiesAndDrawTheSamePixels)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    const SmartPtr<Texture2D> stripes =
        VellumTest::MakeTexture(2, 1, {0xFF0000FFu, 0x0000FF80u}, true); // red | half-transparent blue
    const VellumTest::TestAtlasRecord record(stripes);

    // Everything drawn twice: at once, and recorded into a block. The caller's array is overwritten after
    // every call, and the unit quad is drawn again with other values, before the block is drawn.
    auto drawAll = [&](Vertices& scratch)
    {
        scratch = Strip(2, 2, 20, 30, Colour(0, 255, 0, 255));
        DrawImmediateTriangleStrip(scratch.data(), 4, false, nullptr, nullptr);
        scratch = Strip(-10, -10, 70, 40, kWhite);
        scratch = Strip(22, 2, 40, 14, kWhite);
        DrawImmediateTriangleStrip(scratch.data(), 4, false, nullptr, SmartPtr<Texture>(stripes));
        scratch = Strip(-10, -10, 70, 40, kWhite);
        scratch = Strip(22, 16, 40, 30, Colour(255, 255, 255, 128));
        DrawImmediateAtlasTriangleStrip(scratch.data(), 4, &record, false, nullptr);
        scratch = Strip(-10, -10, 70, 40, kWhite);
        MatrixStack& stacks = MatrixStack::GetInstance();
        stacks.Reset(MatrixStack::STACK_WORLD);
        // Scaled first and moved second, the unit quad becomes an 8 by 8 square centred on (48,
        // 24). The later move by -14 puts the second square at (48, 10).
        stacks.Scale(Vector3(8, 8, 1), MatrixStack::STACK_WORLD);
        stacks.Translate(Vector3(48, 24, 0), MatrixStack::STACK_WORLD);
        stacks.Apply(true);
        DrawImmediateQuad(Colour(255, 255, 0, 255), nullptr);
        stacks.Translate(Vector3(0, -14, 0), MatrixStack::STACK_WORLD);
        stacks.Apply(true);
        DrawImmediateQuad(Colour(0, 255, 255, 255), nullptr);
        // The strips are given in pixels, so the world stack must be back at its reset state
        // before the second pass starts with them.
        stacks.Reset(MatrixStack::STACK_WORLD);
        stacks.Apply(true);
    };

    Vertices scratch;
    drawAll(scratch);
    const std::vector<Pixel> direct = Grid();
    // Checks the reference itself first. Without this, two equally empty surfaces would count as a
    // match.
    EXPECT_TRUE(Near(At(10, 16), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(26, 8), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(48, 24), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(48, 10), {0, 255, 255, 255}));

    Clear();
    BeginBlock();
    const u32 position = GetImmediateBufferIndex();
    drawAll(scratch);
    // Two plain strips, one atlas strip and two quads make five batches of four vertices, 20 in
    // all. Recording must leave the ring alone, so its position is compared as well.
    EXPECT_EQ(System().GetTriCacheCount(), 5);
    EXPECT_EQ(GetImmediateBlockVertexCount(), 20u);
    EXPECT_EQ(GetImmediateBufferIndex(), position);
    EXPECT_TRUE(Near(At(10, 16), {0, 0, 0, 255})) << "nothing is drawn before the block's End";
    EndBlock();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<Pixel> recorded = Grid();
    // Stops the test on a size mismatch, since the loop indexes both grids with one counter.
    ASSERT_EQ(recorded.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i)
    {
        EXPECT_TRUE(Near(recorded[i], direct[i])) << "grid point " << i;
    }

    // Blended or opaque as the request and the texture say; the atlas batch always blended.
    const Simple2DSystem::DrawGroup* group = System().GetGroup(0);
    ASSERT_NE(group, nullptr);
    // The three untextured batches, the green strip and both quads, count as opaque, while the
    // striped strip and the atlas strip are blended. Drawn at once, untextured batches do blend,
    // but at alpha 255 that gives the same pixels.
    EXPECT_EQ(group->opaqueCache.count, 3);
    EXPECT_EQ(group->drawCache.count, 2);

    // The next block starts the store afresh.
    BeginBlock();
    DrawImmediateQuad(kWhite, nullptr);
    // Only the new quad's four vertices are counted; without the restart it would be 24. TearDown
    // ends this block.
    EXPECT_EQ(GetImmediateBlockVertexCount(), 4u);
}

TEST_F(Immediate, ABlockHoldsNoMoreVerticesThanItsStoreAndDroppedBatchesGiveTheirRoomBack)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    Vertices many(kImmediateBlockVertexCapacity, V(0, 0, kWhite));
    BeginBlock();
    // Fills the store up to two vertices short of its capacity, which sets up both the batch that
    // does not fit and the one that fits exactly.
    DrawImmediatePrimitives(many.data(), kImmediateBlockVertexCapacity - 2, IMMEDIATE_LINES, false, nullptr,
                            nullptr);
    EXPECT_EQ(GetImmediateBlockVertexCount(), kImmediateBlockVertexCapacity - 2);
    {
        // Three vertices do not fit the two left: reported and dropped whole.
        ReportCapture capture;
        DrawImmediatePrimitives(many.data(), 3, IMMEDIATE_TRIANGLES, false, nullptr, nullptr);
        EXPECT_EQ(capture.Assertions(), 1u);
        EXPECT_TRUE(capture.MessageContains("3 vertices do not fit the 2 left"));
    }
    EXPECT_EQ(System().GetTriCacheCount(), 1);
    // Two vertices still fit after the refusal, so the dropped batch took none of the space. It
    // also shows that the store can be filled to exactly its capacity.
    DrawImmediatePrimitives(many.data(), 2, IMMEDIATE_LINES, false, nullptr, nullptr);
    EXPECT_EQ(GetImmediateBlockVertexCount(), kImmediateBlockVertexCapacity);
    EXPECT_EQ(System().GetTriCacheCount(), 2);
    EndBlock();

    // A group that is full drops the batch after its own report, and the copy's room is not lost.
    const int capacity[] = {2};
    // Prepares the renderer again, now with room for two batches in its one group. The vertex
    // store has plenty of space, so this time the group's limit is what refuses a batch.
    System().Init(1, capacity);
    BeginBlock();
    const Vertices line = {V(0, 0, kWhite), V(1, 1, kWhite)};
    DrawImmediatePrimitives(line.data(), 2, IMMEDIATE_LINES, false, nullptr, nullptr);
    DrawImmediatePrimitives(line.data(), 2, IMMEDIATE_LINES, false, nullptr, nullptr);
    ReportCapture capture;
    DrawImmediatePrimitives(line.data(), 2, IMMEDIATE_LINES, false, nullptr, nullptr);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_EQ(System().GetTriCacheCount(), 2);
    // Two accepted lines of two vertices each. A count of 6 would mean that the refused batch's
    // copy still occupies the store.
    EXPECT_EQ(GetImmediateBlockVertexCount(), 4u);
}

TEST_F(Immediate, QuadWritesItsTextureRectangleAndColourIntoTheUnitQuad)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    // The four numbers are the left and right u followed by the top and bottom v, as the rows
    // below show: u runs from 0.25 to 0.75 and v from 0 at the top to 1 at the bottom.
    DrawImmediateQuad(Colour(10, 20, 30, 40), 0.25f, 0.75f, 0.0f, 1.0f, nullptr);
    const ImmediateVertex* quad = GetImmediateUnitQuad();
    // Each row is x, y, u, v in the strip order upper left, lower left, upper right, lower right.
    // All of these values are exact in binary, so plain equality is enough.
    const float expected[4][4] = {{-0.5f, 0.5f, 0.25f, 0.0f},
                                  {-0.5f, -0.5f, 0.25f, 1.0f},
                                  {0.5f, 0.5f, 0.75f, 0.0f},
                                  {0.5f, -0.5f, 0.75f, 1.0f}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(quad[i].x, expected[i][0]);
        EXPECT_EQ(quad[i].y, expected[i][1]);
        EXPECT_EQ(quad[i].z, 0.0f);
        EXPECT_EQ(quad[i].nz, 1.0f);
        EXPECT_EQ(quad[i].u, expected[i][2]);
        EXPECT_EQ(quad[i].v, expected[i][3]);
        // Colours are stored as floats in the range 0 to 255, unscaled, as in the vertices the
        // tests build themselves.
        EXPECT_EQ(quad[i].r, 10.0f);
        EXPECT_EQ(quad[i].g, 20.0f);
        EXPECT_EQ(quad[i].b, 30.0f);
        EXPECT_EQ(quad[i].a, 40.0f);
    }
}

TEST_F(Immediate, SpriteIsScaledTurnedAndMovedAndUnsetsItsTexture)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    const SmartPtr<Texture> halves(VellumTest::MakeTexture(2, 1, {0xFF0000FFu, 0x0000FFFFu}, false));
    struct Case
    {
        float angle;
        float uLeft;
        float uRight;
        Pixel left;
        Pixel right;
    };
    const Pixel red{255, 0, 0, 255};
    const Pixel blue{0, 0, 255, 255};
    // Half a turn and swapped u coordinates both exchange the colours. Half a turn also flips the
    // sprite vertically, which cannot be seen because the texture has a single row.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, red, blue},
        {180.0f, 0.0f, 1.0f, blue, red},
        {0.0f, 1.0f, 0.0f, blue, red}, // mirrored
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        Clear();
        // The sprite is centred on (32, 16) and 32 wide by 16 high, so the border between the
        // texels falls at x = 32. The samples at 20 and 44 lie well inside either half.
        DrawImmediateSprite(kWhite, halves, Vector3(32, 16, 0), Vector3(32, 16, 1), c.angle, c.uLeft,
                            c.uRight, 0.0f, 1.0f, nullptr);
        EXPECT_TRUE(Near(At(20, 16), c.left));
        EXPECT_TRUE(Near(At(44, 16), c.right));
        EXPECT_TRUE(Near(At(8, 16), {0, 0, 0, 255})) << "the sprite spans x 16 to 48";
        EXPECT_EQ(GetActiveTexture(), nullptr);
    }
}

TEST_F(Immediate, AtlasBatchesDrawWithTheRecordsPageAndNothingWithoutOne)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    const SmartPtr<Texture2D> page = VellumTest::MakeTexture(1, 1, {0x00FF00FFu}, false);
    const VellumTest::TestAtlasRecord record(page);
    const Vertices square = Strip(0, 0, 64, 32, kWhite);
    const u32 position = GetImmediateBufferIndex();
    // A null record is accepted quietly: the call uses no buffer and leaves the surface black.
    DrawImmediateAtlasPrimitives(square.data(), 4, IMMEDIATE_TRIANGLE_STRIP, nullptr, false, nullptr);
    EXPECT_EQ(GetImmediateBufferIndex(), position);
    EXPECT_TRUE(Near(At(32, 16), {0, 0, 0, 255}));

    // Three vertices of the strip, drawn as one triangle, cover the upper left half of the
    // rectangle. The sample at (8, 24) lies inside it.
    DrawImmediateAtlasTriangles(square.data(), 3, &record, false, nullptr);
    EXPECT_TRUE(Near(At(8, 24), {0, 255, 0, 255}));
    EXPECT_EQ(GLES2ShaderManager::GetInstance().GetCurrentIndex(), PROGRAM_UNLIT);
    // Drawn at once, an opaque page is not blended, unlike an atlas batch recorded into a 2D
    // block.
    EXPECT_FALSE(display->GetAlphaBlend());
    EXPECT_EQ(GetActiveTexture(), nullptr);
}

TEST_F(Immediate, AnEffectDrawsAtOnceWithItsUniformsEvenInsideA2DBlock)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    SmartPtr<Effect> effect = MakeSmartPtr(new Effect());
    {
        // The capture lives only as long as the load, so reports made there stay apart from the
        // drawing checks. ASSERT ends the test if the effect is not available.
        ReportCapture quiet;
        ASSERT_TRUE(effect->Load("immediatetests/tinted.fx", 0));
    }
    // The names tie each value to the uniform of the same name in the test program, and each type
    // has to suit its uniform: a vec4, a float and a sampler.
    const EffectPropertyDefinition definitions[] = {
        EffectPropertyDefinition(Immutable<std::string>(std::string("Tint")), EffectPropertyType::Vector4, 1),
        EffectPropertyDefinition(Immutable<std::string>(std::string("Gain")), EffectPropertyType::Float, 1),
        EffectPropertyDefinition(Immutable<std::string>(std::string("Pattern")),
                                 EffectPropertyType::Texture2DRef, 1)};
    EffectPropertySet values;
    values.Init(definitions, definitions + 3, nullptr);
    values.SetProperty("Tint", Vector4(1.0f, 0.5f, 1.0f, 1.0f));
    values.SetProperty("Gain", 0.5f);
    values.SetProperty("Pattern", VellumTest::MakeTexture(1, 1, {0xFFFF00FFu}, false)); // yellow

    BeginBlock();
    const Vertices square = Strip(0, 0, 64, 32, kWhite);
    const u32 position = GetImmediateBufferIndex();
    DrawImmediatePrimitives(square.data(), 4, IMMEDIATE_TRIANGLE_STRIP, false, effect.Get(), nullptr,
                            &values);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Nothing was recorded although a block is open, and one buffer of the ring was used: the
    // effect took the immediate path.
    EXPECT_EQ(System().GetTriCacheCount(), 0);
    EXPECT_EQ(GetImmediateBufferIndex(), (position + 1) % kImmediateBufferCount);
    // White x (1, 0.5, 1) x 0.5 x yellow.
    EXPECT_TRUE(Near(At(32, 16), {128, 64, 0, 255}));
    GLint boundTexture = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    // The draw must also unbind the texture it bound for the effect's sampler.
    EXPECT_EQ(boundTexture, 0);
}
} // namespace

// Bounds draw through the installed wire box drawer at their world coordinates, whatever the world stack
// held: the four sides of the box's outline are lit in its colour and its inside is not.
TEST_F(Immediate, BoundsDrawAsAWireBoxInTheirColourOnceTheDrawerIsInstalled)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    InstallBoundsWireBoxDrawer();
    BinModelBounds bounds;
    // The half coordinates put the box's edges on pixel centres, so 10.5 lights column 10 and 8.5
    // lights row 8. The depth of 5 does not show, because the projection is orthographic and the
    // front and back faces coincide.
    bounds.AddPoint(Vector3T<float>(10.5f, 8.5f, 0.0f));
    bounds.AddPoint(Vector3T<float>(50.5f, 24.5f, 5.0f));
    bounds.Transform(Matrix44T<float>::Identity);
    bounds.debugColour = Colour(0, 255, 0, 255);
    // Leaves an offset of 3 on the world stack on purpose. A box drawn with it would have its
    // lower side in row 11 instead of row 8, which the last pixel check rules out.
    MatrixStack::GetInstance().Translate(Vector3(0.0f, 3.0f, 0.0f), MatrixStack::STACK_WORLD);

    bounds.DebugDraw();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // One point near the middle of each side: bottom, left, right and top.
    for (const auto& [x, y] : {std::pair{30, 8}, {10, 16}, {50, 16}, {30, 24}})
    {
        EXPECT_TRUE(Near(At(x, y), {0, 255, 0, 255})) << "at " << x << ", " << y;
    }
    EXPECT_TRUE(Near(At(30, 16), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(30, 11), {0, 0, 0, 255})) << "not where the old world stack would put it";
    // The drawer is shared by all bounds, so it is removed again to keep it from reaching later
    // tests.
    BinModelBounds::SetDebugDrawer(nullptr);
}
