// A blade of the shop: an item that restyles the slash trail (colours, trail texture and shape, particles)
// and brings its own swipe, impact and combo sounds and a swipe loop.
#pragma once

#include "game/items/iteminfo.h"
#include "game/sound/loopsound.h"
#include "game/sound/soundset.h"

#include "engine/containers/colour.h"
#include "engine/types/basictypes.h"

#include <string>
#include <vector>

namespace Pulpstrike
{
// Main thread only. Made and owned by ItemManager.
class SlashModInfo : public ItemInfo
{
public:
    static constexpr int kMaxImpactParticles = 10;

    SlashModInfo() { type = kItemSlashModifier; }
    // Releases the swipe loop.
    void OnUnequip() override;
    // Hands the blade's look to the slash trail and resets its sound sets.
    void OnEquip() override;
    // ItemInfo::Load, then the "slashModInfo" child. A blade without colours gets its item colour.
    bool Load(const TiXmlElement* element) override;

    SoundSet swipeSounds;
    SoundSet impactSounds;
    SoundSet comboSounds;
    LoopSound swipeLoop;
    std::vector<Colour> colours;
    int colourMode = 0;
    float speed = 1.0f;
    bool particles_directional = false;
    bool slash_flash = false;
    bool flipForUpsideDown = false;
    Colour splat_override{0, 0, 0, 255};
    std::string particles;
    std::string contact_particles;
    std::string release_particles;
    std::string trailTexture; // "<texture>.tex"; empty for the standard trail
    Vellum::u32 impactParticles[kMaxImpactParticles] = {};
    int impactParticleCount = 0;
    float start_thickness = 1.0f;
    float end_thickness = 0.0f;
    float length = 1.0f;
    float point_scale = 1.0f;
    float UV_length = 0.0f;
};
} // namespace Pulpstrike
