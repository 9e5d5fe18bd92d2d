// Animation layers: the clock, frames and fractions, looping, cross-fades and frame-rate changes.
#include "engine/renderer/skinmodel/animationlayer.h"

#include "engine/debug/debugreport.h"
#include "engine/renderer/skinmodel/animationbinding.h"

#include <cmath>

namespace Vellum
{
namespace
{
// Far beyond any frame, well inside s32: positions past it are held there before truncation.
constexpr float kFarthestFrame = 1.0e9f;
} // namespace

// Turns an accumulated clock into two frames and a fraction, and asks the binding for the matching
// pose. Play puts the start time one fade length ahead of the clock: while the clock is below it
// the layer fades from the stored pose, and from then on the animation plays. GetPose runs Update
// first, then keeps a clone of the result for the next Play to fade from. The binding is held by
// plain pointer and must outlive its use here.
AnimationLayer::AnimationLayer(const AsciiString& name) : m_name(name) {}

std::unique_ptr<AnimationLayer> AnimationLayer::Clone() const
{
    std::unique_ptr<AnimationLayer> layer = std::make_unique<AnimationLayer>(m_name);
    layer->m_weight = m_weight;
    layer->m_framesPerSecond = m_framesPerSecond;
    layer->m_loops = m_loops;
    layer->m_binding = m_binding;
    layer->m_time = m_time;
    layer->m_boneWeights = m_boneWeights;
    return layer;
}

void AnimationLayer::Play(const AnimationBinding* binding, float blendTime, bool restart)
{
    if (binding == nullptr || (!restart && binding == m_binding))
    {
        return;
    }
    m_error = false;
    m_binding = binding;
    // With the clock at 10 and a fade of 0.5, frame 0 is due at 10.5.
    m_startTime = m_time + double(blendTime);
    m_blendTime = double(blendTime);
    m_framesPerSecond = binding->m_framesPerSecond;
    m_loops = binding->m_loops;
    // On the first Play there is nothing to fade from, so frame 0 stands in and the layer holds
    // still for the fade time.
    if (m_currentPose.Get() == nullptr)
    {
        m_currentPose = binding->GetPose(0);
    }
    // This is the pose last handed out, so interrupting a fade continues from the half-blended
    // pose without a jump.
    m_blendSource = m_currentPose;
    Update();
}

void AnimationLayer::AddTime(float seconds)
{
    if (!m_error)
    {
        m_time += double(seconds);
    }
}

void AnimationLayer::Update()
{
    if (m_binding == nullptr)
    {
        return;
    }
    const float d = float(m_time - m_startTime);
    if (d < 0.0f)
    {
        // Still fading in from the blend source.
        m_frameA = 0;
        m_frameB = 0;
        // Progress from 0 to 1: a quarter second before the start of a 0.5 second fade gives 1 -
        // 0.25 / 0.5 = 0.5.
        m_fraction = m_blendTime > 0.0 ? 1.0f - float(double(-d) / m_blendTime) : 0.0f;
        m_blending = true;
        m_finished = false;
        return;
    }
    const s32 frameCount = m_binding->m_frameCount;
    float p = d * m_framesPerSecond;
    // Written as a negated test so that NaN also enters the branch; converting such values to s32
    // would be undefined.
    if (!(p > -kFarthestFrame && p < kFarthestFrame))
    {
        // A clock or frame rate out of all proportion (or not a number): held at the far end.
        p = p <= -kFarthestFrame ? -kFarthestFrame : kFarthestFrame;
    }
    m_frameA = s32(p);
    m_frameB = m_frameA + 1;
    m_fraction = p - float(m_frameA);
    m_finished = false;
    if (m_loops)
    {
        // With 10 frames, position 9.5 gives frames 9 and 0, so the last frame blends into the
        // first.
        m_frameA %= frameCount;
        m_frameB %= frameCount;
    }
    else
    {
        // The limit is the frame count, one past the last frame, and the binding clamps it on
        // reading. With 10 frames, position 9.5 gives frames 9 and 10, both showing the last pose;
        // the layer is finished once frameA would be 11.
        if (m_frameB > frameCount)
        {
            m_frameB = frameCount;
        }
        if (m_frameA > frameCount)
        {
            m_frameA = frameCount;
            m_fraction = 1.0f;
            m_finished = true;
        }
    }
    m_blendSource = SmartPtr<AnimationPose>();
    m_blending = false;
}

void AnimationLayer::SetFrameRate(float framesPerSecond)
{
    if (framesPerSecond == m_framesPerSecond)
    {
        return;
    }
    if (m_time >= m_startTime)
    {
        // The frames must be current at the old rate before the start time is moved. At 30 frames
        // a second, 2 seconds in is frame 60; for a rate of 60 the start moves to 1 second before
        // the clock, which is frame 60 again.
        Update();
        m_framesPerSecond = framesPerSecond;
        // A rate of 0 is replaced in the divisor only, to avoid dividing by zero.
        const float rate = framesPerSecond != 0.0f ? framesPerSecond : 1.0f;
        m_startTime = m_time - double((float(m_frameA) + m_fraction) / rate);
        Update();
        return;
    }
    // During a fade the target is frame 0 at any rate, so the start time stays put.
    m_framesPerSecond = framesPerSecond;
    Update();
}

SmartPtr<AnimationPose> AnimationLayer::GetPose()
{
    if (m_binding == nullptr)
    {
        return SmartPtr<AnimationPose>();
    }
    Update();
    SmartPtr<AnimationPose> pose;
    if (m_blending && m_blendSource.Get() != nullptr)
    {
        pose = m_binding->BlendPoseToFrame(m_blendSource, 0, m_fraction);
    }
    else
    {
        pose = m_binding->GetBlendedPose(m_frameA, m_frameB, m_fraction);
    }
    // A separate copy, so changes the caller makes to the returned pose's bones do not leak into
    // the next fade.
    m_currentPose = m_binding->ClonePose(pose);
    return pose;
}

void AnimationLayer::SetErrorState()
{
    m_finished = true;
    m_error = true;
    DEBUG_LOG("Animation has entered error state.");
}
} // namespace Vellum
