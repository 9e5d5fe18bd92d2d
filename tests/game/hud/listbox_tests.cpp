// The list box: rows that fit and rows that scroll (the first row shown keeping the selection third), the
// pointer's highlight, taps that select and those that do not, the bottom edge, and the drawing.
#include "tests/game/core/gameworktesting.h"
#include "tests/game/hud/widgettesting.h"
#include "tests/support/reportcapture.h"

#include "game/hud/hud.h"
#include "game/hud/listbox.h"
#include "game/hud/verticalscroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pulpstrike::gameWork;
using Pulpstrike::ListBox;
using namespace PulpstrikeTest;

namespace
{
// Each entry differs only by its index, so a list of a chosen length costs a test one call.
std::vector<std::string> Strings(int count)
{
    std::vector<std::string> strings;
    for (int i = 0; i < count; ++i)
    {
        strings.push_back("item " + std::to_string(i));
    }
    return strings;
}

// Rows 100 wide and 20 high from y 0 down: row i's centre at -20 i, its top edge at 10 - 20 i.
struct ListFixture : ::testing::Test
{
    // The hover position starts at (999, 999), far outside the rows, so no row is highlighted
    // until a test moves the pointer. The HUD has to be in gameWork before a test makes a
    // scrolling list, because that list's scroller is expected in this fixture's hud.
    void SetUp() override
    {
        ResetTestedGameWork();
        ClearTouches();
        gameWork.hud = &hud;
        gameWork.pointerPosition = Vector3(999.0f, 999.0f, 0.0f);
        ListBox::s_bar = MakeSizedTexture(16, 16);
        Pulpstrike::VerticalScroller::s_arrow = MakeSizedTexture(16, 16);
    }
    // The bar and arrow pictures are static and gameWork is global, so both would outlast the
    // test. The HUD pointer in particular refers to a member that dies with the fixture.
    void TearDown() override
    {
        ListBox::UnloadTextures();
        Pulpstrike::VerticalScroller::UnloadTextures();
        ClearTouches();
        gameWork.hud = nullptr;
    }
    // The list gets the address of items, which is why the tests keep their strings in a named
    // local that outlives the list rather than passing a temporary.
    ListBox* Make(const std::vector<std::string>& items, int selected, Vellum::u8 rows)
    {
        return new ListBox(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), &items, selected, rows, 14, 100,
                           20);
    }
    // Plays a tap over three updates: pressed at pressY, held at lastY, then released. The release
    // carries no position, so the row is decided by where the touch was last held. Clearing the
    // touches afterwards lets the next tap start from nothing.
    void Tap(ListBox& list, float pressY, float lastY)
    {
        PressTouch(0, 0.0f, pressY);
        list.Update(0.016f);
        HoldTouch(0, 0.0f, lastY);
        list.Update(0.016f);
        ReleaseTouch(0);
        list.Update(0.016f);
        ClearTouches();
    }
    void OnSelect() { ++selects; }

    Pulpstrike::HUD hud;
    int selects = 0;
};
} // namespace

TEST_F(ListFixture, StringsThatFitHaveNoScrollerAndShowEachRow)
{
    const std::vector<std::string> items = Strings(3);
    ListBox* list = Make(items, 1, 5);
    EXPECT_EQ(list->GetScroller(), nullptr);
    HUDRecorder recorder;
    list->Draw(nullptr);
    // Five rows are available for three strings, and the two empty ones draw no quad.
    ASSERT_EQ(recorder.quads.size(), 3u);
    EXPECT_FLOAT_EQ(recorder.quads[2].Y(), -40.0f);
    EXPECT_EQ(recorder.quads[0].colour, Colour(255, 255, 255, 255));
    EXPECT_EQ(recorder.quads[1].colour, Colour(0, 0, 255, 255)) << "the selected row";
    delete list;
}

TEST_F(ListFixture, TheFirstRowShownKeepsTheSelectionThirdWhereTheRangeAllows)
{
    const std::vector<std::string> items = Strings(10);
    struct Case
    {
        int selected;
        int first;
    };
    // The first row is selected - 2, held between 0 and 10 - 4 = 6. Selection 5 gives 3 and sits
    // third; selection 1 would give -1 and becomes 0; selection 9 would give 7 and becomes 6.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{5, 3}, Case{9, 6}})
    {
        SCOPED_TRACE(c.selected);
        ListBox* list = Make(items, c.selected, 4);
        ASSERT_NE(list->GetScroller(), nullptr);
        EXPECT_EQ(list->GetFirstRow(), c.first);
        EXPECT_EQ(list->GetScroller()->m_max, 6);
        EXPECT_TRUE(list->GetScroller()->m_inverted);
        // At the right edge: 50 + half its 21-unit default width; centred on the four rows.
        EXPECT_FLOAT_EQ(list->GetScroller()->m_position.x, 50.0f + 10.5f);
        // The four row centres are at 0, -20, -40 and -60, and their middle is -30.
        EXPECT_FLOAT_EQ(list->GetScroller()->m_position.y, -30.0f);
        EXPECT_TRUE(hud.Contains(list->GetScroller())) << "the scroller is in the HUD";
        delete list;
        EXPECT_TRUE(hud.GetControls().empty()) << "and leaves it with the list";
    }
}

TEST_F(ListFixture, ATapSelectsTheRowItEndedOnAndAReleaseOutsideSelectsNothing)
{
    const std::vector<std::string> items = Strings(3);
    ListBox* list = Make(items, 0, 5);
    // Inside a TEST_F body, this points to the class the macro derives from the fixture; the cast
    // makes the object's type match the class that owns OnSelect.
    list->m_onSelect = Vellum::MakeCallee(static_cast<ListFixture*>(this), &ListFixture::OnSelect);
    // Row 1 reaches from -10 to -30, so a touch that starts on row 0 and ends at -25 selects row
    // 1.
    Tap(*list, 0.0f, -25.0f);
    EXPECT_EQ(list->GetSelected(), 1);
    EXPECT_EQ(selects, 1);
    Tap(*list, 0.0f, -60.0f); // pressed inside, last seen below the rows
    EXPECT_EQ(list->GetSelected(), 1);
    EXPECT_EQ(selects, 1);
    // The bottom edge (10 - 3 x 20 = -50) is the last shown row's.
    Tap(*list, -50.0f, -50.0f);
    EXPECT_EQ(list->GetSelected(), 2);
    EXPECT_EQ(selects, 2);
    delete list;
}

TEST_F(ListFixture, ThePointerHighlightsARowAndTheHighlightStaysWhenItLeaves)
{
    const std::vector<std::string> items = Strings(10);
    ListBox* list = Make(items, 0, 4);
    // Row 2 reaches from -30 to -50, so -45 falls on it while the list is unscrolled.
    gameWork.pointerPosition = Vector3(10.0f, -45.0f, 0.0f);
    list->Update(0.016f);
    EXPECT_EQ(list->GetHovered(), 2);
    // The pointer stays where it is: the third visible row is now 3 + 2 = 5, so the next update
    // has to work out the highlight again from the scroller's value.
    list->GetScroller()->m_value = 3; // scrolled
    list->Update(0.016f);
    EXPECT_EQ(list->GetHovered(), 5);
    gameWork.pointerPosition = Vector3(200.0f, 0.0f, 0.0f);
    list->Update(0.016f);
    EXPECT_EQ(list->GetHovered(), 5);
    HUDRecorder recorder;
    list->Draw(nullptr);
    // Rows 3 to 6 are showing, so the selected row 0 is out of view and quad 2 can only have the
    // highlight colour.
    ASSERT_EQ(recorder.quads.size(), 4u);
    EXPECT_EQ(recorder.quads[2].colour, Colour(80, 150, 255, 255)) << "row 5 is the third shown";
    delete list;
}
