// The desktop keyboard's key tables, editing of its text buffer and the process-wide instance.
#include "engine/keyboard/keyboarddesktop.h"

#include "engine/debug/debugreport.h"
#include "engine/input/inputmanager.h"

#include <cstring>

namespace Vellum
{
namespace
{
constexpr u32 kKeyTableSize = KC_LASTKEYBOARDKEY + 1;

struct KeyCharacter
{
    KCKey key;
    char plain;
    char shifted;
};

// The keys that give a character on a US layout; every other code gives none. The brackets give
// parentheses, with Shift or without, and the backslash has no shifted form.
constexpr KeyCharacter s_keyCharacters[] = {
    {KC_1, '1', '!'},
    {KC_2, '2', '@'},
    {KC_3, '3', '#'},
    {KC_4, '4', '$'},
    {KC_5, '5', '%'},
    {KC_6, '6', '^'},
    {KC_7, '7', '&'},
    {KC_8, '8', '*'},
    {KC_9, '9', '('},
    {KC_0, '0', ')'},
    {KC_MINUS, '-', '_'},
    {KC_EQUALS, '=', '+'},
    {KC_TAB, '\t', '\t'},
    {KC_Q, 'q', 'Q'},
    {KC_W, 'w', 'W'},
    {KC_E, 'e', 'E'},
    {KC_R, 'r', 'R'},
    {KC_T, 't', 'T'},
    {KC_Y, 'y', 'Y'},
    {KC_U, 'u', 'U'},
    {KC_I, 'i', 'I'},
    {KC_O, 'o', 'O'},
    {KC_P, 'p', 'P'},
    {KC_OPENBRACKET, '(', '('},
    {KC_CLOSEBRACKET, ')', ')'},
    {KC_ENTER, '\n', '\n'},
    {KC_A, 'a', 'A'},
    {KC_S, 's', 'S'},
    {KC_D, 'd', 'D'},
    {KC_F, 'f', 'F'},
    {KC_G, 'g', 'G'},
    {KC_H, 'h', 'H'},
    {KC_J, 'j', 'J'},
    {KC_K, 'k', 'K'},
    {KC_L, 'l', 'L'},
    {KC_SEMICOLON, ';', ':'},
    {KC_APOSTROPHE, '\'', '"'},
    {KC_TILDE, '`', '~'},
    {KC_BACKSLASH, '\\', '\\'},
    {KC_Z, 'z', 'Z'},
    {KC_X, 'x', 'X'},
    {KC_C, 'c', 'C'},
    {KC_V, 'v', 'V'},
    {KC_B, 'b', 'B'},
    {KC_N, 'n', 'N'},
    {KC_M, 'm', 'M'},
    {KC_COMMA, ',', '<'},
    {KC_DOT, '.', '>'},
    {KC_SLASH, '/', '?'},
    {KC_KEYPADSTAR, '*', '*'},
    {KC_SPACE, ' ', ' '},
    {KC_NUMPAD7, '7', '7'},
    {KC_NUMPAD8, '8', '8'},
    {KC_NUMPAD9, '9', '9'},
    {KC_NUMPADMINUS, '-', '-'},
    {KC_NUMPAD4, '4', '4'},
    {KC_NUMPAD5, '5', '5'},
    {KC_NUMPAD6, '6', '6'},
    {KC_NUMPADPLUS, '+', '+'},
    {KC_NUMPAD1, '1', '1'},
    {KC_NUMPAD2, '2', '2'},
    {KC_NUMPAD3, '3', '3'},
    {KC_NUMPAD0, '0', '0'},
    {KC_NUMPADDOT, '.', '.'},
    {KC_KEYPADSLASH, '/', '/'},
};

struct KeyTables
{
    u8 plain[kKeyTableSize] = {};
    u8 shifted[kKeyTableSize] = {};
};

constexpr KeyTables MakeKeyTables()
{
    KeyTables tables;
    for (const KeyCharacter& entry : s_keyCharacters)
    {
        tables.plain[entry.key] = u8(entry.plain);
        tables.shifted[entry.key] = u8(entry.shifted);
    }
    return tables;
}

constexpr KeyTables s_keyTables = MakeKeyTables();

bool IsContinuationByte(char c)
{
    return (u8(c) & 0xC0) == 0x80;
}

// The longest UTF-8 form the engine writes: a lead byte and five continuation bytes.
constexpr u32 kMaxContinuationBytes = 5;
} // namespace

Keyboard& Keyboard::GetInstance()
{
    static KeyboardDesktop s_keyboard;
    return s_keyboard;
}

KeyboardDesktop::~KeyboardDesktop()
{
    m_textChanged.Reset();
    delete[] m_buffer;
}

u8 KeyboardDesktop::CharacterForKey(KCKey key, bool shift)
{
    if (key >= kKeyTableSize)
    {
        return 0;
    }
    return shift ? s_keyTables.shifted[key] : s_keyTables.plain[key];
}

void KeyboardDesktop::OnKey(KCKey key)
{
    if (key == KC_BACKSPACE || key == KC_DELETE)
    {
        DeleteLastCharacter();
        return;
    }
    const InputManager& input = InputManager::GetInstance();
    const bool shift = input.IsKeyDown(KC_LEFTSHIFT) || input.IsKeyDown(KC_RIGHTSHIFT);
    const u8 c = CharacterForKey(key, shift);
    if (c != 0)
    {
        AppendCharacter(c);
    }
}

void KeyboardDesktop::BeginEditing(const char* text, u32 flag)
{
    (void)flag;
    SetText("");
    SetText(text);
    SetActive(true);
}

void KeyboardDesktop::EndEditing()
{
    SetActive(false);
}

void KeyboardDesktop::SetText(const char* text)
{
    if (text == nullptr)
    {
        text = "";
    }
    const u32 length = u32(std::strlen(text));
    EnsureCapacity(length + 1);
    std::memmove(m_buffer, text, length); // the text may be our own buffer
    m_buffer[length] = '\0';
    m_length = length;
}

void KeyboardDesktop::AppendCharacter(u8 c)
{
    EnsureCapacity(m_length + 2);
    if (!InputManager::IsAcceptableChar(c))
    {
        DebugPrintf("Unacceptable character %i", int(c));
        DebugPrint("\n");
        return;
    }
    m_buffer[m_length++] = char(c);
    m_buffer[m_length] = '\0';
    NotifyTextChanged(m_buffer);
}

void KeyboardDesktop::DeleteLastCharacter()
{
    if (m_length < 1)
    {
        return;
    }
    // Step back over the continuation bytes to the lead byte, so that a whole code point goes. A run of
    // continuation bytes with no lead byte in reach is not a character: only its last byte goes.
    u32 start = m_length - 1;
    u32 stepped = 0;
    while (start > 0 && IsContinuationByte(m_buffer[start]) && stepped < kMaxContinuationBytes)
    {
        --start;
        ++stepped;
    }
    if (IsContinuationByte(m_buffer[start]))
    {
        start = m_length - 1;
    }
    m_length = start;
    m_buffer[m_length] = '\0';
    NotifyTextChanged(m_buffer);
}

void KeyboardDesktop::EnsureCapacity(u32 needed)
{
    if (m_capacity >= needed)
    {
        return;
    }
    u32 capacity = m_capacity;
    while (capacity < needed)
    {
        capacity += capacity / 2 + 1;
    }
    char* buffer = new char[capacity]();
    if (m_buffer != nullptr)
    {
        std::memcpy(buffer, m_buffer, m_length + 1);
        delete[] m_buffer;
    }
    m_buffer = buffer;
    m_capacity = capacity;
}
} // namespace Vellum
