// The UI console: its children, each command's output over a small component tree, the Enter key and the
// button, the watch pane, the font size, full-screen mode and the layout.
#include "engine/font/bakedstringbox.h"
#include "engine/input/keycodes.h"
#include "engine/keyboard/keyboard.h"
#include "engine/userinterface/components/componentdebugger.h"
#include "engine/userinterface/components/componentquad.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/uidebuggerstate.h"
#include "tests/engine/userinterface/componenttexttesting.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Builds a small component tree and a debugger for one test. The debugger reads and writes
// UIDebuggerState, which outlives a single test, so the fixture resets that state at both ends.
// Most tests drive the console through Run and compare the text it hands back.
class DebuggerTest : public VellumTest::UIComponentTest
{
protected:
    DebuggerTest()
    {
        // The state is shared by the whole process. A watch path or enabled flag left by an
        // earlier test would change what the debugger shows here, so it is cleared before the
        // debugger exists.
        UIDebuggerState::Get().Reset();
        ReportCapture quiet;
        // .main { title, panel { ok } } under the root; the debugger lives outside the root's tree.
        main = Add(ui->GetRoot(), "main", "ComponentVisual");
        Add(main, "title", "ComponentText");
        Component* panel = Add(main, "panel", "ComponentVisual");
        Add(panel, "ok", "ComponentQuad");
        // A null parent keeps host out of the root's children, which is why listing the root shows
        // main alone and a node count of 1.
        host = Add(nullptr, "host", "ComponentVisual");
        host->FinishLoading();
        debugger = ui->CreateChildComponent(host, "ComponentDebugger", "dbg")->Cast<ComponentDebugger>();
    }
    ~DebuggerTest() override
    {
        // Nothing above host in the tree can delete it, so the fixture does so itself, before the
        // state the debugger works with is cleared.
        Delete(host);
        UIDebuggerState::Get().Reset();
    }

    // Returns a copy, so a test can hold the text and compare it after the console has changed.
    std::string Output() const
    {
        return debugger->GetConsoleOutput()->GetProperty<AsciiString>("text").GetValue().c_str();
    }
    // Types line into the command input and submits it; what the console printed after its echo.
    std::string Run(const std::string& line)
    {
        // Emptying the output first puts the echo at offset 0, which the prefix check and the
        // final substr rely on.
        debugger->GetConsoleOutput()->SetProperty<AsciiString>("text", AsciiString());
        debugger->GetConsoleInput()->SetProperty<AsciiString>("text", AsciiString(line.c_str()));
        ReportCapture quiet;
        debugger->SubmitCommandLine();
        // For "ls" the echo is "user>ls" and a newline, 8 characters, so the command's own output
        // starts at index 8. An empty line prints no echo, so it can't go through this helper.
        const std::string echo = "user>" + line + "\n";
        std::string out = Output();
        EXPECT_EQ(out.substr(0, echo.size()), echo);
        EXPECT_EQ(debugger->GetInputLine(), "") << "the input is cleared";
        // substr throws when its start lies past the end. If the output is shorter than the echo,
        // the whole text is returned instead, and the caller's comparison then shows what was
        // really printed.
        return out.size() >= echo.size() ? out.substr(echo.size()) : out;
    }

    Component* main = nullptr;
    Component* host = nullptr;
    ComponentDebugger* debugger = nullptr;
};

// Walks the sibling list, so only direct children count: a console with five children under a
// debugger adds one to the debugger's count, not six.
int ChildCount(const Component* parent)
{
    int count = 0;
    for (const Component* c = parent->GetFirstChild(); c != nullptr; c = c->GetNextSibling())
    {
        ++count;
    }
    return count;
}

// The type column is 14 characters wide. Shorter names are padded and longer ones cut, so
// ComponentVisual, with 15 letters, loses its last one. The root and parent rows are listed even
// at the root, but the count leaves them out.
const char* const kListRoot = "Current path: .\n"
                              "  <root          >   .\n"
                              "  <parent        >  ..\n"
                              "  <ComponentVisua>  main\n"
                              "Current path: ., child node count: 1\n";
// Printed after a set command that is incomplete or refused; a successful set prints its
// confirmation line alone.
const char* const kSetUsage = "usage: set <property> <value>\n"
                              "       eg:\n"
                              "       set fontSize 5        Sets the console font size to 5.\n";
} // namespace

TEST_F(DebuggerTest, MakesItsChildrenWhichRefuseDeletionAndRenaming)
{
    struct Child
    {
        // Relative to the debugger, not to the root of the UI tree.
        const char* path;
        // Null where the test has no accessor to compare with; for those rows it checks that the
        // path resolves, without checking which component it gives.
        Component* expected;
    } children[] = {
        {"console", debugger->GetConsole()},
        {"console.consoleBg", nullptr},
        {"console.consoleOutput", debugger->GetConsoleOutput()},
        {"console.consoleInputBg", nullptr},
        {"console.consoleInput", debugger->GetConsoleInput()},
        {"console.consoleEnterBtn", debugger->GetConsoleEnterButton()},
        {"debugTextComponent", debugger->GetDebugText()},
    };
    for (const Child& c : children)
    {
        SCOPED_TRACE(c.path);
        Component* found = debugger->GetComponent(c.path);
        // Must stop the test, since the lines below dereference found.
        ASSERT_NE(found, nullptr);
        if (c.expected != nullptr)
        {
            EXPECT_EQ(found, c.expected);
        }
        EXPECT_FALSE(found->GetCanDelete());
        ReportCapture quiet;
        found->SetId("renamed");
        // Looking up the old path again proves the rename had no effect: had the id changed, this
        // path would find nothing.
        EXPECT_EQ(debugger->GetComponent(c.path), found);
    }
    EXPECT_EQ(
        debugger->GetComponent<ComponentQuad>("console.consoleBg")->GetProperty<Colour>("colour").GetValue(),
        Colour(0, 0, 0, 75));
    for (ComponentText* text : {debugger->GetConsoleOutput(), debugger->GetDebugText()})
    {
        EXPECT_FALSE(text->GetProperty<bool>("localiseText").GetValue());
        EXPECT_EQ(text->GetProperty<AsciiString>("alignment").GetValue(), "topLeft");
    }
    EXPECT_EQ(debugger->GetCurrentPath(), ".");

    // A second instantiation finds the children instead of making new ones.
    ReportCapture quiet;
    debugger->OnInstantiated();
    // Five are the background, output, input background, input and button; the two below are the
    // console and the watch pane. Children made a second time would raise these counts.
    EXPECT_EQ(ChildCount(debugger->GetConsole()), 5);
    EXPECT_EQ(ChildCount(debugger), 2);
}

// The rows depend on each other: a relative path is resolved against the path the previous row
// left, so "cd panel" works only once "cd main" has run. A leading dot makes a path absolute, ".."
// at the root stays there, and a backslash returns to the root. Inserting or moving a row can
// change the expected text of those after it.
TEST_F(DebuggerTest, CommandsAnswerInTheConsoleAndWalkTheTreeLikeFolders)
{
    // One session, in order: each line's output and the current path after it.
    const struct
    {
        // Typed exactly as written. Command and property names match in any case, as LS, WATCH and
        // FontSize show, while the echo and the replies keep the typed spelling.
        const char* line;
        std::string output;
        // Checked after failing commands too: "cd nothing" in .main.panel must leave the path at
        // .main.panel.
        const char* path;
    } session[] = {
        {"ls", kListRoot, "."},
        {"LS", kListRoot, "."},
        {"Ls extra words", kListRoot, "."},
        {"cd", "Current path: .\n", "."},
        {"cd .", "Current path: .\n", "."},
        {"cd ..", "Current path: .\n", "."},
        {"cd main", "cdir to .main\n", ".main"},
        {"ls",
         "Current path: .main\n"
         "  <root          >   .\n"
         "  <parent        >  ..\n"
         "  <ComponentText >  title\n"
         "  <ComponentVisua>  panel\n"
         "Current path: .main, child node count: 2\n",
         ".main"},
        {"cd panel", "cdir to .main.panel\n", ".main.panel"},
        {"cd ok", "cdir to .main.panel.ok\n", ".main.panel.ok"},
        {"cd ..", "Current path: .main.panel\n", ".main.panel"},
        {"cd nothing", "Sorry, path not found: .main.panel.nothing\n", ".main.panel"},
        {"cd ..", "Current path: .main\n", ".main"},
        {"cd ..", "Current path: .\n", "."},
        {"cd .main.panel", "cdir to .main.panel\n", ".main.panel"},
        {"cd \\", "Current path: .\n", "."},
        {"cd   main", "cdir to .main\n", ".main"},
        {"bogus 1 2", "Sorry, command not recognized: bogus\n", ".main"},
        {"profile now",
         "Sorry, profiling is not enabled on this build. Please enable profiling, and try again.\n", ".main"},
        {"help ls", "Sorry, the documentation for command 'ls' has not been written yet.\n", ".main"},
        {"help",
         "Available commands:\n"
         "watch  - Watch the specified component in the right-hand window.\n"
         "ls     - List the contents of the current component.\n"
         "cd     - Change directory to the specified component path.\n"
         "set    - Set an environment property.\n"
         "profile- Profile the UI (not enabled on this build).\n"
         "help   - Shows this screen.\n"
         "fs     - Toggles the text output full-screen mode.\n",
         ".main"},
        {"watch",
         "Sorry, no component appears specified.\n"
         "usage:\n"
         "  watch <componentPath>\n"
         "    componentPath - The path to the component you wish to inspect.\n"
         "\n",
         ".main"},
        {"watch nothing", "Sorry, could not find component \".main.nothing\"\n", ".main"},
        {"watch title", "Watching component .main.title\n", ".main"},
        {"watch -Animation Spin", "watch Animation mode. Animation: \"Spin\"\n", ".main"},
        {"watch -animation", "watch Animation mode.\n", ".main"},
        {"WATCH -component", "watch Component mode.\n", ".main"},
        {"set", std::string("set command with no parameters.\n").append(kSetUsage), ".main"},
        {"set fontsize", kSetUsage, ".main"},
        {"set colour red",
         std::string(
             "set property colour to red\nSorry, unrecognized property 'colour'.\nAvailable properties:\n"
             "  fontsize\n")
             .append(kSetUsage),
         ".main"},
        {"set fontsize 0",
         std::string(
             "set property fontsize to 0\nSorry, cannot set font size to 0. Value must be numeric and "
             "greater than zero.\n")
             .append(kSetUsage),
         ".main"},
        {"set FontSize big",
         std::string(
             "set property FontSize to big\nSorry, cannot set font size to big. Value must be numeric "
             "and greater than zero.\n")
             .append(kSetUsage),
         ".main"},
        {"set fontsize 12.5", "set property fontsize to 12.5\n", ".main"},
        {"fs", "", ".main"},
    };
    // Run clears the output before each step, so texts don't pile up, but the current path, watch
    // mode and font size carry over.
    for (const auto& step : session)
    {
        SCOPED_TRACE(step.line);
        EXPECT_EQ(Run(step.line), step.output);
        EXPECT_EQ(debugger->GetCurrentPath(), step.path);
    }
}

TEST_F(DebuggerTest, AnEmptyLineDoesNothingAndSpacesAloneEchoButRunNothing)
{
    // Submitted directly rather than through Run, which would demand an echo that an empty line
    // doesn't produce.
    debugger->GetConsoleInput()->SetProperty<AsciiString>("text", AsciiString());
    debugger->SubmitCommandLine();
    EXPECT_EQ(Output(), "");
    EXPECT_EQ(Run("   "), "");
    // Tabs do not separate: "ls\t" is a command nobody knows.
    EXPECT_EQ(Run("ls\t"), "Sorry, command not recognized: ls\t\n");
}

TEST_F(DebuggerTest, EnterInTheFocusedInputOrTheButtonSubmitsTheLine)
{
    ComponentText* input = debugger->GetConsoleInput();
    ReportCapture quiet;
    input->SetFocus();
    ASSERT_TRUE(input->HasFocus());
    const struct
    {
        u32 key;
        bool submitted;
    } keys[] = {{ComponentDebugger::kEnterKey, true}, {KC_A, false}, {KC_ESCAPE, false}};
    for (const auto& k : keys)
    {
        SCOPED_TRACE(k.key);
        // Without this, the "cdir to .main" printed for Enter would still be there for the next
        // key and look like a second submission.
        debugger->GetConsoleOutput()->SetProperty<AsciiString>("text", AsciiString());
        // Refilled for each key because a submitted line is cleared from the input.
        input->SetProperty<AsciiString>("text", AsciiString("cd main"));
        bool handled = false;
        // Raises the input's key event directly, so this covers the debugger's handler alone,
        // without key routing or the keyboard's editing.
        input->m_keyEvent.Invoke(input, k.key, handled);
        EXPECT_EQ(handled, k.submitted);
        EXPECT_EQ(Output().find("cdir to .main") != std::string::npos, k.submitted) << Output();
        // Returns to the root without touching the input line. The array holds the command name
        // first and its argument second, hence the count of 2. The final check expects ".", which
        // would fail if Enter's move to .main were left standing.
        debugger->OnCommandEntered(std::array<const char*, 2>{"cd", "\\"}.data(), 2);
    }
    // Without the focus, Enter is left to others.
    input->ReleaseFocus();
    input->SetProperty<AsciiString>("text", AsciiString("cd main"));
    bool handled = false;
    input->m_keyEvent.Invoke(input, ComponentDebugger::kEnterKey, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(debugger->GetCurrentPath(), ".");
}

// Unlike the direct event above, these keys enter through the UI's routing, so focus, the
// keyboard's line editing and the submit handler are tested together.
TEST_F(DebuggerTest, KeysRoutedToTheFocusedInputEditItsLineAndEnterRunsIt)
{
    host->SetInputEnabled(true);
    ComponentText* input = debugger->GetConsoleInput();
    ReportCapture quiet;
    input->SetFocus();
    ASSERT_TRUE(Keyboard::GetInstance().IsActive()) << "the console edits its line through the keyboard";
    // Seven key presses spell "cd main"; the letter keys give lower-case text.
    for (u32 key : {KC_C, KC_D, KC_SPACE, KC_M, KC_A, KC_I, KC_N})
    {
        ui->RouteKeyPress(key);
    }
    EXPECT_EQ(debugger->GetInputLine(), "cd main");
    ui->RouteKeyPress(KC_ENTER);
    EXPECT_EQ(debugger->GetCurrentPath(), ".main");
    EXPECT_EQ(debugger->GetInputLine(), "");
    // The keyboard keeps editing state of its own. If submitting cleared only the text property,
    // this key would extend the old line to "cd mainl" instead of starting a new one.
    ui->RouteKeyPress(KC_L);
    EXPECT_EQ(debugger->GetInputLine(), "l") << "the keyboard forgot the submitted line";

    // Losing the focus ends the editing; keys then reach nothing of the console.
    input->ReleaseFocus();
    EXPECT_FALSE(Keyboard::GetInstance().IsActive());
    ui->RouteKeyPress(KC_S);
    EXPECT_EQ(debugger->GetInputLine(), "l");
}

TEST_F(DebuggerTest, TheWatchPaneShowsTheWatchedComponentOrOneOfItsAnimationsWhileEnabled)
{
    ComponentText* pane = debugger->GetDebugText();
    Component* title = ui->GetComponent(".main.title");
    Run("watch .main.title");
    EXPECT_STREQ(UIDebuggerState::Get().m_watchPath, ".main.title");
    // Copies the pane's text, so a saved value stays comparable after later updates.
    auto paneText = [&] { return std::string(pane->GetProperty<AsciiString>("text").GetValue().c_str()); };

    ReportCapture quiet;
    // The pane is filled by Update, not by the watch command, so each change below needs an update
    // before the text is read.
    debugger->Update(1.0f / 60.0f);
    EXPECT_EQ(paneText(), "") << "nothing while the debugger is disabled";

    UIDebuggerState::Get().m_enabled = true;
    debugger->Update(1.0f / 60.0f);
    EXPECT_EQ(paneText(), title->DescribeMembers().c_str());
    // rfind with position 0 can match only at the start, so this tests a prefix: the dump opens
    // with the component's type name.
    EXPECT_EQ(paneText().rfind("ComponentText\n{", 0), 0u) << paneText();

    // Switches what is dumped, not which component: the path set earlier is kept, so "-component"
    // can go back to it without naming it again.
    Run("watch -animation Spin");
    debugger->Update(1.0f / 60.0f);
    EXPECT_EQ(paneText(), title->DumpAnimations("Spin").c_str());
    EXPECT_STREQ(UIDebuggerState::Get().m_watchPath, ".main.title") << "the watched component stays";
    Run("watch -component");
    debugger->Update(1.0f / 60.0f);
    EXPECT_EQ(paneText(), title->DescribeMembers().c_str());

    // A path that names nothing, or that has lost its terminator, leaves the pane as it was.
    const std::string shown = paneText();
    // Set on the state directly, because the watch command refuses a path that names no component
    // and would never store this one.
    UIDebuggerState::Get().SetWatchPath(".main.gone");
    debugger->Update(1.0f / 60.0f);
    EXPECT_EQ(paneText(), shown);
    // Fills the entire buffer, leaving no zero byte to end the string.
    std::memset(UIDebuggerState::Get().m_watchPath, 'x', UIDebuggerState::kWatchPathSize);
    // A fresh capture, so the panic count covers just the update below.
    ReportCapture reports;
    debugger->Update(1.0f / 60.0f);
    EXPECT_EQ(reports.Panics(), 1u);
    EXPECT_TRUE(reports.MessageContains("missing a null-terminator"));
    EXPECT_EQ(paneText(), shown);

    Run("watch -none");
    // Checks the whole buffer, not just its first byte: a string comparison would stop at the
    // first zero and miss leftover characters.
    for (char c : UIDebuggerState::Get().m_watchPath)
    {
        ASSERT_EQ(c, 0);
    }
}

TEST_F(DebuggerTest, AWatchPathTooLongForTheRecordIsRefused)
{
    // A chain of components whose path from the root reaches 1024 characters.
    Component* parent = main;
    std::string path = ".main";
    // The chain is really built, so the refusal must come from the length and not from a missing
    // component. With a limit of 1024 the path grows 5, 48, 92, 136, then by 45 a step, and stops
    // at 1036. Putting the current length in the id makes each id different.
    while (path.size() < UIDebuggerState::kWatchPathSize)
    {
        const std::string id = "c" + std::to_string(path.size()) + std::string(40, 'x');
        parent = Add(parent, id.c_str(), "Component");
        path += "." + id;
    }
    const std::string out = Run("watch " + path);
    EXPECT_EQ(
        out.rfind("Sorry, the path exceeds the maximum number of characters. MaxLength: 1024, Length: " +
                      std::to_string(path.size()),
                  0),
        0u)
        << out;
    EXPECT_STREQ(UIDebuggerState::Get().m_watchPath, "");
}

TEST_F(DebuggerTest, TheFontSizeReachesTheThreeTexts)
{
    Run("set fontsize 12.5");
    for (ComponentText* text :
         {debugger->GetConsoleOutput(), debugger->GetConsoleInput(), debugger->GetDebugText()})
    {
        // Exact comparison works because 12.5 has an exact float representation.
        EXPECT_EQ(text->GetProperty<float>("fontSize").GetValue(), 12.5f);
    }
    // A refused value must leave the previous size in place rather than fall back to a default.
    Run("set fontsize -3");
    EXPECT_EQ(debugger->GetProperty<float>("fontSize").GetValue(), 12.5f);
    debugger->SetProperty<AsciiString>("fontName", "fontstruetype/Other.ttf");
    EXPECT_EQ(debugger->GetDebugText()->GetProperty<AsciiString>("fontName").GetValue(),
              "fontstruetype/Other.ttf");
}

TEST_F(DebuggerTest, FullScreenHidesTheOutputAndWidensThePaneUntilToggledBack)
{
    ReportCapture quiet;
    UIDebuggerState::Get().m_enabled = true;
    // Positions and sizes are set during Update, so one must run before anything is measured.
    debugger->Update(1.0f / 60.0f);
    const float w = debugger->GetWidth();
    const float h = debugger->GetHeight();
    EXPECT_EQ(w, ui->GetWorkspaceSize().x) << "the debugger covers the workspace";
    EXPECT_EQ(h, ui->GetWorkspaceSize().y);
    // The input strip takes 15 percent of the height but never less than 50: a height of 720 gives
    // 108, while 300 would give 45 and is raised to 50.
    const float input = std::max(50.0f, 0.15f * h);
    struct Layout
    {
        float paneX, paneWidth, paneHeight, consoleWidth;
        bool outputShown;
    };
    // With a width of 1280 the console and the pane get 640 each; the input is then 565 wide and
    // the 75-wide button starts at x 565.
    const Layout split = {w * 0.5f, w * 0.5f, h, w * 0.5f, true};
    // The pane takes the full width but stops above the input strip, so commands, including the
    // one that switches back, can still be typed.
    const Layout full = {0.0f, w, h - input, w, false};
    // Each pass checks one layout and then toggles, which sets up the next; the second split entry
    // proves that toggling back restores the first values exactly.
    for (const Layout& expected : {split, full, split})
    {
        ComponentText* pane = debugger->GetDebugText();
        EXPECT_EQ(pane->GetPosition().x, expected.paneX);
        EXPECT_EQ(pane->GetWidth(), expected.paneWidth);
        EXPECT_EQ(pane->GetHeight(), expected.paneHeight);
        EXPECT_EQ(debugger->GetConsole()->GetWidth(), expected.consoleWidth);
        EXPECT_EQ(debugger->GetConsoleOutput()->IsEnabled(), expected.outputShown);
        EXPECT_EQ(debugger->GetConsoleInput()->GetPosition().y, h - input);
        EXPECT_EQ(debugger->GetConsoleInput()->GetWidth(), expected.consoleWidth - 75.0f);
        EXPECT_EQ(debugger->GetConsoleEnterButton()->GetPosition().x, expected.consoleWidth - 75.0f);
        Run("fs");
        // The command only switches the mode; this update moves the components.
        debugger->Update(1.0f / 60.0f);
    }
}

TEST_F(DebuggerTest, PrintedLinesAreCutToTheBuffer)
{
    debugger->GetConsoleOutput()->SetProperty<AsciiString>("text", AsciiString());
    ReportCapture quiet;
    // Of 5000 characters 2047 survive, and the newline is added after the cut, so an overlong line
    // still ends properly and can't run into the next one.
    debugger->PrintfToConsole("%s", std::string(5000, 'a').c_str());
    EXPECT_EQ(Output(), std::string(2047, 'a') + "\n");
}

TEST_F(DebuggerTest, TheOutputKeepsItsNewestLinesAndDropsTheOldest)
{
    debugger->GetConsoleOutput()->SetProperty<AsciiString>("text", AsciiString());
    ReportCapture quiet;
    for (int i = 0; i < 10000; ++i)
    {
        debugger->PrintfToConsole("line %d", i);
    }
    std::string out = Output();
    // Each finished line ends in one newline, so counting them counts lines. Of 10000 printed,
    // 8000 to 9999 remain, which makes the limit 2000.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), std::ptrdiff_t(ComponentDebugger::kMaxConsoleLines));
    EXPECT_EQ(out.substr(0, 10), "line 8000\n");
    EXPECT_EQ(out.substr(out.size() - 10), "line 9999\n");

    // A line still being written counts as one.
    debugger->PrintToConsole("user>");
    out = Output();
    EXPECT_EQ(out.substr(0, 10), "line 8001\n");
    EXPECT_EQ(out.substr(out.size() - 15), "line 9999\nuser>");
}

namespace
{
// Used where the text has to be baked and measured, which the check of the output's position
// depends on. The destructor clears the shared debugger state; the test does the same at its
// start.
class DebuggerTextTest : public VellumTest::UITextTest
{
protected:
    ~DebuggerTextTest() override { UIDebuggerState::Get().Reset(); }
};
} // namespace

TEST_F(DebuggerTextTest, TheNewestOutputLineSitsJustAboveTheInputAndOlderOnesLeaveAtTheTop)
{
    UIDebuggerState::Get().Reset();
    UIDebuggerState::Get().m_enabled = true;
    ReportCapture quiet;
    screen->FinishLoading();
    auto* debugger = ui->CreateChildComponent(screen, "ComponentDebugger", "dbg")->Cast<ComponentDebugger>();
    ASSERT_NE(debugger, nullptr);
    ComponentText* output = debugger->GetConsoleOutput();
    ComponentText* input = debugger->GetConsoleInput();
    input->SetProperty<AsciiString>("text", AsciiString("ls"));
    // A step of 39 gives exactly two passes, 1 line and 40 lines: one that fits above the input
    // and one that doesn't.
    for (int lines = 1; lines <= 40; lines += 39)
    {
        SCOPED_TRACE(lines);
        output->SetProperty<AsciiString>("text", AsciiString());
        for (int i = 0; i < lines; ++i)
        {
            debugger->PrintfToConsole("line %d", i);
        }
        Frame();
        Frame();
        ASSERT_NE(output->GetBakedStringBox(), nullptr);
        const VellumRectangleT<float> bounds = output->GetBakedStringBox()->GetBounds();
        // The absolute value makes the height independent of which way the box's y axis runs.
        const float textHeight = std::fabs(bounds.bottom - bounds.top);
        // Guards the next check, which an empty box could also satisfy with a height near zero.
        EXPECT_GT(textHeight, 10.0f * float(lines));
        // The text's bottom edge meets the input's top edge, so the y position falls as text
        // grows. For example, a height of 720, an input of 108 and 640 of text give -28, and the
        // first lines lie above the visible area.
        EXPECT_FLOAT_EQ(output->GetPosition().y, debugger->GetHeight() - input->GetHeight() - textHeight);
        if (lines > 1)
        {
            EXPECT_LT(output->GetPosition().y, 0.0f) << "forty lines do not fit: the oldest leave at the top";
        }
        else
        {
            EXPECT_GT(output->GetPosition().y, 0.0f);
        }
    }
}
