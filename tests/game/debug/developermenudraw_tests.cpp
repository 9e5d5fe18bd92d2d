// The developer menu drawn on a 480 x 320 EGL pbuffer (one unit a pixel) and read back: the backdrop, the
// exit control in the bottom-right corner and the back control in the top-left one, each shrunk and greyed
// while pressed, the hidden page of UI edit mode, and the info lines ending at the screen's right edge.
#include "tests/game/debug/developermenutesting.h"

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/texture/textureatlasformat.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "tests/game/builddatamount.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <string>

using Pulpstrike::DeveloperMenu;
using Pulpstrike::DeveloperMenuButton;
using Pulpstrike::gameWork;

namespace
{
constexpr int kWidth = 480;
constexpr int kHeight = 320;

std::string SolidSvg(int width, int height, const char* colour)
{
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + w + " " + h + "\" width=\"" + w +
           "\" height=\"" + h + "\"><rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + colour +
           "\"/></svg>";
}

class DeveloperMenuDraw : public PulpstrikeTest::DeveloperMenuTest
{
protected:
    // The build's shaders and fonts, mounted while the test runs: whatever an earlier test left mounted.
    const PulpstrikeTest::BuildDataMount m_buildData{"developermenudraw"};
    void SetUp() override
    {
        DeveloperMenuTest::SetUp();
        display->SetViewport(0, kHeight, 0, kWidth);
        ASSERT_FLOAT_EQ(Pulpstrike::GetScreenWidth(), 480.0f);
        Vellum::Simple2DSystem::GetInstance()->Init(2, nullptr);
        gameWork.camera = &camera;
        // Plain pictures in place of the menu's own: the exit control green, the back control red.
        files.Put(DeveloperMenu::kExitTextureFile, SolidSvg(64, 32, "#00FF00"));
        files.Put(DeveloperMenu::kBackTextureFile, SolidSvg(64, 32, "#FF0000"));
        files.Put(DeveloperMenu::kBlankTextureFile, SolidSvg(4, 4, "#FFFFFF"));
    }
    void TearDown() override
    {
        menu.reset();
        if (gameWork.bronic != nullptr)
        {
            Vellum::FontInterface::GetInstance().Shutdown();
            gameWork.bronic = nullptr;
        }
        gameWork.camera = nullptr;
        Vellum::GLES2ShaderManager::GetInstance().UnbindProgram();
        Vellum::Simple2DSystem::GetInstance()->Destroy();
        display->SetViewport(0, VellumTest::kPbufferHeight, 0, VellumTest::kPbufferWidth);
        DeveloperMenuTest::TearDown();
    }
    void LoadFont()
    {
        Vellum::FontInterface& fonts = Vellum::FontInterface::GetInstance();
        fonts.Init(1.0f, 1.0f, Vellum::s32(Vellum::kTextureAtlasRGBA8), false);
        gameWork.bronic = fonts.LoadFont("fontstruetype/bronic.ttf");
        ASSERT_TRUE(gameWork.bronic->IsLoaded());
    }
    // The menu drawn over a white screen.
    void DrawOverWhite()
    {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        menu->Draw();
    }
    // The pixel at play-field point (x, y): the screen's centre is the origin.
    static VellumTest::Rgba At(float x, float y)
    {
        return VellumTest::ReadPixel(int(x) + kWidth / 2, int(y) + kHeight / 2);
    }
    static bool Is(const VellumTest::Rgba& pixel, int r, int g, int b)
    {
        return std::abs(pixel[0] - r) <= 3 && std::abs(pixel[1] - g) <= 3 && std::abs(pixel[2] - b) <= 3;
    }

    Pulpstrike::FruitCamera camera;
};

TEST_F(DeveloperMenuDraw, TheExitControlSitsInTheBottomRightCornerAndShrinksIntoItWhilePressed)
{
    MakeMenu();
    menu->Open();
    DrawOverWhite();
    EXPECT_TRUE(Is(At(0.0f, 0.0f), 0, 0, 0)) << "the backdrop covers the screen";
    EXPECT_TRUE(Is(At(-238.5f, 158.5f), 0, 0, 0));
    // 64 x 32 at (208, -144): from x 176 and up to y -128.
    EXPECT_TRUE(Is(At(178.5f, -158.5f), 0, 255, 0));
    EXPECT_TRUE(Is(At(238.5f, -130.5f), 0, 255, 0));
    EXPECT_TRUE(Is(At(173.5f, -150.5f), 0, 0, 0));
    EXPECT_TRUE(Is(At(200.5f, -125.5f), 0, 0, 0));
    EXPECT_TRUE(Is(At(-216.0f, 150.0f), 0, 0, 0)) << "no back control on the main page";

    // Pressed: 57.6 x 28.8 at (211.2, -145.6), from x 182.4 and up to y -131.2, in grey.
    Touch(230.0f, -150.0f);
    menu->Update();
    ASSERT_TRUE(menu->IsExitPressed());
    DrawOverWhite();
    EXPECT_TRUE(Is(At(184.5f, -158.5f), 0, 128, 0));
    EXPECT_TRUE(Is(At(238.5f, -132.5f), 0, 128, 0));
    EXPECT_TRUE(Is(At(180.5f, -150.5f), 0, 0, 0));
    EXPECT_TRUE(Is(At(220.5f, -129.5f), 0, 0, 0));
}

TEST_F(DeveloperMenuDraw, TheBackControlShowsOffTheMainPageAndShrinksAboutItsCentreWhilePressed)
{
    MakeMenu();
    menu->Open();
    menu->OnButtonPressed(DeveloperMenu::kChallengeSelect);
    DrawOverWhite();
    // 64 x 32 at (-216, 150): up to x -184 and down to y 134, drawn over the page.
    EXPECT_TRUE(Is(At(-186.5f, 150.0f), 255, 0, 0));
    EXPECT_TRUE(Is(At(-216.0f, 135.5f), 255, 0, 0));
    EXPECT_TRUE(Is(At(-181.5f, 150.0f), 0, 0, 0));
    EXPECT_TRUE(Is(At(-216.0f, 131.5f), 0, 0, 0));

    // Pressed: 57.6 x 28.8 about the same centre, up to x -187.2 and down to y 135.6.
    Touch(-216.0f, 150.0f);
    menu->Update();
    ASSERT_TRUE(menu->IsBackPressed());
    DrawOverWhite();
    EXPECT_TRUE(Is(At(-189.5f, 150.0f), 128, 0, 0));
    EXPECT_TRUE(Is(At(-186.5f, 150.0f), 0, 0, 0));
    EXPECT_TRUE(Is(At(-216.0f, 136.5f), 128, 0, 0));
    EXPECT_TRUE(Is(At(-216.0f, 134.5f), 0, 0, 0));
}

TEST_F(DeveloperMenuDraw, InUiEditModeOnlyTheBackControlIsDrawn)
{
    MakeMenu();
    menu->Open();
    menu->OnButtonPressed(DeveloperMenu::kUiEditMode);
    DrawOverWhite();
    EXPECT_TRUE(Is(At(0.0f, 0.0f), 255, 255, 255));
    EXPECT_TRUE(Is(At(230.0f, -150.0f), 255, 255, 255));
    EXPECT_TRUE(Is(At(-216.0f, 150.0f), 255, 0, 0));
}

TEST_F(DeveloperMenuDraw, ScrolledTheRowsComeToRestWholeAndNoLabelIsCutByTheScreensTopEdge)
{
    LoadFont();
    MakeMenu();
    menu->Open();
    ASSERT_GE(menu->GetMaxScroll(), 2.0f * DeveloperMenuButton::kRowHeight);
    // Lit label pixels in a band of rows (play-field heights, y up), left of the info lines.
    const auto lit = [&](int from, int to)
    {
        int count = 0;
        for (int y = from; y <= to; ++y)
        {
            for (int x = -236; x < 100; ++x)
            {
                const VellumTest::Rgba pixel = At(float(x), float(y));
                count += pixel[0] > 120 && pixel[1] > 120 && pixel[2] > 120 ? 1 : 0;
            }
        }
        return count;
    };
    // Dragged up by one row and then by two more, each time left to settle on a row boundary.
    for (const float rows : {1.0f, 2.0f})
    {
        Touch(0.0f, -100.0f);
        Frames();
        for (int step = 1; step <= 12; ++step)
        {
            Touch(0.0f, -100.0f + DeveloperMenuButton::kRowHeight * rows * float(step) / 12.0f);
            Frames();
        }
        Lift();
        Frames(120);
        ASSERT_FLOAT_EQ(std::fmod(menu->GetScroll(), DeveloperMenuButton::kRowHeight), 0.0f)
            << menu->GetScroll();
        ASSERT_GT(menu->GetScroll(), 0.0f);
        DrawOverWhite();
        EXPECT_EQ(lit(142, 159), 0) << "a label cut by the top edge, scrolled by " << menu->GetScroll();
        EXPECT_GT(lit(104, 141), 10) << "the top row's label, scrolled by " << menu->GetScroll();
    }
}

TEST_F(DeveloperMenuDraw, TheInfoLinesEndAtTheRightEdgeOfTheScreenAndQuitIsWrittenOnItsControl)
{
    LoadFont();
    MakeMenu();
    menu->Open();
    menu->SetInfoLine(0, "Hi");
    DrawOverWhite();
    // The first line hangs from y 150 and ends at x 240: lit just left of the edge, dark further in.
    int litNearEdge = 0;
    int litFurtherIn = 0;
    for (int y = 128; y <= 152; ++y)
    {
        for (int x = -240; x < 240; ++x)
        {
            const VellumTest::Rgba pixel = At(float(x), float(y));
            const bool lit = pixel[2] > 120 && pixel[0] > 90;
            (x >= 200 ? litNearEdge : litFurtherIn) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(litNearEdge, 10);
    EXPECT_EQ(litFurtherIn, 0);
    // The pale text shows blue on the green control.
    int quit = 0;
    for (int y = -155; y <= -133; ++y)
    {
        for (int x = 180; x < 238; ++x)
        {
            quit += At(float(x), float(y))[2] > 120 ? 1 : 0;
        }
    }
    EXPECT_GT(quit, 10);
}
} // namespace
