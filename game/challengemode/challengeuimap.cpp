// The chapter map. A stand-in until the map lands: it leaves at once with the first node chosen.
#include "game/challengemode/challengeuimap.h"

#include "game/save/challengesavedata.h"

namespace Pulpstrike
{
ChallengeUIMap::~ChallengeUIMap() = default;

void ChallengeUIMap::Init(ChallengeControl* controller)
{
    m_controller = controller;
    m_selectedChallenge = -1;
}

void ChallengeUIMap::Show()
{
    m_state = 9;
    m_selectedChallenge = 0;
}

void ChallengeUIMap::Hide() {}

void ChallengeUIMap::Update() {}

int ChallengeUIMap::GetSelectedChallenge() const
{
    return m_selectedChallenge;
}

void ChallengeUIMap::SaveState(ChallengeSaveData& save) const
{
    save.uimapstate = m_state;
}

void ChallengeUIMap::RestoreState(const ChallengeSaveData& save)
{
    m_state = save.uimapstate;
}
} // namespace Pulpstrike
