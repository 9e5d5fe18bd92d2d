// The EGL display manager with a real window on a private X display (Xvfb), in a sandbox of its own: the
// remembered window position, window resizing, the close question and dropped files.
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/startup/linux/systemlinux.h"
#include "engine/platform/messagebox.h"
#include "engine/startup/vellumgame.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/support/waituntil.h"
#include "tests/support/windowsandbox.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Vellum::DisplayManagerPC_GLES2;
using Vellum::SystemLinux;
using VellumTest::ReportCapture;

namespace
{
struct Question
{
    std::string title;
    std::string text;
};
std::vector<Question> s_questions;
bool s_answer = false;

bool Respond(const char* title, const char* text, bool)
{
    s_questions.push_back({title, text});
    return s_answer;
}

// Collects the files the window hands to the application.
class DropTarget : public Vellum::VellumGame
{
public:
    void SelectLanguage(Vellum::s32, char**) override {}
    void Init(Vellum::s32, char**) override {}
    void OnFileDropped(const char* path, Vellum::s32, Vellum::s32) override { dropped.push_back(path); }
    std::vector<std::string> dropped;
};

DropTarget* s_target = nullptr;

// One window for the whole program, in a sandbox whose working folder is the display manager's settings
// folder (where "windowPos.dat" and "windowScale.dat" are kept). The sandbox's X server lives until process
// exit: the display manager keeps its connection until then.
class Window : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A repeated run (--gtest_repeat) goes on with the same window.
        if (s_sandbox)
        {
            s_sandbox->Enter();
            return;
        }
        s_sandbox = std::make_unique<VellumTest::WindowSandbox>();
        if (!s_sandbox->HasDisplay())
        {
            return;
        }
        VellumTest::MountBuildFolder();
        s_sandbox->Enter();
        s_folder = &s_sandbox->Folder();

        // The first window of the process, without a remembered place: the window system places it and the
        // first frame writes that place.
        DisplayManagerPC_GLES2* display = Vellum::GetPCDisplayManager();
        display->SetSettingsFolder(s_folder->Path().c_str());
        display->SetViewport(0, 320, 0, 480);
        ReportCapture quiet;
        s_started = display->Init(nullptr, "Windowed test", false);
        if (s_started)
        {
            s_firstRemembered = {display->GetRememberedX(), display->GetRememberedY()};
            // Written once the window has stayed put: at once here.
            display->SetWindowSettleTime(0);
            display->BeginFrame();
            display->EndFrame();
            display->FlushSettings();
            display->SetWindowSettleTime(DisplayManagerPC_GLES2::kWindowSettleMilliseconds);
            SDL_GetWindowPosition(static_cast<SDL_Window*>(display->GetWindowHandle()), &s_firstPlace.first,
                                  &s_firstPlace.second);
            s_firstFile = s_folder->Exists("windowPos.dat") ? s_folder->Get("windowPos.dat") : "(none)";
        }
    }

    static void TearDownTestSuite()
    {
        Vellum::SetYesNoResponder(nullptr);
        s_sandbox->Leave();
    }

    void SetUp() override
    {
        if (!s_sandbox->HasDisplay())
        {
            GTEST_SKIP() << "no Xvfb: run scripts/setup";
        }
        ASSERT_TRUE(s_started) << "the window or its context did not start";
        m_display = Vellum::GetPCDisplayManager();
    }

    SDL_Window* SdlWindow() const { return static_cast<SDL_Window*>(m_display->GetWindowHandle()); }

    // Writes the position file and builds a new window, which reads it.
    void RebuildWith(const char* positionText)
    {
        if (positionText != nullptr)
        {
            s_folder->Put("windowPos.dat", positionText);
        }
        else
        {
            std::filesystem::remove(s_folder->Path("windowPos.dat"));
        }
        ReportCapture quiet;
        m_display->RebuildWindow();
        // What the new window had written (a scale asked for) is on disk before the test looks or writes.
        m_display->FlushSettings();
    }

    // Runs platform frames until the condition holds or the time is up; false when the platform stopped.
    template <typename Condition>
    bool PumpUntil(Condition condition, std::chrono::milliseconds timeout = VellumTest::kConditionTimeout)
    {
        bool running = true;
        VellumTest::WaitUntil(
            [&]
            {
                if (condition())
                {
                    return true;
                }
                float frameTime = 0.0f;
                running = SystemLinux::GetInstance().Update(frameTime);
                return !running;
            },
            timeout);
        return running;
    }

    // The window's place and size: x, y, width, height.
    std::array<int, 4> WindowPlace() const
    {
        std::array<int, 4> place{};
        SDL_GetWindowPosition(SdlWindow(), &place[0], &place[1]);
        SDL_GetWindowSize(SdlWindow(), &place[2], &place[3]);
        return place;
    }
    // Pumps frames until the window is at wanted (a place of -1 is any place); the place it ends at.
    std::array<int, 4> PumpUntilPlaced(const std::array<int, 4>& wanted)
    {
        std::array<int, 4> place{};
        PumpUntil(
            [&]
            {
                place = WindowPlace();
                return (wanted[0] < 0 || (place[0] == wanted[0] && place[1] == wanted[1])) &&
                       place[2] == wanted[2] && place[3] == wanted[3];
            });
        return place;
    }

    static inline std::unique_ptr<VellumTest::WindowSandbox> s_sandbox;
    static inline const VellumTest::TempFolder* s_folder = nullptr;
    static inline bool s_started = false;
    static inline std::pair<int, int> s_firstRemembered;
    static inline std::pair<int, int> s_firstPlace;
    static inline std::string s_firstFile;
    DisplayManagerPC_GLES2* m_display = nullptr;
};
} // namespace

TEST_F(Window, OpensAtTheRememberedPlaceWithTheViewportsSize)
{
    RebuildWith("12 34");
    ASSERT_NE(SdlWindow(), nullptr);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(SdlWindow(), &x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(12, 34));
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SdlWindow(), &width, &height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(480, 320));
    EXPECT_NE(m_display->GetNativeWindow(), 0u);
    EXPECT_TRUE(m_display->IsContextReady());
}

TEST_F(Window, FirstFrameWritesWhereTheWindowSystemPlacedIt)
{
    EXPECT_EQ(s_firstRemembered, std::make_pair(DisplayManagerPC_GLES2::kDefaultWindowPosition,
                                                DisplayManagerPC_GLES2::kDefaultWindowPosition));
    EXPECT_EQ(s_firstFile, std::to_string(s_firstPlace.first) + " " + std::to_string(s_firstPlace.second));
}

TEST_F(Window, RememberedPositionIsClampedIntoView)
{
    // A coordinate the text does not supply keeps the remembered one (then clamped).
    const struct
    {
        const char* text;
        int x;
        int y;
    } cases[] = {
        {"-500 20", -100, 20}, {"30 -7", 30, 0},       {"-99 1", -99, 1},
        {"45", 45, 1},         {"not a place", 45, 1}, {"-1000", -100, 1},
    };
    for (const auto& c : cases)
    {
        RebuildWith(c.text);
        EXPECT_EQ(m_display->GetRememberedX(), c.x) << c.text;
        EXPECT_EQ(m_display->GetRememberedY(), c.y) << c.text;
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(SdlWindow(), &x, &y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y)) << c.text;
    }
}

TEST_F(Window, AMovedWindowsPlaceIsWrittenOnceWhenItStopsAndNeverFarOffScreen)
{
    RebuildWith("12 34");
    m_display->FlushSettings();
    const Vellum::u32 writesBefore = m_display->GetSettingsFileWrites();
    const auto moveTo = [&](int wantedX, int wantedY)
    {
        SDL_SetWindowPosition(SdlWindow(), wantedX, wantedY);
        int x = 0;
        int y = 0;
        PumpUntil(
            [&]
            {
                SDL_GetWindowPosition(SdlWindow(), &x, &y);
                return x == wantedX && y == wantedY;
            });
        m_display->BeginFrame();
        m_display->EndFrame();
    };
    // A drag: the window moves between frames, and nothing is written while it does.
    m_display->SetWindowSettleTime(600000);
    for (int step = 1; step <= 10; ++step)
    {
        moveTo(100 + step, 50);
    }
    m_display->FlushSettings();
    EXPECT_EQ(m_display->GetRememberedX(), 110);
    EXPECT_EQ(s_folder->Get("windowPos.dat"), "12 34");
    EXPECT_EQ(m_display->GetSettingsFileWrites(), writesBefore);

    // Once it has stayed put, one frame has the last place written, once.
    m_display->SetWindowSettleTime(0);
    for (int frame = 0; frame < 3; ++frame)
    {
        m_display->BeginFrame();
        m_display->EndFrame();
    }
    m_display->FlushSettings();
    EXPECT_EQ(s_folder->Get("windowPos.dat"), "110 50");
    EXPECT_EQ(m_display->GetSettingsFileWrites(), writesBefore + 1);

    // Far off screen (where a minimised window lies) is remembered but not written.
    moveTo(-150, 10);
    m_display->FlushSettings();
    EXPECT_EQ(m_display->GetRememberedX(), -150);
    EXPECT_EQ(s_folder->Get("windowPos.dat"), "110 50");

    // A window that goes before its move is written (a rebuild, the end of the program) leaves its place.
    m_display->SetWindowSettleTime(600000);
    moveTo(70, 60);
    RebuildWith(nullptr);
    m_display->FlushSettings();
    EXPECT_EQ(s_folder->Get("windowPos.dat"), "70 60");
    m_display->SetWindowSettleTime(DisplayManagerPC_GLES2::kWindowSettleMilliseconds);
}

TEST_F(Window, FramesClearTheWindowAndPresent)
{
    RebuildWith("12 34");
    m_display->SetClearColour(Colour(200, 100, 50, 255));
    m_display->BeginFrame();
    EXPECT_EQ(VellumTest::ReadPixel(10, 10), (std::array<int, 4>{200, 100, 50, 255}));
    m_display->EndFrame();
    m_display->Present();
}

// A frame that only clears to the colour already on screen is not swapped again; anything else is.
TEST_F(Window, FramesThatOnlyRepeatTheClearColourAreNotPresentedAgain)
{
    const auto frame = [this](Colour colour, bool draws)
    {
        m_display->SetClearColour(colour);
        m_display->BeginFrame();
        if (draws)
        {
            Vellum::DisplayManager::CountDrawCall();
        }
        m_display->EndFrame();
        const Vellum::u32 presented = m_display->GetPresentedFrames();
        m_display->Present();
        return m_display->GetPresentedFrames() != presented;
    };
    const Colour grey(90, 90, 90, 255);
    const Colour teal(0, 128, 128, 255);
    m_display->RequestPresent();
    EXPECT_TRUE(frame(grey, false)) << "the first clear-only frame shows the colour";
    EXPECT_FALSE(frame(grey, false));
    EXPECT_FALSE(frame(grey, false));
    EXPECT_TRUE(frame(teal, false)) << "a new clear colour";
    EXPECT_FALSE(frame(teal, false));
    EXPECT_TRUE(frame(teal, true)) << "a frame that draws";
    EXPECT_TRUE(frame(teal, false)) << "the clear colour replaces what was drawn";
    EXPECT_FALSE(frame(teal, false));

    // A window event that may have spoilt the picture, and a resize, present the next frame.
    SDL_Event exposed = {};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = SDL_GetWindowID(SdlWindow());
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    m_display->HandlePlatformEvent(exposed);
    EXPECT_TRUE(frame(teal, false)) << "after an expose";
    m_display->SetViewport(0, 320, 0, 480);
    EXPECT_TRUE(frame(teal, false)) << "after a resize";

    // Never more than a second's worth of frames in a row is skipped.
    Vellum::u32 skipped = 0;
    while (!frame(teal, false) && skipped <= DisplayManagerPC_GLES2::kMaxSkippedFrames)
    {
        ++skipped;
    }
    EXPECT_EQ(skipped, DisplayManagerPC_GLES2::kMaxSkippedFrames);
}

TEST_F(Window, ViewportChangesResizeTheWindow)
{
    m_display->SetViewport(0, 240, 0, 320);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SdlWindow(), &width, &height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(320, 240));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    m_display->SetViewport(0, 320, 0, 480);
}

TEST_F(Window, AScaleOpensTheWindowAtThatMultipleAndLaterWindowsKeepIt)
{
    const auto windowSize = [this]
    {
        const std::array<int, 4> place = WindowPlace();
        return std::make_pair(place[2], place[3]);
    };
    const auto glViewport = []
    {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        return std::vector<int>(viewport, viewport + 4);
    };
    // On this 1024 x 768 desktop the display manager itself chooses scale 1.
    m_display->SetWindowScale(2);
    RebuildWith("12 34");
    EXPECT_EQ(windowSize(), std::make_pair(960, 640));
    EXPECT_EQ(m_display->GetWindowScale(), 2);
    EXPECT_EQ(glViewport(), (std::vector<int>{0, 0, 960, 640}));
    EXPECT_EQ(m_display->GetPictureRectangle(), (VellumRectangleT<Vellum::s32>(0, 0, 960, 640)));
    // The logical display stays what the renderers are built for.
    EXPECT_EQ(m_display->GetViewportWidth(), 480);
    EXPECT_EQ(s_folder->Get("windowScale.dat"), "2");

    // Without a scale asked for, the remembered one.
    m_display->SetWindowScale(0);
    RebuildWith("12 34");
    EXPECT_EQ(windowSize(), std::make_pair(960, 640));

    // A scale too large for the desktop is lowered to the largest that fits; a remembered scale that does not
    // read is left for the desktop's own choice.
    {
        ReportCapture capture;
        m_display->SetWindowScale(3);
        m_display->RebuildWindow();
        m_display->FlushSettings();
        EXPECT_TRUE(capture.MessageContains("a window at scale 3 does not fit the desktop's 1024 x 768; it opens at "
                                       "scale 2."));
    }
    EXPECT_EQ(windowSize(), std::make_pair(960, 640));
    m_display->SetWindowScale(0);
    s_folder->Put("windowScale.dat", "huge");
    {
        ReportCapture capture;
        m_display->RebuildWindow();
        EXPECT_TRUE(capture.MessageContains("/windowScale.dat holds no scale from 1 to 16; the scale is chosen for the "
                                       "desktop."));
    }
    EXPECT_EQ(windowSize(), std::make_pair(480, 320));
    EXPECT_EQ(m_display->GetWindowScale(), 1);
    std::filesystem::remove(s_folder->Path("windowScale.dat"));
    RebuildWith("12 34");
    EXPECT_EQ(windowSize(), std::make_pair(480, 320));
}

TEST_F(Window, AResizedWindowShowsThePictureLetterboxedInTheClearColour)
{
    RebuildWith("12 34");
    SDL_SetWindowSize(SdlWindow(), 1000, 700);
    const VellumRectangleT<Vellum::s32> letterboxed(0, 16, 1000, 683);
    EXPECT_TRUE(PumpUntil([&] { return m_display->GetPictureRectangle() == letterboxed; }))
        << m_display->GetPictureRectangle().Width() << " x " << m_display->GetPictureRectangle().Height();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // GL counts rows from the bottom: 17 rows of bar below the picture.
    EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 17, 1000, 667}));
    EXPECT_EQ(m_display->GetViewportHeight(), 320);

    // The clear covers the bars too (from the frame after the resize: the GL driver takes the window's new
    // size at a buffer swap).
    m_display->SetClearColour(Colour(20, 140, 60, 255));
    m_display->BeginFrame();
    m_display->EndFrame();
    m_display->Present();
    m_display->BeginFrame();
    EXPECT_EQ(VellumTest::ReadPixel(500, 5), (std::array<int, 4>{20, 140, 60, 255}));
    EXPECT_EQ(VellumTest::ReadPixel(500, 695), (std::array<int, 4>{20, 140, 60, 255}));
    m_display->EndFrame();
    m_display->Present();

    SDL_SetWindowSize(SdlWindow(), 480, 320);
    EXPECT_TRUE(PumpUntil([&] { return m_display->GetPictureRectangle().Width() == 480; }));
}

TEST_F(Window, F11AndAltEnterToggleDesktopFullScreenWithThePictureCentred)
{
    RebuildWith("12 34");
    SDL_Event key = {};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(SdlWindow());
    key.key.keysym.sym = SDLK_F11;
    m_display->HandlePlatformEvent(key);
    EXPECT_TRUE(m_display->IsFullScreen());
    EXPECT_EQ(PumpUntilPlaced({0, 0, 1024, 768}), (std::array<int, 4>{0, 0, 1024, 768})) << "the screen's size";
    EXPECT_EQ(m_display->GetPictureRectangle(), (VellumRectangleT<Vellum::s32>(0, 42, 1024, 725)));

    // A key held down repeats: only its first press counts.
    key.key.repeat = 1;
    m_display->HandlePlatformEvent(key);
    EXPECT_TRUE(m_display->IsFullScreen());

    // Alt+Enter goes back to the window's size and place.
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    m_display->HandlePlatformEvent(key);
    EXPECT_FALSE(m_display->IsFullScreen());
    EXPECT_EQ(PumpUntilPlaced({12, 34, 480, 320}), (std::array<int, 4>{12, 34, 480, 320}));
    EXPECT_EQ(m_display->GetPictureRectangle(), (VellumRectangleT<Vellum::s32>(0, 0, 480, 320)));

    // Enter alone is the game's.
    key.key.keysym.mod = KMOD_NONE;
    m_display->HandlePlatformEvent(key);
    EXPECT_FALSE(m_display->IsFullScreen());
}

TEST_F(Window, TitleReachesTheWindow)
{
    m_display->SetWindowTitle("Another title");
    EXPECT_STREQ(SDL_GetWindowTitle(SdlWindow()), "Another title");
    m_display->SetWindowTitle("Windowed test");
}

TEST_F(Window, DroppedFilesReachTheApplicationOnlyOnceAccepted)
{
    Vellum::VellumGame::SetGameFactory(
        []() -> Vellum::VellumGame*
        {
            if (s_target == nullptr)
            {
                ReportCapture quiet;
                s_target = new DropTarget();
            }
            return s_target;
        });
    Vellum::VellumGame* game = Vellum::VellumGame::GetInstance();
    ASSERT_EQ(game, s_target);

    SDL_Event drop = {};
    drop.type = SDL_DROPFILE;
    drop.drop.windowID = SDL_GetWindowID(SdlWindow());
    drop.drop.file = const_cast<char*>("/tmp/refused.xml");
    EXPECT_EQ(SDL_EventState(SDL_DROPFILE, SDL_QUERY), SDL_DISABLE);
    m_display->HandlePlatformEvent(drop);
    EXPECT_TRUE(s_target->dropped.empty());

    game->EnableFileDrop(true);
    EXPECT_EQ(SDL_EventState(SDL_DROPFILE, SDL_QUERY), SDL_ENABLE);
    const std::string longName = "/" + std::string(300, 'n');
    drop.drop.file = SDL_strdup(longName.c_str());
    SDL_PushEvent(&drop);
    PumpUntil([&] { return !s_target->dropped.empty(); });
    ASSERT_EQ(s_target->dropped.size(), 1u);
    EXPECT_EQ(s_target->dropped[0], longName.substr(0, DisplayManagerPC_GLES2::kMaxDroppedNameLength));

    game->EnableFileDrop(false);
    delete s_target;
    s_target = nullptr;
    Vellum::VellumGame::SetGameFactory(nullptr);
}

TEST_F(Window, ClosingAsksAndOnlyYesEndsTheLoop)
{
    ReportCapture quiet;
    Vellum::SetYesNoResponder(&Respond);
    SystemLinux::GetInstance().Init();
    s_questions.clear();

    s_answer = false;
    ASSERT_TRUE(s_sandbox->X().RequestClose(m_display->GetNativeWindow()));
    EXPECT_TRUE(PumpUntil([] { return !s_questions.empty(); })) << "No must keep the program running";
    ASSERT_EQ(s_questions.size(), 1u);
    EXPECT_EQ(s_questions[0].title, "Quit?");
    EXPECT_EQ(s_questions[0].text, "Are you sure you want to quit?");
    float frameTime = 0.0f;
    EXPECT_TRUE(SystemLinux::GetInstance().Update(frameTime));

    s_answer = true;
    ASSERT_TRUE(s_sandbox->X().RequestClose(m_display->GetNativeWindow()));
    EXPECT_FALSE(PumpUntil([] { return s_questions.size() == 2; })) << "Yes must end the main loop";
    EXPECT_EQ(s_questions.size(), 2u);
    EXPECT_FALSE(SystemLinux::GetInstance().IsRunning());

    SystemLinux::GetInstance().Init();
    Vellum::SetYesNoResponder(nullptr);
}
