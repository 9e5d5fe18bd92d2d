// One input event as every device reports it (a key or button, an axis, a pointer), and the tracked pointer
// record with the validating handle that pointer events carry.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/input/keycodes.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class InputPointer;

// Refers to a pointer without owning it. The handle remembers the id the pointer had when the handle was
// made; once the pointer retires (id 0) or takes a new id, the handle is no longer valid.
class InputPointerHandle
{
public:
    InputPointerHandle() = default;
    // A null pointer gives a handle that is never valid.
    explicit InputPointerHandle(InputPointer* pointer);

    bool IsValid() const;
    // Reports "IsValid()" on a stale handle and returns the pointer all the same (possibly null).
    InputPointer* operator->() const;
    InputPointer* Get() const { return m_pointer; }
    u32 GetId() const { return m_id; }

private:
    InputPointer* m_pointer = nullptr;
    u32 m_id = 0;
};

// One tracked pointer of a pointer device (the mouse owns one for its whole life). Positions are in the
// input range of the input manager, (0, 0)-(1, 1) by default.
class InputPointer
{
public:
    InputPointer() = default;

    InputPointerHandle GetHandle() { return InputPointerHandle(this); }

    // End-of-frame step for pointers that come and go: while either button mask is set the current position
    // and buttons become the previous ones; when both are clear the pointer retires (flags and id become 0),
    // which invalidates every handle to it.
    void Advance();

    u32 flags = 0; // cleared by Advance when the pointer retires; the owner sets it to 0
    u32 id = 0;    // 0 means retired; owners draw it from NextPointerId
    Vector2T<float> previousPosition{0.0f, 0.0f};
    Vector2T<float> position{0.0f, 0.0f};
    u16 buttons = 0;         // bit i set while button i is down
    u16 previousButtons = 0; // buttons as of the previous poll
    u32 buttonCount = 1;
};

// A process-wide pointer id, never 0 (the counter skips 0 when it wraps). Safe on any thread.
u32 NextPointerId();

// An input event, built on the stack by the posting device for the duration of one dispatch: receivers must
// not keep the pointer they are given.
struct InputEvent
{
    // State bits (low 16 bits); each is also the index of an action-group list of a device. The devices of
    // this engine post exactly one state bit per event.
    static constexpr u32 PRESSED = 0x1;  // became active this frame
    static constexpr u32 DOWN = 0x2;     // is active
    static constexpr u32 RELEASED = 0x4; // became inactive this frame
    static constexpr u32 UP = 0x8;       // is inactive
    static constexpr u32 MOVED = 0x10;   // an axis or pointer moved
    static constexpr u32 kStateMask = 0xFFFF;
    static constexpr u32 kStateBitCount = 16;

    // Kind bits (high bits): exactly one per event.
    static constexpr u32 BUTTON = 0x10000;
    static constexpr u32 AXIS = 0x20000;
    static constexpr u32 AXIS2D = 0x40000;
    static constexpr u32 KINECT = 0x80000;
    static constexpr u32 POINTER = 0x100000;
    static constexpr u32 kKindMask = 0xFFFF0000;

    // The payload of a BUTTON event.
    struct ButtonData
    {
        u32 touchIndex; // which touch the event belongs to (0 from the mouse and the keyboard)
        KCKey key;
        float value; // 1.0 from the mouse and the keyboard
    };
    // The payload of an AXIS or KINECT event.
    struct AxisData
    {
        u16 source; // 0 from every device of this engine
        u16 axis;   // a KCKey from 1 to 65535
        float value;
        float second; // the mouse: previous position minus current, or the wheel movement
    };

    // The key code the event is routed by: the key of a BUTTON, the axis id of an AXIS or KINECT, KC_POINTER
    // for a POINTER. AXIS2D, no kind or several kinds panic and give 0.
    KCKey GetKeyCode() const;
    // "InputEvent\n{\n  eventType = <flags>;\n  timeStamp = <decimal>;\n}"
    AsciiString ToString() const;
    // The same text, as UI message dumps ask for it.
    AsciiString Describe() const { return ToString(); }
    // "{ value=<decimal>" then ", NAME" for each known bit set, in bit order, then " }".
    static AsciiString EventTypeToString(u32 eventType);

    u32 eventType = 0; // state bits | one kind bit
    union
    {
        ButtonData button;
        AxisData axis;
        InputPointerHandle pointer; // not owned; the pointer record belongs to the device
    };
    u32 timeStamp = 0; // the mouse: its poll count; the keyboard: whole seconds of its clock

    InputEvent() : button{0, 0, 0.0f} {}
};

// The payload holds the widest reading: a pointer handle (an address and an id) on this 64-bit platform.
constexpr size_t kInputEventPayloadSize = sizeof(InputPointerHandle);
static_assert(kInputEventPayloadSize == 16, "pointer handle: 8-byte address, 4-byte id, padding");
} // namespace Vellum
