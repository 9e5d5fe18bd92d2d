// Routing key, text form and pointer bookkeeping of input events.
#include "engine/input/inputevent.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringformat.h"

#include <atomic>
#include <string>

namespace Vellum
{
namespace
{
// Gives events the key code they are routed by, describes them as text, and keeps pointer handles
// honest through ids. NextPointerId draws from this process-wide counter, a handle copies the
// pointer's id when it is made, and Advance sets the id to 0 when the pointer retires. A handle is
// valid just as long as the two ids agree.
std::atomic<u32> s_pointerIdCounter{0};
} // namespace

InputPointerHandle::InputPointerHandle(InputPointer* pointer)
    : m_pointer(pointer), m_id(pointer != nullptr ? pointer->id : 0)
{
}

bool InputPointerHandle::IsValid() const
{
    // The zero test comes first because a handle made from a retired pointer would otherwise match
    // it, 0 against 0. The last test reads the pointer, so the record must outlive its handles.
    return m_id != 0 && m_pointer != nullptr && m_pointer->id == m_id;
}

InputPointer* InputPointerHandle::operator->() const
{
    DEBUG_ASSERT(IsValid());
    return m_pointer;
}

void InputPointer::Advance()
{
    // A release takes two steps: with buttons 0 and previousButtons 1 the pointer lives on and
    // previousButtons becomes 0, and the next call retires it.
    if (buttons != 0 || previousButtons != 0)
    {
        previousPosition = position;
        previousButtons = buttons;
    }
    else
    {
        flags = 0;
        id = 0;
    }
}

u32 NextPointerId()
{
    // fetch_add returns the old value, so the first id is 1. At 0xFFFFFFFF the sum wraps to 0, and
    // the second draw gives 1.
    u32 id = s_pointerIdCounter.fetch_add(1, std::memory_order_seq_cst) + 1u;
    if (id == 0)
    {
        id = s_pointerIdCounter.fetch_add(1, std::memory_order_seq_cst) + 1u;
    }
    return id;
}

KCKey InputEvent::GetKeyCode() const
{
    switch (eventType & kKindMask)
    {
    case BUTTON:
        return button.key;
    case AXIS:
    case KINECT:
        return axis.axis;
    case POINTER:
        return KC_POINTER;
    case AXIS2D:
        DEBUG_PANIC("Axis 2D currently isn't supported");
        // No mapper can be bound to KC_NONE, so dispatch finds nothing to call for it.
        return KC_NONE;
    default:
        DEBUG_PANIC("Unknown event type, please update this switch statement");
        return KC_NONE;
    }
}

AsciiString InputEvent::ToString() const
{
    std::string text;
    FormatString(text, "InputEvent\n{\n  eventType = {0};\n  timeStamp = {1};\n}",
                 EventTypeToString(eventType).c_str(), timeStamp);
    return AsciiString(text.c_str(), u32(text.size()));
}

AsciiString InputEvent::EventTypeToString(u32 eventType)
{
    struct BitName
    {
        u32 bit;
        const char* name;
    };
    // Each name carries its own separator, so it can follow the number directly: 0x10001 gives "{
    // value=65537, PRESSED, BUTTON }".
    static const BitName s_bits[] = {
        {PRESSED, ", PRESSED"}, {DOWN, ", DOWN"},       {RELEASED, ", RELEASED"}, {UP, ", UP"},
        {MOVED, ", MOVED"},     {BUTTON, ", BUTTON"},   {AXIS, ", AXIS"},         {AXIS2D, ", AXIS2D"},
        {KINECT, ", KINECT"},   {POINTER, ", POINTER"},
    };
    std::string text = "{ value=" + std::to_string(eventType);
    for (const BitName& entry : s_bits)
    {
        if ((eventType & entry.bit) != 0)
        {
            text += entry.name;
        }
    }
    text += " }";
    return AsciiString(text.c_str(), u32(text.size()));
}
} // namespace Vellum
