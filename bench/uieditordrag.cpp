// Edit mode's drag of a large selection: each frame's step through MoveSelectionBy, which edits every
// selected component's position and tells the editor (message 5 each), then undoing and redoing the drag's
// one step.
//
// Data: a screen of 100 plain components with a position, built in memory, all selected. The link's
// messages are serialised as for the socket and handed to a switchboard that counts and discards them.
//
// Timed: 600 frames of one drag step each, in CPU milliseconds a frame (the thread's clock), with the
// messages and bytes a frame, against the 16.7 ms frame budget; then one undo and one redo of the whole
// drag, in milliseconds. The figures and the budget are printed; the exit status is 1 when it is missed.
//
//   build/bench_uieditordrag
#include "engine/comms/commsmanager.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/uimanagereditor.h"

#include "bench/cputimereporter.h"
#include "bench/memfiles.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace
{
using namespace Vellum;

constexpr int kComponents = 100;
constexpr int kFrames = 600;
constexpr int kSmokeFrames = 30;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// The editor's end of the link as far as the drag cares: every message counted, then dropped.
class DiscardingCommsManager final : public CommsManager
{
public:
    void Update() override {}
    void Send(u32, const void*, u32 size) override
    {
        ++messages;
        bytes += size;
    }
    bool IsConnected(u32) override { return true; }
    bool Connect(u32) override { return true; }
    void RegisterPipe(const AsciiString&) override {}
    CommsStatistics GetStatistics() const override { return {}; }

    u64 messages = 0;
    u64 bytes = 0;
};

// Keeps what the editor's side sends, for the game's link to read.
class KeepingCommsManager final : public CommsManager
{
public:
    void Update() override {}
    void Send(u32, const void* data, u32 size) override
    {
        const auto* begin = static_cast<const u8*>(data);
        sent.emplace_back(begin, begin + size);
    }
    bool IsConnected(u32) override { return true; }
    bool Connect(u32) override { return true; }
    void RegisterPipe(const AsciiString&) override {}
    CommsStatistics GetStatistics() const override { return {}; }

    std::vector<std::vector<u8>> sent;
};

double ThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}
} // namespace

int main(int argc, char** argv)
{
    TakeBenchSmoke(argc, argv);
    if (argc > 1)
    {
        std::fprintf(stderr, "usage: %s [--smoke]\n", argv[0]);
        return 2;
    }
    const int frames = BenchSmokeOr(kFrames, kSmokeFrames);
    auto* fs = MountMemoryFiles("uieditordragbench");
    PutFile(
        fs, "ui/components/component.xml",
        "<componentDefinition><propertyDefinition name='position' type='vector3'/></componentDefinition>");
    PutFile(fs, "ui/components/componentscreen.xml", "<componentDefinition baseDefinition='Component'/>");
    UIProjectSettings settings;
    settings.projectName = "dragbench";
    settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
    settings.primarySku = "~base";
    settings.rootPath = "ui";
    settings.createsSimple2D = false;
    settings.loadsPlaceholderTextures = false;
    UIManagerEditor* editor = UIManagerEditor::GetInstance();
    editor->Init(settings, "~base");

    std::string xml = "<screen Id='drag'>";
    for (int i = 0; i < kComponents; ++i)
    {
        xml += "<component type='Component' Id='c" + std::to_string(i) +
               "'><property name='position' value='" + std::to_string(i) + ",10,0'/></component>";
    }
    xml += "</screen>";
    XmlDocument document;
    document.LoadFromMemory(xml.data(), u32(xml.size()));
    ComponentInstantiationDefinition* definition = ComponentInstantiationDefinition::CreateScreen();
    definition->ParseXml(document.RootElement(), false);
    Component* screen = editor->InstantiateComponent(editor->GetRoot(), definition);
    if (screen == nullptr)
    {
        std::printf("uieditordrag: the screen was not built\n");
        return 1;
    }
    screen->FinishLoading();

    DiscardingCommsManager editorSide;
    QuillUICommsBase comms(&editorSide);
    KeepingCommsManager peerSide;
    QuillUICommsBase peer(&peerSide);
    editor->SetEditorLink(&comms);
    peer.SendCustom("CONNECTED");
    for (const auto& bytes : peerSide.sent)
    {
        comms.OnMessage(bytes.data(), u32(bytes.size()));
    }
    if (!editor->IsEditorConnected())
    {
        std::printf("uieditordrag: no handshake\n");
        return 1;
    }
    for (Component* child = screen->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        editor->SetSelected(child, true);
    }
    if (editor->GetSelection().size() != size_t(kComponents))
    {
        std::printf("uieditordrag: %zu of %d components selected\n", editor->GetSelection().size(),
                    kComponents);
        return 1;
    }

    editorSide.messages = 0;
    editorSide.bytes = 0;
    const double dragStart = ThreadMs();
    for (int frame = 0; frame < frames; ++frame)
    {
        editor->MoveSelectionBy(Vector3T<float>(0.5f, 0.25f, 0.0f), false);
    }
    const double dragMs = (ThreadMs() - dragStart) / double(frames);
    const double messagesPerFrame = double(editorSide.messages) / double(frames);
    const double bytesPerFrame = double(editorSide.bytes) / double(frames);
    editor->FlushPendingDragGroup();

    const double undoStart = ThreadMs();
    editor->Undo();
    const double undoMs = ThreadMs() - undoStart;
    const double redoStart = ThreadMs();
    editor->Redo();
    const double redoMs = ThreadMs() - redoStart;

    std::printf(
        "uieditordrag: %d selected components, %d frames: %.3f CPU ms a frame, %.0f messages and %.0f "
        "bytes a frame; budget %.1f ms\n",
        kComponents, frames, dragMs, messagesPerFrame, bytesPerFrame, kFrameBudgetMs);
    std::printf("uieditordrag: undoing the drag %.3f ms, redoing it %.3f ms\n", undoMs, redoMs);
    editor->SetEditorLink(nullptr);
    editor->Destroy();
    return BenchBudgetFails(dragMs <= kFrameBudgetMs && undoMs <= kFrameBudgetMs && redoMs <= kFrameBudgetMs)
               ? 1
               : 0;
}
