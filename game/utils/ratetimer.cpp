// The rate timer's step.
#include "game/utils/ratetimer.h"

namespace Pulpstrike
{
namespace
{
constexpr float kMaxStep = 0.0166667f; // one frame at 60 Hz
} // namespace

float RateTimer::Advance(float dt)
{
    const float clamped = dt < -kMaxStep ? -kMaxStep : dt > kMaxStep ? kMaxStep : dt;
    const float step = clamped * m_rate;
    m_value += step;
    if (m_value <= 0.0f)
    {
        m_value = 0.0f;
        return 0.0f;
    }
    return step;
}
} // namespace Pulpstrike
