// The unlock pop-up of an achievement or shop item, as far as this build has one: it logs the unlock and
// draws nothing (the HUD's controls do not exist yet).
#pragma once

#include "engine/types/basictypes.h"

#include <string>

namespace Pulpstrike
{
class HUD;

// Main thread only.
class NotificationControl
{
public:
    // title and name are copied. kind and kind2: 1 achievement, 2 shop item.
    NotificationControl(const char* title, Vellum::s32 points, int kind, int kind2, const char* name);

    // Logs "NotificationControl> Unlocked <kind> '<name>'" (hud, not owned, is not drawn on).
    void Show(HUD* hud) const;

private:
    std::string m_title;
    std::string m_name;
    Vellum::s32 m_points;
    int m_kind;
};
} // namespace Pulpstrike
