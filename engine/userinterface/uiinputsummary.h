// One input event as the UI manager's routing reads it: its code, value and state bits, and which family of
// keys (keyboard, mouse, touch, pointer) it belongs to. The editor hooks receive it too.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
struct InputEvent;

struct UIInputSummary
{
    // A cleared summary (every field zero) for a null event.
    static UIInputSummary Classify(const InputEvent* e);

    const InputEvent* event = nullptr; // not owned; valid while the event is routed
    float value = 0.0f;                // the axis value (0 for other kinds)
    u32 code = 0;                      // button id, axis id, or KC_POINTER (219) for a pointer event
    bool isPressed = false;
    bool isDown = false;
    bool isReleased = false;
    bool isMoved = false;
    bool isTouchCode = false; // Touch1 .. the first accelerometer axis (137 to 185)
    bool isMouseCode = false; // mouse buttons and axes (126 to 136)
    bool isKeyCode = false;   // keyboard keys (1 to 107)
    bool isPointer = false;
    bool isMouseX = false; // moved, axis id MouseAxisX
    bool isMouseY = false;
    bool isMouseAxisMove = false;
    bool mousePressed = false;
    bool mouseDown = false;
    bool mouseReleased = false;
    bool mouseMoved = false;
    bool keyPressed = false;
    bool keyDown = false;
};
} // namespace Vellum
