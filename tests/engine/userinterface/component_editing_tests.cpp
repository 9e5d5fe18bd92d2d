// The component's side of the editor's edits: refreshing, renaming and dropping running animations after
// their definitions changed, the editor's play and halt, reloading from the loaded data, editability and a
// property read as text; and keyframe times.
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/keyframetime.h"
#include "tests/engine/userinterface/editortesting.h"

#include <cmath>
#include <limits>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Fixture whose tests edit a definition and then look at the running animation made from it. Faded
// supplies both sides, FadeOf reaches the definition side, and Alpha reads the property that the
// animation drives, so a test can tell whether the edit got through to the component.
class ComponentEditingTest : public VellumTest::EditorLinkTest
{
protected:
    // A component with the float "alpha" and loaded data holding "fade" under "~base" (the current SKU
    // "~tall" falls back to it): alpha 0 at 0 ms to 1 at 2000 ms, linear.
    Component* Faded(Component* parent, const char* id)
    {
        Component* component = Add(parent, id);
        component->AddProperty<float>("alpha", 0.0f);
        ComponentInstantiationDefinition* loaded = ComponentInstantiationDefinition::Create();
        loaded->AddAnimation("fade", "~base");
        ComponentInstantiationAnimation* fade = FadeOf(loaded);
        fade->AddKeyframe<float>("alpha", 0, 0.0f, 0);
        fade->AddKeyframe<float>("alpha", 2000, 1.0f, 0);
        component->SetLoadedData(loaded);
        // No running animation is added by hand: this refresh creates it from the loaded data, so
        // it has to come after SetLoadedData.
        component->RefreshAnimation("fade");
        return component;
    }
    static ComponentInstantiationAnimation* FadeOf(ComponentInstantiationDefinition* loaded)
    {
        // FindAnimation hands the result back through the reference. The check is an EXPECT
        // because gtest's ASSERT macros work only in functions returning void; on failure the
        // method still returns.
        ComponentInstantiationAnimation* fade = nullptr;
        EXPECT_TRUE(loaded->FindAnimation("fade", "~base", fade));
        return fade;
    }
    static float Alpha(Component* component) { return component->GetProperty<float>("alpha").GetValue(); }
};
} // namespace

TEST_F(ComponentEditingTest, RefreshKeepsTheTimeAndShowsTheEditedKeyframes)
{
    Component* panel = Faded(manager.GetRoot(), "panel");
    ASSERT_NE(panel->FindAnimation("fade"), nullptr);
    // The time is given in seconds. 1.25 s of the 2 s ramp from 0 to 1 gives 1.25 / 2 = 0.625.
    panel->SetAnimationTime("fade", 1.25f, false);
    EXPECT_NEAR(Alpha(panel), 0.625f, 1e-4f);

    // The editor moves the last keyframe's value to 0.5.
    auto& track = FadeOf(panel->GetLoadedData())->GetTracks().GetMap<float>().Find("alpha")->second;
    // Keyframe 1 is the one at 2000 ms. The cast must match the float map the track was taken
    // from, since the value is a member of the typed keyframe.
    static_cast<ComponentInstantiationAnimation::Keyframe<float>&>(track.GetKeyframe(1)).m_value = 0.5f;
    panel->RefreshAnimation("fade");
    // Looked up again after the refresh instead of reusing an earlier pointer, so the test holds
    // whether or not the refresh builds a new object.
    const UIAnimation* fresh = panel->FindAnimation("fade");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetTimeMs(), 1250u);
    // The clock stayed at 1250 ms while the ramp now ends at 0.5, so alpha is 1250 / 2000 * 0.5 =
    // 0.3125. The property is updated by the refresh itself, with no further time step.
    EXPECT_NEAR(Alpha(panel), 0.3125f, 1e-4f);

    // A name the loaded data lacks (for every SKU of the chain) is logged; nothing changes.
    ReportCapture capture;
    panel->RefreshAnimation("missing");
    EXPECT_EQ(capture.Panics(), 0u);
    EXPECT_TRUE(capture.MessageContains("Nothing refreshed"));
    EXPECT_EQ(panel->GetAnimationCount(), 1u);
    EXPECT_EQ(panel->FindAnimation("fade")->GetTimeMs(), 1250u);

    // Without loaded data the same.
    Component* bare = Add(manager.GetRoot(), "bare");
    bare->RefreshAnimation("fade");
    EXPECT_EQ(bare->GetAnimationCount(), 0u);
}

// A rename carries the running state along: time, owner and driven value stay, and the old name
// stops resolving.
TEST_F(ComponentEditingTest, RenameMovesTheRunningAnimationWithItsTime)
{
    Component* panel = Faded(manager.GetRoot(), "panel");
    panel->SetAnimationTime("fade", 0.5f, false);
    panel->RenameAnimation("fade", "appear");
    EXPECT_EQ(panel->FindAnimation("fade"), nullptr);
    UIAnimation* appear = panel->FindAnimation("appear");
    ASSERT_NE(appear, nullptr);
    EXPECT_EQ(panel->GetAnimationCount(), 1u);
    EXPECT_EQ(appear->GetTimeMs(), 500u);
    EXPECT_STREQ(appear->GetName().c_str(), "appear");
    EXPECT_EQ(appear->GetOwner(), panel);
    // 500 ms of 2000 ms on the ramp from 0 to 1 is 0.25, so the rename left the driven property as
    // it was.
    EXPECT_NEAR(Alpha(panel), 0.25f, 1e-4f);

    // Onto a running name: that one is replaced.
    panel->AddAnimation("other", 3, "");
    // The two candidates differ in loop count and time: "other" was added with 3 loops, while the
    // renamed one has loop count 0 and stands at 500 ms. The checks below use this to tell which
    // of them survived.
    panel->RenameAnimation("appear", "other");
    ASSERT_EQ(panel->GetAnimationCount(), 1u);
    EXPECT_EQ(panel->FindAnimation("other")->GetTimeMs(), 500u);
    EXPECT_EQ(panel->FindAnimation("other")->GetLoopCount(), 0);

    // To its own name (in any letter case), or from a name not running: one animation as before.
    panel->RenameAnimation("other", "other");
    panel->RenameAnimation("other", "OTHER");
    // A missing source must not cost the target: "other" is still there afterwards with its 500
    // ms.
    panel->RenameAnimation("nothing", "other");
    ASSERT_EQ(panel->GetAnimationCount(), 1u);
    EXPECT_EQ(panel->FindAnimation("other")->GetTimeMs(), 500u);
}

TEST_F(ComponentEditingTest, DeleteDropsTheRunningAnimationOrLogsItsAbsence)
{
    Component* panel = Faded(manager.GetRoot(), "panel");
    // The running name is "fade", so dropping it as "FADE" shows that the lookup ignores letter
    // case.
    panel->RefreshAnimationAfterDelete("FADE");
    EXPECT_EQ(panel->GetAnimationCount(), 0u);
    // Capturing starts after the successful delete, so the message must come from the second call.
    ReportCapture capture;
    panel->RefreshAnimationAfterDelete("fade");
    EXPECT_TRUE(capture.HasMessage("Component.RefreshAnimationAfterDelete> Animation fade not found.\n"));
}

TEST_F(ComponentEditingTest, EditorPlaySkipsDisabledSubtreesAndHaltKeepsTheTime)
{
    Component* top = Faded(manager.GetRoot(), "top");
    Component* middle = Faded(top, "middle");
    Component* leaf = Faded(middle, "leaf");

    // Only the top is disabled here. The middle and the leaf are enabled themselves, yet stay
    // halted because the recursive play does not go below a disabled component.
    top->SetEnabled(false);
    top->EditorPlayAnimation("fade", true);
    for (Component* c : {top, middle, leaf})
        EXPECT_FALSE(c->FindAnimation("fade")->IsPlaying()) << c->GetId().c_str();

    top->SetEnabled(true);
    // The same rule one level down: the top plays, the walk stops at the disabled middle, and the
    // enabled leaf beneath it is not reached.
    middle->SetEnabled(false);
    top->EditorPlayAnimation("fade", true);
    EXPECT_TRUE(top->FindAnimation("fade")->IsPlaying());
    EXPECT_FALSE(middle->FindAnimation("fade")->IsPlaying());
    EXPECT_FALSE(leaf->FindAnimation("fade")->IsPlaying());

    // Not recursive: the component alone.
    middle->SetEnabled(true);
    middle->EditorPlayAnimation("fade", false);
    EXPECT_TRUE(middle->FindAnimation("fade")->IsPlaying());
    EXPECT_FALSE(leaf->FindAnimation("fade")->IsPlaying());

    // Halting reaches disabled components and leaves the clock where it was.
    top->FindAnimation("fade")->SetTimeMs(700);
    // The middle has been playing since the single play above. Disabling it now shows that
    // halting, unlike playing, does not skip it.
    middle->SetEnabled(false);
    top->EditorHaltAnimation("fade", true);
    EXPECT_FALSE(top->FindAnimation("fade")->IsPlaying());
    EXPECT_FALSE(middle->FindAnimation("fade")->IsPlaying());
    EXPECT_EQ(top->FindAnimation("fade")->GetTimeMs(), 700u);
}

TEST_F(ComponentEditingTest, ReloadAppliesTheLoadedDataChildrenFirstAndLeavesTemplatePartsAlone)
{
    Component* panel = Add(manager.GetRoot(), "panel");
    panel->AddProperty<int>("count", 0);
    ComponentInstantiationDefinition* loaded = ComponentInstantiationDefinition::Create();
    // The value is stored for "~base" and reaches the component through the fallback from the
    // current SKU "~tall".
    loaded->SetPropertyValue<int>("count", 4, "~base");
    panel->SetLoadedData(loaded);
    Component* part = Add(panel, "part");
    part->AddProperty<int>("count", 7);
    part->SetFromTemplate(true);
    ComponentInstantiationDefinition* partLoaded = ComponentInstantiationDefinition::Create();
    partLoaded->SetPropertyValue<int>("count", 1, "~base");
    part->SetLoadedData(partLoaded);
    Component* bare = Add(panel, "bare");
    bare->AddProperty<int>("count", 9);

    ReportCapture capture;
    // The call returns true although the child "bare" has nothing to reload from: that child costs
    // a warning, not the result.
    EXPECT_TRUE(panel->ReloadFromLoadedData(true, false));
    EXPECT_EQ(panel->GetProperty<int>("count").GetValue(), 4);
    EXPECT_EQ(part->GetProperty<int>("count").GetValue(), 7); // a template part is never reloaded
    EXPECT_TRUE(capture.HasMessage(
        "Component \"bare\" does not have a pointer to its' loaded data. Cannot reload."));
    // One warning for two children that were not reloaded: "bare" is reported, while the template
    // part is passed over silently.
    EXPECT_EQ(capture.Warnings(), 1u);

    // The reloaded values are the ones a reset returns to (the bare one keeps its value as loaded).
    panel->SetProperty<int>("count", 11);
    bare->SetProperty<int>("count", 12);
    // Resetting the panel also resets its child. The panel goes from 11 to the reloaded 4, and
    // "bare" goes from 12 back to the 9 it was added with.
    panel->Reset();
    EXPECT_EQ(panel->GetProperty<int>("count").GetValue(), 4);
    EXPECT_EQ(bare->GetProperty<int>("count").GetValue(), 9);

    // Asked directly, both refuse: "part" because it came from a template, even though it has
    // loaded data, and "bare" because it has none.
    EXPECT_FALSE(part->ReloadFromLoadedData(true, true));
    EXPECT_FALSE(bare->ReloadFromLoadedData(false, false));
}

TEST_F(ComponentEditingTest, OnlyComponentsBuiltFromEditableLoadedDataCanBeEdited)
{
    // The second row is the editable one. Each of the other rows differs from it in a single flag,
    // so each condition is shown to be enough to forbid editing by itself.
    struct Case
    {
        const char* name;
        bool hasLoadedData;
        bool loadedIsPrefab;
        bool fromTemplate;
        bool editable;
    } cases[] = {
        {"no loaded data", false, false, false, false},
        {"loaded data", true, false, false, true},
        {"template part", true, false, true, false},
        {"prefab loaded data", true, true, false, false},
    };
    for (const Case& c : cases)
    {
        Component* component = Add(manager.GetRoot(), c.name);
        component->SetFromTemplate(c.fromTemplate);
        if (c.hasLoadedData)
        {
            ComponentInstantiationDefinition* loaded = ComponentInstantiationDefinition::Create();
            loaded->SetPrefab(c.loadedIsPrefab);
            component->SetLoadedData(loaded);
        }
        EXPECT_EQ(component->CanBeEdited(), c.editable) << c.name;
    }
}

TEST_F(ComponentEditingTest, PropertyValueStringByTypeName)
{
    Component* panel = Add(manager.GetRoot(), "panel");
    panel->AddProperty<float>("alpha", 0.5f);
    panel->AddProperty<bool>("shown", true);
    // Taken before the lookups so that a failed one can be shown not to have inserted an entry.
    const u32 ints = panel->GetPropertyMap<int>().GetSize();
    // The type name is accepted with or without its "UIPT_" prefix but must match in letter case,
    // so "Float" is refused. The type is also part of the lookup: "alpha" exists as a float and is
    // not found as an int. Both failures give an empty text.
    struct Case
    {
        const char* type;
        const char* property;
        const char* text;
        const char* report; // a message the call reports, or null for none
    } cases[] = {
        {"float", "alpha", "0.5", nullptr},
        {"UIPT_float", "alpha", "0.5", nullptr},
        {"bool", "shown", "True", nullptr},
        {"Float", "alpha", "", "Sorry, could not parse \"Float\" into a UIPropertyType. Returning UIPT_Invalid."},
        {"int", "alpha", "", "Could not find property 'alpha'"},
    };
    for (const Case& c : cases)
    {
        // A fresh capture for each row keeps one row's report from satisfying or spoiling the
        // check of the next.
        ReportCapture capture;
        EXPECT_STREQ(panel->GetPropertyValueString(c.type, c.property).c_str(), c.text) << c.type;
        if (c.report != nullptr)
        {
            EXPECT_TRUE(capture.HasMessage(c.report)) << c.type;
        }
        else
        {
            EXPECT_TRUE(capture.Reports().empty()) << c.type;
        }
    }
    EXPECT_EQ(panel->GetPropertyMap<int>().GetSize(), ints); // the failed lookup added nothing
}

TEST(KeyframeTime, SecondsToMillisecondsAndBack)
{
    // Seconds are rounded to the nearest millisecond, so 0.0004 gives 0 and 0.0005 gives 1. Values
    // outside the unsigned 32-bit range are clamped: negative input and NaN become 0, and
    // 5,000,000 s would be 5,000,000,000 ms, above 4,294,967,295, so it becomes the maximum.
    struct Case
    {
        float seconds;
        u32 ms;
    } cases[] = {
        {1.2345f, 1235u},
        {0.0004f, 0u},
        {0.0005f, 1u},
        {2.0f, 2000u},
        {-1.0f, 0u},
        {std::numeric_limits<float>::quiet_NaN(), 0u},
        {5.0e6f, 0xFFFFFFFFu},
        {std::numeric_limits<float>::infinity(), 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
    {
        // Starts at 77 so that the rows expecting 0 prove that a value was stored, not that the
        // call did nothing.
        KeyframeTime time(77);
        time.SetSeconds(c.seconds);
        EXPECT_EQ(time.GetMilliseconds(), c.ms) << c.seconds;
    }
    KeyframeTime two;
    two.SetSeconds(2.0f);
    EXPECT_FLOAT_EQ(two.GetSeconds(), 2.0f);
    two.Clear();
    EXPECT_EQ(two.GetMilliseconds(), 0u);

    const KeyframeTimeLess less;
    // 0x80000000 would be negative as a signed 32-bit number, so this pair fails if times are
    // compared as signed.
    EXPECT_TRUE(less(KeyframeTime(100), KeyframeTime(0x80000000u)));
    EXPECT_FALSE(less(KeyframeTime(0x80000000u), KeyframeTime(100)));
    // Equal times are not less than each other, as a strict ordering for sorted containers
    // requires.
    EXPECT_FALSE(less(KeyframeTime(5), KeyframeTime(5)));
}
