// The mouse device's poll: cursor position normalised to the input range, wheel, buttons (with the changes
// between polls) and touch emulation.
#include "engine/input/linux/sdlmouse.h"

#include "engine/debug/debugreport.h"
#include "engine/input/linux/sdlinputeventforwarder.h"

namespace Vellum
{
namespace
{
// Polls a mouse source and posts the result as pointer, axis, button and emulated touch events.
// Update runs the steps in a fixed order: ReadState moves m_currentState to m_previousState and
// builds the new state from the source, the waiting button changes and the wheel sum; MapPositions
// converts both cursor positions; the Post methods then compare the two states. Button changes and
// wheel movement arrive between polls and wait in m_pendingButtons and m_pendingWheel. Nothing is
// polled before Init sets m_device.
s32 ClampToExtents(s32 value, s32 minimum, s32 maximum)
{
    // Both ends are included: with extents 0 to 800, a cursor at 800 stays 800 and one at 950
    // becomes 800. If the maximum lies below the minimum, a value between them gives the maximum.
    if (value <= minimum)
    {
        return minimum;
    }
    if (value >= maximum)
    {
        return maximum;
    }
    return value;
}

bool IsDown(const MouseDeviceState& state, u32 button)
{
    return (state.buttons[button] & MouseDeviceState::kButtonDown) != 0;
}
} // namespace

SdlMouse::SdlMouse(MouseStateSource* source, SdlInputEventForwarder* forwarder)
    : m_source(source), m_forwarder(forwarder)
{
    m_pointer.flags = 0;
    // The id is taken once per mouse, so the pointer keeps it through Shutdown and a later Init.
    m_pointer.id = NextPointerId();
    m_pointer.buttonCount = kMouseButtonCount;
    m_pendingButtons.reserve(kButtonChangeBufferSize);
}

SdlMouse::~SdlMouse()
{
    if (m_forwarder != nullptr)
    {
        m_forwarder->RemoveMouse(this);
    }
}

void SdlMouse::Init()
{
    if (m_source == nullptr)
    {
        return;
    }
    m_device = m_source;
    if (m_forwarder != nullptr)
    {
        m_forwarder->AddMouse(this);
    }
    // Needs m_device, so it follows the assignment above. If the size is zero at this point,
    // TakeUnknownExtents fills the extents in at a later poll.
    SetExtentsFromClientArea();
    m_device->Acquire();
}

void SdlMouse::Shutdown()
{
    InputDevice::Shutdown();
    if (m_forwarder != nullptr)
    {
        m_forwarder->RemoveMouse(this);
    }
    m_device = nullptr;
    m_pendingButtons.clear();
}

// When the size is unknown, the old maximum stays and only the minimum is reset.
void SdlMouse::SetExtentsFromClientArea()
{
    m_extentsMin[0] = 0;
    m_extentsMin[1] = 0;
    s32 width = 0;
    s32 height = 0;
    if (m_device != nullptr && m_device->GetClientSize(width, height))
    {
        m_extentsMax[0] = width;
        m_extentsMax[1] = height;
    }
}

void SdlMouse::OnDisplayChanged()
{
    if (m_device == nullptr)
    {
        return;
    }
    m_extentsMin[0] = 0;
    m_extentsMin[1] = 0;
    s32 right = 0;
    s32 bottom = 0;
    if (m_device->IsFullScreen())
    {
        // The cursor is reported in screen pixels in full screen, so the viewport bounds it rather
        // than the client area. A failed query keeps the previous maximum.
        if (m_device->GetViewportExtents(right, bottom))
        {
            m_extentsMax[0] = right;
            m_extentsMax[1] = bottom;
        }
    }
    else
    {
        SetExtentsFromClientArea();
    }
}

void SdlMouse::OnAxisEntentsChanged()
{
    DEBUG_LOG("OnAxisEntentsChanged called");
    SetExtentsFromClientArea();
}

Enumerator<InputPointer*> SdlMouse::GetPointers()
{
    Enumerator<InputPointer*> pointers;
    // The enumerator hands out the address of the member, so the pointer it yields is valid only
    // as long as this mouse exists.
    pointers.Emplace<SingleItemEnumerator<InputPointer*>>(&m_pointer);
    return pointers;
}

void SdlMouse::AddWheelDelta(s32 delta)
{
    m_pendingWheel += delta;
}

void SdlMouse::AddButtonChange(u32 button, bool down)
{
    // The bound on button lets TakeButtonChanges index its arrays unchecked. When the buffer is
    // full, the newest change is the one dropped.
    if (button >= kMouseButtonCount || m_pendingButtons.size() >= kButtonChangeBufferSize)
    {
        return;
    }
    m_pendingButtons.push_back(ButtonChange{button, down});
}

void SdlMouse::Update(float dt)
{
    (void)dt;
    if (m_device == nullptr)
    {
        return;
    }
    if (!m_device->Acquire())
    {
        // Changes seen while the mouse could not be read are not replayed later.
        m_pendingButtons.clear();
        return;
    }
    s32 clientRight = 1;
    s32 clientBottom = 1;
    // A minimised window ends the poll before it is counted, and the waiting button changes and
    // wheel movement are kept for a later poll.
    if (!ReadClientArea(clientRight, clientBottom))
    {
        return;
    }
    // Counted before the read, so a poll whose ReadState fails still uses up a number and the time
    // stamps of posted events can skip values.
    const u32 t = ++m_pollCount;
    if (!ReadState())
    {
        return;
    }
    TakeUnknownExtents(clientRight, clientBottom);
    const PolledPositions positions = MapPositions(clientRight, clientBottom);
    // The pointer is brought up to date before anything is posted, so event handlers that look at
    // it see this poll's position and buttons.
    UpdatePointer(positions);
    PostPointerAndAxes(positions, t);
    PostButtons(t);
    PostEmulatedTouch(positions, t);
}

bool SdlMouse::ReadClientArea(s32& right, s32& bottom) const
{
    s32 width = 0;
    s32 height = 0;
    if (!m_device->GetClientSize(width, height))
    {
        return true; // the caller's 1 x 1 stands
    }
    if (width <= 0 || height <= 0)
    {
        return false;
    }
    right = width;
    bottom = height;
    return true;
}

bool SdlMouse::ReadState()
{
    MouseDeviceState state;
    if (!m_device->ReadState(state))
    {
        return false;
    }
    // Must run while m_currentState still holds the state last shown, because that decides whether
    // a waiting change is a real one.
    TakeButtonChanges(state);
    // Adds to whatever movement the source itself reported. The sum is cleared only after a
    // successful read, so movement gathered during failed polls is not lost.
    state.z += m_pendingWheel;
    m_pendingWheel = 0;
    if (!m_device->GetCursorPosition(state.x, state.y))
    {
        // Without a cursor position the pointer stays where it was.
        state.x = m_currentState.x;
        state.y = m_currentState.y;
    }
    m_previousState = m_currentState;
    m_currentState = state;
    return true;
}

void SdlMouse::TakeButtonChanges(MouseDeviceState& state)
{
    // Each button is handled on its own, so changes of different buttons can show in the same
    // poll. If left is up and down, up, down are waiting, this poll shows down and keeps up, down;
    // the next shows up and the one after that down.
    bool taken[kMouseButtonCount] = {};
    size_t kept = 0;
    for (const ButtonChange& change : m_pendingButtons)
    {
        if (!taken[change.button])
        {
            if (change.down != IsDown(m_currentState, change.button))
            {
                // Overrides the polled byte: a button already released again is still shown down
                // in this poll.
                state.buttons[change.button] = change.down ? MouseDeviceState::kButtonDown : 0;
                taken[change.button] = true;
            }
            // A change that changes nothing (the state was read past it already) goes.
            continue;
        }
        // Compacts the list in place. kept never passes the element being read, so no unread
        // change is overwritten, and the order of the remaining ones is preserved.
        m_pendingButtons[kept++] = change;
    }
    // A button not taken now has no change left waiting (each of its changes was taken or dropped): it shows
    // the polled state, which those changes led to.
    m_pendingButtons.resize(kept);
}

void SdlMouse::TakeUnknownExtents(s32 clientRight, s32 clientBottom)
{
    // Extents not known yet (the mouse was set up before its window had a size): the client area.
    if (m_extentsMax[0] <= m_extentsMin[0] || m_extentsMax[1] <= m_extentsMin[1])
    {
        m_extentsMax[0] = clientRight;
        m_extentsMax[1] = clientBottom;
    }
}

SdlMouse::PolledPositions SdlMouse::MapPositions(s32 clientRight, s32 clientBottom) const
{
    // Positions run over the picture: over the client area with the extents, or over the part of the window
    // that shows the picture when the source tells one (a letterboxed or enlarged picture).
    s32 minimum[2] = {m_extentsMin[0], m_extentsMin[1]};
    s32 maximum[2] = {m_extentsMax[0], m_extentsMax[1]};
    s32 origin[2] = {0, 0};
    s32 size[2] = {clientRight, clientBottom};
    VellumRectangleT<s32> picture;
    // An empty picture area is ignored; together with the positive client size from
    // ReadClientArea, this keeps the divisions below from dividing by zero.
    if (m_device->GetPictureArea(picture) && picture.Width() > 0 && picture.Height() > 0)
    {
        // The origin moves with the picture. For a picture from y 60 to 540 and an input range of
        // 0 to 1, a cursor at 300 gives (300 - 60) / 480 = 0.5, and one at 30 is clamped to 60 and
        // gives 0.
        minimum[0] = origin[0] = picture.left;
        minimum[1] = origin[1] = picture.top;
        maximum[0] = picture.right;
        maximum[1] = picture.bottom;
        size[0] = picture.Width();
        size[1] = picture.Height();
    }
    const VellumRectangleT<float>& range = GetInputRange();
    const float offsetX = range.left;
    const float offsetY = range.top;
    const float scaleX = range.Width() / float(size[0]);
    const float scaleY = range.Height() / float(size[1]);
    auto mapX = [&](s32 x)
    { return float(ClampToExtents(x, minimum[0], maximum[0]) - origin[0]) * scaleX + offsetX; };
    auto mapY = [&](s32 y)
    { return float(ClampToExtents(y, minimum[1], maximum[1]) - origin[1]) * scaleY + offsetY; };
    PolledPositions positions;
    positions.x = mapX(m_currentState.x);
    positions.y = mapY(m_currentState.y);
    // The previous position is mapped again with this poll's area and scale instead of reusing the
    // last result, so a resize alone does not look like a movement of a cursor that stayed within
    // the bounds.
    positions.previousX = mapX(m_previousState.x);
    positions.previousY = mapY(m_previousState.y);
    return positions;
}

void SdlMouse::UpdatePointer(const PolledPositions& positions)
{
    m_pointer.previousPosition = Vector2T<float>(positions.previousX, positions.previousY);
    m_pointer.position = Vector2T<float>(positions.x, positions.y);
    // Saved before the new mask replaces it. The mask has one bit per button: with buttons 0 and 2
    // down it is 1 + 4 = 5.
    m_pointer.previousButtons = m_pointer.buttons;
    u16 buttons = 0;
    for (u32 i = 0; i < kMouseButtonCount; ++i)
    {
        if (IsDown(m_currentState, i))
        {
            buttons = u16(buttons | (1u << i));
        }
    }
    m_pointer.buttons = buttons;
}

bool SdlMouse::IsButtonDown(u32 button) const
{
    return IsDown(m_currentState, button);
}

bool SdlMouse::HasButtonChanged(u32 button) const
{
    return IsDown(m_currentState, button) != IsDown(m_previousState, button);
}

void SdlMouse::PostPointerAndAxes(const PolledPositions& positions, u32 t)
{
    const bool leftDown = IsButtonDown(0);
    const InputPointerHandle handle = m_pointer.GetHandle();
    PostPointerEvent(handle, leftDown ? InputEvent::DOWN : InputEvent::UP, t);
    if (HasButtonChanged(0))
    {
        PostPointerEvent(handle, leftDown ? InputEvent::PRESSED : InputEvent::RELEASED, t);
    }

    const float x = positions.x;
    const float y = positions.y;
    // Posted at every poll, also without movement. The second value is previous minus current, so
    // moving from 0.25 to 0.5 gives -0.25.
    PostAxisEvent(KC_MOUSEAXISX, InputEvent::MOVED, x, positions.previousX - x, t, 0);
    PostAxisEvent(KC_MOUSEAXISY, InputEvent::MOVED, y, positions.previousY - y, t, 0);
    if (m_currentState.z != 0)
    {
        PostAxisEvent(KC_MOUSEAXISZ, InputEvent::MOVED, 0.0f, float(m_currentState.z), t, 0);
    }
}

void SdlMouse::PostButtons(u32 t)
{
    for (u32 i = 0; i < kMouseButtonCount; ++i)
    {
        const bool down = IsButtonDown(i);
        // Relies on the key codes of the eight buttons being consecutive from KC_MOUSEBUTTON1.
        PostButtonEvent(KC_MOUSEBUTTON1 + i, down ? InputEvent::DOWN : InputEvent::UP, 1.0f, t, 0);
        if (HasButtonChanged(i))
        {
            PostButtonEvent(KC_MOUSEBUTTON1 + i, down ? InputEvent::PRESSED : InputEvent::RELEASED, 1.0f, t,
                            0);
        }
    }
}

void SdlMouse::PostEmulatedTouch(const PolledPositions& positions, u32 t)
{
    const u32 k = kEmulatedTouchIndex;
    const bool leftDown = IsButtonDown(0);
    // On a press, the position and DOWN go out before PRESSED, so a handler of PRESSED already has
    // the touch position. On the poll that shows the release, this block is skipped and only
    // RELEASED is posted.
    if (leftDown)
    {
        const float x = positions.x;
        const float y = positions.y;
        PostAxisEvent(KC_TOUCHAXISX1 + k, InputEvent::MOVED, x, positions.previousX - x, t, 0);
        PostAxisEvent(KC_TOUCHAXISY1 + k, InputEvent::MOVED, y, positions.previousY - y, t, 0);
        PostButtonEvent(KC_TOUCH1 + k, InputEvent::DOWN, 1.0f, t, 0);
    }
    if (HasButtonChanged(0))
    {
        PostButtonEvent(KC_TOUCH1 + k, leftDown ? InputEvent::PRESSED : InputEvent::RELEASED, 1.0f, t, 0);
    }
}
} // namespace Vellum
