// The challenge controller's resume record (save, restore and the mods' fix-ups of the restored fruit and
// bombs) and the super fruit's rewards.
#include "game/challengemode/challengecontrol.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/math/random.h"
#include "engine/types/asciistring.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecontrol_internal.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengehudpopups.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengeui.h"
#include "game/components/componentgametimer.h"
#include "game/components/componentscore.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/modes/gamescore.h"
#include "game/save/savedata.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Pulpstrike
{
using Vellum::AsciiString;
using namespace ChallengeControlDetail;

namespace
{
// A resumed snake round has this many segments at their own size.
constexpr int kSnakeGrownSegments = 3;

// Both flags are tested together: either one, dead or asleep, is enough to leave the entity out,
// and null counts as not live.
bool IsLive(const Entity* entity)
{
    return entity != nullptr && (entity->m_flags & (Entity::FLAG_DEAD | Entity::FLAG_ASLEEP)) == 0;
}

// Every live whole fruit in play (not the menu's).
template <typename Visit> void ForEachLiveFruit(Visit&& visit)
{
    ActorManager* actors = ActorManager::GetInstance();
    if (actors == nullptr)
    {
        return;
    }
    ActorManager::Iterator it;
    // The iterator holds the walk's place between the two calls, so one iterator must serve the
    // whole loop. Visitors change the fruit in place.
    for (Entity* e = actors->GetFirst(kEntityTypeFruit, it); e != nullptr; e = actors->GetNext(kEntityTypeFruit, it))
    {
        Fruit* fruit = static_cast<Fruit*>(e);
        if (IsLive(fruit) && !fruit->m_isPiece && !fruit->m_isMenuFruit)
        {
            visit(fruit);
        }
    }
}

// Visits the live bombs that have no owner; an owned bomb is passed over, so none of the resume's
// fix-ups reach it. Without an actor manager nothing is visited.
template <typename Visit> void ForEachLiveBomb(Visit&& visit)
{
    ActorManager* actors = ActorManager::GetInstance();
    if (actors == nullptr)
    {
        return;
    }
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeBomb, it); e != nullptr; e = actors->GetNext(kEntityTypeBomb, it))
    {
        if (IsLive(e) && static_cast<Bomb*>(e)->m_owner == nullptr)
        {
            visit(static_cast<Bomb*>(e));
        }
    }
}

// Returns the mod when it is both known and active, else null, so callers can use the result as a
// test and as the mod itself. The name's case does not matter.
ModBase* ActiveNamedMod(const char* name)
{
    ChallengeMods& mods = ChallengeControl::GetMods();
    ModBase* mod = mods.FindMod(Vellum::HashStringNoCase(name));
    return mod != nullptr && mods.IsModActive(mod->GetNameId()) ? mod : nullptr;
}
} // namespace

// Writes the run into the copy given, leaving the controller unchanged. RestoreState reads the
// same fields back, so a field added or reordered here needs its counterpart there.
void ChallengeControl::SaveState(SaveData& copy) const
{
    ChallengeSaveData& record = copy.challengeData;
    record.hasData = true;
    // The game task's mark of a run that has ended (it is not resumed).
    record.state = m_state == kStateExited ? 4 : m_state;
    // Takes the record's state and not m_state, so an exited run reads 4 in both places.
    copy.gameStateData.modeState = record.state;
    copy.gameStateData.modeTime = m_timer;
    record.currentChallenge = m_currentTier != nullptr ? m_currentTier->GetSelectedIndex() : 0;
    record.roundCount = m_currentTier != nullptr ? m_currentTier->GetRoundsToComplete() : 0;
    record.challengeTime = m_timer;
    record.challengeFruit = m_challengeFruit;
    record.score = m_runStats.GetTotal();
    record.fails = m_runStats.GetMisses();
    record.lastRoundScore = m_runStats.GetLastScore();
    const ChallengeWaveServices& waves = GetChallengeWaveServices();
    // -1 stands for a wave count that could not be asked for.
    copy.wave_info.waveCount = waves.getWaveCount != nullptr ? waves.getWaveCount() : -1;

    // Emptied first because the copy may hold the entries of an earlier save.
    record.tiers.clear();
    const std::vector<ChallengeTier*>& tiers = GetChallengeTiers();
    for (std::size_t t = 0; t < tiers.size(); ++t)
    {
        const ChallengeTier* tier = tiers[t];
        for (int round = 0; round < tier->GetRoundsToComplete(); ++round)
        {
            const ChallengeTier::Selection* selection = tier->GetSelection(round);
            // A round without a selection gets no entry. The others keep their own round number,
            // so a gap does not shift them on restore.
            if (selection == nullptr)
            {
                continue;
            }
            ChallengeSaveData::TierInfo info;
            Vellum::StrCopyTruncate(info.name, int(sizeof(info.name)),
                                    selection->challenge != nullptr ? selection->challenge->GetName() : "");
            // The tier is stored by its place in the chapter's list, so the saved run depends on
            // that order staying the same.
            info.index = Vellum::s32(t);
            info.challengeIndex = round;
            info.result = selection->result;
            record.tiers.push_back(info);
        }
        // Tiers past the current one are not written. RestoreState relies on this: it takes the
        // highest tier index in the record as the current tier.
        if (tier == m_currentTier)
        {
            break;
        }
    }

    if (m_ui != nullptr)
    {
        m_ui->SaveState(record);
    }
    m_scoreBonus.SaveState(record);
    if (const ModBase* snake = ActiveNamedMod("SnakeFruit"))
    {
        record.snakeVec = snake->m_point;
        record.snakeNum1 = snake->m_count;
        record.snakeNum2 = snake->m_heading;
        record.snakeNum3 = snake->m_step;
    }
    else
    {
        // Zeroed without the snake mod, so values from an earlier save do not stay in the record.
        record.snakeVec = Vector3(0.0f, 0.0f, 0.0f);
        record.snakeNum1 = record.snakeNum2 = record.snakeNum3 = 0;
    }
}

// The mode's state and time are passed in but ignored, as the record carries its own copies of
// both.
void ChallengeControl::Restore(int modeState, float modeTime, const SaveData* save)
{
    (void)modeState;
    (void)modeTime;
    if (save == nullptr)
    {
        DEBUG_LOG("ChallengeControl::Restore> no save data: a new run begins");
        Start();
        return;
    }
    RestoreState(*save);
}

// Starts a new run and then lays the record over it. The order matters: tiers and selections come
// first, then the current challenge, its conditions and bonuses, then the screens, the saved
// state's own set-up, and last the fix-ups of the entities, which ask which mods are active.
void ChallengeControl::RestoreState(const SaveData& save)
{
    const ChallengeSaveData& record = save.challengeData;
    Start();
    m_firstRound = false;
    const int savedState = record.state;
    m_state = savedState;

    // The tiers' rounds: every tier the record names is rebuilt at its saved round count.
    const std::vector<ChallengeTier*>& tiers = GetChallengeTiers();
    int currentIndex = -1;
    std::vector<bool> rebuilt(tiers.size(), false);
    // The first pass finds the current tier as the highest valid index: entries for tiers 0, 0 and
    // 1 give 1. It has to finish before the second pass, which treats the current tier
    // differently. Entries outside the chapter are dropped in both.
    for (const ChallengeSaveData::TierInfo& info : record.tiers)
    {
        if (info.index < 0 || std::size_t(info.index) >= tiers.size())
        {
            DEBUG_LOG("ChallengeControl::RestoreState> saved tier %i is not in the chapter: ignored", int(info.index));
            continue;
        }
        currentIndex = std::max(currentIndex, int(info.index));
    }
    for (const ChallengeSaveData::TierInfo& info : record.tiers)
    {
        if (info.index < 0 || std::size_t(info.index) >= tiers.size())
        {
            continue;
        }
        ChallengeTier* tier = tiers[std::size_t(info.index)];
        // A tier is rebuilt once, at its first entry. Rebuilding it again at a later entry would
        // undo the selections already restored to it.
        if (!rebuilt[std::size_t(info.index)])
        {
            rebuilt[std::size_t(info.index)] = true;
            // The current tier is rebuilt at its recorded count (a record without one draws it and drops the
            // entries past it); an earlier tier at the count of its entries.
            int rounds = 0;
            for (const ChallengeSaveData::TierInfo& other : record.tiers)
            {
                // With three entries for an earlier tier and a recorded count of 5, that tier is
                // rebuilt at 3 rounds and the current one at 5.
                rounds += other.index == info.index ? 1 : 0;
            }
            if (int(info.index) == currentIndex)
            {
                rounds = record.roundCount;
            }
            if (rounds > 0)
            {
                tier->ResetRounds(rounds);
            }
            else
            {
                tier->ResetRounds();
            }
        }
        tier->RestoreSelection(info.name, info.challengeIndex, info.result);
    }
    // A record with no usable entry falls back to the first tier, or to none in a chapter without
    // tiers.
    m_currentTier = currentIndex >= 0 ? tiers[std::size_t(currentIndex)] : (tiers.empty() ? nullptr : tiers.front());
    m_runStats.Restore(record.score, record.fails, record.lastRoundScore);
    m_challengeFruit = record.challengeFruit;
    if (m_currentTier != nullptr)
    {
        const int last = m_currentTier->GetRoundsToComplete() - 1;
        // Keeps a saved index within the rebuilt rounds: with 3 rounds a saved 5 becomes 2. The
        // inner max keeps the upper bound from falling below 0 when the tier has no rounds, as
        // clamp needs ordered bounds.
        m_currentTier->SetSelectedIndex(std::clamp(int(record.currentChallenge), 0, std::max(0, last)));
        m_currentChallenge = m_currentTier->GetCurrentChallenge();
    }
    ChallengeConditions& conditions = GetConditions();
    conditions.Reset();
    if (m_currentChallenge != nullptr)
    {
        // The conditions must be started before FullTimeLimit is asked further down, since their
        // limit comes before the challenge's.
        conditions.Start(m_currentChallenge->GetConditions());
    }
    const ChallengeTier::Selection* selected =
        m_currentTier != nullptr ? m_currentTier->GetSelection(m_currentTier->GetSelectedIndex()) : nullptr;
    // The bonus round has not been played yet in its intro, so its selection's result is not taken
    // as the evaluation.
    if (savedState != kStateBonusIntro && selected != nullptr)
    {
        conditions.SetEvaluation(selected->result);
    }
    m_scoreBonus.RestoreState(record, !IsBonusTier());
    // Computed from the evaluation just restored, so this has to follow SetEvaluation.
    m_scoreBonus.ComputeEndBonuses(conditions);
    // Found here too because a run saved on a UI screen does not pass through SetUpHud below.
    m_bonusIntro = Child("bonusIntro");
    m_bonusCheer = Child("@bonusCheer");
    if (m_ui != nullptr)
    {
        m_ui->RestoreState(record);
    }
    // After the screens' restore: a map restored past its choice sets the chosen round up again, and its wave
    // with it, which counts one wave more than the run had.
    if (GetChallengeWaveServices().setWaveCount != nullptr)
    {
        GetChallengeWaveServices().setWaveCount(save.wave_info.waveCount);
    }

    switch (savedState)
    {
    case kStateBonusIntro:
        // The bonus round has yet to begin, so its wave is set as for a new challenge. The HUD is
        // set up before BeginBonus, which plays the intro component found there.
        SetUpRestoredChallenge(true);
        BeginBonus();
        break;
    case kStatePlaying:
    {
        // No wave is set: the round goes on with the one it was saved in.
        SetUpRestoredChallenge(false);
        // The round was in play: its waves had begun, and the wave manager goes on with them without starting
        // them again. Left unset, a round that ends by its waves would never end.
        m_wavesStarted = true;
        Vellum::Component* timer = Child("Timer");
        Show(timer, true);
        if (timer != nullptr)
        {
            timer->StopAllAnimations(true);
        }
        const float full = FullTimeLimit();
        // A saved time equal to the full limit means that no time had run, so the clock animates
        // in as at the start. With a limit of 60 and a saved 42.5, the pieces jump to the end of
        // that animation instead, as the player had already seen it.
        if (!(full > record.challengeTime))
        {
            Play(timer, "animate_in");
        }
        else
        {
            for (const char* path : {"Timer", "instructionsText", "challengeMods"})
            {
                if (Vellum::Component* component = Child(path))
                {
                    component->JumpToAnimationEnd(AsciiString("animate_in"), true);
                }
            }
        }
        if (auto* gameTimer = dynamic_cast<ComponentGameTimer*>(timer))
        {
            gameTimer->PlayProgress();
        }
        // Must follow SetUpRestoredChallenge, whose SetUpHud puts the full limit in m_timer.
        m_timer = record.challengeTime;
        m_state = kStatePlaying;
        UpdateHud(0.0f);
        break;
    }
    case kStateUi:
        // A UI screen was up when the run was saved, so the HUD stays hidden until SetUpHud shows
        // it for the next challenge.
        Show(m_screen, false);
        break;
    default:
        break;
    }

    // Needs the challenge's mods running, which StartChallengeRules sees to in the cases above.
    FixUpRestoredEntities(record);
    // Loaded a second time because StartChallengeRules resets the bonuses while setting the
    // challenge up again.
    m_scoreBonus.RestoreState(record, !IsBonusTier());
    ShowModIcons();
    // The act's opening is played again with its timing from 0, as TierBegin does for the first
    // tier.
    PlayActChange();
    m_actMusicStarted = false;
    m_actChangeTime = 0.0f;
    // A background of 0 means the tier names none, and the one in use stays.
    if (m_currentTier != nullptr && m_currentTier->GetBackground() != 0)
    {
        EquipBackground(m_currentTier->GetBackground());
    }
    // The balloons attached again above mark what they carry as held for a frame that has not run: every
    // fruit and bomb starts its first frame after the resume as its set-up leaves it.
    ForEachLiveFruit([](Fruit* fruit) { fruit->m_heldThisFrame = false; });
    ForEachLiveBomb([](Bomb* bomb) { bomb->m_heldThisFrame = false; });
}

// Runs the challenge's rules again without drawing a fruit or clearing the playfield, both of
// which SetUpChallenge would do and so lose what was restored.
void ChallengeControl::SetUpRestoredChallenge(bool setWave)
{
    if (m_currentChallenge == nullptr)
    {
        return;
    }
    const bool wavesStarted = m_wavesStarted;
    StartChallengeRules(setWave);
    if (setWave)
    {
        // The bonus intro shows no instructions.
        Show(Child("instructionsText"), false);
    }
    // Setting a wave leaves it unstarted. Otherwise the flag comes through unchanged, and
    // RestoreState sets it for a round in play.
    m_wavesStarted = setWave ? false : wavesStarted;
}

// Puts back on the restored fruit and bombs what the active mods had given them. Each block tests
// its own mod, so several can apply to the same entity, one after the other.
void ChallengeControl::FixUpRestoredEntities(const ChallengeSaveData& record)
{
    ChallengeMods& mods = GetMods();
    if (ModBase* snake = ActiveNamedMod("SnakeFruit"))
    {
        snake->m_point = record.snakeVec;
        snake->m_count = record.snakeNum1;
        snake->m_heading = record.snakeNum2;
        snake->m_step = record.snakeNum3;
        // The saved segments come back small and out of the blade's reach, the three oldest at their own
        // size: each cut segment's step grows the next one, as in the round before the save.
        ForEachLiveFruit(
            [](Fruit* fruit)
            {
                // Every segment is shrunk first, to a third of its base scale (1.5 becomes 0.5),
                // and the growing below then works from that.
                fruit->m_scale = fruit->m_baseScale * (1.0f / 3.0f);
                fruit->EnableCollision(false);
            });
        for (int i = 0; i < kSnakeGrownSegments; ++i)
        {
            // Null means that no segment was left to grow, so a snake shorter than the count ends
            // the loop early.
            if (GrowOldestSnakeSegment(nullptr) == nullptr)
            {
                break;
            }
        }
    }
    if (ActiveNamedMod("FloatingFruit") != nullptr || mods.IsModTypeActive(kModTypeWindows))
    {
        // These mods place the fruit and bombs themselves, so the entities' own motion is switched
        // off.
        ForEachLiveFruit([](Fruit* fruit) { fruit->SetMoving(false); });
        ForEachLiveBomb([](Bomb* bomb) { bomb->m_moving = false; });
    }
    if (ActiveNamedMod("KeepyUppy") != nullptr)
    {
        ForEachLiveFruit([](Fruit* fruit) { fruit->m_keepyUppy = true; });
    }
    if (mods.IsModTypeActive(kModTypeBalloons) || mods.IsModTypeActive(kModTypeRopes))
    {
        // What hangs on nothing yet (the resume does not keep ropes or balloons) is attached again.
        ForEachLiveFruit(
            [](Fruit* fruit)
            {
                // Both tests are needed: a rope is seen on the fruit, while a balloon shows just
                // by the held mark. Without them a carried fruit would be given the mods twice.
                if (fruit->GetRope() == nullptr && !fruit->m_heldThisFrame)
                {
                    fruit->ApplyChallengeMods();
                }
            });
        ForEachLiveBomb(
            [](Bomb* bomb)
            {
                if (bomb->m_rope == nullptr && !bomb->m_heldThisFrame)
                {
                    bomb->ApplyChallengeMods(bomb->m_position, true);
                }
            });
    }
    // With the round still undecided and no live fruit in play, a bomb is turned into the
    // challenge fruit. One live fruit is enough to leave the bombs alone.
    if (ActiveNamedMod("FruitOrder") != nullptr && GetConditions().GetEvaluation() == kUndecided)
    {
        int fruit = 0;
        ForEachLiveFruit([&fruit](Fruit*) { ++fruit; });
        if (fruit == 0)
        {
            Fruit::TurnABombIntoFruit(m_challengeFruit, 0);
        }
    }
}

int ChallengeControl::PinataReward(int index, Entity* entity)
{
    static const int kPoints[] = {50, 100, 150, 200, 250, 300, 350};
    // An index outside the table, negative ones included, earns the top reward of 350.
    const int points = index >= 0 && index < 7 ? kPoints[index] : 350;
    m_runStats.AddBonusPoints(points);
    ChangeStat("pinatas", 1, false, false);
    // The points and the statistic are already booked by now, so a missing popup costs just the
    // display.
    Vellum::Component* popup = m_popups != nullptr ? m_popups->pinataBonus : nullptr;
    if (popup == nullptr)
    {
        return points;
    }
    if (Vellum::Component* label = popup->GetComponent(AsciiString("labelBottom")))
    {
        char text[16];
        std::snprintf(text, sizeof(text), "+%d", points);
        label->SetTextOrTexture(AsciiString(text));
    }
    const Vector3 at = entity != nullptr ? entity->m_position : Vector3(0.0f, 0.0f, 0.0f);
    // The popup takes 0 to 3 as they are and 4 for anything higher: index 2 gives 150 points and
    // 2, index 5 gives 300 points and 4. Without an entity it appears at the origin.
    PopupShow(popup, at, index > 3 ? 4 : index);
    return points;
}

int ChallengeControl::ChestReward()
{
    const float x = Vellum::Math::GetGlobalRandom().GetRandomFloat(1.0f);
    const int lives = m_runStats.RemainingLives();
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    // On the last life the heart is certain. With two lives it needs a draw below 0.333; with
    // three or more it is never given, and such a draw falls through to the extra points. So a
    // draw of 0.2 gives a heart at two lives and 300 points at three.
    if (lives == 1 || (x < 0.333f && lives <= 2))
    {
        m_runStats.GainLife();
        PopupShow(m_popups != nullptr ? m_popups->extraHeart : nullptr, origin, -1);
        return 0;
    }
    if (x < 0.666f)
    {
        m_scoreBonus.AddExtraPoints(300);
        PopupShow(m_popups != nullptr ? m_popups->extraPoints : nullptr, origin, -1);
        return 1;
    }
    PopupShow(m_popups != nullptr ? m_popups->badLuck : nullptr, origin, -1);
    // The return value names the outcome: 0 for a heart, 1 for extra points and 2 for neither.
    return 2;
}

// The names are matched to the bonuses by position, so their order must follow the bonus indices.
// With the bonuses disabled nothing is written and the stored values stay.
void ChallengeControl::StoreScoreBonusStats()
{
    static const char* const kNames[ChallengeScoreBonus::kBonusCount] = {"fruitScore", "sliceScore", "reflexScore"};
    if (!m_scoreBonus.IsEnabled())
    {
        return;
    }
    for (int i = 0; i < ChallengeScoreBonus::kBonusCount; ++i)
    {
        SetStat(kNames[i], m_scoreBonus.GetBonus(i), true, true);
    }
}

void ChallengeControl::SetScorePart(int part, float rate, int count)
{
    // A part outside the range is ignored. A valid one replaces the earlier rate and count and
    // does not add to them.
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
    // Rounded to the nearest whole number, halves away from zero: a rate of 2.5 and a count of 3
    // make 7.5, which gives 8.
    return int(std::lround(double(m_scoreParts[part].rate) * double(m_scoreParts[part].count)));
}

// Writes every part, those that come to 0 as well, so a value from before does not linger. The
// names follow the part indices by position.
void ChallengeControl::RecordScoreParts() const
{
    static const char* const kNames[kScorePartCount] = {"fruitScore", "sliceScore", "reflexScore"};
    for (int part = 0; part < kScorePartCount; ++part)
    {
        SetGameStat(kNames[part], GetScorePartValue(part));
    }
}
} // namespace Pulpstrike
