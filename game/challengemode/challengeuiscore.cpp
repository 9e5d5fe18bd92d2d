// The challenge score screen.
#include "game/challengemode/challengeuiscore.h"

#include "engine/types/asciistring.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componenttext.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengescorebonus.h"
#include "game/challengemode/challengeuiparts.h"
#include "game/challengemode/componentchallengescore.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/hud/componenttextvalue.h"
#include "game/save/challengesavedata.h"
#include "game/save/savedata.h"
#include "game/utils/stringtables.h"

#include <cstdio>

namespace Pulpstrike
{
namespace Parts = ChallengeUIParts;

namespace
{
// Steps the result screen through a small state machine driven by its animations. Show stops the
// counters, fills the rows and starts "animate_in"; Update waits for each state's animations,
// enters the results through StartResults and leaves them through Finish. On success the divider's
// animation end starts the challenge's total, which in turn hands over to the run's total. m_state
// and m_time are shared with OnSkip and with the save and restore pair, so a change to either
// touches all of these paths.
const char* const kBonusList = "resultsContainer.BonusList";

// A null component gives null as well, so a Find result can be passed straight in and one check
// covers both a missing component and one of another type.
ComponentChallengeScore* AsScore(Vellum::Component* component)
{
    // The counters' records name the text type as their parent, so the type test cannot find them.
    return dynamic_cast<ComponentChallengeScore*>(component);
}

void SetText(Vellum::Component* component, const char* text)
{
    if (auto* shown = component != nullptr ? component->Cast<Vellum::ComponentText>() : nullptr)
    {
        shown->SetText(Vellum::AsciiString(text));
    }
}

// Without save data a count reads 0, which leads FormatCount to its "none" text.
int GameStat(const char* name)
{
    return gameWork.saveData != nullptr ? gameWork.saveData->GetStat(name) : 0;
}
} // namespace

void ChallengeUIScore::Init(ChallengeControl* controller)
{
    Acquire(kScreenName, controller);
    for (const char* counter : {"@totalScore", "@scoreCounterTotal"})
    {
        // JumpToEnd also runs the hand-over, which can leave the total's counter marked as
        // counting. Show stops both counters before it uses them.
        if (ComponentChallengeScore* score = AsScore(Find(counter)))
        {
            score->JumpToEnd();
        }
    }
}

void ChallengeUIScore::Show()
{
    m_time = 0.0f;
    Parts::SetEnabled(m_screen, true);
    Parts::StopAll(m_screen);
    Parts::Enable(m_screen, "instructionsContainer", false);
    for (const char* shown : {"scoreContainer", "resultsContainer", kBonusList})
    {
        Parts::Enable(m_screen, shown, true);
    }
    if (ComponentChallengeScore* total = AsScore(Find("@totalScore")))
    {
        // Both calls are needed: ResetCount zeroes the number but leaves m_counting as it was, so
        // a counter still running would climb before the divider triggers it.
        total->StopCounting();
        total->ResetCount();
    }
    if (ComponentChallengeScore* running = AsScore(Find("@scoreCounterTotal")))
    {
        // Stopped but not zeroed, so the run's total counts on from the number it already shows.
        running->StopCounting();
    }
    // Has to come after the containers are enabled above, because on a failed challenge it hides
    // the bonus list again.
    Fill();
    Parts::Play(m_screen, "animate_in");
    m_state = kStateAnimatingIn;
}

void ChallengeUIScore::FormatCount(char* out, int size, int count, const char* none, const char* one,
                                   const char* more)
{
    // The size is checked before the size_t casts below, where a negative value would become a
    // huge buffer length.
    if (out == nullptr || size <= 0)
    {
        return;
    }
    // Counts of 0 and 1 pick a fixed text. Any other count, a negative one included, leaves null
    // here and goes on to the text that takes the number.
    const char* text = count == 0 ? none : count == 1 ? one : nullptr;
    if (text != nullptr)
    {
        std::snprintf(out, size_t(size), "%s", text);
        return;
    }
    // The table's text is data, never a format of its own: only its one integer conversion is filled in.
    std::snprintf(out, size_t(size), "%s", ComponentTextValue::FormatValue(more, count).c_str());
}

void ChallengeUIScore::Fill()
{
    Vellum::Component* bonusList = Find(kBonusList);
    // Without the bonus list nothing below runs, so the success and failure panels keep the state
    // they had.
    if (bonusList == nullptr)
    {
        return;
    }
    // A missing controller counts as not passed. Below the early return m_controller is therefore
    // known to be set and is used without further checks.
    const bool passed = m_controller != nullptr && m_controller->GetEvaluation() == ChallengeControl::kPassed;
    if (!passed)
    {
        bonusList->SetEnabled(false);
        Parts::Enable(m_screen, "resultsContainer.BonusListFail", true);
        Parts::Enable(m_screen, "resultsContainer.Fail", true);
        Parts::Enable(m_screen, "resultsContainer.Success", false);
        Parts::Enable(m_screen, "resultsContainer.textTotal", false);
        Parts::Enable(m_screen, "@totalScore", false);
        return;
    }
    bonusList->SetEnabled(true);
    Parts::Enable(m_screen, "resultsContainer.BonusListFail", false);
    for (int i = 0; i < 3; ++i)
    {
        Vellum::Component* row = Parts::Find(bonusList, kBonusRows[i]);
        Parts::SetEnabled(row, true);
        if (auto* value = row != nullptr ? dynamic_cast<ComponentTextValue*>(row) : nullptr)
        {
            value->SetValue(m_controller->GetScoreBonus().GetBonus(i));
        }
        if (row != nullptr)
        {
            // Once cleared, the end of this row's animation starts nothing; the count is started
            // from the divider's event below.
            row->m_onAnimationFinishedEvent.GetListeners().Clear();
        }
    }
    Vellum::Component* divider = Parts::Find(bonusList, "@divider");
    ComponentChallengeScore* total = AsScore(Find("@totalScore"));
    if (divider != nullptr && total != nullptr)
    {
        // OnTrigger ignores every animation name but "animate_trigger", so the end of another
        // animation on the divider does not start the count.
        divider->m_onAnimationFinishedEvent.Add(Vellum::Delegate3<void, Vellum::Component*, const Vellum::AsciiString&, bool&>(
            total, &ComponentChallengeScore::OnTrigger));
    }
    char text[128];
    // The best reaction time, at most 10 characters.
    m_controller->GetScoreBonus().FormatBonusValue(ChallengeScoreBonus::kReflex, text, 11);
    SetText(Find("@reflexTime"), text);
    FormatCount(text, sizeof(text), GameStat("combos"), GetLocalisedString("QV_MOXY_CHALLENGE_NO_COMBOS"),
                GetLocalisedString("QV_MOXY_CHALLENGE_COMBO"), GetLocalisedString("QV_MOXY_CHALLENGE_COMBOS"));
    SetText(Find("@comboAmount"), text);
    // A miss is a slash that did not score: 12 slashes with 9 scoring give 3 and the plural text,
    // 12 with 12 scoring give 0 and the no-misses text.
    FormatCount(text, sizeof(text), GameStat("slashes") - GameStat("slashesScoring"),
                GetLocalisedString("QV_MOXY_CHALLENGE_NO_MISSES"), GetLocalisedString("QV_MOXY_CHALLENGE_MISS"),
                GetLocalisedString("QV_MOXY_CHALLENGE_MISSES"));
    SetText(Find("@missAmount"), text);
    Parts::Enable(m_screen, "resultsContainer.Fail", false);
    for (const char* shown : {"resultsContainer.Success", "resultsContainer.textTotal", "@totalScore"})
    {
        Parts::Enable(m_screen, shown, true);
    }
    if (Vellum::Component* rank = Find("@rank"))
    {
        rank->SetEnabled(true);
        char name[32];
        // The rank number selects the animation, so rank 2 plays "triggerRank2". The buffer has
        // room for any int after the prefix.
        std::snprintf(name, sizeof(name), "triggerRank%i", m_controller->GetRunStats().GetRank());
        Parts::Play(rank, name);
    }
}

void ChallengeUIScore::Update()
{
    // The step is fixed and not measured, so this must run once per 1/60 s tick; the 0.6 s skip
    // delay then takes about 36 calls.
    m_time += 1.0f / 60.0f;
    switch (m_state)
    {
    case kStateAnimatingIn:
        // Both entry animations have to be over. StartResults then sets m_time back to 0, so the
        // skip delay counts from the results and not from the entry.
        if (!Parts::IsPlaying(m_screen, "animate_in") && !Parts::IsPlaying(m_screen, "animate_in_bonus"))
        {
            StartResults(false);
        }
        break;
    case kStateSuccess:
        if (!Parts::IsPlaying(m_screen, "animate_trigger"))
        {
            Finish();
        }
        break;
    case kStateFailure:
        if (!Parts::IsPlaying(m_screen, "animate_in") && !Parts::IsPlaying(m_screen, "animate_trigger"))
        {
            Finish();
        }
        break;
    case kStateAnimatingOut:
        if (!Parts::IsPlaying(m_screen, "animate_out"))
        {
            // The screen is disabled only on this way out; when Finish goes straight to
            // kStateFinished the screen stays enabled.
            Parts::SetEnabled(m_screen, false);
            m_state = kStateFinished;
        }
        break;
    default:
        break;
    }
}

// Also used to rebuild a saved screen: with restoring set, the playfield is not cleared and the
// "Combo" effect is not played a second time.
void ChallengeUIScore::StartResults(bool restoring)
{
    m_time = 0.0f;
    if (!restoring)
    {
        GetGameTaskCalls().ClearPlayfield(true, true);
    }
    Vellum::Component* results = Find("resultsContainer");
    if (results != nullptr && results->IsEnabled())
    {
        Parts::Play(results, "animate_trigger");
    }
    const bool passed = m_controller != nullptr && m_controller->GetEvaluation() == ChallengeControl::kPassed;
    if (passed && !restoring)
    {
        Parts::PlayEffect("Combo");
    }
    m_state = passed ? kStateSuccess : kStateFailure;
}

void ChallengeUIScore::Finish()
{
    if (m_controller != nullptr && m_controller->IsBonusOrOutOfLives())
    {
        // The failure screen follows over this one; the challenge UI hides it.
        m_state = kStateFinished;
        return;
    }
    Parts::Play(m_screen, "animate_out");
    m_state = kStateAnimatingOut;
}

void ChallengeUIScore::OnSkip(Vellum::Component* button, bool& handled)
{
    (void)button;
    // Set before the checks, so a press that comes too early is consumed too.
    handled = true;
    if (m_state != kStateSuccess || m_time <= kSkipDelay)
    {
        return;
    }
    // The total starts this animation when its own count arrives. While it plays the counts are
    // already over, and jumping again would repeat the hand-over.
    if (Parts::IsPlaying(Find("@scoreContainer.scoreCounterTotalDelay"), "animate_trigger"))
    {
        return;
    }
    if (Vellum::Component* results = Find("@resultsContainer"))
    {
        results->StopAnimation(Vellum::AsciiString("animate_trigger"), true);
        Parts::Play(results, "animate_idle");
    }
    if (ComponentChallengeScore* total = AsScore(Find("@totalScore")))
    {
        // This hands over like an ordinary arrival, so the run's total still counts up after a
        // skip.
        total->JumpToEnd();
    }
}

// Only the shown numbers are saved, not whether a counter was counting. A missing counter is saved
// as 0.
void ChallengeUIScore::SaveState(ChallengeSaveData& save) const
{
    save.resultMenuState = m_state;
    save.resultMenuTime = m_time;
    const ComponentChallengeScore* total = AsScore(Find("@totalScore"));
    const ComponentChallengeScore* running = AsScore(Find("@scoreCounterTotal"));
    save.resultDisplayScore = total != nullptr ? total->GetDisplayedScore() : 0.0f;
    save.resultDisplayScoreTotal = running != nullptr ? running->GetDisplayedScore() : 0.0f;
}

void ChallengeUIScore::RestoreState(const ChallengeSaveData& save)
{
    m_state = save.resultMenuState;
    // StartResults chooses the state anew from the evaluation, so a screen saved while animating
    // out (3) or finished (4) comes back as success (1) or failure (2).
    if (m_state >= kStateSuccess && m_state <= kStateFinished)
    {
        Parts::StopAll(m_screen);
        StartResults(true);
    }
    // Must follow StartResults, which sets the time to 0. The saved time then moves the restarted
    // animations on.
    m_time = save.resultMenuTime;
    if (m_screen != nullptr)
    {
        m_screen->UpdateAnimations(m_time);
    }
    if (ComponentChallengeScore* total = AsScore(Find("@totalScore")))
    {
        total->SetDisplayedScore(save.resultDisplayScore);
    }
    if (ComponentChallengeScore* running = AsScore(Find("@scoreCounterTotal")))
    {
        running->SetDisplayedScore(save.resultDisplayScoreTotal);
    }
}
} // namespace Pulpstrike
