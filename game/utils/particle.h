// One particle of the particle manager's fixed pool: where it is, how it moves, and the keys its colour, size
// and angle follow over its life. A particle is in exactly one list, the free list or its template's live
// list, threaded through the pool by 16-bit indices.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

namespace Pulpstrike
{
class EmitterInstance;

struct Particle
{
    Vector3 position; // play-field units; relative to the emitter for a Local template
    Vector3 velocity; // units per second
    Vector3 acceleration;
    Vellum::u8 colour[4] = {};           // at birth, in Colour byte order (blue, green, red, alpha)
    Vellum::s16 colourToMiddle[4] = {};  // birth to the middle key
    Vellum::s16 colourToEnd[4] = {};     // middle key to the end key
    float life = 0.0f;                   // remaining, seconds
    float deathThreshold = 0.0f;         // dies once the remaining life is no longer above it
    Vellum::u32 next = 0;                // low 16 bits: the next particle of its list; 0 ends it
    Vellum::u16 angle = 0;               // 16-bit angle
    float spinStart = 0.0f;              // turns per second
    float spinEnd = 0.0f;
    Vellum::u16 cycleXPhase = 0;
    float cycleXStart = 0.0f; // turns per second
    float cycleXEnd = 0.0f;
    Vellum::u16 cycleYPhase = 0;
    float cycleYStart = 0.0f;
    float cycleYEnd = 0.0f;
    float wobbleAmplitudeStart = 0.0f; // degrees
    float wobbleAmplitudeEnd = 0.0f;
    float wobbleOffset = 0.0f;       // turns
    float wobbleSpeed = 0.0f;        // turns per second
    float wobbleAcceleration = 0.0f; // turns per second squared
    Vellum::u16 size = 0;            // half-width at birth
    Vellum::s16 sizeToMiddle = 0;
    Vellum::s16 sizeToEnd = 0;
    Vector2 axisU{1.0f, 0.0f};
    Vector2 axisV{0.0f, 1.0f};
    bool ignoresForceField = false;
    // Its emitter for its whole life: emitter records stay in the pool while the system is loaded, so this
    // stays readable after the emitter is released.
    EmitterInstance* emitter = nullptr;
};
} // namespace Pulpstrike
