// The mouse on a private X display (Xvfb), in a sandbox of its own: a window of the display manager, the
// platform object's event pump, and the real pointer moved and dragged with xdotool; the game's "PointerMove"
// and "PointerPressed" callbacks, bound from an action-map file, receive the drag in the input range.
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/input/inputmanager.h"
#include "engine/startup/linux/systemlinux.h"
#include "tests/engine/file/memorymount.h"
#include "tests/engine/input/inputtestsupport.h"
#include "tests/support/reportcapture.h"
#include "tests/support/waituntil.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

using namespace Vellum;
using VellumTest::WindowSandbox;

namespace
{
constexpr s32 kWidth = 640;
constexpr s32 kHeight = 480;

// The game's side: the latest position each callback saw.
struct DragRecorder
{
    bool OnPointerMove(InputEvent* e)
    {
        ++moves;
        if (e->axis.axis == KC_MOUSEAXISX)
        {
            x = e->axis.value;
        }
        else if (e->axis.axis == KC_MOUSEAXISY)
        {
            y = e->axis.value;
        }
        return true;
    }
    bool OnPointerPressed(InputEvent* e)
    {
        ++presses;
        if (e->pointer.IsValid())
        {
            pressedAt = e->pointer->position;
        }
        return true;
    }
    bool OnPointerReleased(InputEvent*)
    {
        ++releases;
        return true;
    }

    int moves = 0;
    int presses = 0;
    int releases = 0;
    float x = -1.0f;
    float y = -1.0f;
    Vector2T<float> pressedAt{-1.0f, -1.0f};
};

bool Near(float value, float expected)
{
    return std::fabs(value - expected) < 0.01f;
}

// The sandbox and its X display, kept until process exit: the display manager holds its connection until
// then, and a server that went away first would end the program from inside Xlib.
WindowSandbox& Sandbox()
{
    static WindowSandbox s_sandbox;
    return s_sandbox;
}

// Runs frames (the platform pump, then the input update) until done holds or the time is up.
bool RunFramesUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = VellumTest::kConditionTimeout)
{
    return VellumTest::WaitUntil(
        [&]
        {
            float frameTime = 0.0f;
            SystemLinux::GetInstance().Update(frameTime);
            InputManager::GetInstance().Update(frameTime);
            return done();
        },
        timeout);
}
} // namespace

TEST(MouseDrag, RealPointerDragReachesTheBoundCallbacks)
{
    WindowSandbox& sandbox = Sandbox();
    if (!sandbox.HasDisplay() || !VellumTest::OnPath("xdotool") || !VellumTest::OnPath("timeout"))
    {
        GTEST_SKIP() << "needs Xvfb and xdotool: run scripts/setup";
    }
    sandbox.Enter();
    const VellumTest::XSession& x = sandbox.X();

    VellumTest::MemoryMount mount;
    mount.Add("Input/Input.txt", "PointerMove:MouseAxisX,MouseAxisY;move\nPointerPressed:Pointer;pressed\n"
                                 "PointerReleased:Pointer;released\n");

    DisplayManagerPC_GLES2* display = GetPCDisplayManager();
    display->SetSurfaceMode(DisplayManagerPC_GLES2::SurfaceMode::Window);
    display->SetViewport(0, kHeight, 0, kWidth);
    {
        // Input needs the window, not the GL context: the shaders this test does not provide may fail.
        VellumTest::ReportCapture quiet;
        display->Init(nullptr, "Input drag test", false);
    }
    ASSERT_NE(display->GetWindowHandle(), nullptr);
    const unsigned long window = display->GetNativeWindow();
    ASSERT_NE(window, 0u);

    InputManager& input = InputManager::GetInstance();
    ASSERT_EQ(input.CreateDevices(InputManager::kCreateKeyboard | InputManager::kCreateMouse | 0x4), 0);
    ASSERT_TRUE(input.LoadActionMap("Input/Input.txt"));
    DragRecorder game;
    input.BindAction(HashStringNoCase("PointerMove"),
                     InputActionDelegate(&game, &DragRecorder::OnPointerMove));
    input.BindAction(HashStringNoCase("PointerPressed"),
                     InputActionDelegate(&game, &DragRecorder::OnPointerPressed));
    input.BindAction(HashStringNoCase("PointerReleased"),
                     InputActionDelegate(&game, &DragRecorder::OnPointerReleased));

    const std::string id = std::to_string(window);
    auto xdotool = [&](const std::string& arguments) { x.Run("timeout 5 xdotool " + arguments); };

    // Once the window can take input, put the pointer a quarter of the way in.
    ASSERT_TRUE(RunFramesUntil([&] { return x.IsViewable(window); })) << "the window never appeared";
    xdotool("mousemove --window " + id + " 160 120");
    EXPECT_TRUE(RunFramesUntil([&] { return Near(game.x, 0.25f) && Near(game.y, 0.25f); }))
        << "pointer at " << game.x << ", " << game.y;
    EXPECT_EQ(game.presses, 0);

    // Press: one PointerPressed where the pointer is.
    xdotool("mousedown --window " + id + " 1");
    EXPECT_TRUE(RunFramesUntil([&] { return game.presses > 0; }));
    EXPECT_EQ(game.presses, 1);
    EXPECT_TRUE(Near(game.pressedAt.x, 0.25f) && Near(game.pressedAt.y, 0.25f))
        << "pressed at " << game.pressedAt.x << ", " << game.pressedAt.y;

    // Drag to three quarters, then beyond the window's edge: clamped to it.
    xdotool("mousemove --window " + id + " 480 360");
    EXPECT_TRUE(RunFramesUntil([&] { return Near(game.x, 0.75f) && Near(game.y, 0.75f); }))
        << "pointer at " << game.x << ", " << game.y;
    xdotool("mousemove --window " + id + " 900 700");
    EXPECT_TRUE(RunFramesUntil([&] { return Near(game.x, 1.0f) && Near(game.y, 1.0f); }))
        << "pointer at " << game.x << ", " << game.y;
    // Release: one PointerReleased, and no second press.
    xdotool("mouseup --window " + id + " 1");
    EXPECT_TRUE(RunFramesUntil([&] { return game.releases > 0; }));
    EXPECT_EQ(game.releases, 1);
    EXPECT_EQ(game.presses, 1);
    EXPECT_GT(game.moves, 0);

    input.Destroy();
    display->Shutdown();
}
