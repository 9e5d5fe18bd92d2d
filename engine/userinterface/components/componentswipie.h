// The swipe container: a row (horizontal) or column (vertical) of pages that the player drags, that drifts on
// after release and, with "snapToPages", comes to rest with one page's notch on the container's notch. The
// pages (ComponentSwipiePage) are clones of the child "SwipiePageTemplate", kept under
// "scrollableSpace.SwipiePagesRoot" as "SwipiePage_0", "SwipiePage_1"... in step with "numPages". The
// container reports the current page (the one nearest the notch), the page tapped and the page array's
// changes, dims the pages by their distance from the current one, disables the pages outside the view and
// fades an optional child "scrollbar" (or "scrollbarContainer.scrollbar") in while it moves.
//
// Offsets ("scroll offsets") are the pane's scroll position along the axis: x when horizontal, else y. The
// target offset of a page puts the page's notch ("detentNotchContent" of its length) on the container's
// notch ("detentNotchParent" of its size). Movement factors are per sixtieth of a second and applied for the
// frame's real duration. Main thread only.
#pragma once

#include "engine/userinterface/components/componentgenericscrollingpane.h"
#include "engine/userinterface/components/scrollmotion.h"

#include <vector>

namespace Vellum
{
class ComponentSwipiePage;

enum class SwipieState : u32
{
    Idle = 0,
    Dragged = 1,
    Drifting = 2,
    SnapToPage = 3,
    ScrollingTo = 5,
};

class ComponentSwipie : public ComponentGenericScrollingPane
{
public:
    // Where a page lies along the axis in the content's coordinates.
    struct PageExtent
    {
        float leading = 0.0f;
        float trailing = 0.0f;
        float notch = 0.0f;
    };

    ComponentSwipie();
    ~ComponentSwipie() override;

    static const ComponentType& GetStaticType();

    // The visual's step, the editor's template display, the first snap, the movement, the current page,
    // the page culling and dimming, then the scrollbar, for dt seconds.
    void Update(float dt) override;
    // Finds or makes the content, the pages root, the template and the pages; a container that ends up
    // without content reports it once and stays inert.
    void OnInstantiated() override;
    // The state, scroll offset, last movement and snap target, one per line.
    AsciiString DumpMembers() override;
    // Pages end to end from 0 along the axis, the content sized to them; then back to the current page.
    void UpdateLayout() override;
    // The pane's content, then the pages root "SwipiePagesRoot" and the template "SwipiePageTemplate"
    // (a template of another class is turned into a page).
    void FindScrollableSpace() override;
    // Raises "OnPageArrayChangedEvent".
    virtual void FirePageArrayChanged();
    // Set once the pointer has travelled "startMovementThreshold" along the axis since it went down.
    bool IsMoving() const override { return m_moved; }

    // Sends the container towards offset, unless it is dragged or already headed there.
    void ScrollTo(float offset);
    // Makes page current (the container snaps there); with jump the content moves there at once.
    void GoToPage(int page, bool jump);
    void SetTargetPage(int page);
    int GetCurrentPage() const;
    bool IsHorizontal() const { return m_orientation == ScrollMotion::kOrientationHorizontal; }
    int GetOrientation() const { return m_orientation; }
    // Takes the orientation code and writes its name to "orientation" ("Horizontal", "Vertical", "unknown").
    void SetOrientation(int code);
    SwipieState GetState() const { return m_state; }
    // Raises "OnScrollStartedEvent" when leaving Idle and "OnScrollStoppedEvent" when entering it.
    void SetState(SwipieState state);
    static const char* StateName(SwipieState state);

    // ---- pages ----
    int GetPageCount() const { return int(m_pages.size()); }
    // The page at index (0 to "numPages" - 1); out of range is reported and gives null.
    ComponentSwipiePage* GetPage(int index);
    // The page's index in this container, through FindPageOf; -1 when component lies in none of its pages.
    int GetPageIndexOf(Component* component);
    // Deletes the page at index (deferred), renames the pages after it and lowers "numPages"; out of range is
    // reported and gives false.
    bool RemovePage(int index);
    void SetNumPages(int count);
    // Brings the page array in step with "numPages".
    void ResizePageArray_Internal();
    // The nearest page that holds component (starting at its parent), of owner when given; null when none.
    static ComponentSwipiePage* FindPageOf(ComponentSwipie* owner, Component* component);
    PageExtent GetPageExtent(const ComponentSwipiePage* page) const;
    PageExtent GetPageExtent(int index) const;
    int GetHighlightedPage() const { return m_highlightedPage; }

    // ---- offsets ----
    float GetScrollOffset() const;
    void SetScrollOffset(float offset);
    // The offset that puts the page's notch on the container's notch.
    float GetPageTargetOffset(int index) const;
    // The lowest and highest resting offsets: the first and last page's targets when snapping to pages,
    // else the plain content bounds.
    float GetMinOffset() const;
    float GetMaxOffset() const;
    // The movement of the last frame along the axis, per sixtieth of a second.
    float GetVelocity() const { return Axis(m_velocity); }
    float GetSnapTarget() const { return m_snapTarget; }
    float GetScrollbarAlpha() const { return m_scrollbarAlpha; }

    UIEvent2<Component*, bool&> m_onCurrentPageChangedEvent;
    UIEvent3<Component*, int, int> m_onCurrentPageChangedEventEx;
    UIEvent3<Component*, int, int> m_onTargetPageChangedEvent;
    UIEvent3<Component*, int&, bool&> m_onPageTappedEvent;
    UIEvent2<Component*, bool&> m_onHighlightedPageTappedEvent;
    UIEvent1<Component*> m_onPageArrayChangedEvent;

private:
    friend class ComponentSwipiePage;

    struct NearestPage
    {
        bool found = false;
        float target = 0.0f;
        int index = -1;
    };

    bool IsActive() const { return IsEnabled() && IsInputEnabled(); }
    float Axis(const Vector2& v) const { return IsHorizontal() ? v.x : v.y; }
    float ViewSize() const { return IsHorizontal() ? GetWidth() : GetHeight(); }
    float ContentSize() const;
    float ParentNotch() const;
    int NumPagesWanted() const;
    bool IsStopped(float value) const;

    // ---- movement (componentswipie.cpp) ----
    void UpdateTemplateDisplay();
    void UpdateMovement(float dt);
    void ReleaseDrift();
    float ProjectDrift(float t, float v, float decay) const;
    NearestPage FindNearestPage(float offset) const;
    float ChooseSnapTarget(float projected, float t) const;
    void BeginSnapToPage(int page);
    void ApplyCurrentPage(int page);
    void NotifyCurrentPageChanged();
    void UpdateScrollbar(float dt);

    // ---- input, loading and properties (componentswipie_input.cpp) ----

    void BeginTouch(const Vector2& point, bool& handled, bool obscured);
    void HandleTouchDown(Component* component, const Vector2& point, bool& handled);
    void HandleTouchDownObscured(Component* component, const Vector2& point, bool& handled);
    void HandleTouchUp(Component* component, const Vector2& point, bool& handled);
    void HandleTouchUpHeldOutside(Component* component, const Vector2& point, bool& handled);
    void HandleTouchMovedOutside(Component* component, const Vector2& point, bool& handled);
    void HandleTouchMoved(Component* component, const Vector2& point, bool& handled);
    void HandleFinishedLoading(Component* component, bool& handled);
    void HandlePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry, bool& handled);

    // ---- pages (componentswipie_pages.cpp) ----
    ComponentSwipiePage* ConvertToSwipiePage(Component* component);
    void DeletePage(Component* page);
    void UpdateHighlightedPage();
    void ChangeHighlight(int oldPage, int newPage);
    void UpdatePageVisibility();
    void UpdatePageDimming(float dt);
    void HandlePagePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry,
                                   bool& handled);
    // A page going away: out of the array at once, the others renumbered.
    void OnPageDestroyed(ComponentSwipiePage* page);
    void DropPage(ComponentSwipiePage* page);

    UIPropertyRef<int> m_numPages;
    UIPropertyRef<bool> m_autoShowTemplate;
    UIPropertyRef<bool> m_childrenCodeGenerated;
    UIPropertyRef<float> m_draggedMovementDelta;
    UIPropertyRef<float> m_outOfBoundsMovementDraggedDelta;
    UIPropertyRef<float> m_outOfBoundsMovementDriftDelta;
    UIPropertyRef<float> m_driftDelta;
    UIPropertyRef<float> m_snapToPagesDelta;
    UIPropertyRef<float> m_startMovementThreshold;
    UIPropertyRef<float> m_stopMovementThreshold;
    UIPropertyRef<float> m_detentNotchParent;
    UIPropertyRef<float> m_detentNotchContent;
    UIPropertyRef<int> m_currentPage;
    UIPropertyRef<int> m_targetPage;
    UIPropertyRef<bool> m_snapToPages;
    UIPropertyRef<bool> m_clampAllRowsVisible;
    UIPropertyRef<AsciiString> m_orientationName;
    UIPropertyRef<bool> m_pageDimmingEnabled;
    UIPropertyRef<int> m_pageDimmingRange;
    UIPropertyRef<Colour> m_minDimmedColour;
    UIPropertyRef<Colour> m_maxDimmedColour;
    UIPropertyRef<Colour> m_highlightedColour;
    UIPropertyRef<float> m_pageDimmingRate;
    UIPropertyRef<float> m_pageHighlightingRate;
    UIPropertyRef<float> m_scrollbarFadeInRate;
    UIPropertyRef<float> m_scrollbarFadeOutRate;
    UIPropertyRef<float> m_scrollbarFadeOutWait;
    UIPropertyRef<float> m_scrollbarBaseAlpha;
    UIPropertyRef<float> m_minScrollbarPercentageSize;
    UIPropertyRef<float> m_scrollToDelta;
    UIPropertyRef<bool> m_scrollToTappedPage;

    std::vector<ComponentSwipiePage*> m_pages;     // owned by the tree
    ComponentSwipiePage* m_pageTemplate = nullptr; // a child, owned by the tree
    Component* m_pagesRoot = nullptr;              // a child of the content, owned by the tree
    Vector2 m_touchStart{0.0f, 0.0f};              // the container's local space
    Vector2 m_touchCurrent{0.0f, 0.0f};
    Vector2 m_offsetAtTouch{0.0f, 0.0f};
    Vector2 m_velocity{0.0f, 0.0f}; // movement per sixtieth of a second, as of the last update
    int m_knownCurrentPage = -1;
    int m_highlightedPage = -1;
    int m_previousCurrentPage = -1;
    int m_previousTargetPage = -1;
    int m_orientation = ScrollMotion::kOrientationUnknown;
    SwipieState m_state = SwipieState::Idle;
    float m_snapTarget = 0.0f;
    float m_scrollToTarget = 0.0f;
    bool m_pendingInitialSnap = false;
    int m_tappedPage = -1;
    bool m_moved = false;
    float m_scrollbarAlpha = 0.0f;    // 0 to 1
    float m_scrollbarFadeWait = 0.0f; // seconds
    u32 m_seenScrollVersion = 0;
    // Without content nothing works: reported once, then every operation does nothing.
    bool m_inert = false;
    // Set while the array is rebuilt, so that pages deleted meanwhile are not dropped twice.
    bool m_rebuilding = false;
};
} // namespace Vellum
