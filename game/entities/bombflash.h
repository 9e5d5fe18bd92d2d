// A bomb flash: a white flash at a point that fades in over 0.2 s and out over 0.4 s, kept in a pool of its
// own. The game task's bomb flash (DrawBombFlash) is the one the game-over sequence shows; these pooled
// flashes are made only when their pool has been created, which the game does not do.
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
// Seconds; main thread only.
class BombFlash
{
public:
    static constexpr float kFadeIn = 0.2f;
    static constexpr float kFadeOut = 0.4f;

    // Starts the flash at position: transparent, rising to full over kFadeIn, then falling to nothing over
    // kFadeOut.
    void Start(const Vector3& position);
    // Runs the flash's clock by dt; it ends once it has faded out.
    void Update(float dt);
    bool IsActive() const { return m_active; }
    // 0 to 1: the flash's opacity now.
    float GetAlpha() const;
    const Vector3& GetPosition() const { return m_position; }

    // The pool: count flashes (a second call replaces the first pool; 0 or less leaves none).
    static void CreatePool(int count);
    static void DestroyPool();
    static int GetPoolCount();
    // Starts the first idle flash of the pool at position (the oldest running one when all run); null
    // without a pool.
    static BombFlash* StartPooled(const Vector3& position);
    // Every running flash of the pool by dt.
    static void UpdatePool(float dt);

private:
    Vector3 m_position{0.0f, 0.0f, 0.0f};
    float m_time = 0.0f; // since Start
    bool m_active = false;
};
} // namespace Pulpstrike
