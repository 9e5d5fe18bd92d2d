// Saving screens through the editor over the real socket, an editor in the same process as the client: the
// offer when a changed screen goes, the editor's answers sent ahead so that they arrive while the game
// waits, the written file compiled by uiscreenc and loaded as the edited tree; refused offers made again a
// bounded number of times; a silent editor; saving every screen.
#include "engine/comms/linux/commsmanagerunixsocket.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/uimanagereditor.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/userinterface/installededitor.h"
#include "tests/engine/userinterface/screenxmltesting.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/buildfolder.h"
#include "tests/support/editorcommstesting.h"
#include "tests/support/programruntimefolder.h"
#include "tests/support/reportcapture.h"
#include "tests/support/waituntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

using namespace Vellum;
using namespace VellumTest;

namespace
{
namespace fs = std::filesystem;

using VellumTest::InstalledEditor;

// Runs the game's editor manager and an editor peer in one process, joined by a socket, and checks
// the exact order of messages when screens are saved or removed. Neither end moves unless it is
// updated, so the helpers differ in whom they update: Flush only the peer, Pump and HeardLine
// both. Removing a screen waits inside the call for the editor's answer, so a test queues its
// answers and calls Flush first, then removes the screen and reads what the peer heard. Screens
// are built from short XML, compiled in memory and put where the manager loads them.
fs::path DataFolder()
{
    return fs::path(BuildFolder());
}

// Binary mode keeps compiled files byte for byte. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Produces the compiled form that the game loads, written big-endian. The bytes are copied into
// the string because the writer's buffer ends with this function.
std::string Compiled(const ComponentInstantiationDefinition& tree)
{
    ComponentSerializer serializer;
    tree.WriteToSerializer(serializer);
    const auto file = serializer.BuildScreenFile();
    DataStreamWriter writer(0x1000, kEndianMarkerBig);
    writer << *file;
    return std::string(reinterpret_cast<const char*>(writer.GetData()), writer.GetSize());
}

// The id goes into the XML unescaped, so it must hold no quote or markup characters.
std::string ScreenXml(const std::string& id)
{
    return "<screen version='1.0.1' Id='" + id + "'><component type='ComponentButton' Id='go'>"
           "<property name='text' value='Go'/></component></screen>";
}

// What the editor heard, in order: "11 <file> <bool>", "58 <file>", "12 <path>", "2".
struct Heard
{
    void Offer(const char* file, bool yes) { lines.push_back(std::string("11 ") + file + (yes ? " yes" : " no")); }
    void File(const char* file, u32 hash, const u8* bytes, u32 size)
    {
        // Each file adds to all three lists, but offers and deletions add to lines only. So
        // hashes[i] belongs to files[i], while lines[i] may be about something else.
        lines.push_back(std::string("58 ") + file);
        hashes.push_back(hash);
        files.emplace_back(reinterpret_cast<const char*>(bytes), size);
    }
    void Deleted(const char* path) { lines.push_back(std::string("12 ") + path); }
    void SavedAll() { lines.push_back("2"); }
    std::vector<std::string> lines;
    std::vector<u32> hashes;
    std::vector<std::string> files;
};

class EditorSaveTest : public ::testing::Test
{
protected:
    EditorSaveTest()
    {
        ResetUIManager();
        const fs::path data = DataFolder();
        files.Put("xml/uidemo_skuLayout.xml", ReadText(data / "xml" / "uidemo_skuLayout.xml"));
        // Every component file of the build's data is offered under the same relative path, so
        // that screens using them, such as the button here, can be created.
        for (const auto& entry : fs::directory_iterator(data / "ui" / "components"))
        {
            files.Put("ui/components/" + entry.path().filename().string(), ReadText(entry.path()));
        }
        // Switched on before OpenAndConnect initialises the manager; the destructor switches it
        // off again last.
        UIManagerEditor::EnableEditorLink(true);
        InstalledEditor::Install(&editor);
        // Kept instead of asserted, since gtest's ASSERT macros cannot be used in a constructor.
        // Each test checks it first.
        connected = OpenAndConnect();
    }
    // Initialises the editor manager and connects a fresh peer to it, greeted; what it heard is dropped.
    bool OpenAndConnect()
    {
        ReportCapture quiet;
        EXPECT_EQ(editor.InitFromFile("xml/uidemo_skuLayout.xml", ""), 0);
        peerManager = std::make_unique<CommsManagerUnixSocket>();
        peerManager->Init(false);
        // Made only after Init(false) has turned its manager into a client, and destroyed before
        // that manager, to which it was given a plain pointer.
        peer = std::make_unique<QuillUICommsBase>(peerManager.get());
        peer->OnMessageSaveUnsavedChanges.Add(&heard, &Heard::Offer);
        peer->OnMessageScreenFile.Add(&heard, &Heard::File);
        peer->OnMessageDeleteComponent.Add(&heard, &Heard::Deleted);
        peer->OnMessageSaveAll.Add(&heard, &Heard::SavedAll);
        // Both ends are updated in turn, because waiting on one alone would leave the other unable
        // to finish the connection.
        bool linked = WaitUntil(
            [&]
            {
                editor.OnUpdate(0.0f);
                peerManager->Update();
                return peer->IsConnected() && editor.GetEditorLink() != nullptr &&
                       editor.GetEditorLink()->IsConnected();
            });
        // A connected socket is not enough: the game counts an editor as connected only after this
        // greeting, which the second wait checks. That wait is skipped if the first one failed.
        peer->SendCustom("CONNECTED");
        linked = linked && WaitUntil(
                               [&]
                               {
                                   peerManager->Update();
                                   editor.OnUpdate(0.0f);
                                   return editor.IsEditorConnected();
                               });
        Pump();
        // Assigned in place, so the listeners registered above with the address of heard stay
        // valid while the replies to the greeting are forgotten.
        heard = Heard();
        return linked;
    }
    ~EditorSaveTest() override
    {
        ReportCapture quiet;
        // The peer goes before its manager, and the editor is destroyed while it is still the
        // installed one.
        peer.reset();
        peerManager.reset();
        editor.Destroy();
        InstalledEditor::Install(nullptr);
        UIManagerEditor::EnableEditorLink(false);
    }

    // Puts the compiled screen at ui/screens/<id>.uiscreen and displays it. Messages name the same
    // file without the root: "saved" is offered as screens/saved.uiscreen. The callers treat null
    // as a failed display.
    Component* Show(const std::string& id)
    {
        std::unique_ptr<ComponentInstantiationDefinition> tree(ReadScreenXml(ScreenXml(id)));
        files.Put("ui/screens/" + id + ".uiscreen", Compiled(*tree));
        return editor.DisplayScreen(AsciiString(id.c_str()));
    }
    // The peer's answers go out now, so that the game finds them while it waits.
    void Flush()
    {
        // The game is deliberately not updated here. If it read the answers now, nothing would be
        // waiting for them yet.
        for (int i = 0; i < 5; ++i)
        {
            peerManager->Update();
        }
    }
    // The game sends what it queued and the peer reads, until the peer heard the line (or a while passed).
    bool HeardLine(const std::string& line)
    {
        // Stops at the first update after which the line is present, so later lines may still be
        // on their way. Tests that compare the whole list therefore wait for the line they expect
        // last.
        return WaitUntil(
            [&]
            {
                editor.OnUpdate(0.0f);
                peerManager->Update();
                return std::find(heard.lines.begin(), heard.lines.end(), line) != heard.lines.end();
            });
    }
    void Pump()
    {
        for (int i = 0; i < 5; ++i)
        {
            peerManager->Update();
            editor.OnUpdate(0.0f);
        }
    }

    ProgramRuntimeFolder runtime; // first made, last gone: the folder is set around the whole test
    UIDataFiles files;
    std::optional<InstalledEditor> made; // a test may make the manager again in the same place
    // Bound to the storage inside made, so after another emplace it names the new manager without
    // being set again.
    InstalledEditor& editor = made.emplace();
    std::unique_ptr<CommsManagerUnixSocket> peerManager;
    std::unique_ptr<QuillUICommsBase> peer; // made once its manager is a client
    Heard heard;
    bool connected = false;
};
} // namespace

TEST_F(EditorSaveTest, AChangedScreenIsOfferedSavedByTheEditorAndTheFileLoadsAsTheEditedTree)
{
    ASSERT_TRUE(connected);
    ToolRunner uiscreenc("uiscreenc");
    if (!uiscreenc.Found())
        GTEST_SKIP() << "uiscreenc is not built";
    Component* screen = Show("saved");
    ASSERT_NE(screen, nullptr);
    Component* go = screen->FindChild("go");
    ASSERT_NE(go, nullptr);
    editor.EditProperty(go, AsciiString("text"), editor.GetCurrentSkuName(), AsciiString("Edited"));
    const ComponentInstantiationDefinition* data = editor.GetScreenRecords().at(AsciiString("saved")).screenData;
    // Taken as text before the removal, so the comparisons below need nothing from the screen once
    // it is gone.
    const std::string edited = ScreenXmlText(data);
    // Makes sure the edit reached the data; otherwise the later comparisons could match two
    // unedited trees.
    ASSERT_NE(edited.find("Edited"), std::string::npos);

    // Queued in the order the game asks: first yes to the offer, then confirmation that the file
    // was written.
    peer->SendSaveUnsavedChanges("screens/saved.uiscreen", true);
    peer->SendFileSaved("screens/saved.uiscreen", true);
    Flush();
    ReportCapture capture;
    EXPECT_TRUE(editor.RemoveActiveScreen(AsciiString("saved")));
    ASSERT_TRUE(HeardLine("12 .saved")) << ::testing::PrintToString(heard.lines);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"11 screens/saved.uiscreen no", "58 screens/saved.uiscreen",
                                                     "12 .saved"}));
    EXPECT_EQ(capture.Assertions(), 0u);
    EXPECT_EQ(editor.GetRoot()->FindChild("saved"), nullptr);
    const std::string& file = heard.files.front();
    EXPECT_EQ(heard.hashes.front(), HashData(file.data(), u32(file.size())));

    // The editor's copy of the file: XML of the edited tree, which uiscreenc compiles and the game loads.
    std::unique_ptr<ComponentInstantiationDefinition> written(ReadScreenXml(file));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(ScreenXmlText(written.get()), edited);
    const fs::path source = uiscreenc.Scratch() / "saved.xml";
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the tool starts.
    std::ofstream(source, std::ios::binary) << file;
    const ToolResult compiled = uiscreenc.Run("--project xml/uidemo_skuLayout.xml --data '" +
                                              DataFolder().string() + "' '" + source.string() + "' -o saved.uiscreen");
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    // Replaces the file that Show stored, whose button still says "Go", so the text "Edited" can
    // only come from the saved copy.
    files.Put("ui/screens/saved.uiscreen", ReadText(uiscreenc.Scratch() / "saved.uiscreen"));
    Component* again = editor.DisplayScreen(AsciiString("saved"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ScreenXmlText(again->GetLoadedData()), edited);
}

TEST_F(EditorSaveTest, AnOfferTheEditorKeepsRefusingIsMadeAgainThreeTimesThenTheScreenGoesUnsaved)
{
    ASSERT_TRUE(connected);
    // The test makes no edit; a screen displayed this way is offered on removal all the same.
    ASSERT_NE(Show("kept"), nullptr);
    peer->SendSaveUnsavedChanges("screens/kept.uiscreen", true);
    // Five refusals are queued but only four offers are made, so refusals are not what runs short.
    for (int i = 0; i < 5; ++i)
    {
        peer->SendFileSaved("screens/kept.uiscreen", false);
    }
    Flush();
    ReportCapture capture;
    EXPECT_TRUE(editor.RemoveActiveScreen(AsciiString("kept")));
    ASSERT_TRUE(HeardLine("12 .kept")) << ::testing::PrintToString(heard.lines);
    const std::string offer = "11 screens/kept.uiscreen no";
    // One offer and three repeats make the four in the message. The file follows the first offer
    // only; the repeats bring no second 58.
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{offer, "58 screens/kept.uiscreen", offer, offer, offer, "12 .kept"}));
    EXPECT_TRUE(capture.MessageContains("was not saved after 4 offers"));
}

TEST_F(EditorSaveTest, ASilentEditorEndsTheWaitAtItsTimeOutAndTheScreenGoesUnsaved)
{
    ASSERT_TRUE(connected);
    ASSERT_NE(Show("silent"), nullptr);
    // Nothing answers in this test, so this bounds the wait inside RemoveActiveScreen.
    editor.SetResponseTimeout(0.2f);
    ReportCapture capture;
    EXPECT_TRUE(editor.RemoveActiveScreen(AsciiString("silent")));
    ASSERT_TRUE(HeardLine("12 .silent")) << ::testing::PrintToString(heard.lines);
    // No 58 here: the file is sent only once an offer has been accepted. The removal still
    // succeeds and is still reported.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"11 screens/silent.uiscreen no", "12 .silent"}));
    EXPECT_TRUE(capture.MessageContains("No answer from the editor"));
    EXPECT_TRUE(capture.HasMessage("RemoveActiveScreen> No answer about saving 'silent'; it is removed unsaved."));

    // An unknown name: logged, nothing sent.
    capture.Clear();
    EXPECT_FALSE(editor.RemoveActiveScreen(AsciiString("nowhere")));
    EXPECT_TRUE(capture.HasMessage("Screen 'nowhere' not found."));
}

TEST_F(EditorSaveTest, SavingAllScreensSendsEachFileThenOneSaveAll)
{
    ASSERT_TRUE(connected);
    for (const char* id : {"one", "two", "three"})
    {
        ASSERT_NE(Show(id), nullptr) << id;
    }
    // The peer never confirms a file, so a short time-out keeps the waits for the three screens
    // brief.
    editor.SetResponseTimeout(0.1f);
    ReportCapture quiet;
    peer->SendSaveAll();
    Flush();
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            editor.OnUpdate(0.0f);
            peerManager->Update();
            // Asks for "2" as the last line, not merely somewhere, because it has to follow the
            // files.
            return !heard.lines.empty() && heard.lines.back() == "2";
        }));
    // Drops the final "2" and sorts the rest, so the test does not depend on the order in which
    // screens are saved.
    std::vector<std::string> sorted(heard.lines.begin(), heard.lines.end() - 1);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"58 screens/one.uiscreen", "58 screens/three.uiscreen",
                                                "58 screens/two.uiscreen"}));
    for (size_t i = 0; i < heard.files.size(); ++i)
    {
        EXPECT_EQ(heard.hashes[i], HashData(heard.files[i].data(), u32(heard.files[i].size())));
    }
}

TEST_F(EditorSaveTest, AnswersAboutAnotherFileAreIgnoredAndTheAwaitedOneStillCounts)
{
    ASSERT_TRUE(connected);
    ASSERT_NE(Show("asked"), nullptr);
    peer->SendSaveUnsavedChanges("screens/other.uiscreen", true); // not the file offered
    peer->SendFileSaved("screens/other.uiscreen", true);          // nor this
    peer->SendFileData("screens/asked.uiscreen", 7u, nullptr, 0u); // nothing asked for file contents
    // The only answer that fits the offer. It says no, so the screen goes without a 58 and without
    // waiting for the time-out.
    peer->SendSaveUnsavedChanges("screens/asked.uiscreen", false);
    Flush();
    ReportCapture capture;
    EXPECT_TRUE(editor.RemoveActiveScreen(AsciiString("asked")));
    ASSERT_TRUE(HeardLine("12 .asked")) << ::testing::PrintToString(heard.lines);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"11 screens/asked.uiscreen no", "12 .asked"}));
    // Three stray answers but two assertions: one of them is passed over without any.
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(capture.HasMessage("not expecting this command from editor!"));
}

TEST_F(EditorSaveTest, FileContentsAreTakenOnlyForTheRequestedFile)
{
    ASSERT_TRUE(connected);
    const u8 bytes[] = {'<', 's', '/', '>'};
    // The wrong file arrives first, so the wait has to go past it to reach the wanted one.
    peer->SendFileData("screens/wrong.uiscreen", 5u, bytes, u32(sizeof(bytes)));
    peer->SendFileData("screens/wanted.uiscreen", 9u, bytes, u32(sizeof(bytes)));
    Flush();
    EditorFileFetch fetch;
    fetch.filename = "screens/wanted.uiscreen";
    fetch.knownHash = 3;
    ReportCapture capture;
    // Calls the wait directly with IsFileFetched as its test; fetch carries the wanted name in and
    // the result out.
    editor.WaitForEditorResponse(UECT_FILE_REQUESTED, &fetch,
                                 Delegate3<void, int, void*, bool&>(&UIManagerEditor::IsFileFetched));
    EXPECT_TRUE(bool(fetch.done));
    // The message's hash replaces the known 3, since this file came with contents.
    EXPECT_EQ(fetch.resultHash, 9);
    EXPECT_EQ(fetch.unchanged, 0);
    EXPECT_EQ(capture.Assertions(), 1u);

    // No bytes: the game's copy is current.
    EditorFileFetch current;
    current.filename = "screens/wanted.uiscreen";
    current.knownHash = 3;
    // The hash is 9 again, but the length of 0 decides: the result stays at the known 3 and
    // unchanged becomes 1.
    peer->SendFileData("screens/wanted.uiscreen", 9u, bytes, 0u);
    Flush();
    editor.WaitForEditorResponse(UECT_FILE_REQUESTED, &current,
                                 Delegate3<void, int, void*, bool&>(&UIManagerEditor::IsFileFetched));
    EXPECT_TRUE(bool(current.done));
    EXPECT_EQ(current.resultHash, 3);
    EXPECT_EQ(current.unchanged, 1);
}

// The link belongs to the process: a new manager made after the first was destroyed, as a tool reloading
// its project does, still pumps it, and a new editor connects and is offered the changed screen.
TEST_F(EditorSaveTest, AManagerMadeAgainAfterDestroyServesANewEditor)
{
    ASSERT_TRUE(connected);
    {
        ReportCapture quiet;
        peer.reset();
        peerManager.reset();
        editor.Destroy();
        // Uninstalled before emplace destroys the old object, so the installed pointer never
        // refers to a manager that is gone.
        InstalledEditor::Install(nullptr);
        made.emplace();
        InstalledEditor::Install(&editor);
    }
    ASSERT_TRUE(OpenAndConnect());
    ASSERT_NE(Show("again"), nullptr);
    peer->SendSaveUnsavedChanges("screens/again.uiscreen", false);
    Flush();
    ReportCapture capture;
    EXPECT_TRUE(editor.RemoveActiveScreen(AsciiString("again")));
    ASSERT_TRUE(HeardLine("12 .again")) << ::testing::PrintToString(heard.lines);
    // Only the first line matters here: the new editor was offered the screen.
    EXPECT_EQ(heard.lines.front(), "11 screens/again.uiscreen no");
}
