// The on-screen UI console: a panel on the left with the scrolling output, a one-line command input and an
// "enter" button, and a pane on the right that shows, every frame, a dump of the watched component. Typed
// commands walk the live component tree like folders ("ls", "cd"), pick the watched component ("watch"),
// change the font size ("set") and switch the pane to full screen ("fs"); "help" lists them. Component
// paths are the manager's: "." is the UI root, ".screen.child" a component under it.
//
// The debugger works only while UIDebuggerState's enabled flag is set (the UI manager shows its screen then).
// The watched path lives in that shared record, so it survives the screen being removed and shown again.
// Main thread only.
#pragma once

#include "engine/userinterface/components/componentdebuggersettings.h"
#include "engine/userinterface/componentvisual.h"

#include <string>
#include <vector>

namespace Vellum
{
class ComponentQuad;
class ComponentText;

class ComponentDebugger : public ComponentVisual
{
public:
    static constexpr u32 kPrintBufferSize = 2048;
    // The output text keeps this many of its newest lines; older ones are dropped as new ones come.
    static constexpr u32 kMaxConsoleLines = 2000;
    static constexpr u32 kEnterKey = 29;

    ComponentDebugger();
    ~ComponentDebugger() override;

    static const ComponentType& GetStaticType();

    // The visual's step; while enabled: sized to the workspace, output scrolled so its newest line sits on
    // the input, the watch pane refreshed.
    void Update(float dt) override;
    // Finds or makes the children (see the class comment) and binds the input's Enter and the button.
    void OnInstantiated() override;
    // Sized to the workspace, the command input focused, the fonts handed to the three texts.
    void OnFinishedLoading() override;
    // Size changes lay out again; font changes reach the three texts.
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override;
    void UpdateLayout() override;

    // Runs the command input's text as a command line (echoed first), then clears the input.
    void SubmitCommandLine();
    // Runs one command (tokens[0] the name, any case).
    void OnCommandEntered(const char* const* tokens, u32 count);
    // Appends text as it stands to the output, echoed to the debug output; the output then keeps its last
    // kMaxConsoleLines lines.
    void PrintToConsole(const char* text);
    // One line: the formatted text, cut at kPrintBufferSize - 1 characters, then "\n".
    template <typename... Args> void PrintfToConsole(const char* format, const Args&... args)
    {
        PrintLine(FormatPrintf(format, args...));
    }
    // The path made absolute against the current path.
    AsciiString ResolvePath(const AsciiString& path) const;
    // Position (0, 0, 0) and the UI manager's workspace size.
    void FitToWorkspace();

    // The settings file's profiling items through AddProfileItem (logs when done).
    void CmdAddDefaults();
    // The same, and the maximum number of profiled frames from the file.
    void CmdLoadSettings();
    // Reads the settings file; 0, or -1 (reported) with the defaults when it cannot be read.
    s32 LoadSettings(ComponentDebuggerSettings& settings);
    // Profiling is not part of this build: does nothing.
    void AddProfileItem(const AsciiString& name) { (void)name; }
    void HidePanes();
    void ShowPanes();

    // The shared record's layer, name, enabled flag and watch path from the settings file, when there is one
    // (a damaged file is reported and changes nothing). Whether a file was applied.
    static bool ApplySettingsFile(const char* path = ComponentDebuggerSettings::kDefaultPath);
    // The shared record's values written to the settings file (replaced whole, never half-written).
    static bool SaveSettingsFile(const char* path = ComponentDebuggerSettings::kDefaultPath);

    const AsciiString& GetCurrentPath() const { return m_currentPath; }
    s32 GetWatchMode() const { return m_watchMode; }
    const AsciiString& GetWatchAnimation() const { return m_watchAnimation; }
    bool IsFullScreen() const { return bool(m_fullScreen); }
    u32 GetMaxProfileFrames() const { return m_maxProfileFrames; }
    ComponentText* GetDebugText() const { return m_debugText; }
    ComponentVisual* GetConsole() const { return m_console; }
    ComponentText* GetConsoleOutput() const { return m_consoleOutput; }
    // A "ComponentTextInput" (a plain text when that type is not available).
    ComponentText* GetConsoleInput() const { return m_consoleInput; }
    // A "ComponentButton" (a plain visual when that type is not available).
    ComponentVisual* GetConsoleEnterButton() const { return m_consoleEnterBtn; }
    // The command input's current line.
    AsciiString GetInputLine() const;

private:
    void PrintLine(std::string text);
    void CmdWatch(const char* const* tokens, u32 count);
    void CmdList();
    void CmdChangeDirectory(const char* const* tokens, u32 count);
    void CmdSet(const char* const* tokens, u32 count);
    void CmdHelp(const char* const* tokens, u32 count);
    void PrintSetUsage();
    void RefreshWatchPane();
    void ApplyFonts();
    void ClearInput();

    // Finds the child id under parent when it is of typeName (or of fallbackType when typeName has no
    // builder), else makes it; the child refuses deletion and renaming.
    Component* FindOrMakeChild(Component* parent, const char* id, const char* typeName,
                               const char* fallbackType);
    void OnInputKey(Component* sender, const u32& key, bool& handled);
    void OnEnterPressed(Component* sender, bool& handled);
    void OnInputFocusGained(Component* sender, bool& handled);
    void OnInputFocusLost(Component* sender, bool& handled);
    void OnKeyboardText(const char* text);
    // Whether the input is a plain text that this console edits through the keyboard itself.
    bool EditsInputItself() const;
    void StopEditingInput();

    ComponentText* m_debugText = nullptr; // the children are owned by the tree
    ComponentVisual* m_console = nullptr;
    ComponentQuad* m_consoleBg = nullptr;
    ComponentText* m_consoleOutput = nullptr;
    ComponentText* m_consoleInput = nullptr;
    ComponentQuad* m_consoleInputBg = nullptr;
    ComponentVisual* m_consoleEnterBtn = nullptr;
    AsciiString m_currentPath;
    s32 m_watchMode = 0; // 0 the component's description, 1 one of its animations
    AsciiString m_watchAnimation;
    UIPropertyRef<AsciiString> m_fontName;
    UIPropertyRef<float> m_fontSize;
    u32 m_maxProfileFrames = ComponentDebuggerSettings::kDefaultMaxFrames;
    std::vector<void*> m_profileItems; // unused while profiling is not built
    Bool32 m_fullScreen = false;
    bool m_editingInput = false; // the keyboard edits the plain-text input for this console
};
} // namespace Vellum
