// Screens by name: the file a name reads, the record it leaves, the renaming report, the order of screens by
// priority, refused names and files, and removal at once and at the end of the update.
#include "engine/file/datastreamwriter.h"
#include "engine/userinterface/components/componentdebugger.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/uidebuggerstate.h"
#include "tests/engine/userinterface/uiscreenfixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// The tests write compiled screens into `files` and then ask `ui` for them by name. PutScreen
// parses the XML, turns the tree into the binary form through Compiled and stores it, so the
// loader meets the bytes that ComponentSerializer builds and not the XML text.
class ScreenLoadTest : public VellumTest::UIScreenFixture
{
protected:
    ScreenLoadTest()
    {
        // Screen() writes 'screenPriority' on its roots and the priority test writes
        // 'stringtable', so both are declared here, before a test body reads its first screen.
        files.Put("ui/components/componentscreen.xml",
                  "<componentDefinition baseDefinition='Component'>"
                  "<propertyDefinition name='screenPriority' type='int' default='0'/>"
                  "<propertyDefinition name='stringtable' type='string'/>"
                  "</componentDefinition>");
        // Widget gets a definition and Gizmo gets none; the "odd" case further down rests on that
        // difference.
        files.Put("ui/components/widget.xml", "<componentDefinition baseDefinition='Component'/>");
    }

    // Compiles the screen XML into "ui/screens/<name>.uiscreen"; rootType replaces the root's type.
    void PutScreen(const std::string& name, const std::string& xml, const char* rootType = nullptr)
    {
        std::unique_ptr<ComponentInstantiationDefinition> tree(ReadScreenXml(xml));
        ASSERT_NE(tree, nullptr) << xml;
        // The type is replaced after parsing, so the XML can stay a valid screen element while the
        // compiled root claims to be something else.
        if (rootType != nullptr)
            tree->SetType(rootType);
        files.Put("ui/screens/" + name + ".uiscreen", Compiled(*tree));
    }
    // Writes the tree through the serializer into a big-endian stream and returns the bytes as a
    // string.
    static std::string Compiled(const ComponentInstantiationDefinition& tree)
    {
        ComponentSerializer serializer;
        tree.WriteToSerializer(serializer);
        const auto file = serializer.BuildScreenFile();
        DataStreamWriter writer(0x1000, kEndianMarkerBig);
        writer << *file;
        // The size is passed along because binary data may hold zero bytes; a string built from
        // the pointer alone would end at the first one.
        return std::string(reinterpret_cast<const char*>(writer.GetData()), writer.GetSize());
    }
    // Builds the XML of a screen with version 1.0.1; `extra` lands inside the root, after the
    // priority. Nothing is escaped, so `id` and `extra` must already be valid XML.
    static std::string Screen(const std::string& id, int priority, const std::string& extra = "")
    {
        return "<screen version='1.0.1' Id='" + id + "'><property name='screenPriority' value='" +
               std::to_string(priority) + "'/>" + extra + "</screen>";
    }
    // Joins the ids of the root's direct children in sibling order, with one space between them
    // and none at the end: "b d a c", or "" for an empty root. Grandchildren are not listed.
    std::string RootChildren() const
    {
        std::string ids;
        for (Component* c = ui->GetRoot()->GetFirstChild(); c != nullptr; c = c->GetNextSibling())
            ids += std::string(ids.empty() ? "" : " ") + c->GetId().c_str();
        return ids;
    }
};

TEST_F(ScreenLoadTest, DisplayReadsTheNamedFileOnceAndKeepsItsRecord)
{
    // The first display must build the screen from the file, and later ones must answer from the
    // record, which is why the file is taken away halfway through.
    PutScreen("title", Screen("title", 0, "<component type='Widget' Id='play'/>"));
    ReportCapture reports;
    Component* screen = ui->DisplayScreen("title");
    ASSERT_NE(screen, nullptr) << reports.Interleaved();
    EXPECT_EQ(reports.Panics() + reports.Assertions(), 0u) << reports.Interleaved();
    EXPECT_EQ(screen->GetParent(), ui->GetRoot());
    EXPECT_FALSE(screen->IsEnabled()) << "a displayed screen is left disabled";
    EXPECT_FALSE(screen->CanRename());
    EXPECT_NE(screen->GetComponent("play"), nullptr);
    // The version comes from the '1.0.1' attribute that Screen() writes.
    EXPECT_TRUE(screen->Cast<ComponentScreen>()->GetVersion() == UIVersion(1, 0, 1));
    EXPECT_EQ(ui->FindScreen("title"), screen);
    EXPECT_EQ(ui->FindScreen("Title"), nullptr) << "records are kept by exact name";

    const auto& records = ui->GetScreenRecords();
    // Checked with ASSERT because at() on the next line throws when the name has no record.
    ASSERT_EQ(records.count("title"), 1u);
    const ScreenXmlData& record = records.at("title");
    // The recorded path leaves out the leading "ui/" under which the file itself is stored.
    EXPECT_STREQ(record.path.c_str(), "screens/title.uiscreen");
    EXPECT_EQ(record.screen, screen);
    // The record and the screen share one definition object: the pointers are compared, not the
    // contents.
    ASSERT_EQ(record.screenData, screen->GetLoadedData());
    // Right after loading, the change index stands exactly one above the file's own index. A load
    // that raised it twice, or not at all, fails here.
    EXPECT_EQ(record.screenData->GetChangeIdx(), record.screenData->GetFileChangeIdx() + 1);

    files.Remove("ui/screens/title.uiscreen");
    EXPECT_EQ(ui->DisplayScreen("title"), screen) << "the second call does not touch the file";
    // Enabling goes through the same record: the pointer is the one from the first call, and its
    // enabled state is the difference.
    EXPECT_EQ(ui->DisplayScreenAndEnable("title"), screen);
    EXPECT_TRUE(screen->IsEnabled());
}

TEST_F(ScreenLoadTest, AScreenWhoseIdDiffersFromItsFileIsRenamedAndReported)
{
    // The file is called "title" while its root says "Other"; the name asked for wins over the Id
    // in the file.
    PutScreen("title", Screen("Other", 0));
    ReportCapture reports;
    Component* screen = ui->DisplayScreen("title");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(reports.HasMessage("The loaded screen's ID \"Other\" does not match the screen name \"title\". "
                                   "It will now be renamed."))
        << reports.Interleaved();
    EXPECT_STREQ(screen->GetId().c_str(), "title");
    // The lookup by component id must agree with the new name too, not just the string that
    // GetId() returns.
    EXPECT_EQ(ui->GetComponent("title"), screen);
    // SetId has no effect because a displayed screen's CanRename() is false. Records are keyed by
    // name, so a screen renamed later would stand under a key that no longer fits it.
    screen->SetId("again");
    EXPECT_STREQ(screen->GetId().c_str(), "title") << "renaming is forbidden afterwards";
}

TEST_F(ScreenLoadTest, ScreensStandInPriorityOrderAndLoadTheirStringTables)
{
    // Displayed as 5, 1, 5, 3: the root holds 1, 3, 5, 5 with the second 5 after the first.
    const std::vector<std::pair<std::string, int>> screens = {{"a", 5}, {"b", 1}, {"c", 5}, {"d", 3}};
    for (const auto& [name, priority] : screens)
        PutScreen(name, Screen(name, priority, "<property name='stringtable' value='table_" + name + "'/>"));
    for (const auto& [name, priority] : screens)
    {
        // A fresh capture for each screen makes sure the string table message belongs to this load
        // and not to an earlier one.
        ReportCapture reports;
        ASSERT_NE(ui->DisplayScreen(name.c_str()), nullptr) << name;
        EXPECT_TRUE(reports.MessageContains("Loading string table 'table_" + name + "'")) << reports.Interleaved();
    }
    // Step by step the root holds "a", then "b a", then "b a c", then "b d a c". Equal priorities
    // keep the order of display, so c must not slip in front of a.
    EXPECT_EQ(RootChildren(), "b d a c");
}

TEST_F(ScreenLoadTest, InstantiatedScreensTakeTheirVersionFromTheDefinition)
{
    // An empty text gives the default version silently. A text that cannot be parsed, such as the
    // two-part "1.2", gives the default as well but is reported; `logged` tells these two apart.
    struct Case
    {
        const char* text;
        UIVersion version;
        bool logged;
    };
    const Case cases[] = {{"", UIVersion(), false}, {"2.3.4", UIVersion(2, 3, 4), false}, {"1.2", UIVersion(), true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // No file takes part here: the definition is built by hand and handed straight to
        // InstantiateScreen.
        ComponentInstantiationDefinition* definition = ComponentInstantiationDefinition::CreateScreen();
        definition->SetId("v");
        definition->SetVersion(c.text);
        ReportCapture reports;
        ComponentScreen* screen = ui->InstantiateScreen(ui->GetRoot(), definition);
        ASSERT_NE(screen, nullptr) << reports.Interleaved();
        EXPECT_TRUE(screen->GetVersion() == c.version) << screen->GetVersion().ToString().c_str();
        // Comparing with `logged` checks both directions, so the message must be absent for "" and
        // "2.3.4" just as it must be present for "1.2".
        EXPECT_EQ(reports.HasMessage(std::string("Sorry, could not parse version \"") + c.text + "\"."), c.logged)
            << reports.Interleaved();
        // The cases share the id "v", so each screen has to go before the next is made. It also
        // shows that a screen made without DisplayScreen can be removed by name.
        EXPECT_TRUE(ui->RemoveActiveScreen("v"));
    }
}

TEST_F(ScreenLoadTest, RefusedNamesAndFilesGiveNoScreen)
{
    // This file reads well, but its root is a Widget, so the load fails at the check for a
    // ComponentScreen.
    PutScreen("plain", Screen("plain", 0), "Widget");
    // A valid "x" exists, so the names below that lead to it or extend it are refused for their
    // form and not because the screen is missing.
    PutScreen("x", Screen("x", 0));
    {
        ReportCapture quiet; // the unknown type is reported while the tree is read
        // The good widget stands before the unknown Gizmo, so part of the tree can be built. The
        // screen must still be dropped as a whole, not shown without the missing piece.
        PutScreen("odd", Screen("odd", 0, "<component type='Widget' Id='w'/><component type='Gizmo' Id='g'/>"));
    }
    // Neither a file of zero bytes nor XML text under the compiled extension is a compiled screen;
    // both are reported as damaged.
    files.Put("ui/screens/empty.uiscreen", "");
    files.Put("ui/screens/text.uiscreen", "<screen Id='text'/>");
    struct Case
    {
        std::string name;
        const char* report; // empty: nothing may be reported beyond the refusal
        // Separates two kinds of failure. A well-formed name whose file cannot be used leaves a
        // record behind, while a refused name leaves none.
        bool keepsRecord;
    };
    const Case cases[] = {
        {"missing", "UIManager::DisplayScreen. File not found. ui/screens/missing.uiscreen", true},
        {"plain", "Loaded component is not a ComponentScreen: plain", true},
        {"odd", "UIManager::DisplayScreen. The screen could not be built whole. ui/screens/odd.uiscreen", true},
        {"empty", "UIManager::DisplayScreen. File is damaged. ui/screens/empty.uiscreen", true},
        {"text", "UIManager::DisplayScreen. File is damaged. ui/screens/text.uiscreen", true},
        {"../screens/x", "Refused screen name \"../screens/x\"", false},
        {"screens/x", "Refused screen name", false},
        {"a\\x", "Refused screen name", false},
        {"c:x", "Refused screen name", false},
        {"..", "Refused screen name", false},
        {"", "Refused screen name", false},
        {std::string("x\0y", 3), "Refused screen name", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReportCapture reports;
        // The length is given explicitly so that "x\0y" arrives with its three characters. Taken
        // as a C string it would shrink to "x", which is a screen that loads.
        const AsciiString name(c.name.data(), u32(c.name.size()));
        EXPECT_EQ(ui->DisplayScreen(name), nullptr);
        EXPECT_TRUE(reports.MessageContains(c.report)) << reports.Interleaved();
        // Checked after each case, since a half-built screen left under the root would also spoil
        // the cases that follow.
        EXPECT_EQ(ui->GetRoot()->GetFirstChild(), nullptr) << "nothing is left under the root";
        EXPECT_EQ(ui->GetScreenRecords().count(name), c.keepsRecord ? 1u : 0u);
        if (c.keepsRecord)
        {
            // The record of a failed load holds the path and two null pointers.
            EXPECT_EQ(ui->GetScreenRecords().at(name).screen, nullptr);
            EXPECT_EQ(ui->GetScreenRecords().at(name).screenData, nullptr);
            EXPECT_EQ(ui->GetScreenRecords().at(name).path, AsciiString(("screens/" + c.name + ".uiscreen").c_str()));
        }
    }
    // The record of a failed load tries the file again.
    PutScreen("missing", Screen("missing", 0));
    ReportCapture quiet;
    // An entry in the records is therefore no proof that a screen is shown; its `screen` pointer
    // has to be looked at.
    EXPECT_NE(ui->DisplayScreen("missing"), nullptr);
}

TEST_F(ScreenLoadTest, RemovalAtOnceAndDeferred)
{
    PutScreen("menu", Screen("menu", 0));
    // The hud gets the higher priority, so it stands after the menu even when the menu is
    // displayed again later.
    PutScreen("hud", Screen("hud", 1));
    ReportCapture reports;
    ComponentScreen* menu = ui->DisplayScreen("menu")->Cast<ComponentScreen>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(ui->DisplayScreen("hud"), nullptr);
    std::vector<ComponentScreen*> removed;
    // Keeps the pointers handed to the removal event, in order. It writes through a pointer to the
    // test's vector, so clearing that vector between the phases also clears what the listener has
    // gathered.
    struct Listener
    {
        std::vector<ComponentScreen*>* removed;
        void Removed(ComponentScreen* s) { removed->push_back(s); }
    } listener{&removed};
    ui->m_onScreenRemoved.Add(&listener, &Listener::Removed);

    // The three counters are summed because loading the two screens may already have reported
    // something; what counts is the growth of exactly one.
    const size_t before = reports.Logs() + reports.Panics() + reports.Warnings();
    EXPECT_FALSE(ui->RemoveActiveScreen("nothing"));
    // The program's manager is the editor's, which logs the unknown name once and reports nothing else.
    EXPECT_EQ(reports.Logs() + reports.Panics() + reports.Warnings(), before + 1);
    EXPECT_TRUE(reports.HasMessage("Screen 'nothing' not found."));

    EXPECT_TRUE(ui->RemoveActiveScreen("menu"));
    // The pointers are only compared and never followed, because the removed screen may no longer
    // exist.
    EXPECT_EQ(removed, std::vector<ComponentScreen*>{menu});
    EXPECT_EQ(ui->FindScreen("menu"), nullptr);
    EXPECT_EQ(ui->GetScreenRecords().count("menu"), 0u);
    EXPECT_EQ(RootChildren(), "hud");
    // The new file has a child that the old one lacked. Finding "fresh" proves that the file was
    // read again and the earlier definition was not reused.
    PutScreen("menu", Screen("menu", 0, "<component type='Widget' Id='fresh'/>"));
    Component* again = ui->DisplayScreen("menu");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetComponent("fresh"), nullptr) << "a removed name reads its file again";

    removed.clear();
    // Asked for twice on purpose: one removal must come of it, so the event count is 1 after the
    // first update and still 1 after the second.
    ui->RemoveActiveScreenDeferred("hud");
    ui->RemoveActiveScreenDeferred("hud");
    EXPECT_EQ(RootChildren(), "menu hud") << "nothing goes before the update ends";
    // A time step of zero is enough; the removal depends on the update ending and not on time
    // passing.
    ui->Update(0.0f);
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_EQ(RootChildren(), "menu");
    EXPECT_EQ(ui->FindScreen("hud"), nullptr);
    ui->Update(0.0f);
    EXPECT_EQ(removed.size(), 1u);

    // A screen deleted through DeleteComponent is removed too: its record goes with it.
    ui->DeleteComponent(again);
    EXPECT_EQ(ui->FindScreen("menu"), nullptr);
    // One event for the deferred hud and one for the menu just deleted.
    EXPECT_EQ(removed.size(), 2u);
    // Taken off before Destroy, so the listener hears nothing of the final teardown.
    ui->m_onScreenRemoved.Remove(&listener, &Listener::Removed);

    // The file of "menu" is still stored, so this puts a live screen and a record back in place
    // for Destroy to clear.
    ASSERT_NE(ui->DisplayScreen("menu"), nullptr);
    ui->Destroy();
    EXPECT_TRUE(ui->GetScreenRecords().empty());
}
} // namespace

namespace
{
// Adds the definitions the debugger screen needs to those of the base fixture. The tests here
// build that screen from nothing, from its own XML file, or through the shared debugger flag.
class DebuggerScreenTest : public ScreenLoadTest
{
protected:
    DebuggerScreenTest()
    {
        // The defaults are 1 and True, while the tests expect 300 and False, so those expectations
        // cannot be met by the defaults alone.
        files.Put("ui/components/componentdebugger.xml",
                  "<componentDefinition baseDefinition='Component'>"
                  "<propertyDefinition name='width' type='float' default='1'/>"
                  "<propertyDefinition name='height' type='float' default='1'/>"
                  "<propertyDefinition name='allowStretchX' type='bool' default='True'/>"
                  "<propertyDefinition name='allowStretchY' type='bool' default='True'/>"
                  "</componentDefinition>");
        // The console's parts.
        for (const char* type :
             {"componentvisual", "componentquad", "componenttext", "componenttextinput", "componentbutton"})
        {
            files.Put(std::string("ui/components/") + type + ".xml",
                      "<componentDefinition baseDefinition='Component'/>");
        }
    }
    // Counts direct children by id and not by type, so a component with the right id but a damaged
    // type is counted as well.
    int DebuggerCount(Component* screen) const
    {
        int count = 0;
        for (Component* c = screen->GetFirstChild(); c != nullptr; c = c->GetNextSibling())
            count += c->GetId().Equals("uidebuggerComponent") ? 1 : 0;
        return count;
    }
};

TEST_F(DebuggerScreenTest, BuiltFromNothingWithItsDebuggerOnceAndRemovedOnce)
{
    ReportCapture reports;
    // No "ui/screens/uidebugger.xml" is stored in this test, so the manager makes the screen
    // itself, and the version comes from the manager.
    ui->DisplayUIDebuggerScreen();
    ComponentScreen* screen = ui->GetUIDebuggerScreen();
    ASSERT_NE(screen, nullptr) << reports.Interleaved();
    EXPECT_EQ(screen->GetId(), "uidebugger");
    EXPECT_EQ(screen->GetParent(), ui->GetRoot());
    EXPECT_EQ(screen->GetVersion(), ui->GetVersion());
    Component* debugger = screen->GetComponent("uidebuggerComponent");
    ASSERT_NE(debugger, nullptr);
    // Loaded as 300 x 300, the debugger then covers the workspace.
    EXPECT_EQ(debugger->GetLoadedData()->GetPropertyValue<float>("width", ui->GetPrimarySkuName()), 300.0f);
    // The loaded definition still says 300 while the live property has the workspace's size: the
    // resize changes the component and is not written back to its data.
    EXPECT_EQ(debugger->GetProperty<float>("width").GetValue(), ui->GetWorkspaceSize().x);
    EXPECT_EQ(debugger->GetProperty<float>("height").GetValue(), ui->GetWorkspaceSize().y);
    EXPECT_NE(debugger->Cast<ComponentDebugger>(), nullptr);
    EXPECT_FALSE(debugger->GetProperty<bool>("allowStretchX").GetValue());
    EXPECT_FALSE(debugger->GetProperty<bool>("allowStretchY").GetValue());
    EXPECT_EQ(ui->FindScreen("uidebugger"), nullptr) << "kept apart from the screens by name";
    // The screen already has its debugger, so this call must add no second one.
    ui->EnsureUIDebuggerComponent(screen);
    EXPECT_EQ(DebuggerCount(screen), 1);
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();

    // Displaying it while it is shown gives one panic report and keeps the existing screen. The
    // counts are running totals: 0 before this call, 1 after it, and 2 after the needless removal
    // at the end.
    ui->DisplayUIDebuggerScreen();
    EXPECT_EQ(reports.Panics(), 1u);
    EXPECT_EQ(ui->GetUIDebuggerScreen(), screen);
    EXPECT_EQ(RootChildren(), "uidebugger");

    ui->RemoveUIDebuggerScreen();
    EXPECT_EQ(ui->GetUIDebuggerScreen(), nullptr);
    EXPECT_EQ(RootChildren(), "");
    ui->RemoveUIDebuggerScreen();
    EXPECT_EQ(reports.Panics(), 2u);
}

TEST_F(DebuggerScreenTest, ReadFromItsXmlFileOrNotAtAllWhenTheFileIsBroken)
{
    // This screen is read from XML text, not from a compiled file. It has a foreign Id and no
    // debugger, so the manager must rename the root and add the component itself.
    files.Put("ui/screens/uidebugger.xml", "<screen version='1.0.0' Id='whatever'>"
                                           "<component type='Widget' Id='watch'/></screen>");
    ReportCapture reports;
    ui->DisplayUIDebuggerScreen();
    ComponentScreen* screen = ui->GetUIDebuggerScreen();
    ASSERT_NE(screen, nullptr) << reports.Interleaved();
    EXPECT_EQ(screen->GetId(), "uidebugger");
    EXPECT_NE(screen->GetComponent("watch"), nullptr);
    EXPECT_EQ(DebuggerCount(screen), 1);
    // Deleted through the screen removal, the manager lets go of it.
    EXPECT_TRUE(ui->RemoveActiveScreen("uidebugger"));
    EXPECT_EQ(ui->GetUIDebuggerScreen(), nullptr);

    // The text breaks off inside an attribute. A file that is present but unreadable gives no
    // screen at all: the manager does not fall back to the one it builds when the file is missing.
    files.Put("ui/screens/uidebugger.xml", "<screen version='1.0.0' Id='x'><component type=");
    const size_t before = reports.Panics();
    ui->DisplayUIDebuggerScreen();
    EXPECT_EQ(ui->GetUIDebuggerScreen(), nullptr);
    EXPECT_EQ(reports.Panics(), before + 1) << reports.Interleaved();
    EXPECT_EQ(RootChildren(), "");
}

TEST_F(DebuggerScreenTest, TheUpdateShowsAndHidesTheScreenByTheSharedFlagAndGivesItItsLayer)
{
    // The state is one shared object, so it is reset at the start and at the end to keep this
    // test's flag and layer away from other tests.
    UIDebuggerState& state = UIDebuggerState::Get();
    state.Reset();
    ReportCapture reports;
    ui->Update(1.0f / 60.0f);
    EXPECT_EQ(ui->GetUIDebuggerScreen(), nullptr);

    state.m_enabled = true;
    state.m_index = 9;
    // One update is enough both to create the screen and to hand it the layer number.
    ui->Update(1.0f / 60.0f);
    ComponentScreen* screen = ui->GetUIDebuggerScreen();
    ASSERT_NE(screen, nullptr) << reports.Interleaved();
    EXPECT_EQ(screen->GetProperty<int>("layer").GetValue(), 9);
    ASSERT_NE(screen->GetComponent<ComponentDebugger>("uidebuggerComponent"), nullptr);

    // Without a number the layer name applies; without either, the highest layer drawn so far.
    state.m_index = -1;
    state.SetLayerName("hud");
    ui->Update(1.0f / 60.0f);
    EXPECT_EQ(screen->GetProperty<AsciiString>("layerName").GetValue(), "hud");
    state.SetLayerName("");
    ui->Update(1.0f / 60.0f);
    EXPECT_EQ(screen->GetProperty<int>("layer").GetValue(), ui->GetFrameStatistics().GetHighestLayerDrawn());
    EXPECT_EQ(ui->GetUIDebuggerScreen(), screen) << "shown once";

    state.m_enabled = false;
    ui->Update(1.0f / 60.0f);
    EXPECT_EQ(ui->GetUIDebuggerScreen(), nullptr);
    EXPECT_EQ(RootChildren(), "");

    // Removed by name while enabled: the flag must turn off and on again to show it anew; nothing breaks.
    state.m_enabled = true;
    ui->Update(1.0f / 60.0f);
    // The flag stays on here, yet the next update does not bring the screen back. The manager acts
    // when the flag changes between updates and not merely because it is on.
    ASSERT_TRUE(ui->RemoveActiveScreen("uidebugger"));
    ui->Update(1.0f / 60.0f);
    EXPECT_EQ(ui->GetUIDebuggerScreen(), nullptr);
    // An update has to run with the flag off, so that switching it on again counts as a change.
    state.m_enabled = false;
    ui->Update(1.0f / 60.0f);
    state.m_enabled = true;
    ui->Update(1.0f / 60.0f);
    EXPECT_NE(ui->GetUIDebuggerScreen(), nullptr);
    // Without fonts the console's texts complain; the screen itself is shown and removed without a word.
    EXPECT_FALSE(reports.MessageContains("Debugger screen")) << reports.Interleaved();
    EXPECT_EQ(reports.Assertions(), 0u) << reports.Interleaved();
    state.Reset();
}

TEST_F(DebuggerScreenTest, EveryTruncationAndDamageOfTheScreenFileGivesAScreenWithItsDebuggerOrNone)
{
    const std::string file = "<screen version='1.0.0' Id='uidebugger'>"
                             "<property name='layer' value='3'/>"
                             "<component type='ComponentDebugger' Id='uidebuggerComponent'>"
                             "<property name='fontSize' value='14'/>"
                             "<component type='Widget' Id='extra'/></component></screen>";
    // Whatever the damage, two outcomes are allowed: a screen with exactly one debugger child, or
    // no screen and at least one panic report.
    for (const std::string& damaged : VellumTest::DamagedCopies(file, 120, 200))
    {
        files.Put("ui/screens/uidebugger.xml", damaged);
        ReportCapture reports;
        ui->DisplayUIDebuggerScreen();
        if (ComponentScreen* screen = ui->GetUIDebuggerScreen())
        {
            EXPECT_EQ(DebuggerCount(screen), 1) << damaged;
            ComponentDebugger* debugger = screen->GetComponent<ComponentDebugger>("uidebuggerComponent");
            // Damage to the type name can leave the id on a component of another type. The typed
            // lookup then gives null, and the count above is all that is checked.
            if (debugger != nullptr)
            {
                // The file lists neither the input nor the text, so the debugger must have made
                // them itself whatever else the file lost.
                EXPECT_NE(debugger->GetConsoleInput(), nullptr) << damaged;
                EXPECT_NE(debugger->GetDebugText(), nullptr) << damaged;
            }
            // Without this removal the next round would find the old screen still shown and never
            // try its own file.
            ui->RemoveUIDebuggerScreen();
        }
        else
        {
            EXPECT_GE(reports.Panics(), 1u) << damaged;
        }
        // ASSERT ends the loop here, because a leftover screen would make the results for the
        // later copies meaningless.
        ASSERT_EQ(RootChildren(), "") << damaged;
    }
}
} // namespace
