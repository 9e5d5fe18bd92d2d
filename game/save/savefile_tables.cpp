// The save file's attribute runs, shared by the writer and the reader.
#include "game/core/gamework.h"
#include "game/save/savefile_internal.h"

namespace Pulpstrike
{
// Binds attribute names to the fields they store, one function for each run of attributes. The
// writer passes a run to WriteSaveFields and the reader passes the same run to ReadSaveFields, so
// a name stands in one place and both directions agree on it. The entries refer to the caller's
// own record, which is why the parameters are not const and the record must outlive the returned
// vector. Changing a name here cuts the tie to files already written with the old one.
std::vector<SaveField> ChallengeDataFields(ChallengeSaveData& c)
{
    return {
        {"state", c.state},
        {"currentChallenge", c.currentChallenge},
        {"uistate", c.uistate},
        {"uiTime", c.uiTime},
        {"uimapstate", c.uimapstate},
        {"uimapTime", c.uimapTime},
        {"quickShotState", c.quickShotState},
        {"quickShotTime", c.quickShotTime},
        {"comboPoints", c.comboPoints},
        {"challengeTime", c.challengeTime},
        {"challengeFruit", c.challengeFruit},
        {"lastRoundScore", c.lastRoundScore},
        {"score", c.score},
        {"fails", c.fails},
        {"resultMenuState", c.resultMenuState},
        {"resultMenuTime", c.resultMenuTime},
        {"resultDisplayScore", c.resultDisplayScore},
        {"resultDisplayScoreTotal", c.resultDisplayScoreTotal},
        {"instructMenuState", c.instructMenuState},
        {"instructMenuTime", c.instructMenuTime},
        {"finaleScreenState", c.finaleScreenState},
        {"finaleScreenTotalState", c.finaleScreenTotalState},
        {"finaleScreenTime", c.finaleScreenTime},
        {"finaleScreenFinalTotal", c.finaleScreenFinalTotal},
        {"finaleScreenFinalRoundScore", c.finaleScreenFinalRoundScore},
        {"finaleScreenSpareLives", c.finaleScreenSpareLives},
        {"finaleScreenBonusPerLife", c.finaleScreenBonusPerLife},
        {"finaleScreenDisplayScore", c.finaleScreenDisplayScore},
        {"finaleFailScreenState", c.finaleFailScreenState},
        {"finaleFailScreenTime", c.finaleFailScreenTime},
        {"finaleFailScreenDisplayScore", c.finaleFailScreenDisplayScore},
        {"megaBomb", c.megaBomb},
        {"megaFruit", c.megaFruit},
        {"Stack1", c.Stack1},
        {"Stack2", c.Stack2},
        {"snakeVec", c.snakeVec},
        {"snakeNum1", c.snakeNum1},
        {"snakeNum2", c.snakeNum2},
        {"snakeNum3", c.snakeNum3},
        {"roundCount", c.roundCount},
    };
}

// Stored in an element of its own, which is written with or without a game in play and read
// without asking MayResume.
std::vector<SaveField> GameStateDataFields(SaveData::GameStateData& g)
{
    return {
        {"gameState", g.gameState},
        {"modeState", g.modeState},
        {"modeTime", g.modeTime},
        {"classicBeanCount", g.classicBeanCount},
        {"classicCurrentWave", g.classicCurrentWave},
        {"classicRequiredWaves", g.classicRequiredWaves},
    };
}

// Kept apart from the middle run because the writer sets "mode" between the two.
std::vector<SaveField> StateHeadFields(SaveData& s)
{
    return {{"hasDropped", s.hasDropped}, {"score", s.score}, {"misses", s.misses}};
}

// The fields have three owners: the record, the global gameWork and the record's wave_info.
// globalWaveDt therefore sits on the "state" element, not on "wave_info" with the other wave
// values.
std::vector<SaveField> StateMiddleFields(SaveData& s)
{
    return {
        {"consecutiveCount", s.consecutiveCount},
        {"consecutiveType", s.consecutiveType},
        {"timer", s.timer},
        {"gameTime", gameWork.gameTime},
        {"globalWaveDt", s.wave_info.globalWaveDt},
    };
}

// go_bombHitTime has a second use: a value above 0 makes BuildSaveDocument write the "state"
// element even when hasGameState is false.
std::vector<SaveField> StateGameOverFields(SaveData& s)
{
    return {
        {"go_state", s.go_state},
        {"go_time", s.go_time},
        {"go_bombHitTime", s.go_bombHitTime},
        {"go_transition", s.go_transition},
        {"go_body", s.go_body},
        {"go_head", s.go_head},
        {"go_fruit", s.go_fruit},
        {"go_fact", s.go_fact},
        {"go_showHighScore", s.go_showHighScore},
        {"go_setScore", s.go_setScore},
    };
}

// The writer adds this run only while desiredSpeed is above 0, but the reader applies it every
// time, so a valid file may lack all three names.
std::vector<SaveField> StateSpeedFields(SaveData& s)
{
    return {{"speedLossTime", s.speedLossTime}, {"desiredSpeed", s.desiredSpeed}, {"nextComboBonus", s.nextComboBonus}};
}

std::vector<SaveField> StateShakeFields(SaveData& s)
{
    return {{"shake_time", s.shake_time}, {"shake_max_time", s.shake_max_time}};
}

// beanTime belongs here and not with the positions, because it is written in every case and its
// sign decides whether the positions follow.
std::vector<SaveField> WaveInfoFields(SaveData::WaveInfo& w)
{
    return {
        {"waveCount", w.waveCount},
        {"numberOfWavesSpawned", w.numberOfWavesSpawned},
        {"numberOfWavesSinceReset", w.numberOfWavesSinceReset},
        {"waveDelay", w.waveDelay},
        {"waveWait", w.waveWait},
        {"blitzSpawnedThisGame", w.blitzSpawnedThisGame},
        {"blitzForceSpawnedCounter", w.blitzForceSpawnedCounter},
        {"blitzSpawnTime", w.blitzSpawnTime},
        {"beanTime", w.beanTime},
    };
}

// Written only for a beanTime of 0 or more; the reader asks for both names regardless.
std::vector<SaveField> BeanPositionFields(SaveData::WaveInfo& w)
{
    return {{"beanStartPos", w.beanStartPos}, {"beanEndPos", w.beanEndPos}};
}
} // namespace Pulpstrike
