// The game's screen cache.
#include "game/core/screencache.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamework.h"

namespace Pulpstrike
{
namespace
{
// Hands out UI screens by name, reusing a cached component when the entry holds one and asking the
// UI manager otherwise; both paths end in the same visibility and input step. This hook is shared
// by all caches, and while it is null the background step is skipped.
ScreenCache::BackgroundReset s_backgroundReset = nullptr;
} // namespace

void ScreenCache::SetBackgroundReset(BackgroundReset reset)
{
    s_backgroundReset = reset;
}

Vellum::Component* ScreenCache::AcquireScreen(const char* name, bool visible)
{
    if (name == nullptr || *name == '\0')
    {
        DEBUG_ASSERT_MSG(name != nullptr && *name != '\0', "ScreenCache::AcquireScreen> no screen name");
        return nullptr;
    }
    // An unknown name gets a fresh entry with a null component here, which leads to the display
    // path.
    Entry& entry = m_entries[Vellum::HashStringNoCase(name)];
    Vellum::Component* screen = entry.component;
    const bool prepared = entry.prepared;
    // entry is a reference into the map, so both fields are copied out before this clears it. The
    // key stays, with an empty entry.
    entry = Entry();

    if (screen != nullptr)
    {
        if (!prepared)
        {
            screen->Reset();
        }
        Vellum::Component* background = screen->GetComponent("@backgroundControl");
        if (background != nullptr && s_backgroundReset != nullptr)
        {
            s_backgroundReset(background, gameWork.backgroundLast);
        }
    }
    else
    {
        screen = Vellum::UserInterfaceManager::GetInstance()->DisplayScreenAndEnable(name);
    }

    if (screen != nullptr)
    {
        if (screen->IsEnabled() != visible)
        {
            screen->SetEnabled(visible);
        }
        screen->SetInputEnabled(true);
    }
    return screen;
}
} // namespace Pulpstrike
