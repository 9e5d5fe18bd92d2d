// The challenge mode's answers to the entities' calls (game/entities/challengemodcalls.h): the running
// challenge's mods, the values of the typed ones, and the round's stroke limit and keepy-uppy count. They are
// installed before main runs, so that every program and test that links the game has them.
#include "game/entities/challengemodcalls.h"

#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengemods.h"
#include "game/challengemode/modballoons.h"
#include "game/challengemode/modcirclevelocity.h"
#include "game/challengemode/modcollision.h"
#include "game/challengemode/modropes.h"

namespace Pulpstrike
{
namespace
{
// A record the calls gave out is one of the challenge's mods.
template <typename Mod>
const Mod& As(const ModRecord& record)
{
    return static_cast<const Mod&>(record);
}

class InstalledChallengeModCalls final : public ChallengeModCalls
{
public:
    bool IsModActive(const char* name) override { return Mods().IsModActive(name); }
    bool IsModTypeActive(int type) override { return Mods().IsModTypeActive(type); }
    ModRecord* FindMod(const char* name) override { return Mods().FindMod(Vellum::HashStringNoCase(name)); }
    ModRecord* FindActiveModOfType(int type) override { return Mods().FindActiveModOfType(type); }

    float GetBalloonLift(const ModRecord& balloons) override { return As<ModBalloons>(balloons).GetLift(); }
    float GetBalloonMaxSpeed(const ModRecord& balloons) override
    {
        return As<ModBalloons>(balloons).GetMaxSpeed();
    }
    Vector3 GetRopeStart(const ModRecord& ropes, const Vector3& position) override
    {
        return As<ModRopes>(ropes).GetStartPosition(position);
    }
    float GetRopeLength(const ModRecord& ropes) override { return As<ModRopes>(ropes).GetRopeLength(); }
    int GetRopeSetting(const ModRecord& ropes) override { return As<ModRopes>(ropes).GetRopeSetting(); }
    Vector3 GetCircleCentre(const ModRecord& circle) override { return As<ModCircleVelocity>(circle).GetCentre(); }
    bool ApplyWalls(const ModRecord& walls, Entity* entity, bool isBomb, bool isMega, Vector3& normal) override
    {
        return As<ModCollision>(walls).Apply(entity, isBomb, isMega, normal);
    }

    bool CanStartSlash() override { return Mods().CanStartSlash(); }
    bool IsRoundUndecided() override
    {
        const ChallengeControl* challenge = ChallengeControl::GetCurrent();
        return challenge != nullptr && challenge->GetEvaluation() == ChallengeControl::kUndecided;
    }
    void OnKeepyUppyHit() override
    {
        if (ChallengeControl* challenge = ChallengeControl::GetCurrent())
        {
            challenge->OnKeepyUppyHit();
        }
    }
    void PlayBounceSound(bool isBomb, bool isMega) override { Pulpstrike::PlayBounceSound(isBomb, isMega); }

private:
    static ChallengeMods& Mods() { return ChallengeControl::GetMods(); }
};

const bool s_installed = InstalledInstance<ChallengeModCalls>::InstallAnswers<InstalledChallengeModCalls>();
} // namespace
} // namespace Pulpstrike
