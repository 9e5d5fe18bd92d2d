// Geometries drawn on an off-screen pbuffer: a mesh of a textured, vertex-coloured quad and a cube with
// effects from the effect cache under a perspective camera, checked pixel by pixel, drawn again after the GL
// context is lost and rebuilt; effect selection, unindexed and 4-byte-indexed draws, attributes a program or
// a stream lacks, and several textures.
#include "engine/basicgraphics/defaultindexstream.h"
#include "engine/basicgraphics/defaultvertexstream.h"
#include "engine/basicgraphics/effectcache.h"
#include "engine/basicgraphics/geometry.h"
#include "engine/display/displaymanager.h"
#include "engine/display/vellumcamera.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "tests/engine/basicgraphics/meshtestsources.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

using namespace Vellum;
using VellumTest::Name;
using VellumTest::ReportCapture;
using VellumTest::TestIndexSource;
using VellumTest::TestVertexSource;
using VellumTest::VertexBytes;

namespace
{
using Pixel = std::array<int, 4>;

// Project scales to this size and ReadFrame sizes its buffer from it, so both follow the pbuffer
// if its dimensions change.
constexpr int kWidth = VellumTest::kPbufferWidth;
constexpr int kHeight = VellumTest::kPbufferHeight;
const char* kTexturedEffect = "mesh/unlit_textured.fx";
const char* kColouredEffect = "mesh/unlit_vertexcolour.fx";

// Compares the four channels one by one, and the limit is inclusive: with tolerance 2, a green of
// 126 matches an expected 128 and 125 does not.
bool Near(const Pixel& a, const Pixel& b, int tolerance = 3)
{
    for (int i = 0; i < 4; ++i)
    {
        if (std::abs(a[i] - b[i]) > tolerance)
        {
            return false;
        }
    }
    return true;
}

// Renders a pixel for the failure messages, for example "(128, 127, 128, 255)".
std::string Text(const Pixel& p)
{
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ")";
}

EffectPropertyDefinition Matrix(const char* name)
{
    return EffectPropertyDefinition(Immutable<std::string>(std::string(name)), EffectPropertyType::Matrix, 1);
}

// Translate is applied to a matrix that starts as the identity, so the result moves a part without
// turning or scaling it.
Matrix44 Translation(float x, float y, float z)
{
    Matrix44 m = Matrix44::Identity;
    m.Translate(x, y, z);
    return m;
}

// The quad's two colours: left corners, right corners (0 to 255).
const Pixel kLeftColour = {255, 0, 255, 255};
// Both colours have full red, and their green and blue add up to 255. Any blend of the two keeps
// those sums, which is what ExpectQuadColour relies on.
const Pixel kRightColour = {255, 255, 0, 255};
// Every texel of the quad's texture.
const Pixel kTexel = {128, 255, 255, 255};
// Expected wherever the mesh leaves the cleared frame uncovered; alpha is opaque there too.
const Pixel kBlack = {0, 0, 0, 255};
// The cube's faces: front (+z) green; the back face (-z, drawn last) red; the rest blue.
const Pixel kFront = {0, 255, 0, 255};
const Pixel kBack = {255, 0, 0, 255};
const Pixel kSide = {0, 0, 255, 255};

// A unit-size quad in the xy plane: position, texture coordinate and byte colour, 24 bytes a vertex (the
// colours make the default stream convert it to 36-byte float vertices).
SmartPtr<TestVertexSource> QuadSource(float half)
{
    VertexBytes data;
    auto corner = [&](float x, float y, float u, float v, const Pixel& c) {
        // Five floats take 20 bytes and the colour four more, which gives the colour offset 20 and
        // the stride 24 declared below. Changing this layout means changing those numbers with it.
        data.Floats({x, y, 0.0f, u, v}).Bytes({c[0], c[1], c[2], c[3]});
    };
    // The corners run counter-clockwise round the edge, so the indices 0, 1, 2, 0, 2, 3 split the
    // quad along the diagonal from bottom left to top right.
    corner(-half, -half, 0, 0, kLeftColour);
    corner(half, -half, 1, 0, kRightColour);
    corner(half, half, 1, 1, kRightColour);
    corner(-half, half, 0, 1, kLeftColour);
    return MakeSmartPtr(new TestVertexSource(
        {VertexElement(Name(StandardVertexElement::Position), 3, VertexElement::Float, 0),
         VertexElement(Name(StandardVertexElement::TexCoord0), 2, VertexElement::Float, 12),
         VertexElement(Name(StandardVertexElement::Diffuse), 4, VertexElement::UnsignedByte, 20)},
        24, data.bytes));
}

// A cube of half-size half: four vertices per face, packed floats (position, float colour), 28 bytes a
// vertex.
SmartPtr<TestVertexSource> CubeSource(float half)
{
    VertexBytes data;
    // Appends one face: unit corners scaled by half (with half 0.8, a corner at 1 lands at 0.8)
    // and the same colour on its four vertices. Faces share no vertices because a shared corner
    // could carry just one colour. The colour stays in the 0 to 255 range although it is stored as
    // floats.
    auto face = [&](const float corners[4][3], const Pixel& c)
    {
        for (int i = 0; i < 4; ++i)
        {
            data.Floats({corners[i][0] * half, corners[i][1] * half, corners[i][2] * half, float(c[0]),
                         float(c[1]), float(c[2]), float(c[3])});
        }
    };
    // In each table the corners go counter-clockwise as seen from outside the cube, so the
    // triangles made from 0, 1, 2 and 0, 2, 3 face outwards. Keep that winding when editing a
    // face.
    const float front[4][3] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    const float left[4][3] = {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}};
    const float right[4][3] = {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}};
    const float top[4][3] = {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}};
    const float bottom[4][3] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}};
    const float back[4][3] = {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}};
    // The order of these calls fixes the vertex numbers: the front face owns vertices 0 to 3 and
    // the back face 20 to 23. CubeIndices walks the faces in the same order.
    face(front, kFront);
    face(left, kSide);
    face(right, kSide);
    face(top, kSide);
    face(bottom, kSide);
    face(back, kBack);
    return MakeSmartPtr(new TestVertexSource(
        {VertexElement(Name(StandardVertexElement::Position), 3, VertexElement::Float, 0),
         VertexElement(Name(StandardVertexElement::Diffuse), 4, VertexElement::Float, 12)},
        28, data.bytes));
}

// Two triangles per face, as 4-byte indices; the back face comes last so only the depth test hides it.
std::vector<u32> CubeIndices()
{
    std::vector<u32> indices;
    for (u32 f = 0; f < 6; ++f)
    {
        // Each face starts four vertices after the one before. For f = 5, b is 20 and the indices
        // are 20, 21, 22, 20, 22, 23. The 36 indices therefore stay at or below 23 and also fit in
        // 2 bytes.
        const u32 b = f * 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    return indices;
}

// One mesh part: its streams, binding and geometry.
struct Part
{
    // The sources and streams are held beside the geometry so that a test can question them after
    // a draw, as the context and index-size tests do.
    SmartPtr<TestVertexSource> vertices;
    SmartPtr<TestIndexSource> indices;
    SmartPtr<DefaultVertexStream> vertexStream;
    SmartPtr<DefaultIndexStream> indexStream;
    SmartPtr<GeometryBinding> binding;
    SmartPtr<Geometry> geometry;
};

// Wires a part from the bottom up: sources into streams, streams and effect group into the
// binding, and the geometry last. The group has to be on the binding before the geometry is
// constructed, since a geometry made from a binding without one raises an assertion and is not
// valid.
Part MakePart(SmartPtr<TestVertexSource> vertices, SmartPtr<TestIndexSource> indices,
              SmartPtr<EffectGroup> group, SmartPtr<SharedEffectProperties> properties)
{
    Part part;
    part.vertices = vertices;
    part.indices = indices;
    part.vertexStream = MakeSmartPtr(new DefaultVertexStream(vertices));
    part.indexStream = MakeSmartPtr(new DefaultIndexStream(indices));
    part.binding = MakeSmartPtr(new GeometryBinding());
    part.binding->AddVertexStream(part.vertexStream);
    part.binding->SetIndexStream(part.indexStream);
    part.binding->SetEffectGroup(group);
    part.geometry = MakeSmartPtr(new Geometry(part.binding, properties));
    return part;
}

// Fixture for the drawing tests. SetUp prepares what the parts share (camera matrices, an effect
// group of two, one texture), BuildMesh makes the two parts from it, and DrawMesh draws them into
// a frame that the test reads and then ends itself.
class MeshDraw : public VellumTest::GLTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite is set up first, then the program is stored under the name that the
        // two-texture test later asks the effect cache for with ".fx" added.
        GLTest::SetUpTestSuite();
        PutProgram(
            "fxtests/twotextures",
            "attribute highp vec3 IN_position;\n"
            "attribute mediump vec2 IN_uv;\n"
            "uniform highp mat4 worldmatrix;\n"
            "uniform highp mat4 viewmatrix;\n"
            "uniform highp mat4 projectionmatrix;\n"
            "varying mediump vec2 v_uv;\n"
            "void main()\n"
            "{\n"
            "    v_uv = IN_uv;\n"
            "    gl_Position = projectionmatrix * (viewmatrix * (worldmatrix * vec4(IN_position, 1.0)));\n"
            "}\n",
            "precision mediump float;\n"
            "uniform sampler2D DiffuseMap;\n"
            "uniform sampler2D DetailMap;\n"
            "varying mediump vec2 v_uv;\n"
            "void main()\n"
            "{\n"
            "    gl_FragColor = texture2D(DiffuseMap, v_uv) * texture2D(DetailMap, v_uv);\n"
            "}\n");
    }

    void SetUp() override
    {
        GLTest::SetUp();
        // Without a display nothing below can be built, so the shared members stay empty; TearDown
        // makes the same check before touching the display.
        if (m_display == nullptr)
        {
            return;
        }
        VellumTest::SetUpPerspectiveScene(*m_display, m_camera, true);

        const EffectPropertyDefinition scene[] = {Matrix("SceneCamera.Projection"),
                                                  Matrix("SceneCamera.View")};
        // The definitions are passed as a begin and end pointer, so the 2 must match the array's
        // length. This set is the root: it has no parent, and each part's set is placed below it.
        m_scene = MakeSmartPtr(new SharedEffectProperties(scene, scene + 2, nullptr));
        // Both matrices come from m_camera, the same camera Project uses, so the positions the
        // tests compute agree with what the shaders draw.
        m_scene->SetProperty("SceneCamera.Projection", m_camera.GetProjection());
        m_scene->SetProperty("SceneCamera.View", m_camera.GetView().ToMatrix44());

        {
            ReportCapture quiet;
            const SmartPtr<Effect> effects[] = {GetEffectCache().Get(AsciiString(kTexturedEffect)),
                                                GetEffectCache().Get(AsciiString(kColouredEffect))};
            // A failed fatal assertion in SetUp keeps the test body from running, so the tests can
            // take both effects as loaded.
            ASSERT_TRUE(effects[0]);
            ASSERT_TRUE(effects[1]);
            // The textured effect gets index 0 and the vertex-colour effect index 1. The tests
            // still look the indices up by name, so they don't depend on this order.
            m_group = MakeSmartPtr(new EffectGroup(effects, effects + 2));
        }

        // Four equal texels make the sampled colour the same at every texture coordinate and under
        // any filtering, so the texture's share of an expected pixel is exactly kTexel.
        const std::vector<u8> texels = {u8(kTexel[0]), u8(kTexel[1]), u8(kTexel[2]), u8(kTexel[3]),
                                        u8(kTexel[0]), u8(kTexel[1]), u8(kTexel[2]), u8(kTexel[3]),
                                        u8(kTexel[0]), u8(kTexel[1]), u8(kTexel[2]), u8(kTexel[3]),
                                        u8(kTexel[0]), u8(kTexel[1]), u8(kTexel[2]), u8(kTexel[3])};
        m_texture = MakeTexture(texels, 2, 2);
        ASSERT_TRUE(m_texture);
    }

    void TearDown() override
    {
        if (m_display != nullptr)
        {
            m_display->SetDepthTest(true);
        }
    }

    // Wraps raw RGBA bytes, four per texel, in a memory source and creates the GL texture from it.
    // The vector has to hold width * height * 4 bytes: 16 for the shared 2 x 2 texture, 4 for a 1
    // x 1 one.
    static SmartPtr<Texture2D> MakeTexture(const std::vector<u8>& rgba, u16 width, u16 height)
    {
        const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, width, height, 1, 1);
        SmartPtr<TextureSource> source = MakeSmartPtr<TextureSource>(
            new MemoryBlockTextureSource(info, rgba.data(), u32(rgba.size()), "texels"));
        ReportCapture quiet;
        return Texture2D_GLES2::Create(source, 0, 0);
    }

    // A property set below the scene's with the part's world matrix.
    SmartPtr<SharedEffectProperties> PartProperties(const Matrix44& world)
    {
        // World is the one property a part owns. The camera matrices are found through the parent
        // m_scene, so both parts share a camera while each has its own place.
        const EffectPropertyDefinition own[] = {Matrix("World")};
        SmartPtr<SharedEffectProperties> set =
            MakeSmartPtr(new SharedEffectProperties(own, own + 1, m_scene));
        set->SetProperty("World", world);
        return set;
    }

    // The textured quad at x = -2.5 and the cube at x = +2.5, each with its effect selected.
    void BuildMesh()
    {
        // With half-size 1 the quad covers x from -3.5 to -1.5, and with 0.8 the cube covers 1.7
        // to 3.3 with its front face at z = 0.8. The sample points in ExpectMeshPixels are chosen
        // from these limits.
        m_quad = MakePart(QuadSource(1.0f), TestIndexSource::Shorts({0, 1, 2, 0, 2, 3}), m_group,
                          PartProperties(Translation(-2.5f, 0.0f, 0.0f)));
        m_cube = MakePart(CubeSource(0.8f), TestIndexSource::Ints(CubeIndices()), m_group,
                          PartProperties(Translation(2.5f, 0.0f, 0.0f)));
        // GetEffectIndex gives -1 for a name the group lacks, so its result is not a usable index
        // until the selection has been accepted. The selection comes before the property values
        // are set.
        ASSERT_TRUE(m_quad.geometry->SetEffectIndex(u32(m_quad.geometry->GetEffectIndex(kTexturedEffect))));
        ASSERT_TRUE(m_cube.geometry->SetEffectIndex(u32(m_cube.geometry->GetEffectIndex(kColouredEffect))));
        ASSERT_NE(m_quad.geometry->FindProperty("DiffuseMap"), nullptr);
        // Tint is on the 0 to 255 scale, so 255 in every channel leaves colours as they are.
        // Together with brightness 1 this lets the expected pixels be worked out from vertex
        // colour and texel alone.
        m_quad.geometry->FindProperty("DiffuseMap")->SetValue(m_texture);
        m_quad.geometry->FindProperty("Tint")->SetValue(Vector4(255, 255, 255, 255));
        m_quad.geometry->FindProperty("Brightness")->SetValue(1.0f);
        m_cube.geometry->FindProperty("Tint")->SetValue(Vector4(255, 255, 255, 255));
    }

    // Begins a frame and leaves it open: callers read the pixels first and then call EndFrame. The
    // quad is drawn before the cube.
    void DrawMesh()
    {
        m_display->BeginFrame();
        m_quad.geometry->Draw();
        m_cube.geometry->Draw();
    }

    // Where a world point lands on the pbuffer, in pixels from the bottom-left corner.
    std::array<int, 2> Project(float x, float y, float z)
    {
        // Repeats on the CPU the transform the shaders make, so that tests can name world
        // positions instead of pixel numbers that depend on the camera and the pbuffer size.
        const Matrix44 view = m_camera.GetView().ToMatrix44();
        const Matrix44& projection = m_camera.GetProjection();
        float eye[4];
        const float point[4] = {x, y, z, 1.0f};
        for (int c = 0; c < 4; ++c)
        {
            eye[c] = 0.0f;
            for (int r = 0; r < 4; ++r)
            {
                // The point is a row vector on the left of the matrix, so element r * 4 + c takes
                // row r to column c. Because point[3] is 1, the translation in elements 12 to 14
                // is added in full.
                eye[c] += point[r] * view.m[r * 4 + c];
            }
        }
        float clip[4];
        for (int c = 0; c < 4; ++c)
        {
            clip[c] = 0.0f;
            for (int r = 0; r < 4; ++r)
            {
                clip[c] += eye[r] * projection.m[r * 4 + c];
            }
        }
        // Dividing by w gives coordinates from -1 to 1, which are then moved to 0 to 1 and scaled
        // to pixels. A point at 0 after the division lands at half the width.
        const float px = (clip[0] / clip[3] + 1.0f) * 0.5f * float(kWidth);
        const float py = (clip[1] / clip[3] + 1.0f) * 0.5f * float(kHeight);
        // Rounding down picks the pixel whose square contains the point.
        return {int(std::floor(px)), int(std::floor(py))};
    }

    // Reads from the frame that is still open, so it belongs between drawing and EndFrame.
    static Pixel At(const std::array<int, 2>& p) { return VellumTest::ReadPixel(p[0], p[1]); }

    static std::vector<u8> ReadFrame()
    {
        // Four bytes per pixel make every row a multiple of four bytes long, so GL's default pack
        // alignment adds no padding and the buffer size is exact.
        std::vector<u8> pixels(size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Inside the quad the texel's red (128) is kept, and green and blue blend from the left colour to the
    // right one, adding up to 255; near the centre they are about half each.
    void ExpectQuadColour(const Pixel& pixel, int redValue, int greenFrom, int greenTo)
    {
        // Red doesn't vary across the quad: 255 from the vertices times 128 from the texel gives
        // 128, and without the texture it stays 255. Small tolerances absorb rounding in
        // interpolation and blending, while the green range says how far across the quad the pixel
        // lies.
        EXPECT_NEAR(pixel[0], redValue, 2) << Text(pixel);
        EXPECT_NEAR(pixel[1] + pixel[2], 255, 4) << Text(pixel);
        EXPECT_GE(pixel[1], greenFrom) << Text(pixel);
        EXPECT_LE(pixel[1], greenTo) << Text(pixel);
        EXPECT_EQ(pixel[3], 255);
    }

    // The mesh's expected pixels: the quad's centre and inside its left edge, the cube's front face (its back
    // face, drawn last, is hidden by the depth test), and background around them.
    void ExpectMeshPixels()
    {
        // At the centre green is about half of 255, or 127, well inside 100 to 160.
        ExpectQuadColour(At(Project(-2.5f, 0.0f, 0.0f)), kTexel[0], 100, 160);
        // x = -3.4 is 0.1 inside the left edge of a quad 2 wide, which is 5 percent of the way
        // across: green is about 13 and blue about 242.
        ExpectQuadColour(At(Project(-3.4f, 0.0f, 0.0f)), kTexel[0], 0, 60);
        // 0.3 beyond the quad's left edge; the next point is 0.4 above its top edge.
        EXPECT_EQ(At(Project(-3.8f, 0.0f, 0.0f)), kBlack);
        EXPECT_EQ(At(Project(-2.5f, 1.4f, 0.0f)), kBlack);

        // The points on the cube are taken at z = 0.8, the plane of its front face. At z = 0 the
        // point would be inside the cube and could project to a different pixel.
        EXPECT_EQ(At(Project(2.5f, 0.0f, 0.8f)), kFront) << Text(At(Project(2.5f, 0.0f, 0.8f)));
        EXPECT_EQ(At(Project(2.5f, 0.5f, 0.8f)), kFront);
        // 0.3 to the right of the cube, whose edge is at 3.3; the last point lies in the gap
        // between the two parts.
        EXPECT_EQ(At(Project(3.6f, 0.0f, 0.8f)), kBlack);
        EXPECT_EQ(At(Project(0.0f, 0.0f, 0.0f)), kBlack);
    }

    // Serves both the scene properties and Project; the two would disagree if it were moved after
    // SetUp without setting the properties again.
    VellumCamera m_camera;
    SmartPtr<SharedEffectProperties> m_scene;
    // Shared by the quad and the cube; which effect draws is chosen on each geometry, not on the
    // group.
    SmartPtr<EffectGroup> m_group;
    SmartPtr<Texture2D> m_texture;
    Part m_quad;
    Part m_cube;
};
} // namespace

TEST_F(MeshDraw, QuadAndCubeAppearUnderThePerspectiveCamera)
{
    BuildMesh();
    // Made after BuildMesh, so only reports from the drawing itself are counted.
    ReportCapture capture;
    // The counter is compared with its value before the draw, so the check doesn't depend on what
    // was counted earlier.
    const u32 drawCallsBefore = Vellum::DisplayManager::GetFrameDrawCalls();
    DrawMesh();
    EXPECT_GT(Vellum::DisplayManager::GetFrameDrawCalls(), drawCallsBefore);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(capture.Assertions() + capture.Panics(), 0u);
    ExpectMeshPixels();

    // Nothing is left bound.
    GLint value = -1;
    // Starting from -1 keeps a query that writes nothing from passing as "nothing bound".
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(GLES2ShaderManager::GetInstance().GetCurrentProgram(), nullptr);
    m_display->EndFrame();
}

TEST_F(MeshDraw, TheSamePixelsAfterTheContextIsLostAndRebuilt)
{
    BuildMesh();
    DrawMesh();
    // The reference image has to be copied out while the first frame is still open; both later
    // draws are compared with it byte for byte.
    const std::vector<u8> before = ReadFrame();
    m_display->EndFrame();

    // Every listener is told, the same context stays: everything GL is released and made again.
    {
        ReportCapture quiet;
        // Lost comes before restored: listeners first let go of their GL objects and then make
        // them again.
        GLES2ContextListener::NotifyContextLost(m_display);
        GLES2ContextListener::NotifyContextRestored(m_display);
    }
    // The restored vertex buffer has the size of the converted data: 9 floats, or 36 bytes, for
    // each of 4 vertices, 144 in all, against 96 bytes in the source.
    EXPECT_EQ(m_quad.vertexStream->GetCapacity(), 36u * 4);
    // The index stream is left dirty by the restore, and the draw below must still give the same
    // picture.
    EXPECT_TRUE(m_cube.indexStream->IsDirty());
    const SmartPtr<Effect> textured = m_group->GetEffect(u32(m_group->FindEffectIndex(kTexturedEffect)));
    for (const auto& definition : textured->GetPropertyDefinitions())
    {
        // A uniform location belongs to one linked program, so a restored context must not go on
        // using the old ones. The flags stay cleared until something is drawn.
        EXPECT_EQ(definition.locationValid, 0);
    }
    DrawMesh();
    EXPECT_EQ(ReadFrame(), before);
    m_display->EndFrame();

    // A real rebuild: a new context, in which the uniform locations are asked of the rebuilt programs.
    {
        ReportCapture quiet;
        m_display->RebuildWindow();
    }
    // Drawing needs the new context, so the test stops here if it did not come up.
    ASSERT_TRUE(m_display->IsContextReady());
    // The new context holds the render state the display manager recorded, the depth test included.
    ReportCapture capture;
    DrawMesh();
    EXPECT_EQ(capture.Assertions() + capture.Panics(), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(ReadFrame(), before);
    ExpectMeshPixels();
    // Looked up again after the rebuild so that the comparison below is made against the program
    // of the new context.
    GLES2Program* program =
        GLES2ShaderManager::GetInstance().GetProgram(PROGRAM_INDEX(textured->GetProgramIndex()));
    for (const auto& definition : textured->GetPropertyDefinitions())
    {
        // The draw has resolved the locations again, and each must equal what the rebuilt program
        // reports for that name.
        EXPECT_EQ(definition.locationValid, 1);
        EXPECT_EQ(definition.location, program->GetUniformLocation(definition.name->c_str()));
    }
    m_display->EndFrame();
}

TEST_F(MeshDraw, FourByteIndicesDrawTheSameWhetherKeptOrNarrowed)
{
    BuildMesh();
    DrawMesh();
    // Whether 4-byte indices stay as they are depends on the context, so the expected type is
    // worked out from its support, not fixed.
    EXPECT_EQ(m_cube.indexStream->GetGLIndexType(),
              u32(IIndexStreamGLES2::ContextHasUintIndices() ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT));
    const std::vector<u8> kept = ReadFrame();
    m_display->EndFrame();

    // The switch is static and doesn't change a stream that is already built. Calling
    // OnContextRestored on the cube's stream alone makes it take up the new setting. No index is
    // above 23, so narrowing loses nothing and the images must be equal.
    IIndexStreamGLES2::SetUintIndicesAllowed(false);
    m_cube.indexStream->OnContextRestored(m_display);
    DrawMesh();
    EXPECT_EQ(m_cube.indexStream->GetGLIndexType(), u32(GL_UNSIGNED_SHORT));
    EXPECT_EQ(ReadFrame(), kept);
    m_display->EndFrame();
    // Put back because the setting outlives this test. The checks since it was turned off are all
    // non-fatal, so this line is reached even when one fails.
    IIndexStreamGLES2::SetUintIndicesAllowed(true);
}

TEST_F(MeshDraw, TheSelectedEffectDraws)
{
    BuildMesh();
    Geometry& quad = *m_quad.geometry;
    const u32 textured = u32(quad.GetEffectIndex(kTexturedEffect));
    const u32 coloured = u32(quad.GetEffectIndex(kColouredEffect));
    // The group holds indices 0 and 1, so 2 is the first one out of range. The refused call must
    // leave the earlier selection in place.
    EXPECT_TRUE(quad.SetEffectIndex(coloured));
    EXPECT_FALSE(quad.SetEffectIndex(2));
    EXPECT_EQ(quad.GetSelectedEffectIndex(), coloured);
    EXPECT_EQ(quad.GetEffectIndex("mesh/none.fx"), -1);

    // The vertex-colour effect ignores the texture: the quad's centre is the plain mean of its colours.
    DrawMesh();
    // Red is 255 here and not 128 because the texel no longer takes part.
    ExpectQuadColour(At(Project(-2.5f, 0.0f, 0.0f)), 255, 100, 160);
    m_display->EndFrame();

    // Going back to the textured effect must bring the texel's red of 128 back, with the texture
    // that BuildMesh set still in use.
    EXPECT_TRUE(quad.SetEffectIndex(textured));
    DrawMesh();
    ExpectQuadColour(At(Project(-2.5f, 0.0f, 0.0f)), 128, 100, 160);
    m_display->EndFrame();
}

TEST_F(MeshDraw, VerticesWithoutIndicesAreDrawnInOrder)
{
    VertexBytes data;
    // Strip order zigzags: bottom left, bottom right, top left, top right. The triangles are 0, 1,
    // 2 and 1, 2, 3, unlike the round-the-edge order of QuadSource.
    for (const auto& [x, y] : std::array<std::array<float, 2>, 4>{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}})
    {
        data.Floats({x, y, 0.0f, 200.0f, 100.0f, 50.0f, 255.0f});
    }
    SmartPtr<TestVertexSource> strip = MakeSmartPtr(new TestVertexSource(
        {VertexElement(Name(StandardVertexElement::Position), 3, VertexElement::Float, 0),
         VertexElement(Name(StandardVertexElement::Diffuse), 4, VertexElement::Float, 12)},
        28, data.bytes));
    // The index source is empty but still needed, as it carries the primitive type for the draw.
    Part part = MakePart(strip, TestIndexSource::Shorts({}, Primitive::TriangleStrip), m_group,
                         PartProperties(Matrix44::Identity));
    part.geometry->SetEffectIndex(u32(part.geometry->GetEffectIndex(kColouredEffect)));
    part.geometry->FindProperty("Tint")->SetValue(Vector4(255, 255, 255, 255));
    m_display->BeginFrame();
    part.geometry->Draw();
    EXPECT_EQ(At(Project(0.0f, 0.0f, 0.0f)), (Pixel{200, 100, 50, 255}));
    // This point lies in the strip's second triangle, so it shows that all four vertices were
    // drawn.
    EXPECT_EQ(At(Project(0.9f, 0.9f, 0.0f)), (Pixel{200, 100, 50, 255}));
    m_display->EndFrame();
}

TEST_F(MeshDraw, MissingAttributesAreSkippedOrGivenAConstant)
{
    // Positions only: the vertex-colour program lacks IN_uv and gets white for IN_vertexcolour; the Tint
    // alone colours the quad, and no GL error is raised.
    VertexBytes data;
    data.Floats({-1, -1, 0}).Floats({1, -1, 0}).Floats({1, 1, 0}).Floats({-1, 1, 0});
    SmartPtr<TestVertexSource> positions = MakeSmartPtr(new TestVertexSource(
        {VertexElement(Name(StandardVertexElement::Position), 3, VertexElement::Float, 0)}, 12, data.bytes));
    Part part = MakePart(positions, TestIndexSource::Shorts({0, 1, 2, 0, 2, 3}), m_group,
                         PartProperties(Matrix44::Identity));
    part.geometry->SetEffectIndex(u32(part.geometry->GetEffectIndex(kColouredEffect)));
    // White times this tint is (0, 255, 255), so a red of 0 shows that the tint was applied, and
    // full green and blue show that the missing colour was read as white.
    part.geometry->FindProperty("Tint")->SetValue(Vector4(0, 255, 255, 255));
    // Clears an error flag left from earlier work, so that the check after the draw speaks for the
    // draw.
    glGetError();
    m_display->BeginFrame();
    part.geometry->Draw();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(At(Project(0.0f, 0.0f, 0.0f)), (Pixel{0, 255, 255, 255}));
    m_display->EndFrame();
}

TEST_F(MeshDraw, TheLaterOfTwoElementsOfOneNameIsUsed)
{
    VertexBytes data;
    for (const auto& [x, y] : std::array<std::array<float, 2>, 4>{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}})
    {
        // Each vertex carries red at offset 12 and blue at offset 28, both under the Diffuse name;
        // four floats each bring the stride to 44. A blue pixel therefore means the second element
        // was used.
        data.Floats({x, y, 0.0f}).Floats({255, 0, 0, 255}).Floats({0, 0, 255, 255});
    }
    SmartPtr<TestVertexSource> source = MakeSmartPtr(new TestVertexSource(
        {VertexElement(Name(StandardVertexElement::Position), 3, VertexElement::Float, 0),
         VertexElement(Name(StandardVertexElement::Diffuse), 4, VertexElement::Float, 12),
         VertexElement(Name(StandardVertexElement::Diffuse), 4, VertexElement::Float, 28)},
        44, data.bytes));
    Part part = MakePart(source, TestIndexSource::Shorts({0, 1, 2, 0, 2, 3}), m_group,
                         PartProperties(Matrix44::Identity));
    part.geometry->SetEffectIndex(u32(part.geometry->GetEffectIndex(kColouredEffect)));
    part.geometry->FindProperty("Tint")->SetValue(Vector4(255, 255, 255, 255));
    m_display->BeginFrame();
    part.geometry->Draw();
    EXPECT_EQ(At(Project(0.0f, 0.0f, 0.0f)), (Pixel{0, 0, 255, 255}));
    m_display->EndFrame();
}

TEST_F(MeshDraw, EachTextureGetsTheNextUnitAndAllAreUnboundAfterwards)
{
    SmartPtr<Effect> effect;
    {
        ReportCapture quiet;
        effect = GetEffectCache().Get(AsciiString("fxtests/twotextures.fx"));
    }
    ASSERT_TRUE(effect);
    const SmartPtr<Effect> effects[] = {effect};
    // A group of one effect: the test selects no index, so the group's initial selection is what
    // draws.
    SmartPtr<EffectGroup> group = MakeSmartPtr(new EffectGroup(effects, effects + 1));
    Part part = MakePart(QuadSource(1.0f), TestIndexSource::Shorts({0, 1, 2, 0, 2, 3}), group,
                         PartProperties(Matrix44::Identity));
    const SmartPtr<Texture2D> detail = MakeTexture({255, 128, 0, 255}, 1, 1);
    Vellum::EffectProperty* diffuseMap = part.geometry->FindProperty("DiffuseMap");
    Vellum::EffectProperty* detailMap = part.geometry->FindProperty("DetailMap");
    ASSERT_NE(diffuseMap, nullptr);
    ASSERT_NE(detailMap, nullptr);
    diffuseMap->SetValue(m_texture);
    detailMap->SetValue(detail);

    // Unit 1 is emptied first so that a texture left there by earlier work can't affect the check
    // for 0 below. Unit 0 is then made active again before the draw.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    m_display->BeginFrame();
    part.geometry->Draw();
    // The product of the two textures: red 128 * 255 / 255 = 128, green 255 * 128 / 255 = 128,
    // blue 255 * 0 = 0. If both samplers read the same unit, the colour would be different.
    EXPECT_TRUE(Near(At(Project(0.0f, 0.0f, 0.0f)), Pixel{128, 128, 0, 255}, 2))
        << Text(At(Project(0.0f, 0.0f, 0.0f)));
    GLint value = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE0);
    for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1})
    {
        // The binding query answers for the active unit, so each unit has to be made active before
        // it is asked.
        glActiveTexture(unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
        EXPECT_EQ(value, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    m_display->EndFrame();
    // Its program came from this suite's temporary sources: the cache keeps nothing of it.
    GetEffectCache().Remove(effect);
}

TEST_F(MeshDraw, IndicesPastTheVerticesAreNotDrawn)
{
    // The quad has vertices 0 to 3, so the index 9 in the second triangle is out of range.
    Part part = MakePart(QuadSource(1.0f), TestIndexSource::Shorts({0, 1, 2, 0, 2, 9}), m_group,
                         PartProperties(Matrix44::Identity));
    part.geometry->SetEffectIndex(u32(part.geometry->GetEffectIndex(kColouredEffect)));
    part.geometry->FindProperty("Tint")->SetValue(Vector4(255, 255, 255, 255));
    ReportCapture capture;
    m_display->BeginFrame();
    part.geometry->Draw();
    // Drawn twice on purpose: the problem must be logged once, not once per draw.
    part.geometry->Draw();
    // The centre lies on the edge of the first triangle, whose indices are all valid, and it must
    // stay black as well.
    EXPECT_EQ(At(Project(0.0f, 0.0f, 0.0f)), kBlack);
    EXPECT_EQ(capture.Logs(), 1u);
    EXPECT_TRUE(capture.MessageContains("an index names a vertex past the vertex stream"));
    m_display->EndFrame();
}

TEST_F(MeshDraw, AGroupChangePairsUniformsWithProperties)
{
    BuildMesh();
    Geometry& quad = *m_quad.geometry;
    // An effect built in memory, with one parameter the quad has a property for and one it has
    // not.
    SmartPtr<Effect> extra = MakeSmartPtr(new Effect());
    extra->SetName("extra");
    extra->AddPropertyDefinition("Tint", 1, EffectPropertyType::Vector4, -1);
    extra->AddPropertyDefinition("NotInTheSet", 1, EffectPropertyType::Float, -1);
    std::vector<SmartPtr<Effect>> three = m_group->GetEffects();
    // Appended last, so the effects already in the group keep their indices and the new one gets
    // index 2.
    three.push_back(extra);
    EXPECT_EQ(quad.SetEffectGroup(MakeSmartPtr(new EffectGroup(three))), 3);
    ASSERT_EQ(quad.GetPropertyBindings().size(), 3u);
    const auto& entry = quad.GetPropertyBindings()[u32(quad.GetEffectIndex("extra"))];
    EXPECT_EQ(entry.effect, extra);
    // NotInTheSet has no matching property and gets no entry, so the list is shorter than the
    // effect's two definitions. The parameter index still refers to the definitions, where Tint is
    // number 0.
    ASSERT_EQ(entry.bindings.size(), 1u);
    EXPECT_EQ(entry.bindings[0].parameterIndex, 0u);
    // The binding points at the very property object that FindProperty returns, so a value set
    // there is the one the binding refers to.
    EXPECT_EQ(entry.bindings[0].property, quad.FindProperty("Tint"));
}

TEST(Geometry, ABindingWithoutAGroupGivesAGeometryThatDrawsNothing)
{
    ReportCapture capture;
    // Uses plain TEST, with no GL fixture behind it. The constructor reports one assertion but
    // still yields an object, and each call below must then answer with false, null or -1.
    SmartPtr<Geometry> geometry =
        MakeSmartPtr(new Geometry(MakeSmartPtr(new GeometryBinding()), SmartPtr<SharedEffectProperties>()));
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_FALSE(geometry->IsValid());
    EXPECT_FALSE(geometry->SetEffectIndex(0));
    EXPECT_EQ(geometry->FindProperty("World"), nullptr);
    EXPECT_EQ(geometry->GetEffectIndex("anything"), -1);
    // Nothing is checked after this call; the test passes if drawing an invalid geometry simply
    // returns.
    geometry->Draw();
}
