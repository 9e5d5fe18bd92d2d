// The chapter map: showing it, its state machine, the spin, the choice and the act change.
#include "game/challengemode/challengeuimap.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/soundmanager.h"
#include "engine/sound/vellumsound.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/uievent.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengetier.h"
#include "game/challengemode/challengetype.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/entities/splatpool.h"
#include "game/hud/componenttextvalue.h"
#include "game/sound/gamesound.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Pulpstrike
{
using Vellum::AsciiString;
using Vellum::Component;

namespace
{
// Runs the chapter map as a state machine driven by fixed steps, in which most states wait for a
// named screen animation to end. Show picks the entrance: the opening, an act change, or a plain
// return. The intro then leads either to a spin that settles on the tier's challenges or directly
// to the last result, and both end in kStateWaiting. There a node press goes through OnNodePressed
// to Select, which starts the exit and tells the controller. The tier is read from the controller
// at each use, so the order of calls around SelectChallenge matters.
constexpr const char* kScreenName = "inGameChallengeMapScreen";
constexpr const char* kSpinSound = "slot_spin_lp";
constexpr const char* kFinaleKey = "QV_MOXY_FINALE";

// Straight to the effect player: the screens between challenges are heard while play's effects are held back.
Vellum::VellumSound* PlayMapSound(const char* name)
{
    DEBUG_LOG("ChallengeUIMap> plays %s", name);
    if (gameWork.gameSound == nullptr)
    {
        return nullptr;
    }
    return gameWork.gameSound->PlayEffect(name, 1.0f, 1.0f, SoundFinishedCallback(), 0.0f);
}

void Play(Component* component, const char* animation, bool withChildren = true)
{
    if (component != nullptr)
    {
        component->PlayAnimation(AsciiString(animation), withChildren);
    }
}

bool IsPlaying(Component* component, const char* animation, bool withChildren = true)
{
    // A missing component counts as not playing, so a state that waits for its animation moves on
    // instead of hanging.
    return component != nullptr && component->IsAnimationPlaying(AsciiString(animation), withChildren);
}

void Enable(Component* component, bool enabled)
{
    if (component != nullptr)
    {
        component->SetEnabled(enabled);
    }
}

void EnableInput(Component* component, bool enabled)
{
    if (component != nullptr)
    {
        component->SetInputEnabled(enabled);
    }
}

// The node index (0-based) of a component named "adventureNode_<n>", or -1.
int NodeIndexOf(Component* node)
{
    static constexpr char kPrefix[] = "adventureNode_";
    if (node == nullptr)
    {
        return -1;
    }
    const char* id = node->GetId().c_str();
    if (id == nullptr || std::strncmp(id, kPrefix, sizeof(kPrefix) - 1) != 0)
    {
        return -1;
    }
    char* end = nullptr;
    const long n = std::strtol(id + sizeof(kPrefix) - 1, &end, 10);
    // Accepts only a whole number within the node range after the prefix: "adventureNode_3" gives
    // 2, while "adventureNode_", "adventureNode_2x" and "adventureNode_0" all give -1.
    if (end == id + sizeof(kPrefix) - 1 || *end != '\0' || n < 1 || n > ChallengeUIMap::kNodeCount)
    {
        return -1;
    }
    return int(n) - 1;
}
} // namespace

ChallengeUIMap::~ChallengeUIMap()
{
    if (m_screen != nullptr)
    {
        m_screen->SetEnabled(false);
        m_screen->Reset();
        // The second call leaves the screen disabled whatever Reset does to that setting.
        m_screen->SetEnabled(false);
    }
    StopSpinSound();
}

// ---- components ----

Component* ChallengeUIMap::Find(const char* path) const
{
    // By the path's characters: the spin looks its nodes up every frame without making strings.
    return m_screen != nullptr && path[0] != '\0' ? Component::GetComponentByPath(m_screen, path) : nullptr;
}

// Takes formats with one or two numbers: snprintf ignores surplus arguments, so a path with a
// single %d simply leaves b unused. A path longer than 95 characters would be cut and then not
// found.
Component* ChallengeUIMap::Find(const char* format, int a, int b) const
{
    char path[96];
    std::snprintf(path, sizeof(path), format, a, b);
    return Find(path);
}

// The name is written into the caller's buffer, and the returned pointer is valid only as long as
// that buffer. The prefix has 16 characters and an int at most 11, so 28 with the terminator
// always fit in 32.
const char* ChallengeUIMap::MoveAnimation(int act, char (&name)[32])
{
    std::snprintf(name, sizeof(name), "animate_trigger_%d", act);
    return name;
}

Component* ChallengeUIMap::Node(int n) const
{
    return Find("challengeContainer.spinner.adventureNode_%d", n);
}

Component* ChallengeUIMap::BonusNode() const
{
    return Find("bossChallengeContainer.spinner.adventureNode_1");
}

void ChallengeUIMap::PlayOn(const char* path, const char* animation, bool withChildren)
{
    // A path without characters means the screen itself, which Find cannot return, as it answers
    // such a path with null.
    Play(path[0] == '\0' ? m_screen : Find(path), animation, withChildren);
}

bool ChallengeUIMap::Plays(const char* path, const char* animation) const
{
    return IsPlaying(Find(path), animation);
}

bool ChallengeUIMap::RootPlays(const char* animation) const
{
    return IsPlaying(m_screen, animation);
}

// Moves only the position within the icon sheet; the cell size was set once in Init for the nodes
// and the map's icons.
void ChallengeUIMap::ShowIcon(Component* icon, const ChallengeInfo* challenge)
{
    if (icon != nullptr && challenge != nullptr)
    {
        icon->SetProperty<Vector2>(AsciiString("texCoordPos"), challenge->GetIconTexCoordPos());
    }
}

// ---- the tier ----

const ChallengeInfo* ChallengeUIMap::SelectedChallenge(int index) const
{
    ChallengeTier* tier = m_controller != nullptr ? m_controller->GetCurrentTier() : nullptr;
    if (tier == nullptr || index < 0 || index >= tier->GetRoundsToComplete())
    {
        return nullptr;
    }
    const ChallengeTier::Selection* selection = tier->GetSelection(index);
    return selection != nullptr ? selection->challenge : nullptr;
}

// Gives 0 for a challenge not yet played, but also for an index out of range or a missing tier. A
// caller that takes 0 as "open to choose" must check the index separately, as Select does through
// SelectedChallenge.
int ChallengeUIMap::SelectedResult(int index) const
{
    ChallengeTier* tier = m_controller != nullptr ? m_controller->GetCurrentTier() : nullptr;
    if (tier == nullptr || index < 0 || index >= tier->GetRoundsToComplete())
    {
        return 0;
    }
    const ChallengeTier::Selection* selection = tier->GetSelection(index);
    return selection != nullptr ? selection->result : 0;
}

int ChallengeUIMap::SelectedCount() const
{
    ChallengeTier* tier = m_controller != nullptr ? m_controller->GetCurrentTier() : nullptr;
    if (tier == nullptr)
    {
        return 0;
    }
    const int rounds = tier->GetRoundsToComplete();
    // Keeps the count between 0 and kNodeCount, so loops over it never ask for a node the screen
    // does not have: 2 rounds give 2, a negative number gives 0.
    return rounds < kNodeCount ? (rounds > 0 ? rounds : 0) : kNodeCount;
}

// Counts from 0, while the act numbers in component and animation names count from 1, so callers
// add 1 when they build a name.
int ChallengeUIMap::CurrentPosition() const
{
    ChallengeTier* tier = m_controller != nullptr ? m_controller->GetCurrentTier() : nullptr;
    return tier != nullptr ? tier->GetTierIndex() : 0;
}

// Exactly one of the two containers is enabled, depending on the current tier. It has to be called
// again after the controller changes tier, as the end of the act change does.
void ChallengeUIMap::SetContainers()
{
    const bool bonus = m_controller != nullptr && m_controller->IsBonusTier();
    Enable(Find("challengeContainer"), !bonus);
    Enable(Find("bossChallengeContainer"), bonus);
    // A tier of fewer rounds than nodes shows only its own.
    const int count = SelectedCount();
    for (int n = 1; n <= kNodeCount; ++n)
    {
        Enable(Node(n), n <= count);
    }
}

void ChallengeUIMap::SetActLabel(int position)
{
    Component* label = Find("@actContainer.actLabel");
    if (label == nullptr)
    {
        return;
    }
    // Positions 0 to 2 are shown as the numbers 1 to 3 through a value component; from 3 on the
    // label gets the finale's text key, which needs the plain text type. A label of the wrong type
    // is left unchanged.
    if (position > 2)
    {
        if (auto* text = label->Cast<Vellum::ComponentText>())
        {
            text->SetText(AsciiString(kFinaleKey));
        }
    }
    else if (auto* value = label->Cast<ComponentTextValue>())
    {
        value->SetValue(position + 1);
    }
}

// Stops the loop before handing the instance back, then forgets it, so a second call does nothing.
void ChallengeUIMap::StopSpinSound()
{
    if (m_spinSound != nullptr && gameWork.gameSound != nullptr)
    {
        m_spinSound->Stop(0.1f);
        gameWork.gameSound->Release(m_spinSound, kSpinSound);
    }
    // Without the effect player its channels, this instance with them, are gone already.
    m_spinSound = nullptr;
}

// ---- the interface ----

void ChallengeUIMap::Init(ChallengeControl* controller)
{
    m_stateTime = 0.0f;
    m_screen = nullptr;
    if (gameWork.screenCache != nullptr)
    {
        m_screen = gameWork.screenCache->AcquireScreen(kScreenName, false);
    }
    if (m_screen == nullptr)
    {
        DEBUG_LOG("ChallengeUIMap::Init> no screen \"%s\": the map shows nothing", kScreenName);
    }
    m_firstShow = true;
    m_controller = controller;
    // Stays -1 until Select accepts a press.
    m_selectedChallenge = -1;
    if (m_screen != nullptr)
    {
        // It runs while the game is paused (the manager's mask is 2 then).
        m_screen->SetProperty<int>(AsciiString("updateMask"), 1);
    }

    const Vector2 cell = GetIconCellSize();
    const AsciiString cellSize("texCoordSize");
    auto bind = [this](Component* node)
    {
        auto* pressed = dynamic_cast<Vellum::UIEvent2<Component*, bool&>*>(
            node->GetEvent(AsciiString("OnButtonPressed")));
        if (pressed != nullptr)
        {
            // Clearing first leaves this map as the event's one listener, so a second Init on the
            // same screen does not make one press arrive twice.
            pressed->GetListeners().Clear();
            pressed->Add(this, &ChallengeUIMap::OnNodePressed);
        }
    };
    for (int n = 1; n <= kNodeCount; ++n)
    {
        if (Component* node = Node(n))
        {
            node->SetProperty<Vector2>(cellSize, cell);
            bind(node);
            // Nodes stay closed to input until SettleIcons or MarkResult opens them.
            node->SetInputEnabled(false);
        }
    }
    for (int a = 1; a <= kActCount; ++a)
    {
        for (int c = 1; c <= kNodeCount; ++c)
        {
            if (Component* icon = Find("@map.challenge_%d_%d.challenge", a, c))
            {
                icon->SetProperty<Vector2>(cellSize, cell);
            }
        }
    }
    if (Component* node = BonusNode())
    {
        node->SetProperty<Vector2>(cellSize, cell);
        bind(node);
    }
    // Marks show only results, and only the current tier's container shows.
    HideResultMarkers();
    for (int a = 1; a <= kActCount; ++a)
    {
        for (int c = 1; c <= kNodeCount; ++c)
        {
            Enable(Find("progressUIContainer.map.challenge_%d_%d.pass", a, c), false);
            Enable(Find("progressUIContainer.map.challenge_%d_%d.fail", a, c), false);
        }
    }
    SetContainers();
}

void ChallengeUIMap::Show()
{
    // The map is a menu of its own: the juice of what was cut before it (on the mode choice, in the last
    // round) does not stay on it.
    ClearAllSplats();
    if (m_screen != nullptr)
    {
        m_screen->SetEnabled(true);
        // Stopped before the entrance is chosen, so that no animation from the last visit, such as
        // "animate_out", is still running when the states test for their own.
        m_screen->StopAllAnimations(true);
    }
    Enable(Find("progressUIContainer"), true);
    Enable(Find("challengeContainer"), true);
    UpdateSpinPending();
    // This is the number of the act being left, with 0 when there is none. After the tier at
    // position 0 is completed it is 1: act1 disappears, act2 appears and the label shows 2. On the
    // first show act0 stands for no act, act1 appears and the label shows 1.
    const int act = m_firstShow ? 0 : CurrentPosition() + 1;
    const int count = SelectedCount();
    for (int i = 0; i < count; ++i)
    {
        // Every node of the tier is shut during the entrance, including those already played;
        // MarkResult later opens only the ones without a result.
        EnableInput(Node(i + 1), false);
    }
    for (int n = 1; n <= kNodeCount; ++n)
    {
        Enable(Node(n), n <= count);
    }
    if (m_spinPending)
    {
        PlayOn("progressUIContainer", "animate_reset");
        Play(Find("progressUIContainer.map.act%d", act), "animate_disappear");
        Play(Find("progressUIContainer.map.act%d", act + 1), "animate_appear");
        SetActLabel(act);
    }
    // The first show is tested before the pending spin, because the first round sets both, and the
    // opening must win over the act change.
    if (m_firstShow)
    {
        PlayOn("", "start_game");
        m_state = kStateOpening;
    }
    else if (m_spinPending)
    {
        PlayOn("", "act_change");
        m_state = kStateActChange;
    }
    else
    {
        PlayOn("", "animate_in");
        PlayOn("", "map_in");
        m_state = kStateIntro;
    }
    m_firstShow = false;
    m_stateTime = 0.0f;
}

void ChallengeUIMap::Hide()
{
    Enable(m_screen, false);
}

// Valid only once a node has been chosen. Show does not clear the value, so after a return to the
// map it still names the previous choice until the next press.
int ChallengeUIMap::GetSelectedChallenge() const
{
    DEBUG_ASSERT_MSG(m_selectedChallenge >= 0, "Challenge not selected!!!");
    return m_selectedChallenge;
}

bool ChallengeUIMap::Select(int index)
{
    // All three conditions must hold: the map is waiting, the index names a challenge of the tier,
    // and that challenge has not been played.
    if (m_state != kStateWaiting || SelectedChallenge(index) == nullptr || SelectedResult(index) != 0)
    {
        return false;
    }
    PlayMapSound("button-press");
    // Moves the state to kStateLeaving, so a further press fails the test above. The index is
    // stored before the controller is called, so a controller that asks for it during that call
    // gets the new one.
    AnimateOut();
    m_selectedChallenge = index;
    if (m_controller != nullptr)
    {
        m_controller->SelectChallenge(true, false);
    }
    return true;
}

void ChallengeUIMap::OnNodePressed(Component* node, bool& handled)
{
    const int index = NodeIndexOf(node);
    handled = index >= 0 && Select(index);
    if (handled)
    {
        // The pressed node takes no second press (the bonus node answers as node 1).
        EnableInput(Node(index + 1), false);
        EnableInput(node, false);
    }
}

// ---- the state machine ----

void ChallengeUIMap::UpdateSpinPending()
{
    ChallengeTier* tier = m_controller != nullptr ? m_controller->GetCurrentTier() : nullptr;
    // A spin is due when new challenges have to be presented: after a completed tier or in the
    // first round of a run. Show stores the answer because the controller may move to the next
    // tier during the act change, after which the same question could give another result.
    m_spinPending =
        (tier != nullptr && tier->IsComplete()) || (m_controller != nullptr && m_controller->IsFirstRound());
}

void ChallengeUIMap::Update()
{
    m_spinTime += kStep;
    const float before = m_stateTime;
    m_stateTime += kStep;
    switch (m_state)
    {
    case kStateOpening:
        if (!RootPlays("start_game"))
        {
            m_stateTime = 0.0f;
            m_state = kStateIntro;
            PlayOn("", "animate_in");
        }
        break;
    case kStateActChange:
    {
        // True on the one step that crosses the mark, without needing a flag. For a mark at 1.00
        // s, the step from 0.99 to 1.007 fires and the next one, starting at 1.007, does not.
        const bool revealNow = before < kRevealTime && kRevealTime <= m_stateTime;
        if (revealNow)
        {
            MarkResult();
        }
        if (before < kActSoundTime && kActSoundTime <= m_stateTime && m_controller != nullptr &&
            m_controller->IsActMusicStarted() && !m_controller->IsBonusTier())
        {
            Vellum::SoundManager::GetInstance()->StopMusic();
            PlayMapSound("act-change");
        }
        if (!RootPlays("act_change"))
        {
            // An act change shorter than the reveal (a damaged screen) still shows the result.
            if (m_stateTime < kRevealTime && !revealNow)
            {
                MarkResult();
            }
            m_stateTime = 0.0f;
            m_state = kStateIntro;
            HideResultMarkers();
            // Comes after the result was revealed, since MarkResult needs the finished tier, and
            // before SetContainers, which reads the tier as SelectChallenge leaves it.
            SetupBonusTier();
            if (m_controller != nullptr)
            {
                m_controller->SetActMusicStarted(false);
            }
            SetContainers();
            PlayOn("", "animate_in");
        }
        break;
    }
    case kStateIntro:
        if (!RootPlays("animate_in") && !RootPlays("start_game") && !RootPlays("act_change"))
        {
            AfterIntro();
        }
        break;
    case kStateMoving:
        // The character's move to the tier's act; the screen keeps it short.
        char move[32];
        if (!Plays("progressUIContainer.map.moxyMap", MoveAnimation(CurrentPosition() + 1, move)))
        {
            StartSpinOrWait();
        }
        break;
    case kStateSpinning:
        UpdateSpin();
        break;
    case kStateBonusSpinning:
        UpdateBonusSpin();
        break;
    case kStateLeaving:
        // The bonus tier does not wait for the exit animation and counts as left on the first
        // step.
        if (!Plays("progressUIContainer", "animate_out") ||
            (m_controller != nullptr && m_controller->IsBonusTier()))
        {
            m_state = kStateLeft;
        }
        break;
    // The waiting state changes only through Select, and the left state only through the next
    // Show, so neither needs work per step.
    default:
        break;
    }
}

void ChallengeUIMap::UpdateSpin()
{
    if (Find("progressUIContainer.map") != nullptr)
    {
        for (int n = 1; n <= kNodeCount; ++n)
        {
            Component* node = Node(n);
            if (node == nullptr)
            {
                break;
            }
            // A node takes a new icon only when none of these runs on the node itself, so the
            // length of "animate_delay" sets how fast the icons change. The icons drawn here are
            // just for show; SettleIcons replaces them with the tier's real challenges.
            if (IsPlaying(node, "animate_reset_in", false) || IsPlaying(node, "animate_delay", false) ||
                IsPlaying(node, "animate_stop", false))
            {
                continue;
            }
            // Asked once a spin: without an effect player (or a free channel) there is no loop to hold, and
            // asking again at every node would log the request over and over.
            if (!m_spinSoundAsked && m_spinTime < kSpinTime)
            {
                m_spinSoundAsked = true;
                m_spinSound = PlayMapSound(kSpinSound);
            }
            node->SetProperty<Vector2>(AsciiString("texCoordPos"), GetIconCell(GetRandomShownTypeIcon()));
            Play(node, "animate_delay");
        }
    }
    if (m_spinTime > kSpinTime)
    {
        StopSpinSound();
        SettleIcons(false);
        WaitForChoice();
    }
}

// The bonus node gets no changing icons; the map just waits as long as a regular spin would take.
void ChallengeUIMap::UpdateBonusSpin()
{
    if (m_spinTime > kSpinTime)
    {
        SettleIcons(true);
        WaitForChoice();
    }
}

// Shows the tier's actual challenges on the nodes and on the progress map, whose icons are named
// by act and node: the first challenge at position 1 goes to challenge_2_1. Regular nodes open for
// input here, while the bonus node is opened by WaitForChoice.
void ChallengeUIMap::SettleIcons(bool bonus)
{
    const int act = CurrentPosition() + 1;
    const int count = SelectedCount();
    for (int i = 0; i < count; ++i)
    {
        const ChallengeInfo* challenge = SelectedChallenge(i);
        const int c = i + 1;
        if (bonus)
        {
            ShowIcon(Find("bossChallengeContainer.spinner.adventureNode_%d", c), challenge);
        }
        else
        {
            ShowIcon(Node(c), challenge);
            EnableInput(Node(c), true);
        }
        Component* icon = Find("progressUIContainer.map.challenge_%d_%d.challenge", act, c);
        ShowIcon(icon, challenge);
        Play(icon, "animate_appear", false);
    }
}

void ChallengeUIMap::AfterIntro()
{
    m_spinTime = 0.0f;
    Component* map = Find("progressUIContainer.map");
    // Before a spin the character first moves to the act. If the map or the character is missing,
    // that step is left out and the spin starts at once.
    if (m_spinPending && map != nullptr)
    {
        PlayOn("progressUIContainer", "animate_reset");
        if (Component* character = map->GetComponent(AsciiString("moxyMap")))
        {
            char move[32];
            Play(character, MoveAnimation(CurrentPosition() + 1, move));
            m_state = kStateMoving;
            return;
        }
    }
    StartSpinOrWait();
}

// Without a pending spin the player is returning within a tier, so the last result is marked now.
// With one, a finished tier's result was already revealed during the act change.
void ChallengeUIMap::StartSpinOrWait()
{
    m_spinTime = 0.0f;
    if (m_spinPending)
    {
        StartSpin();
        return;
    }
    MarkResult();
    WaitForChoice();
}

void ChallengeUIMap::StartSpin()
{
    m_spinTime = 0.0f;
    m_stateTime = 0.0f;
    m_state = m_controller != nullptr && m_controller->IsBonusTier() ? kStateBonusSpinning : kStateSpinning;
    m_spinSoundAsked = false;
    for (int n = 1; n <= kNodeCount; ++n)
    {
        if (Component* node = Node(n))
        {
            // Stopping the nodes' animations lets UpdateSpin give each of them a new icon on its
            // first step.
            node->StopAllAnimations(true);
        }
    }
}

void ChallengeUIMap::WaitForChoice()
{
    m_spinTime = 0.0f;
    m_stateTime = 0.0f;
    m_state = kStateWaiting;
    // The bonus tier's one node is the only way on from its map: it takes a press whenever the map waits for
    // one (the screen loads it shut, as the regular nodes, which open as they settle or show their results).
    if (m_controller != nullptr && m_controller->IsBonusTier() && SelectedResult(0) == 0)
    {
        EnableInput(BonusNode(), true);
    }
}

void ChallengeUIMap::AnimateOut()
{
    // Resets the spin clock only; the choice itself is stored by Select after this call.
    m_spinTime = 0.0f;
    PlayOn("", "animate_out");
    m_state = kStateLeaving;
    m_stateTime = 0.0f;
}

// Reveals the last played challenge on its node and on the progress map, then opens the nodes
// still to be played. For index 1 passed at position 0, it enables adventureNodePass_2 and
// challenge_1_2.pass.
void ChallengeUIMap::MarkResult()
{
    ChallengeTier* tier = m_controller != nullptr ? m_controller->GetCurrentTier() : nullptr;
    if (tier == nullptr)
    {
        return;
    }
    const int index = tier->GetSelectedIndex();
    // The index may be negative when nothing is selected; SelectedResult answers 0 for that, and
    // the range is tested again below before it is used for names.
    const int result = SelectedResult(index);
    // Only a played challenge is revealed: a tier that has not played one yet has nothing to show.
    if (index >= 0 && index < SelectedCount() && result != 0)
    {
        const int c = index + 1;
        Play(Node(c), "animate_trigger");
        const bool passed = result == ChallengeControl::kPassed;
        PlayMapSound(passed ? "challenge-tick" : "gank");
        Component* marker = Find(passed ? "challengeContainer.spinner.adventureNodePass_%d"
                                        : "challengeContainer.spinner.adventureNodeFail_%d",
                                 c);
        Enable(marker, true);
        Play(marker, "animate_trigger");
        Component* progress = Find(passed ? "progressUIContainer.map.challenge_%d_%d.pass"
                                          : "progressUIContainer.map.challenge_%d_%d.fail",
                                   CurrentPosition() + 1, c);
        Enable(progress, true);
        Play(progress, "animate_trigger");
    }
    const int count = SelectedCount();
    for (int i = 0; i < count; ++i)
    {
        // Played nodes get no input here and so remain shut, as Show left them.
        if (SelectedResult(i) == 0)
        {
            EnableInput(Node(i + 1), true);
        }
    }
}

// Clears only the markers on the nodes, which the next tier uses again. The pass and fail marks on
// the progress map belong to their act and stay as a record of the run.
void ChallengeUIMap::HideResultMarkers()
{
    for (int n = 1; n <= kNodeCount; ++n)
    {
        for (const char* format : {"challengeContainer.spinner.adventureNodePass_%d",
                                   "challengeContainer.spinner.adventureNodeFail_%d"})
        {
            if (Component* marker = Find(format, n))
            {
                marker->SetEnabled(false);
                marker->StopAllAnimations(true);
            }
        }
    }
}

// Runs at the end of every act change, not just before the bonus round: the call to the controller
// is made for any tier, and only the container and icon depend on whether the tier is now the
// bonus one.
void ChallengeUIMap::SetupBonusTier()
{
    if (m_controller == nullptr)
    {
        return;
    }
    m_controller->SelectChallenge(false, false);
    const bool bonus = m_controller->IsBonusTier();
    Enable(Find("bossChallengeContainer"), bonus);
    if (bonus)
    {
        ShowIcon(BonusNode(), SelectedChallenge(0));
    }
}
} // namespace Pulpstrike
