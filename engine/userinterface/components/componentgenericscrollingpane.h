// The base of the components that scroll content (the credits roll, the swipe container): a fixed window
// whose content lives in one child, the ComponentScrollableSpace "scrollableSpace", whose "position" is the
// scroll offset. The pane finds or creates that child, converts between its own and the content's
// coordinates, counts the content's moves and raises the scroll events. Input, limits and inertia belong to
// the subclasses. Main thread only.
#pragma once

#include "engine/userinterface/components/componentscrollablespace.h"
#include "engine/userinterface/componentvisual.h"

namespace Vellum
{
class ComponentGenericScrollingPane : public ComponentVisual
{
public:
    ComponentGenericScrollingPane();
    ~ComponentGenericScrollingPane() override = default;

    static const ComponentType& GetStaticType();

    // The visual's handling, then FindScrollableSpace.
    void OnInstantiated() override;
    // A pane that was cloned rather than instantiated finds its content here; then the visual's handling.
    void OnFinishedLoading() override;
    // Once: takes the child "scrollableSpace" when it is a ComponentScrollableSpace, else has the UI manager
    // create one under that id; the child may then be neither deleted nor renamed, and its property changes
    // reach the pane. A child of that id of another type is left alone.
    virtual void FindScrollableSpace();
    // Whether the content follows a drag that has gone far enough for the pane to keep the pointer; the
    // scrolling subclasses answer, a plain pane never moves by itself.
    virtual bool IsMoving() const { return false; }

    // All positions below are in the pane's units; origin' is the pane's "origin" (x, y), plus half its size
    // with "originFromCenter".
    // The content's "position" plus origin'; (0, 0) without content.
    Vector2 GetScrollPosition() const;
    // Moves the content to position minus origin' (z 0), raising its change event; nothing without content.
    void SetScrollPosition(const Vector2& position);
    // The pane's top-left and bottom-right corners in the content's coordinates.
    Vector2 GetVisibleMin() const;
    Vector2 GetVisibleMax() const;
    // A point of the pane's local space in the content's.
    Vector2 PaneToSpace(const Vector2& point) const;
    // Raise "OnScrollStartedEvent" / "OnScrollStoppedEvent" with a flag that starts false; the flag as the
    // handlers left it.
    bool FireScrollStarted();
    bool FireScrollStopped();

    // The content child (owned by the tree), or null before it was found.
    ComponentScrollableSpace* GetScrollableSpace() const { return m_scrollableSpace; }
    // How many changes of the content's "position" were reported since the pane was initialised; compare two
    // readings to tell whether the content moved between them.
    u32 GetMoveCount() const { return m_moveCount; }

    UIEvent2<Component*, bool&> m_onScrollStartedEvent; // "OnScrollStartedEvent"
    UIEvent2<Component*, bool&> m_onScrollStoppedEvent; // "OnScrollStoppedEvent"

protected:
    // origin': the point of the pane that the scroll position refers to.
    Vector2 GetOriginOffset() const;

private:
    void OnWatchedPropertyChanged(Component* source, const UIPropertyMapEntryGeneric* entry, bool& handled);

    ComponentScrollableSpace* m_scrollableSpace = nullptr;      // a child, owned by the tree
    const UIPropertyMapEntryGeneric* m_spacePosition = nullptr; // the content's "position" entry
    u32 m_moveCount = 0;
};
} // namespace Vellum
