// A whole chapter through the game task, headless: the map spins and a node is tapped as a player would,
// the instructions run out, the challenge is played until a scripted result is forced, the score screen
// counts, and the map comes back; three failures bring the failure screen, the bonus tier the complete
// screen, and either way the run ends in the game's end (GameOver(-1)). The instructions show each
// challenge's icon.
#include "tests/game/challengemode/challengecontroltesting.h"

#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengeui.h"
#include "game/challengemode/challengeuiinstructions.h"
#include "game/challengemode/challengeuimap.h"
#include "game/modes/gamescore.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace Pulpstrike;

class ChallengeChapterTest : public PulpstrikeTest::ChallengeRunTest
{
protected:
    // What the run went through: the UI's states in turn (a repeat is not listed again) and the result of
    // each challenge played.
    struct Trace
    {
        std::vector<int> uiStates;
        std::vector<int> results;
        int presses = 0;
        int frames = 0;
    };

    // The unplayed node of the current tier the player presses first, or null.
    Vellum::ComponentButton* NextNode() const
    {
        ChallengeUIMap& map = Control()->GetUi()->GetMap();
        Vellum::Component* screen = map.GetScreen();
        ChallengeTier* tier = Control()->GetCurrentTier();
        if (screen == nullptr || tier == nullptr)
        {
            return nullptr;
        }
        if (tier->GetBossId() != 0)
        {
            return screen->GetComponent<Vellum::ComponentButton>(
                Vellum::AsciiString("bossChallengeContainer.spinner.adventureNode_1"));
        }
        for (int round = 0; round < tier->GetRoundsToComplete(); ++round)
        {
            const ChallengeTier::Selection* selection = tier->GetSelection(round);
            if (selection != nullptr && selection->result == 0)
            {
                const std::string path = "challengeContainer.spinner.adventureNode_" + std::to_string(round + 1);
                return screen->GetComponent<Vellum::ComponentButton>(Vellum::AsciiString(path.c_str()));
            }
        }
        return nullptr;
    }

    // A tap at the middle of the component, pressed and released through the UI manager as the pointer's are.
    static void PressAndRelease(Vellum::Component* component)
    {
        const VellumRectangleT<float> rect = component->GetLocalRect();
        const Vector2T<float> middle =
            component->TransformPoint(Vector2T<float>((rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f));
        Vellum::UserInterfaceManager* manager = Vellum::UserInterfaceManager::GetInstance();
        manager->RoutePointerPress(middle);
        manager->RoutePointerRelease(middle);
    }

    // Runs the chapter frame by frame (at most ten minutes of them) until the run has ended: each challenge in
    // play is given the next result of results (passed once they run out), and what may be cut is checked
    // on every frame.
    Trace Play(const std::vector<int>& results)
    {
        Trace trace;
        ChallengeControl* control = Control();
        control->Start();
        std::size_t next = 0;
        for (; trace.frames < 60 * 600 && !gameWork.roundOver; ++trace.frames)
        {
            ChallengeUI* ui = control->GetUi();
            const int uiState = ui->GetState();
            if (trace.uiStates.empty() || trace.uiStates.back() != uiState)
            {
                trace.uiStates.push_back(uiState);
                if (uiState == ChallengeUI::kStateInstructions)
                {
                    ExpectIconOfCurrentChallenge(ui->GetInstructions().GetScreen());
                }
            }
            if (control->GetState() == ChallengeControl::kStateUi &&
                (uiState == ChallengeUI::kStateMap || uiState == ChallengeUI::kStateInstructions ||
                 uiState == ChallengeUI::kStateScore))
            {
                EXPECT_FALSE(control->CanSlice()) << "UI state " << uiState << " at frame " << trace.frames;
            }
            if (uiState == ChallengeUI::kStateMap && ui->GetMap().GetState() == ChallengeUIMap::kStateWaiting)
            {
                Vellum::ComponentButton* node = NextNode();
                EXPECT_NE(node, nullptr) << "a node to press at frame " << trace.frames;
                if (node == nullptr)
                {
                    return trace;
                }
                // A player's tap on the node, through the UI's routing of the pointer: it must take the map on.
                PressAndRelease(node);
                ++trace.presses;
                if (ui->GetMap().GetState() == ChallengeUIMap::kStateWaiting)
                {
                    ADD_FAILURE() << "the map waits on tier " << Control()->GetCurrentTier()->GetName()
                                  << " and a tap on " << node->GetPathFromRoot().c_str() << " does not take it on";
                    return trace;
                }
            }
            if (control->GetState() == ChallengeControl::kStatePlaying)
            {
                EXPECT_TRUE(control->CanSlice());
                const int result = next < results.size() ? results[next] : ChallengeControl::kPassed;
                ++next;
                trace.results.push_back(result);
                ChallengeControl::GetConditions().SetEvaluation(result);
            }
            if (uiState == ChallengeUI::kStateComplete || uiState == ChallengeUI::kStateFailure)
            {
                EXPECT_FALSE(control->CanPause());
            }
            Frames(1);
        }
        return trace;
    }

    // The instructions' icon shows the challenge's cell of the icon sheet.
    static void ExpectIconOfCurrentChallenge(Vellum::Component* screen)
    {
        ASSERT_NE(screen, nullptr);
        Vellum::Component* icon = screen->GetComponent(Vellum::AsciiString("@icon"));
        ASSERT_NE(icon, nullptr);
        const ChallengeInfo* challenge = Control()->GetCurrentChallenge();
        ASSERT_NE(challenge, nullptr);
        const Vector2 cell = challenge->GetIconTexCoordPos();
        const Vector2 shown = icon->GetProperty<Vector2>("texCoordPos").GetValue();
        EXPECT_FLOAT_EQ(shown.x, cell.x) << challenge->GetName();
        EXPECT_FLOAT_EQ(shown.y, cell.y) << challenge->GetName();
        const Vector2 size = icon->GetProperty<Vector2>("texCoordSize").GetValue();
        EXPECT_FLOAT_EQ(size.x, GetIconCellSize().x);
        EXPECT_FLOAT_EQ(size.y, GetIconCellSize().y);
    }

    static int Count(const std::vector<int>& states, int state)
    {
        int count = 0;
        for (int s : states)
        {
            count += s == state ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ChallengeChapterTest, AllPassedTheChapterGoesRoundByRoundToTheCompleteScreenAndTheGamesEnd)
{
    const Trace trace = Play({});
    ASSERT_TRUE(gameWork.roundOver) << "GameOver(-1) after " << trace.frames << " frames";
    EXPECT_EQ(Control()->GetState(), ChallengeControl::kStateExited);
    // The rounds each tier drew for this run.
    int bonusRounds = 0;
    for (ChallengeTier* tier : GetChallengeTiers())
    {
        bonusRounds += tier->GetBossId() != 0 ? tier->GetRoundsToComplete() : 0;
    }
    // Every regular round: the map, its instructions, play, then the score screen; the bonus tier's round has
    // no instructions and ends on the complete screen.
    const int played = int(trace.results.size());
    EXPECT_EQ(trace.presses, played) << "one press a round";
    EXPECT_EQ(Count(trace.uiStates, ChallengeUI::kStateInstructions), played - bonusRounds);
    EXPECT_EQ(Count(trace.uiStates, ChallengeUI::kStateScore), played - bonusRounds);
    EXPECT_EQ(Count(trace.uiStates, ChallengeUI::kStateComplete), 1);
    EXPECT_EQ(Count(trace.uiStates, ChallengeUI::kStateFailure), 0);
    ASSERT_GE(trace.uiStates.size(), 4u);
    EXPECT_EQ(trace.uiStates[0], ChallengeUI::kStateMap);
    EXPECT_EQ(trace.uiStates[1], ChallengeUI::kStateInstructions);
    const auto score = std::find(trace.uiStates.begin(), trace.uiStates.end(), ChallengeUI::kStateScore);
    ASSERT_NE(score, trace.uiStates.end());
    ASSERT_NE(score + 1, trace.uiStates.end());
    EXPECT_EQ(*(score + 1), ChallengeUI::kStateMap) << "the map after the score";
    int expected = 0;
    for (ChallengeTier* tier : GetChallengeTiers())
    {
        expected += tier->GetRoundsToComplete();
        EXPECT_EQ(tier->GetPlayed(), tier->GetRoundsToComplete()) << tier->GetName();
        EXPECT_EQ(tier->GetPassed(), tier->GetRoundsToComplete()) << tier->GetName();
    }
    EXPECT_EQ(played, expected) << "every round of every tier";
    EXPECT_EQ(Control()->GetRunStats().GetMisses(), 0);
    EXPECT_EQ(Control()->GetRunStats().GetCompleted(), played);
    EXPECT_GT(GetScore(), 0);
    EXPECT_EQ(GetScore(), Control()->GetRunStats().GetTotal()) << "the run's total is the game's score";
}

TEST_F(ChallengeChapterTest, ThreeFailuresBringTheFailureScreenAndTheGamesEnd)
{
    const Trace trace = Play({ChallengeControl::kFailed, ChallengeControl::kPassed, ChallengeControl::kFailed,
                              ChallengeControl::kFailed});
    ASSERT_TRUE(gameWork.roundOver) << "GameOver(-1) after " << trace.frames << " frames";
    EXPECT_EQ(Control()->GetState(), ChallengeControl::kStateExited);
    EXPECT_EQ(trace.results.size(), 4u) << "nothing is played after the third failure";
    EXPECT_EQ(Control()->GetRunStats().GetMisses(), 3);
    EXPECT_EQ(Count(trace.uiStates, ChallengeUI::kStateScore), 4) << "each round is scored";
    EXPECT_EQ(Count(trace.uiStates, ChallengeUI::kStateFailure), 1);
    EXPECT_EQ(Count(trace.uiStates, ChallengeUI::kStateComplete), 0);
    ASSERT_GE(trace.uiStates.size(), 2u);
    const auto failure = std::find(trace.uiStates.begin(), trace.uiStates.end(), ChallengeUI::kStateFailure);
    ASSERT_NE(failure, trace.uiStates.begin());
    EXPECT_EQ(*(failure - 1), ChallengeUI::kStateScore) << "the failure screen follows the last score";
    EXPECT_EQ(GetScore(), Control()->GetRunStats().GetTotal());
}
} // namespace
