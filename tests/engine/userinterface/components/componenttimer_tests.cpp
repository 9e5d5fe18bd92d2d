// The countdown timer: the clock text for each largest unit, the countdown over frames with its one end
// event, fractions of a millisecond carried over many small frames, clamping of huge and negative times,
// templates with "{0}" and string-table keys, and the warnings for unknown format names.
#include "engine/userinterface/components/componenttimer.h"

#include "tests/engine/userinterface/componenttexttesting.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
constexpr float kTimerFrame = 1.0f / 60.0f;

struct Units
{
    int weeks, days, hours, minutes, seconds;
    bool operator==(const Units&) const = default;
};

class ComponentTimerTest : public VellumTest::UITextTest
{
protected:
    // A loaded timer on the screen: the unit properties, the largest unit and the text set first.
    ComponentTimer* Timer(const std::vector<std::pair<const char*, int>>& units,
                          const char* maxItem = "Weeks", const char* text = "")
    {
        ComponentTimer* t = Add(screen, "timer", "ComponentTimer")->Cast<ComponentTimer>();
        EXPECT_NE(t, nullptr);
        for (const auto& [name, value] : units)
        {
            t->SetProperty<int>(name, value);
        }
        t->SetProperty<AsciiString>("maxDisplayItem", maxItem);
        t->SetProperty<AsciiString>("text", text);
        t->FinishLoading();
        t->m_onCountdownFinished.Add(this, &ComponentTimerTest::OnFinished);
        return t;
    }
    static std::string Shown(ComponentTimer* t)
    {
        return t->GetProperty<AsciiString>("text").GetValue().c_str();
    }
    static Units UnitsOf(ComponentTimer* t)
    {
        return {t->GetProperty<int>("weeks").GetValue(), t->GetProperty<int>("days").GetValue(),
                t->GetProperty<int>("hours").GetValue(), t->GetProperty<int>("minutes").GetValue(),
                t->GetProperty<int>("seconds").GetValue()};
    }
    void OnFinished(Component* component, bool& handled)
    {
        (void)handled;
        EXPECT_NE(component, nullptr);
        ++finished;
    }

    int finished = 0;
};
} // namespace

TEST_F(ComponentTimerTest, TheClockShowsTheUnitsUpToTheLargestOne)
{
    const struct
    {
        std::vector<std::pair<const char*, int>> set;
        const char* maxItem;
        const char* shown;
        Units units;
    } cases[] = {
        {{{"seconds", 90061}}, "Weeks", "1:1:01:01", {0, 1, 1, 1, 1}},
        {{{"seconds", 3725}}, "Weeks", "1:02:05", {0, 0, 1, 2, 5}},
        {{{"seconds", 65}}, "Weeks", "1:05", {0, 0, 0, 1, 5}},
        {{{"seconds", 5}}, "Weeks", "5", {0, 0, 0, 0, 5}},
        {{}, "Weeks", "0", {0, 0, 0, 0, 0}},
        {{{"days", 1}}, "Weeks", "1:0:00:00", {0, 1, 0, 0, 0}},
        {{{"weeks", 2}, {"seconds", 7}}, "Weeks", "2:0:0:00:07", {2, 0, 0, 0, 7}},
        {{{"seconds", 90061}}, "Hours", "25:01:01", {0, 0, 25, 1, 1}},
        {{{"days", 1}, {"hours", 1}}, "Hours", "25:00:00", {0, 0, 25, 0, 0}},
        {{{"minutes", 2}}, "Seconds", "120", {0, 0, 0, 0, 120}},
        {{{"hours", 1}, {"seconds", 5}}, "Minutes", "60:05", {0, 0, 0, 60, 5}},
        {{{"weeks", 1}}, "Days", "7:0:00:00", {0, 7, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        ComponentTimer* t = Timer(c.set, c.maxItem);
        EXPECT_EQ(Shown(t), c.shown) << c.maxItem << " " << c.shown;
        EXPECT_EQ(UnitsOf(t), c.units) << c.shown;
        Delete(t);
    }
}

// The two longer formats have no layout: each formatting warns and shows an empty time, in a template too;
// back on "Short" the clock returns.
TEST_F(ComponentTimerTest, MediumAndLongWarnAndShowNoTime)
{
    for (const char* format : {"Medium", "Long"})
    {
        ComponentTimer* t = Add(screen, "timer", "ComponentTimer")->Cast<ComponentTimer>();
        const std::string warning = std::string(format) + " time format not implemented!";
        {
            ReportCapture capture;
            t->SetProperty<AsciiString>("timeFormat", format);
            t->SetProperty<int>("seconds", 3725);
            t->FinishLoading();
            EXPECT_TRUE(capture.HasMessage(warning.c_str())) << capture.Output();
            EXPECT_EQ(t->GetTimeFormat(), ComponentTimer::ParseTimeFormat(format));
            EXPECT_EQ(Shown(t), "") << format;
        }
        {
            ReportCapture capture;
            t->SetProperty<AsciiString>("text", "Left: {0}!");
            EXPECT_EQ(Shown(t), "Left: !") << format;
            t->Advance(1.0f, false);
            EXPECT_TRUE(capture.HasMessage(warning.c_str()))
                << "every formatting warns: " << capture.Output();
            EXPECT_EQ(Shown(t), "Left: !") << format;
        }
        t->SetProperty<AsciiString>("timeFormat", "Short");
        EXPECT_EQ(Shown(t), "Left: 1:02:04!") << format;
        Delete(t);
    }
}

TEST_F(ComponentTimerTest, UnknownNamesWarnAndKeepTheSettingInForce)
{
    ComponentTimer* t = Timer({{"minutes", 2}}, "Seconds");
    ASSERT_EQ(Shown(t), "120");
    {
        ReportCapture capture;
        t->SetProperty<AsciiString>("timeFormat", "short");
        EXPECT_TRUE(capture.HasMessage("Unknown time format value short")) << capture.Output();
        EXPECT_EQ(t->GetTimeFormat(), ComponentTimer::kTimeFormatShort);
    }
    {
        ReportCapture capture;
        t->SetProperty<AsciiString>("maxDisplayItem", "minutes");
        EXPECT_TRUE(capture.HasMessage("Unknown max display value minutes")) << capture.Output();
        EXPECT_EQ(t->GetMaxDisplayItem(), ComponentTimer::kDisplaySeconds);
        EXPECT_EQ(Shown(t), "120");
    }
    // A known name spreads the time over the units again.
    t->SetProperty<AsciiString>("maxDisplayItem", "Minutes");
    EXPECT_EQ(Shown(t), "2:00");
    EXPECT_EQ(UnitsOf(t), (Units{0, 0, 0, 2, 0}));
}

TEST_F(ComponentTimerTest, CountsDownFrameByFrameAndEndsExactlyAtZeroWithOneEvent)
{
    ComponentTimer* t = Timer({{"seconds", 3}});
    ui->Update(kTimerFrame);
    EXPECT_EQ(Shown(t), "2");
    EXPECT_TRUE(t->IsRunning());
    // 179 frames leave a sixtieth of a second: still running, showing 0.
    for (int frame = 2; frame <= 179; ++frame)
    {
        ui->Update(kTimerFrame);
    }
    EXPECT_TRUE(t->IsRunning());
    EXPECT_EQ(Shown(t), "0");
    EXPECT_EQ(finished, 0);
    ui->Update(kTimerFrame);
    EXPECT_FALSE(t->IsRunning());
    EXPECT_EQ(t->GetRemainingSeconds(), 0);
    EXPECT_EQ(t->GetRemainingMilliseconds(), 0);
    EXPECT_EQ(finished, 1);
    for (int frame = 0; frame < 30; ++frame)
    {
        ui->Update(kTimerFrame);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Shown(t), "0");

    // A unit written afterwards starts it again.
    t->SetProperty<int>("seconds", 1);
    EXPECT_TRUE(t->IsRunning());
    for (int frame = 0; frame < 60; ++frame)
    {
        ui->Update(kTimerFrame);
    }
    EXPECT_EQ(finished, 2);
}

TEST_F(ComponentTimerTest, StepsTakeWholeSecondsAndMillisecondsAndCarryTheRest)
{
    ComponentTimer* t = Timer({{"seconds", 10}});
    t->SetProperty<bool>("selfCountdown", false);
    EXPECT_FALSE(t->Advance(1.5f, true));
    EXPECT_EQ(t->GetRemainingSeconds(), 8);
    EXPECT_EQ(t->GetRemainingMilliseconds(), 500);
    EXPECT_EQ(Shown(t), "8");

    // Without the self countdown frames leave the time alone.
    ui->Update(kTimerFrame);
    EXPECT_EQ(t->GetRemainingMilliseconds(), 500);

    // 1/1024 s is 0.9765625 ms: truncated to whole milliseconds it would never count at all.
    t->SetTotalSeconds(10);
    for (int step = 0; step < 1024; ++step)
    {
        EXPECT_FALSE(t->Advance(1.0f / 1024.0f, true));
    }
    EXPECT_EQ(t->GetRemainingSeconds(), 9);
    EXPECT_EQ(t->GetRemainingMilliseconds(), 0);

    // Steps that are not positive change nothing; the end answers true once.
    for (float bad :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
    {
        EXPECT_FALSE(t->Advance(bad, true));
    }
    EXPECT_FALSE(t->AdvanceMilliseconds(-5000, true));
    EXPECT_EQ(t->GetRemainingSeconds(), 9);
    EXPECT_FALSE(t->AdvanceMilliseconds(8999, true));
    EXPECT_EQ(Shown(t), "0");
    EXPECT_TRUE(t->AdvanceMilliseconds(1, false));
    EXPECT_FALSE(t->AdvanceMilliseconds(1, true));
    EXPECT_EQ(finished, 0); // asked not to fire
}

TEST_F(ComponentTimerTest, HugeAndNegativeTimesAreClampedToWhatTheUnitsCanHold)
{
    constexpr s64 kMaxWeeksTotal = s64(INT_MAX) * 604800 + 604799;
    ComponentTimer* t = Timer({});
    EXPECT_EQ(t->GetMaxTotalSeconds(), kMaxWeeksTotal);

    t->SetTotalSeconds(std::numeric_limits<s64>::max());
    EXPECT_EQ(t->GetRemainingSeconds(), kMaxWeeksTotal);
    EXPECT_EQ(UnitsOf(t), (Units{INT_MAX, 6, 23, 59, 59}));
    // The whole countdown in one step, no overflow.
    EXPECT_TRUE(t->AdvanceMilliseconds(std::numeric_limits<s64>::max(), true));
    EXPECT_EQ(finished, 1);

    // Units beyond range from outside: the total is clamped and the units spread out again.
    t->SetProperty<int>("weeks", INT_MAX);
    t->SetProperty<int>("days", INT_MAX);
    EXPECT_EQ(t->GetRemainingSeconds(), kMaxWeeksTotal);
    EXPECT_EQ(UnitsOf(t), (Units{INT_MAX, 6, 23, 59, 59}));

    // A smaller largest unit cannot hold it all.
    t->SetProperty<AsciiString>("maxDisplayItem", "Seconds");
    EXPECT_EQ(t->GetRemainingSeconds(), s64(INT_MAX));
    EXPECT_EQ(UnitsOf(t), (Units{0, 0, 0, 0, INT_MAX}));
    EXPECT_EQ(Shown(t), std::to_string(INT_MAX));

    // Negative units count as far as they go; a negative total is no time.
    t->SetProperty<AsciiString>("maxDisplayItem", "Weeks");
    t->SetTime(0, 0, 0, 2, -30);
    EXPECT_EQ(t->GetRemainingSeconds(), 90);
    EXPECT_EQ(Shown(t), "1:30");
    t->SetProperty<int>("seconds", -100);
    EXPECT_FALSE(t->IsRunning());
    EXPECT_EQ(UnitsOf(t), (Units{0, 0, 0, 0, 0}));
    EXPECT_EQ(Shown(t), "0");
    t->SetTotalSeconds(-7);
    EXPECT_FALSE(t->IsRunning());

    // An endless frame ends the countdown at once.
    t->SetTotalSeconds(kMaxWeeksTotal);
    EXPECT_TRUE(t->Advance(std::numeric_limits<float>::infinity(), true));
    EXPECT_EQ(t->GetRemainingSeconds(), 0);
    EXPECT_EQ(finished, 2);
}

TEST_F(ComponentTimerTest, TheTemplateTakesTheClockInPlaceOfPlaceholderZero)
{
    ui->SetDefaultStringTable(AddTable("main", {{"TIME_LEFT", "Time left: {0}!"}, {"ODD", "{1} {0}"}}));
    const struct
    {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Time {0}", "Time 1:05"}, {"TIME_LEFT", "Time left: 1:05!"}, {"ODD", "{1} 1:05"},
        {"{0}/{0}", "1:05/1:05"},  {"NO_SUCH_KEY", "NO_SUCH_KEY"},    {"", "1:05"},
    };
    for (const auto& c : cases)
    {
        ComponentTimer* t = Timer({{"seconds", 65}}, "Weeks", c.text);
        EXPECT_EQ(Shown(t), c.shown) << c.text;
        EXPECT_EQ(std::string(t->GetTemplate().c_str()), c.text);
        EXPECT_FALSE(t->GetProperty<bool>("localiseText").GetValue());
        Delete(t);
    }
    ui->SetDefaultStringTable(nullptr);
}

TEST_F(ComponentTimerTest, TextSetFromOutsideReplacesTheTemplateButItsOwnWritesDoNot)
{
    ComponentTimer* t = Timer({{"seconds", 65}}, "Weeks", "Left {0}");
    t->SetProperty<bool>("selfCountdown", false);
    t->AdvanceMilliseconds(1000, true);
    EXPECT_EQ(Shown(t), "Left 1:04");
    EXPECT_STREQ(t->GetTemplate().c_str(), "Left {0}");

    t->SetText("Hurry {0}");
    EXPECT_STREQ(t->GetTemplate().c_str(), "Hurry {0}");
    EXPECT_EQ(Shown(t), "Hurry 1:04");

    // A copy of the loaded timer takes the template, not the text on show.
    Component* copy = t->Clone();
    ASSERT_NE(copy, nullptr);
    screen->AddChild(copy);
    copy->SetProperty<int>("seconds", 5);
    copy->FinishLoading();
    EXPECT_STREQ(copy->Cast<ComponentTimer>()->GetTemplate().c_str(), "Hurry {0}");
    EXPECT_EQ(Shown(copy->Cast<ComponentTimer>()), "Hurry 1:05");
}

TEST_F(ComponentTimerTest, CodeSetsTheTimeAndTheNamedSettings)
{
    ComponentTimer* t = Timer({});
    t->SetTime(0, 1, 2, 3, 4);
    EXPECT_EQ(t->GetRemainingSeconds(), 86400 + 7200 + 180 + 4);
    EXPECT_EQ(Shown(t), "1:2:03:04");

    t->SetMaxDisplayItem(ComponentTimer::kDisplayHours);
    EXPECT_STREQ(t->GetProperty<AsciiString>("maxDisplayItem").GetValue().c_str(), "Hours");
    EXPECT_EQ(Shown(t), "26:03:04");
    {
        ReportCapture quiet; // the long format warns at every formatting
        t->SetTimeFormat(ComponentTimer::kTimeFormatLong);
    }
    EXPECT_STREQ(t->GetProperty<AsciiString>("timeFormat").GetValue().c_str(), "Long");

    // Values outside the lists are stored; the properties keep their names.
    t->SetMaxDisplayItem(9);
    t->SetTimeFormat(-3);
    EXPECT_EQ(t->GetMaxDisplayItem(), 9);
    EXPECT_EQ(t->GetTimeFormat(), -3);
    EXPECT_STREQ(t->GetProperty<AsciiString>("maxDisplayItem").GetValue().c_str(), "Hours");
    EXPECT_STREQ(t->GetProperty<AsciiString>("timeFormat").GetValue().c_str(), "Long");
    t->SetTotalSeconds(604800 + 1);
    EXPECT_EQ(Shown(t), "1:0:0:00:01");
}
