// The keyboard device's poll and key queries.
#include "engine/input/linux/sdlkeyboard.h"

#include "engine/input/linux/sdlinputeventforwarder.h"
#include "engine/input/linux/sdlkeycodes.h"

#include <cstring>

namespace Vellum
{
// Merges the key changes buffered between polls with a snapshot of the keyboard, and turns the
// result into events and query answers. AddKeyChange fills m_pendingChanges; Update moves that
// list into m_changes, has CollectChanges complete it against the snapshot, records the pressed
// and released sets, then posts. The polling steps and the queries share m_keys and
// m_previousKeys, so the order in which Update copies them matters. Update does nothing until Init
// has set m_device.
SdlKeyboard::SdlKeyboard(KeyboardStateSource* source, SdlInputEventForwarder* forwarder)
    : m_source(source), m_forwarder(forwarder)
{
    m_pendingChanges.reserve(kKeyChangeBufferSize);
    m_changes.reserve(kKeyChangeBufferSize);
}

// Also runs after Shutdown or without an Init, so RemoveKeyboard can be called for a keyboard that
// is not registered at that time.
SdlKeyboard::~SdlKeyboard()
{
    if (m_forwarder != nullptr)
    {
        m_forwarder->RemoveKeyboard(this);
    }
}

void SdlKeyboard::Init()
{
    if (m_source == nullptr)
    {
        return;
    }
    m_device = m_source;
    if (m_forwarder != nullptr)
    {
        m_forwarder->AddKeyboard(this);
    }
    m_device->Acquire();
}

void SdlKeyboard::Shutdown()
{
    InputDevice::Shutdown();
    if (m_forwarder != nullptr)
    {
        m_forwarder->RemoveKeyboard(this);
    }
    m_device = nullptr;
    m_pendingChanges.clear();
}

void SdlKeyboard::AddKeyChange(u32 scancode, bool down)
{
    // This bound lets CollectChanges and PostChanges index their key arrays without a check of
    // their own. A full buffer drops the newest change and keeps the older ones.
    if (scancode >= kKeyStateSize || m_pendingChanges.size() >= kKeyChangeBufferSize)
    {
        return;
    }
    m_pendingChanges.push_back(KeyChange{scancode, down});
}

void SdlKeyboard::Update(float dt)
{
    if (m_device == nullptr)
    {
        return;
    }
    if (!m_device->Acquire())
    {
        // Changes seen while the keyboard could not be read are not replayed later.
        m_pendingChanges.clear();
        return;
    }
    m_clock += dt;

    u8 state[kKeyStateSize] = {};
    // A failed read leaves the buffered changes waiting for the next poll and the query answers as
    // they were, although the clock has already advanced.
    if (!m_device->ReadKeyState(state))
    {
        return;
    }
    // Must come before m_keys is overwritten, because the changes are worked out against the last
    // poll's state.
    CollectChanges(state);

    std::memcpy(m_previousKeys, m_keys, sizeof(m_keys));
    std::memcpy(m_keys, state, sizeof(m_keys));
    m_pressedKeys.reset();
    m_releasedKeys.reset();
    for (const KeyChange& change : m_changes)
    {
        (change.down ? m_pressedKeys : m_releasedKeys).set(change.scancode);
    }

    const u32 timeStamp = u32(m_clock);
    for (u32 scancode = 0; scancode < kKeyStateSize; ++scancode)
    {
        if (IsSet(m_keys, scancode))
        {
            PostButtonEvent(ScancodeToKCKey(scancode), InputEvent::DOWN, 1.0f, timeStamp, 0);
        }
    }
    PostChanges(timeStamp);
    m_changes.clear();
}

void SdlKeyboard::CollectChanges(const u8* state)
{
    // Update empties m_changes after posting, so the swap hands back an empty buffer and both
    // vectors keep their storage.
    m_changes.swap(m_pendingChanges);
    m_pendingChanges.clear();
    u8 seen[kKeyStateSize];
    // Replays the buffered changes on top of the last state. For a key that was up, buffered down
    // then up and polled up, nothing is added; with an empty buffer and the key polled down, one
    // press is added.
    std::memcpy(seen, m_keys, sizeof(seen));
    for (const KeyChange& change : m_changes)
    {
        seen[change.scancode] = change.down ? kKeyStateDown : 0;
    }
    for (u32 scancode = 0; scancode < kKeyStateSize; ++scancode)
    {
        const bool down = IsSet(state, scancode);
        if (IsSet(seen, scancode) != down)
        {
            m_changes.push_back(KeyChange{scancode, down});
        }
    }
}

void SdlKeyboard::PostChanges(u32 timeStamp)
{
    // The keys step from the previous poll's state through each change, so that a handler's IsKeyDown
    // answers for the moment of its change. The changes lead to the polled state (CollectChanges added what
    // the buffer lacked), so the keys end where the poll found them.
    std::memcpy(m_keys, m_previousKeys, sizeof(m_keys));
    for (const KeyChange& change : m_changes)
    {
        m_keys[change.scancode] = change.down ? kKeyStateDown : 0;
        PostButtonEvent(ScancodeToKCKey(change.scancode),
                        change.down ? InputEvent::PRESSED : InputEvent::RELEASED, 1.0f, timeStamp, 0);
    }
}

bool SdlKeyboard::TestKey(const u8* keys, KCKey key) const
{
    const u32 scancode = KCKeyToScancode(key);
    // kNoScancode fails the bound, so the array is not read for a key without a scan code.
    return scancode < kKeyStateSize && IsSet(keys, scancode);
}

bool SdlKeyboard::IsKeyDown(KCKey key) const
{
    return TestKey(m_keys, key);
}

bool SdlKeyboard::WasKeyDown(KCKey key) const
{
    return TestKey(m_previousKeys, key);
}

bool SdlKeyboard::TestKey(const std::bitset<kKeyStateSize>& keys, KCKey key) const
{
    const u32 scancode = KCKeyToScancode(key);
    return scancode < kKeyStateSize && keys.test(scancode);
}

bool SdlKeyboard::IsKeyPressed(KCKey key) const
{
    return TestKey(m_pressedKeys, key);
}

bool SdlKeyboard::IsKeyReleased(KCKey key) const
{
    return TestKey(m_releasedKeys, key);
}
} // namespace Vellum
