// The achievement's change rules.
#include "engine/network/socialnetworking/achievement.h"

namespace Vellum
{
// The mark is set before Submit, so a Submit that calls ClearChanged has the last word.
void Achievement::Changed()
{
    m_changed = true;
    Submit();
}

void Achievement::Unlock()
{
    if (m_progress != m_range)
    {
        m_progress = m_range;
        Changed();
    }
}

void Achievement::ForceUnlock()
{
    m_progress = m_range;
    Changed();
}

void Achievement::SetProgress(int progress)
{
    // The value is not limited to the range: 12 of 10 is stored as 12 and counts as complete.
    if (progress != m_progress)
    {
        m_progress = progress;
        Changed();
    }
}

void Achievement::IncrementProgress()
{
    if (m_progress < m_range)
    {
        ++m_progress;
        Changed();
    }
}
} // namespace Vellum
