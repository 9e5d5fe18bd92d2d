// A screen as the game shows one, on the EGL pbuffer: its XML compiled by uiscreenc, the manager started from
// a project file, the screen displayed by name and advanced with a fixed frame time. The pixels read back
// follow the layers, the clipping parent and the sweep of the screen's transition in.
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/matrixstack.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/userinterface/draw/uipbuffertest.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
namespace fs = std::filesystem;
using VellumTest::kBlack;
using VellumTest::kBlue;
using VellumTest::kGreen;
using VellumTest::kRed;
using VellumTest::Pixel;

// A project whose workspace is the pbuffer (the screen's scale is 1, design units are pixels), three layers;
// the manager sets up the 2D renderer.
const char* const kProject = R"(<uiproject>
  <projectinfo><name>pixels</name><rootPath>ui</rootPath>
    <workspaceWidth>64</workspaceWidth><workspaceHeight>32</workspaceHeight></projectinfo>
  <skulayout><primarySku>~base</primarySku>
    <skuDefinition><name>~base</name><viewportWidth>64</viewportWidth><viewportHeight>32</viewportHeight>
    </skuDefinition></skulayout>
  <layers><layer><name>back</name><number>1</number><default/></layer>
    <layer><name>middle</name><number>2</number></layer><layer><name>front</name><number>3</number></layer>
  </layers>
  <settings><createsSimple2D>True</createsSimple2D></settings>
</uiproject>)";

// The panel (8..56 x 4..28) clips its quads. Blue (layer 3) -2..22 x 18..38, green (layer 2) 28..58 x 12..42
// and red (layer 1) 8..38 x 4..20 overlap each other and stick out of it; the tree lists them front layer
// first, so only drawing by layer puts red at the bottom. The screen sweeps in from the left over one second.
const char* const kScreen = R"(<screen version="1.0.1" Id="pixels">
  <property name="transitionIn" value="SweepLeft"/>
  <property name="transitionInTime" value="1"/>
  <property name="transitionInLerp" value="Linear"/>
  <component type="ComponentVisual" Id="panel">
    <property name="position" value="8,4,0"/>
    <property name="width" value="48"/><property name="height" value="24"/>
    <component type="ComponentQuad" Id="blue">
      <property name="layer" value="3"/><property name="colour" value="0,0,255,255"/>
      <property name="position" value="-10,14,0"/>
      <property name="width" value="24"/><property name="height" value="20"/>
    </component>
    <component type="ComponentQuad" Id="green">
      <property name="layer" value="2"/><property name="colour" value="0,255,0,255"/>
      <property name="position" value="20,8,0"/>
      <property name="width" value="30"/><property name="height" value="30"/>
    </component>
    <component type="ComponentQuad" Id="red">
      <property name="layer" value="1"/><property name="colour" value="255,0,0,255"/>
      <property name="position" value="0,0,0"/>
      <property name="width" value="30"/><property name="height" value="16"/>
    </component>
  </component>
</screen>)";

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UIScreenFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_display = VellumTest::StartPbufferDisplay();
        ASSERT_NE(m_display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start";
        ASSERT_TRUE(m_compiler.Found()) << "uiscreenc is built with the tests";
        VellumTest::ResetUIManager();
        m_display->SetViewport(0, VellumTest::kPbufferHeight, 0, VellumTest::kPbufferWidth);
        m_display->SetDepthTest(false);
        m_display->SetCullMode(CULL_NONE);
        m_display->SetAlphaBlend(false);
        m_display->SetGlobalColour(Colour(255, 255, 255, 255));
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

        // The compiler and the manager read the same project and the build's component templates.
        const fs::path data = m_compiler.Scratch() / "data";
        fs::create_directories(data / "xml");
        fs::create_directories(data / "ui" / "components");
        std::ofstream(data / "xml" / "pixels.xml") << kProject;
        m_compiler.WriteFile("pixels.xml", kScreen);
        m_files.Put("xml/pixels.xml", kProject);
        for (const auto& entry :
             fs::directory_iterator(fs::path(VellumTest::BuildFolder()) / "ui" / "components"))
        {
            fs::copy_file(entry.path(), data / "ui" / "components" / entry.path().filename());
            m_files.Put("ui/components/" + entry.path().filename().string(), ReadText(entry.path()));
        }
    }
    void TearDown() override
    {
        VellumTest::ResetUIManager();
        MatrixStack::GetInstance().Reset(MatrixStack::STACK_PROJECTION);
        MatrixStack::GetInstance().Reset(MatrixStack::STACK_VIEW);
    }

    // Compiles the screen with uiscreenc and puts the result where DisplayScreen looks for "pixels".
    void CompileScreen()
    {
        const VellumTest::ToolResult result =
            m_compiler.Run("--project xml/pixels.xml --data data pixels.xml -o pixels.uiscreen");
        ASSERT_EQ(result.status, 0) << result.out << result.err;
        m_files.Put("ui/screens/pixels.uiscreen", m_compiler.ReadFile("pixels.uiscreen"));
    }

    // The layers the last update used, drawn lowest first over a cleared surface.
    void DrawFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        std::vector<int> layers = m_ui->GetLayersInUse();
        std::sort(layers.begin(), layers.end());
        for (int layer : layers)
        {
            m_ui->DrawLayer(layer, &kFullDepthRange, true, false);
        }
    }

    // A pixel of the pbuffer in UI coordinates (y down).
    static Pixel At(int x, int y) { return VellumTest::ReadPixel(x, VellumTest::kPbufferHeight - 1 - y); }

    DisplayManagerPC_GLES2* m_display = nullptr;
    VellumTest::ToolRunner m_compiler{"uiscreenc"};
    VellumTest::UIDataFiles m_files;
    UserInterfaceManager* m_ui = UserInterfaceManager::GetInstance();
};
} // namespace

TEST_F(UIScreenFileTest, ACompiledScreenSweepsInAndDrawsByLayerClippedByItsPanel)
{
    ASSERT_NO_FATAL_FAILURE(CompileScreen());
    ReportCapture reports;
    ASSERT_EQ(m_ui->InitFromFile("xml/pixels.xml", ""), 0) << reports.Interleaved();
    ComponentScreen* screen = static_cast<ComponentScreen*>(m_ui->DisplayScreenAndEnable("pixels"));
    ASSERT_NE(screen, nullptr) << reports.Interleaved();
    EXPECT_TRUE(screen->IsTransitioningIn());

    // Where each place shows, with the screen at rest, and what it shows.
    struct Place
    {
        int x, y;
        Pixel colour;
    };
    const Place places[] = {
        {12, 8, kRed},    // red alone
        {32, 16, kGreen}, // green over red
        {15, 19, kBlue},  // blue over red
        {50, 25, kGreen}, // green alone
        {20, 25, kBlue},  // blue alone
        {58, 25, kBlack}, // green past the panel's right edge
        {15, 30, kBlack}, // blue below the panel
        {4, 25, kBlack},  // blue left of the panel
        {45, 8, kBlack},  // inside the panel, no quad
    };
    // Linear over one second from x = -64 (the display's width): the screen stands at -64 * (1 - t).
    const struct
    {
        float dt;
        int shift;
    } frames[] = {{0.0f, -64}, {0.25f, -48}, {0.25f, -32}, {0.25f, -16}, {0.25f, 0}, {0.25f, 0}};
    for (const auto& frame : frames)
    {
        m_ui->Update(frame.dt);
        DrawFrame();
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        for (const Place& p : places)
        {
            const int x = p.x + frame.shift;
            if (x >= 0)
            {
                EXPECT_EQ(At(x, p.y), p.colour)
                    << "(" << p.x << ", " << p.y << ") shifted by " << frame.shift;
            }
        }
        // What the sweep has not brought in yet is empty.
        for (int x = std::max(0, frame.shift + 64); x < 64; x += 5)
        {
            EXPECT_EQ(At(x, 16), kBlack) << x << " shifted by " << frame.shift;
        }
    }
    EXPECT_FALSE(screen->IsTransitioningIn());
    EXPECT_EQ(reports.Panics() + reports.Assertions(), 0u) << reports.Interleaved();
}

TEST_F(UIScreenFileTest, ThePlaceholderTexturesComeFromTheBuild)
{
    ReportCapture reports;
    ASSERT_EQ(m_ui->InitFromFile("xml/pixels.xml", ""), 0) << reports.Interleaved();
    for (int kind = 0; kind < 3; ++kind)
    {
        EXPECT_TRUE(m_ui->GetPlaceholderTexture(kind)) << kind << "\n" << reports.Interleaved();
    }
    EXPECT_EQ(reports.Interleaved().find("is not available"), std::string::npos) << reports.Interleaved();
}

TEST_F(UIScreenFileTest, ADamagedPlaceholderTextureIsLeftOutWithALogLine)
{
    const std::string good =
        ReadText(fs::path(VellumTest::BuildFolder()) / "textures" / "quillui" / "qudefault.tex");
    ASSERT_GT(good.size(), 64u);
    const std::string copies[] = {"", good.substr(0, 40), good.substr(0, good.size() / 2),
                                  std::string(good.size(), '\xA5')};
    for (const std::string& damaged : copies)
    {
        SCOPED_TRACE(damaged.size());
        m_files.Put("textures/quillui/qudefault.tex", damaged);
        ReportCapture reports;
        ASSERT_EQ(m_ui->InitFromFile("xml/pixels.xml", ""), 0) << reports.Interleaved();
        EXPECT_FALSE(m_ui->GetPlaceholderTexture(0));
        EXPECT_TRUE(m_ui->GetPlaceholderTexture(1)) << "the box texture is whole";
        EXPECT_TRUE(m_ui->GetPlaceholderTexture(2));
        EXPECT_TRUE(
            reports.HasMessage("UserInterfaceManager::Init> Placeholder texture "
                               "'textures/quillui/qudefault.tex' is not available; components without a "
                               "texture draw none."))
            << reports.Interleaved();
        VellumTest::ResetUIManager();
    }
}
