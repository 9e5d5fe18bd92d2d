// What the wave manager counts on the play field, and its developer overlay.
#include "game/wavemanager/wavemanager_internal.h"

#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/gamehelpers.h"
#include "game/gamework.h"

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
    std::snprintf(out, size, "%2.3f :DT\n%d, %s :Wave", double(dtScale), waveCount, wave != nullptr ? wave->name : "");
}

void DrawDebugOverlay(const char* text)
{
    // The game loads no debug font: the text is kept for the developer menu and the tests to read. Printing
    // it through the font code here would link that code's start-up strings into every program.
    (void)text;
}
} // namespace Pulpstrike
