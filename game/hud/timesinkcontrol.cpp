// The time-sink control's reading of the bank and its payout.
#include "game/hud/timesinkcontrol.h"

#include "engine/types/stringhash.h"
#include "game/utils/gamemodifier.h"
#include "game/utils/powerup.h"
#include "game/utils/powerupmanager.h"
#include "game/utils/timesinkmodifier.h"

#include <algorithm>

namespace Pulpstrike
{
// While a power is attached, its first time-sink modifier's bank is reread on each update; once
// m_power is null, the last reading is paid out a single time.
void TimeSinkControl::Update(float dt)
{
    (void)dt;
    if (m_paid)
    {
        return;
    }
    if (m_power != nullptr)
    {
        for (GameModifier* modifier : m_power->GetModifiers())
        {
            if (modifier->GetType() == GameModifier::kTypeTimeSink)
            {
                // Kept in the control because the power is gone at payout; a negative bank counts
                // as 0.
                m_payTime = std::max(static_cast<TimeSinkModifier*>(modifier)->GetBankedTime(), 0.0f);
                break;
            }
        }
        static const Vellum::u32 s_doubler = Vellum::HashStringNoCase("score_mult");
        // Stays set once seen, so a doubler that ends before the payout still turns 4 s into 8.
        m_doubled = m_doubled || PowerUpManager::GetInstance().IsPowerActive(s_doubler) != nullptr;
        return;
    }
    m_paid = true;
    if (m_doubled)
    {
        m_payTime *= 2.0f;
    }
    if (m_payTime > 0.0f)
    {
        GameModifier::AddToTimeControl(m_payTime);
    }
    m_finished = true;
}
} // namespace Pulpstrike
