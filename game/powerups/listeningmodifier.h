// The base of the modifiers that act through listeners on game-wide events (cuts, scores, closing strokes)
// rather than in their frames: the listeners go on at the first start and come off at the stop.
#pragma once

#include "engine/types/delegates/subscriptions.h"
#include "game/powerups/gamemodifier.h"

namespace Pulpstrike
{
// A start adds the listeners only while the modifier is not running yet (a start that extends a running
// modifier adds none) and is not listening; a copy, and so a clone, listens to nothing. The listeners are
// held in a member that takes them off at the stop, or at the latest when the modifier is destroyed, so a
// subclass needs no Stop of its own in its destructor. Main thread only.
class ListeningModifier : public GameModifier
{
public:
    void Reset() override {}
    // The listeners do the work: a frame does nothing and never ends the modifier.
    bool Tick(float dt) override
    {
        (void)dt;
        return false;
    }
    // Adds the listeners when the modifier may listen (see above and WantsToListen); then the base start.
    void Start(bool restoring, const float* duration) override;
    // Removes the listeners when they are on.
    void Stop() override;
    bool IsListening() const { return m_listening; }

protected:
    ListeningModifier() = default;
    // The base's members copied; the copy does not listen.
    ListeningModifier(const ListeningModifier& other) : GameModifier(other) {}

    // Adds the subclass's listeners to listeners, which takes them off again.
    virtual void Listen(Vellum::Subscriptions& listeners) = 0;
    // Whether a start may add the listeners at all.
    virtual bool WantsToListen() const { return true; }

private:
    bool m_listening = false;
    Vellum::Subscriptions m_listeners;
};
} // namespace Pulpstrike
