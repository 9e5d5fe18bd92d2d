// The keyboard device: polled once per frame, it posts a DOWN event for every held key and a PRESSED or
// RELEASED event for every key change, and answers the key queries of the input manager.
#pragma once

#include "engine/input/inputdevice.h"
#include "engine/input/keyboardstatesource.h"
#include "engine/types/basictypes.h"

#include <bitset>
#include <vector>

namespace Vellum
{
class SdlInputEventForwarder;

// Main thread only.
//
// One poll posts the DOWN events of the held keys in ascending scan-code order, then the key changes since
// the previous poll in the order they happened: those the platform's event pump buffered (AddKeyChange),
// followed by any change that the polled state shows and the buffer lacks (a key whose events were missed,
// or every change when nothing feeds the buffer). A key pressed and released between two polls gives its
// PRESSED and RELEASED but no DOWN. No UP events are posted. Every event carries the keyboard clock (1 plus
// the seconds of the polls so far) truncated to whole seconds as its time stamp.
//
// While a change is being posted, IsKeyDown answers for the moment of that change (so the handler of a
// letter typed with shift, all between two polls, sees shift down); at every other time, for the last poll.
class SdlKeyboard final : public InputDevice
{
public:
    // Buffered changes beyond this many per poll are dropped (the polled state still shows their result).
    static constexpr u32 kKeyChangeBufferSize = 256;

    // source: where the poll reads (not owned, must outlive the keyboard); null gives a keyboard that never
    // posts and whose queries answer false. forwarder: where key events between polls come from (not owned,
    // must outlive the keyboard); null for none.
    explicit SdlKeyboard(KeyboardStateSource* source, SdlInputEventForwarder* forwarder = nullptr);
    // Leaves the forwarder.
    ~SdlKeyboard() override;

    // Connects to the source and registers with the forwarder.
    void Init() override;
    void Update(float dt) override;
    // Drops every mapper, leaves the forwarder and disconnects.
    void Shutdown() override;
    int GetDeviceType() const override { return kDeviceTypeKeyboard; }
    // Whether the last successful poll posted a press (or a release) of the key, also one that came and went
    // between two polls; they hold for the whole frame, for every caller. A key without a scan code prints
    // the KCKeyToScancode warning and answers false.
    bool IsKeyPressed(KCKey key) const override;
    bool IsKeyReleased(KCKey key) const override;
    bool IsKeyDown(KCKey key) const override;
    bool WasKeyDown(KCKey key) const;

    // The window system reports key changes as events: the platform's event pump (through the
    // SdlInputEventForwarder the keyboard registered with) hands each press (down true) and release here,
    // without key repeats. They are posted, in this order, at the next successful poll.
    void AddKeyChange(u32 scancode, bool down);

    bool IsConnected() const { return m_device != nullptr; }
    float GetClock() const { return m_clock; }

private:
    struct KeyChange
    {
        u32 scancode;
        bool down;
    };

    static bool IsSet(const u8* keys, u32 scancode) { return (keys[scancode] & kKeyStateDown) != 0; }
    bool TestKey(const u8* keys, KCKey key) const;
    bool TestKey(const std::bitset<kKeyStateSize>& keys, KCKey key) const;
    // The buffered changes, then those the polled state shows and they do not account for, into m_changes.
    void CollectChanges(const u8* state);
    void PostChanges(u32 timeStamp);

    KeyboardStateSource* m_source;           // what Init connects to; not owned
    KeyboardStateSource* m_device = nullptr; // the connected source, null until Init
    SdlInputEventForwarder* m_forwarder;     // not owned
    u8 m_keys[kKeyStateSize] = {}; // the last poll's state; while its changes are posted, as of the change
    u8 m_previousKeys[kKeyStateSize] = {};
    std::bitset<kKeyStateSize> m_pressedKeys;  // pressed in the last successful poll
    std::bitset<kKeyStateSize> m_releasedKeys; // released in the last successful poll
    std::vector<KeyChange> m_pendingChanges;
    std::vector<KeyChange> m_changes; // the changes of the current poll
    float m_clock = 1.0f;             // seconds, grows by dt at every poll that got past Acquire
};
} // namespace Vellum
