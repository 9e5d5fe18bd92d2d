// Edit mode with real input: the UI demo's gallery with "-editorlink" in its window sandbox, an editor in
// this test connected over the socket and edit mode switched on by the editor. Clicks pick and cycle, a drag
// moves the selection, nudges undo and redo with Ctrl+Z and Ctrl+Y, Del deletes and Ctrl+Z puts the component
// back, and Tilde shows and hides the debugger in and out of edit mode.
#include "engine/comms/linux/commsmanagerunixsocket.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "tests/game/uidemo/uidemowindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace Vellum;
using namespace VellumTest;

// The editor's side: what the game told it.
struct EditorPeer
{
    explicit EditorPeer(CommsManager* manager) : comms(manager)
    {
        comms.OnMessageCustom.Add(this, &EditorPeer::OnCustom);
        comms.OnMessageSetSelectedComponents.Add(this, &EditorPeer::OnSelection);
        comms.OnMessageSetCurrentComponent.Add(this, &EditorPeer::OnInspected);
        comms.OnMessageSetProperty.Add(this, &EditorPeer::OnProperty);
        comms.OnMessageDeleteComponent.Add(this, &EditorPeer::OnDeleted);
        comms.OnMessageSetEditMode.Add(this, &EditorPeer::OnEditMode);
    }
    void OnCustom(const char* text) { connected = connected || std::string(text) == "CONNECTED"; }
    void OnSelection(const std::vector<AsciiString>& paths)
    {
        selection = paths.size() == 1 ? paths.front().c_str() : std::to_string(paths.size()) + " components";
    }
    void OnInspected(const char* path) { inspected = path; }
    void OnProperty(const char* path, const char* property, const char*, const char* value)
    {
        properties.push_back(std::string(path) + " " + property + " " + value);
    }
    void OnDeleted(const char* path) { deleted.emplace_back(path); }
    void OnEditMode(bool on) { editMode = on; }

    QuillUICommsBase comms;
    bool connected = false;
    bool editMode = false;
    std::string selection;
    std::string inspected;
    std::vector<std::string> properties;
    std::vector<std::string> deleted;
};

constexpr const char* kQuads = ".gallery.quads";
constexpr const char* kTapQuad = ".gallery.quads.tapQuad";

class EditModeWindow : public UIDemoWindow
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UIDemoWindow::SetUp());
        if (IsSkipped())
        {
            return;
        }
        const std::string runtime = m_sandbox->Folder().Path("run");
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ASSERT_NO_FATAL_FAILURE(UseBuiltScreen("gallery"));
        // The debugger's screen is read as XML, as the build copies it.
        std::filesystem::copy_file(std::filesystem::path(BuildFolder()) / "ui" / "screens" / "uidebugger.xml",
                                   m_sandbox->Folder().Path("ui/screens/uidebugger.xml"));
        m_sandbox->PlaceWindow(kWindowX, kWindowY);
        ASSERT_TRUE(Start(m_run, "gallery", "-editorlink"));
        m_window = m_sandbox->X().FindWindow("Pulpstrike", kConditionTimeout);
        ASSERT_NE(m_window, 0u) << Output();
        ASSERT_TRUE(WaitForLog("UIManager> Editor link open")) << Output();
        ASSERT_TRUE(WaitForLog("UIDemo> showing the screen 'gallery'")) << Output();
        // Made once the runtime folder is the sandbox's.
        m_manager.emplace();
        m_manager->Init(false);
        m_peer.emplace(&*m_manager);
        ASSERT_TRUE(Pump([&] { return m_peer->comms.IsConnected(); })) << Output();
        m_peer->comms.SendCustom("CONNECTED");
        ASSERT_TRUE(Pump([&] { return m_peer->connected; })) << Output();
    }
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

    template <typename Done> bool Pump(Done&& done)
    {
        return WaitUntil(
            [&]
            {
                m_manager->Update();
                return done();
            },
            kConditionTimeout, std::chrono::milliseconds(5));
    }
    // Keys pressed with Ctrl held around them.
    void CtrlKey(const char* key) const
    {
        MouseRun(std::string("keydown Control_L sleep 0.15 keydown ") + key + " sleep 0.1 keyup " + key +
                 " sleep 0.1 keyup Control_L sleep 0.1");
    }
    std::string LastProperty() const
    {
        return m_peer->properties.empty() ? std::string() : m_peer->properties.back();
    }

    ChildProcess m_run;
    std::optional<CommsManagerUnixSocket> m_manager;
    std::optional<EditorPeer> m_peer;
};
} // namespace

TEST_F(EditModeWindow, ThePointerAndTheKeysEditTheGallery)
{
    m_peer->comms.SendSetEditMode(true);
    ASSERT_TRUE(Pump([&] { return m_peer->editMode; })) << Output();

    // A click selects the component under the pointer; a second one on the same spot its parent.
    Click(180, 50);
    ASSERT_TRUE(Pump([&] { return m_peer->selection == kTapQuad && m_peer->inspected == kTapQuad; }))
        << m_peer->selection << "\n"
        << Output();
    Click(181, 50);
    ASSERT_TRUE(Pump([&] { return m_peer->selection == kQuads; })) << m_peer->selection << "\n" << Output();

    // A drag from elsewhere on the selection moves it: one message 5 a step, the picture follows.
    std::string image;
    ASSERT_TRUE(WaitForPixels({{214, 76, {24, 24, 32}}}, image)) << "before the drag";
    m_peer->properties.clear();
    Drag(230, 90, 250, 100);
    ASSERT_TRUE(Pump([&] { return LastProperty() == std::string(kQuads) + " position 176,34,0"; }))
        << LastProperty() << "\n"
        << Output();
    EXPECT_GE(m_peer->properties.size(), 2u);
    EXPECT_TRUE(WaitForPixels({{214, 76, kTapQuadColour}}, image)) << "the quad moved with the drag";

    // Three nudges, then Ctrl+Z back to where the drag left it and Ctrl+Y to the nudged place.
    PressKeys({"Right", "Right", "Down"});
    ASSERT_TRUE(Pump([&] { return LastProperty() == std::string(kQuads) + " position 178,35,0"; }))
        << LastProperty();
    CtrlKey("z");
    ASSERT_TRUE(Pump([&] { return LastProperty() == std::string(kQuads) + " position 176,34,0"; }))
        << LastProperty();
    CtrlKey("y");
    ASSERT_TRUE(Pump([&] { return LastProperty() == std::string(kQuads) + " position 178,35,0"; }))
        << LastProperty();

    // Del deletes the selection (12); Ctrl+Z puts it back, enabled, where it was.
    PressKeys({"Delete"});
    ASSERT_TRUE(Pump([&] { return !m_peer->deleted.empty(); })) << Output();
    EXPECT_EQ(m_peer->deleted, std::vector<std::string>{kQuads});
    EXPECT_TRUE(WaitForPixels({{216, 78, {24, 24, 32}}}, image)) << "deleted";
    CtrlKey("z");
    EXPECT_TRUE(WaitForPixels({{216, 78, kTapQuadColour}}, image)) << "back after undo";

    // Tilde shows the debugger and hides it again, in edit mode and out of it: its console darkens the left
    // half of the window and leaves the right half's red panel as it was.
    const Rgb orange = {255, 140, 0};
    const Rgb red = {200, 60, 60};
    ASSERT_TRUE(WaitForPixels({{120, 55, orange}, {350, 150, red}}, image)) << "before the debugger";
    for (bool editMode : {true, false})
    {
        if (!editMode)
        {
            m_peer->comms.SendSetEditMode(false);
            ASSERT_TRUE(Pump([&] { return !m_peer->editMode; }));
        }
        const size_t shown = Count(Output(), "ComponentDebugger toggled on.");
        PressKeys({"grave"});
        ASSERT_TRUE(WaitUntil([&] { return Count(Output(), "ComponentDebugger toggled on.") == shown + 1; }))
            << Output();
        EXPECT_TRUE(WaitForPixels({{120, 55, {127, 70, 0}}, {350, 150, red}}, image)) << "the console shows";
        const size_t hidden = Count(Output(), "ComponentDebugger toggled off.");
        PressKeys({"grave"});
        ASSERT_TRUE(
            WaitUntil([&] { return Count(Output(), "ComponentDebugger toggled off.") == hidden + 1; }))
            << Output();
        EXPECT_TRUE(WaitForPixels({{120, 55, orange}, {350, 150, red}}, image)) << "the console went";
    }
    EXPECT_EQ(Count(Output(), "Failed to display UIDebugger screen."), 0u);
    EXPECT_EQ(Count(Output(), "Debugger screen already"), 0u);
    CloseAndExpectCleanExit(m_run);
}
