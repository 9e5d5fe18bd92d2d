// The blade's swipe loop: an effect that fades in while the player keeps swiping and is released once its
// level has fallen to silence.
#pragma once

#include <string>

namespace Vellum
{
class VellumSound;
}

namespace Pulpstrike
{
// Main thread only. The effect plays through gameWork.gameSound; nothing plays while it is null.
class LoopSound
{
public:
    // Levels change by at most this much per second.
    static constexpr float kLevelRate = 2.5f;

    LoopSound() = default;
    ~LoopSound();
    LoopSound(const LoopSound&) = delete;
    LoopSound& operator=(const LoopSound&) = delete;

    // The effect's name (copied; null or "" for none); a playing effect is released first.
    void SetName(const char* name);
    const char* GetName() const { return m_name.c_str(); }
    // The level to move toward (0..1); ignored without a name.
    void SetTarget(float level);
    // Moves the level toward the target; starts, re-levels or releases the effect. dt in seconds.
    void Update(float dt);
    // Silences at once: both levels 0 and the effect released.
    void Release();

    float GetTarget() const { return m_target; }
    float GetLevel() const { return m_level; }
    // Whether the effect was started and not yet released.
    bool IsPlaying() const { return m_started; }

private:
    void ReleaseSound();

    float m_target = 0.0f;
    float m_level = 0.0f;
    Vellum::VellumSound* m_sound = nullptr; // owned by the effect player's channel
    std::string m_name;                     // "" for none
    bool m_started = false;                 // started since the level last rose above 0
};
} // namespace Pulpstrike
