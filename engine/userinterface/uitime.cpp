#include "engine/userinterface/uitime.h"

#include "engine/userinterface/quilluiutil.h"

namespace Vellum
{
const UITime& UITime::Zero()
{
    static const UITime s_zero;
    return s_zero;
}

void UITime::SetSeconds(float seconds)
{
    // Written so that NaN falls to 0 as well.
    m_seconds = seconds > 0.0f ? seconds : 0.0f;
    m_milliseconds = SecondsToMilliseconds(m_seconds);
}

void UITime::SetMilliseconds(u32 milliseconds)
{
    m_milliseconds = milliseconds;
    m_seconds = MillisecondsToSeconds(milliseconds);
}
} // namespace Vellum
