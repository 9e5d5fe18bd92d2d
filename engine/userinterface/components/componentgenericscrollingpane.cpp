// The scrolling pane: its content child, coordinate conversions, move count and scroll events.
#include "engine/userinterface/components/componentgenericscrollingpane.h"

#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
namespace
{
// Used both to look the child up and to name a created one, so a later lookup finds it.
const char kScrollableSpaceId[] = "scrollableSpace";
} // namespace

const ComponentType& ComponentGenericScrollingPane::GetStaticType()
{
    static const ComponentType s_type("ComponentGenericScrollingPane", UICT_ComponentGenericScrollingPane,
                                      &ComponentVisual::GetStaticType());
    return s_type;
}

ComponentGenericScrollingPane::ComponentGenericScrollingPane()
{
    m_typeInfo = &GetStaticType();
    RegisterEvent("OnScrollStartedEvent", &m_onScrollStartedEvent);
    RegisterEvent("OnScrollStoppedEvent", &m_onScrollStoppedEvent);
    // The same handler is added to the content in FindScrollableSpace; it tells the two apart by
    // the source.
    m_onPropertyChangedEvent.Add(this, &ComponentGenericScrollingPane::OnWatchedPropertyChanged);
}

void ComponentGenericScrollingPane::OnInstantiated()
{
    ComponentVisual::OnInstantiated();
    FindScrollableSpace();
}

// The search comes first here, so the content is in place when the visual finishes loading. It
// returns at once if OnInstantiated already found the child.
void ComponentGenericScrollingPane::OnFinishedLoading()
{
    FindScrollableSpace();
    ComponentVisual::OnFinishedLoading();
}

void ComponentGenericScrollingPane::FindScrollableSpace()
{
    // Running once also means the change handler below is added to the content only once.
    if (m_scrollableSpace != nullptr)
    {
        return;
    }
    ComponentScrollableSpace* space = nullptr;
    if (Component* found = FindChild(kScrollableSpaceId); found != nullptr)
    {
        const ComponentType* type = found->GetTypeInfo();
        // This test is what makes the static_cast below valid: the child is of that type or
        // derived from it.
        if (type != nullptr && (type->GetTypeId() == UICT_ComponentScrollableSpace ||
                                type->IsA(ComponentScrollableSpace::GetStaticType())))
        {
            space = static_cast<ComponentScrollableSpace*>(found);
        }
    }
    if (space == nullptr)
    {
        Component* created = UserInterfaceManager::GetInstance()->CreateChildComponent(
            this, ComponentScrollableSpace::GetStaticType().GetName(), kScrollableSpaceId);
        space = created != nullptr ? created->Cast<ComponentScrollableSpace>() : nullptr;
        DEBUG_ASSERT(space != nullptr);
        // m_scrollableSpace stays null on failure, so a later call tries again and the position
        // methods take their no-content paths.
        if (space == nullptr)
        {
            return;
        }
    }
    m_scrollableSpace = space;
    // Kept so that the change handler can recognise "position" by comparing pointers, without a
    // name lookup.
    m_spacePosition = space->GetPropertyEntry("position");
    // The pane holds a plain pointer to the child, which must stay valid as long as the pane uses
    // it.
    space->SetCanDelete(false);
    space->SetCanRename(false);
    space->m_onPropertyChangedEvent.Add(this, &ComponentGenericScrollingPane::OnWatchedPropertyChanged);
}

Vector2 ComponentGenericScrollingPane::GetOriginOffset() const
{
    const Vector3 origin = GetEffectiveOrigin();
    return Vector2(origin.x, origin.y);
}

Vector2 ComponentGenericScrollingPane::GetScrollPosition() const
{
    if (m_scrollableSpace == nullptr)
    {
        return Vector2(0.0f, 0.0f);
    }
    const Vector3& position = m_scrollableSpace->GetPosition();
    const Vector2 origin = GetOriginOffset();
    return Vector2(position.x + origin.x, position.y + origin.y);
}

// The inverse of GetScrollPosition. With origin' (100, 50), scrolling to (-30, 0) puts the content
// at (-130, -50).
void ComponentGenericScrollingPane::SetScrollPosition(const Vector2& position)
{
    if (m_scrollableSpace == nullptr)
    {
        return;
    }
    const Vector2 origin = GetOriginOffset();
    m_scrollableSpace->SetPosition(Vector3(position.x - origin.x, position.y - origin.y, 0.0f));
}

// The corner is first expressed relative to origin', then moved into the content. With origin'
// (100, 50) and the content at (-130, -50) it is (-100, -50) - (-130, -50) = (30, 0), the negated
// scroll position.
Vector2 ComponentGenericScrollingPane::GetVisibleMin() const
{
    return PaneToSpace(Vector2(0.0f, 0.0f) - GetOriginOffset());
}

Vector2 ComponentGenericScrollingPane::GetVisibleMax() const
{
    // For a pane of 200 by 100 in the same case: (100, 50) - (-130, -50) = (230, 100), one pane
    // size from the minimum.
    return PaneToSpace(Vector2(GetWidth(), GetHeight()) - GetOriginOffset());
}

// Only the content's position is taken off; its scale and rotation play no part. Without content
// the point comes back unchanged.
Vector2 ComponentGenericScrollingPane::PaneToSpace(const Vector2& point) const
{
    if (m_scrollableSpace == nullptr)
    {
        return point;
    }
    const Vector3& position = m_scrollableSpace->GetPosition();
    return Vector2(point.x - position.x, point.y - position.y);
}

bool ComponentGenericScrollingPane::FireScrollStarted()
{
    bool handled = false;
    m_onScrollStartedEvent.Invoke(this, handled);
    return handled;
}

bool ComponentGenericScrollingPane::FireScrollStopped()
{
    bool handled = false;
    m_onScrollStoppedEvent.Invoke(this, handled);
    return handled;
}

void ComponentGenericScrollingPane::OnWatchedPropertyChanged(Component* source,
                                                             const UIPropertyMapEntryGeneric* entry,
                                                             bool& handled)
{
    (void)handled;
    // Changes before initialisation are not counted, nor are the pane's own properties, which
    // reach this handler too.
    if (!IsInitialised() || source == this || m_scrollableSpace == nullptr || source != m_scrollableSpace)
    {
        return;
    }
    if (entry != nullptr && entry == m_spacePosition)
    {
        // Moving away and back counts as two moves, and the count wraps to 0 past the u32 range,
        // so compare readings for being different, not for being larger.
        ++m_moveCount;
    }
}
} // namespace Vellum
