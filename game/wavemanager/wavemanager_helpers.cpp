// What the wave manager counts on the play field, and its developer overlay.
#include "game/wavemanager/wavemanager_internal.h"

#include "engine/font/font.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/hud/widgetparts.h"

#include <cstdio>

namespace Pulpstrike
{
int CountLiveEntities(int type, bool unlaunchedOnly)
{
    ActorManager* actors = ActorManager::GetInstance();
    if (actors == nullptr)
    {
        return 0;
    }
    int count = 0;
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(type, it); e != nullptr; e = actors->GetNext(type, it))
    {
        if ((e->m_flags & Entity::FLAG_DEAD) != 0)
        {
            continue;
        }
        if (unlaunchedOnly)
        {
            const bool waiting = type == kEntityTypeFruit ? !static_cast<Fruit*>(e)->HasLaunched()
                                                          : !static_cast<Bomb*>(e)->HasLaunched();
            if (!waiting)
            {
                continue;
            }
        }
        ++count;
    }
    return count;
}

void FormatDebugOverlay(char* out, size_t size, float dtScale, int waveCount, const WAVE_INFO* wave)
{
    std::snprintf(out, size, "%2.3f :DT\n%d, %s :Wave", double(dtScale), waveCount,
                  wave != nullptr ? wave->name : "");
}

void DrawDebugOverlay(const char* text)
{
    // The debug text is printed in the HUD's font, the one font the game loads for it. Grey, its last line
    // ending at the play field's bottom-right corner, 16 units in.
    const Vector3 corner(GetScreenWidth() / 2.0f - 16.0f, -(GetScreenHeight() / 2.0f - 16.0f), 0.0f);
    PrintHudText(hudFont, text, corner, Colour(128, 128, 128, 255), 16.0f,
                 Vellum::FONT_ALIGN_RIGHT | Vellum::FONT_VALIGN_BOTTOM);
}
} // namespace Pulpstrike
