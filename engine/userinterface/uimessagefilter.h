// How a UI message listener picks the messages it is offered: by message category or by one exact message
// type, optionally narrowed by a predicate. Also the category of each message type, and the five filters
// the whole program shares.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
struct UIMessage; // the message record of the UI message code

// Category bits of the message types.
inline constexpr u32 kUIMessageCategoryNone = 0;
inline constexpr u32 kUIMessageCategoryRealtime = 0x1;  // Draw, DrawComponent, Update, UpdateComponent (1-4)
inline constexpr u32 kUIMessageCategoryInput = 0x2;     // TouchDown, TouchUp, HandleInput (5-7)
inline constexpr u32 kUIMessageCategoryAnimation = 0x4; // AnimationDispatchEvent (8)
inline constexpr u32 kUIMessageCategoryCommand = 0x8;   // Command (9)
inline constexpr u32 kUIMessageCategoryCustom = 0x80000000u; // 10 and above, and Invalid (-1)
inline constexpr u32 kUIMessageCategoryAll = 0xFFFFFFFFu;

// The category bit of a message type, the type compared as an unsigned number: 0 (None) has no category.
constexpr u32 GetUIMessageCategory(s32 messageType)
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

// Returns whether the listener wants this message; the message is only read.
using UIMessagePredicate = bool (*)(const UIMessage& message);

// A plain record that listeners hold by copy. With exactType not 0 only that type is accepted and the mask
// is ignored; with exactType 0 a type is accepted when its category shares a bit with categoryMask. Either
// way a predicate, when set, must also return true.
struct UIMessageFilter
{
    u32 categoryMask = kUIMessageCategoryAll;
    s32 exactType = 0;
    UIMessagePredicate predicate = nullptr;

    // The type rule alone (the predicate is not asked).
    constexpr bool MatchesType(s32 messageType) const
    {
        if (exactType != 0)
        {
            return messageType == exactType;
        }
        return (GetUIMessageCategory(messageType) & categoryMask) != 0;
    }

    // The whole rule for message, whose type is messageType; the predicate only runs when the type
    // matches.
    bool Accepts(s32 messageType, const UIMessage& message) const
    {
        return MatchesType(messageType) && (predicate == nullptr || predicate(message));
    }
};

// The shared filters, all by category with no predicate.
inline constexpr UIMessageFilter kUIMessageFilterAll{kUIMessageCategoryAll, 0, nullptr};
inline constexpr UIMessageFilter kUIMessageFilterRealtime{kUIMessageCategoryRealtime, 0, nullptr};
inline constexpr UIMessageFilter kUIMessageFilterInput{kUIMessageCategoryInput, 0, nullptr};
inline constexpr UIMessageFilter kUIMessageFilterAnimation{kUIMessageCategoryAnimation, 0, nullptr};
inline constexpr UIMessageFilter kUIMessageFilterCustom{kUIMessageCategoryCustom, 0, nullptr};
} // namespace Vellum
