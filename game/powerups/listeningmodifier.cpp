// The listening modifiers' start and stop.
#include "game/powerups/listeningmodifier.h"

namespace Pulpstrike
{
void ListeningModifier::Start(bool restoring, const float* duration)
{
    // Tested before the base start, which sets the countdown: afterwards a first start of a
    // modifier with a length would look like an extension.
    if (m_timeRemaining <= 0.0f && !m_listening && WantsToListen())
    {
        Listen(m_listeners);
        m_listening = true;
    }
    GameModifier::Start(restoring, duration);
}

void ListeningModifier::Stop()
{
    if (m_listening)
    {
        m_listeners.EndAll();
        m_listening = false;
    }
}
} // namespace Pulpstrike
