// The background control: its placement over the background's offset and the target offset it sets.
#include "game/components/componentbackgroundcontrol.h"
#include "game/core/screencache.h"
#include "tests/game/components/componenttesting.h"

using namespace Pulpstrike;

namespace
{
class BackgroundControlTest : public PulpstrikeTest::GameComponentTest
{
protected:
    // The listeners are plain functions without access to the fixture, so what they see is kept in
    // statics. These outlast a test, which is why each test resets its own before adding the
    // listener.
    static inline bool s_seenHandled = false;
    static inline int s_positionChanges = 0;
    static void SeeHandled(Vellum::Component*, const Vellum::UIPropertyMapEntryGeneric*, bool& handled)
    {
        // Once true it stays true, so later changes that nobody handles do not wipe out the one
        // that was.
        s_seenHandled = s_seenHandled || handled;
    }
    static void CountPositionChanges(Vellum::Component*, const Vellum::UIPropertyMapEntryGeneric* entry, bool&)
    {
        s_positionChanges += entry->GetName() == "position" ? 1 : 0;
    }

    // The default height of 100 is what the wanted positions build on: centred in 320 it gives y =
    // 110. The caller deletes the control or leaves it to the screen.
    ComponentBackgroundControl* MakeControl(float height = 100.0f)
    {
        auto* control = Make<ComponentBackgroundControl>(screen, "backgroundControl", "ComponentBackgroundControl");
        control->SetProperty<float>("height", height);
        // The first update brings its world scale up to date.
        control->Update(0.0f);
        control->Update(0.0f);
        return control;
    }
};
} // namespace

TEST_F(BackgroundControlTest, PlacesItselfRelativeToTheCurrentOffsetAndMovesTheTargetByItsScale)
{
    // The target offset is base + (target - base) * moveScale, so 0 + 400 * 0.5 = 200 in the
    // second row. The position is target - current, with 110 added to y: the last row gives 40 +
    // 110 = 150.
    const struct
    {
        Vector2 current;
        Vector2 target;
        float moveScale;
        Vector2 wantedTargetOffset;
        Vector3 wantedPosition;
    } cases[] = {
        // At the current offset: x 0, y (320 - 100) / 2.
        {{50.0f, 20.0f}, {50.0f, 20.0f}, 1.0f, {50.0f, 20.0f}, {0.0f, 110.0f, 0.0f}},
        {{0.0f, 0.0f}, {400.0f, 0.0f}, 0.5f, {200.0f, 0.0f}, {400.0f, 110.0f, 0.0f}},
        {{0.0f, 0.0f}, {300.0f, 0.0f}, 0.0f, {0.0f, 0.0f}, {300.0f, 110.0f, 0.0f}},
        // A negative scale moves the content and leaves the background's target alone.
        {{0.0f, 0.0f}, {300.0f, 40.0f}, -1.0f, {-7.0f, -7.0f}, {300.0f, 150.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.moveScale);
        // Set before the control is made and its base offset reset, since the base is taken from
        // this value.
        gameWork.backgroundLast = c.current;
        ComponentBackgroundControl* control = MakeControl();
        control->ResetBaseOffset();
        control->SetProperty<float>("movescale", c.moveScale);
        control->SetProperty<Vector2>("backgroundtarget", c.target);
        // Written after the properties, because changing the target sets this offset too. If -7 is
        // still there after the update, the control left it alone, as the row with the negative
        // scale wants.
        gameWork.backgroundCurrent = Vector2(-7.0f, -7.0f);
        control->Update(0.0f);
        EXPECT_EQ(gameWork.backgroundCurrent.x, c.wantedTargetOffset.x);
        EXPECT_EQ(gameWork.backgroundCurrent.y, c.wantedTargetOffset.y);
        EXPECT_EQ(control->GetPosition().x, c.wantedPosition.x);
        EXPECT_EQ(control->GetPosition().y, c.wantedPosition.y);
        Delete(control);
    }
}

TEST_F(BackgroundControlTest, AChangedTargetIsHandledByResettingTheRestingAndTargetOffsets)
{
    ComponentBackgroundControl* control = MakeControl();
    s_seenHandled = false;
    // Added after MakeControl, so the change of height made there does not reach the listener.
    control->m_onPropertyChangedEvent.Add(Vellum::UIEvent3<Vellum::Component*, const Vellum::UIPropertyMapEntryGeneric*,
                                                           bool&>::Listener(&SeeHandled));
    control->SetProperty<Vector2>("backgroundtarget", Vector2(300.0f, 0.0f));
    EXPECT_TRUE(s_seenHandled);
    // Both offsets jump to the new target as soon as the property is set, before any update.
    EXPECT_EQ(gameWork.backgroundReset.x, 300.0f);
    EXPECT_EQ(gameWork.backgroundCurrent.x, 300.0f) << "the change's reset";
    control->Update(0.0f);
    EXPECT_EQ(gameWork.backgroundCurrent.x, 0.0f) << "movescale 0: back to the base offset";
    // The control still sits at its target: the scale affects the background's offset, not the
    // control's own place.
    EXPECT_EQ(control->GetPosition().x, 300.0f);
}

TEST_F(BackgroundControlTest, APositionAlreadyRightIsNotSetAgain)
{
    ComponentBackgroundControl* control = MakeControl();
    // Zeroed once the control has settled, so that only changes from the updates below are
    // counted.
    s_positionChanges = 0;
    control->m_onPropertyChangedEvent.Add(Vellum::UIEvent3<Vellum::Component*, const Vellum::UIPropertyMapEntryGeneric*,
                                                           bool&>::Listener(&CountPositionChanges));
    control->Update(0.0f);
    control->Update(0.0f);
    EXPECT_EQ(s_positionChanges, 0);
    // Moving the background by 10 shifts the wanted x by as much. One update must report this as
    // one change, not one for each axis.
    gameWork.backgroundLast = Vector2(10.0f, 0.0f);
    control->Update(0.0f);
    EXPECT_EQ(s_positionChanges, 1) << "a real move is set";
}

TEST_F(BackgroundControlTest, TheScreenCacheResetsACachedControlsBaseOffset)
{
    ComponentBackgroundControl* control = MakeControl();
    gameWork.backgroundLast = Vector2(80.0f, 0.0f);
    ComponentBackgroundControl::ResetCachedControl(control, gameWork.backgroundLast);
    EXPECT_EQ(control->GetBaseOffset().x, 80.0f);
    // Neither a null pointer nor a component of another class, here the screen itself, may upset
    // the call; there is no result to check beyond getting through.
    ComponentBackgroundControl::ResetCachedControl(nullptr, gameWork.backgroundLast);
    ComponentBackgroundControl::ResetCachedControl(screen, gameWork.backgroundLast);
}
