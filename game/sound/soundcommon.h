// What the game's sound players share: the callback they call when a sound they hold has stopped by itself,
// the callback for callers that want no notice, and the test of whether a held sound is still going.
#pragma once

#include "engine/sound/vellumsound.h"
#include "engine/types/delegates/delegate.h"

namespace Pulpstrike
{
// Called with the player's instance. True keeps the sound held (the player asks again next frame); false lets
// the player unload it and free its channel. An empty callback answers false.
using SoundFinishedCallback = Vellum::Delegate1<bool, Vellum::VellumSound*>;

// For callers that need no notice: always false.
inline bool IgnoreSoundFinished(Vellum::VellumSound* /*sound*/)
{
    return false;
}

// Playing or paused: loaded, and its voice queued for or on the mixer. A sound paused just after it was
// started is still going, although the mixer has not taken it yet (VellumSound::IsPaused waits for that).
inline bool IsSoundGoing(const Vellum::VellumSound& sound)
{
    return sound.IsLoaded() && sound.GetVoice()->IsActive();
}
} // namespace Pulpstrike
