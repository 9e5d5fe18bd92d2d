// The trigger component: made by name, its "OnTrigger" script, its own listeners and the UI manager's
// trigger event in that order, and its packet property.
#include "engine/userinterface/componenttrigger.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/engine/userinterface/uitestcallbacks.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;

namespace
{
class ComponentTriggerTest : public VellumTest::UIComponentTest
{
protected:
    ComponentTriggerTest()
    {
        ui->m_onTrigger.Add(this, &ComponentTriggerTest::OnAnyTrigger);
        callbacks.Add("Step", trace);
        callbacks.Add("Stop", trace, UIEventBase::kScriptStop);
    }
    ~ComponentTriggerTest() override { ui->m_onTrigger.Remove(this, &ComponentTriggerTest::OnAnyTrigger); }

    ComponentTrigger* MakeTrigger(const char* id)
    {
        VellumTest::ReportCapture quiet; // no template file for the type
        Component* made = Add(nullptr, id, "ComponentTrigger");
        return made != nullptr ? made->Cast<ComponentTrigger>() : nullptr;
    }

public:
    void OnOwnTrigger(ComponentTrigger* trigger) { trace += std::string(" own:") + trigger->GetId().c_str(); }
    void OnAnyTrigger(ComponentTrigger* trigger) { trace += std::string(" any:") + trigger->GetId().c_str(); }

protected:
    std::string trace;
    UITest::CallbackRegistration callbacks;
};
} // namespace

TEST_F(ComponentTriggerTest, FiringRunsTheScriptThenItsListenersThenTheManagersEvent)
{
    const struct
    {
        std::vector<const char*> commands;
        const char* expected;
    } cases[] = {
        {{}, " own:t any:t"},
        {{"Step"}, " Step own:t any:t"},
        // A stopped script keeps the trigger's own listeners quiet; the manager hears of it all the same.
        {{"Step", "Stop", "Step"}, " Step Stop any:t"},
        {{"exit"}, " any:t"},
    };
    for (const auto& row : cases)
    {
        ComponentTrigger* trigger = MakeTrigger("t");
        ASSERT_NE(trigger, nullptr);
        UIEventBase* event = trigger->GetEvent("OnTrigger");
        ASSERT_EQ(event, &trigger->m_onTrigger);
        EXPECT_EQ(event->GetOwner(), trigger);
        for (const char* command : row.commands)
        {
            event->AddCommand(UIEventCommand(command, {}));
        }
        trigger->m_onTrigger.Add(this, &ComponentTriggerTest::OnOwnTrigger);
        trace.clear();
        trigger->Fire();
        EXPECT_EQ(trace, row.expected) << row.commands.size();
        // Fired again, the same happens again.
        trace.clear();
        trigger->Fire();
        EXPECT_EQ(trace, row.expected);
        Component* doomed = trigger;
        Delete(doomed);
    }
}

TEST_F(ComponentTriggerTest, TriggersAreMadeByNameAndCloneTheirScriptAndPacket)
{
    ComponentTrigger* trigger = MakeTrigger("launch");
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsA<Component>());
    EXPECT_STREQ(trigger->GetTypeInfo()->GetName().c_str(), "ComponentTrigger");
    EXPECT_EQ(trigger->GetTypeInfo()->GetTypeId(), ComponentType::CustomTypeIdFor("ComponentTrigger"));
    EXPECT_TRUE(trigger->GetProperty<AsciiString>("triggerPacket").GetValue().IsEmpty());

    trigger->SetProperty<AsciiString>("triggerPacket", "level=3");
    trigger->m_onTrigger.AddCommand(UIEventCommand("Step", {"go"}));
    trigger->FinishLoading(); // "level=3" becomes the value a reset returns to
    Component* copy = trigger->Clone();
    ComponentTrigger* twin = copy != nullptr ? copy->Cast<ComponentTrigger>() : nullptr;
    ASSERT_NE(twin, nullptr);
    EXPECT_STREQ(twin->GetProperty<AsciiString>("triggerPacket").GetValue().c_str(), "level=3");
    trace.clear();
    twin->Fire();
    EXPECT_EQ(trace, " Step(go) any:launch");

    trigger->SetProperty<AsciiString>("triggerPacket", "level=4");
    trigger->Reset();
    EXPECT_STREQ(trigger->GetProperty<AsciiString>("triggerPacket").GetValue().c_str(), "level=3");

    // Under a parent, the trigger passes the parent's world transform and colour on unchanged.
    Component* parent = Add(nullptr, "parent");
    parent->AddChild(trigger);
    EXPECT_EQ(&trigger->GetWorldTransform(), &parent->GetWorldTransform());
    EXPECT_EQ(trigger->GetWorldColour(), parent->GetWorldColour());
    Delete(copy);
    Delete(parent);
}

TEST_F(ComponentTriggerTest, TheManagerFiresATriggerByItsPathFromTheRootAndNothingElse)
{
    Component* screen = Add(ui->GetRoot(), "menu");
    ComponentTrigger* trigger = MakeTrigger("go");
    screen->AddChild(trigger);
    Add(screen, "plain");
    const struct
    {
        const char* path;
        bool fired;
        const char* expected;
    } cases[] = {
        {"menu.go", true, " any:go"},
        {"menu.plain", false, ""}, // not a trigger: counts as missing
        {"menu", false, ""},
        {"menu.none", false, ""},
        {"go", false, ""}, // a plain path names screens only
        {"", false, ""},
    };
    for (const auto& c : cases)
    {
        trace.clear();
        EXPECT_EQ(ui->FireTrigger(c.path), c.fired) << c.path;
        EXPECT_EQ(trace, c.expected) << c.path;
    }
    Delete(screen);
}
