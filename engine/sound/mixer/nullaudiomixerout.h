// An output without a device: it renders a block of the whole mix only when asked, on the caller's thread,
// and keeps it for inspection. Offline rendering and tests use it in place of a sound card.
#pragma once

#include "engine/sound/mixer/audiomixerout.h"

namespace Vellum::Audio
{
// Held through SmartPtr (its render step hands itself to voices as their mixer). Stereo.
class NullAudioMixerOut : public AudioMixerOut
{
public:
    NullAudioMixerOut();

    // Renders frames frames (apply, mix, advance, apply; voices queued before the call play in it) and
    // returns the interleaved stereo samples, valid until the next call. While stopped it renders nothing and
    // returns null.
    const s16* Render(u32 frames);
    // Frames rendered since construction.
    u64 GetFramesRendered() const { return m_framesRendered; }

    void Stop() override { m_stopped = true; }
    void Start() override { m_stopped = false; }
    bool IsStopped() const { return m_stopped; }

private:
    u64 m_framesRendered = 0;
    bool m_stopped = false;
};
} // namespace Vellum::Audio
