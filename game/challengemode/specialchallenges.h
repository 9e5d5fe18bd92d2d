// The special challenges: one group of rare challenges, offered at most once a run from the second tier on.
#pragma once

#include "game/challengemode/challengetier.h"

class TiXmlElement;

namespace Pulpstrike
{
class ChallengeInfo;

// One object (GetSpecialChallenges). Main thread only.
class SpecialChallenges
{
public:
    ~SpecialChallenges() { Release(); }

    // numPerGame and the group of element's "challengeGroup" (index -1); nothing for a null element.
    void Read(const TiXmlElement* element);
    void Release();
    // Never in the first tier, without a group, with numPerGame 0 or once used this run; always in the third;
    // otherwise by the run's misses (0: 0.2, 1: 0.5, 2: 0.8).
    bool ShouldOffer(int tierIndex) const;
    ChallengeInfo* Pick();
    void CountUse() { ++m_usedThisGame; }
    // A new run.
    void ResetUses() { m_usedThisGame = 0; }

    int GetNumPerGame() const { return m_numPerGame; }
    int GetUsedThisGame() const { return m_usedThisGame; }
    const ChallengeTier::ChallengeGroup* GetGroup() const { return m_group; }

private:
    ChallengeTier::ChallengeGroup* m_group = nullptr; // owned
    int m_numPerGame = 0;
    int m_usedThisGame = 0;
};

SpecialChallenges& GetSpecialChallenges();
} // namespace Pulpstrike
