// The game's screen cache, gameWork.screenCache: the screens of the engine's UI that the game's menus and
// modes show are acquired here by name, made visible or hidden, with their input enabled.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/types/basictypes.h"

#include <unordered_map>

namespace Vellum
{
class Component;
}

namespace Pulpstrike
{
// Entries are keyed by HashStringNoCase of the screen's name. Screens belong to the UI manager; the cache
// holds plain pointers. Main thread only.
class ScreenCache
{
public:
    // Puts a screen's background control (its "@backgroundControl") back to the follow offset given.
    using BackgroundReset = void (*)(Vellum::Component* background, const Vector2& offset);
    // The background control's class installs its reset here; null removes it.
    static void SetBackgroundReset(BackgroundReset reset);

    // The screen of that name: a cached one leaves the cache (reset to its loaded values unless it was
    // prepared, its background control back at gameWork.backgroundLast); otherwise the UI manager displays
    // and enables it. The screen is then enabled when visible and disabled otherwise, with its input enabled.
    // Null, reported by the UI manager, when the screen cannot be displayed; a null or empty name is reported
    // here.
    Vellum::Component* AcquireScreen(const char* name, bool visible);
    // Nothing is prepared ahead of use in this program.
    void Prepare(const char* name) { (void)name; }

private:
    struct Entry
    {
        Vellum::Component* component = nullptr;
        bool prepared = false;
    };
    std::unordered_map<Vellum::u32, Entry> m_entries;
};
} // namespace Pulpstrike
