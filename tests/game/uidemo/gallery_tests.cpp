// The gallery screen as the build compiles it: one component of every type the engine builds, and in
// "pulpstrike -uidemo gallery" under a private Xvfb each region's picture at known pixels, and the real mouse
// and keyboard pressing, dragging and throwing its components, each effect seen both in a screenshot and in
// the scripts' messages in the program's log.
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/game/uidemo/uidemowindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using VellumTest::ChildProcess;
using VellumTest::Rgb;

namespace
{
// The gallery's colours (data/ui/screens/gallery.xml and its textures in data/textures/gallery/).
const Rgb kBackdrop = {24, 24, 32};
const Rgb kQuadrantRed = {230, 40, 40};
const Rgb kQuadrantGreen = {40, 200, 60};
const Rgb kQuadrantBlue = {40, 80, 230};
const Rgb kQuadrantYellow = {240, 220, 40};
const Rgb kSpriteFrame2 = {255, 140, 0};
const Rgb kTapQuad = {200, 40, 160};
const Rgb kSwatchIdle = {90, 90, 90};
const Rgb kSwatchFired = {40, 220, 120};
const Rgb kCreditsBack = {60, 60, 90};
const Rgb kCreditsStripe = {250, 200, 60};
const Rgb kModelTile = {77, 179, 255}; // the vertex colour (0.3, 0.7, 1.0)
const Rgb kPaneTop = {150, 100, 200};
const Rgb kPaneBottom = {100, 200, 150};

// Window pixels inside the regions, away from their edges.
constexpr int kTapQuadX = 156 + 4 + 20, kTapQuadY = 24 + 8 + 20;
constexpr int kSwatchX = 156 + 52 + 20, kSwatchY = 24 + 8 + 20;
// The credits roll's view starts at (8, 116) and is 224 x 64; its pages are 60 wide with a 30 wide stripe
// on the left, so at rest a stripe covers view x 0-30 and 60-90.
constexpr int kCreditsLeft = 8, kCreditsMiddleY = 116 + 32;

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GalleryWindow : public VellumTest::UIDemoWindow
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UIDemoWindow::SetUp());
        if (IsSkipped())
        {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(UseBuiltScreen("gallery"));
        ASSERT_NO_FATAL_FAILURE(Show(m_run, "gallery"));
        // The first frame that shows the screen: the backdrop and the quad that is there from the start.
        ASSERT_TRUE(WaitForPixels({{470, 310, kBackdrop}, {kTapQuadX, kTapQuadY, kTapQuad}}, m_firstImage))
            << Output();
    }

    // The status label's strip ("status", 200,4 to 480,20) as it stands in image; unreadable pixels as -1.
    static std::vector<Rgb> StatusStrip(const std::string& image)
    {
        std::vector<Rgb> pixels;
        for (int y = 4; y < 20; ++y)
        {
            for (int x = 200; x < 480; ++x)
            {
                pixels.push_back(WindowPixel(image, x, y).value_or(Rgb{-1, -1, -1}));
            }
        }
        return pixels;
    }

    ChildProcess m_run;
    std::string m_firstImage;
};
} // namespace

// As each built-in type gets its builder, the gallery must show one.
TEST(Gallery, HoldsAComponentOfEveryTypeTheEngineBuilds)
{
    const std::string gallery =
        ReadText(std::filesystem::path(VellumTest::BuildFolder()) / "ui" / "screens" / "gallery.xml");
    ASSERT_NE(gallery.find("<screen "), std::string::npos) << "the build copies data/ui/screens/gallery.xml";
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    ui->RegisterBuiltInComponentBuilders();
    bool checkedQuads = false; // the registry was read
    for (const auto& [name, definition] : ui->GetComponentDefinitions())
    {
        // The screen is the file's root; the debugger has a screen of its own.
        const std::string type = name.c_str();
        if (ui->FindComponentBuilder(name) == nullptr || type == "ComponentScreen" ||
            type == "ComponentDebugger")
        {
            continue;
        }
        checkedQuads = checkedQuads || type == "ComponentQuad";
        EXPECT_NE(gallery.find("type=\"" + type + "\""), std::string::npos)
            << type << " is built by the engine but has no component in data/ui/screens/gallery.xml";
    }
    EXPECT_TRUE(checkedQuads);
    VellumTest::ResetUIManager();
}

TEST_F(GalleryWindow, EachRegionShowsItsComponentsAtTheirPlaces)
{
    ExpectPixels(m_firstImage, {
                                   // the texture's four quarters
                                   {4 + 8 + 16, 24 + 8 + 16, kQuadrantRed},
                                   {4 + 8 + 48, 24 + 8 + 16, kQuadrantGreen},
                                   {4 + 8 + 16, 24 + 8 + 48, kQuadrantBlue},
                                   {4 + 8 + 48, 24 + 8 + 48, kQuadrantYellow},
                                   // the sprite sheet's third frame fills the sprite
                                   {88 + 8 + 12, 24 + 8 + 12, kSpriteFrame2},
                                   {88 + 8 + 36, 24 + 8 + 36, kSpriteFrame2},
                                   // the quads
                                   {kTapQuadX, kTapQuadY, kTapQuad},
                                   {kSwatchX, kSwatchY, kSwatchIdle},
                                   // the credits roll's pages over its backing
                                   {kCreditsLeft + 15, kCreditsMiddleY, kCreditsStripe},
                                   {kCreditsLeft + 45, kCreditsMiddleY, kCreditsBack},
                                   {kCreditsLeft + 75, kCreditsMiddleY, kCreditsStripe},
                                   {kCreditsLeft + 215, kCreditsMiddleY, kCreditsBack},
                                   // the model's tile, 40 x 32 round (288, 48)
                                   {288, 48, kModelTile},
                                   {270, 34, kModelTile},
                                   {288, 68, kBackdrop},
                                   {264, 48, kBackdrop},
                                   // the pane's content scrolled up by 10 and cut at its bottom
                                   {288, 80, kPaneTop},
                                   {288, 92, kPaneBottom},
                                   {288, 100, kBackdrop},
                                   // the gap between two regions
                                   {86, 60, kBackdrop},
                               });
    // The status label has text on the backdrop.
    bool drawn = false;
    for (const Rgb& pixel : StatusStrip(m_firstImage))
    {
        drawn = drawn || pixel != kBackdrop;
    }
    EXPECT_TRUE(drawn) << "the status label shows nothing";
    EXPECT_TRUE(WaitForLog("UIDemo> Message from 'gallery': gallery displayed")) << Output();
    CloseAndExpectCleanExit(m_run);
}

TEST_F(GalleryWindow, PressingTheQuadFiresItsTriggerAndRewritesTheStatusLabel)
{
    const std::vector<Rgb> statusBefore = StatusStrip(m_firstImage);
    Click(kTapQuadX, kTapQuadY);
    std::string image;
    EXPECT_TRUE(WaitForPixels({{kSwatchX, kSwatchY, kSwatchFired}}, image)) << Output();
    EXPECT_NE(StatusStrip(image), statusBefore) << "the status label was not rewritten";
    ASSERT_TRUE(WaitForLog("UIDemo> Message from 'tapped': tapped fired")) << Output();
    const std::string output = Output();
    EXPECT_EQ(VellumTest::Count(output, "UIDemo> Message from 'tapQuad': tapQuad pressed"), 1u) << output;
    // The script ran before the trigger it fires.
    EXPECT_LT(output.find("tapQuad pressed"), output.find("tapped fired")) << output;
    // A click away from it changes nothing.
    Click(86, 60);
    image = Screenshot();
    ExpectPixels(image, {{kSwatchX, kSwatchY, kSwatchFired}});
    EXPECT_EQ(VellumTest::Count(Output(), "tapQuad pressed"), 1u) << Output();
}

TEST_F(GalleryWindow, DraggingTheCreditsRollMovesItsPagesWithThePointer)
{
    const std::vector<Rgb> statusBefore = StatusStrip(m_firstImage);
    // Thirty pixels to the left, held still before the release: the stripes move by half a page and stay.
    Drag(kCreditsLeft + 150, kCreditsMiddleY, kCreditsLeft + 120, kCreditsMiddleY);
    std::string image;
    EXPECT_TRUE(WaitForPixels({{kCreditsLeft + 15, kCreditsMiddleY, kCreditsBack},
                               {kCreditsLeft + 45, kCreditsMiddleY, kCreditsStripe},
                               {kCreditsLeft + 105, kCreditsMiddleY, kCreditsStripe},
                               {kCreditsLeft + 75, kCreditsMiddleY, kCreditsBack}},
                              image))
        << Output();
    EXPECT_NE(StatusStrip(image), statusBefore) << "the status label was not rewritten";
    EXPECT_TRUE(WaitForLog("UIDemo> Message from 'credits': credits scroll stopped")) << Output();
    const std::string output = Output();
    EXPECT_EQ(VellumTest::Count(output, "credits scroll started"), 1u) << output;
    EXPECT_LT(output.find("credits scroll started"), output.find("credits scroll stopped")) << output;
    // Nothing else on the screen moved with it.
    ExpectPixels(image, {{4 + 8 + 16, 24 + 8 + 16, kQuadrantRed}, {kSwatchX, kSwatchY, kSwatchIdle}});

    // Dragged past its start, the roll is pulled back to it once let go.
    Drag(kCreditsLeft + 60, kCreditsMiddleY, kCreditsLeft + 200, kCreditsMiddleY);
    EXPECT_TRUE(WaitForPixels({{kCreditsLeft + 15, kCreditsMiddleY, kCreditsStripe},
                               {kCreditsLeft + 45, kCreditsMiddleY, kCreditsBack}},
                              image))
        << Output();
}

TEST_F(GalleryWindow, PressingATextRunsItsScriptWhichRecoloursItAndRewritesTheStatusLabel)
{
    const std::vector<Rgb> statusBefore = StatusStrip(m_firstImage);
    Click(140, 12);
    ASSERT_TRUE(WaitForLog("UIDemo> Message from 'tapText': tapText pressed")) << Output();
    std::string image;
    // Some pixel of the text turns from its first colour to green.
    const auto textHas = [](const std::string& picture, const Rgb& colour)
    {
        for (int y = 4; y < 20; ++y)
        {
            for (int x = 100; x < 190; ++x)
            {
                if (WindowPixel(picture, x, y) == colour)
                {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(textHas(m_firstImage, {255, 200, 120}));
    EXPECT_TRUE(VellumTest::WaitUntil(
        [&]
        {
            image = Screenshot();
            return textHas(image, {120, 255, 200});
        }))
        << "the text was not recoloured";
    EXPECT_FALSE(textHas(image, {255, 200, 120}));
    EXPECT_NE(StatusStrip(image), statusBefore) << "the status label was not rewritten";
}

TEST_F(GalleryWindow, ThrownPastItsEndTheCreditsRollComesToRestAtItsEnd)
{
    // 200 to the left in a few frames: past the last page (the roll scrolls from 0 to -136), so whatever the
    // throw's speed, it is pulled back to -136, where the stripes cover view x -16 to 14, 44 to 74, 104 to
    // 134.
    Flick(kCreditsLeft + 210, kCreditsMiddleY, kCreditsLeft + 10, kCreditsMiddleY);
    ASSERT_TRUE(WaitForLog("UIDemo> Message from 'credits': credits scroll stopped")) << Output();
    std::string image;
    EXPECT_TRUE(WaitForPixels({{kCreditsLeft + 5, kCreditsMiddleY, kCreditsStripe},
                               {kCreditsLeft + 20, kCreditsMiddleY, kCreditsBack},
                               {kCreditsLeft + 50, kCreditsMiddleY, kCreditsStripe},
                               {kCreditsLeft + 100, kCreditsMiddleY, kCreditsBack},
                               {kCreditsLeft + 120, kCreditsMiddleY, kCreditsStripe},
                               {kCreditsLeft + 220, kCreditsMiddleY, kCreditsBack}},
                              image))
        << Output();
}

TEST_F(GalleryWindow, KeysThatNoComponentTakesReachTheGame)
{
    // The gallery has no component bound to a key yet, so Space is the example's "Jump".
    PressKeys({"space"});
    EXPECT_TRUE(WaitForLog("UIDemo> Jump")) << Output();
    EXPECT_EQ(VellumTest::Count(Output(), "UIDemo> Jump"), 1u) << Output();
}
