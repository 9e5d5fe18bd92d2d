// The screen component: fitting to the display with the viewport flags, the transitions with their easing
// and callbacks, the order of the screen events, input blocking, and the builder row.
#include "engine/display/displaymanager.h"
#include "engine/userinterface/componentscreen.h"

#include "engine/userinterface/uianimationlerp.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UIComponentTest;

namespace
{
using V2 = Vector2T<float>;

// Appends "<event> " to a trace for the manager's screen events ("ui.") and the screen's own, and records
// the transition callbacks it is asked to run.
struct ScreenTrace
{
    // Every handler appends one word and a trailing space to this shared string, so the manager's
    // events, the screen's events and the callbacks land in one sequence. Tests compare the whole
    // string, which checks order and count together, and clear it to start a new phase.
    std::string log;
    void UiLoaded(ComponentScreen*) { log += "ui.loaded "; }
    void UiDisplayed(ComponentScreen*) { log += "ui.displayed "; }
    // The state is read at the moment the event fires: "(in)" in the log proves that the
    // transition in had already begun when the manager announced the screen as enabled.
    void UiEnabled(ComponentScreen* s) { log += s->IsTransitioningIn() ? "ui.enabled(in) " : "ui.enabled "; }
    void UiDisabled(ComponentScreen*) { log += "ui.disabled "; }
    void Loaded(ComponentScreen*) { log += "loaded "; }
    void Displayed(ComponentScreen*) { log += "displayed "; }
    void Enabled(ComponentScreen*) { log += "enabled "; }
    void Disabled(ComponentScreen*) { log += "disabled "; }
    void InComplete(ComponentScreen*) { log += "inComplete "; }
    // Logs the first parameter, so a test can tell which of several callbacks ran: Make("in") ends
    // up as "callback(in) ". An empty list gives "callback() " instead of reading parameters[0].
    void Callback(Component*, std::vector<AsciiString>& parameters)
    {
        log += "callback(" + std::string(parameters.empty() ? "" : parameters[0].c_str()) + ") ";
    }
    // Binds the callback to this trace object and stores one parameter with it. The trace has to
    // outlive the transition that will run the callback.
    ScreenTransitionCallback Make(const char* parameter)
    {
        return ScreenTransitionCallback(ScreenTransitionCallback::Function(this, &ScreenTrace::Callback),
                                        {AsciiString(parameter)});
    }
};

// Fixture that ties one trace to the manager for the length of a test. Tests make a screen with
// MakeScreen, drive time with Frame, and read the result from the trace or from where OnDisplay
// puts a point.
class ScreenTest : public UIComponentTest
{
protected:
    ScreenTest()
    {
        SetDisplaySize(480.0f, 320.0f); // the workspace size: scale 1
        // The manager's handlers are added before a test can make a screen, so the trace also
        // catches the first loaded event.
        ui->m_onScreenLoaded.Add(&trace, &ScreenTrace::UiLoaded);
        ui->m_onScreenDisplayed.Add(&trace, &ScreenTrace::UiDisplayed);
        ui->m_onScreenEnabled.Add(&trace, &ScreenTrace::UiEnabled);
        ui->m_onScreenDisabled.Add(&trace, &ScreenTrace::UiDisabled);
    }
    // This body runs while the trace member still exists. It takes out the same object and method
    // pairs that the constructor added, so the manager's events hold no pointer to the trace once
    // the member is gone.
    ~ScreenTest() override
    {
        ui->m_onScreenLoaded.Remove(&trace, &ScreenTrace::UiLoaded);
        ui->m_onScreenDisplayed.Remove(&trace, &ScreenTrace::UiDisplayed);
        ui->m_onScreenEnabled.Remove(&trace, &ScreenTrace::UiEnabled);
        ui->m_onScreenDisabled.Remove(&trace, &ScreenTrace::UiDisabled);
        // Tests leave other sizes behind, such as 1024 x 768 or 960 x 640, so the size goes back
        // to zero here.
        SetDisplaySize(0.0f, 0.0f);
    }

    // A screen built through the builder, under the scene root, not yet loaded; transition properties as
    // given ("type time lerp" for in and out).
    ComponentScreen* MakeScreen(const char* id, const char* in = "none", float inTime = 0.0f,
                                const char* inLerp = "Linear", const char* out = "none", float outTime = 0.0f,
                                const char* outLerp = "Linear")
    {
        // The capture ends with this function. A test that wants to see the log of a property
        // change has to open its own capture after MakeScreen and set the property again.
        ReportCapture quiet;
        ComponentScreen* screen = Add(ui->GetRoot(), id, "ComponentScreen")->Cast<ComponentScreen>();
        screen->SetProperty<AsciiString>("transitionIn", in);
        screen->SetProperty<float>("transitionInTime", inTime);
        screen->SetProperty<AsciiString>("transitionInLerp", inLerp);
        screen->SetProperty<AsciiString>("transitionOut", out);
        screen->SetProperty<float>("transitionOutTime", outTime);
        screen->SetProperty<AsciiString>("transitionOutLerp", outLerp);
        // The handlers go on before anything loads the screen, otherwise "loaded" would be missing
        // from the trace. They use the same trace as the manager's, which is what makes the order
        // between the two visible.
        screen->m_onScreenLoaded.Add(&trace, &ScreenTrace::Loaded);
        screen->m_onScreenDisplayed.Add(&trace, &ScreenTrace::Displayed);
        screen->m_onScreenEnabled.Add(&trace, &ScreenTrace::Enabled);
        screen->m_onScreenDisabled.Add(&trace, &ScreenTrace::Disabled);
        screen->m_onScreenTransitionInComplete.Add(&trace, &ScreenTrace::InComplete);
        return screen;
    }
    // The default step is a power of two, so frames add up without rounding: two make exactly 0.25
    // and four exactly 0.5. The tests that check the frame on which a transition ends rely on
    // this.
    void Frame(float dt = 0.125f) { ui->Update(dt); }
    // Where the screen puts its workspace point p on the display.
    static V2 OnDisplay(const ComponentScreen* screen, V2 p)
    {
        // The world transform holds both the display scale and the transition's current scale or
        // shift. With scale 1 and no transition running, p comes back unchanged; half way through
        // a linear sweep on a 480-wide display, x is 240 less.
        return UIComponentTransform::TransformPoint2(screen->GetWorldTransform(), p);
    }

    ScreenTrace trace;
};

// Checks both directions of the mapping. A name in any case leads to a number, and the number
// leads back to one fixed spelling, so "SWEEPLEFT" gives 2 and 2 gives "SweepLeft".
TEST(ScreenTransitionType, NamesIgnoreCaseAndUnknownOnesAreInvalid)
{
    const struct
    {
        const char* name;
        // An unknown name and an empty one both give -1, which is different from "None" at 0: a
        // mistyped transition can be told apart from one that was switched off.
        s32 type;
    } cases[] = {{"None", 0}, {"zoom", 1}, {"SWEEPLEFT", 2}, {"fade", -1}, {"", -1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ScreenTransitionType::FromName(c.name), c.type) << c.name;
    }
    EXPECT_STREQ(ScreenTransitionType::GetName(2).c_str(), "SweepLeft");
    EXPECT_STREQ(ScreenTransitionType::GetName(-1).c_str(), "Invalid");
    // 3 is the first number past the last type in the table. Numbers outside the range on either
    // side give the text "Invalid", so adding a type means moving this check.
    EXPECT_STREQ(ScreenTransitionType::GetName(3).c_str(), "Invalid");
}

TEST_F(ScreenTest, BuilderMakesScreensWithTheirPropertiesEventsAndSpecialAnimations)
{
    ComponentScreen* screen = MakeScreen("menu");
    EXPECT_EQ(screen->GetTypeInfo(), &ComponentScreen::GetStaticType());
    EXPECT_EQ(screen->GetScreen(), screen);
    // Properties and events are looked up by their text names, so renaming one in the component
    // fails here.
    for (const char* name : {"screenPriority", "stringtable", "blocksinputfromgame", "maintainViewportHeight",
                             "maintainViewportWidth", "transitionIn", "transitionInTime", "transitionInLerp",
                             "transitionOut", "transitionOutTime", "transitionOutLerp"})
    {
        EXPECT_TRUE(screen->HasProperty(name)) << name;
    }
    for (const char* name : {"OnScreenLoaded", "OnScreenDisplayed", "OnScreenRemoved", "OnScreenEnabled",
                             "OnScreenDisabled", "OnScreenTransitionInComplete"})
    {
        EXPECT_NE(screen->GetEvent(name), nullptr) << name;
    }
    std::vector<AsciiString> names;
    screen->GetSpecialAnimationNames(names);
    // The size is asserted because the next two lines index the vector. The order, in before out,
    // is part of the check.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[0].c_str(), "TransitionIn");
    EXPECT_STREQ(names[1].c_str(), "TransitionOut");

    // Without a layer of its own a screen takes the project's default layer.
    EXPECT_EQ(screen->GetLayer(), ui->GetProjectSettings().defaultLayer);
    // A layer set on the screen itself wins over the project's default from then on.
    screen->SetLayer(3);
    EXPECT_EQ(screen->GetLayer(), 3);
}

// MakeScreen has already set these properties once under its own capture. The messages checked
// here therefore come from the second setting alone.
TEST_F(ScreenTest, PropertyChangesParseTheTransitionsAndLogThem)
{
    ComponentScreen* screen = MakeScreen("menu");
    ReportCapture reports;
    // The mixed case is deliberate: the type is parsed without regard to case, and the log shows
    // the type's own spelling "Zoom", not the text that was set.
    screen->SetProperty<AsciiString>("transitionIn", "zOOm");
    // "wipe" is no known type. The screen keeps Invalid and logs it, without falling back to None
    // or to the earlier value.
    screen->SetProperty<AsciiString>("transitionOut", "wipe");
    screen->SetProperty<AsciiString>("transitionInLerp", "EaseOutEaseIn");
    EXPECT_EQ(screen->GetTransitionInType(), ScreenTransitionType::Zoom);
    EXPECT_EQ(screen->GetTransitionOutType(), ScreenTransitionType::Invalid);
    EXPECT_TRUE(reports.HasMessage("menu> TransitionIn changed to Zoom"));
    EXPECT_TRUE(reports.HasMessage("menu> TransitionOut changed to Invalid"));
    EXPECT_TRUE(reports.HasMessage("menu> TransitionInLerp changed to EaseOutEaseIn"));
}

// The screen maps the workspace (480 x 320) onto the display; a visual that may not stretch takes the
// factor the viewport flags choose, one that may stretch takes both axes.
TEST_F(ScreenTest, FitsTheWorkspaceToEachDisplaySizeAndViewportRule)
{
    // Smaller means that neither flag is set, so the lesser of the two axis factors applies.
    // KeepHeight takes the vertical factor and KeepWidth the horizontal one, even where that is
    // the larger.
    enum Rule
    {
        Smaller,
        KeepHeight,
        KeepWidth
    };
    const struct
    {
        float width, height;
        Rule rule;
        float sx, sy; // the screen's scale
        // For 800 x 480 the axis factors are 800/480 = 1.667 and 480/320 = 1.5: Smaller and
        // KeepHeight both give 1.5, KeepWidth gives 1.667. For 1024 x 768 they are 2.133 and 2.4,
        // so there Smaller and KeepHeight differ.
        float fixed;  // the uniform scale of a visual that may not stretch
    } cases[] = {
        {480, 320, Smaller, 1.0f, 1.0f, 1.0f},
        {960, 640, Smaller, 2.0f, 2.0f, 2.0f},
        {800, 480, Smaller, 800.0f / 480, 1.5f, 1.5f},
        {800, 480, KeepHeight, 800.0f / 480, 1.5f, 1.5f},
        {800, 480, KeepWidth, 800.0f / 480, 1.5f, 800.0f / 480},
        {1024, 768, Smaller, 1024.0f / 480, 2.4f, 1024.0f / 480},
        {1024, 768, KeepHeight, 1024.0f / 480, 2.4f, 2.4f},
    };
    // One screen goes through all the rows, so each row also checks that nothing of the previous
    // size or rule is left over.
    ComponentScreen* screen = MakeScreen("menu");
    ComponentVisual* fixed = Add(screen, "fixed", "ComponentVisual")->Cast<ComponentVisual>();
    fixed->SetProperty<bool>("allowStretchX", false);
    fixed->SetProperty<bool>("allowStretchY", false);
    ComponentVisual* stretchy = Add(screen, "stretchy", "ComponentVisual")->Cast<ComponentVisual>();
    ReportCapture quiet;
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)) +
                                 " rule " + std::to_string(int(c.rule));
        SetDisplaySize(c.width, c.height);
        // Both flags are written on every pass, which clears the one an earlier row had set. The
        // two are not true together in this table.
        screen->SetProperty<bool>("maintainViewportHeight", c.rule == KeepHeight);
        screen->SetProperty<bool>("maintainViewportWidth", c.rule == KeepWidth);
        // The new size and flags show in the transforms after an update; the first pass also loads
        // the screen.
        Frame();
        EXPECT_NEAR(screen->GetDisplayScale().x, c.sx, 1e-4f) << what;
        EXPECT_NEAR(screen->GetDisplayScale().y, c.sy, 1e-4f) << what;
        // The far corner of the workspace lands on the far corner of the display under each rule:
        // the flags change how non-stretching visuals scale, not the screen itself.
        const V2 corner = OnDisplay(screen, V2(480.0f, 320.0f));
        EXPECT_NEAR(corner.x, c.width, 1e-2f) << what;
        EXPECT_NEAR(corner.y, c.height, 1e-2f) << what;
        // The hull is in display pixels. Point 0 is the origin and point 2 the corner opposite, so
        // these two fix the rectangle; the size is asserted before they are indexed.
        const ClipHull& hull = screen->GetClippingHull();
        ASSERT_EQ(hull.Size(), 4u);
        EXPECT_EQ(hull[0].x, 0.0f);
        EXPECT_EQ(hull[0].y, 0.0f);
        EXPECT_EQ(hull[2].x, c.width) << what;
        EXPECT_EQ(hull[2].y, c.height) << what;
        EXPECT_EQ(screen->GetScreenRect(), (VellumRectangleT<float>(0.0f, 0.0f, c.width, c.height))) << what;
        EXPECT_TRUE(screen->IsOnScreen());
        EXPECT_NEAR(fixed->GetWorldScale().x, c.fixed, 1e-4f) << what;
        EXPECT_NEAR(fixed->GetWorldScale().y, c.fixed, 1e-4f) << what;
        EXPECT_NEAR(stretchy->GetWorldScale().x, c.sx, 1e-4f) << what;
        EXPECT_NEAR(stretchy->GetWorldScale().y, c.sy, 1e-4f) << what;
    }
}

// Each step is announced by the manager first and by the screen second, and the steps run loaded,
// displayed, enabled. Code that listens to both can rely on that order.
TEST_F(ScreenTest, ScreenEventsComeInTheirOrderWithTheManagersFirst)
{
    ComponentScreen* screen = MakeScreen("menu");
    ReportCapture reports;
    Frame(); // loads the screen, then its first update completes the empty transition in
    EXPECT_EQ(trace.log, "ui.loaded loaded ui.displayed displayed ui.enabled(in) enabled inComplete ");
    EXPECT_TRUE(reports.HasMessage("QuillUI Finished Loading Screen: menu"));
    EXPECT_TRUE(reports.HasMessage("ComponentScreen.FirstUpdate completed. menu"));
    EXPECT_TRUE(reports.HasMessage("menu TransitionIn complete."));
    EXPECT_FALSE(screen->IsTransitioningIn());

    trace.log.clear();
    // Disabling takes effect inside the call, with no frame needed. There is no transition out on
    // this path; that takes TransitionOut.
    screen->SetEnabled(false);
    EXPECT_EQ(trace.log, "ui.disabled disabled ");
    trace.log.clear();
    screen->SetEnabled(true); // displayed fires once in a screen's life
    EXPECT_EQ(trace.log, "ui.enabled(in) enabled ");
    // Enabling starts a transition in even when its type is none. It ends at the next update,
    // which is why inComplete appears only after the Frame below.
    EXPECT_TRUE(screen->IsTransitioningIn());
    Frame();
    EXPECT_EQ(trace.log, "ui.enabled(in) enabled inComplete ");
}

TEST_F(ScreenTest, ScreensLoadedDisabledWaitForTheirFirstEnabling)
{
    ComponentScreen* screen = MakeScreen("menu");
    // Disabling before loading leaves no trace: the log compared below is not cleared in between
    // and still begins with "ui.loaded". The disabled events follow once loading is done.
    screen->SetEnabled(false);
    ReportCapture quiet;
    screen->FinishLoading();
    EXPECT_EQ(trace.log, "ui.loaded loaded ui.disabled disabled ");
    trace.log.clear();
    // TransitionIn enables the screen by itself. The displayed events held back at loading come
    // now, ahead of the enabled ones.
    screen->TransitionIn(trace.Make("in"));
    EXPECT_EQ(trace.log, "ui.displayed displayed ui.enabled(in) enabled ");
    Frame();
    // The callback given to TransitionIn runs before the general inComplete event.
    EXPECT_EQ(trace.log, "ui.displayed displayed ui.enabled(in) enabled callback(in) inComplete ");
}

TEST_F(ScreenTest, ZoomScalesAboutTheDisplayCentreWithItsEasing)
{
    ComponentScreen* screen = MakeScreen("menu", "Zoom", 0.5f, "EaseOutEaseIn");
    ReportCapture quiet;
    // The frame that loads the screen already counts its full time towards the transition, so two
    // frames make 0.25 of the 0.5 seconds.
    Frame(0.125f);
    Frame(0.125f); // 0.25 s: half way
    const float k = UIAnimationLerp::Evaluate(UIAnimationLerp::EaseOutEaseIn, 0.5f);
    const V2 centre = OnDisplay(screen, V2(240.0f, 160.0f));
    EXPECT_NEAR(centre.x, 240.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 160.0f, 1e-3f);
    const V2 corner = OnDisplay(screen, V2(0.0f, 0.0f));
    // Scaling by k about the centre (240, 160) leaves the origin at 240 - 240k. A k of 0.5 would
    // put it at (120, 80), and a k of 1 at (0, 0).
    EXPECT_NEAR(corner.x, 240.0f * (1.0f - k), 1e-3f);
    EXPECT_NEAR(corner.y, 160.0f * (1.0f - k), 1e-3f);

    Frame(0.125f);
    Frame(0.125f); // 0.5 s: the curve's end
    EXPECT_NEAR(OnDisplay(screen, V2(0.0f, 0.0f)).x, 0.0f, 1e-3f);
    // At exactly 0.5 s the picture has arrived but the transition still counts as running. It
    // completes on the next update, once the time is past the end.
    EXPECT_TRUE(screen->IsTransitioningIn());
    EXPECT_EQ(trace.log.find("inComplete"), std::string::npos);
    Frame(0.125f);
    EXPECT_FALSE(screen->IsTransitioningIn());
    EXPECT_NE(trace.log.find("inComplete"), std::string::npos);
}

TEST_F(ScreenTest, ZoomNeverScalesToNothing)
{
    ComponentScreen* screen = MakeScreen("menu", "Zoom", 1.0f, "Linear");
    ReportCapture quiet;
    screen->FinishLoading(); // the transition starts at scale 0
    // A frame of no length applies the transition's starting state without moving its clock.
    Frame(0.0f);
    // The scale is held at 0.0001 where the curve gives 0. A scale of zero could not be inverted,
    // and the check below needs the inverse to exist.
    EXPECT_NEAR(screen->GetWorldTransform().GetScale().x, 0.0001f, 1e-6f);
    UIComponentTransform inverse;
    EXPECT_TRUE(UIComponentTransform::Invert(screen->GetWorldTransform(), inverse));
}

// A 1024-pixel-wide display: the sweep in starts at x = -1024 and eases to 0; the sweep out goes from there
// to -1024 and disables the screen.
TEST_F(ScreenTest, SweepLeftMovesInDisplayPixelsAtSetTimes)
{
    SetDisplaySize(1024.0f, 768.0f);
    const struct
    {
        const char* lerp;
        UIAnimationLerp::UIAnimationLerp curve;
    } curves[] = {{"Linear", UIAnimationLerp::Linear},
                  {"EaseOutEaseIn", UIAnimationLerp::EaseOutEaseIn}}; // an unknown curve runs linear
    ReportCapture quiet;
    for (const auto& c : curves)
    {
        // The curve's name doubles as the screen's id. The screen is deleted at the end of the
        // pass, so just one exists at a time.
        ComponentScreen* screen = MakeScreen(c.lerp, "SweepLeft", 1.0f, c.lerp, "SweepLeft", 0.5f, c.lerp);
        screen->FinishLoading();
        Frame(0.0f);
        EXPECT_NEAR(OnDisplay(screen, V2(0.0f, 0.0f)).x, -1024.0f, 1e-2f) << c.lerp;
        for (float t : {0.25f, 0.5f, 0.75f, 1.0f})
        {
            Frame(0.25f);
            // What is left of the way is one minus the curve: linear at t = 0.25 gives -1024 x
            // 0.75 = -768. The shift is in display pixels, so it is not multiplied by the display
            // scale.
            const float x = -1024.0f * (1.0f - UIAnimationLerp::Evaluate(c.curve, t));
            EXPECT_NEAR(OnDisplay(screen, V2(0.0f, 0.0f)).x, x, 1e-2f) << c.lerp << " at " << t;
            EXPECT_NEAR(OnDisplay(screen, V2(0.0f, 0.0f)).y, 0.0f, 1e-3f);
        }
        // The loop ended exactly at t = 1; one more frame is needed to complete the transition.
        Frame(0.25f);
        EXPECT_FALSE(screen->IsTransitioningIn());

        screen->TransitionOut();
        Frame(0.25f);
        // The way out takes 0.5 s, so one frame of 0.25 s is its half: linear gives -512.
        const float half = -1024.0f * UIAnimationLerp::Evaluate(c.curve, 0.5f);
        EXPECT_NEAR(OnDisplay(screen, V2(0.0f, 0.0f)).x, half, 1e-2f) << c.lerp;
        Frame(0.25f);
        EXPECT_NEAR(OnDisplay(screen, V2(0.0f, 0.0f)).x, -1024.0f, 1e-2f) << c.lerp;
        // The screen is fully off the display and still enabled. As with the way in, the end is
        // handled on the following update, which then disables it.
        EXPECT_TRUE(screen->IsEnabled());
        Frame(0.25f);
        EXPECT_FALSE(screen->IsEnabled());
        Delete(screen);
    }
}

TEST_F(ScreenTest, TransitionInDuringATransitionOutTurnsBackFromWhereItStands)
{
    ComponentScreen* screen = MakeScreen("menu", "SweepLeft", 2.0f, "Linear", "SweepLeft", 1.0f, "Linear");
    ReportCapture quiet;
    Frame(0.0f);
    screen->FinishLoading();
    Frame(2.5f); // in and complete
    Frame(0.0f);
    screen->TransitionOut();
    Frame(0.25f);
    Frame(0.05f); // 30% out: x = -144
    EXPECT_NEAR(OnDisplay(screen, V2(0.0f, 0.0f)).x, -144.0f, 1e-2f);
    // 30% out counts as 70% in, so the clock starts at 0.7 x 2 = 1.4 s. The sweep runs from the
    // present x and not from -480, so the picture does not jump.
    screen->TransitionIn(); // starts at 70% of 2 s, from x = -144
    EXPECT_FALSE(screen->IsTransitioningOut());
    // 1.4 + 0.1 = 1.5 s of 2 s is t = 0.75, which leaves a quarter of the starting shift: -144 x
    // 0.25 = -36.
    Frame(0.1f); // t = 1.5 / 2
    EXPECT_NEAR(OnDisplay(screen, V2(0.0f, 0.0f)).x, -144.0f * 0.25f, 1e-2f);
}

TEST_F(ScreenTest, ASecondCallbackReplacesTheFirstWithAWarningAndRunsOnce)
{
    ComponentScreen* screen = MakeScreen("menu", "Zoom", 0.5f);
    // Loading the screen disabled holds back the displayed events, so they show up in the log
    // after it is cleared below.
    screen->SetEnabled(false);
    ReportCapture reports;
    screen->FinishLoading();
    trace.log.clear();
    screen->TransitionIn(trace.Make("first"));
    // The second call swaps the callback alone: the enabled events appear once in the final log,
    // and "first" does not appear at all.
    screen->TransitionIn(trace.Make("second"));
    EXPECT_TRUE(reports.HasMessage(
        "Warning! The transition in delegate is already set. It will now be overwritten."));
    // Eight frames make 1 s, twice the transition's length, so a callback that ran again after the
    // end would show in the log.
    for (int i = 0; i < 8; ++i)
    {
        Frame(0.125f);
    }
    EXPECT_EQ(trace.log, "ui.displayed displayed ui.enabled(in) enabled callback(second) inComplete ");
}

TEST_F(ScreenTest, TransitionOutCallbackRunsThenTheScreenIsDisabled)
{
    ComponentScreen* screen = MakeScreen("menu");
    ReportCapture quiet;
    Frame();
    trace.log.clear();
    // With type none the way out needs a single frame. The callback comes before the disabled
    // events.
    screen->TransitionOut(trace.Make("out"));
    Frame();
    EXPECT_EQ(trace.log, "callback(out) ui.disabled disabled ");
    EXPECT_FALSE(screen->IsEnabled());
}

TEST_F(ScreenTest, TheTransitionInLastsAsLongAsItsLongestAnimation)
{
    ComponentScreen* screen = MakeScreen("menu", "SweepLeft", 0.25f);
    Component* child = Add(screen, "child");
    // The child's animation of 0.75 s outlasts the screen's sweep of 0.25 s. It is added before
    // loading starts the transition, and the whole transition waits for it.
    child->AddAnimationEvent("TransitionIn", 0.75f, {});
    ReportCapture quiet;
    screen->FinishLoading();
    Frame(0.25f);
    EXPECT_NEAR(OnDisplay(screen, V2(0.0f, 0.0f)).x, 0.0f, 1e-3f); // the transform is done at 0.25 s
    Frame(0.25f);
    Frame(0.25f);
    // Three frames make exactly 0.75 s, the end of the child's animation, which is not yet past
    // it. The next frame completes the transition.
    EXPECT_EQ(trace.log.find("inComplete"), std::string::npos);
    Frame(0.125f); // past 0.75 s
    EXPECT_NE(trace.log.find("inComplete"), std::string::npos);
}

// After the interpolation, the transform keeps its last values while the out animation finishes: the screen
// does not jump back onto the display.
TEST_F(ScreenTest, ASweptOutScreenStaysOffWhileItsAnimationFinishes)
{
    ComponentScreen* screen = MakeScreen("menu", "none", 0.0f, "Linear", "SweepLeft", 0.25f);
    // The animation on the screen itself runs for 1 s while the sweep takes 0.25 s, so at 0.5 s
    // the shift is finished and the screen is still enabled.
    screen->AddAnimationEvent("TransitionOut", 1.0f, {});
    ReportCapture quiet;
    Frame();
    screen->TransitionOut();
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_NEAR(OnDisplay(screen, V2(0.0f, 0.0f)).x, -480.0f, 1e-3f);
}

TEST_F(ScreenTest, AScreenSweptOutComesBackInPlaceWithoutATransition)
{
    ComponentScreen* screen = MakeScreen("menu", "none", 0.0f, "Linear", "SweepLeft", 0.25f);
    ReportCapture quiet;
    Frame();
    screen->TransitionOut();
    Frame(0.25f);
    // The first frame reaches x = -480, the second is past the end and disables the screen.
    Frame(0.25f);
    ASSERT_FALSE(screen->IsEnabled());
    // The way in has type none and moves nothing itself, so the shift left by the sweep out has to
    // be dropped for x to be 0 again.
    screen->SetEnabled(true);
    Frame();
    EXPECT_FALSE(screen->IsTransitioningIn());
    EXPECT_NEAR(OnDisplay(screen, V2(0.0f, 0.0f)).x, 0.0f, 1e-3f);
}

TEST_F(ScreenTest, ResizingMidTransitionRescalesAndGoesOn)
{
    ComponentScreen* screen = MakeScreen("menu", "Zoom", 1.0f, "Linear");
    ReportCapture quiet;
    screen->FinishLoading();
    Frame(0.25f);
    SetDisplaySize(960.0f, 640.0f);
    // The transition keeps its clock across the change of size: 0.25 + 0.25 of 1 s is half. The
    // origin lies at 480 - 480 x 0.5 = 240 and 320 - 320 x 0.5 = 160.
    Frame(0.25f); // scale 2, zoomed to half about the new centre (480, 320)
    const V2 corner = OnDisplay(screen, V2(0.0f, 0.0f));
    EXPECT_NEAR(corner.x, 480.0f * 0.5f, 1e-2f);
    EXPECT_NEAR(corner.y, 320.0f * 0.5f, 1e-2f);
    EXPECT_EQ(screen->GetClippingHull()[2].x, 960.0f);
}

// The play field's screens stand still while the game is paused (the update mask leaves them out); a window
// resized meanwhile lays them out for its new size all the same, their components with them.
TEST_F(ScreenTest, AScreenTheUpdateMaskHoldsStillFollowsANewDisplaySize)
{
    ComponentScreen* held = MakeScreen("field");
    // The screen takes part in updates when its mask shares a bit with the manager's. 2 and 1
    // share none, so SetUpdateMask(1) below holds it still.
    held->SetProperty<int>("updateMask", 2);
    ComponentVisual* marker = Add(held, "marker", "ComponentVisual")->Cast<ComponentVisual>();
    marker->SetPosition(Vector3(100.0f, 50.0f, 0.0f));
    ReportCapture quiet;
    held->FinishLoading();
    Frame();
    ui->SetUpdateMask(1);
    Frame();
    EXPECT_EQ(marker->GetWorldPosition(), Vector3(100.0f, 50.0f, 0.0f));

    // The display manager's new size, as a resized window gives it; the update takes it up.
    Vellum::DisplayManager::GetInstance()->SetViewport(0, 640, 0, 960);
    Frame();
    EXPECT_NEAR(held->GetDisplayScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(held->GetClippingHull()[2].x, 960.0f);
    // The marker's own position stays (100, 50). Its world position doubles with the scale 960/480
    // = 2, which shows that the children were laid out again too.
    EXPECT_EQ(marker->GetWorldPosition(), Vector3(200.0f, 100.0f, 0.0f));
    // The manager's mask goes back to all bits, so the held screen is no longer left out.
    ui->SetUpdateMask(0xFFFFFFFFu);
}

TEST_F(ScreenTest, BlockingScreensTakeEveryPointWhileEnabledAndInTheUpdateMask)
{
    const struct
    {
        bool blocks, enabled;
        u32 managerMask;
        bool hit;
    } cases[] = {
        {true, true, 0xFFFFFFFFu, true},
        {true, false, 0xFFFFFFFFu, false},
        {true, true, 0x2u, false}, // the screen's mask is 1
        {false, true, 0xFFFFFFFFu, false},
    };
    ReportCapture quiet;
    ui->GetRoot()->SetInputEnabled(true);
    for (const auto& c : cases)
    {
        ComponentScreen* screen = MakeScreen("menu");
        screen->SetProperty<int>("updateMask", 1);
        screen->SetProperty<bool>("blocksinputfromgame", c.blocks);
        // The screen loads and updates with the manager's full mask. Enabling and mask are changed
        // only afterwards, so each row differs just in the state at the hit test.
        Frame();
        screen->SetEnabled(c.enabled);
        ui->SetUpdateMask(c.managerMask);
        Component* out = nullptr;
        // The point lies far outside the 480 x 320 display. A blocking screen takes it all the
        // same, because it does not compare the point with its own rectangle.
        EXPECT_EQ(ui->IsPointerOverBlockingComponent(V2(-50.0f, 9000.0f)), c.hit) << c.blocks << c.enabled;
        EXPECT_EQ(screen->FindHitComponent(V2(10.0f, 10.0f), &out), c.hit);
        // A blocking screen reports a hit but names no component, so callers must expect true
        // together with a null result.
        EXPECT_EQ(out, nullptr);
        ui->SetUpdateMask(0xFFFFFFFFu);
        Delete(screen);
    }
}

TEST_F(ScreenTest, AScreenThatDoesNotBlockAsksItsChildren)
{
    ComponentScreen* screen = MakeScreen("menu");
    ComponentVisual* panel = Add(screen, "panel", "ComponentVisual")->Cast<ComponentVisual>();
    panel->SetProperty<bool>("blocksinputfromgame", true); // 100 x 100 at the origin
    // Input is enabled on the root, the screen and the panel, which is the whole path the search
    // takes down to the hit.
    for (Component* c : {ui->GetRoot(), static_cast<Component*>(screen), static_cast<Component*>(panel)})
    {
        c->SetInputEnabled(true);
    }
    ReportCapture quiet;
    Frame();
    Component* out = nullptr;
    EXPECT_TRUE(ui->GetRoot()->FindHitComponent(V2(50.0f, 50.0f), &out));
    // Unlike a blocking screen, a visual that is hit is handed out as the component.
    EXPECT_EQ(out, panel);
    // x = 300 is beyond the panel's 100, and the screen itself does not block, so the point goes
    // through to the game.
    EXPECT_FALSE(ui->IsPointerOverBlockingComponent(V2(300.0f, 50.0f)));
}

TEST_F(ScreenTest, DeletingAScreenGoesThroughItsRemoval)
{
    // Held as a plain Component pointer because DeleteComponent writes to the caller's pointer: it
    // is null afterwards, as checked below.
    Component* screen = MakeScreen("menu");
    ReportCapture reports;
    bool removed = false;
    struct Flag
    {
        bool* flag;
        void Set(ComponentScreen*) { *flag = true; }
    } flag{&removed};
    ui->m_onScreenRemoved.Add(&flag, &Flag::Set);
    ui->DeleteComponent(screen);
    // The flag is a local, so its handler has to leave the manager's event before the test
    // returns.
    ui->m_onScreenRemoved.Remove(&flag, &Flag::Set);
    EXPECT_TRUE(removed);
    EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(ui->GetRoot()->GetFirstChild(), nullptr);
    EXPECT_EQ(reports.Assertions(), 1u); // still reported as misuse
}
} // namespace
