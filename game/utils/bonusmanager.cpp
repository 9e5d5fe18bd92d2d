// The bonus awards without their list.
#include "game/utils/bonusmanager.h"

#include "engine/debug/debugreport.h"

namespace Pulpstrike
{
BonusManager& BonusManager::GetInstance()
{
    static BonusManager s_manager;
    return s_manager;
}

void BonusManager::Load()
{
    DEBUG_LOG("BonusManager::Load> no bonus awards in this build; combos credit no bonus.");
    // Set although no award was read, so IsLoaded tells a caller nothing about awards being
    // available.
    m_loaded = true;
}

void BonusManager::OnCombo(Vellum::s32 comboSize)
{
    (void)comboSize;
}
} // namespace Pulpstrike
