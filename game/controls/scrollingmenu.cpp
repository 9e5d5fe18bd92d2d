// The scrolling menu's list handling, touch tracking, fling, springs and layout.
#include "game/controls/scrollingmenu.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "game/controls/scrollingmenuitem.h"
#include "game/controls/scrollingmenuitemremoveanimate.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/core/touchtable.h"
#include "game/entities/bladesettings.h"
#include "game/entities/slashentity.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
// f applied over `steps` sixtieths of a second; exactly f at one step.
float Gain(float f, float steps)
{
    // At 30 updates a second steps is 2, so a factor of 0.9 becomes 0.81, the same as two updates
    // at 60.
    return steps == 1.0f ? f : std::pow(f, steps);
}

// The part of a distance an easing of per-step fraction `part` covers over `steps` sixtieths of a second.
float Approach(float part, float steps)
{
    // What remains is compounded, not the part covered: 0.25 over two steps gives 1 - 0.75 * 0.75
    // = 0.4375, not 0.5.
    return steps == 1.0f ? part : 1.0f - std::pow(1.0f - part, steps);
}

void SetListDrag(bool on)
{
    // The flag word is shared by the whole game, so only this one bit is touched. It is not
    // counted: one call with false lifts the block whoever set it.
    if (on)
    {
        SlashEntity::s_slashModFlags |= kSlashNoSlicing;
    }
    else
    {
        SlashEntity::s_slashModFlags &= ~Vellum::u32(kSlashNoSlicing);
    }
}
} // namespace

ScrollingMenu::ScrollingMenu()
    : m_flingHeight(GetScreenHeight()), m_height(GetScreenHeight()), m_width(GetScreenWidth() / 2.0f)
{
    const float screenHeight = GetScreenHeight();
    // Reaches a full screen height above and below the menu, so at first only the sides limit
    // where a press is picked up.
    m_pickupRect = {-m_width / 2.0f, screenHeight, m_width / 2.0f, -screenHeight};
    m_holdRect = m_pickupRect;
}

ScrollingMenu::~ScrollingMenu()
{
    Clear();
}

void ScrollingMenu::Reset()
{
    m_notOwned = true;
    m_touchIndex = -1;
    m_scroll = Vector3(0.0f, 0.0f, 0.0f);
    m_touchStart = Vector3(0.0f, 0.0f, 0.0f);
    m_scrollAtPress = Vector3(0.0f, 0.0f, 0.0f);
    m_velocity = Vector3(0.0f, 0.0f, 0.0f);
    m_speedScale = 1.0f;
    m_targetIndex = -1;
    // Init runs Reset, so a user who wants culling against the menu's own view has to set this
    // after Init.
    m_clipToView = false;
    m_pressedItem = nullptr;
}

void ScrollingMenu::Draw(const Vector3* tint)
{
    (void)tint;
    // The clip in the logical display's units (y downwards from its top-left corner), the limit the display
    // had before it given back afterwards.
    Vellum::DisplayManager* display = m_hasDrawClip ? Vellum::DisplayManager::GetInstance() : nullptr;
    VellumRectangleT<float> previous;
    const bool hadPrevious = display != nullptr && display->GetScissorRectangle(previous);
    if (display != nullptr)
    {
        const VellumRectangleT<Vellum::s32> viewport = display->GetViewport();
        const float width = GetScreenWidth();
        const float sx = float(viewport.Width()) / width;
        const float sy = float(viewport.Height()) / kScreenHeight;
        // HUD x counts from the screen centre, hence the half width; y also changes sign. With the
        // menu at 0, a HUD y of kScreenHeight / 2 lands on the viewport's top edge and 0 on its
        // middle.
        const auto x = [&](float hud)
        { return float(viewport.left) + (m_position.x + hud + width / 2.0f) * sx; };
        const auto y = [&](float hud)
        { return float(viewport.top) + (kScreenHeight / 2.0f - m_position.y - hud) * sy; };
        const VellumRectangleT<float> clip(x(m_drawClip.left), y(m_drawClip.top), x(m_drawClip.right),
                                           y(m_drawClip.bottom));
        display->SetScissorRectangle(&clip);
    }
    for (ScrollingMenuItem* item : m_list)
    {
        // RemoveItem can leave an empty entry behind until the next Update sweeps it out, and a
        // Draw may come in between.
        if (item != nullptr)
        {
            item->Draw();
        }
    }
    if (display != nullptr)
    {
        display->SetScissorRectangle(hadPrevious ? &previous : nullptr);
    }
}

void ScrollingMenu::SetDrawClip(const Rect& rect)
{
    m_drawClip = rect;
    m_hasDrawClip = true;
}

void ScrollingMenu::CancelTouch()
{
    // Without an index Update does not reach EndTracking for this touch, so no item is released or
    // chosen and no fling is scaled.
    m_touchIndex = -1;
    m_moved = false;
}

ScrollingMenuItem* ScrollingMenu::GetItemClosestToZero() const
{
    DEBUG_ASSERT_MSG(m_itemClosestToZero >= 0 && m_itemClosestToZero < (int)m_list.size(),
                     "m_itemClosestToZero >= 0 && m_itemClosestToZero < (int)m_list.size()");
    // An empty list ends here as well, since Layout then leaves the index at 0.
    if (m_itemClosestToZero < 0 || m_itemClosestToZero >= int(m_list.size()))
    {
        return nullptr;
    }
    return m_list[size_t(m_itemClosestToZero)];
}

void ScrollingMenu::SetWidth(float width)
{
    m_width = width;
    m_pickupRect.left = -width / 2.0f;
    m_pickupRect.right = width / 2.0f;
    // The wider hold rectangle lets a finger drift sideways without losing the list: at a width of
    // 200 a press must start within 100 units of the centre but may wander to 125. Top and bottom
    // keep their values.
    m_holdRect.left = -width / 2.0f * 1.25f;
    m_holdRect.right = width / 2.0f * 1.25f;
}

ScrollingMenuItem* ScrollingMenu::AddItem(ScrollingMenuItem* item)
{
    // The sizes are read once, here. The total height sets the lower scroll limit in Spring, so an
    // item that changes height later needs the total brought up to date.
    m_totalWidth += item->GetWidth();
    m_totalHeight += item->GetHeight();
    item->SetOwner(this);
    m_list.push_back(item);
    return item;
}

void ScrollingMenu::Clear()
{
    // A menu cleared or destroyed in the middle of a drag would otherwise leave the blade unable
    // to slice.
    SetListDrag(false);
    for (ScrollingMenuItem* item : m_list)
    {
        if (item != nullptr)
        {
            item->FreeLabel();
            delete item;
        }
    }
    m_list.clear();
    m_pressedItem = nullptr;
}

void ScrollingMenu::RemoveItem(int index, bool eraseEntry)
{
    DEBUG_ASSERT_MSG(index >= 0 && index < (int)m_list.size(), "index >= 0 && index < (int)m_list.size()");
    if (index < 0 || index >= int(m_list.size()))
    {
        return;
    }
    if (index == m_itemClosestToZero && index == int(m_list.size()) - 1)
    {
        m_scroll.y -= m_height;
        // Keeps the index on an existing entry until the next Layout; when the only item goes it
        // becomes -1, for which GetItemClosestToZero returns null.
        m_itemClosestToZero -= 1;
        m_velocity.y = 0.1f;
    }
    ScrollingMenuItem* item = m_list[size_t(index)];
    // Cleared before the delete, because Drag and EndTracking call through this pointer while the
    // touch goes on.
    if (m_pressedItem == item)
    {
        m_pressedItem = nullptr;
    }
    delete item;
    m_list[size_t(index)] = nullptr;
    m_totalHeight = 0.0f;
    for (const ScrollingMenuItem* other : m_list)
    {
        if (other != nullptr)
        {
            m_totalHeight += other->GetHeight();
        }
    }
    // An item that removes itself from inside its own Update must pass false: the loop in
    // ScrollingMenu::Update erases the entry of an item that answers false, and a second erase
    // would drop a live neighbour without deleting it.
    if (eraseEntry)
    {
        m_list.erase(m_list.begin() + index);
    }
}

void ScrollingMenu::RemoveItemAnimated(int index)
{
    DEBUG_ASSERT_MSG(index >= 0 && index < (int)m_list.size(), "index >= 0 && index < (int)m_list.size()");
    if (index < 0 || index >= int(m_list.size()))
    {
        return;
    }
    ScrollingMenuItem* old = m_list[size_t(index)];
    auto* placeholder = new ScrollingMenuItemRemoveAnimate(index);
    // Taking over the old size keeps the total height right and the items below in place at the
    // moment of the swap. It must be read before the old item is deleted.
    placeholder->SetHeight(old->GetHeight());
    placeholder->SetWidth(old->GetWidth());
    placeholder->SetOwner(this);
    if (m_pressedItem == old)
    {
        m_pressedItem = nullptr;
    }
    delete old;
    m_list[size_t(index)] = placeholder;
}

ScrollingMenuItem* ScrollingMenu::FindPressedItem(int touchIndex)
{
    if (!m_itemsTouchable)
    {
        return nullptr;
    }
    // The entries are used without a null test; Update sweeps out the empty ones before it looks
    // for a press.
    for (ScrollingMenuItem* item : m_list)
    {
        if (item->TestTouch(touchIndex))
        {
            return item;
        }
    }
    return nullptr;
}

int ScrollingMenu::FindTouch(const Rect& rect, int preferred) const
{
    // The rectangle is relative to the menu, and as y points up its bottom is the smaller value
    // and is passed first.
    return FindTouchInRect(m_position.x + rect.left, m_position.x + rect.right, m_position.y + rect.bottom,
                           m_position.y + rect.top, preferred);
}

void ScrollingMenu::Update(float dt)
{
    const float steps = dt * 60.0f;
    // Entries RemoveItem emptied without erasing (their callers should have) go before anything walks them.
    m_list.erase(std::remove(m_list.begin(), m_list.end(), nullptr), m_list.end());
    m_settled = false;
    PickUpTouch();
    // Read after PickUpTouch, which clears the target, and before EndTracking, which may choose
    // one. A value of -1 with a target item after Layout therefore means the tap ended in this
    // very update.
    const int previousTarget = m_targetIndex;
    // Any answer other than the tracked slot means that the touch was lifted or left the hold
    // rectangle. This is settled before Drag, which reads the slot's position.
    if (m_touchIndex != -1 && FindTouch(m_holdRect, m_touchIndex) != m_touchIndex)
    {
        EndTracking();
    }
    if (m_touchIndex != -1)
    {
        Drag();
    }

    // Decay comes before movement; ScaleFlingToBoundary predicts the travel in the same order, so
    // the two must change together.
    m_velocity *= Gain(0.9f, steps);
    m_scroll += m_velocity * (m_speedScale * steps);

    ScrollingMenuItem* targetItem = nullptr;
    const float delta = Layout(targetItem);
    if (!m_moved && std::fabs(delta) < 2.0f && std::fabs(m_velocity.y) < 0.5f)
    {
        m_settled = true;
        // The callback runs only when the tapped item already lies within 2 units of the zero
        // line. A tap on an item further off just eases it into place, and a second tap then calls
        // it.
        if (previousTarget == -1 && targetItem != nullptr)
        {
            targetItem->InvokeCallback();
        }
    }
    Spring(delta, steps);

    // An item that answers false has already been deleted through RemoveItem; only its entry is left.
    for (size_t i = 0; i < m_list.size();)
    {
        if (m_list[i] != nullptr && m_list[i]->Update(dt))
        {
            ++i;
        }
        else
        {
            m_list.erase(m_list.begin() + long(i));
        }
    }
}

void ScrollingMenu::PickUpTouch()
{
    if (m_touchIndex != -1)
    {
        return;
    }
    m_touchIndex = FindTouch(m_pickupRect, -1);
    // Only a fresh press takes hold of the list; a finger already down that slides into the
    // rectangle does not.
    if (m_touchIndex == -1 || GetTouchState(m_touchIndex) != 2)
    {
        m_touchIndex = -1; // none, or a touch that was already down
        return;
    }
    m_pressedItem = FindPressedItem(m_touchIndex);
    SetListDrag(true);
    m_targetIndex = -1;
    // Drag measures from this fixed pair of touch and scroll, not from frame to frame, so no error
    // builds up during a long drag.
    m_touchStart = gameWork.touches[m_touchIndex];
    m_scrollAtPress = m_scroll;
}

void ScrollingMenu::EndTracking()
{
    if (m_pressedItem != nullptr)
    {
        m_pressedItem->OnPressReleased();
    }
    // A press that an item took is that item's business; only a still touch that no item holds
    // picks an item to bring into place.
    if (!m_moved && m_pressedItem == nullptr)
    {
        ChooseTappedItem();
    }
    if (m_moved)
    {
        ScaleFlingToBoundary();
    }
    m_moved = false;
    m_touchIndex = -1;
    m_pressedItem = nullptr;
    SetListDrag(false);
}

void ScrollingMenu::ChooseTappedItem()
{
    // The chosen item is the one whose top edge, brought to the zero line, puts the tapped point half a view
    // below it; only an item with enough content below it to fill the view can be chosen. The point is
    // where the press came, so the items are taken where they were then: a list still springing back from
    // an end moves under a held touch, and the item under the pointer is the one the player saw there.
    m_targetIndex = -1;
    float y = -m_scrollAtPress.y;
    float best = 1000000.0f;
    for (size_t n = 0; n < m_list.size(); ++n)
    {
        const float d = std::fabs((y + m_position.y - m_height * 0.5f) - m_touchStart.y);
        if (d < best)
        {
            best = d;
            // Adding the press scroll to y leaves minus the height of the items above. With a view
            // of 300 and ten items of 50, item 4 has 300 units from its top down and is accepted,
            // item 5 has 250 and gives -1.
            m_targetIndex = m_height <= m_totalHeight + y + m_scrollAtPress.y ? int(n) : -1;
        }
        y -= m_list[n]->GetHeight();
    }
    // Spring eases towards the target only at a speed of 0.1 or less, so leftover motion would
    // delay it.
    m_velocity = Vector3(0.0f, 0.0f, 0.0f);
}

void ScrollingMenu::ScaleFlingToBoundary()
{
    // The travel the decaying velocity will still cover.
    float v = m_velocity.y;
    float sum = 0.0f;
    // Mirrors Update at 60 steps a second: a velocity of 10 gives a sum of about 89.6 before it
    // drops below the cut-off.
    while (std::fabs(v) > 0.05f)
    {
        v *= 0.9f;
        sum += v;
    }
    const float rest = m_scroll.y + sum;
    // The first test also keeps the division by sum below from meeting zero; the second passes
    // over flings that would end beyond either end of the list.
    if (!(std::fabs(sum) > 0.01f) || !(m_flingHeight - m_totalHeight + 0.01f <= rest && rest <= 0.01f))
    {
        return; // the springs take over
    }
    // The first item's top edge as it will stand when the fling has run out; acc is the scroll
    // that puts the current item's top on the zero line.
    float y = m_position.y - m_scroll.y - sum;
    float acc = 0.0f;
    float best = 10000.0f;
    float bestScroll = 0.0f;
    for (const ScrollingMenuItem* item : m_list)
    {
        if (std::fabs(y - m_position.y) < best)
        {
            best = std::fabs(y - m_position.y);
            bestScroll = acc;
        }
        acc -= item->GetHeight();
        y -= item->GetHeight();
    }
    // Stretches or shortens the whole glide. From a scroll of -20 with a travel of -90 the rest
    // would be -110; with items of 50 the nearest boundary is -100, so the scale is 80 / 90, about
    // 0.89.
    m_speedScale = std::fabs((bestScroll - m_scroll.y) / sum);
}

void ScrollingMenu::Drag()
{
    const Vector3& touch = gameWork.touches[m_touchIndex];
    // The scale of an earlier fling would otherwise distort how the list follows the finger.
    m_speedScale = 1.0f;
    // Half the gap to the wanted scroll, so the list trails the finger smoothly. A finger 40 units
    // up from a scroll of 0 wants -40: the velocity is -20, and after the decay the first step
    // moves -18.
    m_velocity.y = 0.5f * ((m_scrollAtPress.y - (touch.y - m_touchStart.y)) - m_scroll.y);
    if (m_pressedItem != nullptr && !m_pressedItem->TestTouch(m_touchIndex))
    {
        m_pressedItem = nullptr;
    }
    const float d = std::fabs(touch.y - m_touchStart.y);
    if (d > 0.001f)
    {
        // Movement up to 5 units still counts as a press on the item, though anything above 0.001
        // already marks the list as moved and rules out a tap.
        if (d > 5.0f && m_pressedItem != nullptr)
        {
            m_pressedItem->OnPressCancelled();
            m_pressedItem = nullptr;
        }
        m_moved = true;
    }
}

float ScrollingMenu::Layout(ScrollingMenuItem*& targetItem)
{
    m_itemClosestToZero = 0;
    float best = 10000.0f;
    float bestOffset = 0.0f;
    targetItem = nullptr;
    const float top = m_clipToView ? m_position.y : GetScreenHeight() / 2.0f;
    const float bottom = m_clipToView ? m_position.y - m_height : -GetScreenHeight() / 2.0f;
    Vector3 origin = m_position - m_scroll;
    for (size_t n = 0; n < m_list.size(); ++n)
    {
        ScrollingMenuItem* item = m_list[n];
        const float half = item->GetHeight() / 2.0f;
        const float distance = std::fabs(origin.y - m_position.y);
        // Once a target is set only that item counts, however far away; without one the nearest
        // top edge wins, and the earlier item on a tie.
        if ((m_targetIndex < 0 && distance < best) || m_targetIndex == int(n))
        {
            best = distance;
            bestOffset = origin.y - (m_position.y - m_scroll.y);
            m_itemClosestToZero = int(n);
            if (m_targetIndex == int(n))
            {
                targetItem = item;
            }
        }
        // Half the height before and half after, because an item's position is its centre while
        // origin runs along the top edges.
        origin.y -= half;
        item->SetVisible(top >= origin.y - half && bottom <= origin.y + half);
        item->SetPosition(origin);
        origin.y -= half;
    }
    // Positive when the item's top is above the zero line; adding it to the scroll brings the edge
    // exactly there.
    return bestOffset - m_scroll.y;
}

void ScrollingMenu::Spring(float delta, float steps)
{
    // A view of 300 over 500 units of items gives -200, so the scroll rests between -200 and 0.
    const float bottomBound = m_height - m_totalHeight;
    // Both end springs also work under a held finger, which makes a pull past the end feel heavy:
    // a scroll of 40 falls to 30 in one step. A chosen target switches them off so that they do
    // not pull against its easing.
    if (m_scroll.y > 0.0f && m_targetIndex < 0)
    {
        m_scroll.y *= Gain(0.75f, steps);
        m_velocity *= Gain(0.9f, steps);
    }
    else if (m_scroll.y < bottomBound && m_targetIndex < 0)
    {
        m_scroll.y += (bottomBound - m_scroll.y) * Approach(0.25f, steps);
        m_velocity *= Gain(0.9f, steps);
    }
    else if (m_touchIndex == -1 && std::fabs(m_velocity.y) <= 0.1f)
    {
        m_scroll.y += delta * Approach(0.1f, steps);
    }
}
} // namespace Pulpstrike
