// The time sink's parameters and its score listener.
#include "game/powerups/timesinkmodifier.h"

#include "engine/debug/debugreport.h"
#include "game/modes/gamescore.h"

#include <cstring>
#include <tinyxml.h>

namespace Pulpstrike
{
// Turns scored points into seconds, either saved in a bank or added to the clock. LoadParams picks
// the way through the sign of m_bankedTime, which is both the mode switch and the running sum, and
// OnPointsScored tests that sign on every score.
void TimeSinkModifier::LoadParams(const TiXmlElement* element)
{
    const TiXmlElement* timeEl = element->FirstChildElement("time");
    DEBUG_ASSERT_MSG(timeEl, "Tried to make a time sink mod with out the time info");
    if (timeEl == nullptr)
    {
        m_timePerFruit = 0.0f;
        m_bankedTime = -1.0f;
        return;
    }
    timeEl->QueryFloatAttribute("timePerFruit", &m_timePerFruit);
    const char* defer = timeEl->Attribute("defer");
    // Zero opens an empty bank; -1 marks a sink that does not defer.
    m_bankedTime = defer != nullptr && std::strcmp(defer, "true") == 0 ? 0.0f : -1.0f;
}

GameModifier* TimeSinkModifier::Clone() const
{
    return CloneOf(*this);
}

void TimeSinkModifier::Listen(Vellum::Subscriptions& listeners)
{
    listeners.Add(GetScoreAddedEvent(), this, &TimeSinkModifier::OnPointsScored);
}

void TimeSinkModifier::OnPointsScored(int points, int player)
{
    (void)player;
    // For example, 20 points at 0.1 seconds per point give 2 seconds.
    const float seconds = float(points) * m_timePerFruit;
    if (m_bankedTime >= 0.0f)
    {
        m_bankedTime += seconds;
    }
    else
    {
        AddToTimeControl(seconds);
    }
}
} // namespace Pulpstrike
