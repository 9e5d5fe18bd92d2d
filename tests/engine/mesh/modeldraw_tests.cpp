// Models drawn on the EGL pbuffer: two quads on their own bones, built from packed vertex sources with an
// indexed and a non-indexed stream, appear under the perspective camera, the nearer one over the farther
// with the depth test off, also when the world turns the model round and after the GL context is rebuilt.
#include "engine/basicgraphics/defaultindexstream.h"
#include "engine/basicgraphics/defaultvertexstream.h"
#include "engine/basicgraphics/effectcache.h"
#include "engine/display/displaymanager.h"
#include "engine/display/vellumcamera.h"
#include "engine/mesh/memoryindexsource.h"
#include "engine/mesh/model.h"
#include "engine/mesh/nonindexedstream.h"
#include "engine/mesh/packedvertexsource.h"
#include "tests/engine/basicgraphics/meshtestsources.h"
#include "tests/engine/mesh/meshtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using Pixel = std::array<int, 4>;

const Pixel kModelGreen = {0, 255, 0, 255};
const Pixel kModelRed = {255, 0, 0, 255};
const Pixel kModelBlack = {0, 0, 0, 255};
const float kModelHalf = 0.8f;

// Byte colour then float position: 16 bytes a vertex.
PackedVertexFormat ColourPositionFormat()
{
    PackedVertexFormat format;
    format.Decode(7u << 2 | 3u << 7 | 0x12u << 24);
    return format;
}

// The quad's corners in the order a triangle strip needs: (-, -), (+, -), (-, +), (+, +).
SmartPtr<PackedVertexSource> QuadVertices(const Pixel& colour)
{
    const float corners[4][2] = {{-kModelHalf, -kModelHalf},
                                 {kModelHalf, -kModelHalf},
                                 {-kModelHalf, kModelHalf},
                                 {kModelHalf, kModelHalf}};
    u8* bytes = new u8[64];
    for (int i = 0; i < 4; ++i)
    {
        u8* vertex = bytes + i * 16;
        for (int c = 0; c < 4; ++c)
        {
            vertex[c] = u8(colour[c]);
        }
        const float position[3] = {corners[i][0], corners[i][1], 0.0f};
        std::memcpy(vertex + 4, position, sizeof(position));
    }
    return PackedVertexSource::Create(bytes, true, 4, ColourPositionFormat(), 64);
}

class ModelPixels : public VellumTest::GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        if (m_display == nullptr)
        {
            return;
        }
        VellumTest::SetUpPerspectiveScene(*m_display, m_camera, false);

        ReportCapture quiet;
        const SmartPtr<Effect> effect = GetEffectCache().Get(AsciiString("mesh/unlit_vertexcolour.fx"));
        ASSERT_TRUE(effect);
        m_group = MakeSmartPtr(new EffectGroup(&effect, &effect + 1));

        // The green quad is added first but lies nearer the camera: drawn in mesh order the red one would
        // cover it where they overlap.
        m_model = MakeSmartPtr(new Model(AsciiString("models/twoquads")));
        m_model->AddMesh(QuadMesh("near", kModelGreen, true));
        m_model->AddMesh(QuadMesh("far", kModelRed, false));
        Skeleton skeleton;
        ASSERT_TRUE(skeleton.SetBones({VellumTest::MakeBone("near", -1, Vector3(-0.4f, 0.0f, 1.0f)),
                                       VellumTest::MakeBone("far", -1, Vector3(0.4f, 0.0f, -1.0f))}));
        m_model->SetSkeleton(skeleton);
    }

    void TearDown() override
    {
        if (m_display != nullptr)
        {
            m_display->SetDepthTest(true);
        }
    }

    // A quad mesh on the bone of its name: indexed triangles, or its vertices drawn as one strip.
    SmartPtr<Mesh> QuadMesh(const char* name, const Pixel& colour, bool indexed)
    {
        SmartPtr<Mesh> mesh = MakeSmartPtr(new Mesh(nullptr, AsciiString(name)));
        Mesh::BoneBinding bone;
        bone.boneName = AsciiString(name);
        bone.boundsMin = Vector3(-kModelHalf, -kModelHalf, 0.0f);
        bone.boundsMax = Vector3(kModelHalf, kModelHalf, 0.0f);
        mesh->SetBoneBindings(&bone, 1);

        SmartPtr<IVertexSource> vertices = QuadVertices(colour);
        EXPECT_TRUE(vertices);
        SmartPtr<IIndexStream> indices;
        if (indexed)
        {
            SmartPtr<IIndexSource> source =
                MemoryIndexSource::Create(new u32[6]{0, 1, 3, 0, 3, 2}, 6, 4, Primitive::Triangles);
            EXPECT_TRUE(source);
            indices = MakeSmartPtr(new DefaultIndexStream(source));
        }
        else
        {
            indices = MakeSmartPtr(new NonIndexedStream(Primitive::TriangleStrip));
        }
        SmartPtr<GeometryBinding> binding = MakeSmartPtr(new GeometryBinding());
        binding->AddVertexStream(MakeSmartPtr(new DefaultVertexStream(vertices)));
        binding->SetIndexStream(indices);
        binding->SetEffectGroup(m_group);
        SmartPtr<Geometry> geometry = MakeSmartPtr(new Geometry(binding, mesh->GetProperties()));
        EXPECT_TRUE(geometry->SetEffectIndex(0));
        geometry->FindProperty("Tint")->SetValue(Vector4(255, 255, 255, 255));
        mesh->AddGeometry(geometry);
        return mesh;
    }

    void Draw(const Matrix44& world)
    {
        m_display->BeginFrame();
        m_model->Draw(world);
    }

    // Where a world point lands on the pbuffer, in pixels from the bottom-left corner.
    Pixel At(float x, float y, float z) { return VellumTest::PixelUnder(m_camera, x, y, z); }

    VellumCamera m_camera;
    SmartPtr<EffectGroup> m_group;
    SmartPtr<Model> m_model;
};
} // namespace

TEST_F(ModelPixels, TheNearerMeshIsDrawnOverTheFartherOne)
{
    ReportCapture capture;
    Draw(Matrix44::Identity);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(capture.Reports().size(), 0u) << capture.Error();

    // The line of sight through the origin crosses both quads.
    EXPECT_EQ(At(0.0f, 0.0f, 1.0f), kModelGreen);
    EXPECT_EQ(At(-1.0f, 0.0f, 1.0f), kModelGreen);
    EXPECT_EQ(At(1.0f, 0.0f, -1.0f), kModelRed);
    EXPECT_EQ(At(-1.0f, 1.0f, 1.0f), kModelBlack);
    EXPECT_EQ(At(1.4f, 0.0f, -1.0f), kModelBlack);
    EXPECT_EQ(At(0.0f, 1.0f, 1.0f), kModelBlack);
    m_display->EndFrame();
}

TEST_F(ModelPixels, TurningTheModelRoundBringsTheOtherMeshToTheFront)
{
    // Half a turn about y: each mesh moves with its bone first, then the world turns the whole model.
    Draw(MakeScaleMatrix(-1.0f, 1.0f, -1.0f));
    EXPECT_EQ(At(0.0f, 0.0f, 1.0f), kModelRed);
    EXPECT_EQ(At(-1.0f, 0.0f, 1.0f), kModelRed);
    EXPECT_EQ(At(1.0f, 0.0f, -1.0f), kModelGreen);
    m_display->EndFrame();
}

TEST_F(ModelPixels, TheSamePixelsAfterTheContextIsLostAndRestored)
{
    Draw(Matrix44::Identity);
    std::vector<u8> before(size_t(VellumTest::kPbufferWidth) * VellumTest::kPbufferHeight * 4);
    glReadPixels(0, 0, VellumTest::kPbufferWidth, VellumTest::kPbufferHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 before.data());
    m_display->EndFrame();
    {
        ReportCapture quiet;
        GLES2ContextListener::NotifyContextLost(m_display);
        GLES2ContextListener::NotifyContextRestored(m_display);
    }
    Draw(Matrix44::Identity);
    std::vector<u8> after(before.size());
    glReadPixels(0, 0, VellumTest::kPbufferWidth, VellumTest::kPbufferHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 after.data());
    EXPECT_EQ(after, before);
    EXPECT_EQ(At(0.0f, 0.0f, 1.0f), kModelGreen);
    m_display->EndFrame();
}

TEST_F(ModelPixels, AnotherEffectReachesEveryGeometryAndANullOneChangesNothing)
{
    ReportCapture capture;
    const SmartPtr<Effect> effect = GetEffectCache().Get(AsciiString("mesh/unlit_vertexcolour.fx"));
    m_model->SetEffect(effect);
    for (u32 m = 0; m < m_model->GetMeshCount(); ++m)
    {
        const SmartPtr<Geometry> geometry = m_model->GetMesh(m)->GetGeometry(0);
        ASSERT_NE(geometry->GetBinding()->GetEffectGroup().Get(), m_group.Get());
        EXPECT_EQ(geometry->GetBinding()->GetEffectGroup()->GetEffect(0).Get(), effect.Get());
        EXPECT_EQ(geometry->GetSelectedEffectIndex(), 0u);
    }
    m_model->SetEffect(nullptr);
    EXPECT_TRUE(capture.MessageContains("Model::SetEffect> 'models/twoquads': a null effect is ignored"));
    Draw(Matrix44::Identity);
    EXPECT_EQ(At(0.0f, 0.0f, 1.0f), kModelGreen);
    EXPECT_EQ(At(1.0f, 0.0f, -1.0f), kModelRed);
    m_display->EndFrame();
}
