// Edit mode's pointer and the editor's keys: picking and cycling through the components under the pointer,
// dragging and nudging the selection, resizing, deleting, copying, cutting and pasting, undo and redo, and
// the debugger key.
#include "engine/debug/debugreport.h"
#include "engine/input/keycodes.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentlifeundo.h"
#include "engine/userinterface/editorundogroup.h"
#include "engine/userinterface/propertychangeundo.h"
#include "engine/userinterface/uicomponenttransform.h"
#include "engine/userinterface/uidebuggerstate.h"
#include "engine/userinterface/uiinputsummary.h"
#include "engine/userinterface/uimanagereditor.h"
#include "engine/userinterface/uipropertytype.h"

#include <cmath>

namespace Vellum
{
// Where the drag's press happened. It decides the axis of a Shift drag and, at release, whether
// the drag ended where it began.
Vector2T<float> UIManagerEditor::s_dragStart(0.0f, 0.0f);
// The point up to which the selection has followed the drag. Under Shift it can differ from the
// pointer.
Vector2T<float> UIManagerEditor::s_dragLast(0.0f, 0.0f);
Vector2T<float> UIManagerEditor::s_previousPress(0.0f, 0.0f);
// Armed by a press that picks or cycles and by a drag released where it began; a pointer move too
// far from the previous press disarms it. While armed, a press on the selection cycles instead of
// starting a drag.
bool UIManagerEditor::s_repeatPick = false;
bool UIManagerEditor::s_dragging = false;
bool UIManagerEditor::s_havePreviousPress = false;

namespace
{
// A press within this distance of the previous one (squared, strictly) may cycle the selection.
constexpr float kRepeatDistanceSquared = 2.5f * 2.5f;
constexpr float kNudgeStep = 1.0f;
constexpr float kHeldNudgeStep = 2.0f;
constexpr float kResizeStep = 1.0f;

// Prefab data and template parts are left out, since they are edited through their owner. The test
// for null data must stay ahead of IsPrefab.
bool IsPickable(const Component* component)
{
    const ComponentInstantiationDefinition* data = component->GetLoadedData();
    return component->IsEnabled() && component->IsEditorVisible() && !component->IsFromTemplate() &&
           data != nullptr && !data->IsPrefab();
}

// The arrow key's unit step: up and down in UI space (y grows downwards), left and right.
bool ArrowStep(u32 code, Vector3T<float>& step)
{
    switch (code)
    {
    case KC_UP:
        step = Vector3T<float>(0.0f, -1.0f, 0.0f);
        return true;
    case KC_LEFT:
        step = Vector3T<float>(-1.0f, 0.0f, 0.0f);
        return true;
    case KC_RIGHT:
        step = Vector3T<float>(1.0f, 0.0f, 0.0f);
        return true;
    case KC_DOWN:
        step = Vector3T<float>(0.0f, 1.0f, 0.0f);
        return true;
    default:
        // The step is left untouched for other keys, so callers may use it only after a true
        // result.
        return false;
    }
}
} // namespace

// Returns true for each call in edit mode, even when the input changed nothing, and false outside
// it. Presses and releases are handled here; the movement between them is applied by
// UpdateEditModeDrag.
bool UIManagerEditor::HandleInputEditMode(const UIInputSummary& summary)
{
    if (!m_editMode)
    {
        return false;
    }
    if (Component* holder = GetFocusHolder())
    {
        ReleaseFocus(holder);
    }
    const Vector2T<float> pointer = GetPointerPosition();
    // Movement can only disarm the repeat, never arm it. An offset of (2, 1) from the previous
    // press gives 5, below 6.25, and keeps it; (2, 2) gives 8 and ends it, so moving back
    // afterwards does not bring it back.
    if (summary.mouseMoved && s_repeatPick)
    {
        s_repeatPick =
            s_havePreviousPress && (pointer - s_previousPress).LengthSquared() < kRepeatDistanceSquared;
    }
    if (summary.mousePressed)
    {
        const Vector2T<float>& size = GetUISize();
        if (pointer.x > 0.0f && pointer.x < size.x && pointer.y > 0.0f && pointer.y < size.y)
        {
            s_dragStart = s_dragLast = pointer;
            s_repeatPick = s_havePreviousPress && s_repeatPick;
            const bool onSelection = IsPointOnSelection(pointer);
            // Three cases follow: a press on the selection starts a drag, a repeated press there
            // cycles, and a press off the selection picks afresh.
            const bool cycle = onSelection && s_repeatPick;
            if (onSelection && !cycle)
            {
                // The drag's moves are one undo step of their own, apart from any nudges before it.
                FlushPendingDragGroup();
                s_dragging = true;
                s_repeatPick = false;
            }
            else
            {
                s_repeatPick = true;
            }
            if (cycle || !onSelection)
            {
                std::vector<Component*> hits;
                if (!PickComponentsAt(pointer, false, hits))
                {
                    DEBUG_LOG("UIEditor::HandleInputEditMode> Nothing picked.");
                    ClearSelection();
                    SetInspectedComponent(nullptr);
                }
                else if (!onSelection)
                {
                    // Hits list parents before children and earlier siblings before later ones, so
                    // the last entry is the deepest component of the latest branch under the
                    // pointer.
                    Component* picked = hits.back();
                    DEBUG_LOG("UIEditor::HandleInputEditMode> Picked component: %s",
                              picked->GetPathFromRoot().c_str());
                    SelectOnly(picked);
                    SetInspectedComponent(picked);
                }
                else
                {
                    s32 first = -1;
                    for (size_t i = 0; i < hits.size() && first < 0; ++i)
                    {
                        if (IsSelected(hits[i]))
                        {
                            first = s32(i);
                        }
                    }
                    // Cycling steps back through the hits, from children towards parents, and
                    // wraps. With three hits and index 2 selected, repeated presses give 1, 0 and
                    // then 2 again. When no hit is selected, first stays -1 and the last hit is
                    // taken.
                    const s32 next = first - 1 < 0 ? s32(hits.size()) - 1 : first - 1;
                    Component* picked = hits[size_t(next)];
                    DEBUG_LOG("UIEditor::HandleInputEditMode> Selection-cycle (%i of %i) next component: %s",
                              int(next + 1), int(hits.size()), picked->GetPathFromRoot().c_str());
                    SelectOnly(picked);
                    SetInspectedComponent(picked);
                }
            }
        }
        // Noted for presses outside the UI area too, so the repeat distance is measured from the
        // latest press of either kind.
        s_previousPress = pointer;
        s_havePreviousPress = true;
    }
    if (summary.mouseReleased && s_dragging)
    {
        if (s_dragLast != s_dragStart)
        {
            FlushPendingDragGroup();
        }
        else
        {
            // Back where it began: nothing to undo.
            delete m_pendingDragGroup;
            m_pendingDragGroup = nullptr;
            // A press and release without net movement counts as a click, so the next press at the
            // same spot cycles.
            s_repeatPick = true;
        }
        s_dragging = false;
    }
    return true;
}

bool UIManagerEditor::PreHandleInput(const UIInputSummary& summary)
{
    if (UserInterfaceManager::PreHandleInput(summary) || !summary.isKeyCode)
    {
        return false;
    }
    const u32 code = summary.code;
    if (summary.keyPressed && code == KC_TILDE)
    {
        UIDebuggerState& debugger = UIDebuggerState::Get();
        debugger.m_enabled = !debugger.m_enabled;
        DEBUG_LOG("ComponentDebugger toggled %s.", debugger.m_enabled ? "on" : "off");
        return true;
    }
    if (summary.keyDown)
    {
        // One call carries one key code, so at most one of the three arguments is true. This comes
        // before the shortcuts so that they test up-to-date modifiers.
        NoteModifiersHeld(code == KC_LEFTCTRL || code == KC_RIGHTCTRL,
                          code == KC_LEFTSHIFT || code == KC_RIGHTSHIFT,
                          code == KC_LEFTALT || code == KC_RIGHTALT);
    }
    Vector3T<float> step(0.0f, 0.0f, 0.0f);
    if (summary.keyPressed)
    {
        if (m_ctrlHeld != 0)
        {
            switch (code)
            {
            case KC_Z:
                RunEditCommand(EditCommand::Undo);
                return true;
            case KC_Y:
                RunEditCommand(EditCommand::Redo);
                return true;
            case KC_C:
                // When there is nothing to copy, the key is not consumed and goes on to the tests
                // below, ending in a false result.
                if (CopySelectionShortcut())
                    return true;
                break;
            case KC_X:
                if (CutSelectionShortcut())
                    return true;
                break;
            case KC_V:
                if (m_editMode)
                {
                    RequestPasteFromEditor();
                    return true;
                }
                break;
            case KC_E:
                SetEditMode(!m_editMode); // only while the editor is connected
                return true;
            default:
                break;
            }
        }
        if (m_editMode && code == KC_DELETE)
        {
            RunEditCommand(EditCommand::DeleteSelection);
            return true;
        }
        if (m_editMode && code == KC_ESCAPE)
        {
            ClearSelection();
        }
        // Arrow keys act on the selection but are not reported as consumed. With Alt, right and
        // down add to the width and height, left and up take away, since y grows downwards.
        if (ArrowStep(code, step))
        {
            if (m_altHeld == 0)
                MoveSelectionBy(step * kNudgeStep, false);
            else
                ResizeSelectionBy(step * kResizeStep);
        }
    }
    else if (summary.keyDown && m_shiftHeld != 0 && ArrowStep(code, step))
    {
        // Only reached when the event is not a fresh press: the first press moves by 1, and each
        // further held event with Shift moves by 2.
        if (m_altHeld == 0)
            MoveSelectionBy(step * kHeldNudgeStep, false);
        else
            ResizeSelectionBy(step * kResizeStep);
    }
    return false;
}

bool UIManagerEditor::PickComponentsAt(const Vector2T<float>& point, bool onlyUnselected,
                                       std::vector<Component*>& hits)
{
    hits.clear();
    Component* root = GetRoot();
    if (root == nullptr)
    {
        return false;
    }
    // Depth first, parents before children; a component that cannot be picked hides its subtree.
    std::vector<Component*> pending;
    for (Component* child = root->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        pending.push_back(child);
    }
    // The vector serves as a stack, so siblings go on in reverse to come off in order. With
    // screens A (child a) and B, the visit is A, a, B.
    std::vector<Component*> order(pending.rbegin(), pending.rend());
    while (!order.empty())
    {
        Component* component = order.back();
        order.pop_back();
        if (!IsPickable(component))
        {
            continue;
        }
        if (component->HitTest(point))
        {
            // With onlyUnselected set, a component is left out when it or one of its ancestors is
            // selected. Its children are still visited, but fail the same test.
            bool selectedAbove = false;
            for (const Component* c = component; onlyUnselected && c != nullptr && !selectedAbove;
                 c = c->GetParent())
            {
                selectedAbove = IsSelected(c);
            }
            if (!selectedAbove)
            {
                hits.push_back(component);
            }
        }
        // Children are visited even when the point misses their parent, so a child lying outside
        // its parent's area can still be picked.
        pending.clear();
        for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            pending.push_back(child);
        }
        order.insert(order.end(), pending.rbegin(), pending.rend());
    }
    return !hits.empty();
}

bool UIManagerEditor::IsPointOnSelection(const Vector2T<float>& point)
{
    for (Component* component : m_selection)
    {
        if (component->HitTest(point))
        {
            return true;
        }
    }
    return false;
}

// The delta is in the root's space, while a position is relative to its parent. Each position is
// taken out through the parent's world transform, shifted and brought back, so under a parent that
// scales by 2 a step of 10 changes the position by 5. A component whose parent transform has no
// inverse is skipped.
void UIManagerEditor::MoveSelectionBy(const Vector3T<float>& delta, bool noUndo)
{
    static const AsciiString kPosition("position");
    if (m_selection.empty())
    {
        return; // the arrow keys of a game with nothing selected
    }
    bool newGroup = false;
    if (!noUndo && m_pendingDragGroup == nullptr)
    {
        m_pendingDragGroup = new EditorUndoGroup();
        newGroup = true;
    }
    // Counts only the components that reach the recording step, so it pairs them with the group's
    // records by order. This holds only while the selection and its order stay the same as when
    // the group was begun.
    size_t cursor = 0;
    const AsciiString& sku = GetCurrentSkuName();
    for (Component* component : m_selection)
    {
        Component* parent = component->GetParent();
        if (parent == nullptr || !IsEditable(component) ||
            !component->HasProperty<Vector3T<float>>(kPosition))
        {
            continue;
        }
        const UIComponentTransform parentWorld = parent->ComputeWorldTransform();
        UIComponentTransform inverse;
        if (!UIComponentTransform::Invert(parentWorld, inverse))
        {
            continue;
        }
        const Vector3T<float> position = component->GetProperty<Vector3T<float>>(kPosition).GetValue();
        const Vector3T<float> moved = UIComponentTransform::TransformPoint3(
            inverse, UIComponentTransform::TransformPoint3(parentWorld, position) + delta);
        const AsciiString text = UIPropertyType::ValueToString(moved);
        if (!noUndo)
        {
            if (newGroup)
            {
                // The old text is read before EditProperty below writes the new one. Later calls
                // replace only the new text: moves from 10 to 12 and then to 15 leave one record
                // with 10 and 15.
                m_pendingDragGroup->Add(
                    new PropertyChangeUndo(component->GetPathFromRoot(), kPosition, sku,
                                           GetPropertyText(component->GetLoadedData(), kPosition), text));
            }
            else if (EditorUndoAction* record = m_pendingDragGroup->GetAction(cursor++))
            {
                // The cast relies on the pending group holding nothing but the PropertyChangeUndo
                // records added above.
                static_cast<PropertyChangeUndo*>(record)->SetOtherText(text);
            }
        }
        EditProperty(component, kPosition, sku, text);
    }
}

// Unlike a move, the delta is added as it is, without the parent's transform. A component must
// have both sizes as float properties, or neither is changed.
void UIManagerEditor::ResizeSelectionBy(const Vector3T<float>& delta)
{
    static const AsciiString kWidth("width");
    static const AsciiString kHeight("height");
    const AsciiString& sku = GetCurrentSkuName();
    for (Component* component : m_selection)
    {
        if (component->GetParent() == nullptr || !IsEditable(component) ||
            !component->HasProperty<float>(kWidth) || !component->HasProperty<float>(kHeight))
        {
            continue;
        }
        const float width = component->GetProperty<float>(kWidth).GetValue() + delta.x;
        const float height = component->GetProperty<float>(kHeight).GetValue() + delta.y;
        EditProperty(component, kWidth, sku, UIPropertyType::ValueToString(width));
        EditProperty(component, kHeight, sku, UIPropertyType::ValueToString(height));
    }
}

void UIManagerEditor::DeleteSelection()
{
    // Collected first, so that m_selection is not walked while components are being detached.
    // Screens, the direct children of the root, are left out.
    std::vector<Component*> doomed;
    for (Component* component : m_selection)
    {
        if (IsEditable(component) && component->GetCanDelete() && component->GetParent() != nullptr &&
            component->GetParent() != GetRoot())
        {
            doomed.push_back(component);
        }
    }
    // Deleted last first; the records go into the group in the opposite order, so that undo puts the
    // components back first deleted last, each at the index it had when it went.
    std::vector<EditorUndoAction*> records;
    // With A at index 1 and B at index 2 of one parent, selected in that order, B is recorded at 2
    // and then A at 1; the group holds A before B.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
    {
        Component* component = *it;
        const AsciiString parentPath = component->GetParent()->GetPathFromRoot();
        const s32 index = component->GetIndexInParent();
        ComponentInstantiationDefinition* loadedData = DeleteComponent(component, nullptr, true);
        // A missing parent is the sign that the deletion took place; a refused component keeps its
        // parent and gets no record.
        if (component->GetParent() == nullptr)
        {
            records.push_back(ComponentLifeUndo::Removed(component, loadedData, parentPath, index));
        }
    }
    if (records.empty())
    {
        return;
    }
    EditorUndoGroup* group = new EditorUndoGroup();
    for (auto it = records.rbegin(); it != records.rend(); ++it)
    {
        group->Add(*it);
    }
    PushUndo(group);
}

// The parent of the first selected component, or null when nothing is selected or that component
// is a screen. Null makes both copy and cut do nothing.
Component* UIManagerEditor::GetPasteTarget()
{
    if (m_selection.empty())
    {
        return nullptr;
    }
    Component* parent = m_selection.front()->GetParent();
    return parent == GetRoot() ? nullptr : parent;
}

bool UIManagerEditor::CopySelectionShortcut()
{
    Component* target = m_editMode ? GetPasteTarget() : nullptr;
    if (target == nullptr)
    {
        return false;
    }
    CopySelection();
    // The parent becomes the inspected component, and RequestPasteFromEditor sends that
    // component's path, so a paste right after a copy is aimed at the same parent.
    SetInspectedComponent(target);
    return true;
}

bool UIManagerEditor::CutSelectionShortcut()
{
    // Taken before the deletion, since afterwards the selected component may no longer have a
    // parent to ask for.
    Component* target = m_editMode ? GetPasteTarget() : nullptr;
    if (target == nullptr)
    {
        return false;
    }
    CopySelection();
    RunEditCommand(EditCommand::DeleteSelection);
    SetInspectedComponent(target);
    return true;
}

// The bytes that come with the message are ignored: the game's own selection is copied and sent
// back through CopySelection.
void UIManagerEditor::OnEditorCopy(const u8*, u32)
{
    CopySelectionShortcut();
}

void UIManagerEditor::OnEditorCut()
{
    CutSelectionShortcut();
}

void UIManagerEditor::RequestPasteFromEditor()
{
    if (m_inspectedComponent != nullptr && m_inspectedComponent != GetRoot() && m_comms != nullptr)
    {
        m_comms->SendPaste(m_inspectedComponent->GetPathFromRoot().c_str(), "");
    }
}

void UIManagerEditor::RunEditCommand(EditCommand command)
{
    if (IsBufferingComponentDeletes())
    {
        // A component detached now would only be queued, and the record would miss it.
        m_deferredEditCommands.push_back(command);
        return;
    }
    switch (command)
    {
    case EditCommand::Undo:
        Undo();
        break;
    case EditCommand::Redo:
        Redo();
        break;
    case EditCommand::DeleteSelection:
        DeleteSelection();
        break;
    }
}

void UIManagerEditor::RunDeferredEditCommands()
{
    std::vector<EditCommand> commands;
    // The queue is emptied before the loop. If deletes are still being buffered, RunEditCommand
    // adds the command to the member again, which would upset a loop running over that same
    // vector.
    commands.swap(m_deferredEditCommands);
    for (EditCommand command : commands)
    {
        RunEditCommand(command);
    }
}

void UIManagerEditor::UpdateEditModeDrag()
{
    const Vector2T<float> pointer = GetPointerPosition();
    if (!s_dragging || pointer == s_dragLast || m_selection.empty())
    {
        return;
    }
    Vector2T<float> target = pointer;
    // Shift locks the drag to one axis. The test for a pointer off the start keeps a zero-length
    // vector from being normalised.
    if (m_shiftHeld != 0 && pointer != s_dragStart)
    {
        Vector2T<float> direction = pointer - s_dragStart;
        direction.Normalise();
        // Vertical wins within 60 degrees of the y axis: an offset of (10, 6) gives about 0.51 and
        // locks x, while (10, 5) gives about 0.45 and locks y.
        if (std::fabs(direction.Dot(Vector2T<float>(0.0f, 1.0f))) > 0.5f)
            target.x = s_dragStart.x;
        else
            target.y = s_dragStart.y;
    }
    // Measured from where the selection stands, so a change of axis also takes back the earlier
    // one. With start (100, 100), last (120, 100) and pointer (120, 150), the target is (100, 150)
    // and the step (-20, 50).
    const Vector2T<float> step = target - s_dragLast;
    if (step.x != 0.0f || step.y != 0.0f)
    {
        MoveSelectionBy(Vector3T<float>(step.x, step.y, 0.0f), false);
    }
    // The target is stored, not the pointer: when Shift is let go, the next step makes up the
    // distance held back on the locked axis.
    s_dragLast = target;
}

// Ends a drag without a mouse release; moves already made are kept and closed off through
// FlushPendingDragGroup.
void UIManagerEditor::EndEditModeDrag()
{
    s_dragging = false;
    FlushPendingDragGroup();
}
} // namespace Vellum
