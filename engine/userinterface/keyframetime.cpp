// Keyframe times from seconds.
#include "engine/userinterface/keyframetime.h"

namespace Vellum
{
void KeyframeTime::SetSeconds(float seconds)
{
    // In double precision: a float of a few thousand seconds keeps its milliseconds exactly enough.
    const double ms = double(seconds) * 1000.0 + 0.5;
    if (!(ms >= 1.0))
    {
        m_milliseconds = 0;
        return;
    }
    if (ms >= 4294967295.0)
    {
        m_milliseconds = 0xFFFFFFFFu;
        return;
    }
    m_milliseconds = u32(ms);
}
} // namespace Vellum
