// The editor's undo history and structural edits: the bounded stacks and the group's order, moves, renames
// and reorders (3, 26, 27), creation from a template or an editor prefab (4), property edits (5) and pastes
// (17) through the link, each undone and redone; the history's flush and clearing points; hostile messages
// refused with the tree unchanged.
#include "engine/userinterface/componentlifeundo.h"
#include "engine/userinterface/editorundogroup.h"
#include "tests/engine/userinterface/editoredittesting.h"

#include <functional>
#include <random>

using namespace Vellum;
using namespace VellumTest;

namespace
{
// Writes its number into the log each time it is applied, and counts the deletions of its kind.
class LoggingAction : public EditorUndoAction
{
public:
    // The action owns the replacement passed here until Apply hands it out.
    LoggingAction(int number, std::vector<int>& log, EditorUndoAction* replacement = nullptr)
        : m_number(number), m_log(log), m_replacement(replacement)
    {
    }
    // A replacement already handed out by Apply is null here, so it is not deleted twice. The log
    // is not touched, which matters because the editor's stacks can hold actions after a test's
    // local log is gone.
    ~LoggingAction() override
    {
        ++s_deleted;
        delete m_replacement;
    }
    // Returns the action that should stand in the history from now on. Without a replacement that
    // is the action itself. With one, the first call logs its own number and gives the replacement
    // away, and the caller then has to delete the old action.
    EditorUndoAction* Apply(bool, UIManagerEditor&) override
    {
        m_log.push_back(m_number);
        EditorUndoAction* result = m_replacement != nullptr ? m_replacement : this;
        m_replacement = nullptr;
        return result;
    }
    // Shared by all tests in the process, so the fixture's constructor sets it back to zero.
    static inline int s_deleted = 0;

private:
    int m_number;
    std::vector<int>& m_log;
    EditorUndoAction* m_replacement;
};

// Adds to the edit fixture two listeners on the peer's side of the link, which record as text what
// the editor sends back.
class EditorUndoTest : public EditorEditFixture
{
protected:
    EditorUndoTest()
    {
        peer.OnMessageMoveComponent.Add(&moves, &decltype(moves)::On);
        peer.OnMessageSetProperty.Add(&properties, &decltype(properties)::On);
        LoggingAction::s_deleted = 0;
    }
    std::string Position(Component* component) { return Live(component, "position"); }

    // Each call is kept as one string, with text arguments in quotes and a bar between arguments,
    // such as ".menu.d"|".menu"|"dee"|1.
    TextListener<const char*, const char*, const char*, s32> moves;
    TextListener<const char*, const char*, const char*, const char*> properties;
};
} // namespace

TEST_F(EditorUndoTest, TheStacksKeepTheLatestFiftyAndANewEditClearsRedo)
{
    std::vector<int> log;
    for (int i = 0; i < 55; ++i)
    {
        editor->PushUndo(new LoggingAction(i, log));
    }
    EXPECT_EQ(LoggingAction::s_deleted, 5); // the oldest five went as the 51st to 55th arrived
    // Five more calls than there are entries left, so the last five also show that Undo on an
    // empty stack does nothing.
    for (int i = 0; i < 55; ++i)
    {
        editor->Undo();
    }
    ASSERT_EQ(log.size(), 50u);
    // Undo starts at the newest entry, 54, and ends at 5, since 0 to 4 were dropped from the old
    // end.
    EXPECT_EQ(log.front(), 54);
    EXPECT_EQ(log.back(), 5);
    EXPECT_TRUE(editor->GetUndoStack().IsEmpty());

    // Redo runs them again, latest undone first; a new edit then leaves nothing to redo.
    log.clear();
    editor->Redo();
    editor->Redo();
    EXPECT_EQ(log, (std::vector<int>{5, 6}));
    editor->PushUndo(new LoggingAction(99, log));
    // After two redos, 48 undone entries (7 to 54) were still waiting, and the single push has to
    // discard them all.
    EXPECT_TRUE(editor->GetRedoStack().IsEmpty());
    log.clear();
    editor->Redo();
    EXPECT_TRUE(log.empty());
    editor->Undo();
    EXPECT_EQ(log, std::vector<int>{99});
}

TEST_F(EditorUndoTest, AGroupRunsItsEntriesInTheOppositeOrderEachTime)
{
    std::vector<int> log;
    EditorUndoGroup group;
    group.Add(new LoggingAction(1, log));
    // Logs 2 on the first pass only. The group must then store the returned action in the same
    // place, so later passes log 20 between 1 and 3.
    group.Add(new LoggingAction(2, log, new LoggingAction(20, log))); // replaced by what it returns
    group.Add(new LoggingAction(3, log));
    group.Add(nullptr);
    EXPECT_EQ(group.GetCount(), 3u);
    group.Apply(false, *editor);
    group.Apply(true, *editor);
    group.Apply(false, *editor);
    // Three passes: forwards 1, 2, 3; backwards 3, 20, 1; forwards again 1, 20, 3. Going back in
    // reverse matters when a later entry depends on what an earlier one did.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 3, 20, 1, 1, 20, 3}));
    EXPECT_EQ(LoggingAction::s_deleted, 1); // the replaced entry
}

TEST_F(EditorUndoTest, MovesRenamesAndReordersAreEchoedAndUndone)
{
    ReportCapture quiet;
    // Every case starts from the same tree, a d e under the screen and b under a, because the loop
    // undoes each one before the next.
    struct Case
    {
        const char* name;
        // Stored as a function so that the message goes out inside the loop, not while the table
        // is built.
        std::function<void()> send;
        const char* menuAfter; // the screen's children
        const char* aAfter;    // a's children
        // The path before the move, the parent and id it ends with, and its final index. Renaming
        // e to "D" clashes with d, as ids are compared without regard to case, so the echo says
        // D_1 at index 2. Asking for index 9 among three children is echoed as 2.
        const char* echo;      // message 3
    } cases[] = {
        {"26 renames", [&] { peer.SendReparentComponent(".menu.d", "dee"); }, "a dee e", "b",
         "\".menu.d\"|\".menu\"|\"dee\"|1"},
        {"26 with the current id re-inserts", [&] { peer.SendReparentComponent(".menu.e", "e"); }, "a d e",
         "b", "\".menu.e\"|\".menu\"|\"e\"|2"},
        {"26 to a sibling's id gets a suffix", [&] { peer.SendReparentComponent(".menu.e", "D"); }, "a d D_1",
         "b", "\".menu.e\"|\".menu\"|\"D_1\"|2"},
        {"27 to the front keeps the id", [&] { peer.SendReorderComponent(".menu.e", 0); }, "e a d", "b",
         "\".menu.e\"|\".menu\"|\"e\"|0"},
        {"27 past the end goes last", [&] { peer.SendReorderComponent(".menu.a", 9); }, "d e a", "b",
         "\".menu.a\"|\".menu\"|\"a\"|2"},
        {"3 to another parent", [&] { peer.SendMoveComponent(".menu.d", ".menu.a", "", 0); }, "a e", "d b",
         "\".menu.d\"|\".menu.a\"|\"d\"|0"},
    };
    for (const Case& step : cases)
    {
        Deliver(); // the echoes of the last case's undo and redo
        // Has to follow the Deliver above. In the other order the late echoes would join this
        // case's list, which must hold exactly one entry.
        moves.calls.clear();
        step.send();
        // Receive lets the editor act on the peer's message; the Deliver after it carries the
        // editor's echo back to the peer.
        Receive();
        Deliver();
        EXPECT_EQ(Children(screen), step.menuAfter) << step.name;
        EXPECT_EQ(Children(a), step.aAfter) << step.name;
        EXPECT_EQ(moves.calls, std::vector<std::string>{step.echo}) << step.name;
        editor->Undo();
        EXPECT_EQ(Children(screen), "a d e") << step.name << " undone";
        EXPECT_EQ(Children(a), "b") << step.name << " undone";
        editor->Redo();
        EXPECT_EQ(Children(screen), step.menuAfter) << step.name << " redone";
        editor->Undo();
    }
    // The pointers taken before the loop still name the same components, so moving, renaming and
    // undoing work on the existing objects and do not rebuild them.
    EXPECT_EQ(d->GetId(), AsciiString("d"));
    EXPECT_EQ(e->GetPathFromRoot(), AsciiString(".menu.e"));
}

TEST_F(EditorUndoTest, RefusedMovesChangeNothingAndRecordNothing)
{
    ReportCapture capture;
    peer.SendMoveComponent(".menu.a", ".menu.a.b.c", "", -1); // below itself
    peer.SendMoveComponent(".menu", ".menu.a", "", 0);        // a screen
    peer.SendMoveComponent(".menu.nothing", ".menu", "", 0);
    peer.SendMoveComponent(".menu.a", ".menu.nowhere", "", 0);
    // An empty path has no report checked below; it only has to leave the tree, the history and
    // the link untouched.
    peer.SendReorderComponent("", 0);
    Receive();
    EXPECT_TRUE(capture.HasMessage("Can't add a parent to a child."));
    EXPECT_TRUE(capture.HasMessage("Not allowed to move screens."));
    EXPECT_TRUE(capture.HasMessage("Component .menu.nothing not found."));
    EXPECT_TRUE(capture.HasMessage("Could not find new parent \".menu.nowhere\""));
    EXPECT_EQ(Children(screen), "a d e");
    EXPECT_EQ(Children(a), "b");
    EXPECT_TRUE(editor->GetUndoStack().IsEmpty());
    // A refused move is not echoed either.
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(EditorUndoTest, CreatingFromATemplateOrAnEditorPrefab)
{
    ReportCapture capture;
    // The name in the add message selects this file, and that name also becomes the new id: the
    // component is found as captionedpanel, not under the file's own Id, panel.
    files.Put("ui/components/captionedpanel.xml",
              "<editorPrefab type='ComponentVisual' Id='panel'><property name='width' value='200'/>"
              "<component type='ComponentVisual' Id='caption'/></editorPrefab>");
    peer.SendAddComponent(".menu.a", "ComponentVisual");
    peer.SendAddComponent(".menu.a", "ComponentVisual");
    peer.SendAddComponent(".menu", "captionedpanel");
    Receive();
    EXPECT_EQ(Children(a), "b ComponentVisual ComponentVisual_1");
    Component* panel = Find(".menu.captionedpanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Live(panel, "width"), "200");
    Component* caption = Find(".menu.captionedpanel.caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->IsFromTemplate()); // the prefab's parts are the editor's to change

    // Undo deletes the newest first; redo makes it again.
    editor->Undo();
    EXPECT_EQ(Find(".menu.captionedpanel"), nullptr);
    editor->Undo();
    EXPECT_EQ(Children(a), "b ComponentVisual");
    editor->Redo();
    // Redo arrives at the same id as before, so later entries that refer to the path would still
    // find it.
    EXPECT_EQ(Children(a), "b ComponentVisual ComponentVisual_1");

    // A name that would leave the components folder never reaches it.
    for (const char* name : {"../screens/menu", "sub/panel", "c:panel", "..", "a\\b"})
    {
        peer.SendAddComponent(".menu", name);
    }
    peer.SendAddComponent(".menu.nowhere", "ComponentVisual");
    Receive();
    EXPECT_TRUE(capture.MessageContains("Refused the component name \"../screens/menu\""));
    EXPECT_TRUE(capture.MessageContains("Refused the component name \"a\\b\""));
    EXPECT_TRUE(capture.HasMessage("Could not find parent path '.menu.nowhere'"));
    EXPECT_EQ(Children(screen), "a d e");
}

TEST_F(EditorUndoTest, PropertyEditsFromTheEditorAreUndone)
{
    peer.SendSetProperty(".menu.d", "position", "~base", "1,2,3");
    Receive();
    EXPECT_EQ(Position(d), "1,2,3");
    Deliver();
    // The echo repeats the path, property, state and value that were sent.
    EXPECT_EQ(properties.calls, std::vector<std::string>{"\".menu.d\"|\"position\"|\"~base\"|\"1,2,3\""});
    editor->Undo();
    EXPECT_EQ(Position(d), "300,10,0");
    editor->Redo();
    EXPECT_EQ(Position(d), "1,2,3");

    // Refused edits record nothing that undo would apply.
    ReportCapture capture;
    // Takes the redone edit off the undo stack first, so the empty stack checked below can only
    // mean that the two refused edits added nothing.
    editor->Undo();
    peer.SendSetProperty(".menu.nothing", "position", "~base", "1,2,3");
    peer.SendSetProperty(".menu.d", "nothing", "~base", "1");
    Receive();
    EXPECT_TRUE(capture.HasMessage("Could not find component by ID"));
    EXPECT_TRUE(editor->GetUndoStack().IsEmpty());
}

TEST_F(EditorUndoTest, PastingSelectsWhatItMadeAndOneUndoRemovesIt)
{
    // Root and type are written here in another case than in the later pastes, and both forms are
    // accepted. The ids clash on purpose: d with the child already there, giving d_1, and the
    // second x with the first, giving x_1.
    const std::string three = "<qui type='Components'>"
                              "<component type='ComponentVisual' Id='d'/>"
                              "<component type='ComponentVisual' Id='x'/>"
                              "<component type='ComponentVisual' Id='x'/>"
                              "</qui>";
    peer.SendPaste(".menu", three.c_str());
    Receive();
    EXPECT_EQ(Children(screen), "a d e d_1 x x_1");
    ASSERT_EQ(editor->GetSelection().size(), 3u);
    EXPECT_EQ(editor->GetSelection()[0], Find(".menu.d_1"));
    // The three components were recorded as one step, so a single undo takes them all away.
    editor->Undo();
    EXPECT_EQ(Children(screen), "a d e");
    editor->Redo();
    EXPECT_EQ(Children(screen), "a d e d_1 x x_1");

    // Another root, a broken document or an unknown parent: nothing changes, the selection stays.
    ReportCapture quiet;
    // Gives the selection a known value, so that a refused paste which cleared or replaced it
    // would show.
    editor->SelectOnly(a);
    // In order: a wrong root, a wrong type, an unclosed document and an empty text. In the third,
    // y stands complete before the break and still must not be created.
    for (const char* text :
         {"<clipboard type='components'><component type='ComponentVisual' Id='y'/></clipboard>",
          "<QUI type='screens'><component type='ComponentVisual' Id='y'/></QUI>",
          "<QUI type='components'><component type='ComponentVisual' Id='y'>", ""})
    {
        peer.SendPaste(".menu", text);
    }
    peer.SendPaste(".menu.nowhere", three.c_str());
    Receive();
    EXPECT_EQ(Children(screen), "a d e d_1 x x_1");
    EXPECT_EQ(editor->GetSelection(), std::vector<Component*>{a});

    // A paste that fails part-way keeps what it made, and undo removes that.
    peer.SendPaste(".menu.a", "<QUI type='components'><component type='ComponentVisual' Id='p'/>"
                              "<component Id='untyped'/><component type='ComponentVisual' Id='q'/></QUI>");
    Receive();
    // Creation stops at the component without a type: p, made before it, stays, and q after it is
    // never reached.
    EXPECT_EQ(Children(a), "b p");
    editor->Undo();
    EXPECT_EQ(Children(a), "b");

    // A component the clipboard gives no id is named after its type.
    peer.SendPaste(".menu.a", "<QUI type='components'><component type='ComponentVisual'/></QUI>");
    Receive();
    EXPECT_EQ(Children(a), "b ComponentVisual");
}

TEST_F(EditorUndoTest, AGroupOfDeletionsIsUndoneAndRedoneInPlace)
{
    // Selected in the opposite order to their places in the tree. Undo must still give a d e, so
    // each component has to return to its old position whatever the selection order was.
    editor->SetSelected(d, true);
    editor->SetSelected(a, true);
    editor->DeleteSelection();
    EXPECT_EQ(Children(screen), "e");
    // The second round shows that a deletion made by redo can be undone just like the first one.
    for (int round = 0; round < 2; ++round)
    {
        editor->Undo();
        EXPECT_EQ(Children(screen), "a d e") << round;
        // Checked through the old pointers: undo brings back the same objects, enabled again and
        // with b still below a.
        EXPECT_TRUE(a->IsEnabled() && d->IsEnabled()) << round;
        EXPECT_EQ(a->GetFirstChild(), b) << round;
        editor->Redo();
        EXPECT_EQ(Children(screen), "e") << round;
    }
    // Screens are never deleted this way, and nothing is recorded for them.
    editor->Undo();
    editor->SelectOnly(screen);
    // Empties the history left by the rounds above, so any entry found afterwards would come from
    // DeleteSelection.
    editor->ClearUndoHistory();
    editor->DeleteSelection();
    EXPECT_TRUE(editor->GetUndoStack().IsEmpty());
    EXPECT_EQ(Find(".menu"), screen);
}

TEST_F(EditorUndoTest, TheHistoryGoesWithARemovedScreenAndALostLink)
{
    editor->SelectOnly(d);
    editor->MoveSelectionBy(Vector3T<float>(1.0f, 0.0f, 0.0f), false);
    // Moves gather in a pending group that is not yet on the undo stack. Once the selection
    // changes, the group is gone from here and the stack has an entry.
    ASSERT_NE(editor->GetPendingDragGroup(), nullptr);
    editor->SelectOnly(e); // a change of selection ends the run of moves
    EXPECT_EQ(editor->GetPendingDragGroup(), nullptr);
    EXPECT_FALSE(editor->GetUndoStack().IsEmpty());

    editor->MoveSelectionBy(Vector3T<float>(1.0f, 0.0f, 0.0f), false);
    // The move of e is still pending at this point, so Undo has to close that run before it can
    // take it back; the entry then shows up in the redo stack.
    editor->Undo();
    EXPECT_FALSE(editor->GetRedoStack().IsEmpty());
    // Opens another run, so that the lost link has a pending group to drop as well as the recorded
    // history.
    editor->MoveSelectionBy(Vector3T<float>(1.0f, 0.0f, 0.0f), false);
    link.connected = false;
    // The editor notices the changed connection in this update, not when the flag is set. The same
    // call is needed after reconnecting below.
    editor->UpdateEditorComms(UECT_NONE, nullptr);
    EXPECT_EQ(editor->GetPendingDragGroup(), nullptr);
    EXPECT_TRUE(editor->GetUndoStack().IsEmpty());
    EXPECT_TRUE(editor->GetRedoStack().IsEmpty());

    // A held deleted component goes with the history when its screen is removed.
    link.connected = true;
    editor->UpdateEditorComms(UECT_NONE, nullptr);
    // The undo entry now keeps d, which is no longer in the tree, so clearing the history has to
    // dispose of it too.
    editor->DeleteComponent(d, nullptr, false);
    ASSERT_FALSE(editor->GetUndoStack().IsEmpty());
    ReportCapture capture;
    editor->RemoveActiveScreen(AsciiString("menu"));
    EXPECT_TRUE(editor->GetUndoStack().IsEmpty());
    // The capture began just before the removal, so this covers the removal alone.
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST_F(EditorUndoTest, HostileStructuralMessagesLeaveTheTreeAsItWas)
{
    // Records the child ids at three levels as one string; property values are not part of the
    // comparison.
    const std::string before = Children(screen) + "/" + Children(a) + "/" + Children(b);
    // The fixed seed makes every run send the same sequence, so a failure can be repeated.
    std::mt19937 random(62);
    // The draws below use % 8 for both this table and texts. A changed number of entries needs the
    // same change there, or entries are missed or read past the end.
    const char* paths[] = {"", ".", ".menu", ".menu.a", ".menu.a.b.c", ".menu.zz", "..menu", ".menu.a.^.^.^"};
    const char* texts[] = {"",
                           "..",
                           "../x",
                           "<QUI type='components'>",
                           "<QUI type='components'><x/></QUI>",
                           "<QUI type='components'><component/></QUI>",
                           "\x01\x02",
                           "a:b"};
    ReportCapture quiet;
    for (int i = 0; i < 10000; ++i)
    {
        const char* path = paths[random() % 8];
        const char* other = paths[random() % 8];
        const char* text = texts[random() % 8];
        switch (random() % 5)
        {
        case 0:
            peer.SendMoveComponent(path, other, "", s32(random() % 2 == 0 ? -1 : -5));
            break;
        case 1:
            peer.SendAddComponent(other, text);
            break;
        case 2:
            peer.SendPaste(path, text);
            break;
        case 3:
            // The same text serves as property name and as value.
            peer.SendSetProperty(path, text, "~base", text);
            break;
        default:
            // The cast comes before the subtraction, because the generator's result is unsigned
            // and would wrap below zero. The index is -2, -1 or 0.
            peer.SendReorderComponent(path, s32(random() % 3) - 2);
            break;
        }
        Receive();
        // Whatever was accepted is taken back at once.
        while (!editor->GetUndoStack().IsEmpty())
        {
            // Undoing after each message keeps a, b and the screen in place for the next one, and
            // stops accepted edits from adding up over the 10000 rounds.
            editor->Undo();
        }
    }
    // An ASSERT, so the test stops here if the screen is gone, before the next line reads its
    // children.
    ASSERT_EQ(Find(".menu"), screen);
    EXPECT_EQ(Children(screen) + "/" + Children(a) + "/" + Children(b), before);
}
