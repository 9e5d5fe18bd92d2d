// The editor's window, screen and SKU requests against the display manager's viewport and a screen with
// per-SKU values; the complete message subscription; and a stream of hostile requests refused with the tree
// unchanged.
#include "engine/display/displaymanager.h"
#include "engine/types/stringhash.h"
#include "tests/engine/userinterface/editormessagefixture.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

using namespace Vellum;
using namespace VellumTest;

namespace
{
// Sends the game requests as a connected editor would, then checks the window, the screen tree and
// the replies. A request leaves through the peer, Receive lets the game handle it, and Deliver
// carries the game's replies to the listeners, so a check on a listener needs Deliver first. The
// viewport belongs to the one display manager of the process, so the fixture gives each test a
// known one and puts the earlier one back afterwards. The listeners keep arrivals in order, which
// lets a test compare a whole exchange at its end.
struct ScreenFileListener
{
    void On(const char* name, u32 hash, const u8* bytes, u32 size)
    {
        // The three lists grow together, so one index names the same message in each. The bytes
        // are copied by length, which keeps any zero bytes inside a file.
        names.emplace_back(name);
        hashes.push_back(hash);
        files.emplace_back(reinterpret_cast<const char*>(bytes), size);
    }
    std::vector<std::string> names;
    std::vector<u32> hashes;
    std::vector<std::string> files;
};

struct CountingListener
{
    void On() { ++calls; }
    int calls = 0;
};

class EditorRequestsTest : public EditorMessageFixture
{
protected:
    EditorRequestsTest()
    {
        DisplayManager* display = DisplayManager::GetInstance();
        // Read before the change below, because the destructor puts it back for tests that run
        // later in the same process.
        saved = display->GetViewport();
        display->SetViewport(10, 610, 20, 820); // 800 x 600 at (20, 10)
        // No test here answers a sent screen file, so that wait runs to its end; 0.05 seconds
        // keeps it short.
        editor->SetResponseTimeout(0.05f);
        peer.OnMessageChangeSku.Add(&skus, &decltype(skus)::On);
        peer.OnMessageScreenFile.Add(&screenFiles, &ScreenFileListener::On);
        peer.OnMessageSaveAll.Add(&saveAlls, &CountingListener::On);
    }
    ~EditorRequestsTest() override
    {
        ReportCapture quiet;
        editor->SetResponseTimeout(UIManagerEditor::kDefaultResponseTimeoutSeconds);
        DisplayManager::GetInstance()->SetViewport(saved.top, saved.bottom, saved.left, saved.right);
    }
    static std::string Window()
    {
        // Position first, then size: the viewport 10, 610, 20, 820 reads as "20,10 800x600".
        const VellumRectangleT<s32> r = DisplayManager::GetInstance()->GetViewport();
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
               "x" + std::to_string(r.bottom - r.top);
    }
    std::string Label(Component* component)
    {
        // The component itself supplies the type name, so the read asks for the property under the
        // type it was declared with.
        const AsciiString name("label");
        return component
            ->GetPropertyValueString(UIPropertyType::ToName(component->GetPropertyType(name)), name)
            .c_str();
    }

    VellumRectangleT<s32> saved{0, 0, 0, 0};
    TextListener<const char*> skus;
    ScreenFileListener screenFiles;
    CountingListener saveAlls;
};
} // namespace

// A ratio at least as wide as it is high keeps the height: 1024:768 gives 600 * 1024 / 768 = 800.
// A taller one keeps the width: 768:1024 gives 800 * 1024 / 768 = 1066.7, rounded to 1067. The
// computed side stops at 8192, and a zero on either side leaves the window alone with one warning.
// 600 * 4294967295 does not fit in 32 bits, so the last row would show a product cut short as a
// wrong width.
TEST_F(EditorRequestsTest, AnAspectRatioKeepsOneSideAndClampsOrRefusesTheOther)
{
    struct Case
    {
        u32 width;
        u32 height;
        const char* window;
    } cases[] = {
        {1024, 768, "20,10 800x600"},
        {768, 1024, "20,10 800x1067"},
        {5, 5, "20,10 600x600"},
        {0, 5, "20,10 800x600"},
        {5, 0, "20,10 800x600"},
        {0, 0, "20,10 800x600"},
        {0xFFFFFFFFu, 1, "20,10 8192x600"},
        {1, 0xFFFFFFFFu, "20,10 800x8192"},
        {0xFFFFFFFFu, 0xFFFFFFFFu, "20,10 600x600"},
    };
    for (const Case& c : cases)
    {
        // Each row starts from 800 x 600 again; otherwise its result would depend on the row
        // before.
        DisplayManager::GetInstance()->SetViewport(10, 610, 20, 820);
        ReportCapture capture;
        peer.SendSetAspectRatio(c.width, c.height);
        Receive();
        EXPECT_EQ(Window(), c.window) << c.width << ":" << c.height;
        EXPECT_EQ(capture.Warnings(), (c.width == 0 || c.height == 0) ? 1u : 0u) << c.width << ":" << c.height;
    }
}

TEST_F(EditorRequestsTest, ASkuSwitchResizesEchoesAndReloadsTheSkusValues)
{
    ASSERT_STREQ(editor->GetCurrentSkuName().c_str(), "~base");
    ASSERT_EQ(Label(play), "Play");
    peer.SendChangeSku("phone");
    Receive();
    Deliver();
    // The SKU sets only the size; the corner stays at 20,10.
    EXPECT_EQ(Window(), "20,10 960x640");
    EXPECT_STREQ(editor->GetCurrentSkuName().c_str(), "phone");
    EXPECT_EQ(skus.calls, std::vector<std::string>{ShowValues("phone")});
    EXPECT_EQ(Label(screen->FindChild("play")), "Start");

    // The current SKU again: logged, nothing sent, the window left alone; an unknown one warns.
    DisplayManager::GetInstance()->SetViewport(0, 100, 0, 100);
    // Begun after the first switch, so the single warning counted below can only come from the two
    // direct calls.
    ReportCapture capture;
    editor->ChangeSku(AsciiString("phone"));
    EXPECT_TRUE(capture.HasMessage("Already in sku \"phone\", ignored."));
    editor->ChangeSku(AsciiString("tablet"));
    EXPECT_TRUE(capture.HasMessage(
        "Sorry, could not find sku \"tablet\". It may not be defined in the sku definition map."));
    EXPECT_EQ(capture.Warnings(), 1u);
    Deliver();
    // Still the one echo from the switch to "phone": neither the repeated nor the unknown name
    // sent another.
    EXPECT_EQ(skus.calls.size(), 1u);
    EXPECT_EQ(Window(), "0,0 100x100");
    EXPECT_STREQ(editor->GetCurrentSkuName().c_str(), "phone");
    editor->ChangeSku(AsciiString("~base"));
}

TEST_F(EditorRequestsTest, SavingOneScreenSendsItsFileThenTwoAndAnUnknownNameSavesNothing)
{
    ReportCapture capture;
    peer.SendScreenSave("nothing");
    Receive();
    EXPECT_TRUE(capture.HasMessage("HandleMessageScreenSave> Could not find screen 'nothing'"));
    peer.SendScreenNew("fresh");
    Receive();
    EXPECT_TRUE(capture.HasMessage("ScreenNew is not yet supported."));
    Deliver();
    EXPECT_TRUE(screenFiles.names.empty());
    EXPECT_EQ(saveAlls.calls, 0);

    // Nobody answers: the wait ends at its time-out and 2 still follows.
    peer.SendScreenSave("menu");
    Receive();
    Deliver();
    ASSERT_EQ(screenFiles.names, std::vector<std::string>{"screens/menu.uiscreen"});
    const std::string& file = screenFiles.files.front();
    // The hash that travels with the file covers exactly the bytes sent, so the receiver can check
    // them.
    EXPECT_EQ(screenFiles.hashes.front(), HashData(file.data(), u32(file.size())));
    EXPECT_EQ(file.rfind("<screen", 0), 0u) << file;
    EXPECT_NE(file.find("Id=\"play\""), std::string::npos);
    EXPECT_EQ(saveAlls.calls, 1);
    EXPECT_TRUE(capture.MessageContains("No answer from the editor"));
}

// Every event the editor may raise has the manager's handler while the link is set, and none after.
TEST_F(EditorRequestsTest, EveryMessageTheGameHearsIsSubscribedAndUnsubscribedWithTheLink)
{
    // Sent only by the game: 58 to 62 and 65; 36 raises 35's event.
    const std::set<u32> gameOnly = {58, 59, 60, 61, 62, 65};
    std::vector<u32> unbound;
    std::vector<u32> kept;
    u32 events = 0;
    // Collects the failing ids instead of stopping at the first, so one run names every message
    // that is wrong. Events are counted in the linked pass only, or each would count twice.
    auto check = [&](u32 id, size_t entries, bool linked)
    {
        if (gameOnly.count(id) != 0)
            return;
        events += linked ? 1 : 0;
        if (linked && entries == 0)
            unbound.push_back(id);
        if (!linked && entries != 0)
            kept.push_back(id);
    };
    for (bool linked : {true, false})
    {
        if (!linked)
        {
            editor->SetEditorLink(nullptr);
        }
#define CHECK_ROW(id, Name, ...) check(id, comms.OnMessage##Name.GetEntryCount(), linked);
#define CHECK_NONE(id, Name, direction) CHECK_ROW(id, Name)
// Expands to nothing: a shared row has no event of its own, and the row it shares with is already
// checked.
#define CHECK_SHARED(id, Name, Shared, ...)
        QUILL_EDITOR_MESSAGES(CHECK_ROW, CHECK_NONE, CHECK_SHARED, CHECK_ROW)
#undef CHECK_ROW
#undef CHECK_NONE
#undef CHECK_SHARED
    }
    // Guards the two empty lists below, which would also be empty if the table produced no rows.
    EXPECT_EQ(events, 59u);
    EXPECT_TRUE(unbound.empty()) << ::testing::PrintToString(unbound);
    EXPECT_TRUE(kept.empty()) << ::testing::PrintToString(kept);
}

TEST_F(EditorRequestsTest, HostileRequestsAreRefusedWithTheTreeUnchanged)
{
    const std::string before = TreeText(definition);
    const bool enabled = screen->IsEnabled();
    // The seed is fixed, so a failure at step i comes back when the same build runs again.
    std::mt19937 random(62);
    const char* names[] = {".menu.nothing", "..", "", "$NULL$x", "NoSuchType", "screens/../x", ".menu.play.x",
                           "\xff\xfe", "tablet", "~base", "nothing.", "screens/menu.uiscreen"};
    const u32 sizes[] = {0, 1, 0xFFFFFFFFu, 0x80000000u, 7};
    const u8 bytes[] = {1, 2, 3, 4};
    auto name = [&] { return names[random() % std::size(names)]; };
    auto size = [&] { return sizes[random() % std::size(sizes)]; };
    ReportCapture capture;
    for (int i = 0; i < 10000; ++i)
    {
        // An aspect ratio request resizes the window, so without this reset the sizes would build
        // on each other from step to step.
        DisplayManager::GetInstance()->SetViewport(10, 610, 20, 820);
        switch (random() % 9)
        {
        // The length is 0 to 4, never more than the four bytes the array holds; size() only fills
        // the hash.
        case 0: peer.SendFileData(name(), size(), bytes, u32(random() % 5)); break;
        case 1: peer.SendFileSaved(name(), bool(random() & 1)); break;
        case 2: peer.SendSaveUnsavedChanges(name(), bool(random() & 1)); break;
        case 3: peer.SendDeleteComponent(name()); break;
        case 4: peer.SendPreviewScreen(name()); break;
        case 5: peer.SendSetAspectRatio(size(), size()); break;
        case 6: peer.SendScreenSave(name()); break;
        case 7: peer.SendChangeSku(name()); break;
        default: peer.SendScreenNew(name()); break;
        }
        Receive();
        const VellumRectangleT<s32> window = DisplayManager::GetInstance()->GetViewport();
        ASSERT_GE(window.right - window.left, 1) << i;
        ASSERT_LE(window.right - window.left, UIManagerEditor::kMaxWindowSide) << i;
        ASSERT_LE(window.bottom - window.top, UIManagerEditor::kMaxWindowSide) << i;
    }
    EXPECT_EQ(TreeText(definition), before);
    EXPECT_EQ(editor->GetRoot()->FindChild("menu"), screen);
    EXPECT_EQ(screen->IsEnabled(), enabled);
    EXPECT_FALSE(editor->IsTemplatePreviewActive());
    EXPECT_STREQ(editor->GetCurrentSkuName().c_str(), "~base");
    // The loop accounts for 10000 of these; the other one was counted before it began.
    EXPECT_EQ(comms.GetMessageStatistics().messagesDispatched, 10001u); // each one handled, none dropped
    EXPECT_GT(capture.Reports().size(), 5000u);
}
