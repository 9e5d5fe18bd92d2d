// The juice splats' pool: a fixed set of splat records that the game task creates at bring-up, updates and
// draws once a frame in one batch with one texture, and frees at shut-down; with the splats' sounds and the
// texture they share. Main thread only; nothing is allocated between CreateSplatPool and UnloadSplats.
#pragma once

#include "engine/containers/colour.h"
#include "engine/types/basictypes.h"

namespace Pulpstrike
{
class SplatEntity;

// The pool the game task creates.
constexpr int kSplatPoolSize = 256;
// The texture of every splat, found through LoadLocalizedTexture.
constexpr const char* kSplatTextureFile = "effects/white_splash.tex";

// Frees any pool and makes count inactive splats with one vertex array for all of them; the search starts at
// the first, and no landing sound is cooling down or drip queued. A count below 1 is reported and leaves no
// pool.
void CreateSplatPool(int count);
// The next inactive splat from the search index on, or when every splat is active the one at the index,
// which the caller starts again; either way the search then goes on after it, so a full pool hands its
// splats out in turn. Null without a pool.
SplatEntity* GetFreeSplat();

// Once a frame from the game task, dt in unscaled seconds: the sound cool-downs, the pulp drip, the ageing
// factor, then every active splat's update.
void UpdateSplats(float dt);
// Draws every landed splat as one triangle list with the splat texture, 5500 units behind the play field;
// nothing without the texture or without a landed splat.
void DrawSplats();
// Makes every splat inactive.
void ClearAllSplats();

// Active splats after the last update, and splats drawn by the last DrawSplats.
int GetActiveSplatCount();
int GetDrawnSplatCount();
// What a landed splat's ageing is multiplied by: 1.25 and up to 3 more as the play field fills (entities and
// splats), times 1.5 on a slow device.
float GetSplatAgeingFactor();

// The splats of the pool, for the code that changes all of them at once (and tests); null past the end.
int GetSplatPoolSize();
SplatEntity* GetSplat(int index);

// Loads the splat texture (start-up, once); a missing texture is logged and splats are then not drawn.
void LoadSplatTextures();
// Frees the pool and drops the texture (shut-down).
void UnloadSplats();

// The colour the equipped blade gives every ordinary splat: the blade settings' splat colour (SetBladeColours
// sets it, ResetBladeColours clears it); opaque black (the default) means none, and the fruit's own juice
// colour is used.
void SetBladeSplatColour(Colour colour);
Colour GetBladeSplatColour();

// A landing's sound by size class (0 coconut, 1 small, 2 and above medium), played through gameWork's
// effect player at most once per half second and class: each call takes 0.05 s off the class's cool-down
// and plays only when that leaves none.
void PlaySplatSound(int size);
// Plays a pulp drip a quarter of a second from now, unless one is waiting or played less than half a second
// ago.
void QueuePulpDrip();
} // namespace Pulpstrike
