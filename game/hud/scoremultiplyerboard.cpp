// The score multiplier board's payout.
#include "game/hud/scoremultiplyerboard.h"

#include "engine/types/delegates/delegate.h"
#include "game/gamescore.h"
#include "game/utils/powerupmanager.h"

namespace Pulpstrike
{
// Waits while a power is attached, then pays once: the filter is emptied before AddScore and
// refreshed after it, and the refresh runs even for an amount of 0.
void ScoreMultiplyerBoard::Update(float dt)
{
    (void)dt;
    if (m_power != nullptr || m_paid)
    {
        return;
    }
    m_paid = true;
    m_position = m_storedPosition;
    if (m_amount != 0)
    {
        SetScoreFilter(Vellum::Delegate1<int, int>());
        AddScore(m_amount, 0, true);
    }
    PowerUpManager::GetInstance().RefreshScoreFilter();
    m_finished = true;
}
} // namespace Pulpstrike
