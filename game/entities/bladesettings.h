// The blade settings that every slash trail shares: the width scales, the colour table with its colour mode
// and cycle, the particle names and the textures of the equipped blade. The shop's blade items set them; the
// program starts with, and returns to, a plain white blade.
#pragma once

#include "engine/containers/colour.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Pulpstrike
{
// Colour modes: NONE steps the colour along each trail, LERP advances it with time, PER_SLASH moves to the
// next colour at each stroke, CONTINUOUS keeps the first colour.
enum BladeColourMode : int
{
    kBladeColourNone = 0,
    kBladeColourLerp = 1,
    kBladeColourPerSlash = 2,
    kBladeColourContinuous = 3,
};

// Slash-modifier bits; 64 stops all slicing.
enum SlashModEffect : Vellum::u32
{
    kSlashPushFruit = 1,
    kSlashPullFruit = 2,
    kSlashPushBomb = 4,
    kSlashPullBomb = 8,
    kSlashBombHit = 16,
    kSlashFruitBounce = 32,
    kSlashNoSlicing = 64,
};

inline constexpr int kMaxBladeColours = 16;
inline constexpr const char* kBladeTextureName = "effects/blade.tex";
inline constexpr const char* kBladeGlowTextureName = "effects/rave_blade_glow.tex";

// Trail particles: none, plain, or turned along the stroke.
inline constexpr int kTrailParticlesNone = 0;
inline constexpr int kTrailParticlesPlain = 1;
inline constexpr int kTrailParticlesDirectional = 2;

// Main thread only. Particle names are kept as HashStringNoCase ids, 0 for none.
struct BladeSettings
{
    // Widths are in units of 9 play-field units; length divides the speed at which the trail shrinks.
    float length = 1.0f;
    float startThickness = 1.0f;
    float endThickness = 0.0f;
    float pointScale = 1.0f;
    bool slashFlash = false;
    bool flipForUpsideDown = true;
    float uvLength = 0.0f; // texture repeat length along the trail; 0 stretches it once

    Colour colours[kMaxBladeColours];
    int colourCount = 1;
    int colourMode = kBladeColourNone;
    float colourSpeed = 1.0f;                  // colours per second
    Colour splatColour{0, 0, 0, 255};          // opaque black: the juice keeps the fruit's colour
    float phase = 0.0f;                        // the cycle's position, 0 to colourCount
    Colour currentColour{255, 255, 255, 255};  // the cycle's colour at phase

    Vellum::u32 trailParticles = 0;
    int trailParticleMode = kTrailParticlesNone;
    Vellum::u32 contactParticles = 0;
    Vellum::u32 releaseParticles = 0;

    Vellum::SmartPtr<Vellum::Texture> itemTexture;  // the equipped blade's own; null for the standard one
    Vellum::SmartPtr<Vellum::Texture> bladeTexture; // "effects/blade.tex"
    Vellum::SmartPtr<Vellum::Texture> glowTexture;  // the ghosts' "effects/rave_blade_glow.tex"

    BladeSettings();
};

// The one set, with static storage duration.
BladeSettings& GetBladeSettings();

// Takes the first numColours entries of colours (at most kMaxBladeColours: more are logged and dropped), the
// mode, speed and splat colour; the cycle starts at the first colour (at a random one in PER_SLASH). texture
// is a name under "textures/" (null or empty for the standard blade); particle names the particle manager
// does not know are dropped. Then, when the main screen is up, every blade in play takes the new look. A
// null table or a count below 1 is an assertion and changes nothing.
void SetBladeColours(const Colour* colours, int numColours, int mode, float speed, Colour splatColour,
                     const char* particles, const char* texture, bool directional, const char* contactParticles,
                     const char* releaseParticles);
void SetBladeScales(float length, float startThickness, float endThickness, float pointScale, bool slashFlash,
                    bool flipForUpsideDown, float uvLength);
// The plain white blade: no particles, mode NONE, one colour, phase 0, no splat colour, no item texture, all
// sixteen entries white. The scales are left alone (the caller of an unequip sets them).
void ResetBladeColours();
// "NONE", "LERP", "PER_SLASH", "CONTINUOUS" without regard to case; null, empty or unknown give NONE.
int ColourModeFromName(const char* name);
// "PUSH_FRUIT", "PULL_FRUIT", "PUSH_BOMB", "PULL_BOMB", "BOMB_HIT", "FRUIT_BOUNCE"; others give 0.
Vellum::u32 SlashModEffectFromName(const char* name);
// Moves the cycle by step colour positions (times the colour speed) and writes the colour there into out
// when out is not null. A step of 0 leaves the cycle alone; with one colour any other step sets it.
void UpdateBladeColour(Colour* out, float step);
// The standard blade and glow textures, and the ghost trails' store; once at start-up. The unload drops the
// three textures and the store.
void LoadSlashTextures();
void UnloadSlashTextures();
} // namespace Pulpstrike
