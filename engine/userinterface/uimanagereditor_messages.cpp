// The editor manager's side of the editor's selection, inspection, visibility and edit-mode messages, and the
// per-frame upload of components the editor does not know yet.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uimanagereditor.h"

#include <cstring>

namespace Vellum
{
namespace
{
// Frames a modifier counts as held after its key was last seen.
constexpr u32 kModifierHoldFrames = 2;
} // namespace

// Moves the manager's subscriptions from the old link to the new one. The order matters, because
// SubscribeEditorMessages works on whatever m_comms holds: the old link must be unsubscribed
// before the pointer is overwritten, and it must still be alive at that moment. Either side may be
// null, since subscribing or unsubscribing with no link does nothing, so passing null simply
// detaches. Passing the link already in use returns early and leaves the handlers as they are.
void UIManagerEditor::SetEditorLink(QuillUICommsBase* comms)
{
    if (comms == m_comms)
    {
        return;
    }
    SubscribeEditorMessages(false);
    m_comms = comms;
    SubscribeEditorMessages(true);
}

// One list serves both directions, so what is added on attach is what is removed on detach. A new
// message needs a single line here; adding a handler elsewhere would leave it registered on a link
// the manager has already let go.
void UIManagerEditor::SubscribeEditorMessages(bool subscribe)
{
    if (m_comms == nullptr)
    {
        return;
    }
    // The event is taken by reference because the link's own event object has to change; a copy
    // would take the handler and then vanish. Both parameters are generic since the events and
    // handlers differ in their argument lists.
    auto bind = [this, subscribe](auto& event, auto method)
    {
        if (subscribe)
            event.Add(this, method);
        else
            event.Remove(this, method);
    };
    bind(m_comms->OnMessageCustom, &UIManagerEditor::HandleMessageCustom);
    bind(m_comms->OnMessageSetComponentSelected, &UIManagerEditor::OnEditorSelectComponent);
    bind(m_comms->OnMessageClearSelection, &UIManagerEditor::OnEditorClearSelection);
    bind(m_comms->OnMessageSetEditMode, &UIManagerEditor::OnEditorSetEditMode);
    bind(m_comms->OnMessageSetCurrentComponent, &UIManagerEditor::OnEditorInspectComponent);
    bind(m_comms->OnMessageSetComponentSelectable, &UIManagerEditor::OnEditorSetComponentVisible);
    bind(m_comms->OnMessageSetSelectedComponents, &UIManagerEditor::OnEditorReplaceSelection);
    bind(m_comms->OnMessageSetParentWindow, &UIManagerEditor::OnEditorSetParentWindow);
    bind(m_comms->OnMessageDisplayScreen, &UIManagerEditor::OnEditorDisplayScreen);
    bind(m_comms->OnMessageMoveComponent, &UIManagerEditor::OnEditorMoveComponent);
    bind(m_comms->OnMessageReparentComponent, &UIManagerEditor::OnEditorRenameComponent);
    bind(m_comms->OnMessageReorderComponent, &UIManagerEditor::OnEditorReorderComponent);
    bind(m_comms->OnMessageAddComponent, &UIManagerEditor::CreateComponentFromTemplate);
    bind(m_comms->OnMessageSetProperty, &UIManagerEditor::SetPropertyFromEditor);
    bind(m_comms->OnMessagePaste, &UIManagerEditor::PasteComponentsFromEditor);
    bind(m_comms->OnMessageCopy, &UIManagerEditor::OnEditorCopy);
    bind(m_comms->OnMessageCut, &UIManagerEditor::OnEditorCut);
    bind(m_comms->OnMessageAnimationPlay, &UIManagerEditor::ToggleAnimationFromEditor);
    bind(m_comms->OnMessageAnimationRename, &UIManagerEditor::RenameAnimationFromEditor);
    bind(m_comms->OnMessageKeyframeSetValue, &UIManagerEditor::SetKeyframeValueFromEditor);
    bind(m_comms->OnMessageAnimationAdd, &UIManagerEditor::AddAnimationFromEditor);
    bind(m_comms->OnMessageAnimationChangeSku, &UIManagerEditor::ChangeAnimationSkuFromEditor);
    bind(m_comms->OnMessageAnimationSeek, &UIManagerEditor::ShowAnimationAtTime);
    bind(m_comms->OnMessageAnimationSetParameter, &UIManagerEditor::SetAnimationAttributeFromEditor);
    bind(m_comms->OnMessageKeyframeMove, &UIManagerEditor::MoveKeyframeFromEditor);
    bind(m_comms->OnMessageKeyframeSetParameter, &UIManagerEditor::SetKeyframeParameterFromEditor);
    bind(m_comms->OnMessageKeyframeAdd, &UIManagerEditor::AddKeyframeFromEditor); // 35 and 36
    bind(m_comms->OnMessageKeyframeRemove, &UIManagerEditor::RemoveKeyframeFromEditor);
    bind(m_comms->OnMessageAnimationEventAdd, &UIManagerEditor::AddKeyframeEventFromEditor);
    bind(m_comms->OnMessageAnimationEventRemove, &UIManagerEditor::RemoveKeyframeEventFromEditor);
    bind(m_comms->OnMessageAnimationEventSetTime, &UIManagerEditor::HandleMessageKeyframeEventTime);
    bind(m_comms->OnMessageAnimationRemove, &UIManagerEditor::HandleMessageDeleteAnimation);
    bind(m_comms->OnMessageEventCommandSet, &UIManagerEditor::HandleMessageSetEventCommand);
    bind(m_comms->OnMessageEventCommandAdd, &UIManagerEditor::HandleMessageAddEventCommand);
    bind(m_comms->OnMessageEventCommandRemove, &UIManagerEditor::HandleMessageRemoveEventCommand);
    bind(m_comms->OnMessageEventCommandMove, &UIManagerEditor::HandleMessageMoveEventCommand);
    bind(m_comms->OnMessageAnimationEventCommandAdd, &UIManagerEditor::HandleMessageAddKeyframeEventCommand);
    bind(m_comms->OnMessageAnimationEventCommandRemove,
         &UIManagerEditor::HandleMessageRemoveKeyframeEventCommand);
    bind(m_comms->OnMessageAnimationEventCommandSet, &UIManagerEditor::HandleMessageSetKeyframeEventCommand);
    bind(m_comms->OnMessageAnimationEventCommandMove,
         &UIManagerEditor::HandleMessageMoveKeyframeEventCommand);
    bind(m_comms->OnMessageSaveAll, &UIManagerEditor::SaveAllScreensToEditor);
    bind(m_comms->OnMessageFileData, &UIManagerEditor::OnFileContents);
    bind(m_comms->OnMessageFileSaved, &UIManagerEditor::OnFileSaved);
    bind(m_comms->OnMessageSaveUnsavedChanges, &UIManagerEditor::OnSaveUnsavedChangesAnswer);
    bind(m_comms->OnMessageDeleteComponent, &UIManagerEditor::OnEditorDeleteComponent);
    bind(m_comms->OnMessagePreviewScreen, &UIManagerEditor::OnEditorPreviewTemplate);
    bind(m_comms->OnMessageSetAspectRatio, &UIManagerEditor::HandleMessageResolution);
    bind(m_comms->OnMessageScreenSave, &UIManagerEditor::HandleMessageScreenSave);
    bind(m_comms->OnMessageChangeSku, &UIManagerEditor::HandleMessageChangeSku);
    bind(m_comms->OnMessageScreenNew, &UIManagerEditor::HandleMessageScreenNew);
    bind(m_comms->OnMessageEmptyNoticeA, &UIManagerEditor::IgnoreEditorMessage<>);
    bind(m_comms->OnMessageEmptyNoticeB, &UIManagerEditor::IgnoreEditorMessage<>);
    // Heard, with nothing to do: what the game itself sends.
    auto ignore = [this, subscribe]<template <typename...> class E, typename... A>(E<A...>& event)
    {
        // The argument types A are deduced from the event itself, so the matching instance of
        // IgnoreEditorMessage is chosen without spelling out its signature. Add and Remove must
        // name the same instance for the removal to find its handler.
        if (subscribe)
            event.Add(this, &UIManagerEditor::IgnoreEditorMessage<A...>);
        else
            event.Remove(this, &UIManagerEditor::IgnoreEditorMessage<A...>);
    };
    ignore(m_comms->OnMessagePropertyChanged);
    ignore(m_comms->OnMessageProjectInfo);
    ignore(m_comms->OnMessageScreenDisplayed);
    ignore(m_comms->OnMessageAnimationStopped);
    ignore(m_comms->OnMessageAnimationTime);
    ignore(m_comms->OnMessageCallbackAdded);
    ignore(m_comms->OnMessageCallbackRemoved);
}

// Turns a path from the editor into a live component. A missing root, a null path and an empty
// path all give null, as an unresolved lookup does, so callers need just one null check and may
// pass message text straight in.
Component* UIManagerEditor::FindComponentByPath(const char* path)
{
    Component* root = GetRoot();
    if (root == nullptr || path == nullptr || path[0] == '\0')
    {
        return nullptr;
    }
    return root->GetComponent(AsciiString(path));
}

void UIManagerEditor::OnEditorSelectComponent(const char* path, bool selected)
{
    if (Component* component = FindComponentByPath(path))
    {
        SetSelected(component, selected);
    }
}

void UIManagerEditor::OnEditorClearSelection()
{
    ClearSelection();
}

void UIManagerEditor::OnEditorSetEditMode(bool on)
{
    SetEditMode(on);
}

// The text "$NULL$" is the editor's way of saying that nothing is inspected, so it is tested
// before the path lookup. A null, empty or unknown path is different: it changes nothing, and the
// previously inspected component stays.
void UIManagerEditor::OnEditorInspectComponent(const char* path)
{
    if (path != nullptr && std::strcmp(path, "$NULL$") == 0)
    {
        SetInspectedComponent(nullptr);
    }
    else if (Component* component = FindComponentByPath(path))
    {
        SetInspectedComponent(component);
    }
}

void UIManagerEditor::OnEditorSetComponentVisible(const char* path, bool visible)
{
    if (Component* component = FindComponentByPath(path))
    {
        SetComponentVisible(component, visible);
    }
}

// Rebuilds the selection from scratch in the order the editor sent it, so an empty list just
// clears it. Paths that cannot be resolved are logged and skipped without giving up the rest.
void UIManagerEditor::OnEditorReplaceSelection(const std::vector<AsciiString>& paths)
{
    // The pending drag group is flushed while the old selection is still in place; after the clear
    // below, that selection is gone.
    FlushPendingDragGroup();
    m_selection.clear();
    bool unknown = false;
    for (const AsciiString& path : paths)
    {
        Component* component = FindComponentByPath(path.c_str());
        if (component == nullptr)
        {
            DEBUG_LOG("Could not find component '%s'", path.c_str());
            unknown = true;
            continue;
        }
        // The same rules as the editor's single selections: no component twice, none below another.
        bool removedBelow = false;
        AddToSelection(component, removedBelow);
    }
    // The editor believes every path it sent is selected. If it sent A, X and B and X does not
    // exist, the selection is built without X and sent back so that both sides agree. When all
    // paths resolve, no reply is sent.
    if (unknown)
    {
        SendSelectionToEditor();
    }
}

// The frame's order is: unknown components go up, then the comms update runs, then deferred
// commands, then the drag. The drag step therefore works on the components as the deferred
// commands left them.
void UIManagerEditor::OnUpdate(float dt)
{
    (void)dt;
    // The tests run left to right, and the upload relies on both earlier ones: it uses m_comms and
    // dereferences the component it is given. The selection is sent again only after an upload,
    // since the editor may just have learned of a component that is in it.
    if (IsEditorConnected() && GetRoot() != nullptr && UploadUnknownComponents(GetRoot()))
    {
        SendSelectionToEditor();
    }
    UpdateEditorComms(UECT_NONE, nullptr);
    RunDeferredEditCommands();
    UpdateEditModeDrag();
    // The loop goes over pointers so that the decrement reaches the members themselves. The test
    // for zero keeps these unsigned counters from wrapping round to a huge value, which would
    // leave a modifier held almost for ever.
    for (u32* held : {&m_ctrlHeld, &m_altHeld, &m_shiftHeld})
    {
        if (*held != 0)
        {
            --*held;
        }
    }
    m_ctrlUp = m_ctrlHeld == 0;
}

// Only refreshes the counters of held keys; a false argument clears nothing, and a release shows
// by the counter running out in OnUpdate. With a hold of 2, the first update after the last call
// leaves 1 and Ctrl still counts as held; the second leaves 0 and m_ctrlUp becomes true.
void UIManagerEditor::NoteModifiersHeld(bool ctrl, bool shift, bool alt)
{
    if (ctrl)
        m_ctrlHeld = kModifierHoldFrames;
    if (shift)
        m_shiftHeld = kModifierHoldFrames;
    if (alt)
        m_altHeld = kModifierHoldFrames;
    m_ctrlUp = m_ctrlHeld == 0;
}

// Returns whether anything was uploaded. The walk stops at the first unknown component on a branch
// and does not visit its children in this pass, but goes on through its siblings. The component
// must not be null and m_comms must be set.
bool UIManagerEditor::UploadUnknownComponents(Component* component)
{
    if (!component->IsKnownToEditor())
    {
        DEBUG_LOG("Synching Component \"%s\"", component->GetPathFromRoot().c_str());
        component->UploadToEditor(m_comms);
        return true;
    }
    bool uploaded = false;
    for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // The recursive call stands first on purpose. Written the other way round, the short
        // circuit would skip every remaining sibling after the first upload.
        uploaded = UploadUnknownComponents(child) || uploaded;
    }
    return uploaded;
}
} // namespace Vellum
