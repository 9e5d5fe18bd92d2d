// The spinning halo that follows a super fruit from its launch: two copies of the glow texture turning in
// opposite directions behind the fruit, fading in, and fading out once the fruit is sliced or gone.
#pragma once

#include "game/hud/hudcontrol3d.h"

namespace Pulpstrike
{
class Fruit;

// Added to the HUD by the super-fruit launch hook, which owns nothing of it afterwards. Main thread only.
class SuperFruitGlow : public HUDControl3d
{
public:
    static constexpr float kFadeRate = 2.0f;    // intensity per second, in and out
    static constexpr float kTurnRate = 60.0f;   // degrees per second
    static constexpr float kMaxAlpha = 75.0f;   // at full intensity
    static constexpr float kDepthOffset = -40.0f;

    // Follows fruit (not owned) until its killed event.
    explicit SuperFruitGlow(Fruit* fruit);
    ~SuperFruitGlow() override;

    // Unsubscribes from the fruit and drops the texture; safe more than once.
    void Release() override;
    // Scale times intensity; the quad, then again with the rotation negated.
    void DrawLayer(const Vector3* tint, Vellum::u32 layerMask) override;
    void Update(float dt) override;
    bool Close() override;

    const Fruit* GetFollowedFruit() const { return m_fruit; }
    float GetIntensity() const { return m_intensity; }
    bool IsFadingOut() const { return m_fadeOut; }

private:
    void OnFruitRemoved(Fruit* fruit);

    bool m_fadeOut = false;
    Fruit* m_fruit = nullptr; // not owned; cleared by its killed event
    float m_intensity = 0.0f;
};
} // namespace Pulpstrike
