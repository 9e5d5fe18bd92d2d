// One animation playing over time: a clock in seconds turned into a pair of frames and a fraction, looping
// or stopping at the end of the range, with a cross-fade from the pose shown before when a new animation
// starts. A skinned model keeps default layers; each animated instance plays clones of them and blends
// their poses with per-bone weights.
#pragma once

#include "engine/renderer/skinmodel/animationpose.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <memory>
#include <vector>

namespace Vellum
{
class AnimationBinding;

class AnimationLayer
{
public:
    explicit AnimationLayer(const AsciiString& name = AsciiString());

    // A new layer with this one's name, weight, frame rate, looping, binding, clock and bone weights; frames,
    // poses, fade and finished state start afresh.
    std::unique_ptr<AnimationLayer> Clone() const;

    // Starts the binding (not owned; it lives as long as its model) after a cross-fade of blendTime seconds
    // from the pose shown last. Playing the binding already playing does nothing unless restart is set.
    // Takes the binding's frame rate and looping and clears the error state.
    void Play(const AnimationBinding* binding, float blendTime, bool restart);
    // Advances the clock by seconds; ignored in the error state.
    void AddTime(float seconds);
    // Recomputes the frames, fraction, fade and finished state from the clock.
    void Update();
    // Changes the frame rate, keeping the current place in the animation.
    void SetFrameRate(float framesPerSecond);
    // The pose for the current time (a fade toward frame 0 while blending, else between the two current
    // frames); a copy is kept as the pose the next animation fades from. Empty before the first Play.
    SmartPtr<AnimationPose> GetPose();
    // Marks the layer finished and in error, logging "Animation has entered error state.".
    void SetErrorState();

    const AnimationBinding* GetBinding() const { return m_binding; }
    // True in the error state and once a non-looping animation has run past its last frame.
    bool IsFinished() const { return m_error || m_finished; }
    bool IsInError() const { return m_error; }
    bool IsBlending() const { return m_blending; }
    bool IsLooping() const { return m_loops; }
    const AsciiString& GetName() const { return m_name; }
    float GetWeight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = weight; }
    // One weight per model bone, applied when an instance blends this layer over the ones before it.
    const std::vector<float>& GetBoneWeights() const { return m_boneWeights; }
    void SetBoneWeights(const std::vector<float>& weights) { m_boneWeights = weights; }
    // Seconds.
    double GetTime() const { return m_time; }
    double GetStartTime() const { return m_startTime; }
    float GetFramesPerSecond() const { return m_framesPerSecond; }
    // Frames relative to the binding's first; frameB's share (or the fade's progress while blending).
    s32 GetFrameA() const { return m_frameA; }
    s32 GetFrameB() const { return m_frameB; }
    float GetFraction() const { return m_fraction; }
    const SmartPtr<AnimationPose>& GetCurrentPose() const { return m_currentPose; }

private:
    AsciiString m_name;
    std::vector<float> m_boneWeights;
    float m_weight = 1.0f;
    double m_time = 0.0;
    const AnimationBinding* m_binding = nullptr;
    SmartPtr<AnimationPose> m_blendSource;
    SmartPtr<AnimationPose> m_currentPose;
    s32 m_frameA = 0;
    s32 m_frameB = 0;
    float m_fraction = 0.0f;
    float m_framesPerSecond = 0.0f;
    bool m_loops = false;
    bool m_finished = false;
    bool m_error = false;
    // The clock value at which frame 0 plays.
    double m_startTime = 0.0;
    double m_blendTime = 0.0;
    bool m_blending = false;
};
} // namespace Vellum
