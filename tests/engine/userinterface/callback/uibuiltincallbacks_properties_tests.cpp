// The "SetProperty_<type>" callbacks run from event scripts: each value type's text form, targets by
// reference, misses, properties the target lacks and wrong parameter counts.
#include "engine/containers/colour.h"
#include "engine/userinterface/componentrotation.h"
#include "engine/userinterface/uipropertytype.h"
#include "tests/engine/userinterface/callback/uicallbacktesting.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UICallbackTest;

namespace
{
// Holds one property on button for each typed setter in the tests. The numeric ones start at 1 and
// not 0, so a setter that did nothing cannot pass for one that turned an empty text into zero.
class SetPropertyTest : public UICallbackTest
{
protected:
    SetPropertyTest()
    {
        button->AddProperty<bool>("shown", false);
        button->AddProperty<AsciiString>("label", "x");
        button->AddProperty<Vector2>("size", Vector2(1.0f, 1.0f));
        button->AddProperty<Vector3>("position", Vector3(1.0f, 1.0f, 1.0f));
        button->AddProperty<float>("alpha", 1.0f);
        button->AddProperty<ComponentRotation>("spin", ComponentRotation(1.0f, 1.0f, 1.0f));
        button->AddProperty<int>("count", 1);
        button->AddProperty<Colour>("tint", Colour(1, 1, 1, 1));
    }
    // The property's value in its text form.
    std::string Text(const char* name) const
    {
        const UIPropertyMapEntryGeneric* entry = button->GetPropertyEntry(name);
        // A missing property gives a readable text instead of a null access. The std::string is
        // built before the return statement ends, so a temporary from ToString() lives long enough
        // to be copied.
        return entry != nullptr ? entry->ToString().c_str() : "(missing)";
    }
};

TEST_F(SetPropertyTest, EachTypedSetterConvertsItsValueText)
{
    // The rows run in order on the same button, so each starts from the value the last one left.
    // "tRUE" leaves shown at True, and only then can "1" be seen to turn it to False. Empty text
    // gives zero for the number and vector2 rows and an empty label for the string.
    const struct
    {
        const char* callback;
        const char* property;
        const char* value;
        const char* expected;
    } cases[] = {
        {"SetProperty_bool", "shown", "True", "True"},
        {"SetProperty_bool", "shown", "tRUE", "True"},
        {"SetProperty_bool", "shown", "1", "False"}, // only the word counts
        {"SetProperty_bool", "shown", "", "False"},
        {"SetProperty_string", "label", "Play now", "Play now"},
        {"SetProperty_string", "label", "", ""},
        {"SetProperty_vector2", "size", "40,20.5", "40,20.5"},
        {"SetProperty_vector2", "size", "", "0,0"},
        {"SetProperty_vector3", "position", "1,-2,3", "1,-2,3"},
        {"SetProperty_float", "alpha", "0.25", "0.25"},
        {"SetProperty_float", "alpha", "", "0"},
        {"SetProperty_rotation", "spin", "0,0,90", "0,0,90"},
        {"SetProperty_int", "count", "-7", "-7"},
        {"SetProperty_int", "count", "", "0"},
        {"SetProperty_colour", "tint", "255,128,0,64", "255,128,0,64"},
    };
    for (const auto& c : cases)
    {
        ReportCapture reports;
        EXPECT_TRUE(Run(panel, {{c.callback, "this.button", c.property, c.value}, {"Mark"}}));
        EXPECT_EQ(Text(c.property), c.expected) << c.callback << " '" << c.value << "'";
        EXPECT_EQ(reports.Panics() + reports.Assertions(), 0u) << reports.Interleaved();
    }
    // Each script adds " Mark", five characters, so the 15 rows must leave 75. A script that
    // stopped early would make the trace shorter.
    EXPECT_EQ(trace.size(), std::size(cases) * std::string(" Mark").size());
}

TEST_F(SetPropertyTest, SettingNotifiesTheTargetsPropertyChangeListeners)
{
    int changes = 0;
    struct Counter
    {
        int* count;
        void OnChanged(Component*, const UIPropertyMapEntryGeneric*, bool&) { ++*count; }
    } counter{&changes};
    using Listener = Delegate3<void, Component*, const UIPropertyMapEntryGeneric*, bool&>;
    // The listener points to a local object, while button belongs to the fixture. It has to be
    // removed before the test returns, or button would keep a pointer to a dead counter.
    button->m_onPropertyChangedEvent.Add(Listener(&counter, &Counter::OnChanged));
    EXPECT_EQ(Call(loose, "SetProperty_int", {"menu.panel.button", "count", "5"}), 0);
    EXPECT_EQ(button->GetProperty<int>("count").GetValue(), 5);
    // One call by the script that takes count from 1 to 5 must notify exactly once.
    EXPECT_EQ(changes, 1);
    // Remove is given a newly built delegate, so delegates are matched by object and method and
    // not by identity.
    button->m_onPropertyChangedEvent.Remove(Listener(&counter, &Counter::OnChanged));
}

TEST_F(SetPropertyTest, MissingTargetsAndPropertiesLeaveTheScriptRunning)
{
    {
        ReportCapture reports;
        // A target that is not found raises neither a panic nor an assertion, and the script goes
        // on to its Mark.
        EXPECT_TRUE(Run(button, {{"SetProperty_int", "this.nothing", "count", "5"}, {"Mark", "a"}}));
        EXPECT_EQ(reports.Panics() + reports.Assertions(), 0u) << "a missing target is skipped quietly";
    }
    {
        ReportCapture reports;
        EXPECT_TRUE(Run(button, {{"SetProperty_int", "this", "nothing", "5"}, {"Mark", "b"}}));
        EXPECT_TRUE(reports.HasMessage("Could not find property 'nothing'")) << reports.Interleaved();
    }
    {
        // A float property is not in the int map.
        ReportCapture reports;
        // The property exists, but the setter looks only among the properties of its own type, so
        // the message is the same as for an unknown name. Alpha keeps its value of 1.
        EXPECT_TRUE(Run(button, {{"SetProperty_int", "this", "alpha", "5"}, {"Mark", "c"}}));
        EXPECT_TRUE(reports.HasMessage("Could not find property 'alpha'"));
        EXPECT_EQ(Text("alpha"), "1");
    }
    EXPECT_EQ(trace, " Mark(a) Mark(b) Mark(c)");
}

TEST_F(SetPropertyTest, WrongParameterCountsAreReportedAndTooManyStillSet)
{
    {
        ReportCapture reports;
        // Target, property and value are all required. With two parameters the callback reports
        // and leaves alpha at 1.
        EXPECT_EQ(Call(button, "SetProperty_float", {"this", "alpha"}), 0);
        // Compared as the source text of the assertion, so rewording that expression in the
        // callback breaks this check.
        EXPECT_TRUE(reports.HasCondition("PT_NUM_PARAMS == (s32)param.size()"));
        EXPECT_TRUE(
            reports.HasMessage("UICallback : Number of parameters passed for event SetProperty_float is "
                               "incorrect. 2 passed, 3 needed."));
        EXPECT_EQ(Text("alpha"), "1");
    }
    {
        ReportCapture reports;
        EXPECT_EQ(Call(button, "SetProperty_float", {"this", "alpha", "0.5", "extra"}), 0);
        EXPECT_EQ(reports.Assertions(), 1u);
        // With four parameters the first three are still used: the call raises one assertion and
        // then sets alpha to 0.5.
        EXPECT_EQ(Text("alpha"), "0.5");
    }
}
} // namespace
