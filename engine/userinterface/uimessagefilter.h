// How a UI message listener picks the messages it is offered: by message category or by one exact message
// type, optionally narrowed by a predicate; and the five filters the whole program shares.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/userinterface/uimessage.h"
#include "engine/userinterface/uimessagetype.h"

namespace Vellum
{
// Returns whether the listener wants this message; the message is only read.
using UIMessagePredicate = bool (*)(const UIMessage& message);

// A plain record that listeners hold by copy. With exactType not None only that type is accepted and the
// mask is ignored; with exactType None a type is accepted when its category shares a bit with categoryMask.
// Either way a predicate, when set, must also return true.
struct UIMessageFilter
{
    constexpr UIMessageFilter() = default;
    // Accepts the categories of the mask (no exact type, no predicate).
    constexpr explicit UIMessageFilter(u32 mask) : categoryMask(mask) {}
    constexpr UIMessageFilter(u32 mask, UIMessageType type, UIMessagePredicate accept)
        : categoryMask(mask), exactType(type), predicate(accept)
    {
    }

    // The type rule alone (the predicate is not asked).
    constexpr bool MatchesType(s32 messageType) const
    {
        if (exactType != UIMessageType::None)
        {
            return messageType == exactType;
        }
        return (UIMessageType::GetCategory(messageType) & categoryMask) != 0;
    }

    // The whole rule; the predicate only runs when the type matches.
    bool Accepts(const UIMessage& message) const
    {
        return MatchesType(message.type) && (predicate == nullptr || predicate(message));
    }
    bool Matches(const UIMessage& message) const { return Accepts(message); }

    u32 categoryMask = kUIMessageCategoryAll;
    UIMessageType exactType = UIMessageType::None;
    UIMessagePredicate predicate = nullptr;
};

// The shared filters, all by category with no predicate; there is none for the command category.
inline constexpr UIMessageFilter kUIMessageFilterAll{kUIMessageCategoryAll};
inline constexpr UIMessageFilter kUIMessageFilterRealtime{kUIMessageCategoryRealtime};
inline constexpr UIMessageFilter kUIMessageFilterInput{kUIMessageCategoryInput};
inline constexpr UIMessageFilter kUIMessageFilterAnimation{kUIMessageCategoryAnimation};
inline constexpr UIMessageFilter kUIMessageFilterCustom{kUIMessageCategoryCustom};
} // namespace Vellum
