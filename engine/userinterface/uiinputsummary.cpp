// Classification of input events for the UI manager's routing.
#include "engine/userinterface/uiinputsummary.h"

#include "engine/input/inputevent.h"
#include "engine/input/keycodes.h"

namespace Vellum
{
UIInputSummary UIInputSummary::Classify(const InputEvent* e)
{
    UIInputSummary s;
    if (e == nullptr)
    {
        return s;
    }
    const u32 kind = e->eventType & InputEvent::kKindMask;
    // Decides whether e->axis is read at all: for every other kind the value stays 0 and both
    // mouse axis flags stay false.
    const bool isAxis = kind == InputEvent::AXIS || kind == InputEvent::KINECT;
    s.event = e;
    s.value = isAxis ? e->axis.value : 0.0f;
    s.code = e->GetKeyCode();
    // The four state bits are tested one by one, so an event that carries several of them sets
    // several flags.
    s.isPressed = (e->eventType & InputEvent::PRESSED) != 0;
    s.isDown = (e->eventType & InputEvent::DOWN) != 0;
    s.isReleased = (e->eventType & InputEvent::RELEASED) != 0;
    s.isMoved = (e->eventType & InputEvent::MOVED) != 0;
    // Both ends of each range count, and the ranges do not overlap: code 136 is still a mouse
    // code, 137 the first touch code.
    s.isTouchCode = s.code >= KC_TOUCH1 && s.code <= KC_ACCELAXISX;
    s.isMouseCode = s.code >= KC_MOUSEBUTTON1 && s.code <= KC_MOUSEAXISZ;
    s.isKeyCode = s.code >= KC_ESCAPE && s.code <= KC_SYSRQ;
    s.isPointer = s.code == KC_POINTER;
    // Only axis events carry an axis id; a button with the same number is no move.
    s.isMouseX = s.isMoved && isAxis && e->axis.axis == KC_MOUSEAXISX;
    s.isMouseY = s.isMoved && isAxis && e->axis.axis == KC_MOUSEAXISY;
    s.isMouseAxisMove = s.isMoved && (s.isMouseX || s.isMouseY);
    // Family and state must both hold: a pressed code 126 sets mousePressed, a pressed code 1 only
    // keyPressed.
    s.mousePressed = s.isMouseCode && s.isPressed;
    s.mouseDown = s.isMouseCode && s.isDown;
    s.mouseReleased = s.isMouseCode && s.isReleased;
    s.mouseMoved = s.isMoved && s.isMouseAxisMove;
    s.keyPressed = s.isKeyCode && s.isPressed;
    s.keyDown = s.isKeyCode && s.isDown;
    return s;
}
} // namespace Vellum
