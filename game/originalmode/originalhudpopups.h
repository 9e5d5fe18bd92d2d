// The classic screen's pop-ups: the combo, the two magic-bean pop-ups and the critical hit, kept apart by the
// arranger, and the three miss crosses.
#pragma once

#include "game/modes/popuparranger.h"

namespace Pulpstrike
{
// Its components are the screen's. Main thread only.
class OriginalHudPopups : public PopupArranger
{
public:
    static constexpr int kCrossCount = 3;

    // Binds "@combo", "@beanPlus25", "@beanExtraLife" and "@critical" (each arranged when found) and
    // "@cross1".."@cross3" under popups (null: none bound).
    explicit OriginalHudPopups(Vellum::Component* popups);

    Vellum::Component* combo = nullptr;
    Vellum::Component* beanExtraLife = nullptr;
    Vellum::Component* beanPlus25 = nullptr;
    Vellum::Component* critical = nullptr;
    Vellum::Component* crossPopups[kCrossCount] = {};
};
} // namespace Pulpstrike
