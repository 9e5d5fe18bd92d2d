// The bomb's cut through the real actor manager: the classic game-over cut and its blast rays, the challenge
// cut that knocks the bomb away, menu bombs with their callback and owner, the growth of a ray, and the
// module functions over every bomb (kills, counts, the fuse level), the defuse path and the bomb the player
// throws.
#include "tests/game/entities/bombtesting.h"

#include "engine/collision/colsphere.h"
#include "game/modes/modecontrol.h"

namespace
{
using namespace Pulpstrike;

// Cuts, kills and defuses bombs placed by ThrowBomb, then reads back their state, the blast rays
// they spawn and the hits recorded in s_hits and s_challengeHits. Slice marks a bomb as exploded
// and, depending on the mode, the slicer and the harmless flag, records a hit or runs a menu
// callback; the frames stepped by Run then bring the rays or the fall. The mode and round flags in
// gameWork are shared by all bombs, so a test sets them before it cuts.
class BombSliceTest : public PulpstrikeTest::BombPlayTest
{
protected:
    float Radius(const Bomb* bomb) const { return static_cast<const Vellum::ColSphere*>(bomb->m_shape)->m_radius; }
};

TEST_F(BombSliceTest, WhatACutDoesDependsOnTheModeTheRoundTheSlicerAndTheBomb)
{
    struct Case
    {
        const char* what;
        int mode;
        bool roundOver, slicer, harmless, knocked;
        bool exploded;
        size_t hits, challengeHits;
        bool harmlessAfter;
    };
    // The end of the round blocks a classic cut but not a challenge cut. Without a slicer the bomb
    // still explodes, yet no hit is recorded, which lets the field be cleared without ending the
    // game. A harmless bomb explodes unrecorded too, and a challenge cut leaves its bomb harmless.
    const Case cases[] = {
        {"a classic cut", 0, false, true, false, false, true, 1, 0, false},
        {"a classic cut after the game's end", 0, true, true, false, false, false, 0, 0, false},
        {"a challenge cut", 1, false, true, false, false, true, 0, 1, true},
        {"a challenge cut after the round", 1, true, true, false, false, true, 0, 1, true},
        {"the field's clear, without a slicer", 0, false, false, false, false, true, 0, 0, false},
        {"a knocked bomb", 0, false, true, false, true, false, 0, 0, false},
        {"a menu bomb", 0, false, true, true, false, true, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both lists grow with each recorded hit, so they are emptied to make the counts belong to
        // one case.
        s_hits.clear();
        s_challengeHits.clear();
        gameWork.gameMode = c.mode;
        CreateModeControl();
        gameWork.roundOver = c.roundOver;
        Bomb* bomb = ThrowBomb(Vector3(10.0f, 20.0f, 0.0f), Vector3(1.0f, 2.0f, 0.0f));
        // The menu bomb case sets only this flag, without a callback or an owner; those have a
        // test of their own below.
        bomb->m_harmless = c.harmless;
        if (c.knocked)
        {
            bomb->MakeUncuttable();
        }
        Entity* slicer = c.slicer ? bomb : nullptr; // any entity will do as the slicer
        EXPECT_FALSE(bomb->Slice(slicer, 0, 0, nullptr)) << "a cut never answers true";
        EXPECT_EQ(bomb->IsExploded(), c.exploded);
        EXPECT_EQ(s_hits.size(), c.hits);
        EXPECT_EQ(s_challengeHits.size(), c.challengeHits);
        EXPECT_EQ(bomb->IsHarmless(), c.harmlessAfter);
        if (!s_hits.empty() || !s_challengeHits.empty())
        {
            const Vector3 point = s_hits.empty() ? s_challengeHits[0] : s_hits[0];
            EXPECT_EQ(point, Vector3(10.0f, 20.0f, 0.0f)) << "the game flow hears where";
        }
        if (!c.exploded)
        {
            // No frame has run since the throw, so gravity cannot have changed the velocity and an
            // exact comparison holds.
            EXPECT_EQ(bomb->m_velocity, Vector3(1.0f, 2.0f, 0.0f)) << "nothing changed";
        }
        bomb->Kill();
        Run(0.0f);
    }
}

TEST_F(BombSliceTest, AClassicCutBombStaysPutAndThrowsARayAfterSixTenthsAndThenAfterEachTwentieth)
{
    CreateModeControl();
    Bomb* bomb = ThrowBomb(Vector3(-40.0f, 30.0f, 0.0f), Vector3(2.0f, 3.0f, 0.0f));
    bomb->Slice(bomb, 0, 0, nullptr);
    Run(0.1f, 5);
    EXPECT_EQ(LiveOfType(kEntityTypeBombBlast), 0) << "0.5 s: none yet";
    Run(0.1f, 2);
    EXPECT_EQ(LiveOfType(kEntityTypeBombBlast), 1) << "0.7 s: the first";
    // The countdown restarts at 0.05 after a ray and goes to 0.02 and then -0.01 in steps of 0.03,
    // so a ray comes every second frame: eight frames add four to the first one.
    Run(0.03f, 8);
    EXPECT_EQ(LiveOfType(kEntityTypeBombBlast), 5) << "one each time a countdown of 0.05 s falls below 0";
    EXPECT_EQ(bomb->m_position, Vector3(-40.0f, 30.0f, 0.0f)) << "it does not move";
    // The sphere is shrunk rather than removed, so m_shape can still be read here.
    EXPECT_FLOAT_EQ(Radius(bomb), 0.01f) << "it can no longer be hit";
    EXPECT_FALSE(bomb->IsCollidable());
    const Entity* ray = actors->GetEntityAt(kEntityTypeBombBlast, 0);
    EXPECT_EQ(ray->m_position, bomb->m_position);
    // The level is the height above the bottom of the screen, 30 + 160 = 190 for this bomb.
    EXPECT_GT(GetHighestBombLevel(), 0.0f) << "an exploded bomb still counts for the fuse";
}

TEST_F(BombSliceTest, AChallengeCutBombThrowsNoRaysAndDropsOutOfTheScreenWithItsOwnMotion)
{
    gameWork.gameMode = 1;
    CreateModeControl();
    Bomb* bomb = ThrowBomb(Vector3(0.0f, 60.0f, 0.0f), Vector3(3.0f, 4.0f, 0.0f));
    bomb->Slice(bomb, 0, 0, nullptr);
    Run(1.0f / 60.0f);
    // One frame of gravity 12 takes 12/60 = 0.2 from the upward 4. The cut leaves the bomb's own
    // velocity in place, unlike a menu bomb's, which is replaced.
    EXPECT_NEAR(bomb->m_velocity.y, 3.8f, 1e-4f) << "still under its gravity";
    EXPECT_NEAR(bomb->m_position.x, 3.0f, 1e-4f);
    int frames = 1;
    while (Alive(bomb) && frames < 600)
    {
        Run(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_FALSE(Alive(bomb));
    EXPECT_LT(bomb->m_position.y, -160.0f);
    EXPECT_EQ(actors->GetCount(kEntityTypeBombBlast), 0u);
    // -10000 is the answer when no bomb counts, well below the level of any bomb on the screen.
    EXPECT_EQ(GetHighestBombLevel(), -10000.0f) << "a bomb hit in a challenge is harmless";
}

TEST_F(BombSliceTest, AMenuBombCutTwiceRunsItsCallbackOnceAndItsOwnerForgetsItWhenItGoes)
{
    struct Menu
    {
        int slices = 0;
        Bomb* bomb = nullptr;
        void OnSlice() { ++slices; }
    } menu;
    for (const bool released : {false, true})
    {
        menu.slices = 0;
        Bomb* bomb = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
        bomb->SetMoving(false);
        // The bomb is given the address of the owner's pointer, not its value, so it can set that
        // pointer to null when it goes. The owner's variable has to live at least as long as the
        // bomb uses it.
        bomb->SetMenuItem(Bomb::MenuSliceCallback(Vellum::MakeCallee(&menu, &Menu::OnSlice)), &menu.bomb);
        menu.bomb = bomb;
        EXPECT_EQ(bomb->m_spinSpeed[0], 2);
        EXPECT_EQ(bomb->m_spinAngle[1], 45);
        // The first cut has no slicer and still runs the callback; the second finds the bomb
        // already exploded and must not run it again.
        bomb->Slice(nullptr, 0, 0, nullptr);
        bomb->Slice(bomb, 0, 0, nullptr);
        EXPECT_EQ(menu.slices, 1);
        EXPECT_TRUE(s_hits.empty()) << "a menu bomb ends no game";
        // The knock is random, so only its range can be checked: sideways from -5 up to but not
        // including 5, and upwards from 0 up to but not including 5.
        EXPECT_GE(bomb->m_velocity.x, -5.0f);
        EXPECT_LT(bomb->m_velocity.x, 5.0f);
        EXPECT_GE(bomb->m_velocity.y, 0.0f);
        EXPECT_LT(bomb->m_velocity.y, 5.0f);
        EXPECT_TRUE(bomb->m_moving) << "knocked off, it falls";
        if (released)
        {
            // A bomb can go in two ways, removed by the manager or killed, and both have to clear
            // the owner's pointer.
            actors->RemoveEntity(bomb);
        }
        else
        {
            bomb->Kill();
        }
        EXPECT_EQ(menu.bomb, nullptr) << (released ? "released" : "killed");
    }
    // A bomb killed while its owner points at another keeps the owner's pointer.
    Bomb* other = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Bomb* first = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // The bomb clears the owner's pointer only while it still points at that bomb. Otherwise an
    // old menu bomb going away would make the owner lose its replacement.
    first->SetMenuItem(Bomb::MenuSliceCallback(), &menu.bomb);
    menu.bomb = other;
    first->Kill();
    EXPECT_EQ(menu.bomb, other);
    first->Slice(nullptr, 0, 0, nullptr); // an empty callback is not run
}

TEST_F(BombSliceTest, ARayGrowsFromTwoAndAHalfByFiftyToAHundredAndFiftyTwoAndAHalfBy7550AndGoesAfterThreeSeconds)
{
    auto* ray = static_cast<BombBlast*>(actors->CreateEntity(kEntityTypeBombBlast));
    ASSERT_NE(ray, nullptr);
    ray->m_position = Vector3(5.0f, 6.0f, 0.0f);
    ray->Init(0, 0, 0);
    // Init picks a new direction each time, so the test checks the lengths of the two vectors and,
    // by their dot product, the right angle between them, but no single coordinate.
    EXPECT_NEAR(ray->GetHalfWidth().Length(), 2.5f, 1e-3f);
    EXPECT_NEAR(ray->GetLength().Length(), 50.0f, 1e-3f);
    EXPECT_NEAR(Normalised(ray->GetHalfWidth()).x * Normalised(ray->GetLength()).x +
                    Normalised(ray->GetHalfWidth()).y * Normalised(ray->GetLength()).y,
                0.0f, 0.01f)
        << "the length runs across the width";
    // Over 3 s the half-width gains 150 and the length 7500, which is 50 and 2500 a second on
    // average. The ray goes only when its age is above 3 s, so the extra 0.01 s is what removes
    // it.
    Run(0.1f, 30);
    EXPECT_TRUE(Alive(ray)) << "3 s, but no more than that yet";
    EXPECT_NEAR(ray->GetHalfWidth().Length(), 152.5f, 0.05f);
    EXPECT_NEAR(ray->GetLength().Length(), 7550.0f, 1.0f);
    Run(0.01f);
    EXPECT_EQ(actors->GetCount(kEntityTypeBombBlast), 0u) << "recycled once older than 3 s";

    // Its wedge: wide at the far end, a quarter of the width at the bomb.
    ray = static_cast<BombBlast*>(actors->CreateEntity(kEntityTypeBombBlast));
    // The z of 7 is there to show that the vertices are written at z 0 whatever the ray's own
    // depth.
    ray->m_position = Vector3(5.0f, 6.0f, 7.0f);
    ray->Init(0, 0, 0);
    Vellum::ImmediateVertex v[BombBlast::kVerticesPerRay];
    ray->FillVertices(v);
    const Vector3 w = ray->GetHalfWidth(), l = ray->GetLength();
    // Two triangles share the edge from the far left corner to the near right one. With a
    // half-width of 2.5 at the start, the wedge is 5 wide at the far end and 1.25 at the bomb.
    const Vector3 expected[6] = {Vector3(5, 6, 0) + w + l, Vector3(5, 6, 0) - w + l, Vector3(5, 6, 0) + w * 0.25f,
                                 Vector3(5, 6, 0) + w * 0.25f, Vector3(5, 6, 0) - w + l, Vector3(5, 6, 0) - w * 0.25f};
    // u runs across the ray, and v runs from 0 at the far end to 1 at the bomb.
    const float uv[6][2] = {{1, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 0}, {0, 1}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(v[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(v[i].y, expected[i].y, 1e-4f) << i;
        EXPECT_EQ(v[i].z, 0.0f) << i;
        EXPECT_EQ(v[i].u, uv[i][0]) << i;
        EXPECT_EQ(v[i].v, uv[i][1]) << i;
        EXPECT_EQ(v[i].r + v[i].g + v[i].b + v[i].a, 4.0f * 255.0f) << i;
    }
}

TEST_F(BombSliceTest, TheModuleFunctionsCountKillAndLevelTheBombs)
{
    Bomb* waiting = ThrowBomb(Vector3(0.0f, -150.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    Bomb* purple = ThrowBomb(Vector3(0.0f, -100.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    purple->SetVariant(1);
    Bomb* flying = ThrowBomb(Vector3(0.0f, 40.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Bomb* exploded = ThrowBomb(Vector3(0.0f, -20.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    // This bomb is cut before its delay is over, which makes it exploded without ever having
    // launched. There is no slicer, so s_hits stays empty for the check further down.
    exploded->Slice(nullptr, 0, 0, nullptr);
    Bomb* menu = ThrowBomb(Vector3(0.0f, 150.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    menu->SetMenuItem(Bomb::MenuSliceCallback(), nullptr);

    struct Count
    {
        int variant;
        bool byVariant;
        int expected;
    };
    // By variant, the count takes in waiting, flying, exploded and menu bombs alike, and -1 is
    // counted as variant 0. Without the variant only the waiting and the purple bomb count: the
    // exploded one no longer waits.
    const Count counts[] = {{0, true, 4}, {1, true, 1}, {-1, true, 4}, {2, true, 0}, {0, false, 2}};
    for (const Count& c : counts)
    {
        EXPECT_EQ(CountBombs(c.variant, c.byVariant), c.expected) << c.variant << " " << c.byVariant;
    }
    EXPECT_FLOAT_EQ(GetHighestBombLevel(), 200.0f) << "the menu bomb at 150 does not count; 160 + 40";
    {
        VellumTest::ReportCapture capture;
        // A variant out of range is reported and falls back to 0.
        purple->SetVariant(7);
        EXPECT_EQ(purple->GetVariant(), 0);
        EXPECT_FALSE(capture.Reports().empty());
        // Purple goes back to variant 1, or the later count of that variant would be 0 even if the
        // kill had failed.
        purple->SetVariant(1);
    }

    KillUnlaunchedBombs();
    EXPECT_FALSE(Alive(waiting));
    EXPECT_FALSE(Alive(purple));
    EXPECT_TRUE(Alive(exploded)) << "an exploded bomb is not waiting";
    EXPECT_TRUE(Alive(flying));
    // No frame runs between the kills and these counts, so a killed bomb has to drop out of them
    // at once.
    EXPECT_EQ(CountBombs(0, false), 0);
    EXPECT_EQ(CountBombs(1, true), 0) << "killed bombs are out of play";

    MakeAllBombsUncuttable();
    flying->Slice(flying, 0, 0, nullptr);
    EXPECT_FALSE(flying->IsExploded());
    EXPECT_TRUE(s_hits.empty());

    actors->KillAllOfType(kEntityTypeBomb);
    Run(0.0f);
    EXPECT_EQ(GetHighestBombLevel(), -10000.0f);
}
} // namespace

// The defuse path: a cut never defuses a bomb in this game; a defused bomb counts for "bombs_defused" and
// flies on harmless, beyond any later cut.
TEST_F(BombSliceTest, ADefusedBombCountsAndFliesOnHarmlessButNoCutDefusesOne)
{
    CreateModeControl();
    Bomb* cut = ThrowBomb(Vector3(-40.0f, 30.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(cut->CanBeDefused());
    cut->Slice(cut, 0, 0, nullptr);
    EXPECT_TRUE(cut->IsExploded()) << "a cut sets it off";
    EXPECT_EQ(save.GetStat("bombs_defused"), 0);

    Bomb* bomb = ThrowBomb(Vector3(40.0f, 30.0f, 0.0f), Vector3(1.0f, 2.0f, 0.0f));
    // Defuse is called directly because CanBeDefused answers false and a cut therefore never takes
    // this path.
    bomb->Defuse();
    EXPECT_EQ(save.GetStat("bombs_defused"), 1);
    EXPECT_TRUE(bomb->IsHarmless());
    EXPECT_FALSE(bomb->CanBeKnocked());
    bomb->Slice(bomb, 0, 0, nullptr);
    EXPECT_FALSE(bomb->IsExploded()) << "no later cut reaches it";
    EXPECT_EQ(s_hits.size(), 1u) << "only the first bomb's cut";
}

// A bomb the player throws: its sound plays, it waits at its point with the warning over it, then flies.
TEST_F(BombSliceTest, APlayerThrownBombWaitsAtItsPointThenFlies)
{
    Bomb* bomb = LaunchPlayerBomb(Vector3(20.0f, -150.0f, 0.0f), Vector3(0.0f, 8.0f, 0.0f));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(Played("player-bomb-launch"), 1u);
    EXPECT_FLOAT_EQ(bomb->m_launchDelay, kPlayerBombWarning);
    EXPECT_TRUE(bomb->m_playerBomb);
    // These steps need kPlayerBombWarning to lie between 0.4 and 0.7 s: the bomb must still wait
    // after four frames and have launched by the seventh. A change to that constant may need other
    // steps here.
    Run(0.1f, 4);
    EXPECT_EQ(bomb->m_position, Vector3(20.0f, -150.0f, 0.0f)) << "still waiting";
    Run(0.1f, 3);
    EXPECT_GT(bomb->m_position.y, -150.0f) << "on its way";
}
