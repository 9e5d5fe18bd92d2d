// The record an entity message carries from a sender through the managers to its target and listeners.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
struct EntityMessage
{
    // Message kinds every entity understands.
    static constexpr Vellum::u32 KIND_WAKE = 0;
    static constexpr Vellum::u32 KIND_SLEEP = 1;

    Vellum::u32 data; // free for the sender's own use; the managers and the base class never read it
    Vellum::u32 kind;
};
} // namespace Pulpstrike
