// The hatches mod: the challenge screen's hatches open where a fruit or bomb is thrown and close when the
// next wave comes.
#pragma once

#include "game/challengemode/modbase.h"

namespace Pulpstrike
{
// Its bound component's children are the hatches, each with an "open" and a "closed" animation.
class ModWindows final : public ModBase
{
public:
    static constexpr int kMaxHatches = 32;

    ModWindows() : ModBase(kModTypeWindows) {}
    explicit ModWindows(const char* name) : ModBase(kModTypeWindows, name) {}

    // Opens every hatch whose screen rectangle holds the entity's screen point; "hatch-open" sounds at most
    // once a frame (ClearOpenedThisFrame).
    void OnEntityLaunched(Entity* entity) override;
    // Closes the open hatches and plays "hatch-close".
    void OnWaveSpawned() override;
    // Every hatch closed.
    void OnChallengeStart() override;

    bool IsOpen(int index) const { return index >= 0 && index < kMaxHatches && m_open[index] != 0; }
    // Once per frame, by the mod table's update.
    static void ClearOpenedThisFrame() { s_openedThisFrame = false; }

private:
    Vellum::u8 m_open[kMaxHatches] = {};
    static bool s_openedThisFrame;
};

// A play-field point in the UI's pixels: ((W / 2 + x), (H / 2 - y)) x (the UI's screen height / 320), with W
// and H the virtual screen's size (VirtualToScreen).
Vector3 PlayfieldToUIPosition(const Vector3& position);
} // namespace Pulpstrike
