// The script half of a component's named event: a list of commands, each run through the UI callback of its
// name with the event's owner, with the keywords "else", "endif" and "exit" for branching and stopping. A
// bare UIEventBase also serves as an animation's keyframe event; UIEvent (uievent.h) adds code listeners
// that run only when the script runs to its end.
//
// Script states, as a callback answers them: 0 run on, 1 skip the following commands up to the next "else"
// or "endif" (no nesting: the first one met ends the skipping), 2 stop (Fire returns false).
#pragma once

#include "engine/types/basictypes.h"
#include "engine/userinterface/uieventcommand.h"

#include <vector>

namespace Vellum
{
class Component;

class UIEventBase
{
public:
    enum ScriptState : s32
    {
        kScriptRun = 0,
        kScriptSkip = 1,
        kScriptStop = 2,
    };

    UIEventBase() = default;
    virtual ~UIEventBase() = default;

    // Runs the script from its first command in the run state; true when it ran to its end, false when a
    // callback or "exit" stopped it. Callbacks must not change this event's command list.
    virtual bool Fire();

    // The component handed to every callback the script runs; not owned. Null runs them with no component.
    void SetOwner(Component* owner) { m_owner = owner; }
    Component* GetOwner() const { return m_owner; }
    // What queued this event (an animation); the UI manager drops queued events by it. Null: nothing.
    void SetSource(const void* source) { m_source = source; }
    const void* GetSource() const { return m_source; }

    // Appends a copy of the command.
    void AddCommand(const UIEventCommand& command) { m_commands.push_back(command); }
    // Drops every command (a reload replaces the script).
    void ClearCommands() { m_commands.clear(); }
    u32 GetCommandCount() const { return u32(m_commands.size()); }
    const std::vector<UIEventCommand>& GetCommands() const { return m_commands; }
    std::vector<UIEventCommand>& GetCommands() { return m_commands; }
    // The editor's edits of the list. Appends the editor's placeholder command "~EMPTY~" without parameters.
    void AddEmptyCommand() { m_commands.push_back(UIEventCommand(AsciiString("~EMPTY~"))); }
    // An index outside the list (for InsertCommand: beyond its end) changes nothing and gives false.
    bool RemoveCommand(u32 index);
    // Before the command at index; index equal to the count appends.
    bool InsertCommand(u32 index, const UIEventCommand& command);
    // The command at from ends up at position to of the list.
    bool MoveCommand(u32 from, u32 to);

private:
    std::vector<UIEventCommand> m_commands; // in execution order
    Component* m_owner = nullptr;
    const void* m_source = nullptr; // compared only, never dereferenced
};
} // namespace Vellum
