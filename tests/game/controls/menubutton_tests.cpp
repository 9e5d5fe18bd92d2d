// Menu buttons over real fruit and bombs: the grow-in over 0.15 s, the slice through the fruit's own cut that
// calls the action once and shrinks the button away, taps of plain buttons, the back event on a bomb, the
// two-pass drawing with its starburst, and the cases without an entity or a picture.
#include "tests/game/entities/fruittesting.h"
#include "tests/game/hud/hudrecorder.h"

#include "engine/math/enginemath_common.h"
#include "game/controls/menubutton.h"
#include "game/entities/bomb.h"
#include "game/gametask/inputactions.h"
#include "game/hud/hud.h"

#include <gtest/gtest.h>

#include <memory>

using Pulpstrike::gameWork;
using Pulpstrike::MenuButton;

namespace
{
// Nine of these steps make up the 0.15 s of the grow-in, so a test that wants a full-grown button
// runs at least that many frames.
constexpr float kStep = 1.0f / 60.0f;

// The HUD under test is a member and gameWork only borrows its address, so TearDown has to drop
// that pointer before the fixture goes. The buttons call back into the fixture, where slices and
// taps count the two actions apart.
class MenuButtonTest : public PulpstrikeTest::FruitPlayTest
{
protected:
    void SetUp() override
    {
        FruitPlayTest::SetUp();
        gameWork.roundOver = true;
        gameWork.menuTransition = -1.0f;
        gameWork.hud = &hud;
        // Every slot starts as up, so a test only sets the touches it uses and no press is left
        // over from elsewhere.
        for (Vector3& touch : gameWork.touches)
        {
            touch = Vector3(0.0f, 0.0f, Pulpstrike::kTouchUp);
        }
    }
    void TearDown() override
    {
        // The buttons go first, while gameWork.hud is still set and before the base class tears
        // down what lies under their entities.
        hud.Clear();
        gameWork.hud = nullptr;
        gameWork.cancelRequested = false;
        // The pictures belong to the class and not to one button, so without this reset one test's
        // textures would carry over into the next.
        MenuButton::SetTextures(nullptr, nullptr, nullptr);
        for (Vector3& touch : gameWork.touches)
        {
            touch = Vector3(0.0f, 0.0f, Pulpstrike::kTouchUp);
        }
        FruitPlayTest::TearDown();
    }
    // A fruitType of -1 gives a plain button, and MAX_FRUIT_TYPES gives a bomb. A zero size makes
    // a button with an entity derive its size from it. The tests never delete the button: once the
    // HUD has dropped it, the returned pointer may only be compared, as with hud.Contains.
    MenuButton* Add(int fruitType, Vector3 size = Vector3(0.0f, 0.0f, 0.0f), Vector3 position = Vector3(0.0f, 0.0f, 0.0f))
    {
        auto* button = new MenuButton(Vellum::SmartPtr<Vellum::Texture>(), position,
                                      MenuButton::Action(Vellum::MakeCallee(this, &MenuButtonTest::OnSlice)),
                                      fruitType, size, MenuButton::Action(Vellum::MakeCallee(this, &MenuButtonTest::OnTap)));
        // Init comes before the first frame, so callers can read the entity and the derived size
        // straight after Add.
        button->Init();
        hud.AddControl(button, false);
        return button;
    }
    // One game frame: the HUD, then the entities.
    void Frame(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            hud.Update(kStep);
            Run(kStep);
            // A press or release lasts one frame: afterwards Pressed ages to Held and Released to
            // Up. Tests that call hud.Update directly skip this and must change the states
            // themselves.
            for (Vector3& touch : gameWork.touches)
            {
                touch.z = touch.z == Pulpstrike::kTouchPressed ? Pulpstrike::kTouchHeld
                                                                : (touch.z == Pulpstrike::kTouchReleased ? Pulpstrike::kTouchUp : touch.z);
            }
        }
    }
    void OnSlice() { ++slices; }
    void OnTap() { ++taps; }

    Pulpstrike::HUD hud;
    int slices = 0;
    int taps = 0;
};

TEST_F(MenuButtonTest, AFruitButtonGrowsInOverAFifteenthOfASecondTimesTheSineCurve)
{
    MenuButton* button = Add(kApple);
    auto* fruit = static_cast<Pulpstrike::Fruit*>(button->GetEntity());
    ASSERT_NE(fruit, nullptr);
    EXPECT_TRUE(fruit->m_isMenuFruit);
    EXPECT_EQ(button->m_scale, Vector3(0.0f, 0.0f, 0.0f));
    const Vector3 size = button->m_size;
    ASSERT_GT(size.x, 0.0f) << "derived from the fruit's scale";
    // Read before the first frame, when the fruit still has its full scale although the button's
    // own is zero; the fruit must be back at this value once grown.
    const Vector3 fruitScale = fruit->m_scale;

    struct Case
    {
        int updates;
        int angle;
    };
    // The angle gains 1820 a frame, so 4 updates give 7280 and 9 give 16380, where it stops: 12
    // updates give the same.
    const Case cases[] = {{1, 1820}, {4, 7280}, {8, 14560}, {9, 16380}, {12, 16380}};
    int done = 0;
    for (const Case& c : cases)
    {
        // The cases hold running totals, so only the difference is run: 1, 3, 4, 1 and 3 frames.
        Frame(c.updates - done);
        done = c.updates;
        EXPECT_EQ(button->GetAppearAngle(), c.angle);
        // Dividing by the sine at the final angle makes the last factor exactly 1, which is why
        // the full-grown scale can be compared with size for equality.
        const float expected = Vellum::SinIdx(Vellum::u16(c.angle)) / Vellum::SinIdx(16380);
        EXPECT_NEAR(button->m_scale.x, size.x * expected, 1e-3f) << c.updates;
    }
    EXPECT_EQ(button->m_scale, size);
    EXPECT_NEAR(fruit->m_scale.x, fruitScale.x, 1e-5f) << "the fruit grew with the button";
    EXPECT_NEAR(fruit->m_position.x, 0.0f, 1e-4f);

    MenuButton* paused = Add(kPlum);
    // A pause change jumps the grow-in to its end. One frame alone would only bring the angle to
    // 1820.
    paused->OnPauseChanged();
    Frame();
    EXPECT_EQ(paused->m_scale, paused->m_size);
}

TEST_F(MenuButtonTest, SlicingTheFruitCallsTheActionOnceScattersTheOthersAndShrinksTheButtonAway)
{
    MenuButton* button = Add(kApple);
    MenuButton* other = Add(kPlum, Vector3(0.0f, 0.0f, 0.0f), Vector3(100.0f, 0.0f, 0.0f));
    Frame(12);
    // Both fruits are fetched before the cut, because the button lets go of its entity afterwards.
    auto* fruit = static_cast<Pulpstrike::Fruit*>(button->GetEntity());
    auto* otherFruit = static_cast<Pulpstrike::Fruit*>(other->GetEntity());
    const Vector3 stroke(1.0f, 0.2f, 0.0f);
    fruit->Slice(nullptr, 0, 0, &stroke);
    // Waits for the button to release its fruit. The limit of 30 frames turns a button that never
    // does into a failed check, not an endless loop.
    for (int i = 0; i < 30 && button->GetEntity() != nullptr; ++i)
    {
        Frame();
    }
    EXPECT_EQ(button->GetEntity(), nullptr);
    // The count stays at 1 although the other fruit is broken up too: being scattered does not run
    // that button's action.
    EXPECT_EQ(slices, 1);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(otherFruit->IsPiece()) << "the other menu fruit flies off";
    // It shrinks over 0.15 s and goes; the cut fruit flies on as an ordinary entity.
    Frame(9);
    EXPECT_FALSE(hud.Contains(button));
    Frame(60);
    EXPECT_EQ(slices, 1);
}

TEST_F(MenuButtonTest, APlainButtonIsTappedByAPressAndReleaseInsideItsRectangle)
{
    // The 40 x 20 button spans x 30 to 70 and y 40 to 60. The later point (74, 64) is 4 units
    // beyond it on both axes and still counts as inside, so the area for a held touch reaches past
    // the drawn size.
    MenuButton* button = Add(-1, Vector3(40.0f, 20.0f, 0.0f), Vector3(50.0f, 50.0f, 0.0f));
    EXPECT_EQ(button->m_scale, button->m_size);
    struct Step
    {
        float x, y, state;
    };
    // Pressed inside, dragged out (drawn full size) and back in (drawn at 0.95), released: one tap.
    const Step steps[] = {{50.0f, 50.0f, Pulpstrike::kTouchPressed}, {200.0f, 50.0f, Pulpstrike::kTouchHeld},
                          {74.0f, 64.0f, Pulpstrike::kTouchHeld}, {74.0f, 64.0f, Pulpstrike::kTouchReleased}};
    const float scales[] = {0.95f, 1.0f, 0.95f, 0.95f};
    for (int i = 0; i < 4; ++i)
    {
        // Each step overwrites the whole slot, including the state that Frame aged after the step
        // before. Slot 3 shows that the button does not look at the first touch only.
        gameWork.touches[3] = Vector3(steps[i].x, steps[i].y, steps[i].state);
        Frame();
        EXPECT_FLOAT_EQ(button->m_scale.x, 40.0f * scales[i]) << i;
    }
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(slices, 1) << "a plain button's action runs on activation";
    // A touch already down when it comes in is not followed.
    gameWork.touches[3] = Vector3(50.0f, 50.0f, Pulpstrike::kTouchHeld);
    Frame();
    gameWork.touches[3].z = Pulpstrike::kTouchReleased;
    Frame();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(hud.Contains(button)) << "a plain button never leaves by itself";
}

TEST_F(MenuButtonTest, TheBackEventSlicesABackButtonsBombWhichCallsTheAction)
{
    // The first value past the fruit types selects the bomb, so the entity can be cast to Bomb.
    MenuButton* button = Add(Pulpstrike::MAX_FRUIT_TYPES);
    auto* bomb = static_cast<Pulpstrike::Bomb*>(button->GetEntity());
    ASSERT_NE(bomb, nullptr);
    EXPECT_FLOAT_EQ(button->m_size.x, 100.0f) << "twice the bomb size, 50 when the list gives none";
    button->m_isBackButton = true;
    Frame(10);
    // The request is up for one frame only and must be lowered by hand, since Frame ages touches
    // but not this flag.
    gameWork.cancelRequested = true;
    Frame();
    gameWork.cancelRequested = false;
    EXPECT_EQ(slices, 1);
    Frame(12);
    EXPECT_FALSE(hud.Contains(button));
    EXPECT_EQ(slices, 1);
}

TEST_F(MenuButtonTest, AKilledEntityIsForgottenAndCloseKillsTheEntityEvenWhenLocked)
{
    MenuButton* button = Add(kKiwi);
    // Three of nine frames leave the button still growing, so the fruit is lost in the middle of
    // the grow-in.
    Frame(3);
    auto* fruit = static_cast<Pulpstrike::Fruit*>(button->GetSpawnedEntity());
    fruit->Kill(false);
    // No frame has run since the kill: the button must drop its pointer at once, or it would hold
    // a dead entity until the next update.
    EXPECT_EQ(button->GetSpawnedEntity(), nullptr);
    Frame(12);
    EXPECT_FALSE(hud.Contains(button)) << "without its fruit the button shrinks away";

    MenuButton* locked = Add(kPlum);
    locked->m_locked = true;
    // Kept here because the button forgets its entity in Close, and the check on whether it lives
    // needs the address.
    Pulpstrike::Entity* entity = locked->GetSpawnedEntity();
    EXPECT_FALSE(locked->Close());
    EXPECT_FALSE(Alive(entity)) << "killed although the button stays";
    EXPECT_EQ(locked->GetSpawnedEntity(), nullptr);
    // Nothing is checked after this frame; a locked button without its entity just has to get
    // through an update.
    Frame();
}

TEST_F(MenuButtonTest, StarburstAtClockZeroHasItsBrightestRayFirstAndAFloorOfSixtyFour)
{
    PulpstrikeTest::HUDRecorder recorder;
    auto highlight = PulpstrikeTest::MakeSizedTexture(1, 1);
    MenuButton::SetTextures(nullptr, highlight, nullptr);
    MenuButton* button = Add(-1, Vector3(40.0f, 40.0f, 0.0f));
    button->SetHighlight(true);
    const Vector3 white(1.0f, 1.0f, 1.0f);
    button->Draw(&white);
    // Eight rays of two triangles each make 48 vertices, so ray n starts at vertex 6n.
    ASSERT_EQ(recorder.triangles.size(), 48u);
    EXPECT_EQ(recorder.triangleTextures[0], highlight.Get());
    // Going backwards from ray 0 the level falls by 32 a ray: 224, then 192 for ray 7, 160 for ray
    // 6, down to 64 for ray 3. Rays 2 and 1 would get 32 and 0 and are lifted to the floor of 64.
    const int levels[8] = {224, 64, 64, 64, 96, 128, 160, 192};
    for (int ray = 0; ray < 8; ++ray)
    {
        for (int v = 0; v < 6; ++v)
        {
            EXPECT_EQ(recorder.triangles[ray * 6 + v].r, float(levels[ray])) << ray;
            EXPECT_EQ(recorder.triangles[ray * 6 + v].a, 200.0f);
        }
    }
    // Ray 0 points along +x: its outer corners at 0.5, its inner ones at 0.3.
    EXPECT_NEAR(recorder.triangles[0].x, 0.5f, 1e-3f);
    EXPECT_NEAR(recorder.triangles[2].x, 0.3f, 1e-3f);
    EXPECT_FLOAT_EQ(recorder.triangleWorlds[0].m[0], 30.0f) << "three quarters of the height";

    // One second on, the brightest ray is ray 1.
    button->Update(1.0f / 8.0f);
    button->Draw(&white);
    // Vertex 6 is the first one of ray 1, which stood at the floor of 64 at clock zero.
    EXPECT_EQ(recorder.triangles[6].r, 224.0f);
}

TEST_F(MenuButtonTest, TwoPassDrawingDrawsTheBackingFirstAndWhatItHasWithoutPictures)
{
    PulpstrikeTest::HUDRecorder recorder;
    auto backing = PulpstrikeTest::MakeSizedTexture(1, 1);
    // Only the backing gets a picture. The badge and the starburst are switched on below without
    // one, so the second pass has to skip both.
    MenuButton::SetTextures(backing, nullptr, nullptr);
    MenuButton* button = Add(kApple);
    button->SetNewBadge(true);
    button->SetHighlight(true);
    Frame(12);
    button->PreDraw(kStep);
    hud.Draw(64);
    ASSERT_EQ(recorder.quads.size(), 1u);
    EXPECT_EQ(recorder.quads[0].texture, backing.Get());
    EXPECT_EQ(recorder.quads[0].colour.a, 255);
    EXPECT_FLOAT_EQ(std::fabs(recorder.quads[0].Width()), button->m_scale.x * 1.125f);
    EXPECT_FLOAT_EQ(recorder.quads[0].Z(), -5500.0f);
    // The first pass moves the button on to layer 128, which is how the next hud.Draw finds it
    // again.
    EXPECT_EQ(button->GetLayerMask(), 128u);
    // The second pass has no badge or starburst picture and no label: nothing more, and no failure.
    hud.Draw(128);
    EXPECT_EQ(recorder.quads.size(), 1u);
    EXPECT_TRUE(recorder.triangles.empty());

    // At appear angle 0 the backing is fully transparent.
    MenuButton* fresh = Add(kPlum);
    // A step of 0 and no Frame before it keep the appear angle at 0. The quad is still submitted,
    // only with alpha 0.
    fresh->PreDraw(0.0f);
    recorder.Clear();
    const Vector3 white(1.0f, 1.0f, 1.0f);
    fresh->Draw(&white);
    ASSERT_EQ(recorder.quads.size(), 1u);
    EXPECT_EQ(recorder.quads[0].colour.a, 0);
}

TEST_F(MenuButtonTest, ButtonsWithoutAnEntityActPlainAndWithoutASizeAreNeverHit)
{
    actors->DestroyAllEntities();
    // The manager has to be down before Add, because the button asks for its fruit while it is
    // being set up.
    actors->Shutdown(); // the actor manager has nothing to give
    log.Clear();
    MenuButton* sized = Add(kApple, Vector3(30.0f, 30.0f, 0.0f));
    EXPECT_TRUE(sized->IsPlain());
    EXPECT_TRUE(log.MessageContains("MenuButton::SpawnEntity> no fruit"));
    MenuButton* unsized = Add(-1, Vector3(0.0f, 0.0f, 0.0f), Vector3(150.0f, 0.0f, 0.0f));
    gameWork.touches[0] = Vector3(0.0f, 0.0f, Pulpstrike::kTouchPressed);
    gameWork.touches[1] = Vector3(150.0f, 0.0f, Pulpstrike::kTouchPressed);
    // The HUD is updated without Run while the actor manager is down, so the touches are moved on
    // to released by hand.
    hud.Update(kStep);
    gameWork.touches[0].z = Pulpstrike::kTouchReleased;
    gameWork.touches[1].z = Pulpstrike::kTouchReleased;
    hud.Update(kStep);
    // Both buttons were pressed and released at their centres; only the one with a size counts the
    // tap.
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(hud.Contains(sized));
    EXPECT_TRUE(hud.Contains(unsized));
    PulpstrikeTest::HUDRecorder recorder;
    const Vector3 white(1.0f, 1.0f, 1.0f);
    sized->Draw(&white);
    unsized->Draw(&white);
    EXPECT_TRUE(recorder.quads.empty());
    hud.Clear();
    // The manager is started again with its create delegate, so that TearDown finds it running as
    // after the other tests.
    actors->Init(Pulpstrike::kEntityTypeCount, 0x2000);
    actors->SetCreateDelegate(Pulpstrike::ActorManager::CreateDelegate(&Pulpstrike::CreateGameEntity));
}

TEST_F(MenuButtonTest, AddOnsFollowTheButtonAndAreFinishedBeforeItGoes)
{
    MenuButton* button = Add(-1, Vector3(40.0f, 40.0f, 0.0f), Vector3(10.0f, 20.0f, 0.0f));
    button->AddAddOn(PulpstrikeTest::MakeSizedTexture(1, 1), nullptr, 0.0f, 90.0f, Vector3(10.0f, 0.0f, 0.0f),
                     Vector3(8.0f, 8.0f, 0.0f), Colour(255, 255, 255, 255), 1);
    ASSERT_EQ(button->GetAddOns().size(), 1u);
    Pulpstrike::HUDControl3d* addOn = button->GetAddOns().front().control;
    Frame();
    // The add-on's offset is added to the button's position: (10, 20) plus (10, 0).
    EXPECT_EQ(addOn->m_position, Vector3(20.0f, 20.0f, 0.0f));
    EXPECT_EQ(addOn->m_scale, Vector3(8.0f, 8.0f, 0.0f));
    // The rotation starts at 0 and turns by 90 a second, so one frame of 1/60 s gives 1.5.
    EXPECT_FLOAT_EQ(addOn->m_rotation, 1.5f);
    // The add-on is finished and unbound first, so its removal never reaches the deleted button.
    button->m_finished = true;
    hud.Update(kStep);
    hud.Update(kStep);
    EXPECT_FALSE(hud.Contains(button));
    // The add-on is a HUD control of its own, so the list is only empty when it has left as well
    // as the button.
    EXPECT_TRUE(hud.GetControls().empty());
}

TEST(TintToColour, IsOpaqueWhiteTimesTheTintsClampedAndReportsNull)
{
    const Vector3 tints(0.5f, 2.0f, -1.0f);
    // Half of 255 is 127.5 and is cut to 127; 2.0 and -1.0 are clamped to 255 and 0.
    EXPECT_EQ(Pulpstrike::TintToColour(&tints), Colour(127, 255, 0, 255));
    // The capture has to exist before the null call, or the report would not land in it.
    VellumTest::ReportCapture capture;
    EXPECT_EQ(Pulpstrike::TintToColour(nullptr), Colour(255, 255, 255, 255));
    EXPECT_TRUE(capture.HasCondition("tints"));
}
} // namespace
