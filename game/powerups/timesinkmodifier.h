// The time sink ("time_sink_mod"): turns the points scored while it runs into clock time, banked for the
// time-sink control or added straight to the clock.
#pragma once

#include "game/powerups/listeningmodifier.h"

namespace Pulpstrike
{
// A deferring sink ("defer" "true") listens to the score event from its first start to its stop
// (IsListening); one that does not defer subscribes to nothing and changes nothing. Main thread only.
class TimeSinkModifier : public ListeningModifier
{
public:
    TimeSinkModifier() = default;

    int GetType() const override { return kTypeTimeSink; }
    // The child "time" ("timePerFruit", "defer"); without it the assertion "timeEl" is reported and the
    // defaults stay (no deferring, 0 s per point).
    void LoadParams(const TiXmlElement* element) override;
    // The clone is not subscribed.
    GameModifier* Clone() const override;

    // The score event's listener: points (raw, before the score filter) times the seconds per point go into
    // the bank while it is 0 or more, else onto the time control's clock.
    void OnPointsScored(int points, int player);
    // -1 while not deferring, else the seconds banked so far.
    float GetBankedTime() const { return m_bankedTime; }
    float GetTimePerFruit() const { return m_timePerFruit; }

private:
    TimeSinkModifier(const TimeSinkModifier&) = default;
    friend class GameModifier;

    // The score listener (OnPointsScored) on the game's score event.
    void Listen(Vellum::Subscriptions& listeners) override;
    // Only a deferring sink subscribes.
    bool WantsToListen() const override { return m_bankedTime >= 0.0f; }

    float m_timePerFruit = 0.0f; // seconds per point
    float m_bankedTime = -1.0f;
};
} // namespace Pulpstrike
