// The editor manager with a link that keeps what it sends: selection and its rules, the inspector,
// visibility and edit mode with the messages each sends, destroyed components leaving both, and the colours
// of edit mode's overlay.
#include "engine/userinterface/uimanagereditor.h"
#include "engine/debug/reportlimiter.h"

#include "engine/userinterface/component.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/uieditorboundscolours.h"
#include "tests/engine/userinterface/editorpeerlink.h"
#include "tests/engine/userinterface/installededitor.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/engine/userinterface/uitestcallbacks.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vellum;
using namespace VellumTest;

namespace
{
// Writes down the colours it is outlined and marked in.
class OutlinedProbe : public Component
{
public:
    void DrawOutline(const Colour& colour) override { outlines.push_back(colour); }
    void DrawOriginMarker(const Colour& colour) override { markers.push_back(colour); }
    std::vector<Colour> outlines;
    std::vector<Colour> markers;
};

using VellumTest::InstalledEditor;

class EditorManagerTest : public ::testing::Test, protected EditorPeerLink
{
protected:
    EditorManagerTest()
    {
        ResetUIManager();
        InstalledEditor::Install(editor.get());
        UIProjectSettings settings;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.rootPath = "ui";
        ReportCapture quiet;
        editor->Init(settings, "~base");
        // What the game sends arrives at the peer's events.
        peer.OnMessageSetSelectedComponents.Add(&selection, &decltype(selection)::On);
        peer.OnMessageSetCurrentComponent.Add(&inspected, &decltype(inspected)::On);
        peer.OnMessageSetComponentSelectable.Add(&visible, &decltype(visible)::On);
        peer.OnMessageSetEditMode.Add(&editMode, &decltype(editMode)::On);
        peer.OnMessageCustom.Add(&custom, &decltype(custom)::On);
        // The editor's greeting makes the manager connected.
        Connect(editor.get());
    }
    ~EditorManagerTest() override
    {
        ReportCapture quiet;
        editor->Destroy();
        InstalledEditor::Install(nullptr);
        editor.reset();
    }

    OutlinedProbe* Add(Component* parent, const char* id)
    {
        auto* component = new OutlinedProbe();
        component->SetId(id);
        parent->AddChild(component);
        return component;
    }

    UIDataFiles files;
    TextListener<const std::vector<AsciiString>&> selection;
    TextListener<const char*> inspected;
    TextListener<const char*, bool> visible;
    TextListener<bool> editMode;
    TextListener<const char*> custom;
    std::unique_ptr<InstalledEditor> editor = std::make_unique<InstalledEditor>();
};
} // namespace

TEST_F(EditorManagerTest, IsTheProgramsManager)
{
    InstalledEditor::Install(nullptr);
    EXPECT_EQ(UserInterfaceManager::GetInstance(), UIManagerEditor::GetInstance());
    InstalledEditor::Install(editor.get());
    EXPECT_EQ(UIManagerEditor::s_dragStart.x, 0.0f);
    EXPECT_EQ(UIManagerEditor::s_previousPress.y, 0.0f);
}

TEST_F(EditorManagerTest, SelectionKeepsNoComponentBelowAnotherAndNoneTwice)
{
    Component* panel = Add(editor->GetRoot(), "panel");
    Component* child = Add(panel, "child");
    Component* other = Add(editor->GetRoot(), "other");

    editor->SetSelected(child, true);
    editor->SetSelected(child, true); // listed once
    editor->SetSelected(other, true);
    EXPECT_EQ(editor->GetSelection(), (std::vector<Component*>{child, other}));
    Deliver();
    EXPECT_EQ(selection.calls.size(), 2u);
    selection.calls.clear();

    // The panel takes its child's place: sent once for the removal and once for the addition.
    editor->SetSelected(panel, true);
    EXPECT_EQ(editor->GetSelection(), (std::vector<Component*>{other, panel}));
    Deliver();
    ASSERT_EQ(selection.calls.size(), 2u);
    EXPECT_EQ(selection.calls[1], ShowValues(std::vector<AsciiString>{other->GetPathFromRoot(),
                                                                      panel->GetPathFromRoot()}));
    // Below a selected panel nothing is selected.
    editor->SetSelected(child, true);
    EXPECT_FALSE(editor->IsSelected(child));

    editor->SetSelected(other, false);
    EXPECT_EQ(editor->GetSingleSelection(), panel);

    ReportCapture capture;
    editor->SetSelected(nullptr, true);
    EXPECT_TRUE(capture.HasMessage("Supplied component is null."));
    editor->SelectOnly(nullptr);
    EXPECT_TRUE(capture.HasMessage("new selection: NULL\n"));
    EXPECT_FALSE(editor->HasSelection());

    // Without a connection the selection changes all the same; nothing is sent.
    link.sent.clear();
    link.connected = false;
    editor->SelectOnly(other);
    EXPECT_EQ(editor->GetSingleSelection(), other);
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(EditorManagerTest, InspectorVisibilityAndEditModeAreEchoed)
{
    Component* panel = Add(editor->GetRoot(), "panel");
    panel->AddProperty<float>("alpha", 0.0f);
    UIAnimation* spin = panel->AddAnimation("spin", -1, "");
    spin->AddKeyframe<float>("alpha", 1000, 1.0f, 0);
    spin->Play();

    editor->SetInspectedComponent(panel);
    editor->SetInspectedComponent(nullptr);
    editor->SetComponentVisible(panel, false);
    EXPECT_FALSE(panel->IsEditorVisible());
    editor->SetEditMode(true);
    EXPECT_FALSE(spin->IsPlaying());
    spin->Play();
    editor->SetEditMode(true); // already on: the animations play on
    EXPECT_TRUE(spin->IsPlaying());
    EXPECT_TRUE(editor->IsEditMode());
    Deliver();
    EXPECT_EQ(inspected.calls, (std::vector<std::string>{ShowValues(panel->GetPathFromRoot().c_str()),
                                                         ShowValues("$NULL$")}));
    EXPECT_EQ(visible.calls, std::vector<std::string>{ShowValues(panel->GetPathFromRoot().c_str(), false)});
    EXPECT_EQ(editMode.calls, (std::vector<std::string>{ShowValues(true), ShowValues(true)}));

    // Without a connection edit mode does not change.
    link.connected = false;
    editor->SetEditMode(false);
    EXPECT_TRUE(editor->IsEditMode());
}

TEST_F(EditorManagerTest, ADestroyedComponentLeavesTheSelectionAndTheInspector)
{
    Component* screen = Add(editor->GetRoot(), "screen");
    Component* panel = Add(screen, "panel");
    Component* child = Add(panel, "child");
    Component* other = Add(screen, "other");
    editor->SetSelected(child, true);
    editor->SetSelected(other, true);
    editor->SetInspectedComponent(child);
    editor->DeleteComponent(panel);
    EXPECT_EQ(editor->GetSelection(), std::vector<Component*>{other});
    EXPECT_EQ(editor->GetInspectedComponent(), nullptr);
}

TEST_F(EditorManagerTest, TheOverlayOutlinesByRelationToTheSelection)
{
    using namespace UIEditorBounds;
    OutlinedProbe* panel = Add(editor->GetRoot(), "panel");
    OutlinedProbe* child = Add(panel, "child");
    OutlinedProbe* part = Add(child, "part");
    part->SetFromTemplate(true);
    OutlinedProbe* other = Add(editor->GetRoot(), "other");
    OutlinedProbe* otherPart = Add(other, "otherPart");
    otherPart->SetFromTemplate(true);
    OutlinedProbe* hidden = Add(editor->GetRoot(), "hidden");
    OutlinedProbe* belowHidden = Add(hidden, "belowHidden");
    hidden->SetEditorVisible(false);
    OutlinedProbe* lockedSelection = Add(editor->GetRoot(), "locked");
    lockedSelection->SetFromTemplate(true);

    editor->SetSelected(panel, true);
    editor->SetSelected(lockedSelection, true);
    editor->DrawEditorOverlay(); // edit mode off: nothing
    EXPECT_TRUE(panel->outlines.empty());
    editor->SetEditMode(true);
    editor->SetCtrlHeld(true);
    editor->DrawEditorOverlay(); // Ctrl held: nothing
    EXPECT_TRUE(panel->outlines.empty());
    editor->SetCtrlHeld(false);
    editor->DrawEditorOverlay();

    struct Case
    {
        const char* name;
        OutlinedProbe* probe;
        std::vector<Colour> outlines;
        std::vector<Colour> markers;
    } cases[] = {
        {"selected", panel, {BoundsSelectedColour}, {BoundsSelectedMarkerColour}},
        {"inside the selection", child, {BoundsSubtreeColour}, {BoundsSubtreeMarkerColour}},
        {"template part inside", part, {BoundsSubtreeDimColour}, {BoundsSubtreeDimColour}},
        {"unselected", other, {BoundsOtherColour}, {}},
        {"unselected template part", otherPart, {BoundsOtherDimColour}, {}},
        {"hidden", hidden, {}, {}},
        {"below hidden", belowHidden, {}, {}},
        {"selected template part", lockedSelection, {BoundsSelectedDimColour}, {BoundsSelectedDimColour}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.probe->outlines, c.outlines) << c.name;
        EXPECT_EQ(c.probe->markers, c.markers) << c.name;
    }

    // Cycling through overlapping components: the lighter red, template part or not.
    UIManagerEditor::s_repeatPick = true;
    editor->DrawSelectedComponentBounds(lockedSelection);
    UIManagerEditor::s_repeatPick = false;
    EXPECT_EQ(lockedSelection->outlines.back(), BoundsSelectedCycleColour);
    EXPECT_EQ(lockedSelection->markers.back(), BoundsSelectedCycleMarkerColour);

    ReportCapture capture;
    editor->DrawInternalComponentBounds(nullptr, false);
    EXPECT_TRUE(capture.HasMessage("DrawInternalComponentBounds> Component is NULL."));
}

TEST_F(EditorManagerTest, TheEditorsSelectionInspectionVisibilityAndEditModeMessages)
{
    Component* screen = Add(editor->GetRoot(), "screen");
    Component* panel = Add(screen, "panel");
    Component* other = Add(screen, "other");
    const AsciiString panelPath = panel->GetPathFromRoot();
    const AsciiString otherPath = other->GetPathFromRoot();
    link.sent.clear();

    peer.SendSetComponentSelected(panelPath.c_str(), true);
    peer.SendSetComponentSelected(".screen.nobody", true);
    Receive();
    EXPECT_EQ(editor->GetSelection(), std::vector<Component*>{panel});
    peer.SendSetComponentSelected(panelPath.c_str(), false);
    peer.SendSetComponentSelected(otherPath.c_str(), true);
    Receive();
    EXPECT_EQ(editor->GetSelection(), std::vector<Component*>{other});
    peer.SendClearSelection();
    Receive();
    EXPECT_FALSE(editor->HasSelection());

    peer.SendSetCurrentComponent(panelPath.c_str());
    Receive();
    EXPECT_EQ(editor->GetInspectedComponent(), panel);
    peer.SendSetCurrentComponent("nowhere");
    Receive();
    EXPECT_EQ(editor->GetInspectedComponent(), panel);
    peer.SendSetCurrentComponent("$NULL$");
    Receive();
    EXPECT_EQ(editor->GetInspectedComponent(), nullptr);

    peer.SendSetComponentSelectable(otherPath.c_str(), false);
    peer.SendSetEditMode(true);
    Receive();
    EXPECT_FALSE(other->IsEditorVisible());
    EXPECT_TRUE(editor->IsEditMode());
    // Echoes: 63 for each change of the selection, 20 three times (the unknown path sent nothing), 25, 15.
    EXPECT_EQ(SentIds(), (std::vector<u32>{63, 63, 63, 63, 20, 20, 25, 15}));

    // The whole selection at once: every path resolving sends nothing back.
    peer.SendSetSelectedComponents(std::vector<AsciiString>{panelPath, otherPath, panelPath});
    Receive();
    EXPECT_EQ(editor->GetSelection(), (std::vector<Component*>{panel, other}));
    EXPECT_TRUE(SentIds().empty());
    // An unknown one is logged, skipped, and the selection as it now stands goes back.
    VellumTest::ReportCapture capture;
    peer.SendSetSelectedComponents(std::vector<AsciiString>{".screen.gone", otherPath});
    Receive();
    EXPECT_TRUE(capture.HasMessage("Could not find component '.screen.gone'"));
    EXPECT_EQ(editor->GetSelection(), std::vector<Component*>{other});
    Deliver();
    EXPECT_EQ(selection.calls.back(), ShowValues(std::vector<AsciiString>{otherPath}));
    peer.SendSetSelectedComponents(std::vector<AsciiString>{});
    Receive();
    EXPECT_FALSE(editor->HasSelection());
    EXPECT_TRUE(SentIds().empty());

    // A link that is replaced is no longer listened to.
    editor->SetEditorLink(nullptr);
    peer.SendSetComponentSelected(panelPath.c_str(), true);
    Receive();
    EXPECT_FALSE(editor->HasSelection());
}

TEST_F(EditorManagerTest, EachFrameSendsWhatTheEditorDoesNotKnowAndCountsModifiersDown)
{
    Component* screen = Add(editor->GetRoot(), "screen");
    Add(screen, "panel");
    editor->SetSelected(screen, true);
    link.sent.clear();
    VellumTest::ReportCapture capture;
    editor->OnUpdate(0.0f);
    // The root and its subtree, parents first, then the selection.
    EXPECT_EQ(SentIds(), (std::vector<u32>{65, 65, 65, 63}));
    EXPECT_TRUE(capture.MessageContains("Synching Component"));
    editor->OnUpdate(0.0f);
    EXPECT_TRUE(SentIds().empty());
    // A new child makes its parent new to the editor: the parent goes again with its subtree.
    Add(screen, "late");
    editor->OnUpdate(0.0f);
    EXPECT_EQ(SentIds(), (std::vector<u32>{65, 65, 65, 63}));
    // The link going down: no component goes, only the game's window (message 64) for the next editor.
    link.connected = false;
    Add(screen, "offline");
    editor->OnUpdate(0.0f);
    EXPECT_EQ(SentIds(), std::vector<u32>{64});
    EXPECT_TRUE(capture.HasMessage("UIManager> EditorConnectionLost."));

    editor->NoteModifiersHeld(true, false, false);
    EXPECT_FALSE(editor->IsCtrlUp());
    editor->OnUpdate(0.0f);
    EXPECT_FALSE(editor->IsCtrlUp());
    editor->OnUpdate(0.0f);
    EXPECT_TRUE(editor->IsCtrlUp());
}

TEST_F(EditorManagerTest, TheHandshakeAndTheSceneUpload)
{
    // A fresh session: nothing counts as connected before the editor's greeting.
    editor->ResetEditorState();
    EXPECT_FALSE(editor->IsEditorConnected());
    Component* screen = Add(editor->GetRoot(), "screen");
    Add(screen, "panel");
    editor->SetSelected(screen, true);
    EXPECT_TRUE(SentIds().empty());
    std::string trace;
    editor->AddCallback(new UITest::RecordingCallback("OnPlay", trace));
    EXPECT_TRUE(SentIds().empty());

    VellumTest::ReportCapture capture;
    peer.SendCustom("CONNECTED");
    Receive();
    EXPECT_TRUE(editor->IsEditorConnected());
    EXPECT_EQ(SentIds(), std::vector<u32>{1});

    // Templates, project, the root and its subtree parents first, the selection, each callback (the
    // built-in ones and ours).
    std::vector<u32> upload{61, 13, 65, 65, 65, 63};
    upload.insert(upload.end(), editor->GetCallbacks().size(), 48u);
    for (int round = 0; round < 2; ++round)
    {
        peer.SendCustom("REQUEST_SCENE");
        Receive();
        EXPECT_EQ(SentIds(), upload) << round;
    }
    EXPECT_TRUE(editor->IsUploadedToEditor());
    for (const char* line : {"UIManager> Uploading all component templates...", "UIManager> Uploading all components...",
                             "UIManager> Uploading all event callbacks...", "UIManager> Upload to Editor complete."})
    {
        EXPECT_TRUE(capture.HasMessage(line)) << line;
    }

    // A component's packet on request; a request without a path, or unclosed, is logged and ignored.
    peer.SendCustom(("REQUEST_COMPONENT_SYNC(" + std::string(screen->GetPathFromRoot().c_str()) + ")").c_str());
    peer.SendCustom("REQUEST_COMPONENT_SYNC");
    peer.SendCustom("REQUEST_COMPONENT_SYNC()");
    peer.SendCustom("REQUEST_COMPONENT_SYNC(.screen");
    peer.SendCustom("REQUEST_COMPONENT_SYNC(.nobody)");
    Receive();
    EXPECT_EQ(SentIds(), std::vector<u32>{62});
    EXPECT_TRUE(capture.HasMessage("Could not find component for sync: .nobody"));
    EXPECT_TRUE(capture.HasMessage("MessageCustom received: REQUEST_COMPONENT_SYNC"));
}

TEST_F(EditorManagerTest, AFloodOfCustomMessagesLogsAFewOfThemPerConnection)
{
    const size_t limit = ReportLimiter::kDefaultLimit;
    auto flood = [&](int count)
    {
        VellumTest::ReportCapture capture;
        for (int i = 0; i < count; ++i)
        {
            peer.SendCustom(("NOISE " + std::to_string(i)).c_str());
        }
        Receive();
        return capture.Reports();
    };
    // The link drops and comes back: a connection of its own, whose count starts at nothing.
    auto reconnect = [&]
    {
        VellumTest::ReportCapture quiet;
        link.connected = false;
        editor->OnUpdate(0.0f);
        link.connected = true;
        editor->OnUpdate(0.0f);
    };
    reconnect();
    std::vector<VellumTest::CapturedReport> logged = flood(50);
    ASSERT_EQ(logged.size(), limit + 1);
    EXPECT_EQ(logged.front().message, "MessageCustom received: NOISE 0");
    EXPECT_EQ(logged[limit - 1].message, "MessageCustom received: NOISE " + std::to_string(limit - 1));
    EXPECT_EQ(logged.back().message, "UIManager> Further custom messages of this connection are not logged.");
    EXPECT_TRUE(flood(5).empty());

    // The next connection is heard again.
    reconnect();
    logged = flood(1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].message, "MessageCustom received: NOISE 0");
}

TEST_F(EditorManagerTest, DeletionsAndCallbacksAreToldToTheEditor)
{
    Component* screen = Add(editor->GetRoot(), "screen");
    Component* loaded = Add(screen, "loaded");
    Component* fresh = Add(screen, "fresh");
    Component* later = Add(screen, "later");
    loaded->FinishLoading();
    later->FinishLoading();
    link.sent.clear();
    editor->DeleteComponent(loaded);
    editor->DeleteComponent(fresh); // never finished loading: nothing to tell
    EXPECT_EQ(SentIds(), std::vector<u32>{12});
    editor->DeleteComponentDeferred(later);
    editor->DeleteComponentDeferred(later); // already marked: told once
    EXPECT_EQ(SentIds(), std::vector<u32>{12});

    std::string trace;
    auto* callback = new UITest::RecordingCallback("OnPlay", trace);
    EXPECT_TRUE(editor->AddCallback(callback));
    EXPECT_TRUE(editor->RemoveCallback(callback));
    {
        VellumTest::ReportCapture capture;
        EXPECT_FALSE(editor->RemoveCallback(callback)); // no longer registered: nothing to tell
    }
    EXPECT_EQ(SentIds(), (std::vector<u32>{48, 49}));
    link.connected = false;
    EXPECT_TRUE(editor->AddCallback(callback));
    EXPECT_TRUE(SentIds().empty());
}

TEST_F(EditorManagerTest, NoticesOfScreensPropertiesAndRunningAnimations)
{
    Component* panel = Add(editor->GetRoot(), "panel");
    panel->AddProperty<float>("alpha", 0.0f);
    panel->FinishLoading();
    UIAnimation* spin = panel->AddAnimation("spin", 0, "");
    spin->AddKeyframe<float>("alpha", 1000, 1.0f, 0);
    editor->SetSelected(panel, true);
    link.sent.clear();

    // A property the game changes goes to the editor, but not while the manager instantiates.
    panel->SetProperty<float>("alpha", 0.5f);
    editor->BeginInstantiate();
    panel->SetProperty<float>("alpha", 0.25f);
    editor->EndInstantiate();
    EXPECT_EQ(SentIds(), std::vector<u32>{6});

    // A played animation (not a silent one) is told, its clock each update while its component is
    // selected, and its end; a stop is told too.
    spin->PlaySilent();
    spin->Play();
    spin->Advance(0.5f);
    spin->Advance(0.75f);
    spin->Stop();
    // (The values the animation writes go as property changes, 6, in between.)
    auto notices = [this]
    {
        std::vector<u32> ids = SentIds();
        std::erase(ids, 6u);
        return ids;
    };
    EXPECT_EQ(notices(), (std::vector<u32>{18, 21, 19, 19}));
    editor->SetSelected(panel, false);
    link.sent.clear();
    spin->Play();
    spin->Advance(0.5f);
    EXPECT_EQ(notices(), std::vector<u32>{18});

    // A displayed screen: its path, its file and its change index.
    TextListener<const char*, const char*, u32> displayed;
    peer.OnMessageScreenDisplayed.Add(&displayed, &decltype(displayed)::On);
    ScreenXmlData record;
    record.path = "screens/panel.uiscreen";
    record.screen = panel;
    editor->OnScreenDisplayed(record);
    Deliver();
    EXPECT_EQ(displayed.calls, std::vector<std::string>{ShowValues(".panel", "screens/panel.uiscreen", 0u)});
    record.screen = nullptr;

    // Before the editor's greeting none of this goes out.
    editor->ResetEditorState();
    link.sent.clear();
    spin->Play();
    panel->SetProperty<float>("alpha", 0.75f);
    record.screen = panel;
    editor->OnScreenDisplayed(record);
    record.screen = nullptr;
    EXPECT_TRUE(SentIds().empty());
}

TEST_F(EditorManagerTest, TheEditorsWindowAndScreenRequestsAndTheMessagesWithNoAction)
{
    TextListener<u64> window;
    peer.OnMessageSetParentWindow.Add(&window, &decltype(window)::On);
    ReportCapture capture;
    // The handle is never used to embed the game's window; the game's own (none here) goes back.
    peer.SendSetParentWindow(u64(0x1234500000777ull));
    peer.SendDisplayScreen("nowhere");
    // What the game only sends arrives with no effect.
    peer.SendPropertyChanged(".panel", "alpha", "~base", "1");
    peer.SendProjectInfo("p", "~base", std::vector<QuillUI::Comms::MessageSkuDefinition>{});
    peer.SendScreenDisplayed(".panel", "screens/panel.uiscreen", 0u);
    peer.SendAnimationStopped(".panel", "spin");
    peer.SendAnimationTime(".panel", "spin", 5u);
    Receive();
    EXPECT_EQ(SentIds(), std::vector<u32>{64});
    EXPECT_TRUE(capture.HasMessage("HandleMessageDisplayScreen> nowhere"));
    EXPECT_EQ(comms.GetMessageStatistics().messagesMalformed, 0u);
    EXPECT_EQ(editor->GetRoot()->GetFirstChild(), nullptr);
}

TEST_F(EditorManagerTest, ATextWhoseFontIsMissingWarnsAConnectedEditorInsteadOfPanicking)
{
    auto* text = new ComponentText();
    text->SetId("caption");
    editor->GetRoot()->AddChild(text);
    text->SetProperty<AsciiString>("fontName", AsciiString("fonts/nowhere.ttf"));
    for (bool connected : {true, false})
    {
        link.connected = connected;
        ReportCapture capture;
        EXPECT_FALSE(text->CheckFont());
        const bool warned = capture.MessageContains("Sorry, cannot create component 'caption', font");
        EXPECT_EQ(warned, connected);
        EXPECT_EQ(capture.MessageContains("Sorry, cannot create component text"), !connected);
    }
}
