// The calls the save record and the achievements make into the play above them: a shop item's unlock and its
// title, the
// running challenge's conditions hearing of a statistic, the score and a same-kind streak, and whether the
// challenge clock has run out. Each owner installs its own before main runs (the item manager, the challenge
// conditions, the challenge clock), so that the save folder never includes theirs; a call nobody installed
// does nothing and answers 0 or false. Main thread only.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
struct ProgressHooks
{
    // Unlocks the shop item id in the item manager; the number of unlocked items after it.
    int (*unlockItem)(Vellum::u32 id) = nullptr;
    // The title of the shop item id for its unlock pop-up; null when the item manager has no such item.
    const char* (*itemTitle)(Vellum::u32 id) = nullptr;
    // The running challenge's conditions, when a challenge runs.
    void (*statsChanged)() = nullptr;
    void (*scoreChanged)() = nullptr;
    void (*consecutive)(Vellum::s32 count, Vellum::u32 fruitNameId) = nullptr;
    // Whether a challenge clock is shown and has reached 0.
    bool (*isClockOut)() = nullptr;
};

// The process's hooks, for the owners to fill and the save folder to call.
ProgressHooks& GetProgressHooks();
} // namespace Pulpstrike
