// Dialog requests and their queue, the error reporter, the yes/no and quit questions without a display, and
// the platform utilities (web addresses, calendar time).
#include "engine/platform/dialogmanager.h"
#include "engine/platform/errorreporter.h"
#include "engine/platform/messagebox.h"
#include "engine/platform/platformutilities.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdio>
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
        // Title and message are joined with a bar so that one comparison checks both. Neither may
        // be null, as std::string cannot be built from or appended with a null pointer.
        text = std::string(title) + "|" + message;
    }
    void AddButton(const char* label, const DialogButtonCallback& callback) override
    {
        AddButton2(label, callback);
    }
    void Show() override { ++shown; }

    void AddButton2(const char* label, const DialogButtonCallback& callback)
    {
        // Label and callback are pushed together, so one index names both: a test presses button 1
        // by calling callbacks[1](1).
        buttons.push_back(label);
        callbacks.push_back(callback);
    }
    void SetDefaultButton(int index) override { defaultButton = index; }
    void SetCancelButton(int index) override { cancelButton = index; }

    std::string text;
    std::vector<std::string> buttons;
    std::vector<DialogButtonCallback> callbacks;
    int shown = 0;
    // Minus one means never set, which keeps it apart from button 0, a real choice.
    int defaultButton = -1;
    int cancelButton = -1;
};

// A platform that has dialogs.
class DialogPlatform : public DialogManager
{
public:
    Dialog* CreateDialog() override
    {
        // Each dialog has its own allocation, so the pointers handed out stay good when the vector
        // grows. The position in created is the order of creation.
        created.push_back(std::make_unique<RecordingDialog>());
        return created.back().get();
    }
    std::vector<std::unique_ptr<RecordingDialog>> created;
};

void Ignore(int) {}

// The dialogs the installed factory made, owned here.
std::vector<std::unique_ptr<RecordingDialog>> s_made;
// A plain function, because the manager is given a function pointer; it therefore keeps its
// dialogs in a file-level list. Tests read them from s_made by order of creation.
Dialog* MakeRecordingDialog()
{
    s_made.push_back(std::make_unique<RecordingDialog>());
    return s_made.back().get();
}

// The factory installed on the dialog manager for one test; the queue emptied and the factory removed after.
class InstalledFactory
{
public:
    InstalledFactory() { DialogManager::GetInstance().SetDialogFactory(&MakeRecordingDialog); }
    ~InstalledFactory()
    {
        DialogManager& manager = DialogManager::GetInstance();
        // Removing the front dialog shows the one behind it, so the dialogs must still exist while
        // the queue drains. That is why s_made is cleared last.
        while (!manager.GetQueue().empty())
        {
            manager.RemoveDialog(manager.GetQueue().front());
        }
        // The manager is a singleton, so a factory left behind would make dialogs in
        // WithoutPlatformDialogsEveryRequestGivesNone, which expects none.
        manager.SetDialogFactory(nullptr);
        s_made.clear();
    }
};

// Kept at file level because CountQuit is passed as a plain function and has no object to count
// in. A test that uses it sets it to zero first.
int s_quits = 0;
void CountQuit(int)
{
    ++s_quits;
}
} // namespace

TEST(DialogManager, AnInstalledFactoryMakesTheDialogsAndTheRatingStyleRequestCancelsWithItsFirstButton)
{
    InstalledFactory factory;
    DialogManager& manager = DialogManager::GetInstance();
    // The final 1 selects the default button, Rate now, while cancel falls to button 0, No thanks.
    manager.ShowTwoButtonDialog("Love it?", "Rate it", "No thanks", DialogButtonCallback(&Ignore), "Rate now",
                                DialogButtonCallback(&Ignore), 1);
    ASSERT_EQ(s_made.size(), 1u);
    EXPECT_EQ(s_made[0]->text, "Love it?|Rate it");
    EXPECT_EQ(s_made[0]->buttons, (std::vector<std::string>{"No thanks", "Rate now"}));
    EXPECT_EQ(s_made[0]->shown, 1) << "the answer comes later, from the dialog";
    EXPECT_EQ(s_made[0]->cancelButton, 0);
    EXPECT_EQ(s_made[0]->defaultButton, 1);

    // A two-button responder (tests) still answers in place of any dialog.
    int answered = -1;
    // A lambda without captures can still reach a static variable, and the unary plus below turns
    // such a lambda into a function pointer. A capture of answered would rule that conversion out.
    static int* s_answered = nullptr;
    s_answered = &answered;
    // The responder picks button 1, so the second callback runs with 1 and stores 1 + 10 = 11. The
    // first callback could not give that value for either button index.
    Vellum::SetTwoButtonResponder([](const char*, const char*, const char*, const char*) { return 1; });
    manager.ShowTwoButtonDialog("T", "M", "a", DialogButtonCallback(+[](int i) { *s_answered = i; }), "b",
                                DialogButtonCallback(+[](int i) { *s_answered = i + 10; }), 1);
    Vellum::SetTwoButtonResponder(nullptr);
    EXPECT_EQ(answered, 11);
    // The count is still the one dialog from the first half, so the responder was asked before the
    // factory.
    EXPECT_EQ(s_made.size(), 1u);
}

TEST(DialogManager, TheQuitQuestionIsOneQueuedDialogWhoseYesCallsOnYesAndWhoseNoForgetsIt)
{
    InstalledFactory factory;
    ReportCapture quiet;
    DialogManager& manager = DialogManager::GetInstance();
    Vellum::SetQuitQuestion("Beenden?", "Wirklich beenden?", "Ja", "Nein");
    s_quits = 0;
    manager.AskQuitQuestion(DialogButtonCallback(&CountQuit), nullptr);
    // The first question is still in the queue here, and that is what makes this request do
    // nothing.
    manager.AskQuitQuestion(DialogButtonCallback(&CountQuit), nullptr);
    ASSERT_EQ(s_made.size(), 1u) << "a second close request while it is up asks nothing";
    RecordingDialog* question = s_made[0].get();
    EXPECT_EQ(question->text, "Beenden?|Wirklich beenden?");
    EXPECT_EQ(question->buttons, (std::vector<std::string>{"Ja", "Nein"}));
    EXPECT_EQ(question->defaultButton, 0);
    EXPECT_EQ(question->cancelButton, 1);
    EXPECT_EQ(s_quits, 0);

    // No (as a dialog answers: out of the queue, then the callback): nothing quits, and the next close asks.
    manager.RemoveDialog(question);
    question->callbacks[1](1);
    EXPECT_EQ(s_quits, 0);
    // The answered question has to be forgotten by now. If the manager still counted it as open,
    // this request would be dropped and s_made would stay at one.
    manager.AskQuitQuestion(DialogButtonCallback(&CountQuit), nullptr);
    ASSERT_EQ(s_made.size(), 2u);

    // Yes calls onYes once.
    RecordingDialog* again = s_made[1].get();
    manager.RemoveDialog(again);
    again->callbacks[0](0);
    EXPECT_EQ(s_quits, 1);
    // The wording is shared by the whole process, and
    // TheQuitQuestionIsEnglishUntilTheGameGivesItsOwnWords expects the English text, so it is put
    // back.
    Vellum::SetQuitQuestion("Quit?", "Are you sure you want to quit?", "Yes", "No");
}

TEST(DialogManager, WithoutPlatformDialogsEveryRequestGivesNone)
{
    ReportCapture capture;
    DialogManager& manager = DialogManager::GetInstance();
    // Null is also what a successfully shown request returns, so the pointer alone proves little
    // here. The log line and the empty queue tell the two cases apart.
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
    // The trailing false asks for the dialog without showing it: the caller gets the pointer, and
    // neither Show nor the queue is touched.
    Dialog* kept =
        manager.ShowDialog3({"T", "M", "one", callback, "two", callback, "three", callback, false});
    ASSERT_NE(kept, nullptr);
    RecordingDialog* first = manager.created[0].get();
    EXPECT_EQ(first->text, "T|M");
    EXPECT_EQ(first->buttons, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(first->shown, 0);
    EXPECT_TRUE(manager.GetQueue().empty());

    // With true the dialog goes into the queue and is shown at once, as nothing is ahead of it.
    // The caller gets null, so the test reaches the dialog through created.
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
    // The first dialog enters an empty queue and is shown immediately; the second waits behind it.
    // The null one is not queued, which leaves the size at two.
    manager.AddDialog(first);
    manager.AddDialog(second);
    manager.AddDialog(nullptr);
    EXPECT_EQ(manager.created[0]->shown, 1);
    EXPECT_EQ(manager.created[1]->shown, 0);
    EXPECT_EQ(manager.GetQueue().size(), 2u);

    // Taking away the front dialog is what shows the next one, so a dialog that closes without
    // being removed would hold up all those behind it.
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
    // The two calls use opposite defaults and expect opposite answers, so a fixed answer of either
    // kind would fail one of them.
    EXPECT_TRUE(Vellum::AskYesNo("Quit?", "Are you sure you want to quit?", true, nullptr));
    EXPECT_TRUE(capture.MessageContains("Are you sure you want to quit?"));
    EXPECT_FALSE(Vellum::AskYesNo("Delete?", "Delete the save?", false, nullptr));
}

TEST(AskYesNo, AResponderAnswersInsteadOfTheBox)
{
    // For both calls below the responder's answer is the reverse of the default passed in, which
    // shows that the default is not used while a responder is set.
    Vellum::SetYesNoResponder([](const char*, const char* text, bool) { return std::string(text) == "no"; });
    EXPECT_TRUE(Vellum::AskYesNo("Q", "no", false, nullptr));
    EXPECT_FALSE(Vellum::AskYesNo("Q", "yes", true, nullptr));
    Vellum::SetYesNoResponder(nullptr);
}

TEST(AskYesNo, TheQuitQuestionIsEnglishUntilTheGameGivesItsOwnWords)
{
    // Static so that the lambda can write to it without a capture, which the responder's function
    // pointer would not allow.
    static std::string s_asked;
    Vellum::SetYesNoResponder(
        [](const char* title, const char* text, bool defaultYes)
        {
            s_asked = std::string(title) + "|" + text + "|" + (defaultYes ? "yes" : "no");
            return true;
        });
    EXPECT_TRUE(Vellum::AskQuitQuestion(nullptr));
    EXPECT_EQ(s_asked, "Quit?|Are you sure you want to quit?|yes");
    // The responder is given the title, the question and the default, not the button labels, so
    // the new labels leave no trace in s_asked.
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
        // The table shows that the scheme may be in capitals, and that a scheme with nothing after
        // it is refused just like an empty or null address.
        EXPECT_EQ(Vellum::IsOpenableURL(c.url), c.openable) << (c.url != nullptr ? c.url : "(null)");
        if (!c.openable)
        {
            // OpenURL is called for the refused addresses alone, so running the test does not
            // start a browser.
            EXPECT_FALSE(Vellum::OpenURL(c.url));
        }
    }
}

TEST(OpenLocalPage, OnlyAnExistingHtmlFileIsHandedOverAsAnEscapedFileAddress)
{
    // The space becomes %20, and # becomes %23, as it would otherwise begin a fragment and cut the
    // path short. The ü is two bytes in UTF-8, C3 and BC, each escaped by itself; the slashes
    // stay.
    EXPECT_EQ(Vellum::FileURLOf("/data/pages/my page#1ü.html"),
              "file:///data/pages/my%20page%231%C3%BC.html");

    VellumTest::TempFolder folder;
    const std::string page = folder.Path() + "/privacy.html";
    const std::string text = folder.Path() + "/notes.txt";
    for (const std::string& name : {page, text})
    {
        // Opening for writing creates an empty file, which is enough: the contents play no part in
        // whether a page is accepted.
        std::FILE* file = std::fopen(name.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    // The test relies on this variable to get the address as a log line, which the check on the
    // captured message below reads.
    VellumTest::ScopedEnv logOnly(Vellum::kOpenURLLogOnlyVariable, "1");
    ReportCapture capture;
    EXPECT_EQ(Vellum::OpenLocalPage(page.c_str()), Vellum::OpenPageResult::Opened);
    EXPECT_TRUE(capture.HasMessage("OpenURL> " + Vellum::FileURLOf(page)));
    // Three different refusals: a file that exists but is not HTML, a folder, and an HTML name
    // with no file behind it.
    for (const std::string& refused : {text, folder.Path(), folder.Path() + "/missing.html"})
    {
        EXPECT_EQ(Vellum::OpenLocalPage(refused.c_str()), Vellum::OpenPageResult::Missing) << refused;
    }
    EXPECT_EQ(Vellum::OpenLocalPage(nullptr), Vellum::OpenPageResult::Missing);
    // The single log line comes from the accepted page, so the refusals and the null path are
    // silent.
    EXPECT_EQ(capture.Count(Vellum::ReportKind::Log), 1u);
}

TEST(DateTime, ADayPastTheMonthRollsOver)
{
    VellumTest::ScopedEnv zone("TZ", "UTC");
    // The C library keeps its own copy of the zone, so tzset has to follow each change of TZ
    // before local times are computed.
    tzset();
    // Months count from 0 and years from 1900, so 0 and 112 mean January 2012. Day 32 of that
    // month is one past the 31st and becomes day 1 of month 1, February, in the same year.
    Vellum::DateTime date(true, 0, 0, 12, 31, 0, 112, 0, 0, 0); // 2012-01-31 12:00 local
    date.dayOfMonth = 32;
    date.Normalise();
    EXPECT_EQ(date.dayOfMonth, 1);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.year, 112);
    // Weekdays count from Sunday as 0, so 3 is Wednesday.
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
        // In a POSIX zone string the number is what must be added to local time to reach UTC, so
        // EST5 lies five hours behind and the offset is negative. The string names no summer time.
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
        // The same instant reads 12 in UTC and 12 - 5 = 7 here. ToTime depends on the value's own
        // local flag to bring both back to one number.
        EXPECT_EQ(local.hours, 7);
        EXPECT_EQ(local.ToTime(), instant);
    }
    // Run after the inner scopes have ended, so that the C library drops the test's last zone.
    tzset();
}

TEST(DateTime, CurrentTimeMatchesTheClock)
{
    const Vellum::s64 before = Vellum::GetTime();
    // Read between two calls of GetTime, so the check holds even if the second changes while the
    // test runs.
    const Vellum::DateTime now = Vellum::GetDateTime(false);
    EXPECT_FALSE(now.local);
    EXPECT_GE(now.ToTime(), before);
    EXPECT_LE(now.ToTime(), Vellum::GetTime());
}

TEST(DateTime, AFixedClockMovesByItsStepsAndReadsTheSameCalendarInEveryTimeZone)
{
    // Ten seconds before midnight UTC, when the calendar of a zone east or west of it is on another day.
    const Vellum::s64 instant = 1767657590; // 2026-01-05 23:59:50 UTC
    const struct
    {
        const char* zone;
        Vellum::s64 offset; // the zone's own offset, which the wall clock gives back
    } zones[] = {{"UTC", 0}, {"Asia/Tokyo", 9 * 3600}, {"EST5", -5 * 3600}};
    for (const auto& row : zones)
    {
        SCOPED_TRACE(row.zone);
        VellumTest::ScopedEnv zone("TZ", row.zone);
        tzset();
        Vellum::SetFixedTime(instant);
        EXPECT_EQ(Vellum::GetTime(), instant);
        // A real local clock would show 8 in Tokyo and 18 under EST5 at this instant. While the
        // time is fixed, the local calendar is the UTC one.
        EXPECT_EQ(Vellum::GetDateTime(true).hours, 23);
        // 599 frames at 60 a second come a sixtieth short of ten seconds; the 600th makes them up.
        for (int frame = 0; frame < 599; ++frame)
        {
            Vellum::AdvanceFixedTime(1.0 / 60.0);
        }
        // 599 / 60 is about 9.98, and GetTime gives whole seconds, so 9 have passed.
        EXPECT_EQ(Vellum::GetTime(), instant + 9);
        // One sixtieth has no exact double value, so the 600 steps also check that rounding does
        // not swallow the tenth second.
        Vellum::AdvanceFixedTime(1.0 / 60.0);
        Vellum::AdvanceFixedTime(-5.0); // a clock never goes back
        EXPECT_EQ(Vellum::GetTime(), instant + 10);
        const Vellum::DateTime local = Vellum::GetDateTime(true);
        EXPECT_TRUE(local.local);
        // 23:59:50 plus ten seconds is midnight. The day of the year counts from 0, so 6 January
        // is 5.
        EXPECT_EQ(local.hours, 0);
        EXPECT_EQ(local.dayOfYear, 5) << "6 January, as in UTC";
        EXPECT_EQ(local.ToTime(), instant + 10);
        EXPECT_EQ(Vellum::GetTimeZoneOffset(instant), 0);
        // Setting it again starts afresh: no fraction of a second is carried over.
        Vellum::SetFixedTime(instant);
        Vellum::AdvanceFixedTime(0.5);
        EXPECT_EQ(Vellum::GetTime(), instant);

        // The fixed time is shared by the whole process and would reach later tests if it were
        // left set.
        Vellum::ClearFixedTime();
        // The second of slack covers the two clocks being read on either side of a change of
        // second.
        EXPECT_GE(Vellum::GetTime(), std::time(nullptr) - 1) << "the wall clock again";
        EXPECT_EQ(Vellum::GetTimeZoneOffset(instant), row.offset) << "and the zone's own local time";
        Vellum::AdvanceFixedTime(60.0);
        EXPECT_LE(Vellum::GetTime(), std::time(nullptr)) << "only a fixed clock is moved";
    }
    tzset();
}
