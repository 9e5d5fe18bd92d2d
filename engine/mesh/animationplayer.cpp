// Playing an animation: binding its tracks to the target, the time step and writing values as floats or
// bytes.
#include "engine/mesh/animationplayer.h"

#include "engine/debug/debugreport.h"

#include <cmath>
#include <iterator>

namespace Vellum
{
namespace
{
// The list players fall back to when given none; created on first use, released at exit.
const SmartPtr<AnimationList>& EmptyAnimationList()
{
    static const SmartPtr<AnimationList> s_empty = new AnimationList();
    return s_empty;
}

// A looping time past the length, brought back into (0, length] as repeated subtraction of the length would
// (an exact multiple gives the length, not 0). A length of 0 or below, or a time without a finite
// remainder, gives 0.
float WrapTime(float time, float length)
{
    if (!(length > 0.0f))
    {
        return 0.0f;
    }
    const float wrapped = std::fmod(time, length);
    if (!std::isfinite(wrapped))
    {
        return 0.0f;
    }
    return wrapped > 0.0f ? wrapped : length;
}
} // namespace

AnimationPlayer::AnimationPlayer(SmartPtr<AnimationList> anims)
    : m_anims(anims ? std::move(anims) : EmptyAnimationList())
{
    m_activeAnim = m_anims->end();
}

void AnimationPlayer::SetModel(SmartPtr<IAnimationTarget> model)
{
    m_model = std::move(model);
    Bind();
}

void AnimationPlayer::Play(const AsciiString& name, float startTime, bool loop)
{
    m_activeAnim = m_anims->find(name);
    DEBUG_ASSERT_MSG(m_activeAnim != m_anims->end(),
                     "The animtion '%s' could not be found (recoverable error, will not play any animation)!",
                     name.c_str());
    m_time = startTime;
    m_loop = loop;
    Bind();
}

void AnimationPlayer::Play(u32 index, float startTime, bool loop)
{
    const u32 count = u32(m_anims->size());
    m_activeAnim = index < count ? std::next(m_anims->cbegin(), index) : m_anims->cend();
    DEBUG_ASSERT_MSG(m_activeAnim != m_anims->end(),
                     "Animtion #%i was requested, only %i animations are listed (recoverable error, will not "
                     "play any animation)!",
                     index, count);
    m_time = startTime;
    m_loop = loop;
    Bind();
}

void AnimationPlayer::Stop()
{
    m_activeAnim = m_anims->end();
}

bool AnimationPlayer::IsPlaying() const
{
    return m_activeAnim != m_anims->end();
}

void AnimationPlayer::Bind()
{
    m_vectorBindings.clear();
    if (!m_model || !IsPlaying())
    {
        return;
    }
    for (const AnimTrackGroup& group : m_activeAnim->second.Groups)
    {
        for (const AnimTrackGroup::VectorTrack& track : group.Tracks)
        {
            AnimBindings::Vector& entry = m_vectorBindings.emplace_back();
            entry.m_targetTrack = &track;
            m_model->BindVectorTrack(group.Name, track.Name, entry.Bindings);
            if (entry.Bindings.empty())
            {
                m_vectorBindings.pop_back();
            }
        }
    }
}

void AnimationPlayer::SetTime(float t)
{
    if (!IsPlaying())
    {
        return;
    }
    m_time = t;
    const float length = m_activeAnim->second.Length;
    // Past the length (a NaN time or length counts as past it).
    if (!(m_time <= length))
    {
        if (m_loop)
        {
            m_time = WrapTime(m_time, length);
        }
        else
        {
            // The final value at the unwrapped time is still written below.
            Stop();
        }
    }

    float values[AnimTrackGroup::VectorTrack::kMaxDimensions];
    for (const AnimBindings::Vector& entry : m_vectorBindings)
    {
        const AnimTrackGroup::VectorTrack& track = *entry.m_targetTrack;
        if (!track.Evaluate(m_time, values))
        {
            continue;
        }
        for (const AnimBindings::Vector::Binding& binding : entry.Bindings)
        {
            Write(binding, values, track.Dimensions);
        }
    }
}

void AnimationPlayer::Update(float dt)
{
    SetTime(m_time + m_speed * dt);
}

void AnimationPlayer::Write(const AnimBindings::Vector::Binding& binding, const float* values, u32 count)
{
    const u32 written = binding.Count < count ? binding.Count : count;
    if (binding.Data == nullptr)
    {
        return;
    }
    if (binding.Type == AnimBindings::Vector::Binding::kFloats)
    {
        float* out = static_cast<float*>(binding.Data);
        for (u32 c = 0; c < written; ++c)
        {
            out[c] = values[c];
        }
    }
    else if (binding.Type == AnimBindings::Vector::Binding::kBytes)
    {
        // Scaled to 0 to 255 and truncated toward zero; the range is clamped before converting so that a
        // large or NaN value cannot overflow the conversion.
        u8* out = static_cast<u8*>(binding.Data);
        for (u32 c = 0; c < written; ++c)
        {
            const float scaled = values[c] * 255.0f;
            out[c] = !(scaled > 0.0f) ? u8(0) : (scaled >= 255.0f ? u8(255) : u8(scaled));
        }
    }
}

AnimationList::const_iterator AnimationPlayer::FindAnimation(const AsciiString& name) const
{
    return m_anims->find(name);
}

const Animation* AnimationPlayer::GetAnimation(const AsciiString& name) const
{
    const AnimationList::const_iterator found = m_anims->find(name);
    return found != m_anims->end() ? &found->second : nullptr;
}

const AsciiString* AnimationPlayer::GetAnimationName(u32 index) const
{
    if (index >= m_anims->size())
    {
        return nullptr;
    }
    return &std::next(m_anims->cbegin(), index)->first;
}
} // namespace Vellum
