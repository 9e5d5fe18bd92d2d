// The base of the modifiers that act through listeners on game-wide events (cuts, scores, closing strokes)
// rather than in their frames: the listeners go on at the first start and come off at the stop.
#pragma once

#include "game/powerups/gamemodifier.h"

namespace Pulpstrike
{
// A start adds the listeners only while the modifier is not running yet (a start that extends a running
// modifier adds none) and is not listening; a copy, and so a clone, listens to nothing. A subclass's
// destructor runs Stop when it still listens: its listeners name its own part, which is gone by the time this
// destructor runs. Main thread only.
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

    // Adds (on) or removes (not on) the subclass's listeners.
    virtual void Listen(bool on) = 0;
    // Whether a start may add the listeners at all.
    virtual bool WantsToListen() const { return true; }

private:
    bool m_listening = false;
};
} // namespace Pulpstrike
