// The score bonuses and their feedback during play.
#include "game/challengemode/challengescorebonus.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengeconditions.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengehudpopups.h"
#include "game/core/gamework.h"
#include "game/modes/gamescore.h"
#include "game/save/challengesavedata.h"
#include "game/sound/gamesound.h"
#include "game/sound/vomanager.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
void PlayEffect(const char* name, float level, bool restart)
{
    if (gameWork.gameSound == nullptr)
    {
        return;
    }
    (void)restart; // one-shot effects are not held on a channel: playing again restarts it
    gameWork.gameSound->PlaySFX(name, level, 1.0f, SoundFinishedCallback(), 0.0f);
}

void PlayComboVoice()
{
    if (gameWork.voManager != nullptr)
    {
        gameWork.voManager->PlayCombo(0.4f, 1.0f, {});
    }
}

void SetValueText(Vellum::Component* popup, const char* text)
{
    if (Vellum::Component* value = popup->FindChild(Vellum::AsciiString("value")))
    {
        value->SetTextOrTexture(Vellum::AsciiString(text));
    }
}
} // namespace

void ChallengeScoreBonus::Init(ChallengeHudPopups* popups)
{
    m_popups = popups;
    // 0 means that no combo sound has been started yet; OnCombo tests for it before it stops one.
    m_lastComboSound = 0;
}

void ChallengeScoreBonus::Reset(bool enabled, const float bonusMods[kBonusCount])
{
    if (m_popups != nullptr)
    {
        m_popups->ResetBonusIndex();
        m_popups->HideAll();
    }
    for (int i = 0; i < kBonusCount; ++i)
    {
        m_multipliers[i] = bonusMods != nullptr ? bonusMods[i] : 1.0f;
        m_raw[i] = 0.0f;
    }
    // Has to follow the loop, because it overrides the multiplier just copied from bonusMods.
    m_multipliers[kSlice] = 1.0f;
    // Starts one second above the reference: until a fruit is recorded, OnSlashScored shows no
    // reflex popup and the Reflex bonus works out at 0.
    m_bestReaction = kReactionReference + 1.0f;
    m_reflexShown = false;
    m_enabled = enabled;
    m_multiFruitCount = 0;
    m_extraPoints = 0;
}

void ChallengeScoreBonus::RecordReactionTime(float onScreenTime)
{
    // Only fruit cut up to the first scoring stroke compete for the best time. OnSlashScored then
    // sets m_reflexShown, which freezes it.
    if (!m_reflexShown)
    {
        m_bestReaction = std::min(m_bestReaction, onScreenTime);
    }
}

void ChallengeScoreBonus::OnFruitSliced(float onScreenTime, float x, float y, const ChallengeConditions& conditions)
{
    if (!m_enabled)
    {
        return;
    }
    // Comes before the feedback checks, so the reaction time also counts while NoFeedback is
    // active or more than 20 fruit remain.
    RecordReactionTime(onScreenTime);
    const int remaining = conditions.GetStatsRemaining();
    if (remaining > kMaxFeedbackRemaining || ChallengeControl::GetMods().IsModActive("NoFeedback"))
    {
        return;
    }
    Vellum::Component* popup = nullptr;
    // Below 0 the target is already exceeded and each further fruit earns the bonus popup; exactly
    // 0 is the fruit that passes the challenge; above 0 the countdown runs.
    if (remaining < 0)
    {
        popup = m_popups != nullptr ? m_popups->NextBonusPopup() : nullptr;
        PlayEffect("bonus", 1.0f, true);
    }
    else if (remaining > 0)
    {
        const int level = ChallengeHudPopups::FruitNumberLevel(remaining);
        if (level > 0 && m_popups != nullptr && m_popups->fruitNumber != nullptr)
        {
            char name[16];
            std::snprintf(name, sizeof(name), "togo-%i", level);
            PlayEffect(name, 0.25f, false);
            char value[16];
            std::snprintf(value, sizeof(value), "%i", remaining);
            SetValueText(m_popups->fruitNumber, value);
            popup = m_popups->fruitNumber;
        }
    }
    else
    {
        PlayEffect("challenge-pass", 1.0f, true);
        popup = m_popups != nullptr ? m_popups->challengeEnd : nullptr;
        PlayComboVoice();
    }
    ShowChallengePopup(popup, x, -y, "trigger");
}

void ChallengeScoreBonus::OnCombo(int count, float x, float y)
{
    if (!m_enabled || count < 3 || m_popups == nullptr || m_popups->slice == nullptr)
    {
        return;
    }
    BaseModeControl::ComboLabelSet(m_popups->slice, count);
    ShowChallengePopup(m_popups->slice, x, -y, "trigger");
    PlayComboVoice();
    // A quick second combo cuts the first one's call short: two never sound at once.
    if (m_lastComboSound != 0 && gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->StopEffectById(m_lastComboSound);
    }
    char name[16];
    // A combo of 3 plays combo-1 and one of 5 plays combo-3; from 7 fruit on it stays at combo-5.
    std::snprintf(name, sizeof(name), "combo-%i", std::clamp(count - 2, 1, 5));
    PlayEffect(name, 0.25f, false);
    m_lastComboSound = Vellum::HashStringNoCase(name);
}

void ChallengeScoreBonus::OnSlashScored(int count, float x, float y)
{
    // Counted before the early return below, because the Slice bonus needs every stroke of three
    // or more fruit, while the reflex part handles just the first scoring stroke.
    if (count >= 3)
    {
        m_multiFruitCount += count;
    }
    if (count < 1 || m_reflexShown)
    {
        return;
    }
    // Set whether or not a popup follows, so a slow first stroke also ends the reflex measurement.
    m_reflexShown = true;
    if (m_popups != nullptr && m_popups->quickShot != nullptr && m_bestReaction <= kReactionReference)
    {
        char value[32];
        FormatBonusValue(kReflex, value, int(sizeof(value)));
        SetValueText(m_popups->quickShot, value);
        ShowChallengePopup(m_popups->quickShot, x, -y, "animate_trigger");
        if (m_bestReaction < kFastReaction)
        {
            PlayComboVoice();
        }
    }
    DEBUG_LOG("Reflex %ims", int(m_bestReaction * 1000.0f));
}

// Fills the raw values that GetBonus multiplies; until this runs they are the zeros set by Reset.
// It reads the stroke and fruit statistics as they stand, so the last stroke must be counted
// before the call and the statistics not yet cleared. A failed challenge gets 0 for all three.
void ChallengeScoreBonus::ComputeEndBonuses(const ChallengeConditions& conditions)
{
    if (conditions.GetEvaluation() == EVAL_FAILED)
    {
        m_raw[0] = m_raw[1] = m_raw[2] = 0.0f;
        return;
    }
    const float progress = conditions.GetStatsProgress();
    // With 20 extra points, a progress of 0.5 gives 20 + 50 = 70. A progress of 0 or less counts
    // as the full 100.
    m_raw[kFruitScore] = float(m_extraPoints) + (progress > 0.0f ? 100.0f * progress : 100.0f);

    const float total = float(GetGameStat(Vellum::HashStringNoCase("totalfruit")));
    const float wasted =
        float(GetGameStat(Vellum::HashStringNoCase("slashes")) - GetGameStat(Vellum::HashStringNoCase("slashesScoring")));
    // Nothing sliced earns no Slice bonus.
    const float x = total > 0.0f ? (float(m_multiFruitCount) + total - kWastedStrokePenalty * wasted * total) / total : 0.0f;
    // Ten fruit, six of them cut in combos, and two wasted strokes give x = (6 + 10 - 0.2 * 2 *
    // 10) / 10 = 1.2, so 120 points. Each wasted stroke costs 20 points whatever the fruit total,
    // and the bonus stops at 0.
    m_raw[kSlice] = x < 0.0f ? 0.0f : 100.0f * x;

    const float best = m_bestReaction > 0.0f ? std::min(m_bestReaction, kReactionReference) : 0.0f;
    // A best time of 0.5 s gives (2 - 0.5) / 2 * 100 = 75. Times of 2 s and more are capped at the
    // reference and give 0.
    m_raw[kReflex] = (kReactionReference - best) / kReactionReference * 100.0f;
}

void ChallengeScoreBonus::SaveState(ChallengeSaveData& record) const
{
    record.quickShotTime = m_bestReaction;
    record.quickShotState = m_reflexShown ? 1 : 0;
    record.comboPoints = m_multiFruitCount;
}

// Reset overwrites these same fields, so a resumed challenge has to be restored after its set-up,
// not before.
void ChallengeScoreBonus::RestoreState(const ChallengeSaveData& record, bool enabled)
{
    m_bestReaction = record.quickShotTime;
    m_reflexShown = record.quickShotState != 0;
    m_multiFruitCount = record.comboPoints;
    m_enabled = enabled;
}

int ChallengeScoreBonus::GetBonus(int index) const
{
    if (!m_enabled)
    {
        DEBUG_PANIC("Scoring disabled. Dont use this");
        return 0;
    }
    if (index < 0 || index >= kBonusCount)
    {
        return 0;
    }
    // Adding a half before truncating rounds to the nearest point: 75 times 1.5 is 112.5 and
    // becomes 113.
    return int(m_raw[index] * m_multipliers[index] + 0.5f);
}

int ChallengeScoreBonus::GetBonusTotal() const
{
    if (!m_enabled)
    {
        DEBUG_PANIC("Scoring disabled. Dont use this");
        return 0;
    }
    // Adds the bonuses already rounded, so the total agrees with the three single values: three
    // bonuses of 33.4 make 99, not 100.
    return GetBonus(0) + GetBonus(1) + GetBonus(2);
}

bool ChallengeScoreBonus::FormatBonusValue(int index, char* out, int size) const
{
    if (out == nullptr || size <= 0)
    {
        return false;
    }
    out[0] = '\0';
    if (index != kReflex)
    {
        return false;
    }
    const float seconds = m_bestReaction;
    const int whole = int(seconds);
    // The small addition makes up for float error: 1.05 is stored slightly too low and its
    // fraction gives 4.999995, which would truncate to 4 instead of 5. The zero put in front then
    // makes it "1.05".
    const int hundredths = int((seconds - float(whole)) * 100.0f + 0.0001f) % 100;
    std::snprintf(out, size_t(size), "%i.%s%i", whole, hundredths < 10 ? "0" : "", hundredths);
    return true;
}

void ChallengeScoreBonus::ReadBonusMods(float out[kBonusCount], const TiXmlElement* element)
{
    out[0] = out[1] = out[2] = 1.0f;
    if (element == nullptr)
    {
        return;
    }
    // TinyXML leaves the value alone when the attribute is missing, so the 1 set above remains.
    // The order matches kFruitScore, kSlice and kReflex.
    element->QueryFloatAttribute("bonusFruit", &out[0]);
    element->QueryFloatAttribute("bonusAccuracy", &out[1]);
    element->QueryFloatAttribute("bonusQuickShot", &out[2]);
}

int ChallengeScoreBonus::ReadScoreBonusType(const TiXmlElement* element)
{
    static const Vellum::u32 s_pinata = Vellum::HashStringNoCase("PINATA_HITS");
    const char* text = element != nullptr ? element->Attribute("scoreBonus") : nullptr;
    return (text != nullptr && Vellum::HashStringNoCase(text) == s_pinata) ? kScoreBonusPinataHits : kScoreBonusNone;
}
} // namespace Pulpstrike
