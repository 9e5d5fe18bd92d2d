// A collision sphere shown as a model of the 3D scene, drawn on the EGL pbuffer: added, placed by its debug
// draw, taken out again, and the one shared sphere model behind every sphere's instance.
#include "engine/collision/colsphere.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephrane.h"
#include "tests/engine/basicgraphics/meshtestsources.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using Pixel = std::array<int, 4>;
const Pixel kBlack = {0, 0, 0, 255};

class ColSphereDebugModel : public VellumTest::GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        VellumTest::SetUpPerspectiveScene(*m_display, m_camera, true);
        // No sky maps: the scene's lights on the default texture tell a model from the black clear colour.
        m_scene = std::make_unique<GameScene_Zephrane>(AsciiString(""), AsciiString(""), 1.0f);
        ReportCapture quiet;
        m_scene->Init();
        m_scene->SetCamera(&m_camera);
    }

    // Draws the scene into a fresh frame and gives the pixels under the world points.
    std::vector<Pixel> DrawAndRead(std::initializer_list<Vector3> points)
    {
        m_display->BeginFrame();
        m_scene->Draw();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        std::vector<Pixel> pixels;
        for (const Vector3& point : points)
        {
            pixels.push_back(VellumTest::PixelUnder(m_camera, point.x, point.y, point.z));
        }
        m_display->EndFrame();
        return pixels;
    }

    VellumCamera m_camera;
    std::unique_ptr<GameScene_Zephrane> m_scene;
};
} // namespace

TEST_F(ColSphereDebugModel, TheSphereShowsWhereItsDebugDrawPutsItUntilItIsRemoved)
{
    const Vector3 centre(0, 0, 0);
    const Vector3 right(1.5f, 0, 0);
    ASSERT_EQ(DrawAndRead({centre, right}), (std::vector<Pixel>{kBlack, kBlack}));

    ReportCapture capture;
    ColSphere sphere(centre, 1.0f);
    sphere.AddDebugModel(*m_scene);
    EXPECT_TRUE(sphere.GetDebugDraw());
    ASSERT_NE(sphere.GetDebugModel(), nullptr);
    ASSERT_EQ(m_scene->GetBinModels().size(), 1u);
    EXPECT_EQ(m_scene->GetBinModels()[0], sphere.GetDebugModel());
    sphere.DebugDraw();
    std::vector<Pixel> shown = DrawAndRead({centre, right});
    EXPECT_NE(shown[0], kBlack) << "the unit sphere at the origin";
    EXPECT_EQ(shown[1], kBlack) << "beside it";

    // Moved and shrunk: the next debug draw places the instance there, scaled by the radius.
    sphere.m_position = right;
    sphere.m_radius = 0.5f;
    sphere.DebugDraw();
    shown = DrawAndRead({centre, right});
    EXPECT_EQ(shown[0], kBlack) << "it left the origin";
    EXPECT_NE(shown[1], kBlack) << "it is drawn where the sphere is";

    sphere.RemoveDebugModel(*m_scene);
    EXPECT_FALSE(sphere.GetDebugDraw());
    EXPECT_EQ(sphere.GetDebugModel(), nullptr);
    EXPECT_TRUE(m_scene->GetBinModels().empty());
    EXPECT_EQ(DrawAndRead({centre, right}), (std::vector<Pixel>{kBlack, kBlack}));
    EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << capture.Error();
}

TEST_F(ColSphereDebugModel, EverySphereHasItsOwnInstanceOfOneSharedModel)
{
    ReportCapture capture;
    ColSphere left(Vector3(-1.5f, 0, 0), 0.5f);
    ColSphere right(Vector3(1.5f, 0, 0), 0.5f);
    left.AddDebugModel(*m_scene);
    right.AddDebugModel(*m_scene);
    ASSERT_NE(left.GetDebugModel(), right.GetDebugModel());
    // One sphere of 8 rings and 8 segments behind both.
    const BinModelFile& file = left.GetDebugModel()->GetFile();
    EXPECT_EQ(&file, &right.GetDebugModel()->GetFile());
    EXPECT_EQ(file.GetName(), AsciiString("CodeGenSphere"));
    ASSERT_EQ(file.GetMeshCount(), 1u);
    EXPECT_EQ(file.GetMesh(0)->m_vertices.size(), 7u * 6u * 8u);
    left.DebugDraw();
    right.DebugDraw();
    std::vector<Pixel> shown = DrawAndRead({Vector3(-1.5f, 0, 0), Vector3(0, 0, 0), Vector3(1.5f, 0, 0)});
    EXPECT_NE(shown[0], kBlack);
    EXPECT_EQ(shown[1], kBlack);
    EXPECT_NE(shown[2], kBlack);

    // Adding it again is the scene's refusal of a model it holds; removing one leaves the other drawn.
    right.AddDebugModel(*m_scene);
    EXPECT_TRUE(capture.HasMessage("Error - you added the same model to the scene twice.  You probably didn't "
                                   "mean to do this.  Create a new instance each time."));
    EXPECT_EQ(m_scene->GetBinModels().size(), 2u);
    left.RemoveDebugModel(*m_scene);
    shown = DrawAndRead({Vector3(-1.5f, 0, 0), Vector3(1.5f, 0, 0)});
    EXPECT_EQ(shown[0], kBlack);
    EXPECT_NE(shown[1], kBlack);
    right.RemoveDebugModel(*m_scene);
    EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << capture.Error();
}
