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
using VellumTest::kTapQuadColour;

namespace
{
// The gallery's colours (data/ui/screens/gallery.xml and its textures in data/textures/gallery/).
const Rgb kBackdrop = {24, 24, 32};
const Rgb kQuadrantRed = {230, 40, 40};
const Rgb kQuadrantGreen = {40, 200, 60};
const Rgb kQuadrantBlue = {40, 80, 230};
const Rgb kQuadrantYellow = {240, 220, 40};
const Rgb kSpriteFrame2 = {255, 140, 0};
const Rgb kSwatchIdle = {90, 90, 90};
const Rgb kSwatchFired = {40, 220, 120};
const Rgb kCreditsBack = {60, 60, 90};
const Rgb kCreditsStripe = {250, 200, 60};
const Rgb kModelTile = {77, 179, 255}; // the vertex colour (0.3, 0.7, 1.0)
const Rgb kPaneTop = {150, 100, 200};
const Rgb kPaneBottom = {100, 200, 150};
// The nine-patch picture (data/textures/gallery/window.png): corners, edges, centre.
const Rgb kPatchCorner = {40, 80, 160};
const Rgb kPatchEdge = {160, 160, 160};
const Rgb kPatchCentre = {255, 255, 255};
// The toggle's and the radios' state windows: the white centre tinted.
const Rgb kStateOn = {40, 220, 120};
const Rgb kStateOff = {90, 90, 90};
const Rgb kItemCentre = {200, 120, 200};
const Rgb kItemEdge = {125, 75, 125};
// The swipe container's pages in their order.
const std::vector<Rgb> kPages = {{200, 60, 60}, {60, 160, 60}, {60, 90, 200}, {200, 160, 40}};

// Window pixels inside the regions, away from their edges.
constexpr int kTapQuadX = 156 + 4 + 20, kTapQuadY = 24 + 8 + 20;
constexpr int kSwatchX = 156 + 52 + 20, kSwatchY = 24 + 8 + 20;
// The credits roll's view starts at (8, 116) and is 224 x 64; its pages are 60 wide with a 30 wide stripe
// on the left, so at rest a stripe covers view x 0-30 and 60-90.
constexpr int kCreditsLeft = 8, kCreditsMiddleY = 116 + 32;
// The swipe container fills 240,108 236x80.
constexpr int kPagesX = 240 + 118, kPagesY = 108 + 40;
// The toggle (100 x 40) and the radios (70 x 40) at their centres.
constexpr int kToggleX = 124 + 8 + 50, kStatesY = 192 + 10 + 20;
constexpr int kRadioAX = 244 + 8 + 35, kRadioBX = 244 + 84 + 35, kRadioCX = 244 + 160 + 35;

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
        ASSERT_TRUE(
            WaitForPixels({{470, 310, kBackdrop}, {kTapQuadX, kTapQuadY, kTapQuadColour}}, m_firstImage))
            << Output();
    }

    // The window's pixels from (left, top) to (right, bottom) as they stand in image; unreadable ones as -1.
    static std::vector<Rgb> Pixels(const std::string& image, int left, int top, int right, int bottom)
    {
        std::vector<Rgb> pixels;
        for (int y = top; y < bottom; ++y)
        {
            for (int x = left; x < right; ++x)
            {
                pixels.push_back(WindowPixel(image, x, y).value_or(Rgb{-1, -1, -1}));
            }
        }
        return pixels;
    }
    // The status label's strip ("status", 200,4 to 480,20).
    static std::vector<Rgb> StatusStrip(const std::string& image) { return Pixels(image, 200, 4, 480, 20); }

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
                                   {kTapQuadX, kTapQuadY, kTapQuadColour},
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
                                   // the window's nine-patch: corners kept, edges and centre stretched
                                   {320 + 5, 24 + 5, kPatchCorner},
                                   {320 + 150, 24 + 5, kPatchCorner},
                                   {320 + 5, 24 + 74, kPatchCorner},
                                   {320 + 150, 24 + 74, kPatchCorner},
                                   {320 + 78, 24 + 5, kPatchEdge},
                                   {320 + 5, 24 + 40, kPatchEdge},
                                   {320 + 78, 24 + 40, kPatchCentre},
                                   {320 + 130, 24 + 60, kPatchCentre},
                                   // the swipe container on its first page, the states all off
                                   {kPagesX, kPagesY, kPages[0]},
                                   {kToggleX, kStatesY, kStateOff},
                                   {kRadioAX, kStatesY, kStateOff},
                                   {kRadioBX, kStatesY, kStateOff},
                                   {kRadioCX, kStatesY, kStateOff},
                                   // the expanding item, collapsed to 20 high
                                   {390, 270, kItemEdge},
                                   {390, 292, kBackdrop},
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
    // The timer counts down by itself: its text changes between screenshots.
    const std::vector<Rgb> timerBefore = Pixels(m_firstImage, 212, 266, 292, 306);
    EXPECT_TRUE(VellumTest::WaitUntil([&] { return Pixels(Screenshot(), 212, 266, 292, 306) != timerBefore; }))
        << "the timer's text did not change";
    const std::string output = Output();
    const size_t shown = output.find("UIDemo> showing the screen 'gallery'");
    ASSERT_NE(shown, std::string::npos);
    // Nothing panicked from the start on: the project's string tables, fonts and screens all loaded.
    EXPECT_EQ(output.find("Panic"), std::string::npos) << output;
    EXPECT_NE(output.find("Adding string table 'frontend'"), std::string::npos) << output;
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


TEST_F(GalleryWindow, PressingTheButtonRunsItsScript)
{
    const std::vector<Rgb> statusBefore = StatusStrip(m_firstImage);
    Click(58, 222);
    ASSERT_TRUE(WaitForLog("UIDemo> Message from 'button': button pressed")) << Output();
    EXPECT_TRUE(VellumTest::WaitUntil([&] { return StatusStrip(Screenshot()) != statusBefore; }))
        << "the status label was not rewritten";
    EXPECT_EQ(VellumTest::Count(Output(), "button pressed"), 1u) << Output();
    // Pressed on the button, the click never reaches the game.
    EXPECT_EQ(Output().find("UIDemo> Click at"), std::string::npos) << Output();
}

TEST_F(GalleryWindow, TheToggleFlipsAtEachClick)
{
    std::string image;
    Click(kToggleX, kStatesY);
    EXPECT_TRUE(WaitForPixels({{kToggleX, kStatesY, kStateOn}}, image)) << Output();
    EXPECT_TRUE(WaitForLog("UIDemo> Message from 'toggle': toggle on")) << Output();
    Click(kToggleX, kStatesY);
    EXPECT_TRUE(WaitForPixels({{kToggleX, kStatesY, kStateOff}}, image)) << Output();
    ASSERT_TRUE(WaitForLog("UIDemo> Message from 'toggle': toggle off")) << Output();
    const std::string output = Output();
    EXPECT_EQ(VellumTest::Count(output, "toggle on"), 1u) << output;
    EXPECT_EQ(VellumTest::Count(output, "toggle off"), 1u) << output;
    EXPECT_LT(output.find("toggle on"), output.find("toggle off")) << output;
}

TEST_F(GalleryWindow, PickingARadioSelectsItAloneInItsGroup)
{
    struct Pick
    {
        int x;
        const char* message;
    };
    const Pick picks[] = {{kRadioBX, "radio B selected"}, {kRadioAX, "radio A selected"},
                          {kRadioCX, "radio C selected"}};
    for (const Pick& pick : picks)
    {
        SCOPED_TRACE(pick.message);
        Click(pick.x, kStatesY);
        std::string image;
        EXPECT_TRUE(WaitForPixels({{kRadioAX, kStatesY, pick.x == kRadioAX ? kStateOn : kStateOff},
                                   {kRadioBX, kStatesY, pick.x == kRadioBX ? kStateOn : kStateOff},
                                   {kRadioCX, kStatesY, pick.x == kRadioCX ? kStateOn : kStateOff}},
                                  image))
            << "A, B, C: " << ::testing::PrintToString(WindowPixel(image, kRadioAX, kStatesY)) << " "
            << ::testing::PrintToString(WindowPixel(image, kRadioBX, kStatesY)) << " "
            << ::testing::PrintToString(WindowPixel(image, kRadioCX, kStatesY));
        EXPECT_TRUE(WaitForLog(pick.message)) << Output();
    }
    // Each selection was reported once.
    for (const Pick& pick : picks)
    {
        EXPECT_EQ(VellumTest::Count(Output(), pick.message), 1u) << Output();
    }
}

TEST_F(GalleryWindow, TheSwipeContainerTurnsItsPagesWhenDraggedAndThrown)
{
    // Dragged by 150 of its 236 and held: it comes to rest on the next page.
    Drag(kPagesX + 80, kPagesY, kPagesX - 70, kPagesY);
    std::string image;
    EXPECT_TRUE(WaitForPixels({{kPagesX, kPagesY, kPages[1]}}, image)) << Output();
    ASSERT_TRUE(WaitForLog("UIDemo> Message from 'pages': swipie page changed")) << Output();
    EXPECT_TRUE(WaitForLog("UIDemo> Message from 'pages': swipie scroll stopped")) << Output();
    // Nothing else moved with it.
    ExpectPixels(image, {{320 + 78, 24 + 40, kPatchCentre}, {kRadioAX, kStatesY, kStateOff}});
    const size_t changesAfterDrag = VellumTest::Count(Output(), "swipie page changed");

    // Thrown on to the left, it drifts past the next page and rests on a later one. A loaded machine may see
    // the whole flick within one frame, which throws nothing: then it is flicked again from where it rests.
    const auto onALaterPage = [&]
    {
        const std::optional<Rgb> centre = WindowPixel(Screenshot(), kPagesX, kPagesY);
        return centre == kPages[2] || centre == kPages[3];
    };
    bool thrown = false;
    for (int attempt = 0; attempt < 3 && !thrown; ++attempt)
    {
        Flick(kPagesX + 100, kPagesY, kPagesX - 100, kPagesY);
        thrown = VellumTest::WaitUntil(onALaterPage, std::chrono::seconds(6));
    }
    EXPECT_TRUE(thrown) << Output();
    EXPECT_GT(VellumTest::Count(Output(), "swipie page changed"), changesAfterDrag) << Output();
}

TEST_F(GalleryWindow, PressingTheExpandingItemGrowsItOverThePixelsBelow)
{
    Click(390, 270);
    std::string image;
    EXPECT_TRUE(WaitForPixels({{390, 292, kItemCentre}, {390, 270, kItemEdge}}, image)) << Output();
    EXPECT_TRUE(WaitForLog("UIDemo> Message from 'item': item pressed")) << Output();
    // Pressed again, it collapses.
    Click(390, 270);
    EXPECT_TRUE(WaitForPixels({{390, 292, kBackdrop}, {390, 270, kItemEdge}}, image)) << Output();
}

TEST_F(GalleryWindow, TypingIntoTheTextFieldReportsTheTextAndShowsIt)
{
    const std::vector<Rgb> fieldBefore = Pixels(m_firstImage, 12, 266, 192, 306);
    Click(98, 286);
    PressKeys({"o", "k"});
    EXPECT_TRUE(WaitForLog("UIDemo> Text field 'field' edited: ok")) << Output();
    EXPECT_TRUE(WaitForLog("UIDemo> Message from 'field': field edited")) << Output();
    EXPECT_TRUE(VellumTest::WaitUntil([&] { return Pixels(Screenshot(), 12, 266, 192, 306) != fieldBefore; }))
        << "the field still shows its placeholder";
    // The keys went to the field, not to the game (Enter does not end editing); a press elsewhere ends it.
    PressKeys({"space", "Return"});
    Click(86, 60);
    EXPECT_TRUE(WaitForLog("UIDemo> Text field 'field' finished: ok ")) << Output();
    EXPECT_TRUE(WaitForLog("UIDemo> Message from 'field': field finished")) << Output();
    EXPECT_EQ(Output().find("UIDemo> Jump"), std::string::npos) << Output();
}

// A touchpad tap, a fast click and fast typing send a press and its release within one frame: each still
// arrives, and arrives once.
TEST_F(GalleryWindow, InstantClicksOnTheButtonAreEachCountedOnce)
{
    constexpr size_t kClicks = 5;
    MouseRun(MoveTo(58, 222) + "click --repeat 5 --delay 1 1");
    EXPECT_TRUE(
        VellumTest::WaitUntil([&] { return VellumTest::Count(Output(), "button pressed") >= kClicks; }))
        << Output();
    // A slow click elsewhere after them: once it is in, no late copy of the fast ones can follow.
    Click(kTapQuadX, kTapQuadY);
    ASSERT_TRUE(WaitForLog("UIDemo> Message from 'tapQuad': tapQuad pressed")) << Output();
    EXPECT_EQ(VellumTest::Count(Output(), "UIDemo> Message from 'button': button pressed"), kClicks)
        << Output();
}

TEST_F(GalleryWindow, FastTypingArrivesWholeInTheTextFieldAndRepeatedKeysEachCount)
{
    // Capitals (the shift key pressed and let go around each), digits, punctuation and doubled letters.
    const std::string text = "Fresh pears, 77 apples; KIWIS too! Yummy";
    ASSERT_EQ(text.size(), 40u);
    Click(98, 286);
    MouseRun("type --delay 1 '" + text + "'");
    EXPECT_TRUE(WaitForLog("UIDemo> Text field 'field' edited: " + text + "\n")) << Output();
    // Two BackSpaces struck back to back take two characters.
    MouseRun("key --delay 1 BackSpace BackSpace");
    EXPECT_TRUE(WaitForLog("UIDemo> Text field 'field' edited: " + text.substr(0, 38) + "\n")) << Output();
    // A press elsewhere ends the editing with nothing more typed.
    Click(86, 60);
    EXPECT_TRUE(WaitForLog("UIDemo> Text field 'field' finished: " + text.substr(0, 38) + "\n")) << Output();
}
