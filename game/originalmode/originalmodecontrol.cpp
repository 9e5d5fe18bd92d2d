// The classic mode's controller: its states, misses, magic beans, combos and resume.
#include "game/originalmode/originalmodecontrol.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/types/asciistring.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/components/componentscore.h"
#include "game/controls/misscontrol.h"
#include "game/core/gamehelpers.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/slashentity.h"
#include "game/hud/componenttextvalue.h"
#include "game/modes/gamescore.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/beanlifeeffect.h"
#include "game/originalmode/originalhudpopups.h"
#include "game/originalmode/originalmodeinfo.h"
#include "game/save/savedata.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"
#include "game/sound/vomanager.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
using Vellum::AsciiString;

// Runs one classic game as a chain of states: intro, playing, game over, results, finished. Start
// binds the screen, Update moves on when an animation ends or the misses run out, and game events
// such as misses, cut beans and combos come in through their own methods. The miss count links
// them: CountMiss raises it, GrantExtraLife lowers it and Update ends the game above 2. SaveState
// writes the progress, and RestoreState runs Start and then enters the saved state again.
const AsciiString& Name(int which)
{
    // The entries follow the order of the enum below, whose values index them without a range
    // check: kScoreText is 8 and gives "score.text". A new name needs the same place in both.
    static const AsciiString s_names[] = {"gameStartContainer", "gameOverContainer", "intro",         "game_over",
                                          "game_over_real",     "animate_out",       "in",            "out",
                                          "score.text",         "score.bestScoreText", "unbeaten",    "beaten",
                                          "@popups",            "animate_trigger",   "comboValue"};
    return s_names[which];
}
enum
{
    kStartContainer,
    kOverContainer,
    kIntro,
    kGameOver,
    kGameOverReal,
    kAnimateOut,
    kIn,
    kOut,
    kScoreText,
    kBestScoreText,
    kUnbeaten,
    kBeaten,
    kPopupsName,
    kAnimateTrigger,
    kComboValue,
};

// The hash is worked out once, but the type is looked up on each call. Callers take a negative
// result as no bean type.
int BeanType()
{
    static const Vellum::u32 s_bean = Vellum::HashStringNoCase("bean");
    return FruitTypeFromName(s_bean, false);
}

bool IsBean(const Fruit* fruit)
{
    const int bean = BeanType();
    // The test for bean >= 0 keeps a failed lookup from matching a fruit whose type is negative
    // too.
    return fruit != nullptr && bean >= 0 && fruit->GetFruitType() == bean;
}

void PlayEffect(const char* name, float levelWeight)
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name, levelWeight, 1.0f, SoundFinishedCallback(), 1.0f);
    }
}

void StartParticles(const char* name, const Vector3& position)
{
    ParticleManager& particles = ParticleManager::GetInstance();
    if (!particles.IsLoaded())
    {
        return;
    }
    // No pointer to the emitter is kept, so it is placed once here and not followed or released by
    // this class.
    if (EmitterInstance* emitter = particles.CreateEmitter(Vellum::HashStringNoCase(name), nullptr, false))
    {
        emitter->m_position = position;
    }
}

void CountStat(const char* name, Vellum::s32 amount, bool lifetime)
{
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->AddStat(name, Vellum::HashStringNoCase(name), amount, lifetime, true);
    }
}

// Gives 0 without save data as well, so a caller that writes after seeing 0 has to test saveData
// itself.
int GameStat(const char* name)
{
    return gameWork.saveData != nullptr ? gameWork.saveData->GetStat(name) : 0;
}

// Every live, launched whole bean.
template <typename Visit> void ForEachBean(Visit&& visit)
{
    const int bean = BeanType();
    ActorManager* actors = ActorManager::GetInstance();
    if (bean < 0 || actors == nullptr)
    {
        return;
    }
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeFruit, it); e != nullptr; e = actors->GetNext(kEntityTypeFruit, it))
    {
        Fruit* fruit = static_cast<Fruit*>(e);
        if ((fruit->m_flags & Entity::FLAG_DEAD) == 0 && fruit->GetFruitType() == bean && !fruit->m_isPiece &&
            fruit->HasLaunched())
        {
            visit(fruit);
        }
    }
}
BaseModeControl* MakeOriginalModeControl()
{
    return new OriginalModeControl;
}

// The classic mode's maker, registered for CreateModeControl before main runs.
const bool s_registered = RegisterModeControl(0, &MakeOriginalModeControl);
} // namespace

// Null when there is no controller, when the mode is not 0 or when the object is of another class.
OriginalModeControl* GetOriginalModeControl()
{
    BaseModeControl* control = GetModeControl();
    return control != nullptr && control->GetGameMode() == 0 ? dynamic_cast<OriginalModeControl*>(control) : nullptr;
}

OriginalModeControl::OriginalModeControl()
{
    Init();
}

OriginalModeControl::~OriginalModeControl()
{
    if (m_screen != nullptr)
    {
        // The screen comes from the screen cache, so it is hidden and reset here, not deleted.
        m_screen->SetEnabled(false);
        m_screen->Reset();
    }
    ReleaseBeanLoop();
}

// Resets the game's counters and latches but leaves the screen and pop-ups alone. The loop sound
// pointer is dropped without a release, so a loop still held must go through ReleaseBeanLoop
// first.
void OriginalModeControl::Init()
{
    m_beansSpawned = 0;
    m_bestBeaten = false;
    m_misses = 0;
    m_beanLoopSound = nullptr;
    m_state = kStateIntro;
    m_nextBeanWave = 0;
    m_survivalAwarded = false;
    m_gameOverBegun = false;
}

Vellum::Component* OriginalModeControl::Child(const char* path) const
{
    return m_screen != nullptr ? m_screen->GetComponent(AsciiString(path)) : nullptr;
}

// Crosses are numbered from 1 here, while m_crossPositions starts at 0. A number outside 1 to
// kMaxMisses gives null, which callers treat as nothing to show.
Vellum::Component* OriginalModeControl::Counter(int cross) const
{
    if (cross < 1 || cross > kMaxMisses)
    {
        return nullptr;
    }
    char path[32];
    std::snprintf(path, sizeof(path), "misscounters.cross%d", cross);
    return Child(path);
}

Vellum::Component* OriginalModeControl::Start()
{
    // A second Start keeps the screen already held.
    if (m_screen == nullptr && gameWork.screenCache != nullptr)
    {
        m_screen = gameWork.screenCache->AcquireScreen(kScreenName, true);
    }
    if (m_screen != nullptr)
    {
        // Updated only while the game runs: the UI's mask is 2 while paused.
        m_screen->SetProperty<int>("updateMask", 1);
    }
    // Needs the screen, because Child finds nothing without it; the pop-ups are then built with
    // every pointer null.
    m_popups = std::make_unique<OriginalHudPopups>(Child(Name(kPopupsName).c_str()));
    for (int hidden : {kStartContainer, kOverContainer})
    {
        if (Vellum::Component* container = Child(Name(hidden).c_str()))
        {
            container->SetEnabled(false);
        }
    }
    MusicPlayer::GetInstance().Play("background");
    m_state = kStateIntro;
    // Must come before BeginIntro: without intro art that goes straight to BeginPlay, which
    // measures the marker positions ShowCounters would otherwise overwrite.
    ShowCounters();
    BeginIntro();
    return m_screen;
}

void OriginalModeControl::ShowCounters()
{
    m_lastComboSound = nullptr;
    for (int i = 1; i <= kMaxMisses; ++i)
    {
        if (Vellum::Component* counter = Counter(i))
        {
            counter->SetEnabled(true);
            counter->m_onAnimationFinishedEvent.GetListeners().Clear();
            counter->PlayAnimation(Name(kIn), true);
        }
        // A stand-by position, the top right corner in centred coordinates with y up, until
        // BeginPlay measures the real one.
        m_crossPositions[i - 1] = Vector3(GetScreenWidth() * 0.5f, GetScreenHeight() * 0.5f, 0.0f);
    }
    if (Vellum::Component* best = Child(Name(kBestScoreText).c_str()))
    {
        if (ComponentTextValue* text = best->Cast<ComponentTextValue>())
        {
            text->SetValue(GetHighScore());
        }
        best->StopAllAnimations(true);
        best->PlayAnimation(Name(kUnbeaten), true);
    }
}

// Without a start container the intro is skipped and play begins at once. The play time is zeroed
// only when the intro is shown.
void OriginalModeControl::BeginIntro()
{
    m_state = kStateIntro;
    if (Vellum::Component* intro = Child(Name(kStartContainer).c_str()))
    {
        m_playTime = 0.0f;
        intro->SetEnabled(true);
        intro->PlayAnimation(Name(kIntro), true);
        return;
    }
    BeginPlay();
}

// Turns a UI position (pixels, y down from the top) into game coordinates with the origin at the
// screen's centre and y up. The point taken is a fifth of the component's size in from its
// position. After scaling, y = 0 becomes plus half the screen height, and y = full height becomes
// minus half.
Vector3 OriginalModeControl::CentredPosition(Vellum::Component* component)
{
    Vellum::ComponentVisual* visual = component != nullptr ? component->Cast<Vellum::ComponentVisual>() : nullptr;
    if (visual == nullptr)
    {
        return Vector3(0.0f, 0.0f, 0.0f);
    }
    const Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    // Falls back to kScreenHeight, a scale of 1, without a UI manager or with a height of 0, which
    // would otherwise be a divisor. A UI twice as high gives a scale of 0.5.
    const float pixelsHigh = ui != nullptr && ui->GetScreenSize().y > 0.0f ? ui->GetScreenSize().y : kScreenHeight;
    Vector3 at = (visual->GetWorldPosition() + Vector3(0.2f * visual->GetWidth(), 0.2f * visual->GetHeight(), 0.0f)) *
                 (kScreenHeight / pixelsHigh);
    at.x -= GetScreenWidth() * 0.5f;
    at.y = GetScreenHeight() * 0.5f - at.y;
    at.z = 0.0f;
    return at;
}

void OriginalModeControl::BeginPlay()
{
    m_state = kStatePlaying;
    if (Vellum::Component* intro = Child(Name(kStartContainer).c_str()))
    {
        intro->SetEnabled(false);
    }
    // Measured once the intro is over; OnFruitSliced uses these points as the targets of the
    // flying life.
    for (int i = 1; i <= kMaxMisses; ++i)
    {
        if (Vellum::Component* counter = Counter(i))
        {
            m_crossPositions[i - 1] = CentredPosition(counter);
        }
    }
}

// Speed grows with the square of the game time: the gain over dtStart at 20 s is four times the
// gain at 10 s. Outside play the scale is 1.
float OriginalModeControl::GetDtScale() const
{
    if (m_state != kStatePlaying)
    {
        return 1.0f;
    }
    const float t = gameWork.gameTime;
    return OriginalModeInfo::dtStart + OriginalModeInfo::dtIncrease * t * t;
}

void OriginalModeControl::UpdateHud(float dt)
{
    if (m_popups != nullptr)
    {
        m_popups->Arrange(dt);
    }
}

void OriginalModeControl::Update(float dt)
{
    // Without a screen neither the state nor the play time moves.
    if (m_screen == nullptr)
    {
        return;
    }
    BaseModeControl::Update(dt);
    m_playTime += dt;
    if (m_beanEffect != nullptr)
    {
        m_beanEffect->Update();
        // Dropped in the same update that reaches the end; destroying the effect releases its
        // trail.
        if (m_beanEffect->IsFinished())
        {
            m_beanEffect.reset();
        }
    }
    // Runs in every state, so the loop also ends once the beans are gone after the game.
    UpdateBeanLoop();
    switch (m_state)
    {
    case kStateIntro:
    {
        Vellum::Component* intro = Child(Name(kStartContainer).c_str());
        // Missing art counts as a finished animation, so the state can't get stuck waiting for it.
        if (intro == nullptr || !intro->IsAnimationPlaying(Name(kIntro), true))
        {
            BeginPlay();
        }
        break;
    }
    case kStatePlaying:
    {
        Vellum::Component* scoreText = Child(Name(kScoreText).c_str());
        ComponentScore* counting = scoreText != nullptr ? scoreText->Cast<ComponentScore>() : nullptr;
        // Follows the number on the screen, which may still be counting up, and not the real
        // score, so that the best score label rises together with it.
        const int shown = counting != nullptr ? int(counting->GetDisplayedScore()) : gameWork.score;
        if (shown > GetHighScore())
        {
            ShowBestScore(shown);
        }
        // The latch makes this count once a game, in the first update past the limit.
        if (!m_survivalAwarded && gameWork.gameTime > kSurvivalSeconds)
        {
            CountStat("survive_90secs", 1, false);
            m_survivalAwarded = true;
        }
        const int forced = gameWork.developerResult;
        // A forced result of 2 ends the game at once and 1 keeps it going whatever the misses;
        // with other values the third miss ends it.
        if (forced == 2 || (forced != 1 && m_misses > 2))
        {
            GameOverBegin();
        }
        break;
    }
    case kStateGameOver:
    {
        Vellum::Component* over = Child(Name(kOverContainer).c_str());
        if (over == nullptr || !over->IsAnimationPlaying(Name(kGameOver), true))
        {
            if (over != nullptr)
            {
                // The second animation starts as the first ends, and the results state waits for
                // this one.
                over->PlayAnimation(Name(kGameOverReal), true);
            }
            gameWork.backgroundCurrent = gameWork.backgroundReset;
            gameWork.backgroundLast = gameWork.backgroundReset;
            m_state = kStateResults;
        }
        break;
    }
    case kStateResults:
    {
        Vellum::Component* over = Child(Name(kOverContainer).c_str());
        if (over == nullptr || !over->IsAnimationPlaying(Name(kGameOverReal), true))
        {
            m_screen->SetEnabled(false);
            // Set before the call, so that a later Update falls to the default case and does not
            // report the end again.
            m_state = kStateFinished;
            GetGameTaskCalls().GameOver(-1);
        }
        break;
    }
    default:
        break;
    }
}

void OriginalModeControl::ShowBestScore(int score)
{
    Vellum::Component* best = Child(Name(kBestScoreText).c_str());
    if (best == nullptr)
    {
        return;
    }
    if (ComponentTextValue* text = best->Cast<ComponentTextValue>())
    {
        text->SetValue(score);
    }
    // The number is refreshed on each call, but the "beaten" animation starts only the first time
    // the best is passed.
    if (!m_bestBeaten)
    {
        m_bestBeaten = true;
        best->StopAllAnimations(true);
        best->PlayAnimation(Name(kBeaten), true);
    }
}

// Keeps a single loop sound going while at least one bean flies, however many there are. The
// flight is checked anew each update, so nothing has to report a bean that fell or died.
void OriginalModeControl::UpdateBeanLoop()
{
    bool beanInFlight = false;
    ForEachBean([&beanInFlight](Fruit*) { beanInFlight = true; });
    if (!beanInFlight)
    {
        ReleaseBeanLoop();
        return;
    }
    GameSound* sound = gameWork.gameSound;
    if (sound == nullptr)
    {
        return;
    }
    // A held loop that stopped by itself is the player's to free: only a playing one is ours to release.
    if (m_beanLoopSound == nullptr || !sound->IsEffectPlaying("bean-lp"))
    {
        m_beanLoopSound = sound->PlaySFX("bean-lp", 1.0f, 1.0f, SoundFinishedCallback(), 1.0f);
    }
}

void OriginalModeControl::ReleaseBeanLoop()
{
    if (m_beanLoopSound != nullptr && gameWork.gameSound != nullptr && gameWork.gameSound->IsEffectPlaying("bean-lp"))
    {
        gameWork.gameSound->Release(m_beanLoopSound, "bean-lp");
    }
    // Cleared even when nothing was released, since a loop that has stopped must not be released
    // later through this pointer.
    m_beanLoopSound = nullptr;
}

void OriginalModeControl::CountMiss(Fruit* fruit)
{
    // Between games, and once the game is over (the beans it removes fall as dropped), nothing counts.
    if (gameWork.roundOver || m_gameOverBegun || m_state >= kStateGameOver)
    {
        return;
    }
    // Counted before the screen and state are tested, so a miss during the intro counts without
    // sound or marker.
    ++m_misses;
    gameWork.fruitMissed = true;
    if (m_screen == nullptr || m_state != kStatePlaying)
    {
        return;
    }
    PlayEffect("gank", 1.0f);
    // The number is the count after this miss, so the first miss plays out cross 1. Several misses
    // before the next Update can take it past kMaxMisses; Counter then returns null and no marker
    // plays.
    if (Vellum::Component* counter = Counter(m_misses))
    {
        // Clearing first leaves exactly one listener, however often the same marker is lost and
        // given back.
        counter->m_onAnimationFinishedEvent.GetListeners().Clear();
        counter->m_onAnimationFinishedEvent.Add(
            Vellum::Delegate3<void, Vellum::Component*, const AsciiString&, bool&>(this, &OriginalModeControl::OnCounterOut));
        counter->PlayAnimation(Name(kOut), true);
    }
    if (m_popups == nullptr || fruit == nullptr)
    {
        return;
    }
    // Takes the first cross that is not in use. When all are showing the miss gets no cross, and a
    // null entry ends the search.
    for (Vellum::Component* cross : m_popups->crossPopups)
    {
        if (cross == nullptr)
        {
            break;
        }
        if (cross->IsEnabled())
        {
            continue;
        }
        cross->SetEnabled(true);
        if (Vellum::ComponentVisual* visual = cross->Cast<Vellum::ComponentVisual>())
        {
            const float halfW = GetScreenWidth() * 0.5f;
            const float halfH = GetScreenHeight() * 0.5f;
            const float w = visual->GetWidth() * 0.5f;
            const float h = visual->GetHeight() * 0.5f;
            Vector3 at = fruit->m_position;
            // Keeps the whole cross on the screen: with halfW 240 and w 20, x stays within -220 to
            // 220. The max keeps the upper bound from falling below the lower one, which
            // std::clamp requires, when the cross is wider than the screen.
            at.x = std::clamp(at.x, -halfW + w, std::max(-halfW + w, halfW - w));
            at.y = std::clamp(at.y, -halfH + h, std::max(-halfH + h, halfH - h));
            // Game y points up and UI y points down, hence the sign.
            visual->SetPosition(Vector3(at.x, -at.y, at.z));
        }
        cross->PlayAnimation(Name(kAnimateTrigger), true);
        break;
    }
}

// Hides a lost marker and bursts particles over it once its "out" animation ends. Other animations
// of the counter are ignored.
void OriginalModeControl::OnCounterOut(Vellum::Component* counter, const AsciiString& animation, bool& handled)
{
    if (counter == nullptr || !animation.Equals(Name(kOut)))
    {
        return;
    }
    Vector3 at = CentredPosition(counter);
    at.z = 50.0f;
    StartParticles("heartLostSml", at);
    counter->SetEnabled(false);
    handled = true;
}

// False with no miss to take back; OnFruitSliced then awards points instead.
bool OriginalModeControl::GrantExtraLife()
{
    if (m_misses <= 0)
    {
        return false;
    }
    --m_misses;
    PlayEffect("extra-life", 1.0f);
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    char path[48];
    // The count is already lowered, so + 1 names the marker of the miss taken back: going from 2
    // misses to 1 shows cross 2 again.
    std::snprintf(path, sizeof(path), "%s.misscounters.cross%d", kScreenName, m_misses + 1);
    Vellum::Component* root = ui != nullptr ? ui->GetRoot() : nullptr;
    if (Vellum::Component* counter = root != nullptr ? root->GetComponent(AsciiString(path)) : nullptr)
    {
        counter->SetEnabled(true);
        // Removes OnCounterOut, so the end of an earlier "out" can't hide the marker just given
        // back.
        counter->m_onAnimationFinishedEvent.GetListeners().Clear();
        counter->PlayAnimation(Name(kIn), true);
    }
    return true;
}

void OriginalModeControl::GameOverBegin()
{
    if (m_gameOverBegun)
    {
        return;
    }
    // Set before the beans are killed, because CountMiss refuses misses once it is true.
    m_gameOverBegun = true;
    m_beanEffect.reset();
    // A game that ends with the "bean" statistic at 0 breaks the run of games with a bean. The
    // saveData test is needed because GameStat also gives 0 without save data.
    if (GameStat("bean") == 0 && gameWork.saveData != nullptr)
    {
        gameWork.saveData->SetStat("bean_game_consecutive_total", 0, true, false);
    }
    ForEachBean([](Fruit* bean) {
        StartParticles("kiwifruit", bean->m_position);
        bean->Kill(true);
    });
    WaveManager::GetInstance().StopSpawning();
    GameOverShow();
}

// Shared by GameOverBegin and by RestoreState, which shows the ending again without repeating the
// statistics and bean removal.
void OriginalModeControl::GameOverShow()
{
    if (m_screen != nullptr)
    {
        m_screen->PlayAnimation(Name(kAnimateOut), false);
    }
    if (Vellum::Component* over = Child(Name(kOverContainer).c_str()))
    {
        over->SetEnabled(true);
        over->PlayAnimation(Name(kGameOver), true);
        m_state = kStateGameOver;
        return;
    }
    // Without the game-over art the results come at once, and only once.
    m_state = kStateFinished;
    GetGameTaskCalls().GameOver(-1);
}

Vellum::u32 OriginalModeControl::DrawVariation()
{
    const float variation = OriginalModeInfo::intervalVariation;
    // Written as a negated test so that NaN is caught along with values below 1; both give 0 and
    // never reach the conversion to an unsigned number.
    if (!(variation >= 1.0f))
    {
        return 0;
    }
    return Vellum::Math::GetGlobalRandom().GetRandom(Vellum::u32(variation));
}

// Sends a bean when the wave count reaches m_nextBeanWave, then sets the wave of the next one.
void OriginalModeControl::OnNextWave()
{
    const int n = WaveManager::GetInstance().GetWaveCount(0);
    if (n < 2)
    {
        // Drawn again on each call while the count is below 2, so a new game does not keep an old
        // target. Truncating and flooring at 0 keeps the conversion to unsigned defined for
        // negative settings.
        m_nextBeanWave = Vellum::u32(std::max(0.0f, std::trunc(OriginalModeInfo::initalSpawn + float(DrawVariation()))));
    }
    if (n < int(m_nextBeanWave))
    {
        return;
    }
    const int bean = BeanType();
    if (bean >= 0)
    {
        WaveManager::GetInstance().SpawnFruit(1, bean, nullptr, 0);
    }
    // Counted even when the bean type was not found, so the schedule moves on instead of trying
    // again every wave.
    ++m_beansSpawned;
    // Each bean widens the gap by intervalGrowth. If the growth were 2 and the base 10, the first
    // bean in wave 5 would set 5 + (1 x 2 + 10) = 17 before the variation, and the second would
    // wait 14 waves.
    const float next = float(n) + (float(m_beansSpawned) * OriginalModeInfo::intervalGrowth + OriginalModeInfo::baseInterval) +
                       float(DrawVariation());
    m_nextBeanWave = Vellum::u32(std::max(0.0f, std::trunc(next)));
}

// Acts on beans alone: a cut bean takes back one miss, or gives beanScore points when there is
// none.
void OriginalModeControl::OnFruitSliced(Fruit* fruit, int points)
{
    (void)points;
    if (!IsBean(fruit))
    {
        return;
    }
    // Stops the loop at the cut; if another bean is still flying, the next UpdateBeanLoop starts
    // it again.
    ReleaseBeanLoop();
    PlayEffect("bean-collect", 1.0f);
    if (gameWork.voManager != nullptr)
    {
        gameWork.voManager->PlayLife(0.5f, 1.0f, SoundFinishedCallback());
    }
    // Tested for exactly 1, so further beans in the same game do not raise the total again.
    if (GameStat("bean") == 1)
    {
        CountStat("bean_game_consecutive_total", 1, true);
    }
    // One flight is kept at a time; a second bean cuts the first one's flight short, though its
    // life has already been granted.
    m_beanEffect.reset();
    // The life flies to the marker it gives back: the cross of the last miss.
    const int crossIndex = std::clamp(m_misses - 1, 0, kMaxMisses - 1);
    Vellum::Component* popup = nullptr;
    // Lowers m_misses, so crossIndex had to be taken before. With 2 misses it is 1, the position
    // of cross 2, which this call shows again.
    if (GrantExtraLife())
    {
        m_beanEffect = std::make_unique<BeanLifeEffect>(fruit->m_position, m_crossPositions[crossIndex], crossIndex, true);
        popup = m_popups != nullptr ? m_popups->beanExtraLife : nullptr;
    }
    else
    {
        CountStat("magic_bean_points", OriginalModeInfo::beanScore, false);
        AddScore(OriginalModeInfo::beanScore, 0, true);
        popup = m_popups != nullptr ? m_popups->beanPlus25 : nullptr;
    }
    PopupShow(popup, fruit->m_position, -1);
}

// Maps 3 to "combo-1", 4 to "combo-2" and so on up to 7 for "combo-5". Longer combos keep the last
// sound and shorter counts get the first.
const char* OriginalModeControl::ComboSoundName(int count)
{
    static const char* const s_names[] = {"combo-1", "combo-2", "combo-3", "combo-4", "combo-5"};
    const int m = count - 2 <= 1 ? 1 : std::min(count - 2, 5);
    return s_names[m - 1];
}

void OriginalModeControl::OnCombo(SlashEntity* slash)
{
    // A null slash counts as 0 and leaves below, so slash can be used freely after the test.
    const int count = slash != nullptr ? slash->GetComboCount() : 0;
    if (count < 3)
    {
        return;
    }
    if (Vellum::Component* popup = m_popups != nullptr ? m_popups->combo : nullptr)
    {
        ComboLabelSet(popup, count);
        if (Vellum::Component* value = popup->GetComponent(AsciiString("@") + Name(kComboValue)))
        {
            char text[16];
            std::snprintf(text, sizeof(text), "+%d", count);
            value->SetTextOrTexture(AsciiString(text));
        }
        PopupShow(popup, slash->m_position, ComboTriggerIndex(count));
    }
    if (gameWork.voManager != nullptr)
    {
        gameWork.voManager->PlayCombo(0.4f, 1.0f, SoundFinishedCallback());
    }
    if (gameWork.gameSound != nullptr)
    {
        if (m_lastComboSound != nullptr)
        {
            // Stops the previous combo's sound so that two do not overlap. The pointer kept is to
            // a string literal from ComboSoundName, so it stays valid.
            gameWork.gameSound->StopEffectByName(m_lastComboSound);
        }
        m_lastComboSound = ComboSoundName(count);
        PlayEffect(m_lastComboSound, 0.25f);
    }
}

void OriginalModeControl::OnCriticalHit(Fruit* fruit)
{
    if (fruit != nullptr && m_popups != nullptr)
    {
        PopupShow(m_popups->critical, fruit->m_position, -1);
    }
}

void OriginalModeControl::SaveState(SaveData& copy) const
{
    copy.gameStateData.modeState = m_state;
    copy.gameStateData.modeTime = m_playTime;
    copy.misses = GetMissCount();
    copy.gameStateData.classicBeanCount = Vellum::s32(m_beansSpawned);
    copy.gameStateData.classicRequiredWaves = Vellum::s32(m_nextBeanWave);
    copy.gameStateData.classicCurrentWave = WaveManager::GetInstance().GetWaveCount(0);
    const bool flying = m_beanEffect != nullptr && !m_beanEffect->IsFinished();
    // -1 marks that no life is flying; RestoreState starts a flight for any time of 0 or more.
    copy.wave_info.beanTime = flying ? m_beanEffect->GetElapsed() : -1.0f;
    copy.wave_info.beanStartPos = flying ? m_beanEffect->GetStart() : Vector3(0.0f, 0.0f, 0.0f);
    copy.wave_info.beanEndPos = flying ? m_beanEffect->GetTarget() : Vector3(0.0f, 0.0f, 0.0f);
    copy.wave_info.beanVisible = flying && m_beanEffect->IsExtraLife();
}

void OriginalModeControl::Restore(int modeState, float modeTime, const SaveData* save)
{
    if (save != nullptr)
    {
        RestoreState(modeState, modeTime, *save);
        return;
    }
    SaveData fresh;
    // Without this mark a time of 0 or more would start a flight that was never saved.
    fresh.wave_info.beanTime = -1.0f;
    RestoreState(modeState, modeTime, fresh);
}

void OriginalModeControl::RestoreState(int state, float playTime, const SaveData& save)
{
    // Has to come first: it binds the screen, shows all markers and begins the intro, which the
    // saved values below then replace.
    Start();
    // The running count can exceed kMaxMisses, so the saved one is limited to the markers there
    // are.
    m_misses = std::clamp(int(save.misses), 0, kMaxMisses);
    m_beansSpawned = Vellum::u32(std::max(0, int(save.gameStateData.classicBeanCount)));
    m_nextBeanWave = Vellum::u32(std::max(0, int(save.gameStateData.classicRequiredWaves)));
    WaveManager::GetInstance().SetWaveCount(save.gameStateData.classicCurrentWave);
    m_playTime = playTime;
    if (m_screen != nullptr)
    {
        // Ends the "in" animations Start has just begun, before the lost markers are hidden.
        m_screen->StopAllAnimations(true);
    }
    // The lost markers vanish directly, without the "out" animation, sound or particles of a fresh
    // miss.
    for (int i = 1; i <= m_misses; ++i)
    {
        if (Vellum::Component* counter = Counter(i))
        {
            counter->SetEnabled(false);
        }
    }
    switch (state)
    {
    case kStateIntro:
        BeginIntro();
        break;
    case kStatePlaying:
        BeginPlay();
        break;
    case kStateGameOver:
        // GameOverBegin is not run on this path, so its latch is set by hand to keep later misses
        // from counting.
        m_gameOverBegun = true;
        GameOverShow();
        break;
    case kStateResults:
        m_gameOverBegun = true;
        m_state = kStateResults;
        if (Vellum::Component* over = Child(Name(kOverContainer).c_str()))
        {
            over->SetEnabled(true);
            over->PlayAnimation(Name(kGameOverReal), true);
        }
        break;
    default:
        break;
    }
    // Written a second time because BeginIntro sets it to 0.
    m_playTime = playTime;
    const float elapsed = save.wave_info.beanTime;
    if (elapsed >= 0.0f)
    {
        const bool extraLife = save.wave_info.beanVisible;
        // No - 1 here, unlike in OnFruitSliced: the life was granted before the save, so the count
        // is already lowered. A bean cut at 2 misses saves 1, which gives index 1 again.
        const int crossIndex = std::clamp(m_misses, 0, kMaxMisses - 1);
        m_beanEffect = std::make_unique<BeanLifeEffect>(save.wave_info.beanStartPos, save.wave_info.beanEndPos,
                                                        crossIndex, extraLife);
        m_beanEffect->SetElapsed(elapsed);
        if (extraLife)
        {
            // The marker the life is flying to, the one after the misses still counted. With all
            // misses used Counter gives null.
            if (Vellum::Component* counter = Counter(m_misses + 1))
            {
                counter->SetEnabled(true);
                counter->PlayAnimation(Name(kIn), true);
            }
        }
        if (MissControl* popup = MissControl::GetFreeFromPool())
        {
            popup->ShowBean(save.wave_info.beanStartPos, extraLife);
            // Moves the new pop-up forward by the time the flight had already lasted, so both
            // resume at the same moment.
            popup->Update(elapsed);
        }
    }
    Vellum::Component* scoreText = Child(Name(kScoreText).c_str());
    if (ComponentScore* counting = scoreText != nullptr ? scoreText->Cast<ComponentScore>() : nullptr)
    {
        counting->RefreshText();
    }
    const int best = GetHighScore();
    if (gameWork.score > best)
    {
        // Cleared so that ShowBestScore plays "beaten" again, replacing the "unbeaten" that Start
        // has begun.
        m_bestBeaten = false;
        ShowBestScore(gameWork.score);
    }
    else if (Vellum::Component* bestText = Child(Name(kBestScoreText).c_str()))
    {
        if (ComponentTextValue* text = bestText->Cast<ComponentTextValue>())
        {
            text->SetValue(best);
        }
    }
    if (m_screen != nullptr)
    {
        // Done last, so that the animations started above are also carried forward by the saved
        // play time.
        m_screen->Update(playTime);
        m_screen->UpdateAnimations(playTime);
    }
}
} // namespace Pulpstrike
