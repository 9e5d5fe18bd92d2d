// The UI console's command line: splitting, the commands and their messages.
#include "engine/userinterface/components/componentdebugger.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/uidebuggerstate.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Vellum
{
void ComponentDebugger::SubmitCommandLine()
{
    const AsciiString line = GetInputLine();
    if (line.IsEmpty())
    {
        return;
    }
    PrintToConsole("user>");
    PrintToConsole(line.c_str());
    PrintToConsole("\n");

    // Only the space separates: every run of other characters is one token.
    std::vector<char> buffer(line.c_str(), line.c_str() + line.Length() + 1);
    std::vector<const char*> tokens;
    bool inToken = false;
    for (char& c : buffer)
    {
        if (c == ' ')
        {
            c = 0;
            inToken = false;
        }
        else if (c != 0 && !inToken)
        {
            tokens.push_back(&c);
            inToken = true;
        }
    }
    if (!tokens.empty())
    {
        OnCommandEntered(tokens.data(), u32(tokens.size()));
    }
    ClearInput();
}

void ComponentDebugger::OnCommandEntered(const char* const* tokens, u32 count)
{
    if (count == 0 || tokens == nullptr)
    {
        return;
    }
    DebugPrintf("OnCommandEntered> Params begin:\n");
    for (u32 i = 0; i < count; ++i)
    {
        DebugPrintf("  Param %u: \"%s\"\n", i, tokens[i]);
    }
    DebugPrintf("OnCommandEntered> Params end.\n");

    const AsciiString command(tokens[0]);
    if (command.EqualsNoCase("watch"))
    {
        CmdWatch(tokens, count);
    }
    else if (command.EqualsNoCase("ls"))
    {
        CmdList();
    }
    else if (command.EqualsNoCase("cd"))
    {
        CmdChangeDirectory(tokens, count);
    }
    else if (command.EqualsNoCase("set"))
    {
        CmdSet(tokens, count);
    }
    else if (command.EqualsNoCase("profile"))
    {
        PrintfToConsole(
            "Sorry, profiling is not enabled on this build. Please enable profiling, and try again.");
    }
    else if (command.EqualsNoCase("fs"))
    {
        m_fullScreen = !bool(m_fullScreen);
        InvalidateLayout();
    }
    else if (command.EqualsNoCase("help"))
    {
        CmdHelp(tokens, count);
    }
    else
    {
        PrintfToConsole("Sorry, command not recognized: %s", tokens[0]);
    }
}

AsciiString ComponentDebugger::ResolvePath(const AsciiString& path) const
{
    if (path.Equals("."))
    {
        return m_currentPath;
    }
    if (path.StartsWith(".", 1))
    {
        return path;
    }
    if (m_currentPath.Equals("."))
    {
        return AsciiString(".") + path;
    }
    return m_currentPath + "." + path;
}

void ComponentDebugger::CmdWatch(const char* const* tokens, u32 count)
{
    UIDebuggerState& state = UIDebuggerState::Get();
    if (count == 1)
    {
        PrintfToConsole("Sorry, no component appears specified.");
        PrintfToConsole("usage:");
        PrintfToConsole("  watch <componentPath>");
        PrintfToConsole("    componentPath - The path to the component you wish to inspect.");
        PrintfToConsole("");
        return;
    }
    const AsciiString argument(tokens[1]);
    if (argument.EqualsNoCase("-none"))
    {
        std::memset(state.m_watchPath, 0, sizeof(state.m_watchPath));
        PrintfToConsole("watch cleared.");
        return;
    }
    if (argument.EqualsNoCase("-animation"))
    {
        m_watchMode = 1;
        if (count > 2)
        {
            m_watchAnimation = AsciiString(tokens[2]);
            PrintfToConsole("watch Animation mode. Animation: \"%s\"", tokens[2]);
        }
        else
        {
            m_watchAnimation = AsciiString();
            PrintfToConsole("watch Animation mode.");
        }
        return;
    }
    if (argument.EqualsNoCase("-component"))
    {
        PrintfToConsole("watch Component mode.");
        m_watchMode = 0;
        return;
    }
    const AsciiString path = ResolvePath(argument);
    if (UserInterfaceManager::GetInstance()->GetComponent(path) == nullptr)
    {
        PrintfToConsole("Sorry, could not find component \"%s\"", path.c_str());
        return;
    }
    if (path.Length() >= UIDebuggerState::kWatchPathSize)
    {
        PrintfToConsole("Sorry, the path exceeds the maximum number of characters. MaxLength: %u, Length: "
                        "%u\nPathStr: \"%s\"",
                        UIDebuggerState::kWatchPathSize, path.Length(), path.c_str());
        return;
    }
    state.SetWatchPath(path.c_str());
    PrintfToConsole("Watching component %s", path.c_str());
}

void ComponentDebugger::CmdList()
{
    PrintfToConsole("Current path: %s", m_currentPath.c_str());
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    Component* listed = m_currentPath.IsEmpty() || m_currentPath.Equals(".")
                            ? ui->GetRoot()
                            : ui->GetComponent(m_currentPath);
    if (listed == nullptr)
    {
        PrintfToConsole("Sorry, the component at path '%s' no longer exists.", m_currentPath.c_str());
        return;
    }
    PrintfToConsole("  <root          >   .");
    PrintfToConsole("  <parent        >  ..");
    u32 children = 0;
    for (Component* child = listed->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        const AsciiString type = child->GetTypeInfo()->GetName().Justify(14, AsciiString::kJustifyLeft);
        PrintfToConsole("  <%s>  %s", type.c_str(), child->GetId().c_str());
        ++children;
    }
    PrintfToConsole("Current path: %s, child node count: %u", m_currentPath.c_str(), children);
}

void ComponentDebugger::CmdChangeDirectory(const char* const* tokens, u32 count)
{
    if (count < 2 || std::strcmp(tokens[1], ".") == 0)
    {
        PrintfToConsole("Current path: %s", m_currentPath.c_str());
        return;
    }
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    if (std::strcmp(tokens[1], "..") == 0)
    {
        if (m_currentPath.IsEmpty() || m_currentPath.Equals("."))
        {
            m_currentPath = ".";
            PrintfToConsole("Current path: %s", m_currentPath.c_str());
            return;
        }
        Component* current = ui->GetComponent(m_currentPath);
        if (current == nullptr)
        {
            PrintfToConsole("Sorry, the component '%s' no longer exists.", m_currentPath.c_str());
            return;
        }
        Component* parent = current->GetParent();
        if (parent == nullptr)
        {
            PrintfToConsole("Sorry, the component '%s' does not have a parent.", m_currentPath.c_str());
            return;
        }
        // The screens' parent is the root, which has no path of its own.
        m_currentPath = parent == ui->GetRoot() ? AsciiString(".") : parent->GetPathFromRoot();
        PrintfToConsole("Current path: %s", m_currentPath.c_str());
        return;
    }
    if (std::strcmp(tokens[1], "\\") == 0)
    {
        m_currentPath = ".";
        PrintfToConsole("Current path: %s", m_currentPath.c_str());
        return;
    }
    const AsciiString path = ResolvePath(AsciiString(tokens[1]));
    Component* found = ui->GetComponent(path);
    if (found == nullptr)
    {
        PrintfToConsole("Sorry, path not found: %s", path.c_str());
        return;
    }
    m_currentPath = found == ui->GetRoot() ? AsciiString(".") : found->GetPathFromRoot();
    PrintfToConsole("cdir to %s", m_currentPath.c_str());
}

void ComponentDebugger::PrintSetUsage()
{
    PrintfToConsole("usage: set <property> <value>");
    PrintfToConsole("       eg:");
    PrintfToConsole("       set fontSize 5        Sets the console font size to 5.");
}

void ComponentDebugger::CmdSet(const char* const* tokens, u32 count)
{
    if (count == 1)
    {
        PrintfToConsole("set command with no parameters.");
        PrintSetUsage();
        return;
    }
    if (count != 3)
    {
        PrintSetUsage();
        return;
    }
    PrintfToConsole("set property %s to %s", tokens[1], tokens[2]);
    if (!AsciiString(tokens[1]).EqualsNoCase("fontsize"))
    {
        PrintfToConsole("Sorry, unrecognized property '%s'.", tokens[1]);
        PrintfToConsole("Available properties:");
        PrintfToConsole("  fontsize");
        PrintSetUsage();
        return;
    }
    const double value = std::atof(tokens[2]);
    // The comparison refuses NaN as well.
    if (!(value > 0.0001) || !(value < 1.0e6))
    {
        PrintfToConsole("Sorry, cannot set font size to %s. Value must be numeric and greater than zero.",
                        tokens[2]);
        PrintSetUsage();
        return;
    }
    m_fontSize.SetValue(float(value));
}

void ComponentDebugger::CmdHelp(const char* const* tokens, u32 count)
{
    if (count > 1)
    {
        PrintfToConsole("Sorry, the documentation for command '%s' has not been written yet.", tokens[1]);
        return;
    }
    PrintfToConsole("Available commands:");
    PrintfToConsole("watch  - Watch the specified component in the right-hand window.");
    PrintfToConsole("ls     - List the contents of the current component.");
    PrintfToConsole("cd     - Change directory to the specified component path.");
    PrintfToConsole("set    - Set an environment property.");
    PrintfToConsole("profile- Profile the UI (not enabled on this build).");
    PrintfToConsole("help   - Shows this screen.");
    PrintfToConsole("fs     - Toggles the text output full-screen mode.");
}
} // namespace Vellum
