// The text-entry keyboard: the object through which a text field of the user interface edits its text. The
// platform's implementation derives from it; the user-interface manager routes key presses to it while it
// is active.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/input/keycodes.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"

#include <cstdint>

namespace Vellum
{
// Called with the whole edited text (UTF-8, valid only during the call) after each edit.
using KeyboardTextChangedDelegate = Delegate1<void, const char*>;

// Main thread only. Constructed inactive and not initialised; initialised once.
class Keyboard
{
public:
    Keyboard() = default;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;
    virtual ~Keyboard() = default;

    // The process-wide keyboard (the desktop keyboard here): built on the first call, destroyed at exit. The
    // user-interface manager and the text fields use it.
    static Keyboard& GetInstance();

    // Stores where the keyboard shows (position and size in display units) and marks it initialised. A
    // second call is reported and stores all the same.
    virtual void Init(const Vector2T<float>& position, const Vector2T<float>& size);
    // Init with the stored position and size.
    virtual void InitDefault();
    virtual void Hook(u32 value);
    // Reports a keyboard that is not initialised.
    virtual void CheckInitialised();
    virtual void SetPosition(const Vector2T<float>& position);
    virtual bool AcceptsValue(u32 value);
    // One key press for the text being edited; the base ignores it.
    virtual void OnKey(KCKey key);
    // Starts editing text (UTF-8, copied by the implementation) and makes the keyboard active.
    virtual void BeginEditing(const char* text, u32 flag) = 0;
    // Ends editing; the keyboard becomes inactive.
    virtual void EndEditing() = 0;
    // Replaces the text being edited.
    virtual void SetText(const char* text) = 0;

    bool IsInitialised() const { return m_initialised; }
    bool IsActive() const { return m_active; }
    const Vector2T<float>& GetPosition() const { return m_position; }
    const Vector2T<float>& GetSize() const { return m_size; }
    // What kind of keyboard a text field asks for (a number pad, for instance); 0 by default.
    void SetTypePreference(uintptr_t preference) { m_typePreference = preference; }
    uintptr_t GetTypePreference() const { return m_typePreference; }
    void SetTextChangedDelegate(const KeyboardTextChangedDelegate& delegate) { m_textChanged = delegate; }
    // Empties the callback when it is the given one, so that a field that goes away is never called again.
    // False (and the callback kept) when another or none is set.
    bool RemoveTextChangedDelegate(const KeyboardTextChangedDelegate& delegate)
    {
        if (m_textChanged.IsEmpty() || !(m_textChanged == delegate))
        {
            return false;
        }
        m_textChanged.Reset();
        return true;
    }

protected:
    void SetActive(bool active) { m_active = active; }
    // Calls the text-changed callback, when one is set.
    void NotifyTextChanged(const char* text) const;

    bool m_initialised = false;
    bool m_active = false;
    Vector2T<float> m_position{0.0f, 0.0f};
    Vector2T<float> m_size{0.0f, 0.0f};
    uintptr_t m_typePreference = 0;
    KeyboardTextChangedDelegate m_textChanged;
};
} // namespace Vellum
