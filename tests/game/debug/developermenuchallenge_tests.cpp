// The developer menu's challenge page in a challenge run on the game task: it lists the current tier's
// challenges, group by group, and a choice on it makes the tier play that challenge until the page's first
// entry switches the override off.
#include "tests/game/challengemode/challengecontroltesting.h"

#include "game/challengemode/challengetier.h"
#include "game/debug/developermenu.h"
#include "game/debug/developermenubutton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Pulpstrike;

namespace
{
class DeveloperMenuChallengeTest : public PulpstrikeTest::ChallengeRunTest
{
protected:
    static std::vector<std::string> ChallengePage()
    {
        std::vector<std::string> labels;
        for (const DeveloperMenuButton* button : gameWork.developerMenu->GetButtons(1))
        {
            labels.push_back(button->GetLabel());
        }
        return labels;
    }
};
} // namespace

TEST_F(DeveloperMenuChallengeTest, TheChallengePageListsTheTiersChallengesAndItsChoiceIsPlayed)
{
    BeginChallenge("ComboTime", true);
    ChallengeTier* tier = Control()->GetCurrentTier();
    ASSERT_NE(tier, nullptr);
    std::vector<std::string> expected = {"DISABLE CHALLENGE OVERRIDE"};
    for (const ChallengeTier::ChallengeGroup* group : tier->GetGroups())
    {
        for (const ChallengeInfo* info : group->GetChallenges())
        {
            expected.push_back(info->GetName());
        }
    }
    ASSERT_GE(expected.size(), 3u);

    DeveloperMenu* menu = gameWork.developerMenu;
    ASSERT_NE(menu, nullptr);
    menu->Open();
    menu->OnButtonPressed(DeveloperMenu::kChallengeSelect);
    ASSERT_EQ(menu->GetPage(), 1);
    EXPECT_EQ(ChallengePage(), expected);

    // Another of the tier's challenges chosen: the tier plays it; the first entry gives the round's back.
    const int chosen = expected[1] != "ComboTime" ? 1 : 2;
    ChallengeInfo* round = tier->GetCurrentChallenge();
    menu->OnButtonPressed(chosen);
    ASSERT_NE(tier->GetCurrentChallenge(), nullptr);
    EXPECT_EQ(tier->GetCurrentChallenge()->GetName(), expected[size_t(chosen)]);
    EXPECT_TRUE(tier->HasForcedChallenge());
    menu->OnButtonPressed(0);
    EXPECT_FALSE(tier->HasForcedChallenge());
    EXPECT_EQ(tier->GetCurrentChallenge(), round);
    menu->Close();
}
