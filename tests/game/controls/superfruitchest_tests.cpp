// The super chest's show on the built data (its models and emitters): its length in game time, the loose
// chest model at 0.2 s, a blade's hit with its impact streak, the opening past 2 s with the challenge's
// reward and the white flash, the finish that gives the waves and the camera back, and a chest saved
// mid-show and restored.
#include "tests/game/builddatamount.h"
#include "tests/game/controls/superfruittesting.h"

#include "game/challengemode/challengecontrol.h"
#include "game/controls/superfruitchest.h"
#include "game/entities/fruitlist.h"
#include "game/entities/jiblet.h"
#include "game/entities/sliceflash.h"
#include "game/gametask/gametask.h"
#include "game/save/superfruitstate.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"
#include "game/utils/particletemplate.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <string>

using Pulpstrike::SuperFruitChest;
using Pulpstrike::SuperFruitControl;

namespace
{
// Plays a chest's show in steps of a sixtieth of a second and checks what it leaves in the game
// around it. Cutting a hung chest creates a control that halts the waves, swaps the fruit for a
// loose model, opens it past 2 s and ends near 5.3 s, when the waves and the camera are released.
// The control can be used only while the show is active, so the tests find it again after a
// restore. Times are checked within a few frames because the show moves in whole updates.
constexpr float kFrame = 1.0f / 60.0f;

class SuperFruitChestTest : public PulpstrikeTest::SuperFruitTest
{
protected:
    void SetUp() override
    {
        // The data has to be mounted before the rest of the set-up, since the particles below are
        // loaded from it. TearDown lets go of it last, after the particles are unloaded.
        data = std::make_unique<PulpstrikeTest::BuildDataMount>("superfruitchest_tests");
        SuperFruitTest::SetUp();
        ASSERT_TRUE(Pulpstrike::ParticleManager::GetInstance().Load("particles", "particles/particles_fast.xml"));
        Pulpstrike::gameWork.gameMode = 1;
        // Builds the mode's control for the game mode set just above; the chest's reward is read
        // from this challenge control, so the set-up stops here without it.
        Pulpstrike::CreateModeControl();
        ASSERT_NE(Pulpstrike::ChallengeControl::GetCurrent(), nullptr);
        // Drops what the set-up reported, so that later checks of the log see only the test's own
        // messages.
        log.Clear();
    }
    void TearDown() override
    {
        SuperFruitTest::TearDown();
        Pulpstrike::ParticleManager::GetInstance().Unload();
        data.reset();
    }
    // Gives the control that the cut created, or null if there is none or it is of another kind.
    // The pointer is good only as long as the show runs.
    SuperFruitChest* CutChest(Pulpstrike::Fruit* chest)
    {
        Cut(chest);
        return dynamic_cast<SuperFruitChest*>(SuperFruitControl::Find(chest));
    }
    std::unique_ptr<PulpstrikeTest::BuildDataMount> data;
};
} // namespace

TEST_F(SuperFruitChestTest, TheShowLastsAboutFiveAndAThirdSecondsAndGivesTheWavesAndTheCameraBack)
{
    Pulpstrike::Fruit* chest = Hang(kChest);
    SuperFruitChest* control = CutChest(chest);
    ASSERT_NE(control, nullptr);
    Pulpstrike::WaveManager& waves = Pulpstrike::WaveManager::GetInstance();
    float played = 0.0f;
    int opened = 0;
    bool zoomed = false;
    float openedAt = -1.0f;
    // The 10 s limit ends the loop if the show never finishes; the check of the played time then
    // fails instead of the test hanging.
    while (SuperFruitControl::IsAnyActive() && played < 10.0f)
    {
        EXPECT_TRUE(waves.IsHalted());
        // State and clock are read before the step, so that the change from closed to opened can
        // be pinned to a single update.
        const int before = control->GetChestState();
        const float t = control->GetTime();
        Play(kFrame);
        played += kFrame;
        zoomed = zoomed || camera.IsZoomingIn();
        // The step may have ended the show, and the control must not be read after that.
        if (!SuperFruitControl::IsAnyActive())
        {
            break;
        }
        if (before == SuperFruitChest::kStateClosed && control->GetChestState() == SuperFruitChest::kStateOpened)
        {
            ++opened;
            // The clock as it stood after the opening update. Past 2 s but at most one and a half
            // frames later means that no update was skipped.
            openedAt = t + kFrame;
        }
    }
    EXPECT_NEAR(played, 5.3f, 4.0f * kFrame);
    EXPECT_EQ(opened, 1);
    EXPECT_GT(openedAt, 2.0f);
    EXPECT_LE(openedAt, 2.0f + 1.5f * kFrame) << "the opening comes at the first update past 2 s";
    EXPECT_TRUE(zoomed);
    EXPECT_FALSE(camera.IsZoomingIn());
    EXPECT_FALSE(waves.IsHalted());
    EXPECT_FLOAT_EQ(waves.GetTimeMultiplier(), 1.0f);
    EXPECT_FALSE(Alive(chest));
    // Walks the jiblets until the lookup returns null. Entries may still be listed, but none of
    // them may be alive.
    for (int i = 0; Pulpstrike::Entity* jiblet = actors->GetEntityAt(Pulpstrike::kEntityTypeJiblet, i); ++i)
    {
        EXPECT_FALSE(Alive(jiblet)) << "the loose chest model goes with the show";
    }
}

TEST_F(SuperFruitChestTest, TheChestTurnsLooseAtAFifthOfASecondAndOpensOnTheChallengesReward)
{
    Pulpstrike::Fruit* chest = Hang(kChest);
    SuperFruitChest* control = CutChest(chest);
    ASSERT_NE(control, nullptr);
    // Eleven frames are about 0.183 s, just short of the 0.2 s mark. The two after them reach
    // about 0.217 s, so the model must appear in between.
    Play(kFrame, 11);
    EXPECT_EQ(control->GetChestModelEntity(), nullptr);
    Play(kFrame, 2);
    Pulpstrike::Jiblet* model = control->GetChestModelEntity();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetModel(), SuperFruitChest::GetModel(0).Get());
    EXPECT_TRUE(chest->IsPiece()) << "a loose chest takes no more slices";

    // Taken after the model came loose and before the opening, so that a higher emitter count and
    // a changed life or point total belong to the opening.
    const Vellum::u32 before = Pulpstrike::ParticleManager::GetInstance().GetActiveEmitterCount();
    Pulpstrike::ChallengeControl* challenge = Pulpstrike::ChallengeControl::GetCurrent();
    const int lives = challenge->GetRunStats().RemainingLives();
    const int extraPoints = challenge->GetScoreBonus().GetExtraPoints();
    while (control->GetChestState() == SuperFruitChest::kStateClosed)
    {
        Play(kFrame);
    }
    // The challenge's draw shows in what it gave: a life, 300 points, or bad luck and the empty chest.
    const bool gaveSomething = challenge->GetRunStats().RemainingLives() > lives ||
                               challenge->GetScoreBonus().GetExtraPoints() == extraPoints + 300;
    EXPECT_TRUE(gaveSomething || challenge->GetScoreBonus().GetExtraPoints() == extraPoints);
    // Model 0 is the closed chest, 1 the one that gave something and 2 the empty one, so the model
    // must agree with what the challenge really handed out.
    EXPECT_EQ(model->GetModel(), SuperFruitChest::GetModel(gaveSomething ? 1 : 2).Get());
    // The opening also stops the loose model's turning.
    EXPECT_EQ(model->GetSpin(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_GT(Pulpstrike::ParticleManager::GetInstance().GetActiveEmitterCount(), before);
    EXPECT_EQ(Played("pome-burst"), 1u);
}

TEST_F(SuperFruitChestTest, ABladesHitLeavesAStreakAlongItsCutAndNoDripsAndTheOpeningFlashesWhite)
{
    Pulpstrike::Fruit* chest = Hang(kChest, Vector3(30.0f, 10.0f, 0.0f));
    Pulpstrike::SlashEntity* slash = DrawBladeAcross(chest);
    auto* control = dynamic_cast<SuperFruitChest*>(SuperFruitControl::Find(chest));
    ASSERT_NE(control, nullptr) << log.Interleaved();
    EXPECT_EQ(control->GetHits(), 2) << "the creating slice is worth one hit more";
    // That hit's streak: on the chest, in front of it, along the blade's move, as large and as fast as a
    // chest's hit makes it.
    ASSERT_EQ(Pulpstrike::GetActiveSliceFlashCount(), 1);
    // The count checked above makes sure that there is a streak to refer to.
    const Pulpstrike::SliceFlash& streak = *Pulpstrike::GetFirstSliceFlash();
    EXPECT_EQ(streak.position, Vector3(30.0f, 10.0f, chest->m_effectDepth - 5.0f));
    // The angle is in degrees: a move of 2 across and 1 up gives the arctangent of one half, about
    // 26.57.
    EXPECT_NEAR(streak.angle, 26.57f, 0.5f) << "the blade moved along (2, 1)";
    EXPECT_GE(streak.size, 1.6f);
    EXPECT_LE(streak.size, 2.0f);
    EXPECT_FLOAT_EQ(streak.speed, 1.0f);
    EXPECT_EQ(streak.model, Pulpstrike::kSliceFlashNormal);
    EXPECT_EQ(streak.owner, nullptr);
    EXPECT_EQ(slash->GetSplatsToDrop(), -1) << "the chest makes its own juice: the blade owes no drips for it";

    // A plain fruit cut by the same blade is owed its drips.
    Pulpstrike::Fruit* apple = Hang(kPlain, Vector3(-120.0f, -40.0f, 0.0f));
    DrawBladeAcross(apple);
    ASSERT_TRUE(apple->IsSliced());
    EXPECT_GE(slash->GetSplatsToDrop(), 0);

    // The opening starts the game's flash in opaque white from the chest.
    EXPECT_FLOAT_EQ(Pulpstrike::gameWork.critHitTime, 0.0f);
    while (control->GetChestState() == SuperFruitChest::kStateClosed)
    {
        Play(kFrame);
    }
    EXPECT_FLOAT_EQ(Pulpstrike::gameWork.critHitTime, Pulpstrike::kCritHitDuration);
    EXPECT_EQ(Pulpstrike::GetCritHitColour(), Colour(255, 255, 255, 255));
    EXPECT_EQ(Played("pome-burst"), 1u);
}

TEST_F(SuperFruitChestTest, AChestSavedMidShowComesBackWithItsClockHitsEndAndTurn)
{
    Pulpstrike::Fruit* chest = Hang(kChest, Vector3(30.0f, 10.0f, 0.0f));
    SuperFruitChest* control = CutChest(chest);
    ASSERT_NE(control, nullptr);
    Play(kFrame, 30);
    // A value set by hand, so that the turn found after the restore must have come from the saved
    // element.
    control->m_rotation = 8.0f;
    TiXmlElement saved("ent");
    SuperFruitControl::SaveState(chest, &saved);
    SuperFruitControl::ResetAll();
    // A zero-length update lets the HUD drop the reset control without moving any clock.
    hud.Update(0.0f);
    ASSERT_FALSE(SuperFruitControl::IsAnyActive());
    // Cleared by hand so that the halt found further down can only have been set by the restore.
    Pulpstrike::WaveManager::GetInstance().SetHalted(false);

    Pulpstrike::SuperFruitSavedState state;
    SuperFruitControl::LoadState(&state, saved.FirstChildElement("superFruitState"));
    Pulpstrike::Fruit* restored = Hang(kChest, Vector3(30.0f, 10.0f, 0.0f));
    SuperFruitControl* back = SuperFruitControl::Restore(restored, state);
    ASSERT_NE(dynamic_cast<SuperFruitChest*>(back), nullptr);
    // Restore hands back a control that is not yet on the HUD. It has to be added here, or the
    // updates below would not reach it.
    hud.AddControl(back, false);
    EXPECT_EQ(SuperFruitControl::Find(restored), back);
    EXPECT_NEAR(back->GetTime(), 0.5f, 1e-4f);
    EXPECT_EQ(back->GetHits(), 2);
    EXPECT_FLOAT_EQ(back->GetEndTime(), 100000.0f);
    EXPECT_FLOAT_EQ(back->m_rotation, 8.0f);
    EXPECT_TRUE(Pulpstrike::WaveManager::GetInstance().IsHalted());

    // The show goes on from where it was: it opens once its clock passes 2 s.
    int frames = 0;
    while (static_cast<SuperFruitChest*>(back)->GetChestState() == SuperFruitChest::kStateClosed && frames < 600)
    {
        Play(kFrame);
        ++frames;
    }
    // The clock came back at 0.5 s, so 1.5 s or about 90 frames remain until the opening. A clock
    // restarted from zero would need about 120.
    EXPECT_NEAR(float(frames) * kFrame, 1.5f, 3.0f * kFrame);

    // A restored fruit that already has a control only takes the values.
    state.hits = 9;
    // Null tells the caller that there is no new control to add; the new hit count goes to the one
    // already running.
    EXPECT_EQ(SuperFruitControl::Restore(restored, state), nullptr);
    EXPECT_EQ(back->GetHits(), 9);
}

TEST_F(SuperFruitChestTest, WithoutItsModelsAndEmittersTheShowStillRunsToItsEnd)
{
    Pulpstrike::ParticleManager::GetInstance().Unload();
    // Both go before the chest is hung, so the show finds neither emitters nor models from its
    // first frame on.
    SuperFruitChest::UnloadStatics();
    Pulpstrike::Fruit* chest = Hang(kChest);
    ASSERT_NE(CutChest(chest), nullptr);
    // 400 frames are about 6.7 s, well past the show's normal 5.3 s.
    Play(kFrame, 400);
    EXPECT_FALSE(SuperFruitControl::IsAnyActive());
    EXPECT_EQ(log.Panics(), 0u);
}

TEST_F(SuperFruitChestTest, AChestKeptByTheSuspendSaveOpensAndPaysOnceWhereverItsShowWas)
{
    // The saves fall at 0.1, 0.5, 2.5 and 4.5 s, that is before the model comes loose at 0.2 s,
    // before the opening at 2 s, after it, and while the chest closes.
    const struct
    {
        const char* name;
        int framesBeforeSave;
        int restoredState;
        int openingsAfterResume;
        int shownModel; // the loose chest model just after the resume; -1 the fruit itself
    } cases[] = {
        {"closed, whole", 6, SuperFruitChest::kStateClosed, 1, -1},
        {"closed, loose", 30, SuperFruitChest::kStateClosed, 1, 0},
        {"opened", 150, SuperFruitChest::kStateOpened, 0, 1},
        {"closing", 270, SuperFruitChest::kStateClosing, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Pulpstrike::Fruit* chest = Hang(kChest, Vector3(30.0f, 10.0f, 0.0f));
        SuperFruitChest* control = CutChest(chest);
        ASSERT_NE(control, nullptr);
        Play(kFrame, c.framesBeforeSave);
        ASSERT_TRUE(SuperFruitControl::IsAnyActive());
        // Counted just before the save. For the last two cases the burst has already sounded, so
        // any further one would be a second opening.
        const size_t openingsBefore = Played("pome-burst");

        ASSERT_TRUE(SuspendAndResume());
        // Looked up afresh, as are the fruit and the model below; the pointers from before the
        // save are not used again.
        SuperFruitChest* back = FindControl<SuperFruitChest>();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(CountControls<SuperFruitChest>(), 1);
        EXPECT_EQ(back->GetChestState(), c.restoredState);
        EXPECT_TRUE(Pulpstrike::WaveManager::GetInstance().IsHalted());

        // It looks as it did: the fruit at its size, or the loose model at the fruit's size over a hidden fruit.
        Pulpstrike::Fruit* anchor = back->GetFruit();
        ASSERT_NE(anchor, nullptr);
        Pulpstrike::Jiblet* model = back->GetChestModelEntity();
        if (c.shownModel < 0)
        {
            EXPECT_EQ(model, nullptr);
            EXPECT_GT(anchor->m_scale.x, 0.0f);
        }
        else
        {
            ASSERT_NE(model, nullptr);
            EXPECT_TRUE(Alive(model));
            EXPECT_EQ(model->GetModel(), SuperFruitChest::GetModel(c.shownModel).Get());
            EXPECT_GT(model->m_scale.x, 0.0f);
            // The hidden fruit's own scale is zero, so the model's size has to come from the base
            // scale that the fruit keeps.
            EXPECT_EQ(model->m_scale, anchor->m_baseScale);
            EXPECT_EQ(anchor->m_scale, Vector3(0.0f, 0.0f, 0.0f));
            EXPECT_TRUE(anchor->IsPiece()) << "a loose chest takes no more slices";
        }

        // The rest of the show runs out in what was left of its 5.3 s, opening (and paying) only if it had not.
        int frames = 0;
        while (SuperFruitControl::IsAnyActive() && frames < 600)
        {
            Play(kFrame);
            ++frames;
        }
        EXPECT_FALSE(SuperFruitControl::IsAnyActive());
        EXPECT_EQ(Played("pome-burst") - openingsBefore, size_t(c.openingsAfterResume));
        // Frames before and after the save together make up one show: a save at 270 frames, 4.5 s,
        // leaves about 48 more. A clock that restarted or jumped would miss the total.
        EXPECT_NEAR(float(c.framesBeforeSave + frames) * kFrame, 5.3f, 6.0f * kFrame);
        EXPECT_FALSE(Pulpstrike::WaveManager::GetInstance().IsHalted());
        // Emptied for the next case, whose search and count of chest controls must find only its
        // own.
        hud.Clear();
        actors->DestroyAllEntities();
    }
}
