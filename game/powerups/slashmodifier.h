// The slash modifier ("slash_mod"): while its power runs the blade wears the modifier's look (colours,
// colour mode, speed, particles, trail texture) and has its slash powers (push and pull fruit and bombs, hit
// bombs safely, bounce fruit). When the last applied look ends the shop's blade comes back.
#pragma once

#include "engine/containers/colour.h"
#include "engine/types/basictypes.h"
#include "game/powerups/gamemodifier.h"

#include <string>
#include <vector>

namespace Pulpstrike
{
// Every clone keeps its own copy of the colours and names. Main thread only.
class SlashModifier : public GameModifier
{
public:
    // The trail texture's name, with ".tex", is cut to this many characters.
    static constexpr size_t kMaxTextureName = 63;

    SlashModifier() = default;
    // A clone destroyed with its look applied counts it off as Stop does.
    ~SlashModifier() override;

    void Reset() override {}
    // Raises the slash powers in the slash's per-frame flags. Never ends itself.
    bool Tick(float dt) override;
    // The base start; the first start of a clone with colours puts its look on the blade.
    void Start(bool restoring, const float* duration) override;
    // Takes the look off the count; the last one to go re-equips the shop's blade.
    void Stop() override;
    int GetType() const override { return kTypeSlash; }
    // "speed", "type" (colour mode), "particles", "texture", "slash_power" and "colour" children. Without
    // colours, a texture or particles make one white colour; with none of them the look never changes.
    void LoadParams(const TiXmlElement* element) override;
    GameModifier* Clone() const override;

    const std::vector<Colour>& GetColours() const { return m_colours; }
    int GetColourMode() const { return m_colourMode; }
    float GetSpeed() const { return m_speed; }
    const std::string& GetParticles() const { return m_particles; }
    const std::string& GetTextureFile() const { return m_textureFile; }
    Vellum::u32 GetSlashPowers() const { return m_slashPowers; }
    bool IsApplied() const { return m_applied; }
    // How many slash looks are on the blade now, process-wide.
    static int GetAppliedCount() { return s_appliedCount; }

private:
    SlashModifier(const SlashModifier&) = default;
    friend class GameModifier;

    std::vector<Colour> m_colours;
    int m_colourMode = 0;
    float m_speed = 1.0f;
    std::string m_particles;
    std::string m_textureFile;
    Vellum::u32 m_slashPowers = 0;
    bool m_applied = false;

    static int s_appliedCount;
};
} // namespace Pulpstrike
