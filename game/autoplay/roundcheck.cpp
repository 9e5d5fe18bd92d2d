// The round check: its headless set-up, the round list, the frame step through the menus and the rounds, and the
// verdict.
#include "game/autoplay/roundcheck.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/types/stringhash.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplayplatform.h"
#include "game/autoplay/headlessswitches.h"
#include "game/challengemode/basecondition.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengemods.h"
#include "game/challengemode/challengetier.h"
#include "game/challengemode/specialchallenges.h"
#include "game/core/gamework.h"
#include "game/entities/fruitlist.h"
#include "game/gametask/frontend.h"
#include "game/modes/modecontrol.h"
#include "game/wavemanager/wavemanager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Pulpstrike
{
namespace
{
constexpr const char* kSwitch = "-roundcheck";
constexpr Vellum::s32 kWindowWidth = 480;
constexpr Vellum::s32 kWindowHeight = 320;
// A wave count this high is a round's "until it is decided": its time or score ends it.
constexpr int kEndlessWaves = 99;

// "-shard I N": I from 1 to N; anything else plays every round.
void ReadShard(int argc, char** argv, int& shard, int& shards)
{
    shard = 1;
    shards = 1;
    for (int i = 1; i + 2 < argc && argv != nullptr; ++i)
    {
        // The loop bound keeps both numbers inside argv. The scan goes on after a match, so a
        // later valid switch replaces an earlier one.
        if (argv[i] == nullptr || std::strcmp(argv[i], "-shard") != 0 || argv[i + 1] == nullptr ||
            argv[i + 2] == nullptr)
        {
            continue;
        }
        const int index = std::atoi(argv[i + 1]);
        const int count = std::atoi(argv[i + 2]);
        // atoi gives 0 for text that is no number, so a word fails this test as 0 does. The count
        // must be at least 1 because BuildList divides by it: "3 4" is taken, "5 4" is not.
        if (count >= 1 && index >= 1 && index <= count)
        {
            shard = index;
            shards = count;
        }
        else
        {
            DEBUG_LOG("RoundCheck> \"-shard %s %s\": the shard must be from 1 to the count; every round is played",
                      argv[i + 1], argv[i + 2]);
        }
    }
}

// Whether the fruit's spawner throws only bombs.
bool ThrowsOnlyBombs(const SPAWNER_INFO& spawner)
{
    // One name other than "bomb" settles it, so LeastThrown counts a mixed spawner. A spawner
    // without names gives false too and is counted as well.
    for (const std::string& name : spawner.typeNames)
    {
        if (name != "bomb")
        {
            return false;
        }
    }
    return !spawner.typeNames.empty();
}
} // namespace

// Owned here: made by NoteCommandLine, stepped through Frame and deleted by Finish. Null means the
// check is off.
RoundCheck* RoundCheck::s_check = nullptr;

bool RoundOutcome::Passed() const
{
    if (!won)
    {
        return false;
    }
    // The margin of one and a half is kept in whole numbers by doubling both sides. For 20 asked,
    // 30 passes (60 >= 60) and 29 fails (58 < 60). Endless waves are let through because
    // LeastThrown gives 0 for them, which would fail any count above 0.
    return asked == 0 || endless || leastThrown * 2 >= asked * 3;
}

std::string RoundOutcome::Describe() const
{
    char text[512];
    int length = std::snprintf(text, sizeof(text), "round %s \"%s\": %s in %.1f s", id.c_str(), title.c_str(),
                               won ? "won" : "LOST", seconds);
    const auto append = [&](const char* format, auto... values) {
        // snprintf returns the length the text would have had, so after a cut the length can pass
        // the buffer's size. This test then stops the later pieces, whose remaining size would
        // wrap round as a size_t.
        if (length >= 0 && length < int(sizeof(text)))
        {
            length += std::snprintf(text + length, sizeof(text) - size_t(length), format, values...);
        }
    };
    if (timed)
    {
        append(" (%.1f s left on the clock)", clockLeft);
    }
    append(", %d thrown", thrown);
    if (!endless)
    {
        append(" (the waves throw at least %d)", leastThrown);
    }
    if (asked > 0)
    {
        append(" of %d asked, %d made", asked, counted);
    }
    if (!won && !why.empty())
    {
        append(" (%s)", why.c_str());
    }
    if (won && !Passed())
    {
        append(": FAILED, the waves throw less than half again what the round asks");
    }
    return text;
}

int RoundCheck::LeastThrown(const ChallengeInfo& challenge)
{
    if (challenge.GetNumWaves() >= kEndlessWaves)
    {
        return 0;
    }
    const WAVE_INFO* wave = WaveManager::GetInstance().GetForcedWave();
    if (wave == nullptr)
    {
        // This 0 does not make the round endless, so a round with a finite wave count that asks
        // for a number of fruit then fails Passed.
        return 0;
    }
    int perWave = 0;
    for (const SPAWNER_INFO& spawner : wave->spawners)
    {
        // With fruit spawners whose least is 3 and 2, a bomb spawner of 1 and 6 waves, the sum is
        // 5 a wave and the result 30.
        perWave += ThrowsOnlyBombs(spawner) ? 0 : int(spawner.min);
    }
    return perWave * challenge.GetNumWaves();
}

// Reads the mods and conditions in force, so the round must be set up before the call. The sweep
// and the bounce come from mods, the kind and the lined-up strokes from conditions.
AutoplayBot::Style RoundCheck::StyleFor(int challengeFruit)
{
    AutoplayBot::Style style;
    ChallengeMods& mods = ChallengeControl::GetMods();
    style.sweep = mods.IsModTypeActive(kModTypeSliceLimit);
    style.bounce = mods.IsModActive("KeepyUppy");
    static const Vellum::u32 s_combos = Vellum::HashStringNoCase("combos");
    for (const BaseCondition* condition : ChallengeControl::GetConditions().GetActive())
    {
        // A condition that brings a pass says what to aim for; one with another outcome has no
        // bearing on the style.
        if (condition == nullptr || condition->GetOutcome() != EVAL_PASSED)
        {
            continue;
        }
        if (condition->GetConditionType() == kConditionConsecutive)
        {
            // A run of one kind: the challenge's fruit, which its waves throw the most of.
            const FruitInfo* info = challengeFruit >= 0 ? GetFruitTypeInfo(challengeFruit) : nullptr;
            style.kind = info != nullptr ? info->name : "";
        }
        style.lines = style.lines ||
                      (condition->GetConditionType() == kConditionStats && condition->GetSpecificType() == s_combos);
    }
    return style;
}

std::string RoundCheck::DescribeConditions()
{
    std::string text;
    for (const BaseCondition* condition : ChallengeControl::GetConditions().GetActive())
    {
        if (condition == nullptr)
        {
            continue;
        }
        // A failing condition is named once it has struck, a goal as long as it is not reached.
        // Both flags test the same outcome against different values, so they exclude each other.
        const bool failedIt = condition->GetOutcome() == EVAL_FAILED && condition->GetState() == EVAL_FAILED;
        const bool missed = condition->GetOutcome() == EVAL_PASSED && condition->GetState() != EVAL_PASSED;
        if (failedIt || missed)
        {
            text += (text.empty() ? "" : ", ") + std::string(failedIt ? "failed " : "missed ") + condition->GetName();
            if (missed && condition->HasCount())
            {
                text += " at " + std::to_string(condition->GetCurrent()) + " of " + std::to_string(condition->GetTotal());
            }
        }
    }
    return text;
}

int RoundCheck::AskedCount(int* counted)
{
    // The first match ends the search, so a second counting goal is not looked at. BeginRound
    // passes null to get the total alone; StepRound also wants the count made so far.
    for (const BaseCondition* condition : ChallengeControl::GetConditions().GetActive())
    {
        if (condition != nullptr && condition->GetConditionType() == kConditionStats &&
            condition->GetOutcome() == EVAL_PASSED)
        {
            if (counted != nullptr)
            {
                *counted = condition->GetCurrent();
            }
            return condition->GetTotal();
        }
    }
    if (counted != nullptr)
    {
        *counted = 0;
    }
    return 0;
}

void RoundCheck::NoteCommandLine(int argc, char** argv)
{
    if (!HasSwitch(argc, argv, kSwitch))
    {
        return;
    }
    // The switch takes no count: only the seed is read.
    const HeadlessRequest request = ReadHeadlessRequest(argc, argv, "", 1, "RoundCheck");
    int shard = 1;
    int shards = 1;
    ReadShard(argc, argv, shard, shards);
    // The old check must go first: its destructor releases the autoplay input, which after the new
    // constructor would act on the input just set up. Deleting null does nothing.
    delete s_check;
    s_check = new RoundCheck(request.seed, shard, shards);
}

RoundCheck::RoundCheck(Vellum::u32 seed, int shard, int shards)
    : m_seed(seed), m_shard(shard), m_shards(shards), m_bot(seed)
{
    // The mouse has its size and a cursor in the middle (240, 160) before the platform is started
    // with its address. It lives inside this object, hence the release of the input in the
    // destructor.
    m_mouse.SetClientSize(kWindowWidth, kWindowHeight);
    m_mouse.SetCursor(kWindowWidth / 2, kWindowHeight / 2);
    StartAutoplayPlatform(kWindowWidth, kWindowHeight, kFrameTime, &m_mouse);
    DEBUG_LOG("RoundCheck> every challenge round with seed %u, shard %d of %d, headless at %d x %d", seed, shard,
              shards, kWindowWidth, kWindowHeight);
}

RoundCheck::~RoundCheck()
{
    ReleaseAutoplayInput();
}

void RoundCheck::BuildList()
{
    m_rounds.clear();
    m_places.clear();
    int place = 0;
    const auto add = [&](const ChallengeTier::ChallengeGroup* group) {
        for (const ChallengeInfo* challenge : group->GetChallenges())
        {
            ++place;
            // Places are counted over all shards, so a round has the same number in each. For
            // shard 3 of 4, places 3, 7 and 11 give 0, 4 and 8, which divide by 4; place 1 gives
            // -2, whose remainder is not 0.
            if ((place - m_shard) % m_shards == 0)
            {
                m_rounds.push_back(challenge);
                m_places.push_back(place);
            }
        }
    };
    for (const ChallengeTier* tier : GetChallengeTiers())
    {
        // The bonus round is decided by its clock alone: every player wins it.
        if (tier == nullptr || tier->GetBossId() != 0)
        {
            continue;
        }
        for (const ChallengeTier::ChallengeGroup* group : tier->GetGroups())
        {
            add(group);
        }
    }
    if (const ChallengeTier::ChallengeGroup* special = GetSpecialChallenges().GetGroup())
    {
        add(special);
    }
}

void RoundCheck::Point(const AutoplayBot::Pointer& pointer)
{
    float width = 0.0f;
    float height = 0.0f;
    GetObservedWindowSize(width, height);
    // Adding 0.5 before the cast rounds to the nearest pixel where the cast alone would cut: 239.6
    // becomes 240.
    m_mouse.SetClientSize(Vellum::s32(width + 0.5f), Vellum::s32(height + 0.5f));
    m_mouse.SetCursor(Vellum::s32(pointer.x + 0.5f), Vellum::s32(pointer.y + 0.5f));
    m_mouse.SetButton(0, pointer.down);
}

void RoundCheck::Stop(const char* why)
{
    // A reason marks an early end and makes Finish report failure; null is the normal end after
    // the last round. Either way m_done makes later Steps return at once.
    if (why != nullptr)
    {
        DEBUG_LOG("RoundCheck> stopped: %s", why);
        m_stopped = true;
    }
    m_done = true;
    m_bot.Release();
    QuitAutoplayPlatform();
}

void RoundCheck::Step(float frameTime)
{
    if (m_done || !IsFrontEndReady())
    {
        return;
    }
    if (!m_started)
    {
        // Seeding waits for the first frame with the front end ready and is done once, so random
        // draws made while loading do not shift the run's sequence.
        m_started = true;
        Vellum::Math::GetGlobalRandom().SetSeed(m_seed);
        WaveManager::GetInstance().SetSeed(m_seed);
    }
    // Once roundOver is set the control counts as gone, and a round still marked as in play ends
    // through EndRound below.
    ChallengeControl* control = gameWork.roundOver ? nullptr : ChallengeControl::GetCurrent();
    if (control != nullptr && !m_listed)
    {
        // The chapter's rounds are loaded with the first challenge run.
        m_listed = true;
        BuildList();
        DEBUG_LOG("RoundCheck> %zu rounds to play", m_rounds.size());
        if (m_rounds.empty())
        {
            Stop("the chapter has no rounds");
            return;
        }
    }
    // Comparing the control's state with m_inRound finds the frame in which a round begins or
    // ends. After the two branches m_inRound equals playing, so control is not null where
    // StepRound takes it.
    const bool playing = control != nullptr && control->GetState() == ChallengeControl::kStatePlaying;
    if (playing && !m_inRound)
    {
        BeginRound(*control);
    }
    else if (!playing && m_inRound)
    {
        EndRound();
        if (m_done)
        {
            return;
        }
    }
    // A paused round is stepped as a menu, which lets the bot press its way on. That time counts
    // towards kLongestMenus too.
    if (m_inRound && !gameWork.paused)
    {
        StepRound(*control, frameTime);
        return;
    }
    StepMenus(frameTime);
}

void RoundCheck::StepMenus(float frameTime)
{
    // BeginRound alone resets this, so it sums the time over all the screens between two rounds
    // and not the time on one screen.
    m_menuTime += frameTime;
    if (m_menuTime > kLongestMenus)
    {
        Stop("the menus started no round for a minute");
        return;
    }
    CollectShownScreens(m_screens);
    std::vector<std::vector<ObservedPart>> parts(m_screens.size());
    for (size_t s = 0; s < m_screens.size(); ++s)
    {
        CollectScreenParts(m_screens[s].c_str(), parts[s]);
    }
    // The screens of a run under way (the map, the instructions, the score screens, the pause) come before
    // the front end's.
    AutoplayMenuTarget target;
    const int turn = m_bot.GetStrokeCount();
    if (Autoplay::ChooseMenuTarget(m_screens, parts, true, true, turn, target) ||
        Autoplay::ChooseMenuTarget(m_screens, parts, true, false, turn, target))
    {
        Point(m_bot.StepThrough(target.part));
        return;
    }
    m_bot.Release();
    float width = 0.0f;
    float height = 0.0f;
    GetObservedWindowSize(width, height);
    Point(AutoplayBot::Pointer{width * 0.5f, height * 0.5f, false});
}

void RoundCheck::BeginRound(ChallengeControl& control)
{
    m_inRound = true;
    m_menuTime = 0.0f;
    m_inFlight.clear();
    m_bot.Release();
    m_bot.SetStyle(AutoplayBot::Style());
    m_checking = !control.IsBonusTier() && m_next < m_rounds.size();
    if (!m_checking)
    {
        return;
    }
    // The next round of the list in place of the one the map gave: set up afresh, then played.
    const ChallengeInfo* round = m_rounds[m_next];
    // The order matters: the challenge is put in place, then set up, and the code below reads the
    // result. LeastThrown needs the forced wave, AskedCount and StyleFor the conditions and mods,
    // of this round and not of the one it replaces.
    control.SetCurrentChallenge(const_cast<ChallengeInfo*>(round));
    control.SetUpChallenge(false);
    control.OnUiFinished(2);
    m_current = RoundOutcome();
    char id[16];
    // The number is the place in the chapter, not the index in this shard's list: for shard 3 of 4
    // the first round is ch1.03 and the second ch1.07.
    std::snprintf(id, sizeof(id), "ch%d.%02d", kChapter, m_places[m_next]);
    m_current.id = id;
    // The instructions as the screen shows them (already looked up and given the round's fruit).
    const char* text = control.GetInstructions();
    m_current.title = text != nullptr && text[0] != '\0' ? text : round->GetName();
    while (!m_current.title.empty() && (m_current.title.back() == '.' || m_current.title.back() == ' '))
    {
        m_current.title.pop_back();
    }
    m_current.endless = round->GetNumWaves() >= kEndlessWaves;
    m_current.leastThrown = LeastThrown(*round);
    m_current.asked = AskedCount(nullptr);
    m_current.timed = control.IsTimed();
    // The bot plays the round as its instructions ask a player to.
    m_bot.SetStyle(StyleFor(control.GetChallengeFruit()));
    DEBUG_LOG("RoundCheck> %s %s begins: %d waves, %d s on the clock", id, round->GetName(), round->GetNumWaves(),
              round->GetTimeLimit());
}

void RoundCheck::CountThrown()
{
    CollectObservedEntities(m_entities);
    std::unordered_set<const void*> now;
    for (const ObservedEntity& seen : m_entities)
    {
        if (seen.bomb || seen.held)
        {
            continue;
        }
        now.insert(seen.entity);
        // A fruit counts in the frame it is first seen whole, told by its address missing from the
        // last frame's set. One in view from frame 10 to frame 50 adds 1 at frame 10; one first
        // seen already cut adds nothing.
        if (!seen.sliced && m_inFlight.count(seen.entity) == 0)
        {
            ++m_current.thrown;
        }
    }
    // Replacing the whole set forgets fruit that have left, so a new fruit at an old address
    // counts again once a frame has passed without it.
    m_inFlight.swap(now);
}

void RoundCheck::StepRound(ChallengeControl& control, float frameTime)
{
    if (!m_checking)
    {
        // The bonus round: played as it comes.
        CollectObservedEntities(m_entities);
    }
    else
    {
        m_current.seconds += frameTime;
        // Copied in each frame of play because EndRound is given no control: the outcome keeps the
        // values of the last frame played.
        m_current.clockLeft = control.GetTimer();
        AskedCount(&m_current.counted);
        // This also refills m_entities, which StepPlay reads below.
        CountThrown();
        if (m_current.seconds > kLongestRound)
        {
            DEBUG_LOG("RoundCheck> %s did not end in %d s", m_current.id.c_str(), int(kLongestRound));
            control.Fail();
        }
    }
    float width = 0.0f;
    float height = 0.0f;
    GetObservedWindowSize(width, height);
    Point(m_bot.StepPlay(m_entities, width, height, kFrameTime));
}

void RoundCheck::EndRound()
{
    m_inRound = false;
    m_bot.Release();
    m_bot.SetStyle(AutoplayBot::Style());
    if (!m_checking)
    {
        return;
    }
    m_checking = false;
    m_current.won = ChallengeControl::GetConditions().GetEvaluation() == ChallengeControl::kPassed;
    if (!m_current.won)
    {
        m_current.why = DescribeConditions();
    }
    DEBUG_LOG("RoundCheck> %s", m_current.Describe().c_str());
    m_outcomes.push_back(m_current);
    // A lost round moves the list on as well, so a loss is not played again. The bonus round has
    // returned above and leaves m_next as it was.
    ++m_next;
    if (m_next >= m_rounds.size())
    {
        Stop(nullptr);
    }
}

int RoundCheck::Finish(int exitCode)
{
    if (s_check == nullptr)
    {
        return exitCode;
    }
    const RoundCheck& check = *s_check;
    int passed = 0;
    for (const RoundOutcome& outcome : check.m_outcomes)
    {
        std::printf("%s\n", outcome.Describe().c_str());
        passed += outcome.Passed() ? 1 : 0;
    }
    // The total is the length of the list, not of the outcomes: a run stopped after 12 of 40
    // rounds is still measured against 40.
    const int total = int(check.m_rounds.size());
    std::printf("%d of %d rounds won\n", passed, total);
    std::fflush(stdout);
    // Without the test for a total above 0, an empty list would pass as 0 of 0.
    const bool allPassed = !check.m_stopped && passed == total && total > 0;
    delete s_check;
    s_check = nullptr;
    // A failed check turns exit code 0 into 1 but keeps a non-zero code, so an earlier error stays
    // visible.
    return allPassed ? exitCode : (exitCode != 0 ? exitCode : 1);
}
} // namespace Pulpstrike
