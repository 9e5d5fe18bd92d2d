// The desktop text-entry keyboard: draws nothing and builds the edited text from physical key presses through
// a fixed US-layout table. It is the process-wide keyboard (Keyboard::GetInstance) on this platform.
#pragma once

#include "engine/keyboard/keyboard.h"

namespace Vellum
{
// Main thread only. The text is UTF-8 and owned by the keyboard; the callback sees all of it after each edit.
class KeyboardDesktop final : public Keyboard
{
public:
    KeyboardDesktop() = default;
    ~KeyboardDesktop() override;

    // One press of an engine key code. "Back" and "Del" remove the last character (a whole code point, never
    // part of one); any other key appends its character from the plain table, or the shifted table while
    // either Shift key is down on some input device. Keys without a character do nothing; a character the
    // printable filter refuses (Tab, Enter) is logged and dropped.
    void OnKey(KCKey key) override;
    // Replaces the text with a copy of text and makes the keyboard active; the callback is not called. flag
    // (the field's vertical position) is not used on the desktop.
    void BeginEditing(const char* text, u32 flag) override;
    // Inactive again; the text stays until the next BeginEditing.
    void EndEditing() override;
    // Replaces the text (null: empty) without calling the callback.
    void SetText(const char* text) override;

    // The edited text, never null; valid until the next edit.
    const char* GetText() const { return m_buffer != nullptr ? m_buffer : ""; }
    // Bytes of text, without the terminator.
    u32 GetLength() const { return m_length; }
    // Bytes the buffer holds, terminator included.
    u32 GetCapacity() const { return m_capacity; }

    // The character of a key code from the plain or shifted table; 0 for a key that gives none (codes past
    // the keyboard's 107 included).
    static u8 CharacterForKey(KCKey key, bool shift);

private:
    void AppendCharacter(u8 c);
    void DeleteLastCharacter();
    // Grows the buffer (by half its size plus one at a time) until it holds needed bytes, keeping the text.
    void EnsureCapacity(u32 needed);

    u32 m_capacity = 0;
    char* m_buffer = nullptr; // owned
    u32 m_length = 0;
};
} // namespace Vellum
