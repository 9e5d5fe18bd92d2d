// The kind of a UI message: a signed 32-bit value with its names, its validity, its category and stepping
// through the valid kinds. Scripts name the kinds ("SendMessage" takes a name); several names share a value
// and a value prints as the last name given to it.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
// Category bits of the message types.
inline constexpr u32 kUIMessageCategoryNone = 0;
inline constexpr u32 kUIMessageCategoryRealtime = 0x1;  // Draw, DrawComponent, Update, UpdateComponent (1-4)
inline constexpr u32 kUIMessageCategoryInput = 0x2;     // TouchDown, TouchUp, HandleInput (5-7)
inline constexpr u32 kUIMessageCategoryAnimation = 0x4; // AnimationDispatchEvent (8)
inline constexpr u32 kUIMessageCategoryCommand = 0x8;   // Command (9)
inline constexpr u32 kUIMessageCategoryCustom = 0x80000000u; // 10 and above, and Invalid (-1)
inline constexpr u32 kUIMessageCategoryAll = 0xFFFFFFFFu;

class UIMessageType
{
public:
    enum Value : s32
    {
        Invalid = -1,
        None = 0,
        FirstValid = 1,
        RealtimeMin = 1,
        Draw = 1,
        DrawComponent = 2,
        Update = 3,
        UpdateComponent = 4,
        RealtimeMax = 4,
        InputMin = 5,
        TouchDown = 5,
        TouchUp = 6,
        HandleInput = 7,
        InputMax = 7,
        AnimationMin = 8,
        AnimationDispatchEvent = 8,
        AnimationMax = 8,
        Command = 9,
        Count = 10,
    };

    constexpr UIMessageType() = default;
    constexpr UIMessageType(s32 value) : m_value(value) {}
    constexpr operator s32() const { return m_value; }

    // The name of value ("Invalid" for any value without one). The text lives until exit.
    static const AsciiString& ToString(s32 value);
    static AsciiString ToStringCopy(s32 value) { return ToString(value); }
    // The value of an exact (case-sensitive) name; -1 (Invalid) for a name not in the table.
    static UIMessageType FromString(const AsciiString& name);

    static constexpr s32 GetFirstValid() { return FirstValid; }
    static constexpr s32 GetCount() { return Count; }
    // True for 1 to 9.
    static constexpr bool IsValid(s32 value) { return value >= GetFirstValid() && value < GetCount(); }

    // The category bit of a type, the type compared as an unsigned number: 0 (None) has no category.
    static constexpr u32 GetCategory(s32 messageType)
    {
        const u32 type = u32(messageType);
        if (type == 0)
        {
            return kUIMessageCategoryNone;
        }
        if (type <= 4)
        {
            return kUIMessageCategoryRealtime;
        }
        if (type <= 7)
        {
            return kUIMessageCategoryInput;
        }
        if (type == 8)
        {
            return kUIMessageCategoryAnimation;
        }
        if (type == 9)
        {
            return kUIMessageCategoryCommand;
        }
        return kUIMessageCategoryCustom;
    }

    // Steps to the next valid type: 1 to 8 advance by one; 9 and every invalid value become -1.
    constexpr UIMessageType& operator++()
    {
        m_value = (IsValid(m_value) && IsValid(m_value + 1)) ? m_value + 1 : s32(Invalid);
        return *this;
    }
    constexpr UIMessageType operator++(int)
    {
        const UIMessageType old = *this;
        ++*this;
        return old;
    }

private:
    s32 m_value = None;
};
} // namespace Vellum
