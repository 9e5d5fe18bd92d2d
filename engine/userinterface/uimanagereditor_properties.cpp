// The editor manager's property edits and the editor's edits of event command lists and keyframe-event
// command lists: each applied to the live component and to its loaded data, so a later save keeps it.
// Everything here comes from outside the program: every lookup and index is checked before use.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/uianimation.h"
#include "engine/userinterface/uieventbase.h"
#include "engine/userinterface/uimanagereditor.h"

#include <algorithm>

namespace Vellum
{
namespace
{
// Builds a command from message arguments. A null parameter array gives a command without
// parameters whatever count says; otherwise the array must hold at least count entries.
UIEventCommand MakeCommand(const char* name, const char* const* parameters, u32 count)
{
    UIEventCommand command{AsciiString(name)};
    for (u32 i = 0; parameters != nullptr && i < count; ++i)
    {
        command.parameters.emplace_back(parameters[i]);
    }
    return command;
}
} // namespace

// Changes the loaded data first, then tells the editor, then the live component, so a refused edit
// touches neither of the other two. A null definition means the component's own loaded data. An
// edit for a SKU other than the current one is stored and sent, but the live component keeps its
// value.
void UIManagerEditor::EditProperty(Component* component, const AsciiString& name, const AsciiString& sku,
                                   AsciiString value, ComponentInstantiationDefinition* definition)
{
    if (component == nullptr)
    {
        DEBUG_PANIC("The edited property %s cannot be edited. It has no component.", name.c_str());
        return;
    }
    const AsciiString path = component->GetPathFromRoot();
    if (definition == nullptr)
    {
        definition = component->GetLoadedData();
    }
    if (definition == nullptr)
    {
        DEBUG_PANIC("The edited property %s cannot be edited. Its' component does not have its' loaded data.",
                    name.c_str());
        return;
    }
    if (!definition->HasTemplate())
    {
        DEBUG_PANIC("The edited property %s cannot be edited. Its' component loaded data does not have its' "
                    "property template.",
                    name.c_str());
        return;
    }
    if (!definition->GetTemplate()->HasPropertyDefinition(name))
    {
        DEBUG_PANIC(
            "The edited property %s cannot be edited. Its' component property template does not have the "
            "property definition.",
            name.c_str());
        return;
    }
    // Two texts are kept from here on. The editor is sent the text as it was requested, while the
    // live component gets the text read back from the definition after it was stored, so the live
    // value follows what a save would write.
    const AsciiString requested = value;
    if (!definition->SetPropertyFromText(name, requested, sku))
    {
        return; // refused, with its reason logged
    }
    value = definition->GetPropertyText(name, sku);
    if (m_comms != nullptr && IsEditorConnected())
    {
        m_comms->SendSetProperty(path.c_str(), name.c_str(), sku.c_str(), requested.c_str());
    }
    // With SKU A current, an edit for SKU B stops here: the live component shows A's values and
    // must not pick up B's.
    if (sku.Equals(GetCurrentSkuName().c_str()))
    {
        // Message 5 above told the editor; the live change must not reach it again as a change notice.
        if (!IsEditorsOwnEdit(component, name))
        {
            // Recorded before the live value is set, since a change notice raised during that call
            // has to find the entry already there. The check above keeps one entry per component
            // and property, however often the same property is edited.
            m_ownEdits.push_back(OwnEdit{component, name});
        }
        component->SetPropertyFromString(component->GetPropertyType(name), name, value);
    }
}

// Matches the component by address and the property by name, so the same property on another
// component does not count.
bool UIManagerEditor::IsEditorsOwnEdit(const Component* component, const AsciiString& property) const
{
    return std::any_of(m_ownEdits.begin(), m_ownEdits.end(), [&](const OwnEdit& edit)
                       { return edit.component == component && edit.property.Equals(property); });
}

// A null definition is reported and gives empty text, which a caller cannot tell from a property
// whose text is empty.
AsciiString UIManagerEditor::GetPropertyText(ComponentInstantiationDefinition* definition,
                                             const AsciiString& name)
{
    if (definition == nullptr)
    {
        DEBUG_PANIC("Property %s could not be retrieved.", name.c_str());
        return AsciiString();
    }
    if (definition->HasValueForSku(name, GetCurrentSkuName()))
    {
        return definition->GetPropertyTextForCurrentSku(name);
    }
    return GetSkuFallback(GetCurrentSkuName());
}

// Shared first step of the event command handlers: finds the component, its live event and its
// loaded data. The context may be used only after true; on false it can be partly filled. The
// asserts report a failed lookup, while the tests after them are what stops the edit. A null event
// name is looked up as empty text.
bool UIManagerEditor::ResolveEventEdit(const char* path, const char* eventName, EventEditContext& context)
{
    context.component = FindComponentByPath(path);
    DEBUG_ASSERT(context.component);
    if (context.component == nullptr)
    {
        return false;
    }
    context.name = AsciiString(eventName != nullptr ? eventName : "");
    context.event = context.component->GetEvent(context.name);
    DEBUG_ASSERT(context.event);
    if (context.event == nullptr)
    {
        return false;
    }
    context.definition = context.component->GetLoadedData();
    DEBUG_ASSERT(context.definition);
    return context.definition != nullptr;
}

void UIManagerEditor::HandleMessageSetEventCommand(const char* path, const char* eventName, u32 index,
                                                   const char* commandName, const char* const* parameters,
                                                   u32 count)
{
    EventEditContext edit;
    if (!ResolveEventEdit(path, eventName, edit))
    {
        return;
    }
    DEBUG_ASSERT(index < edit.event->GetCommandCount());
    if (index >= edit.event->GetCommandCount())
    {
        return;
    }
    // A reference into the live list, so the assignment below replaces the command in place. The
    // loaded data is then filled from that same command, which keeps both copies equal.
    UIEventCommand& command = edit.event->GetCommands()[index];
    command = MakeCommand(commandName, parameters, count);
    edit.definition->SetEventCommand(edit.name, index, {command.name, command.parameters});
}

// The live event and the loaded data each gain one command. The set, remove and move messages use
// a single index for both lists, so the two must keep the same length and order.
void UIManagerEditor::HandleMessageAddEventCommand(const char* path, const char* eventName)
{
    EventEditContext edit;
    if (!ResolveEventEdit(path, eventName, edit))
    {
        return;
    }
    edit.event->AddEmptyCommand();
    edit.definition->AddEventCommand(edit.name);
}

void UIManagerEditor::HandleMessageRemoveEventCommand(const char* path, const char* eventName, u32 index)
{
    EventEditContext edit;
    if (!ResolveEventEdit(path, eventName, edit))
    {
        return;
    }
    DEBUG_ASSERT(index < edit.event->GetCommandCount());
    // The result of RemoveCommand decides, not the assert above it. If the live event refuses the
    // index, the loaded data is left alone too, and the lists stay in step.
    if (!edit.event->RemoveCommand(index))
    {
        return;
    }
    // The loaded data may have no entry for this event even though the live component has the
    // event; then only the live list changes.
    if (edit.definition->GetEvents().Find(edit.name) != edit.definition->GetEvents().end())
    {
        edit.definition->RemoveEventCommand(edit.name, index);
    }
}

// Follows the same pattern as removal: the live event must accept both positions before the loaded
// data is reordered, and an event without an entry in the loaded data is moved only in the live
// list.
void UIManagerEditor::HandleMessageMoveEventCommand(const char* path, const char* eventName, u32 from, u32 to)
{
    EventEditContext edit;
    if (!ResolveEventEdit(path, eventName, edit))
    {
        return;
    }
    DEBUG_ASSERT(from < edit.event->GetCommandCount());
    DEBUG_ASSERT(to < edit.event->GetCommandCount());
    if (!edit.event->MoveCommand(from, to))
    {
        return;
    }
    if (edit.definition->GetEvents().Find(edit.name) != edit.definition->GetEvents().end())
    {
        edit.definition->MoveEventCommand(edit.name, from, to);
    }
}

// The counterpart of ResolveEventEdit for events inside an animation. On true, context.live is the
// live event and context.animation the loaded animation, and eventIndex is valid in both lists.
// The handlers rely on this and do not check eventIndex again.
bool UIManagerEditor::ResolveKeyframeEventEdit(const char* path, const char* animationName, u32 eventIndex,
                                               KeyframeEventEditContext& context)
{
    context.component = FindComponentByPath(path);
    DEBUG_ASSERT(context.component);
    if (context.component == nullptr)
    {
        return false;
    }
    const AsciiString name(animationName != nullptr ? animationName : "");
    UIAnimation* animation = context.component->FindAnimation(name);
    DEBUG_ASSERT(animation);
    if (animation == nullptr)
    {
        return false;
    }
    if (eventIndex >= animation->GetEvents().size())
    {
        DEBUG_LOG("Keyframe event %u of animation %s of %s does not exist. Ignored.", eventIndex,
                  name.c_str(), path);
        return false;
    }
    // Points at an element inside the live animation's event list, so it is good only until that
    // list changes. The handlers use it at once and do not keep it.
    context.live = &animation->GetEvents()[eventIndex].m_event;
    ComponentInstantiationDefinition* definition = context.component->GetLoadedData();
    DEBUG_ASSERT(definition);
    if (definition == nullptr || !definition->TryGetAnimation(name, context.animation))
    {
        // Missing loaded data was already reported by the assert above; the panic is for loaded
        // data that lacks the animation.
        if (definition != nullptr)
        {
            DEBUG_PANIC("Could not find animation %s for component %s.", name.c_str(), path);
        }
        return false;
    }
    // The two lists are checked separately because they can differ in length. With 3 live events
    // and 2 loaded ones, index 2 passes the first check and is refused here, before either side is
    // changed.
    if (eventIndex >= context.animation->GetKeyframeEvents().size())
    {
        DEBUG_LOG("Keyframe event %u of animation %s of %s is not in its loaded data. Ignored.", eventIndex,
                  name.c_str(), path);
        return false;
    }
    return true;
}

void UIManagerEditor::HandleMessageAddKeyframeEventCommand(const char* path, const char* animationName,
                                                           u32 eventIndex)
{
    KeyframeEventEditContext edit;
    if (!ResolveKeyframeEventEdit(path, animationName, eventIndex, edit))
    {
        return;
    }
    edit.live->SetOwner(edit.component);
    edit.live->AddEmptyCommand();
    edit.animation->AddEventCommand(eventIndex);
}

void UIManagerEditor::HandleMessageRemoveKeyframeEventCommand(const char* path, const char* animationName,
                                                              u32 eventIndex, u32 commandIndex)
{
    KeyframeEventEditContext edit;
    // The order of the two tests matters: edit.live is set only when the resolve succeeds, and the
    // short circuit keeps RemoveCommand from being called without it. A refused commandIndex also
    // returns before the loaded data is touched.
    if (!ResolveKeyframeEventEdit(path, animationName, eventIndex, edit) ||
        !edit.live->RemoveCommand(commandIndex))
    {
        return;
    }
    edit.animation->RemoveEventCommand(eventIndex, commandIndex);
}

void UIManagerEditor::HandleMessageSetKeyframeEventCommand(const char* path, const char* animationName,
                                                           u32 eventIndex, u32 commandIndex,
                                                           const char* commandName,
                                                           const char* const* parameters, u32 count)
{
    KeyframeEventEditContext edit;
    if (!ResolveKeyframeEventEdit(path, animationName, eventIndex, edit))
    {
        return;
    }
    // The resolve step covers eventIndex but knows nothing of commandIndex, so it is checked here
    // before it indexes the live command list.
    if (commandIndex >= edit.live->GetCommandCount())
    {
        DEBUG_LOG("Command %u of keyframe event %u does not exist. Ignored.", commandIndex, eventIndex);
        return;
    }
    UIEventCommand& command = edit.live->GetCommands()[commandIndex];
    command = MakeCommand(commandName, parameters, count);
    edit.animation->SetEventCommand(eventIndex, commandIndex, command);
}

void UIManagerEditor::HandleMessageMoveKeyframeEventCommand(const char* path, const char* animationName,
                                                            u32 eventIndex, u32 from, u32 to)
{
    KeyframeEventEditContext edit;
    // As in removal, the live move is tried first and the loaded data follows only if it
    // succeeded, so a refused position leaves both lists in their old order.
    if (!ResolveKeyframeEventEdit(path, animationName, eventIndex, edit) || !edit.live->MoveCommand(from, to))
    {
        return;
    }
    edit.animation->MoveEventCommand(eventIndex, from, to);
}

// Unlike the command handlers, this one edits only the loaded animation and then has the component
// refresh its live animation from the name.
void UIManagerEditor::HandleMessageKeyframeEventTime(const char* path, const char* animationName,
                                                     s32 eventIndex, u32 timeMs)
{
    AnimationEditContext edit;
    if (!ResolveAnimationEdit(path, animationName, nullptr, -1, edit))
    {
        return;
    }
    auto& events = edit.animation->GetKeyframeEvents();
    // The index arrives signed, so negative values are ruled out before the cast; -1 would
    // otherwise become 4294967295.
    if (eventIndex < 0 || u32(eventIndex) >= events.size())
    {
        DEBUG_LOG("Keyframe event %d of animation %s of %s does not exist. Ignored.", eventIndex,
                  animationName, path);
        return;
    }
    events[u32(eventIndex)].time = timeMs;
    // A new time can change the event's place. With times 100, 200 and 300, giving the first event
    // 250 puts it second once the list is in time order, so eventIndex may name another event
    // after this call and must not be used again.
    SortKeyframeEvents(*edit.animation);
    edit.component->RefreshAnimation(AsciiString(animationName));
}

void UIManagerEditor::HandleMessageDeleteAnimation(const char* path, const char* animationName)
{
    AnimationEditContext edit;
    if (!ResolveAnimationEdit(path, animationName, nullptr, -1, edit))
    {
        return;
    }
    const AsciiString name(animationName);
    // The loaded data loses the animation before the component is refreshed, so a refresh that
    // reads the loaded data no longer finds it there.
    edit.definition->DeleteAnimation(name);
    edit.component->RefreshAnimationAfterDelete(name);
}
} // namespace Vellum
