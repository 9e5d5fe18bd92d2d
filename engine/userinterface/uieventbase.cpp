// The event script interpreter.
#include "engine/userinterface/uieventbase.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <cstring>

namespace Vellum
{
namespace
{
// Exact comparison with a keyword, without hashing the keyword on every command.
template <size_t N>
bool IsKeyword(const AsciiString& name, const char (&keyword)[N])
{
    return name.Length() == N - 1 && std::memcmp(name.c_str(), keyword, N - 1) == 0;
}

// Applies a keyword to the state; false when the name is no keyword. "exit" is applied but not counted as
// handled, so the caller's stop check ends the script when it was met in the run state.
bool ApplyKeyword(const AsciiString& name, s32& state)
{
    if (IsKeyword(name, "else"))
    {
        state = state == UIEventBase::kScriptRun ? UIEventBase::kScriptSkip : UIEventBase::kScriptRun;
        return true;
    }
    if (IsKeyword(name, "endif"))
    {
        if (state == UIEventBase::kScriptSkip)
        {
            state = UIEventBase::kScriptRun;
        }
        return true;
    }
    if (IsKeyword(name, "exit"))
    {
        if (state == UIEventBase::kScriptRun)
        {
            state = UIEventBase::kScriptStop;
        }
    }
    return false;
}
} // namespace

bool UIEventBase::Fire()
{
    s32 state = kScriptRun;
    for (const UIEventCommand& command : m_commands)
    {
        if (ApplyKeyword(command.name, state))
        {
            continue;
        }
        if (state == kScriptRun)
        {
            state = InvokeUICallback(m_owner, command.name, command.parameters);
            if (state != kScriptRun && state != kScriptSkip && state != kScriptStop)
            {
                DEBUG_LOG("UIEventBase::Fire> Sorry, UI callback '%s' answered %d, which is no script state; "
                          "the script runs on.",
                          command.name.c_str(), state);
                state = kScriptRun;
            }
        }
        if (state == kScriptStop)
        {
            return false;
        }
    }
    return true;
}
bool UIEventBase::RemoveCommand(u32 index)
{
    if (index >= m_commands.size())
    {
        return false;
    }
    m_commands.erase(m_commands.begin() + index);
    return true;
}

bool UIEventBase::InsertCommand(u32 index, const UIEventCommand& command)
{
    if (index > m_commands.size())
    {
        return false;
    }
    m_commands.insert(m_commands.begin() + index, command);
    return true;
}

bool UIEventBase::MoveCommand(u32 from, u32 to)
{
    if (from >= m_commands.size() || to >= m_commands.size())
    {
        return false;
    }
    const UIEventCommand moved = m_commands[from];
    m_commands.erase(m_commands.begin() + from);
    m_commands.insert(m_commands.begin() + to, moved);
    return true;
}
} // namespace Vellum
