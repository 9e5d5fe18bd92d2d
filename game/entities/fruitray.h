// A fruit ray (entity type 7): one light ray fanning out of a glowing super fruit. It follows its fruit,
// grows to its length in 0.15 s and, once told to fade (or once its fruit is gone), widens to three times
// its size while it fades out in 0.625 s. DrawFruitRays draws every ray in one draw call.
//
// The super-fruit controls create rays through the actor manager and call Start. Main thread only.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/quaternion.h"
#include "engine/types/referencecounter.h"
#include "game/entity/entity.h"

namespace Vellum
{
class Texture;
}

namespace Pulpstrike
{
class Fruit;

class FruitRay final : public Entity
{
public:
    static constexpr float kGrowTime = 0.15f; // seconds
    static constexpr float kFadeRate = 1.6f;  // alpha per second
    // The rays one frame draws; more are left out (logged once).
    static constexpr int kMaxDrawnRays = 512;

    FruitRay();
    ~FruitRay() override = default;

    // Starts the ray on fruit (not owned; null starts it fading), pointing along orientation.
    void Start(Fruit* fruit, const Quaternion& orientation);
    // Follows and grows, or fades; gameWork.scaledFrameTime counts its age.
    void Update(float dt) override;
    void UpdateAnimation(float dt) override { (void)dt; }
    // Rays draw together through DrawFruitRays.
    void Draw() override {}

    void StartFading() { m_fading = true; }
    bool IsFading() const { return m_fading; }
    float GetAlpha() const { return m_alpha; }
    const Fruit* GetFruit() const { return m_fruit; }
    // The ray's three corners in the play field (apex, then the two base corners), as drawn.
    void GetCorners(Vector3 corners[3]) const;

private:
    Matrix44 m_fruitOrientation;
    Matrix44 m_rayOrientation;
    Fruit* m_fruit; // cleared when the ray starts to fade
    float m_age;    // seconds
    float m_alpha;
    Vector3 m_startScale;
    Vector3 m_endScale;
    bool m_fading;
};

// Draws every live ray as one triangle list (up to FruitRay::kMaxDrawnRays) with the ray texture when it is
// set, untextured otherwise. The game task calls it once a frame with the play field's camera.
void DrawFruitRays();
// Every ray starts fading (the glowing fruit is done).
void FadeAllFruitRays();
// The rays of fruit start fading: the fruit set-up calls it, so that no ray follows a recycled fruit.
void FadeFruitRaysOf(const Fruit* fruit);
// The shared ray texture (null: untextured), set by the super-fruit loading.
void SetFruitRayTexture(const Vellum::SmartPtr<Vellum::Texture>& texture);
} // namespace Pulpstrike
