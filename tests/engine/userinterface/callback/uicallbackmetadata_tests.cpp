// What callbacks publish about their parameters and how the count is tested: the metadata of generic
// callbacks, the custom callbacks made from plain functions, and the table of built-in callbacks the UI
// manager registers when it starts.
#include "engine/userinterface/callback/uicallbackcustom.h"
#include "engine/userinterface/callback/uicallbackgeneric.h"
#include "engine/userinterface/callback/uicallbackparamtypes.h"
#include "tests/engine/userinterface/callback/uicallbacktesting.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UICallbackTest;

namespace
{
// Joins the published type names with commas, so that a test can compare them as one string. The
// count starts at -1: a callback that returns null and leaves the count alone gives "(null, count
// -1)" and cannot pass for one that declares no parameters.
std::string Types(const UICallback& callback)
{
    int count = -1;
    const AsciiString* types = callback.GetParamTypes(count);
    std::string joined;
    for (int i = 0; i < count; ++i)
    {
        joined += std::string(i == 0 ? "" : ",") + types[i].c_str();
    }
    return types == nullptr ? (count == 0 ? "(none)" : "(null, count " + std::to_string(count) + ")")
                            : joined;
}

TEST(UICallbackParamTypes, NamesEndAtTheFirstEmptyOneAndTheOptionalOnesAreTheLast)
{
    // Names are counted up to the first empty one, and the required ones are what is left after
    // the optional: seven names with one optional give 6 and 1. In "a", "b", "", "d" the "d" is
    // not reached, so 2 names remain. More optional parameters than names clears everything, names
    // included.
    const struct
    {
        UICallbackParamTypes types;
        u32 required;
        u32 optional;
        size_t names;
    } cases[] = {
        {UICallbackParamTypes(0), 0, 0, 0},
        {UICallbackParamTypes(0, "Component", "Property", "Bool"), 3, 0, 3},
        {UICallbackParamTypes(1, "String", "String"), 1, 1, 2},
        {UICallbackParamTypes(2, "String", "", "Number"), 0, 0, 0}, // one name: two optional is too many
        {UICallbackParamTypes(1, "a", "b", "c", "d", "e", "f", "g"), 6, 1, 7},
        {UICallbackParamTypes(0, "a", "b", "", "d"), 2, 0, 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(cases[i].types.GetRequiredCount(), cases[i].required) << i;
        EXPECT_EQ(cases[i].types.GetOptionalCount(), cases[i].optional) << i;
        EXPECT_EQ(cases[i].types.GetTypes().size(), cases[i].names) << i;
    }
    // Opened after the table was built, so the report caused by its row with too many optional
    // parameters is not counted, and the one panic below belongs to bad.
    ReportCapture reports;
    const UICallbackParamTypes bad(2, "String");
    EXPECT_TRUE(
        reports.HasMessage("Too many optional params 2. Cannot be more than number of parameters 1."));
    EXPECT_EQ(reports.Panics(), 1u);
}

// The smallest generic callback: Execute returns 1 if the count is accepted and 0 if not. It does
// not use the owner, so the tests can pass null.
class Probe final : public UICallbackGeneric
{
public:
    explicit Probe(const UICallbackParamTypes& types) : UICallbackGeneric("Probe", types, "help") {}
    int Execute(Component*, const std::vector<AsciiString>& parameters) override
    {
        return CheckParamCount(parameters) ? 1 : 0;
    }
};

TEST(UICallbackGeneric, TheCountFitsBetweenRequiredAndRequiredPlusOptional)
{
    const std::vector<AsciiString> none;
    const std::vector<AsciiString> one{"a"};
    const std::vector<AsciiString> two{"a", "b"};
    const std::vector<AsciiString> three{"a", "b", "c"};
    Probe oneOrTwo(UICallbackParamTypes(1, "String", "String"));
    // The minimum is in the low 16 bits and the maximum in the high 16. One required and one
    // optional parameter give 1 and 2, which is 0x20001.
    EXPECT_EQ(oneOrTwo.GetParamFlags(), 1u | 2u << 16);
    EXPECT_EQ(Types(oneOrTwo), "String,String");
    {
        ReportCapture reports;
        EXPECT_EQ(oneOrTwo.Execute(nullptr, none), 0);
        EXPECT_TRUE(reports.HasMessage(
            "UICallback : Number of parameters passed for event Probe is incorrect. 0 passed, minimum 1."));
        EXPECT_EQ(oneOrTwo.Execute(nullptr, one), 1);
        EXPECT_EQ(oneOrTwo.Execute(nullptr, two), 1);
        EXPECT_EQ(oneOrTwo.Execute(nullptr, three), 0);
        EXPECT_TRUE(reports.HasMessage(
            "UICallback : Number of parameters passed for event Probe is incorrect. 3 passed, maximum 2."));
        // One panic for too few parameters and one for too many; the two accepted calls added
        // none.
        EXPECT_EQ(reports.Panics(), 2u);
    }
    // Metadata refused at construction declares nothing and accepts any count.
    ReportCapture reports;
    Probe anything(UICallbackParamTypes(2, "String"));
    // Both halves are zero. A maximum of 0 sets no limit here, which is why three parameters are
    // accepted below.
    EXPECT_EQ(anything.GetParamFlags(), 0u);
    EXPECT_EQ(Types(anything), "(none)");
    EXPECT_EQ(anything.Execute(nullptr, none), 1);
    EXPECT_EQ(anything.Execute(nullptr, three), 1);
    // Optional parameters only: no minimum to test.
    Probe upToOne(UICallbackParamTypes(1, "String"));
    // The low half is 0, as nothing is required, and the high half is 1. No parameter passes, and
    // two are more than the maximum.
    EXPECT_EQ(upToOne.GetParamFlags(), 0u | 1u << 16);
    EXPECT_EQ(upToOne.Execute(nullptr, none), 1);
    EXPECT_EQ(upToOne.Execute(nullptr, two), 0);
}

// The custom callbacks' functions record what they were given.
std::string g_seen;

// Records owner, target and text with bars between them, with "-" for a missing owner and "null"
// for a missing target. It returns 1 where SeeOptionalScreen returns 0, so the tests can see that
// Execute hands back the function's own result.
int SeeComponentAndText(Component* owner, Component* target, const AsciiString& text)
{
    g_seen = std::string(owner != nullptr ? owner->GetId().c_str() : "-") + "|" +
             (target != nullptr ? target->GetId().c_str() : "null") + "|" + text.c_str();
    return 1;
}

// Tells apart three cases: no parameter passed, a parameter that led to no screen, and a screen
// that was found. The first two both lack a screen, so present must be looked at before value.
int SeeOptionalScreen(Component*, UICallbackOptional<ComponentScreen*> screen)
{
    g_seen = !screen.present ? "absent" : screen.value != nullptr ? screen.value->GetId().c_str() : "null";
    return 0;
}

using CustomCallbackTest = UICallbackTest;

TEST_F(CustomCallbackTest, ParametersConvertByTheirTypesBeforeTheFunctionRuns)
{
    UICallbackCustom<Component*, const AsciiString&> both("Both", &SeeComponentAndText, "");
    // The owner is not counted. The two parameters after it are both required, so minimum and
    // maximum are 2, or 0x20002.
    EXPECT_EQ(both.GetParamFlags(), 2u | 2u << 16);
    EXPECT_EQ(both.GetParamCount(), 2u);
    // A text parameter of a custom callback is published as "Unknown", while the component keeps
    // its type name.
    EXPECT_EQ(Types(both), "Component,Unknown");
    // The reference is resolved from the owner, so "parent" is the button's parent, the panel. The
    // text is passed on as it is.
    EXPECT_EQ(both.Execute(button, {"parent", "hello"}), 1);
    EXPECT_EQ(g_seen, "button|panel|hello");
    // A component that cannot be found becomes null and is not an error, so a function used this
    // way has to cope with null.
    EXPECT_EQ(both.Execute(button, {"this.none", ""}), 1) << "a reference to nothing still runs the function";
    EXPECT_EQ(g_seen, "button|null|");

    UICallbackCustom<UICallbackOptional<ComponentScreen*>> optional("Optional", &SeeOptionalScreen, "");
    EXPECT_EQ(optional.GetParamFlags(), 0u | 1u << 16);
    // "this" gives the screen the owner is in and not the owner itself. "loose" exists but is no
    // screen, and "gone" does not exist; both arrive as a parameter that is present with the value
    // null.
    const struct
    {
        std::vector<AsciiString> parameters;
        const char* seen;
    } cases[] = {
        {{}, "absent"}, {{"this"}, "menu"}, {{"menu"}, "menu"}, {{"loose"}, "null"}, {{"gone"}, "null"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(optional.Execute(button, c.parameters), 0);
        // Execute returns 0 in every case here, so the recorded text is what shows that the
        // function ran and what it was given.
        EXPECT_EQ(g_seen, c.seen) << c.parameters.size();
    }
}

TEST_F(CustomCallbackTest, WithoutAFunctionOrWithAWrongCountNothingRuns)
{
    // The record is global and may still hold the text of an earlier test, which would spoil the
    // check that nothing ran.
    g_seen.clear();
    UICallbackCustom<Component*, const AsciiString&> empty("Empty", nullptr, "");
    UICallbackCustom<Component*, const AsciiString&> both("Both", &SeeComponentAndText, "");
    ReportCapture reports;
    // The count is right here, so the missing function is the one thing to report.
    EXPECT_EQ(empty.Execute(button, {"this", "x"}), 0);
    EXPECT_TRUE(reports.HasMessage("UICallback : Trying to call event Empty with no delegate."));
    EXPECT_EQ(both.Execute(button, {"this"}), 0);
    EXPECT_EQ(both.Execute(button, {"this", "x", "y"}), 0);
    // One panic for the missing function and two for the wrong counts, one parameter and then
    // three.
    EXPECT_EQ(reports.Panics(), 3u);
    EXPECT_EQ(g_seen, "");
}

TEST_F(CustomCallbackTest, StartingTheManagerRegistersTheBuiltInCallbacks)
{
    // Each row is the contract event scripts rely on: the name, the fewest and most parameters,
    // and the published types. A changed callback needs its row changed too. A maximum above the
    // minimum means that the last parameters are optional, as the third one of PlayAnimation is.
    const struct
    {
        const char* name;
        u32 minimum;
        u32 maximum;
        const char* types;
    } table[] = {
        {"SetProperty_bool", 3, 3, "Component,Property,Bool"},
        {"SetProperty_string", 3, 3, "Component,Property,String"},
        {"SetProperty_vector2", 3, 3, "Component,Property,Vector"},
        {"SetProperty_vector3", 3, 3, "Component,Property,Vector"},
        {"SetProperty_float", 3, 3, "Component,Property,Number"},
        {"SetProperty_rotation", 3, 3, "Component,Property,Vector"},
        {"SetProperty_int", 3, 3, "Component,Property,Number"},
        {"SetProperty_colour", 3, 3, "Component,Property,Colour"},
        {"PlayAnimation", 2, 3, "Component,Animation,Bool"},
        {"PlayAnimationDelayed", 3, 4, "Component,Animation,Number,Value"},
        {"StopAnimation", 2, 3, "Component,Animation,Bool"},
        {"DisplayScreen", 1, 1, "Unknown"},
        {"LoadScreen", 1, 1, "Unknown"},
        {"HideScreen", 0, 1, "Unknown"},
        {"TransitionToScreen", 2, 2, "Screen,Screen"},
        {"RemoveScreen", 1, 1, "Unknown"},
        {"IsAnimFinished", 2, 2, "Component,Animation"},
        {"SendMessage", 1, 2, "String,String"},
        {"PlaySound", 1, 1, "String"},
        {"PlayMusic", 1, 2, "String,Number"},
        {"InvalidateLayout", 0, 1, "String"},
        {"InvokeTrigger", 1, 1, "Component"},
        {"ResetComponent", 1, 1, "Component"},
    };
    for (const auto& row : table)
    {
        const UICallback* callback = ui->FindCallback(row.name);
        // Ends the test at the first missing name, as the lines below use the pointer.
        ASSERT_NE(callback, nullptr) << row.name;
        AsciiString name;
        EXPECT_STREQ(callback->GetName(name).c_str(), row.name);
        // For PlayAnimation, 2 and 3 give 2 + 3 * 65536 = 196610.
        EXPECT_EQ(callback->GetParamFlags(), row.minimum | row.maximum << 16) << row.name;
        EXPECT_EQ(Types(*callback), row.types) << row.name;
    }
    // Another callback of a built-in name is refused.
    std::string unused;
    UITest::RecordingCallback* second = new UITest::RecordingCallback("PlaySound", unused);
    ReportCapture reports;
    EXPECT_FALSE(ui->AddCallback(second));
    EXPECT_TRUE(reports.HasMessage("UICallback couldn't be added as the name PlaySound already exists"));
    // The manager refused the callback and did not take it over, so the test still owns it and
    // deletes it.
    delete second;
}

// Uses no fixture, because it starts and resets the manager itself.
TEST(UIManagerBuiltInCallbacks, DestroyDeletesThemAndTheNextInitRegistersThemAgain)
{
    // Whatever an earlier test left registered is removed first, so the lookup below starts from a
    // manager that has not been initialised.
    VellumTest::ResetUIManager();
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    EXPECT_EQ(ui->FindCallback("PlaySound"), nullptr);
    {
        ReportCapture quiet;
        ui->Init(UIProjectSettings(), "");
    }
    EXPECT_NE(ui->FindCallback("PlaySound"), nullptr);
    VellumTest::ResetUIManager();
    // The pointer taken before the reset is used again, so a reset clears the manager but must
    // leave the instance itself in place.
    EXPECT_EQ(ui->FindCallback("PlaySound"), nullptr);
    {
        ReportCapture quiet;
        ui->Init(UIProjectSettings(), "");
    }
    // A different name from the last entry of the table above, so that the second Init is seen to
    // register more than PlaySound.
    EXPECT_NE(ui->FindCallback("ResetComponent"), nullptr);
    // Leaves the manager reset, so the callbacks registered here do not carry over into another
    // test.
    VellumTest::ResetUIManager();
}
} // namespace
