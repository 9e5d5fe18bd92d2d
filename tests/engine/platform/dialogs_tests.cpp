// Dialog requests and their queue, the error reporter, the yes/no and quit questions without a display, and the
// platform utilities (web addresses, calendar time).
#include "engine/platform/dialogmanager.h"
#include "engine/platform/errorreporter.h"
#include "engine/platform/messagebox.h"
#include "engine/platform/platformutilities.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

using Vellum::Dialog;
using Vellum::DialogButtonCallback;
using Vellum::DialogManager;
using VellumTest::ReportCapture;

namespace
{
// A dialog that records what was done to it.
class RecordingDialog : public Dialog
{
public:
    void SetText(const char* title, const char* message) override
    {
        text = std::string(title) + "|" + message;
    }
    void AddButton(const char* label, const DialogButtonCallback&) override { buttons.push_back(label); }
    void Show() override { ++shown; }

    std::string text;
    std::vector<std::string> buttons;
    int shown = 0;
};

// A platform that has dialogs.
class DialogPlatform : public DialogManager
{
public:
    Dialog* CreateDialog() override
    {
        created.push_back(std::make_unique<RecordingDialog>());
        return created.back().get();
    }
    std::vector<std::unique_ptr<RecordingDialog>> created;
};

void Ignore(int) {}
} // namespace

TEST(DialogManager, WithoutPlatformDialogsEveryRequestGivesNone)
{
    ReportCapture capture;
    DialogManager& manager = DialogManager::GetInstance();
    EXPECT_EQ(manager.ShowDialog1({"Title", "Message", "OK", DialogButtonCallback(&Ignore), true}), nullptr);
    EXPECT_EQ(capture.Logs(), 1u);
    EXPECT_TRUE(capture.HasMessage("Creating a NULL dialog"));
    EXPECT_EQ(manager.CreateBasicDialog("Title", "Message", false), nullptr);
    EXPECT_TRUE(manager.GetQueue().empty());
}

TEST(DialogManager, ButtonsAreAddedInOrderAndShownRequestsJoinTheQueue)
{
    DialogPlatform manager;
    const DialogButtonCallback callback(&Ignore);
    Dialog* kept =
        manager.ShowDialog3({"T", "M", "one", callback, "two", callback, "three", callback, false});
    ASSERT_NE(kept, nullptr);
    RecordingDialog* first = manager.created[0].get();
    EXPECT_EQ(first->text, "T|M");
    EXPECT_EQ(first->buttons, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(first->shown, 0);
    EXPECT_TRUE(manager.GetQueue().empty());

    EXPECT_EQ(manager.ShowDialog2({"T2", "M2", "yes", callback, "no", callback, true}), nullptr);
    ASSERT_EQ(manager.GetQueue().size(), 1u);
    EXPECT_EQ(manager.created[1]->buttons, (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(manager.created[1]->shown, 1);
}

TEST(DialogManager, OneDialogIsShownAtATime)
{
    DialogPlatform manager;
    ReportCapture capture;
    Dialog* first = manager.CreateBasicDialog("A", "first", false);
    Dialog* second = manager.CreateBasicDialog("B", "second", false);
    manager.AddDialog(first);
    manager.AddDialog(second);
    manager.AddDialog(nullptr);
    EXPECT_EQ(manager.created[0]->shown, 1);
    EXPECT_EQ(manager.created[1]->shown, 0);
    EXPECT_EQ(manager.GetQueue().size(), 2u);

    manager.RemoveDialog(first);
    EXPECT_EQ(manager.created[1]->shown, 1);
    EXPECT_EQ(manager.GetQueue(), (std::vector<Dialog*>{second}));

    // A dialog that is not queued: logged, nothing shown again.
    manager.RemoveDialog(first);
    EXPECT_EQ(manager.created[1]->shown, 1);
    EXPECT_EQ(capture.Count(Vellum::ReportKind::Log), 2u);
    EXPECT_TRUE(capture.HasMessage("Remove dialog"));
}

TEST(ErrorReporter, StateStaysClearOnThisPlatform)
{
    Vellum::ErrorReporter& reporter = Vellum::ErrorReporter::GetInstance();
    EXPECT_EQ(reporter.GetErrorState(), 0);
    Vellum::ErrorReporter::WaitForRetry();
    reporter.ClearError();
    EXPECT_EQ(reporter.GetErrorState(), 0);
}

TEST(AskYesNo, WithoutADisplayTheDefaultAnswerIsLoggedAndTaken)
{
    ReportCapture capture;
    EXPECT_TRUE(Vellum::AskYesNo("Quit?", "Are you sure you want to quit?", true, nullptr));
    EXPECT_TRUE(capture.MessageContains("Are you sure you want to quit?"));
    EXPECT_FALSE(Vellum::AskYesNo("Delete?", "Delete the save?", false, nullptr));
}

TEST(AskYesNo, AResponderAnswersInsteadOfTheBox)
{
    Vellum::SetYesNoResponder([](const char*, const char* text, bool) { return std::string(text) == "no"; });
    EXPECT_TRUE(Vellum::AskYesNo("Q", "no", false, nullptr));
    EXPECT_FALSE(Vellum::AskYesNo("Q", "yes", true, nullptr));
    Vellum::SetYesNoResponder(nullptr);
}

TEST(AskYesNo, TheQuitQuestionIsEnglishUntilTheGameGivesItsOwnWords)
{
    static std::string s_asked;
    Vellum::SetYesNoResponder(
        [](const char* title, const char* text, bool defaultYes)
        {
            s_asked = std::string(title) + "|" + text + "|" + (defaultYes ? "yes" : "no");
            return true;
        });
    EXPECT_TRUE(Vellum::AskQuitQuestion(nullptr));
    EXPECT_EQ(s_asked, "Quit?|Are you sure you want to quit?|yes");
    Vellum::SetQuitQuestion("Quitter ?", "Voulez-vous vraiment quitter ?", "Oui", nullptr);
    Vellum::AskQuitQuestion(nullptr);
    EXPECT_EQ(s_asked, "Quitter ?|Voulez-vous vraiment quitter ?|yes");
    Vellum::SetYesNoResponder(nullptr);
    Vellum::SetQuitQuestion("Quit?", "Are you sure you want to quit?", "Yes", "No");
}

TEST(OpenURL, OnlyWebAddressesAreOpened)
{
    const struct
    {
        const char* url;
        bool openable;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/news?id=4", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Vellum::IsOpenableURL(c.url), c.openable) << (c.url != nullptr ? c.url : "(null)");
        if (!c.openable)
        {
            EXPECT_FALSE(Vellum::OpenURL(c.url));
        }
    }
}

TEST(DateTime, ADayPastTheMonthRollsOver)
{
    VellumTest::ScopedEnv zone("TZ", "UTC");
    tzset();
    Vellum::DateTime date(true, 0, 0, 12, 31, 0, 112, 0, 0, 0); // 2012-01-31 12:00 local
    date.dayOfMonth = 32;
    date.Normalise();
    EXPECT_EQ(date.dayOfMonth, 1);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.year, 112);
    EXPECT_EQ(date.dayOfWeek, 3); // 1 February 2012 was a Wednesday
}

TEST(DateTime, TimeZoneOffsetIsLocalMinusUtc)
{
    const Vellum::s64 instant = 1325419200; // 2012-01-01 12:00 UTC
    {
        VellumTest::ScopedEnv zone("TZ", "UTC");
        tzset();
        EXPECT_EQ(Vellum::GetTimeZoneOffset(instant), 0);
    }
    {
        VellumTest::ScopedEnv zone("TZ", "EST5");
        tzset();
        EXPECT_EQ(Vellum::GetTimeZoneOffset(instant), -5 * 3600);

        // A UTC value converts back to the same instant whatever the local zone.
        Vellum::DateTime utc;
        utc.SetTime(instant, false);
        EXPECT_EQ(utc.hours, 12);
        EXPECT_EQ(utc.ToTime(), instant);
        Vellum::DateTime local;
        local.SetTime(instant, true);
        EXPECT_EQ(local.hours, 7);
        EXPECT_EQ(local.ToTime(), instant);
    }
    tzset();
}

TEST(DateTime, CurrentTimeMatchesTheClock)
{
    const Vellum::s64 before = Vellum::GetTime();
    const Vellum::DateTime now = Vellum::GetDateTime(false);
    EXPECT_FALSE(now.local);
    EXPECT_GE(now.ToTime(), before);
    EXPECT_LE(now.ToTime(), Vellum::GetTime());
}

TEST(DateTime, AFixedTimeHoldsTheClockAndTheCalendarUntilCleared)
{
    VellumTest::ScopedEnv zone("TZ", "UTC");
    tzset();
    const Vellum::s64 instant = 1767614400; // 2026-01-05 12:00 UTC
    Vellum::SetFixedTime(instant);
    EXPECT_EQ(Vellum::GetTime(), instant);
    const Vellum::DateTime now = Vellum::GetDateTime(true);
    EXPECT_EQ(now.hours, 12);
    EXPECT_EQ(now.dayOfYear, 4);
    Vellum::ClearFixedTime();
    EXPECT_GE(Vellum::GetTime(), std::time(nullptr) - 1) << "the wall clock again";
}
