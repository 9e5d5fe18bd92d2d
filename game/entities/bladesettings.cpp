// The shared blade settings: setting and resetting the equipped blade's look, the colour cycle, and the
// standard textures.
#include "game/entities/bladesettings.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/slashentity.h"
#include "game/entities/slashghosts.h"
#include "game/utils/particlemanager.h"

#include <cmath>

namespace Pulpstrike
{
namespace
{
const Colour kWhite(255, 255, 255, 255);

// The id of a particle system the particle manager knows, else 0.
Vellum::u32 KnownParticles(const char* name)
{
    if (name == nullptr || name[0] == 0)
    {
        return 0;
    }
    const Vellum::u32 id = Vellum::HashStringNoCase(name);
    // An unknown name becomes 0, the same as no name, so users of the id need test only for 0.
    return ParticleManager::GetInstance().HasEmitter(id) ? id : 0;
}

Vellum::u8 LerpChannel(Vellum::u8 a, Vellum::u8 b, float t)
{
    // Worked in float so that b may be below a. The fraction is cut off: halfway from 0 to 255
    // gives 127.
    return Vellum::u8(float(a) + (float(b) - float(a)) * t);
}

// Every slash in play takes the new look.
void RefreshBlades()
{
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeSlash, it); e != nullptr; e = actors->GetNext(kEntityTypeSlash, it))
    {
        static_cast<SlashEntity*>(e)->RefreshBlade();
    }
}
} // namespace

BladeSettings::BladeSettings()
{
    // Fills the whole table and not just the first entry, matching the state ResetBladeColours
    // returns to.
    for (Colour& c : colours)
    {
        c = kWhite;
    }
}

BladeSettings& GetBladeSettings()
{
    static BladeSettings s_settings;
    return s_settings;
}

void SetBladeColours(const Colour* colours, int numColours, int mode, float speed, Colour splatColour,
                     const char* particles, const char* texture, bool directional, const char* contactParticles,
                     const char* releaseParticles)
{
    DEBUG_ASSERT(colours);
    DEBUG_ASSERT(numColours > 0);
    if (colours == nullptr || numColours <= 0)
    {
        return;
    }
    if (numColours > kMaxBladeColours)
    {
        DEBUG_LOG("SetBladeColours> %d colours given; the blade keeps the first %d", numColours, kMaxBladeColours);
        // The lowered count serves the copy, the stored count and the random start below, so all
        // three stay within the table.
        numColours = kMaxBladeColours;
    }
    BladeSettings& s = GetBladeSettings();
    for (int i = 0; i < numColours; ++i)
    {
        s.colours[i] = colours[i];
    }
    // Entries beyond the count keep their old colours, but UpdateBladeColour takes its indices
    // modulo this count and never reaches them.
    s.colourCount = numColours;
    // A mode outside the enum falls back to NONE instead of being stored.
    s.colourMode = (mode >= kBladeColourNone && mode <= kBladeColourContinuous) ? mode : kBladeColourNone;
    s.colourSpeed = speed;
    s.splatColour = splatColour;
    s.currentColour = colours[0];
    s.phase = 0.0f;
    if (s.colourMode == kBladeColourPerSlash)
    {
        // The random start is a whole number, so it falls on a colour and not between two.
        s.phase = float(Vellum::Math::GetGlobalRandom().GetRandom(Vellum::u32(numColours)));
    }
    // Cleared first, so a blade without a texture of its own goes back to the standard one and
    // does not keep the last blade's.
    s.itemTexture = nullptr;
    if (texture != nullptr && texture[0] != 0)
    {
        LoadLocalizedTexture(s.itemTexture, texture);
    }
    s.trailParticles = KnownParticles(particles);
    // The direction matters only when the trail particles are known; otherwise the mode is none
    // whatever the caller asked for.
    s.trailParticleMode = s.trailParticles == 0 ? kTrailParticlesNone
                          : directional          ? kTrailParticlesDirectional
                                                 : kTrailParticlesPlain;
    s.contactParticles = KnownParticles(contactParticles);
    s.releaseParticles = KnownParticles(releaseParticles);
    // Before the main screen exists, the look is only stored. This comes last so that the slashes
    // refresh from complete settings.
    if (gameWork.mainScreen != nullptr)
    {
        RefreshBlades();
    }
}

void SetBladeScales(float length, float startThickness, float endThickness, float pointScale, bool slashFlash,
                    bool flipForUpsideDown, float uvLength)
{
    // Only stores the values; unlike SetBladeColours, it does not refresh the slashes in play.
    BladeSettings& s = GetBladeSettings();
    s.length = length;
    s.startThickness = startThickness;
    s.endThickness = endThickness;
    s.pointScale = pointScale;
    s.slashFlash = slashFlash;
    s.flipForUpsideDown = flipForUpsideDown;
    s.uvLength = uvLength;
}

void ResetBladeColours()
{
    BladeSettings& s = GetBladeSettings();
    s.trailParticles = 0;
    s.trailParticleMode = kTrailParticlesNone;
    s.contactParticles = 0;
    s.releaseParticles = 0;
    s.colourMode = kBladeColourNone;
    // With a count of 1, UpdateBladeColour always gives the first entry and does not read the
    // speed, so colourSpeed can keep its old value.
    s.colourCount = 1;
    s.phase = 0.0f;
    s.splatColour = Colour(0, 0, 0, 255);
    s.itemTexture = nullptr;
    for (Colour& c : s.colours)
    {
        c = kWhite;
    }
    s.currentColour = kWhite;
}

int ColourModeFromName(const char* name)
{
    // The index found is returned as the mode, so the names must stand in enum order. The
    // assertion below checks only how many there are, not their order.
    static constexpr const char* kNames[] = {"NONE", "LERP", "PER_SLASH", "CONTINUOUS"};
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == kBladeColourContinuous + 1, "one name per colour mode");
    if (name == nullptr || name[0] == 0)
    {
        return kBladeColourNone;
    }
    const Vellum::u32 id = Vellum::HashStringNoCase(name);
    for (int i = 0; i <= kBladeColourContinuous; ++i)
    {
        if (Vellum::HashStringNoCase(kNames[i]) == id)
        {
            return i;
        }
    }
    return kBladeColourNone;
}

Vellum::u32 SlashModEffectFromName(const char* name)
{
    struct Entry
    {
        const char* name;
        Vellum::u32 bit;
    };
    // One name yields one bit, so a caller wanting several effects must combine the results.
    // kSlashNoSlicing has no name here and must be set by its constant.
    static constexpr Entry kEntries[] = {
        {"PUSH_FRUIT", kSlashPushFruit}, {"PULL_FRUIT", kSlashPullFruit}, {"PUSH_BOMB", kSlashPushBomb},
        {"PULL_BOMB", kSlashPullBomb},   {"BOMB_HIT", kSlashBombHit},     {"FRUIT_BOUNCE", kSlashFruitBounce},
    };
    if (name == nullptr || name[0] == 0)
    {
        return 0;
    }
    const Vellum::u32 id = Vellum::HashStringNoCase(name);
    for (const Entry& e : kEntries)
    {
        if (Vellum::HashStringNoCase(e.name) == id)
        {
            return e.bit;
        }
    }
    return 0;
}

void UpdateBladeColour(Colour* out, float step)
{
    BladeSettings& s = GetBladeSettings();
    if (step != 0.0f)
    {
        if (s.colourCount <= 1)
        {
            s.currentColour = s.colours[0];
        }
        else
        {
            const float count = float(s.colourCount);
            // The step is scaled by the blade's speed: a step of 0.5 at speed 2 moves one whole
            // colour.
            s.phase += step * s.colourSpeed;
            // A phase equal to the count is let through; the modulo in the lookups turns it into
            // the first colour. With three colours, phase 3 reads entry 3 % 3 = 0.
            while (s.phase > count)
            {
                s.phase -= count;
            }
            if (s.phase < 0.0f)
            {
                // A negative step or speed can take the phase below 0. Mode NONE wraps round, so
                // -0.5 of three colours becomes 2.5, while the other modes stop at 0.
                if (s.colourMode == kBladeColourNone)
                {
                    while (s.phase < 0.0f)
                    {
                        s.phase += count;
                    }
                }
                else
                {
                    s.phase = 0.0f;
                }
            }
            const float whole = std::round(s.phase);
            // Within 0.01 of a whole position the table colour is used exactly, without blending.
            // The phase itself is not rounded, so no movement is lost.
            if (std::fabs(s.phase - whole) < 0.01f)
            {
                s.currentColour = s.colours[int(whole) % s.colourCount];
            }
            else
            {
                const int low = int(std::floor(s.phase));
                const float t = s.phase - float(low);
                const Colour& a = s.colours[low % s.colourCount];
                // The modulo blends the last colour into the first. With three colours, phase 2.25
                // gives low 2 and t 0.25: a quarter of the way from entry 2 to entry 0.
                const Colour& b = s.colours[(low + 1) % s.colourCount];
                s.currentColour = Colour(LerpChannel(a.r, b.r, t), LerpChannel(a.g, b.g, t), LerpChannel(a.b, b.b, t),
                                         LerpChannel(a.a, b.a, t));
            }
        }
    }
    // Written even for a step of 0, which is how to read the present colour without moving the
    // cycle.
    if (out != nullptr)
    {
        *out = s.currentColour;
    }
}

void LoadSlashTextures()
{
    BladeSettings& s = GetBladeSettings();
    LoadLocalizedTexture(s.bladeTexture, kBladeTextureName);
    LoadLocalizedTexture(s.glowTexture, kBladeGlowTextureName);
    CreateSlashGhosts();
}

void UnloadSlashTextures()
{
    BladeSettings& s = GetBladeSettings();
    s.bladeTexture = nullptr;
    s.glowTexture = nullptr;
    // LoadSlashTextures does not bring this one back; it takes another SetBladeColours call with
    // the blade's texture name.
    s.itemTexture = nullptr;
    DestroySlashGhosts();
}
} // namespace Pulpstrike
