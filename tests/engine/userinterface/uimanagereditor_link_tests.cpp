// The editor manager's link over the real socket: opened only when asked for, an editor in the same process
// connecting as a client, the handshake, an awaited answer, and a peer dropping mid-session; and the waits
// and the link's small requests against a link that keeps what it sends.
#include "engine/comms/linux/commsmanagerunixsocket.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uimanagereditor.h"
#include "tests/engine/userinterface/installededitor.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/editorcommstesting.h"
#include "tests/support/programruntimefolder.h"
#include "tests/support/reportcapture.h"
#include "tests/support/waituntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>

using namespace Vellum;
using namespace VellumTest;

namespace
{
using VellumTest::InstalledEditor;

// Linux lists one entry per live thread of the process under /proc/self/task, so the figure covers
// the whole program. It means something only when compared with an earlier count.
size_t ThreadCount()
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    {
        (void)entry;
        ++count;
    }
    return count;
}

// The settings hold one entry, stored under the same "~base" key that the tests pass to Init.
UIProjectSettings OneSku()
{
    UIProjectSettings settings;
    settings.projectName = "linktest";
    settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
    settings.rootPath = "ui";
    return settings;
}

// A predicate for WaitForEditorResponse that counts its calls and says done on the given one (0: never).
struct CountingEditorPredicate
{
    // The count goes up before the comparison: with doneAt 3, calls one and two answer false and
    // the third true. With doneAt 0 the first comparison is already 1 against 0, so it does not
    // match.
    void IsDone(int, void*, bool& done) { done = ++calls == doneAt; }
    int calls = 0;
    int doneAt = 0;
};

// Reads the flag afresh through info on each call, so the wait ends once something else sets it.
// The type is ignored, and info must point to a live Bool32.
struct FlagPredicate
{
    void IsDone(int, void* info, bool& done) { done = bool(*static_cast<Bool32*>(info)); }
};
} // namespace

TEST(EditorLinkSwitch, WithoutTheSwitchNoSocketAndNoThread)
{
    ProgramRuntimeFolder folder;
    UIDataFiles files;
    const char* argv[] = {"pulpstrike", "-uidemo", "gallery"};
    UIManagerEditor::NoteEditorLinkSwitch(3, const_cast<char**>(argv));
    ASSERT_FALSE(UIManagerEditor::IsEditorLinkEnabled());
    // An earlier test of this program may have opened the link in the shared folder: its socket stays.
    const std::string socket = folder.SocketPath(QuillUICommsBase::kName);
    const bool openedBefore = std::filesystem::exists(socket);
    // Taken before the editor exists, so a thread started by its constructor, Init or an update
    // would show up in the later count.
    const size_t threads = ThreadCount();
    {
        ReportCapture quiet;
        InstalledEditor editor;
        InstalledEditor::Install(&editor);
        editor.Init(OneSku(), "~base");
        // A few updates run first, so a link opened by a frame rather than by Init would be caught
        // as well.
        for (int frame = 0; frame < 3; ++frame)
        {
            editor.OnUpdate(1.0f / 60.0f);
        }
        EXPECT_EQ(editor.GetEditorLink(), nullptr);
        EXPECT_FALSE(editor.IsEditorConnected());
        EXPECT_EQ(std::filesystem::exists(socket), openedBefore);
        EXPECT_EQ(ThreadCount(), threads);
        editor.Destroy();
        // The installed pointer refers to a local object, so it is cleared before the scope ends
        // and the editor goes away.
        InstalledEditor::Install(nullptr);
    }
}

TEST(EditorLinkSwitch, AnEditorConnectsOverTheSocketAndADropEndsItsSession)
{
    ProgramRuntimeFolder folder;
    UIDataFiles files;
    const char* argv[] = {"pulpstrike", "-editorlink"};
    UIManagerEditor::NoteEditorLinkSwitch(2, const_cast<char**>(argv));
    ASSERT_TRUE(UIManagerEditor::IsEditorLinkEnabled());

    ReportCapture capture;
    auto editor = std::make_unique<InstalledEditor>();
    InstalledEditor::Install(editor.get());
    editor->Init(OneSku(), "~base");
    ASSERT_NE(editor->GetEditorLink(), nullptr);
    // The worker thread makes the socket.
    struct stat info = {};
    const std::string socket = folder.SocketPath(QuillUICommsBase::kName);
    // The socket appears at some moment after Init, so stat is retried until it succeeds. The
    // successful call also fills info for the two checks below.
    ASSERT_TRUE(WaitUntil([&] { return stat(socket.c_str(), &info) == 0; }));
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The mask keeps only the permission bits: read and write for the owner, nothing for group or
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Component* screen = editor->CreateComponent("Component");
    screen->SetId("screen");
    editor->GetRoot()->AddChild(screen);

    // Three sessions: each peer connects, greets and is answered; the first and second drop mid-session.
    for (int session = 0; session < 3; ++session)
    {
        auto peerManager = std::make_unique<CommsManagerUnixSocket>();
        peerManager->Init(false);
        auto peer = std::make_unique<QuillUICommsBase>(peerManager.get());
        TextListener<const char*> custom;
        peer->OnMessageCustom.Add(&custom, &decltype(custom)::On);
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                // Both ends are driven from this one thread, so each try steps the editor and then
                // the peer. Waiting on one side alone would leave the other without its updates.
                editor->OnUpdate(0.0f);
                peerManager->Update();
                return peer->IsConnected() && editor->GetEditorLink()->IsConnected();
            }))
            << session;
        EXPECT_FALSE(editor->IsEditorConnected()); // not before the greeting
        peer->SendCustom("CONNECTED");
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                peerManager->Update();
                editor->OnUpdate(0.0f);
                return !custom.calls.empty();
            }))
            << session;
        EXPECT_EQ(custom.calls.front(), ShowValues("CONNECTED"));
        EXPECT_TRUE(editor->IsEditorConnected());

        if (session == 0)
        {
            // An awaited answer: the editor's "RECEIVED_COMPONENT" arrives while the game waits for it.
            peer->SendCustom("RECEIVED_COMPONENT");
            // The wait below holds this thread, and nothing else updates the peer's manager, so
            // the peer gets its update first.
            peerManager->Update();
            // The test never sets this flag itself. The same object goes to the wait as info and
            // is read by the predicate, so a true value comes from the editor manager handling the
            // message.
            Bool32 received;
            FlagPredicate predicate;
            editor->WaitForEditorResponse(UECT_RECEIVED_COMPONENT, &received,
                                          MakeCallee(&predicate, &FlagPredicate::IsDone));
            EXPECT_TRUE(bool(received));
        }
        // The last session skips the drop checks. Its peer is destroyed on leaving the loop, and
        // Destroy follows with no OnUpdate in between.
        if (session == 2)
        {
            break;
        }
        // Gives the drop something to undo: without edit mode and a selection, the checks after it
        // would pass trivially.
        editor->SetEditMode(true);
        editor->SetSelected(screen, true);
        // The peer was built on a raw pointer to its manager, so it goes first.
        peer.reset();
        peerManager.reset();
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                editor->OnUpdate(0.0f);
                return !editor->GetEditorLink()->IsConnected();
            }))
            << session;
        EXPECT_FALSE(editor->IsEditMode());
        EXPECT_FALSE(editor->HasSelection());
        EXPECT_FALSE(editor->IsEditorConnected());
    }
    EXPECT_TRUE(capture.HasMessage("UIManager> EditorConnectionEstablished."));
    EXPECT_TRUE(capture.HasMessage("UIManager> EditorConnectionLost."));
    editor->Destroy();
    InstalledEditor::Install(nullptr);
    // The switch is static and outlives this editor, so leaving it on would carry over into later
    // tests of the same program.
    UIManagerEditor::EnableEditorLink(false);
}

namespace
{
// Stands in for the socket with two in-memory links. What the peer sends collects in
// peerLink.sent, and the test hands those bytes to comms.OnMessage itself, so no message arrives
// unless a test delivers it.
class EditorWaitTest : public ::testing::Test
{
protected:
    EditorWaitTest()
    {
        ResetUIManager();
        InstalledEditor::Install(&editor);
        ReportCapture quiet;
        editor.Init(OneSku(), "~base");
        editor.SetEditorLink(&comms);
        peer.SendCustom("CONNECTED");
        for (const auto& bytes : peerLink.sent)
        {
            comms.OnMessage(bytes.data(), u32(bytes.size()));
        }
        // Drops what the editor sent during set-up. peerLink.sent is not cleared and still holds
        // the greeting.
        link.sent.clear();
    }
    ~EditorWaitTest() override
    {
        ReportCapture quiet;
        editor.Destroy();
        InstalledEditor::Install(nullptr);
    }

    // Order matters here: each comms object takes the address of the link above it, and the editor
    // comes last so that it is destroyed before the link it was given.
    UIDataFiles files;
    KeepingCommsManager link;
    QuillUICommsBase comms{&link};
    KeepingCommsManager peerLink;
    QuillUICommsBase peer{&peerLink};
    InstalledEditor editor;
};
} // namespace

TEST_F(EditorWaitTest, AWaitEndsWhenDoneWhenTheEditorGoesOrAfterItsTimeOut)
{
    using Clock = std::chrono::steady_clock;
    CountingEditorPredicate third{0, 3};
    editor.WaitForEditorResponse(UECT_FILE_SAVED, nullptr,
                                 MakeCallee(&third, &CountingEditorPredicate::IsDone));
    EXPECT_EQ(third.calls, 3);
    EXPECT_EQ(editor.GetAwaitedResponse(), UECT_NONE); // only while the messages are handled

    // The link dropping ends the wait after one step.
    link.connected = false;
    CountingEditorPredicate never;
    editor.WaitForEditorResponse(UECT_FILE_SAVED, nullptr,
                                 MakeCallee(&never, &CountingEditorPredicate::IsDone));
    // The predicate is still asked once, even though the link was already down when the wait
    // began.
    EXPECT_EQ(never.calls, 1);

    // Connected, with no answer coming: the time-out ends it, logged.
    link.connected = true;
    // Setting connected again does not restore the session; the greeting does. The loop delivers
    // two of them, the one kept from set-up and this one.
    peer.SendCustom("CONNECTED");
    for (const auto& bytes : peerLink.sent)
    {
        comms.OnMessage(bytes.data(), u32(bytes.size()));
    }
    ASSERT_TRUE(editor.IsEditorConnected());
    editor.SetResponseTimeout(0.1f);
    ReportCapture capture;
    const auto start = Clock::now();
    editor.WaitForEditorResponse(UECT_FILE_SAVED, nullptr,
                                 MakeCallee(&never, &CountingEditorPredicate::IsDone));
    // A generous bound that shows the wait ends by itself; it does not measure how exact the
    // time-out is.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(capture.MessageContains("No answer from the editor"));
}

TEST(EditorResponsePredicates, EachReadsOnlyItsOwnType)
{
    EditorFileFetch fetch;
    EditorFileRequest request;
    // Starts as true so that the first check proves the predicate writes false, rather than
    // leaving the value alone.
    bool done = true;
    UIManagerEditor::IsFileFetched(UECT_FILE_REQUESTED, &fetch, done);
    EXPECT_FALSE(done);
    // With both marked done, only the message type, or a null info in the last row, can make an
    // answer false.
    fetch.done = true;
    request.done = true;
    struct Case
    {
        void (*predicate)(int, void*, bool&);
        int type;
        void* info;
        bool expected;
    } cases[] = {
        {&UIManagerEditor::IsFileFetched, UECT_FILE_REQUESTED, &fetch, true},
        {&UIManagerEditor::IsFileFetched, UECT_FILE_SAVED, &fetch, false},
        {&UIManagerEditor::IsUnsavedChangesAnswered, UECT_SAVE_UNSAVED_CHANGES, &request, true},
        {&UIManagerEditor::IsUnsavedChangesAnswered, UECT_FILE_SAVED, &request, false},
        {&UIManagerEditor::IsFileSaved, UECT_FILE_SAVED, &request, true},
        {&UIManagerEditor::IsFileSaved, UECT_RECEIVED_COMPONENT, &request, false},
        {&UIManagerEditor::IsFileSaved, UECT_FILE_SAVED, nullptr, false},
    };
    for (const Case& c : cases)
    {
        // done carries over between rows. Expected values alternate up to the sixth row, so a
        // predicate that failed to write its answer there would be caught by the previous row's
        // value.
        c.predicate(c.type, c.info, done);
        EXPECT_EQ(done, c.expected) << c.type;
    }
}
