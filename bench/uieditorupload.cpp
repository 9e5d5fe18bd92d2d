// The UI editor's scene upload over the real socket, and the editor manager's idle frame while an editor is
// connected.
//
// Data: a screen of 1,000 plain components (100 groups of one component with nine children), built in memory.
// The game's link is the editor manager's own (opened as with "-editorlink", in a private XDG_RUNTIME_DIR);
// the editor is a C++ client channel in this program, pumped in the same loop.
//
// Timed: from the editor's "REQUEST_SCENE" to the arrival of the last callback message (48), median of the
// runs, in milliseconds, with the bytes that arrived, against three 60 Hz frames (50 ms); then 1,000
// connected idle frames of the manager's OnUpdate, in microseconds a frame, against 0.1 ms. The figures and
// the budgets are printed; the exit status is 1 when a budget is missed.
//
//   build/bench_uieditorupload [runs]      (default 5)
#include "engine/comms/linux/commsmanagerunixsocket.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uimanagereditor.h"

#include "bench/benchmedian.h"
#include "bench/cputimereporter.h"
#include "bench/memfiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace Vellum;
using Clock = std::chrono::steady_clock;

constexpr int kGroups = 100;
constexpr int kChildren = 9;
constexpr double kUploadBudgetMs = 3.0 * 1000.0 / 60.0;
constexpr double kIdleBudgetUs = 100.0;

// The editor's channel, counting the bytes of every message that arrives.
class CountingComms final : public QuillUICommsBase
{
public:
    explicit CountingComms(CommsManager* manager) : QuillUICommsBase(manager) {}
    void OnMessage(const void* data, u32 size) override
    {
        bytes += size;
        QuillUICommsBase::OnMessage(data, size);
    }
    u64 bytes = 0;
};

// The editor's side: notes the handshake and counts the callback messages.
struct EditorPeer
{
    explicit EditorPeer(CommsManager* manager) : comms(manager)
    {
        comms.OnMessageCustom.Add(this, &EditorPeer::OnCustom);
        comms.OnMessageCallbackAdded.Add(this, &EditorPeer::OnCallback);
    }
    void OnCustom(const char* text) { connected = connected || std::string(text) == "CONNECTED"; }
    void OnCallback(const char*, s32, const char* const*, u32) { ++callbacks; }

    CountingComms comms;
    bool connected = false;
    u32 callbacks = 0;
};
} // namespace

int main(int argc, char** argv)
{
    TakeBenchSmoke(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : BenchSmokeOr(5, 1);
    char pattern[] = "/tmp/vellum-uploadbench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr)
    {
        std::printf("uieditorupload: no temporary folder\n");
        return 1;
    }
    setenv("XDG_RUNTIME_DIR", folder, 1);

    auto* fs = MountMemoryFiles("uieditoruploadbench");
    PutFile(fs, "ui/components/component.xml", "<componentDefinition/>");
    UIProjectSettings settings;
    settings.projectName = "uploadbench";
    settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
    settings.primarySku = "~base";
    settings.createsSimple2D = false;
    settings.loadsPlaceholderTextures = false;
    UIManagerEditor::EnableEditorLink(true);
    UIManagerEditor* editor = UIManagerEditor::GetInstance();
    editor->Init(settings, "~base");
    Component* screen = editor->CreateComponent("Component");
    screen->SetId("screen");
    editor->GetRoot()->AddChild(screen);
    for (int g = 0; g < kGroups; ++g)
    {
        Component* group = editor->CreateComponent("Component");
        group->SetId(AsciiString(("g" + std::to_string(g)).c_str()));
        screen->AddChild(group);
        for (int c = 0; c < kChildren; ++c)
        {
            Component* child = editor->CreateComponent("Component");
            child->SetId(AsciiString(("c" + std::to_string(c)).c_str()));
            group->AddChild(child);
        }
    }

    CommsManagerUnixSocket peerManager;
    peerManager.Init(false);
    EditorPeer peer(&peerManager);
    const auto pumpUntil = [&](auto&& done)
    {
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (!done() && Clock::now() < end)
        {
            editor->OnUpdate(0.0f);
            peerManager.Update();
        }
        return done();
    };
    if (!pumpUntil([&] { return peer.comms.IsConnected(); }))
    {
        std::printf("uieditorupload: the editor never connected\n");
        return 1;
    }
    peer.comms.SendCustom("CONNECTED");
    if (!pumpUntil([&] { return peer.connected; }))
    {
        std::printf("uieditorupload: no handshake\n");
        return 1;
    }
    // The first frames send the tree the editor does not know yet; let that settle.
    for (int i = 0; i < 30; ++i)
    {
        editor->OnUpdate(0.0f);
        peerManager.Update();
    }

    const u32 expectedCallbacks = u32(editor->GetCallbacks().size());
    std::vector<double> uploads;
    u64 bytes = 0;
    for (int run = 0; run < runs; ++run)
    {
        peer.callbacks = 0;
        const u64 before = peer.comms.bytes;
        const auto start = Clock::now();
        peer.comms.SendCustom("REQUEST_SCENE");
        if (!pumpUntil([&] { return peer.callbacks >= expectedCallbacks; }))
        {
            std::printf("uieditorupload: the upload did not arrive (%u of %u callbacks)\n", peer.callbacks,
                        expectedCallbacks);
            return 1;
        }
        uploads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        bytes = peer.comms.bytes - before;
    }
    const double uploadMs = Median(uploads);

    constexpr int kIdleFrames = 1000;
    const auto idleStart = Clock::now();
    for (int i = 0; i < kIdleFrames; ++i)
    {
        editor->OnUpdate(1.0f / 60.0f);
    }
    const double idleUs =
        std::chrono::duration<double, std::micro>(Clock::now() - idleStart).count() / double(kIdleFrames);

    std::printf("uieditorupload: REQUEST_SCENE for %d components: %.2f ms (median of %d), %llu bytes; budget "
                "%.1f ms\n",
                kGroups * (kChildren + 1), uploadMs, runs, static_cast<unsigned long long>(bytes),
                kUploadBudgetMs);
    std::printf("uieditorupload: connected idle OnUpdate: %.2f us a frame over %d frames; budget %.0f us\n",
                idleUs, kIdleFrames, kIdleBudgetUs);
    editor->Destroy();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return BenchBudgetFails(uploadMs <= kUploadBudgetMs && idleUs <= kIdleBudgetUs) ? 1 : 0;
}
