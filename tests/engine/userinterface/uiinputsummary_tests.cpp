// How the UI's routing classifies input events: key, mouse, touch and pointer families by code, and the
// derived press, move and release flags.
#include "engine/input/inputevent.h"
#include "engine/userinterface/uiinputsummary.h"

#include <gtest/gtest.h>

using namespace Vellum;

namespace
{
InputEvent Button(KCKey key, u32 state)
{
    InputEvent e;
    e.eventType = InputEvent::BUTTON | state;
    e.button = {0, key, 1.0f};
    return e;
}

InputEvent Axis(u16 axis, u32 state, float value)
{
    InputEvent e;
    e.eventType = InputEvent::AXIS | state;
    e.axis = {0, axis, value, 0.0f};
    return e;
}

// The flags as letters, in field order, so that a table row reads at a glance: T touch, M mouse, K key,
// P pointer, X/Y mouse axis moved, p mouse pressed, d mouse down, r mouse released, m mouse moved, k key
// pressed, h key held.
std::string Flags(const UIInputSummary& s)
{
    std::string f;
    for (const auto& [on, letter] : {std::pair{s.isTouchCode, 'T'},
                                     {s.isMouseCode, 'M'},
                                     {s.isKeyCode, 'K'},
                                     {s.isPointer, 'P'},
                                     {s.isMouseX, 'X'},
                                     {s.isMouseY, 'Y'},
                                     {s.mousePressed, 'p'},
                                     {s.mouseDown, 'd'},
                                     {s.mouseReleased, 'r'},
                                     {s.mouseMoved, 'm'},
                                     {s.keyPressed, 'k'},
                                     {s.keyDown, 'h'}})
    {
        if (on)
        {
            f += letter;
        }
    }
    return f;
}
} // namespace

TEST(UIInputSummary, EventsAreSortedIntoFamiliesByTheirCode)
{
    struct Case
    {
        InputEvent event;
        const char* flags;
    };
    const Case cases[] = {
        {Button(KC_ESCAPE, InputEvent::PRESSED), "Kk"},
        {Button(KC_SYSRQ, InputEvent::DOWN), "Kh"},
        {Button(KC_SYSRQ + 1, InputEvent::PRESSED), ""},
        {Button(KC_MOUSEBUTTON1, InputEvent::PRESSED), "Mp"},
        {Button(KC_MOUSEBUTTON1 + 7, InputEvent::RELEASED), "Mr"},
        {Button(KC_MOUSEBUTTON1, InputEvent::DOWN), "Md"},
        {Axis(KC_MOUSEAXISX, InputEvent::MOVED, 0.5f), "MXm"},
        {Axis(KC_MOUSEAXISY, InputEvent::MOVED, 0.5f), "MYm"},
        {Axis(KC_MOUSEAXISZ, InputEvent::MOVED, 1.0f), "M"}, // the wheel moves no pointer
        {Button(KC_TOUCH1, InputEvent::PRESSED), "T"},
        {Axis(KC_ACCELAXISX, InputEvent::MOVED, 0.0f), "T"},
        {Axis(KC_ACCELAXISY, InputEvent::MOVED, 0.0f), ""},
        {Button(KC_MOUSEAXISX, InputEvent::MOVED), "M"}, // a button's number is no axis id
    };
    for (const Case& c : cases)
    {
        const UIInputSummary s = UIInputSummary::Classify(&c.event);
        EXPECT_EQ(Flags(s), c.flags) << InputEvent::EventTypeToString(c.event.eventType).c_str() << " code "
                                     << s.code;
    }

    InputEvent pointer;
    pointer.eventType = InputEvent::POINTER | InputEvent::PRESSED;
    pointer.pointer = InputPointerHandle();
    EXPECT_EQ(Flags(UIInputSummary::Classify(&pointer)), "P");
    const InputEvent axis = Axis(KC_MOUSEAXISX, InputEvent::MOVED, 0.25f);
    EXPECT_FLOAT_EQ(UIInputSummary::Classify(&axis).value, 0.25f);
    EXPECT_EQ(Flags(UIInputSummary::Classify(nullptr)), "");
}
