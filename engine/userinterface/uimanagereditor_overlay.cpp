// Edit mode's overlay: every enabled, editor-visible component outlined in the colour of its relation to the
// selection, then the selection itself on top.
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uieditorboundscolours.h"
#include "engine/userinterface/uimanagereditor.h"

namespace Vellum
{
using namespace UIEditorBounds;

// Draws in two passes, the tree first and the selection after it, so selection outlines end up on
// top. Nothing is drawn outside edit mode or while Ctrl counts as held. The first pass starts at
// the root's children, so the root gets no outline from it.
void UIManagerEditor::DrawEditorOverlay()
{
    if (!m_editMode || !m_ctrlUp)
    {
        return;
    }
    DisplayManager* display = DisplayManager::GetInstance();
    const bool depthTest = display->GetDepthTest();
    // Depth testing is switched off only if it was on, and restored on the same condition, so the
    // caller's display state survives the call.
    if (depthTest)
    {
        display->SetDepthTest(false);
    }
    if (Component* root = GetRoot())
    {
        for (Component* child = root->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            DrawInternalComponentBounds(child, false);
        }
    }
    // A copy: drawing never changes the selection, but a component's drawing code may reach the manager.
    const std::vector<Component*> selection = m_selection;
    for (Component* component : selection)
    {
        DrawSelectedComponentBounds(component);
    }
    if (depthTest)
    {
        display->SetDepthTest(true);
    }
}

// Walks depth first. A disabled or editor-hidden component ends its branch, so its children are
// not outlined here even if they are enabled themselves.
void UIManagerEditor::DrawInternalComponentBounds(Component* component, bool insideSelection)
{
    if (component == nullptr)
    {
        DEBUG_PANIC("DrawInternalComponentBounds> Component is NULL.");
        return;
    }
    if (!component->IsEnabled() || !component->IsEditorVisible())
    {
        return;
    }
    const bool selected = IsSelected(component);
    // A selected component is left to the second pass, but its children are still walked, now with
    // insideSelection true. That flag stays set all the way down: below a selected panel, an
    // editable child and grandchild both get BoundsSubtreeColour and an origin marker.
    if (!selected)
    {
        const bool editable = IsEditable(component);
        const Colour outline = !editable       ? (insideSelection ? BoundsSubtreeDimColour : BoundsOtherDimColour)
                               : insideSelection ? BoundsSubtreeColour
                                                 : BoundsOtherColour;
        component->DrawOutline(outline);
        if (insideSelection)
        {
            component->DrawOriginMarker(editable ? BoundsSubtreeMarkerColour : BoundsSubtreeDimColour);
        }
    }
    for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        DrawInternalComponentBounds(child, insideSelection || selected);
    }
}

void UIManagerEditor::DrawSelectedComponentBounds(Component* component)
{
    if (component == nullptr)
    {
        return;
    }
    // s_repeatPick wins over editability, so while it is set even a component that cannot be
    // edited is drawn in the cycle colours.
    if (s_repeatPick)
    {
        component->DrawOutline(BoundsSelectedCycleColour);
        component->DrawOriginMarker(BoundsSelectedCycleMarkerColour);
    }
    else if (!IsEditable(component))
    {
        component->DrawOutline(BoundsSelectedDimColour);
        component->DrawOriginMarker(BoundsSelectedDimColour);
    }
    else
    {
        component->DrawOutline(BoundsSelectedColour);
        component->DrawOriginMarker(BoundsSelectedMarkerColour);
    }
}
} // namespace Vellum
