// The credits roll: a scrolling pane showing a long strip of "pages" cloned from its child
// "SwipiePageTemplate" and laid end to end along one axis under "scrollableSpace.SwipiePagesRoot" as
// "SwipiePage_0", "SwipiePage_1"... The player drags the strip; released, it drifts and slows down and is
// pulled back inside its bounds. With "autoScrollEnabled" it moves by itself at "autoScrollSpeed" (units per
// second) whenever nobody drags it; with "contentIsLooped" (the default) it has no ends and comes round
// again from the other side once it has left the view.
//
// Movement factors are given per sixtieth of a second and applied for the frame's real duration, so the
// roll feels the same at any display rate. Main thread only.
#pragma once

#include "engine/userinterface/components/componentgenericscrollingpane.h"
#include "engine/userinterface/components/scrollmotion.h"

#include <vector>

namespace Vellum
{
class ComponentCredits : public ComponentGenericScrollingPane
{
public:
    // The scrolling components' orientation codes.
    using Orientation = ScrollMotion::Orientation;
    using enum ScrollMotion::Orientation;
    enum class CreditsState : u32
    {
        Idle = 0,
        Dragged = 1,
        Drifting = 2,
        AutoScrolling = 3,
    };

    ComponentCredits();
    ~ComponentCredits() override = default;

    static const ComponentType& GetStaticType();

    // The visual's step, the editor's template display, then the movement for dt seconds.
    void Update(float dt) override;
    // Finds or makes the pages root, the template and the pages.
    void OnInstantiated() override;
    // Pages end to end from 0 along the axis, the content sized to them; with looping, the pages are then
    // moved by whole periods so that content that left the view comes in from the other side.
    void UpdateLayout() override;

    // The page "SwipiePage_<index>", or null (no such page, or no pages root).
    Component* GetPage(int index);
    int GetPageCount() const { return int(m_pages.size()); }
    void SetNumPages(int count);
    // Set once the pointer has travelled 3.5 units along the axis since it went down on the roll.
    bool IsMoving() const override { return m_moved; }
    int GetOrientation() const { return m_orientation; }
    // Takes the orientation code and writes its name to "orientation" ("Horizontal", "Vertical", "unknown").
    void SetOrientation(int code);
    CreditsState GetState() const { return m_state; }

    // 1 for "horizontal", 2 for "vertical" (any case of A to Z), else 0.
    static int ParseOrientation(const AsciiString& text);
    static const char* OrientationName(int code);

    // The content's lowest and highest scroll position along the axis.
    float GetMinScrollOffset() const;
    float GetMaxScrollOffset() const;

private:
    bool IsActive() const { return IsEnabled() && IsInputEnabled(); }
    bool IsHorizontal() const { return m_orientation == kOrientationHorizontal; }
    float Axis(const Vector2& v) const { return IsHorizontal() ? v.x : v.y; }
    float ViewSize() const { return IsHorizontal() ? GetWidth() : GetHeight(); }
    float ContentSize() const;
    // Finds or makes the pages root and the template, then the pages.
    void ResolveStructure();
    void ResizePageArray();
    void UpdateTemplateDisplay();
    void UpdateMovement(float dt);
    // The pages moved by whole periods when the content lies wholly outside the view.
    void WrapContent();

    void HandleTouchDown(Component* component, const Vector2& point, bool& handled);
    void HandleTouchDownObscured(Component* component, const Vector2& point, bool& handled);
    void HandleTouchUp(Component* component, const Vector2& point, bool& handled);
    void HandleTouchUpHeldOutside(Component* component, const Vector2& point, bool& handled);
    void HandleTouchMovedOutside(Component* component, const Vector2& point, bool& handled);
    void HandleTouchMoved(Component* component, const Vector2& point, bool& handled);
    void HandleFinishedLoading(Component* component, bool& handled);
    void HandlePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry, bool& handled);
    void BeginDrag(const Vector2& point, bool& handled, bool requestFocus);

    UIPropertyRef<int> m_numPages;
    UIPropertyRef<bool> m_autoShowTemplate;
    UIPropertyRef<float> m_draggedMovementDelta;
    UIPropertyRef<float> m_outOfBoundsMovementDraggedDelta;
    UIPropertyRef<float> m_outOfBoundsMovementDriftDelta;
    UIPropertyRef<float> m_driftDelta;
    UIPropertyRef<bool> m_autoScrollEnabled;
    UIPropertyRef<float> m_autoScrollSpeed;
    UIPropertyRef<bool> m_contentIsLooped;
    UIPropertyRef<AsciiString> m_orientationName;
    UIPropertyRef<bool> m_childrenCodeGenerated;

    std::vector<ComponentVisual*> m_pages;     // owned by the tree
    ComponentVisual* m_pageTemplate = nullptr; // a child, owned by the tree
    Component* m_pagesRoot = nullptr;          // a child of the content, owned by the tree
    Vector2 m_touchStart{0.0f, 0.0f};
    Vector2 m_touchCurrent{0.0f, 0.0f};
    Vector2 m_offsetAtTouch{0.0f, 0.0f};
    // Movement along the axis per sixtieth of a second, as of the last update.
    Vector2 m_velocity{0.0f, 0.0f};
    int m_orientation = kOrientationUnknown;
    CreditsState m_state = CreditsState::Idle;
    bool m_moved = false;
};
} // namespace Vellum
