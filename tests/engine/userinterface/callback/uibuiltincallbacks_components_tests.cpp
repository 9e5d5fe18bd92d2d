// The component callbacks run from event scripts: resetting to the loaded values, firing triggers, and
// invalidating the layout of visual components.
#include "engine/userinterface/componenttrigger.h"
#include "engine/userinterface/componentvisual.h"
#include "tests/engine/userinterface/callback/uicallbacktesting.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UICallbackTest;

namespace
{
using ComponentCallbackTest = UICallbackTest;

// A visual component that counts its layouts.
class LayoutVisual : public ComponentVisual
{
public:
    // Runs after the base constructor, so the object ends up with this type's info and not with
    // one set by the base.
    LayoutVisual() { m_typeInfo = &GetStaticType(); }
    static const ComponentType& GetStaticType()
    {
        // A function-local static is built once, on first use, so every caller gets the same
        // address for the type. The last argument links it to ComponentVisual as its base.
        static const ComponentType s_type("LayoutVisual", ComponentType::CustomTypeIdFor("LayoutVisual"),
                                          &ComponentVisual::GetStaticType());
        return s_type;
    }
    // Does not call the base version, so the counter shows nothing but how often a layout was
    // asked for.
    void UpdateLayout() override { ++layouts; }

    int layouts = 0;
};

TEST_F(ComponentCallbackTest, ResetComponentPutsBackTheLoadedValuesOfTheTargetAndItsChildren)
{
    panel->AddProperty<int>("count", 1);
    button->AddProperty<int>("count", 2);
    // The values are stored before the changes below. Stored after them, 10 and 20 would be the
    // loaded values and the reset would have no visible effect.
    panel->StoreAllLoadedValues();
    button->StoreAllLoadedValues();
    panel->SetProperty<int>("count", 10);
    button->SetProperty<int>("count", 20);
    // Run from button, "parent" is panel. One call takes panel from 10 to 1 and its child button
    // from 20 to 2.
    EXPECT_TRUE(Run(button, {{"ResetComponent", "parent"}, {"Mark"}}));
    EXPECT_EQ(panel->GetProperty<int>("count").GetValue(), 1);
    EXPECT_EQ(button->GetProperty<int>("count").GetValue(), 2);

    button->SetProperty<int>("count", 20);
    EXPECT_TRUE(Run(button, {{"ResetComponent", "this"}}));
    EXPECT_EQ(button->GetProperty<int>("count").GetValue(), 2);

    ReportCapture reports;
    EXPECT_TRUE(Run(button, {{"ResetComponent", "this.nowhere"}, {"Mark"}}));
    EXPECT_TRUE(reports.HasMessage("UICallback_ResetComponent> Target component not found."));
    // Three scripts ran, but the second has no Mark. The other two show that the script goes on
    // after a reset and also after a target that was not found.
    EXPECT_EQ(trace, " Mark Mark");
}

TEST_F(ComponentCallbackTest, InvokeTriggerFiresTriggersOnlyAndNamesTheTypeOfAnythingElse)
{
    ReportCapture quiet;
    Component* made = Add(panel, "go", "ComponentTrigger");
    ComponentTrigger* trigger = made->Cast<ComponentTrigger>();
    ASSERT_NE(trigger, nullptr);
    trigger->m_onTrigger.AddCommand(UIEventCommand("Mark", {AsciiString("fired")}));

    EXPECT_TRUE(Run(button, {{"InvokeTrigger", "parent.go"}, {"Mark"}}));
    // The mark of the trigger comes first, so its commands run inside InvokeTrigger, before the
    // calling script gets to its next command.
    EXPECT_EQ(trace, " Mark(fired) Mark");

    trace.clear();
    ReportCapture reports;
    // "menu" exists but has the wrong type, and the message names the type it has. "this.gone"
    // finds nothing and gets another message. Neither stops the script, so the single Mark is
    // still reached.
    EXPECT_TRUE(Run(button, {{"InvokeTrigger", "menu"}, {"InvokeTrigger", "this.gone"}, {"Mark"}}));
    EXPECT_TRUE(reports.HasMessage("UICallback_InvokeTrigger> Target component 'ComponentScreen' is not a "
                                   "ComponentTrigger."));
    EXPECT_TRUE(reports.HasMessage("UICallback_InvokeTrigger> Target trigger not found."));
    EXPECT_EQ(trace, " Mark");
}

TEST_F(ComponentCallbackTest, InvalidateLayoutReachesVisualsOnlyAndDefaultsToTheOwner)
{
    // Add creates the component from its type name, so the builder must be registered before
    // "LayoutVisual" is asked for.
    RegisterComponentBuilder<LayoutVisual>();
    ReportCapture quiet;
    Component* made = Add(panel, "box", "LayoutVisual");
    ASSERT_NE(made, nullptr);
    LayoutVisual* box = made->Cast<LayoutVisual>();
    ASSERT_NE(box, nullptr);
    // Uses up the layout that a new component gets at its first update. Without this, the first
    // row below could not tell that layout from the one it asks for.
    ui->Update(0.0f);
    const int first = box->layouts;
    EXPECT_EQ(first, 1) << "laid out once at its first update";
    // The last two rows reach box from other owners, one by a path relative to the owner and one
    // by a path that begins at the screen.
    const struct
    {
        Component* owner;
        std::vector<const char*> command;
    } cases[] = {
        {box, {"InvalidateLayout"}},
        {box, {"InvalidateLayout", ""}}, // an empty path is the owner too
        {button, {"InvalidateLayout", "parent.box"}},
        {loose, {"InvalidateLayout", "menu.panel.box"}},
    };
    for (const auto& c : cases)
    {
        // The counter keeps growing from row to row, so each row compares with its own starting
        // value.
        const int before = box->layouts;
        EXPECT_TRUE(Run(c.owner, {c.command, {"Mark"}}));
        ui->Update(0.0f);
        EXPECT_EQ(box->layouts, before + 1) << c.command.size();
        // A second update without a new request must not lay out again: the first one used up the
        // invalidation.
        ui->Update(0.0f);
        EXPECT_EQ(box->layouts, before + 1) << "once per invalidation";
    }
}

TEST_F(ComponentCallbackTest, InvalidateLayoutLogsMissingAndNonVisualTargets)
{
    // The scripts run on button, which is not a visual. "this" and no parameter give the same
    // message, as both mean the owner. A missing target is reported with the owner's full path and
    // then the path that was asked for.
    const struct
    {
        std::vector<const char*> command;
        const char* message;
    } cases[] = {
        {{"InvalidateLayout", "this"},
         "UICallback_InvalidateLayout> Sorry, component is not a visual, Invalidating layout does nothing. "
         "'.menu.panel.button'."},
        {{"InvalidateLayout"},
         "UICallback_InvalidateLayout> Sorry, component is not a visual, Invalidating layout does nothing. "
         "'.menu.panel.button'."},
        {{"InvalidateLayout", "this.gone"},
         "UICallback_InvalidateLayout> Sorry, could not find component '.menu.panel.button', 'this.gone'."},
        {{"InvalidateLayout", "a", "b"},
         "UICallback : Number of parameters passed for event InvalidateLayout is incorrect. 2 passed, "
         "maximum 1."},
    };
    for (const auto& c : cases)
    {
        ReportCapture reports;
        EXPECT_TRUE(Run(button, {c.command, {"Mark"}}));
        EXPECT_TRUE(reports.HasMessage(c.message)) << reports.Interleaved();
    }
    // One Mark for each of the four rows: none of these reports ends the script.
    EXPECT_EQ(trace, " Mark Mark Mark Mark");
}
} // namespace
