// The mouse device: polled once per frame, it turns the cursor, the wheel and eight buttons into pointer,
// axis and button events, and plays the first touch point with the left button so that touch action maps
// work with a mouse.
#pragma once

#include "engine/input/inputdevicepointer.h"
#include "engine/input/mousestatesource.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class SdlInputEventForwarder;

// Main thread only.
//
// One poll posts, in this order: the pointer (DOWN or UP for the left button, then PRESSED or RELEASED when
// it changed); MouseAxisX and MouseAxisY (MOVED, value the position in the input range, second the previous
// position minus the current one); MouseAxisZ when the wheel moved (value 0, second the movement); for each
// of the eight buttons its DOWN or UP then PRESSED or RELEASED when it changed; and while the left button is
// down TouchAxisX1, TouchAxisY1 (MOVED) and Touch1 DOWN, then Touch1 PRESSED or RELEASED when it changed.
// Every event carries the number of polls so far as its time stamp.
//
// A button that goes down and up between two polls (a tap, a fast click) is not lost: the button changes the
// platform's event pump hands over (AddButtonChange) are taken one per button per poll, in the order they
// happened, so the press shows in one poll (DOWN and PRESSED) and the release in the next (UP and RELEASED).
// Every poll thus shows a state the buttons really had. A button with no change waiting shows the polled
// state.
class SdlMouse final : public InputDevicePointer
{
public:
    // The touch point the left button plays.
    static constexpr u32 kEmulatedTouchIndex = 0;
    // Button changes waiting beyond this many are dropped (the polled state still shows their result once the
    // others are taken).
    static constexpr u32 kButtonChangeBufferSize = 64;

    // source: where the poll reads (not owned, must outlive the mouse); null gives a mouse that never posts.
    // forwarder: where the wheel's and the buttons' events come from (not owned, must outlive the mouse);
    // null for none.
    explicit SdlMouse(MouseStateSource* source, SdlInputEventForwarder* forwarder = nullptr);
    // Leaves the forwarder.
    ~SdlMouse() override;

    // Connects to the source, registers with the forwarder and takes the extents from the client area.
    void Init() override;
    void Update(float dt) override;
    // Drops every mapper, leaves the forwarder and disconnects; the pointer stays.
    void Shutdown() override;
    // Extents: the viewport in full screen, the client area otherwise. A source that tells the picture's area
    // of the window (MouseStateSource::GetPictureArea) has positions measured against that instead, at every
    // poll, so a letterboxed or enlarged picture maps back to the same input range.
    void OnDisplayChanged() override;
    int GetDeviceType() const override { return kDeviceTypeMouse; }
    // Prints "OnAxisEntentsChanged called" and takes the extents from the client area.
    void OnAxisEntentsChanged() override;
    u32 GetPointerCount() const override { return 1; }
    Enumerator<InputPointer*> GetPointers() override;

    // The wheel reaches this platform only as window-system events: the platform's event pump (through the
    // SdlInputEventForwarder the mouse registered with) hands each movement here, in wheel units
    // (kWheelUnitsPerNotch per notch, positive away from the user). The movements add up until the next
    // successful poll reports them as MouseAxisZ.
    void AddWheelDelta(s32 delta);
    // A press (down true) or release of button (0 left, 1 right, 2 middle, 3-7 extra) from the platform's
    // event pump, in the order they happened. A poll that cannot acquire the mouse drops the changes waiting;
    // the polled state shows where they led.
    void AddButtonChange(u32 button, bool down);

    bool IsConnected() const { return m_device != nullptr; }
    const InputPointer& GetPointer() const { return m_pointer; }
    u32 GetPollCount() const { return m_pollCount; }
    // Clamping range of the cursor in pixels (x, y; z is unused).
    const s32* GetExtentsMinimum() const { return m_extentsMin; }
    const s32* GetExtentsMaximum() const { return m_extentsMax; }

private:
    struct ButtonChange
    {
        u32 button;
        bool down;
    };

    // A poll's cursor positions, clamped to the extents (or the picture area) and mapped into the input
    // range.
    struct PolledPositions
    {
        float x = 0.0f;
        float y = 0.0f;
        float previousX = 0.0f;
        float previousY = 0.0f;
    };

    void SetExtentsFromClientArea();
    // The steps of one poll, in order.
    // The client area into right and bottom (left as they are when the query fails); false for a minimised
    // window (no client area), which is not polled.
    bool ReadClientArea(s32& right, s32& bottom) const;
    // Buttons, the wheel movement handed over since the last read, and the cursor (kept when it cannot be
    // read) become the current state, the current one the previous. False, nothing changed, when the source
    // cannot be read.
    bool ReadState();
    // The buttons this poll shows: the first waiting change of each button that has one (changes that would
    // change nothing are dropped on the way), the polled state for the others.
    void TakeButtonChanges(MouseDeviceState& state);
    void TakeUnknownExtents(s32 clientRight, s32 clientBottom);
    PolledPositions MapPositions(s32 clientRight, s32 clientBottom) const;
    void UpdatePointer(const PolledPositions& positions);
    void PostPointerAndAxes(const PolledPositions& positions, u32 t);
    void PostButtons(u32 t);
    void PostEmulatedTouch(const PolledPositions& positions, u32 t);
    bool IsButtonDown(u32 button) const;
    bool HasButtonChanged(u32 button) const; // between the previous and the current state

    MouseStateSource* m_source;           // what Init connects to; not owned
    MouseStateSource* m_device = nullptr; // the connected source, null until Init
    SdlInputEventForwarder* m_forwarder;  // not owned
    s32 m_extentsMin[3] = {};
    s32 m_extentsMax[3] = {};
    InputPointer m_pointer;
    MouseDeviceState m_previousState;
    MouseDeviceState m_currentState;
    s32 m_pendingWheel = 0;
    std::vector<ButtonChange> m_pendingButtons; // in the order they happened; capacity reserved up front
    u32 m_pollCount = 0;                        // polls that got past Acquire
};
} // namespace Vellum
