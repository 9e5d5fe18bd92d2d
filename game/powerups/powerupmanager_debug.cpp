// The power-up manager's drawing and its developer override of a fruit's power.
#include "game/powerups/powerupmanager.h"

#include "engine/font/font.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/powerups/powerup.h"

namespace Pulpstrike
{
void PowerUpManager::Draw() const
{
    for (const PowerUp* power : m_active)
    {
        power->Draw();
    }
    if (!m_debugOverride || hudFont == nullptr)
    {
        return;
    }
    // An index of -1 selects no power, and neither does 0 while the list is empty, so the index is
    // checked before it is used.
    const bool clear = m_debugIndex < 0 || m_debugIndex >= int(m_allDefinitions.size());
    const char* caption = clear ? "CLEAR POWERS" : m_allDefinitions[size_t(m_debugIndex)]->GetName();
    // Coordinates are centred on the screen, which puts the caption near the lower right corner:
    // on a screen of 880 by 440 it is at 400, -200.
    hudFont->Print(caption, Vector3(GetScreenWidth() / 2.2f, -GetScreenHeight() / 2.2f, 0.0f),
                   Colour(128, 128, 128, 255), 20.0f, Vector2(0.0f, 0.0f), 10, 1.0f, nullptr, 0.0f);
}

bool PowerUpManager::CycleDebugPower(int step)
{
    if (!m_debugOverride)
    {
        return false;
    }
    // The index runs from -1 to last and wraps at both ends. With three definitions, steps of 1
    // give 0, 1, 2, -1, 0. An empty list keeps it at -1.
    const int last = int(m_allDefinitions.size()) - 1;
    m_debugIndex += step;
    if (m_debugIndex < -1)
    {
        m_debugIndex = last;
    }
    else if (m_debugIndex > last)
    {
        m_debugIndex = -1;
    }
    return true;
}

void PowerUpManager::ApplyDebugPower()
{
    if (!m_debugOverride || m_debugIndex < 0 || m_debugIndex >= int(m_allDefinitions.size()))
    {
        return;
    }
    const PowerUp* selected = m_allDefinitions[size_t(m_debugIndex)];
    FruitInfo* info = GetFruitTypeInfo(FruitTypeFromName(Vellum::HashStringNoCase("fourth_banana"), false));
    if (!selected->IsTimed() || info == nullptr)
    {
        return;
    }
    auto powers = std::make_unique<FruitPowerUps>();
    FruitPowerUp entry;
    entry.powerId = selected->GetNameHash();
    // With a single entry, the running total of chances is that entry's own chance.
    entry.cumulative = entry.chance;
    powers->entries.push_back(entry);
    powers->count = 1;
    // Replaces the fruit type's whole set, so the selected power is the only one it carries.
    info->powerUps = std::move(powers);
}
} // namespace Pulpstrike
