// The device-less output: blocks rendered on request.
#include "engine/sound/mixer/nullaudiomixerout.h"

namespace Vellum::Audio
{
NullAudioMixerOut::NullAudioMixerOut() : AudioMixerOut(true)
{
    SetStereoLayout();
}

const s16* NullAudioMixerOut::Render(u32 frames)
{
    if (m_stopped || frames == 0)
    {
        return nullptr;
    }
    // Voices queued before the call play in this block, as in the WAV output.
    ApplyPendingChanges();
    RenderBlock(nullptr, frames);
    m_framesRendered += frames;
    return GetOutputBuffer();
}
} // namespace Vellum::Audio
