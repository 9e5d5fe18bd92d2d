// The mode controller: made by the game mode, replaced and deleted, an invalid mode's panic and the accessors
// without a controller; and the game-mode names, masks and indices.
#include "engine/types/stringhash.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/originalmodecontrol.h"
#include "game/utils/gamemodemask.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/game/modes/stubmodecontrol.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Pulpstrike;
using VellumTest::ReportCapture;

namespace
{
// A controller that says when it is deleted, with a miss count and time-up of the test's choice.
class CountingControl final : public PulpstrikeTest::StubModeControl
{
public:
    // The flag belongs to the test and must outlive the controller, whose destructor writes to it.
    explicit CountingControl(bool* deleted) : m_deleted(deleted) {}
    ~CountingControl() override { *m_deleted = true; }
    int GetGameMode() const override { return 1; }
    // IsModeTimeUp reads this, so true here makes the time-up visible from outside.
    bool IsTimed() const override { return true; }
    int GetMissCount() const override { return 3; }

private:
    bool* m_deleted;
};

using ModeControlTest = PulpstrikeTest::GameWorkTest;
} // namespace

TEST_F(ModeControlTest, GameModeChoosesTheController)
{
    gameWork.gameMode = 0;
    CreateModeControl();
    ASSERT_NE(GetModeControl(), nullptr);
    // The cast brings both pointers to the base type, so the check compares the same object.
    EXPECT_EQ(static_cast<BaseModeControl*>(GetOriginalModeControl()), GetModeControl());
    // Each typed accessor returns null while the other mode's controller is in place.
    EXPECT_EQ(GetChallengeControl(), nullptr);
    EXPECT_TRUE(IsClassicMode());

    gameWork.gameMode = 1;
    // No delete comes first: CreateModeControl disposes of the classic controller itself.
    CreateModeControl();
    ASSERT_NE(GetModeControl(), nullptr);
    EXPECT_EQ(GetChallengeControl(), GetModeControl());
    EXPECT_EQ(GetOriginalModeControl(), nullptr);
    EXPECT_FALSE(IsClassicMode());
}

TEST_F(ModeControlTest, NewControllerReplacesAndDeletesTheOld)
{
    bool deleted = false;
    // The game state owns this raw pointer from here on; the test must not delete it.
    gameWork.modeControl = new CountingControl(&deleted);
    EXPECT_TRUE(IsModeTimeUp());
    EXPECT_EQ(GetMissCount(), 3);

    gameWork.gameMode = 0;
    CreateModeControl();
    EXPECT_TRUE(deleted);
    // Both answers now come from the new classic controller, which has no time-up and no misses.
    EXPECT_FALSE(IsModeTimeUp());
    EXPECT_EQ(GetMissCount(), 0);

    DeleteModeControl();
    EXPECT_EQ(gameWork.modeControl, nullptr);
}

TEST_F(ModeControlTest, InvalidModeLeavesNoController)
{
    bool deleted = false;
    gameWork.modeControl = new CountingControl(&deleted);
    // No controller exists for mode 7. The old one is deleted all the same, so the pointer must
    // end up null and not dangling.
    gameWork.gameMode = 7;
    ReportCapture capture;
    CreateModeControl();
    EXPECT_TRUE(capture.HasMessage("invalid game mode"));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(GetModeControl(), nullptr);
    EXPECT_EQ(GetChallengeControl(), nullptr);
    EXPECT_EQ(GetOriginalModeControl(), nullptr);
    // The free functions have to answer without a controller: no time-up and 0 misses.
    EXPECT_FALSE(IsModeTimeUp());
    EXPECT_EQ(GetMissCount(), 0);
}

TEST(GameModeNames, NamesMasksAndIndicesAgree)
{
    EXPECT_EQ(ModeFromName(Vellum::HashStringNoCase("CLASSIC")), 0);
    EXPECT_EQ(ModeFromName(Vellum::HashStringNoCase("classic")), 0);
    EXPECT_EQ(ModeFromName(Vellum::HashStringNoCase("NEW_MODE")), 1);
    EXPECT_EQ(ModeFromName(Vellum::HashStringNoCase("ALL")), 2);
    // A name that is not in the table counts as all modes.
    EXPECT_EQ(ModeFromName(Vellum::HashStringNoCase("ARCADE")), 2);
    for (int mode = 0; mode <= kModeAll; ++mode)
    {
        EXPECT_EQ(ModeFromName(Vellum::HashStringNoCase(ModeName(mode))), mode);
    }
    EXPECT_EQ(std::string(ModeName(2)), "ALL");

    // A single mode is one bit, 1 << mode, so mode 1 gives 2. All modes give -1, which has each
    // bit set and matches whatever mask it is tested against.
    EXPECT_EQ(ModeMask(0), 1);
    EXPECT_EQ(ModeMask(1), 2);
    EXPECT_EQ(ModeMask(2), -1);
}

TEST(GameModeNames, IndicesOutsideTheTableAreReported)
{
    ReportCapture capture;
    // The table ends at 2. Any index outside it falls back to the entry for all modes and asserts
    // once, so the four calls below give four assertions.
    EXPECT_EQ(std::string(ModeName(3)), "ALL");
    EXPECT_EQ(std::string(ModeName(-1)), "ALL");
    EXPECT_EQ(ModeMask(-1), -1);
    EXPECT_EQ(ModeMask(40), -1);
    EXPECT_EQ(capture.Assertions(), 4u);
}
