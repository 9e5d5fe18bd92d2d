// The developer menu's frame: scrolling with drag, fling and settling, the open gesture, the buttons' press
// tests and toggle labels, and the exit and back controls.
#include "game/debug/developermenu.h"

#include "game/core/gamehelpers.h"
#include "game/debug/developermenu_internal.h"
#include "game/debug/developermenubutton.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
// A drag starts once the tracked touch has moved more than this far up or down.
constexpr float kDragThreshold = 8.0f;
// Beyond either end of the range a drag moves the page a quarter as far.
constexpr float kOverscrollDrag = 0.25f;
// Drag updates at the top of the range after which the fling is dropped.
constexpr int kMaxStillFrames = 8;
// The fling keeps this much of its speed each update, and runs while faster than kFlingStop.
constexpr float kFlingDecay = 0.75f;
constexpr float kFlingStop = 2.0f;
// Settling moves at most this far per update (or a quarter of the way, when that is more, outside the range).
constexpr float kSettleStep = 2.0f;
constexpr float kSettleShare = 0.25f;
// The open gesture's corners: this far in from the top and the sides.
constexpr float kCornerSize = 50.0f;
// The exit control's hit box: its centre's distance from the bottom-right corner and its half-sizes.
constexpr float kExitHalfWidth = 26.0f;
constexpr float kExitHalfHeight = 24.0f;

// The toggles' labels by their switch.
constexpr const char* kForceResultLabels[] = {"NO FORCE RESULT", "FORCE PASS", "FORCE FAIL"};

// A touch in page units: measured from the screen's bottom-left corner with y up, so that a finger moving up
// moves the page up and (0, 0), which marks "no touch", is the corner rather than the screen's centre.
Vector2 PagePoint(int slot)
{
    const Vector2 point = TouchPoint(slot);
    return Vector2(point.x + GetScreenWidth() / 2.0f, point.y + GetScreenHeight() / 2.0f);
}

// Moves value towards target by max(distance x share, min(distance, step)).
float SettleTowards(float value, float target)
{
    const float distance = std::fabs(value - target);
    const float move = std::max(distance * kSettleShare, std::min(distance, kSettleStep));
    return value < target ? value + move : value - move;
}
} // namespace

float DeveloperMenu::GetMaxScroll() const
{
    const int count = int(m_pages[m_page].size());
    return count > kVisibleRows ? float(count - kVisibleRows) * DeveloperMenuButton::kRowHeight : 0.0f;
}

void DeveloperMenu::Update()
{
    // 1.
    UpdateScroll();
    // 2.
    if (!m_open && IsOpenGesture())
    {
        Open();
    }
    // 3. A button's action may turn the page: the page tested is the one shown at the start.
    if (!m_uiEditMode && m_open)
    {
        const int page = m_page;
        for (DeveloperMenuButton* button : m_pages[page])
        {
            button->Update(m_scroll);
        }
        if (page == 0)
        {
            UpdateLabels();
        }
    }
    // 4. 5.
    UpdateControls();
}

void DeveloperMenu::UpdateScroll()
{
    if (m_trackedTouch == -1 || !IsTouchActive(m_trackedTouch))
    {
        m_trackedTouch = -1;
        for (int slot = 0; slot < kTouchSlots && m_trackedTouch == -1; ++slot)
        {
            m_trackedTouch = IsTouchActive(slot) ? slot : -1;
        }
    }
    const bool touching = m_trackedTouch != -1;
    const Vector2 current = touching ? PagePoint(m_trackedTouch) : Vector2(0.0f, 0.0f);
    if ((m_dragging || touching) && m_lastTouch.x == 0.0f && m_lastTouch.y == 0.0f)
    {
        m_lastTouch = current;
    }
    if (!touching || (!m_dragging && std::fabs(m_lastTouch.y - current.y) <= kDragThreshold))
    {
        Coast(touching);
        return;
    }
    float delta = current.y - m_lastTouch.y;
    m_dragging = true;
    if (m_scroll + delta < 0.0f || m_scroll + delta > GetMaxScroll())
    {
        delta *= kOverscrollDrag;
    }
    m_scroll += delta;
    if (m_scroll == 0.0f)
    {
        ++m_stillFrames;
    }
    else
    {
        m_velocity = delta;
        m_stillFrames = 0;
    }
    if (m_stillFrames > kMaxStillFrames)
    {
        m_velocity = 0.0f;
    }
    m_lastTouch = current;
}

void DeveloperMenu::Coast(bool touching)
{
    if (!touching)
    {
        m_dragging = false;
        m_lastTouch = Vector2(0.0f, 0.0f);
    }
    m_velocity *= kFlingDecay;
    m_stillFrames = 0;
    if (std::fabs(m_velocity) > kFlingStop)
    {
        m_scroll += m_velocity;
        return;
    }
    m_velocity = 0.0f;
    const float maxScroll = GetMaxScroll();
    if (m_scroll < 0.0f)
    {
        m_scroll = SettleTowards(m_scroll, 0.0f);
    }
    else if (m_scroll > maxScroll)
    {
        m_scroll = SettleTowards(m_scroll, maxScroll);
    }
    else
    {
        // Onto the nearer row boundary, at most kSettleStep a frame.
        const float row = DeveloperMenuButton::kRowHeight;
        const float r = m_scroll - row * std::floor(m_scroll / row);
        m_scroll = r < row / 2.0f ? m_scroll - std::min(r, kSettleStep) : m_scroll + std::min(row - r, kSettleStep);
    }
}

// One touch in the top-right corner and another in the top-left one; each touch counts for the first corner
// it lies in.
bool DeveloperMenu::IsOpenGesture() const
{
    const float right = GetScreenWidth() / 2.0f - kCornerSize;
    const float top = GetScreenHeight() / 2.0f - kCornerSize;
    bool topRight = false;
    bool topLeft = false;
    for (int slot = 0; slot < kTouchSlots; ++slot)
    {
        if (!IsTouchActive(slot))
        {
            continue;
        }
        const Vector2 point = TouchPoint(slot);
        if (point.x > right && point.y > top)
        {
            topRight = true;
        }
        else if (point.x < -right && point.y > top)
        {
            topLeft = true;
        }
    }
    return topRight && topLeft;
}

void DeveloperMenu::UpdateLabels()
{
    for (DeveloperMenuButton* button : m_pages[0])
    {
        switch (button->GetActionId())
        {
        case kForceResult:
            button->SetLabel(kForceResultLabels[std::clamp(gameWork.developerResult, 0, 2)]);
            break;
        case kUnlockStash:
            button->SetLabel(gameWork.stashUnlocked ? "STASH UNLOCKED" : "STASH NORMAL");
            break;
        case kCollision:
            button->SetLabel(gameWork.drawCollision ? "HIDE COLLISION" : "DRAW COLLISION");
            break;
        default:
            break;
        }
    }
}

bool DeveloperMenu::InExitBox(const Vector2& point) const
{
    const float x = GetScreenWidth() / 2.0f - kExitHalfWidth;
    const float y = kExitHalfHeight - GetScreenHeight() / 2.0f;
    return std::fabs(point.x - x) <= kExitHalfWidth && std::fabs(point.y - y) <= kExitHalfHeight;
}

bool DeveloperMenu::InBackBox(const Vector2& point) const
{
    if (!m_backTexture)
    {
        return false;
    }
    const Vector2 centre(24.0f - GetScreenWidth() / 2.0f, GetScreenHeight() / 2.0f - 10.0f);
    const Vellum::TextureDescription& info = m_backTexture->GetInfo();
    return std::fabs(point.x - centre.x) <= float(info.GetWidth()) / 2.0f &&
           std::fabs(point.y - centre.y) <= float(info.GetHeight()) / 2.0f;
}

// The exit and back controls, open or not: pressed while a touch rests on them, acting once every touch is
// lifted.
void DeveloperMenu::UpdateControls()
{
    const bool exitWasPressed = m_exitPressed;
    const bool backWasPressed = m_backPressed;
    m_exitPressed = false;
    m_backPressed = false;
    bool anyTouch = false;
    for (int slot = 0; slot < kTouchSlots; ++slot)
    {
        if (!IsTouchActive(slot))
        {
            continue;
        }
        anyTouch = true;
        const Vector2 point = TouchPoint(slot);
        if (!m_uiEditMode && InExitBox(point))
        {
            m_exitPressed = true;
            break;
        }
        if ((m_page != 0 || m_uiEditMode) && InBackBox(point))
        {
            m_backPressed = true;
            break;
        }
    }
    if (anyTouch)
    {
        return;
    }
    if (exitWasPressed)
    {
        Close();
    }
    else if (backWasPressed)
    {
        GoBack();
    }
}

void DeveloperMenu::GoBack()
{
    if (m_uiEditMode)
    {
        m_uiEditMode = false;
        return;
    }
    if (m_page == 0)
    {
        Close();
        return;
    }
    m_page = 0;
    m_scroll = m_savedScroll;
    ResetDrag();
    PlaySound("Time-tick");
}
} // namespace Pulpstrike
