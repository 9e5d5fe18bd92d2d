// The ropes mod: every fruit and bomb thrown hangs on a rope from an anchor near it.
#pragma once

#include "game/challengemode/modbase.h"

namespace Pulpstrike
{
struct RopeSettings
{
    float startOffset = 10.0f; // the anchor's distance from the entity
    float startOffsetRange = 0.0f;
    float startOffsetAngle = 0.0f; // degrees from straight up
    float startOffsetAngleRange = 0.0f;
    float deployTime = 2.0f; // seconds
    float ropeLength = 200.0f;
    float ropeLengthRange = 0.0f;
};

class ModRopes final : public ModBase
{
public:
    ModRopes(const char* name, const RopeSettings& settings) : ModBase(kModTypeRopes, name), m_settings(settings) {}
    ModRopes() : ModBase(kModTypeRopes) {}

    // The name, then the settings from the "params" child; each missing one keeps its default (false
    // without "params").
    bool Load(const TiXmlElement* element) override;

    // The length minus half the range plus a random part of the range (from the engine's generator).
    float GetRopeLength() const;
    // The anchor for an entity at pos: at the start offset (within its range) from pos, turned from straight
    // up by the angle (within its range).
    Vector3 GetStartPosition(const Vector3& pos) const;
    // The rope's deploy setting, in whole seconds.
    int GetRopeSetting() const { return int(m_settings.deployTime); }
    const RopeSettings& GetSettings() const { return m_settings; }

private:
    RopeSettings m_settings;
};
} // namespace Pulpstrike
