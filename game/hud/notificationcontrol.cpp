// The logged unlock pop-up.
#include "game/hud/notificationcontrol.h"

#include "engine/debug/debugreport.h"

namespace Pulpstrike
{
NotificationControl::NotificationControl(const char* title, Vellum::s32 points, int kind, int kind2,
                                         const char* name)
    : m_title(title != nullptr ? title : ""), m_name(name != nullptr ? name : ""), m_points(points), m_kind(kind)
{
    (void)kind2;
}

void NotificationControl::Show(HUD* hud) const
{
    (void)hud;
    DEBUG_LOG("NotificationControl> Unlocked %s '%s'", m_kind == 1 ? "achievement" : "item", m_name.c_str());
}
} // namespace Pulpstrike
