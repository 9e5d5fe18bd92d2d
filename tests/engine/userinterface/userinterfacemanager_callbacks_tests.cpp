// The UI manager's callback registry (ownership, duplicates, removal by identity, unknown names), its
// teardown, and what it answers without an editor.
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uitestcallbacks.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using UITest::CallbackRegistration;
using UITest::RecordingCallback;
using VellumTest::ReportCapture;

namespace
{
// Runs the manager's callback registry through its public calls and follows the effects in two
// records: a trace string that callbacks append their name and parameters to, and a deletion
// counter that shows who freed a callback. The manager is one shared instance, so whatever a test
// registers or asks for stays there until it is removed or Destroy runs. CallbackRegistration
// holds the callbacks a test adds for its own length, while ReportCapture collects the manager's
// messages. A callback accepted by AddCallback belongs to the manager until RemoveCallback hands
// it back.
UserInterfaceManager* Manager()
{
    return UserInterfaceManager::GetInstance();
}

// Passes no component and no parameters, so a callback's trace entry is its bare name. The result
// is the callback's own number, or 0 for a name that isn't registered, which is why the callbacks
// run through here return 1.
int Invoke(const char* name)
{
    return Manager()->InvokeCallback(nullptr, AsciiString(name), {});
}
} // namespace

TEST(UIManagerCallbacks, RefusedDuplicateStaysTheCallersAndTheFirstKeepsRunning)
{
    // Declared before the registration so that it is destroyed after it: the callbacks write into
    // this string.
    std::string trace;
    CallbackRegistration registration;
    registration.Add("Duplicated", trace, 1);
    int deletions = 0;
    RecordingCallback* second = new RecordingCallback("Duplicated", trace, 2, &deletions);
    ReportCapture capture;
    EXPECT_FALSE(Manager()->AddCallback(second));
    EXPECT_TRUE(capture.HasMessage("UICallback couldn't be added as the name Duplicated already exists"));
    EXPECT_EQ(capture.Panics(), 1u);
    delete second; // refused: still the caller's
    EXPECT_EQ(deletions, 1);
    // The first callback returns 1 and the second would return 2, so the result tells which one is
    // registered.
    EXPECT_EQ(Invoke("Duplicated"), 1);
    EXPECT_EQ(trace, " Duplicated");
}

TEST(UIManagerCallbacks, AddingTheRegisteredCallbackAgainKeepsIt)
{
    std::string trace;
    CallbackRegistration registration;
    RecordingCallback& callback = registration.Add("Twice", trace, 1);
    ReportCapture capture;
    // The same pointer under its own name is no conflict, so this returns true without a panic,
    // unlike a second object with that name.
    EXPECT_TRUE(Manager()->AddCallback(&callback)); // stored: the caller must not delete it
    EXPECT_EQ(capture.Panics(), 0u);
    EXPECT_EQ(Manager()->FindCallback(AsciiString("Twice")), &callback);
}

TEST(UIManagerCallbacks, RemoveTakesOnlyThatCallbackAndHandsItBack)
{
    std::string trace;
    CallbackRegistration registration;
    RecordingCallback& registered = registration.Add("Shared", trace, 1);
    int deletions = 0;
    // Shares the name but not the address. Removal has to compare pointers, or this call would
    // throw out the registered callback.
    RecordingCallback sameName("Shared", trace, 2, &deletions);
    ReportCapture capture;
    EXPECT_FALSE(Manager()->RemoveCallback(&sameName));
    EXPECT_TRUE(
        capture.HasMessage("UICallback with name Shared couldn't be removed as it has not been added"));
    EXPECT_EQ(Manager()->FindCallback(AsciiString("Shared")), &registered);

    int registeredDeletions = 0;
    // Added directly and not through the registration, because the test itself takes it back and
    // deletes it.
    RecordingCallback* own = new RecordingCallback("Owned", trace, 1, &registeredDeletions);
    EXPECT_TRUE(Manager()->AddCallback(own));
    EXPECT_TRUE(Manager()->RemoveCallback(own));
    EXPECT_EQ(registeredDeletions, 0); // handed back, not deleted
    EXPECT_EQ(Manager()->FindCallback(AsciiString("Owned")), nullptr);
    delete own;
    // Null is refused by both calls with a plain false.
    EXPECT_FALSE(Manager()->RemoveCallback(nullptr));
    EXPECT_FALSE(Manager()->AddCallback(nullptr));
}

TEST(UIManagerCallbacks, NamesMatchExactlyAndAliasesRunTheSameCallback)
{
    std::string trace;
    CallbackRegistration registration;
    registration.Add("PlayAnimation", trace, 1);
    const std::vector<AsciiString> parameters{AsciiString("this"), AsciiString("FadeIn")};
    // The two manager calls and the free function InvokeUICallback reach the same callback, so the
    // trace holds three equal entries.
    EXPECT_EQ(Manager()->InvokeCallback(nullptr, AsciiString("PlayAnimation"), parameters), 1);
    EXPECT_EQ(Manager()->ExecuteCallback(nullptr, AsciiString("PlayAnimation"), parameters), 1);
    EXPECT_EQ(InvokeUICallback(nullptr, AsciiString("PlayAnimation"), parameters), 1);
    EXPECT_EQ(trace, " PlayAnimation(this,FadeIn) PlayAnimation(this,FadeIn) PlayAnimation(this,FadeIn)");
    trace.clear();
    ReportCapture capture;
    EXPECT_EQ(Invoke("playanimation"), 0);
    EXPECT_EQ(trace, ""); // the other case finds nothing
}

TEST(UIManagerCallbacks, UnknownNameIsLoggedOncePerNameUntilTheManagerIsDestroyed)
{
    const std::string one =
        "UserInterfaceManager::InvokeCallback> Sorry, unknown UI callback 'NoSuchCallbackOne'.";
    {
        ReportCapture quiet;
        Manager()->Destroy(); // an earlier test may have asked for these names
    }
    {
        ReportCapture capture;
        EXPECT_EQ(Invoke("NoSuchCallbackOne"), 0);
        EXPECT_EQ(Invoke("NoSuchCallbackOne"), 0);
        EXPECT_EQ(Invoke("NoSuchCallbackTwo"), 0);
        EXPECT_EQ(Invoke("NoSuchCallbackOne"), 0);
        // Four calls give two lines. The last call repeats the first name after another one came
        // between, so the manager must remember all the names it reported, not just the latest.
        EXPECT_EQ(capture.Logs(), 2u);
        EXPECT_TRUE(capture.HasMessage(one));
        EXPECT_TRUE(capture.HasMessage(
            "UserInterfaceManager::InvokeCallback> Sorry, unknown UI callback 'NoSuchCallbackTwo'."));
    }
    {
        ReportCapture quiet;
        // Destroy also forgets the reported names, which lets the next call log the first name
        // once more.
        Manager()->Destroy();
    }
    ReportCapture capture;
    EXPECT_EQ(Invoke("NoSuchCallbackOne"), 0);
    EXPECT_EQ(capture.Logs(), 1u) << "a manager started again reports the name again";
    EXPECT_TRUE(capture.HasMessage(one));
}

TEST(UIManagerCallbacks, DestroyDeletesRegisteredCallbacksAndCanRunAgain)
{
    std::string trace;
    int deletions = 0;
    // Ownership passes to the manager here; the test keeps no pointer and relies on Destroy to
    // delete both.
    EXPECT_TRUE(Manager()->AddCallback(new RecordingCallback("KeptOne", trace, 0, &deletions)));
    EXPECT_TRUE(Manager()->AddCallback(new RecordingCallback("KeptTwo", trace, 0, &deletions)));
    ReportCapture capture;
    Manager()->Destroy();
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(Manager()->FindCallback(AsciiString("KeptOne")), nullptr);
    const std::string lines = "UserInterfaceManager::Destroy()\n"
                              "UserInterfaceManager::Destroy> Clearing draw queue.\n"
                              "UserInterfaceManager::Destroy> Clearing delete queue.\n"
                              "UserInterfaceManager::Destroy> Clearing event queues.\n"
                              "UserInterfaceManager::Destroy> Deleting scene root.\n"
                              "UserInterfaceManager::Destroy> Deleting cached template components.\n"
                              "UserInterfaceManager::Destroy> Deinit placeholder textures.\n"
                              "UserInterfaceManager::Destroy> Delete component templates.\n"
                              "UserInterfaceManager::Destroy> Delete owned string tables.\n"
                              "UserInterfaceManager::Destroy> Delete callbacks.\n";
    // Compares the whole output, so an extra, missing or reordered step fails the test.
    EXPECT_EQ(capture.Output(), lines);
    Manager()->Destroy(); // nothing left: it only logs
    EXPECT_EQ(deletions, 2);
    // The capture wasn't cleared in between, so it holds both runs, and the second must log the
    // same steps even with nothing to free.
    EXPECT_EQ(capture.Output(), lines + lines);
}

TEST(UIManagerCallbacks, ManagerWithoutAnEditorOrScreensAnswersNo)
{
    UserInterfaceManager* manager = Manager();
    EXPECT_EQ(manager, UserInterfaceManager::GetInstance());
    EXPECT_FALSE(manager->IsEditorConnected());
    EXPECT_FALSE(manager->IsEditMode());
    EXPECT_FALSE(manager->IsComponentSelected(nullptr));
    EXPECT_EQ(manager->GetEditorComms(), nullptr);
    // With no screen to play on, the call gives 0.
    EXPECT_EQ(manager->PlayAnimationOnAllScreens(AsciiString("FadeIn")), 0.0f);
    EXPECT_STREQ(manager->GetVersion().ToString().c_str(), "1.0.1");
}
