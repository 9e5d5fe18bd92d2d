// The challenge controller's play-side answers and its mod table.
#include "game/challengemode/challengecontrol.h"

#include "engine/debug/debugreport.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengerun.h"
#include "game/gamescore.h"
#include "game/modecontrol.h"

#include <cmath>

namespace Pulpstrike
{
void ChallengeControl::OnEntityUpdate(Entity* entity)
{
    GetMods().OnEntityLaunched(entity);
}

void ChallengeControl::OnCriticalHit(Fruit* fruit)
{
    (void)fruit;
    ++m_criticals;
}

ChallengeMods& ChallengeControl::GetMods()
{
    static ChallengeMods s_mods;
    return s_mods;
}

ChallengeConditions& ChallengeControl::GetConditions()
{
    static ChallengeConditions s_conditions;
    return s_conditions;
}

ChallengeControl* ChallengeControl::GetCurrent()
{
    return static_cast<ChallengeControl*>(GetChallengeControl());
}

void ChallengeControl::FailCurrent()
{
    if (ChallengeControl* control = GetCurrent())
    {
        control->Fail();
    }
}

void ChallengeControl::CompleteChallenge(int score)
{
    m_lastChallengeScore = score;
    m_runningTotal += score;
    AddLifetimeStat("challenge_score", score);
    AddLifetimeStat("challenge_complete", 1);
}

void ChallengeControl::ResetScoreRecord()
{
    m_lastChallengeScore = 0;
    m_runningTotal = 0;
}

void ChallengeControl::SetScorePart(int part, float rate, int count)
{
    if (part >= 0 && part < kScorePartCount)
    {
        m_scoreParts[part] = ScorePart{rate, count};
    }
}

int ChallengeControl::GetScorePartValue(int part) const
{
    if (part < 0 || part >= kScorePartCount)
    {
        return 0;
    }
    return int(std::lround(double(m_scoreParts[part].rate) * double(m_scoreParts[part].count)));
}

void ChallengeControl::RecordScoreParts() const
{
    static const char* const kNames[kScorePartCount] = {"fruitScore", "sliceScore", "reflexScore"};
    for (int part = 0; part < kScorePartCount; ++part)
    {
        SetGameStat(kNames[part], GetScorePartValue(part));
    }
}
bool ChallengeControl::Load(int chapter)
{
    DEBUG_ASSERT_MSG(IsStaticDataLoaded(), "Must load static data first");
    const bool valid = chapter >= 0 && chapter < kChallengeChapterTotal;
    DEBUG_ASSERT_MSG(valid, "ChallengeControl::Load: Invalid chapter %i", chapter);
    if (!IsStaticDataLoaded() || !valid)
    {
        return false;
    }
    const ChallengeWaveServices& waves = GetChallengeWaveServices();
    if (waves.setChapter != nullptr)
    {
        waves.setChapter(chapter);
    }
    return true;
}

// Stand-ins until the chapter flow lands: the screens can already be built against them.
void ChallengeControl::SelectChallenge(bool fromMap, bool stayInTier)
{
    (void)fromMap;
    (void)stayInTier;
}

void ChallengeControl::SetUpChallenge(bool keepFruit)
{
    (void)keepFruit;
}

void ChallengeControl::Quit() {}

void ChallengeControl::PinataReward(int index, Entity* entity)
{
    (void)index;
    (void)entity;
}

int ChallengeControl::ChestReward()
{
    return 2;
}
} // namespace Pulpstrike
