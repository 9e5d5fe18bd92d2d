// The three score bonuses of a passed challenge ("Fruit Score", "Slice", "Reflex"), the countdown feedback
// during play, and the readers of a challenge's bonus multipliers and a tier's bonus type.
#pragma once

#include "engine/types/basictypes.h"

class TiXmlElement;

namespace Pulpstrike
{
class ChallengeConditions;
class ChallengeHudPopups;
struct ChallengeSaveData;

// A member of the challenge controller. Main thread only.
class ChallengeScoreBonus
{
public:
    static constexpr int kBonusCount = 3;
    static constexpr int kFruitScore = 0;
    static constexpr int kSlice = 1;
    static constexpr int kReflex = 2;
    static constexpr float kReactionReference = 2.0f;
    static constexpr float kFastReaction = 0.4f;
    static constexpr float kWastedStrokePenalty = 0.2f;
    static constexpr int kMaxFeedbackRemaining = 20;
    // Tier bonus types.
    static constexpr int kScoreBonusNone = 0;
    static constexpr int kScoreBonusPinataHits = 1;

    void Init(ChallengeHudPopups* popups);
    // At every challenge set-up; enabled is false in the bonus tier. The Slice multiplier stays 1.
    void Reset(bool enabled, const float bonusMods[kBonusCount]);
    void Update(float dt) { (void)dt; }

    // A fruit was sliced at position (play field) after being onScreenTime seconds in play.
    void RecordReactionTime(float onScreenTime);
    // The countdown of the fruit still to slice; remaining from the conditions.
    void OnFruitSliced(float onScreenTime, float x, float y, const ChallengeConditions& conditions);
    // A stroke has cut count fruit (a combo from 3), at x, y.
    void OnCombo(int count, float x, float y);
    void OnSlashScored(int count, float x, float y);
    // The raw values at the challenge's end.
    void ComputeEndBonuses(const ChallengeConditions& conditions);

    // raw x multiplier + 0.5, truncated; 0 (reported) while disabled.
    int GetBonus(int index) const;
    int GetBonusTotal() const;
    float GetRawBonus(int index) const { return (index >= 0 && index < kBonusCount) ? m_raw[index] : 0.0f; }
    float GetMultiplier(int index) const { return (index >= 0 && index < kBonusCount) ? m_multipliers[index] : 0.0f; }
    // The Reflex bonus's best reaction time as "s.hh"; false (and "") for the other bonuses.
    bool FormatBonusValue(int index, char* out, int size) const;
    void AddExtraPoints(int points) { m_extraPoints += points; }
    int GetExtraPoints() const { return m_extraPoints; }
    // The resume record's part: the best reaction time ("quickShotTime"), whether the reflex was shown
    // ("quickShotState") and the multi-fruit count ("comboPoints"). Restoring also sets enabled.
    void SaveState(ChallengeSaveData& record) const;
    void RestoreState(const ChallengeSaveData& record, bool enabled);

    float GetBestReactionTime() const { return m_bestReaction; }
    void SetBestReactionTime(float seconds) { m_bestReaction = seconds; }
    bool IsReflexShown() const { return m_reflexShown; }
    void SetReflexShown(bool shown) { m_reflexShown = shown; }
    int GetMultiFruitCount() const { return m_multiFruitCount; }
    void SetMultiFruitCount(int count) { m_multiFruitCount = count; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // "bonusFruit", "bonusAccuracy", "bonusQuickShot" of element (each 1 when missing; all 1 for null).
    static void ReadBonusMods(float out[kBonusCount], const TiXmlElement* element);
    // The tier's "scoreBonus": "PINATA_HITS" 1, anything else 0.
    static int ReadScoreBonusType(const TiXmlElement* element);

private:
    ChallengeHudPopups* m_popups = nullptr;
    float m_raw[kBonusCount] = {};
    float m_multipliers[kBonusCount] = {1.0f, 1.0f, 1.0f};
    float m_bestReaction = kReactionReference + 1.0f;
    bool m_reflexShown = false;
    bool m_enabled = true;
    int m_multiFruitCount = 0;
    Vellum::u32 m_lastComboSound = 0;
    int m_extraPoints = 0;
};
} // namespace Pulpstrike
