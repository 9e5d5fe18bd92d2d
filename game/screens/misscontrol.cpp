// The miss pop-up pool.
#include "game/screens/misscontrol.h"

#include "game/hud/hud.h"

#include <memory>
#include <vector>

namespace Pulpstrike
{
namespace
{
std::vector<std::unique_ptr<MissControl>> s_popups;
} // namespace

void CreateMissPopups(int count, HUD* hud)
{
    DestroyMissPopups(hud);
    for (int i = 0; i < count; ++i)
    {
        s_popups.push_back(std::make_unique<MissControl>());
        MissControl* popup = s_popups.back().get();
        popup->SetPersistent(true);
        if (hud != nullptr)
        {
            hud->AddControl(popup, false);
        }
    }
}

void DestroyMissPopups(HUD* hud)
{
    if (hud != nullptr)
    {
        for (const std::unique_ptr<MissControl>& popup : s_popups)
        {
            hud->RemoveControl(popup.get());
        }
    }
    // The storage goes too: the pool lives until process exit, after the leak report.
    std::vector<std::unique_ptr<MissControl>>().swap(s_popups);
}

int GetMissPopupCount()
{
    return int(s_popups.size());
}
} // namespace Pulpstrike
