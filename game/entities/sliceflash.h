// Slice flashes: the short-lived stretched model drawn where a fruit was cut. A fixed pool of 100 records
// and an active list; the game task advances and draws them twice a frame (the alpha pass, then the other),
// so a flash runs through its seven scale keys at twice the rate of one call. Main thread only.
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
class Fruit;

struct SliceFlash
{
    float time = 0.0f;  // key time, 0 at the start, over at 6
    float size = 0.0f;  // multiplies the scale keys
    float angle = 0.0f; // degrees about the view axis
    Vector3 position{0.0f, 0.0f, 0.0f};
    int model = 0;           // SliceFlashModel: normal, critical, none, alpha-textured
    Fruit* owner = nullptr;  // held at key 3 while this fruit stays whole; not owned
    float speed = 1.0f;      // multiplies the key rate
    SliceFlash* next = nullptr;
};

inline constexpr int kSliceFlashPoolSize = 100;

// Adds a flash (size 2.5 or more may play a "Visceral-impact-N"). Of an owner's flashes only the newest two
// stay: adding a third ends the second and later ones. Nothing is added when the pool is empty.
void AddSliceFlash(const Vector3& position, float angleDegrees, float size, int model, Fruit* owner, float speed);
// Advances every flash by dt seconds and draws those of this pass (the alpha-textured model in the alpha
// pass, the others in the other) with the current camera; flashes that are over go back to the pool.
void UpdateSliceFlashes(float dt, bool alphaPass);
// Clears the owner of every flash, so none holds any more.
void OrphanSliceFlashes();
// Ends every flash at once (a fruit about to be freed, a test).
void ClearSliceFlashes();
int GetActiveSliceFlashCount();
// The active flashes, oldest first; null when none.
const SliceFlash* GetFirstSliceFlash();
} // namespace Pulpstrike
