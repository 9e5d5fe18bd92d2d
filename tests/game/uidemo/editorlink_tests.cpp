// The UI demo with "-editorlink" in its window sandbox, an editor in this test connecting over the socket:
// the socket is the user's alone, nothing comes before the editor's greeting, which is answered, and each
// scene request brings templates, project, every component, the selection and every callback, in that order.
#include "engine/comms/linux/commsmanagerunixsocket.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "tests/game/uidemo/uidemowindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
using namespace Vellum;
using namespace VellumTest;

// The editor's channel: keeps the id of every message the game sends.
class EditorChannel final : public QuillUICommsBase
{
public:
    explicit EditorChannel(CommsManager* manager) : QuillUICommsBase(manager) {}
    void OnMessage(const void* data, u32 size) override
    {
        const auto* bytes = static_cast<const u8*>(data);
        if (size >= 16)
        {
            ids.push_back(u32(bytes[12]) << 24 | u32(bytes[13]) << 16 | u32(bytes[14]) << 8 | bytes[15]);
        }
        QuillUICommsBase::OnMessage(data, size);
    }
    std::vector<u32> ids;
};

class EditorLinkWindow : public UIDemoWindow
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UIDemoWindow::SetUp());
        if (IsSkipped())
        {
            return;
        }
        // The game and this test's editor meet in the sandbox's own runtime folder.
        m_runtime = m_sandbox->Folder().Path("run");
        std::filesystem::create_directories(m_runtime);
        std::filesystem::permissions(m_runtime, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        ASSERT_NO_FATAL_FAILURE(UseBuiltScreen("gallery"));
        m_sandbox->PlaceWindow(kWindowX, kWindowY);
        ASSERT_TRUE(Start(m_run, "gallery", "-editorlink"));
        ASSERT_TRUE(WaitForLog("UIManager> Editor link open")) << Output();
    }
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

    // Pumps the editor's side until done holds or the time is up.
    template <typename Done> bool Pump(CommsManager& manager, Done&& done)
    {
        return WaitUntil(
            [&]
            {
                manager.Update();
                return done();
            },
            kConditionTimeout, std::chrono::milliseconds(5));
    }
    // Pumps for a while and returns what arrived meanwhile (then forgotten).
    std::vector<u32> Quiet(CommsManager& manager, EditorChannel& editor, int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end)
        {
            manager.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<u32> ids;
        ids.swap(editor.ids);
        return ids;
    }

    std::string m_runtime;
    ChildProcess m_run;
};
} // namespace

TEST_F(EditorLinkWindow, TheSceneUploadReachesAnEditorInOrder)
{
    struct stat info = {};
    const std::string socket = m_runtime + "/vellum/" + QuillUICommsBase::kName;
    // The link's worker opens the socket after the log line, and sets its mode just after binding it.
    ASSERT_TRUE(WaitUntil([&] { return stat(socket.c_str(), &info) == 0 && (info.st_mode & 0777) == 0600u; }))
        << Output();
    EXPECT_TRUE(S_ISSOCK(info.st_mode));

    CommsManagerUnixSocket manager;
    manager.Init(false);
    EditorChannel editor(&manager);
    ASSERT_TRUE(Pump(manager, [&] { return editor.IsConnected(); })) << Output();
    EXPECT_TRUE(Quiet(manager, editor, 500).empty()) << "nothing before the greeting";

    editor.SendCustom("CONNECTED");
    ASSERT_TRUE(Pump(manager, [&] { return !editor.ids.empty(); })) << Output();
    EXPECT_EQ(editor.ids.front(), 1u);
    // The frames after the greeting send the components the editor does not know yet; let them pass.
    Quiet(manager, editor, 1000);

    std::vector<u32> first;
    for (int round = 0; round < 2; ++round)
    {
        editor.SendCustom("REQUEST_SCENE");
        ASSERT_TRUE(Pump(manager, [&] { return !editor.ids.empty() && editor.ids.back() == 48u; }))
            << Output();
        const std::vector<u32> upload = Quiet(manager, editor, 500);
        // 61, 13, one 65 per component, 63, then one 48 per callback.
        ASSERT_GE(upload.size(), 5u);
        EXPECT_EQ(upload[0], 61u);
        EXPECT_EQ(upload[1], 13u);
        size_t at = 2;
        while (at < upload.size() && upload[at] == 65u)
        {
            ++at;
        }
        EXPECT_GT(at, 2u);
        ASSERT_LT(at, upload.size());
        EXPECT_EQ(upload[at], 63u);
        for (++at; at < upload.size(); ++at)
        {
            EXPECT_EQ(upload[at], 48u) << at;
        }
        if (round == 0)
            first = upload;
        else
            EXPECT_EQ(upload, first);
    }
    const std::string log = Output();
    for (const char* line :
         {"UIManager> Uploading all component templates...", "UIManager> Uploading all components...",
          "UIManager> Uploading all event callbacks...", "UIManager> Upload to Editor complete."})
    {
        EXPECT_EQ(Count(log, line), 2u) << line;
    }
}
