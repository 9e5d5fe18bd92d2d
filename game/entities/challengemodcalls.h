// What the fruit, bombs, balloons and the blade ask of the challenge mode above them while a challenge runs:
// which of its mods are active, the records they keep in a named mod, the values of the balloons, ropes,
// circling and walls mods at a launch or a step, the stroke limit, the keepy-uppy count and the bounce
// effect. The challenge mode installs its answers before main runs
// (game/challengemode/installedchallengemodcalls.cpp), so that the entities never include it. The callers ask
// only while a challenge runs (GetChallengeControl() is not null) unless a line here says otherwise; each
// operation is the challenge mods' or the challenge controller's of the same name. Main thread only.
#pragma once

#include "engine/containers/vector3.h"
#include "game/core/installedinstance.h"
#include "game/entities/modrecord.h"

namespace Pulpstrike
{
class Entity;

class ChallengeModCalls
{
public:
    virtual ~ChallengeModCalls() = default;

    // ---- the mods ----
    // Whether the mod of that name (compared without case; false for null) or of that type is active.
    virtual bool IsModActive(const char* name) = 0;
    virtual bool IsModTypeActive(int type) = 0;
    // The loaded mod of that name, active or not; null when there is none.
    virtual ModRecord* FindMod(const char* name) = 0;
    // The first active mod of the type, or null.
    virtual ModRecord* FindActiveModOfType(int type) = 0;

    // ---- the values of a mod of a type (mod: what FindActiveModOfType gave for that type) ----
    // kModTypeBalloons: a balloon's rise per second and its top speed.
    virtual float GetBalloonLift(const ModRecord& balloons) = 0;
    virtual float GetBalloonMaxSpeed(const ModRecord& balloons) = 0;
    // kModTypeRopes: where the rope of a thing at position hangs from, the rope's length (each draws from the
    // challenge's spread) and its retract delay.
    virtual Vector3 GetRopeStart(const ModRecord& ropes, const Vector3& position) = 0;
    virtual float GetRopeLength(const ModRecord& ropes) = 0;
    virtual int GetRopeSetting(const ModRecord& ropes) = 0;
    // kModTypeCircleVelocity: the point things circle about.
    virtual Vector3 GetCircleCentre(const ModRecord& circle) = 0;
    // kModTypeCollision: keeps entity out of the walls, bouncing it off the one it hits; whether it hit one
    // (normal: that wall's).
    virtual bool ApplyWalls(const ModRecord& walls, Entity* entity, bool isBomb, bool isMega, Vector3& normal) = 0;

    // ---- the round ----
    // Whether a new stroke may start (a stroke-limit mod counts it).
    virtual bool CanStartSlash() = 0;
    // Whether a challenge round runs that is neither won nor lost yet; false without one (asked at any time).
    virtual bool IsRoundUndecided() = 0;
    // A keepy-uppy fruit was hit in the air; nothing without a challenge round (asked at any time).
    virtual void OnKeepyUppyHit() = 0;
    // The bounce effect of a fruit or bomb (mega or not) off a wall or the trampoline.
    virtual void PlayBounceSound(bool isBomb, bool isMega) = 0;
};

// The challenge mode's answers.
inline ChallengeModCalls& GetChallengeModCalls()
{
    return InstalledInstance<ChallengeModCalls>::Get();
}
} // namespace Pulpstrike
