// The results screen's building, its Init's books on the finished game, and the back and retry fruit.
#include "game/screens/resultsscreen.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/sound/soundmanager.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/components/componentbutton.h"
#include "game/components/componentbackgroundcontrol.h"
#include "game/components/componentscore.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/hud/componenttextvalue.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/bonusmanager.h"
#include "game/modes/gamescore.h"
#include "game/modes/modecontrol.h"
#include "game/save/achievementmanager.h"
#include "game/save/savedata.h"
#include "game/screens/componentfruit.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"
#include "game/wavemanager/wavemanager.h"

#include <cstdio>
#include <cstring>

namespace Pulpstrike
{
namespace
{
// Puts up the results of a finished game, settles its scores and statistics, and leads on to the
// menus or a new game. Construction takes the screen from the cache, binds the handlers and raises
// the best, which Init then reads. Init must read the statistics for achievements and the share
// text before it resets them and saves. Cutting a fruit stores a continuation, and Update runs it
// once m_animationDone is set. A null m_screen is allowed for: the books are still kept and the
// exits still work.
ResultsScreen* s_live = nullptr;

const char* const kScorePath = "backgroundControl.score.score";
const char* const kBestPath = "backgroundControl.score.bestScore";
const char* const kNewBestPath = "backgroundControl.score.newBest";
const char* const kNewBestValuePath = "backgroundControl.score.newBest.bestScore";
const char* const kExitPath = "exitTransition";
const char* const kBackFruitPath = "backgroundControl.back.fruit";
const char* const kRetryFruitPath = "backgroundControl.retry.fruit";
const char* const kShareButtons[] = {"backgroundControl.facebook", "backgroundControl.twitter"};
const char* const kConnectButtons[] = {
    "backgroundControl.fruitFact.leaderboardWrapper.leaderboardConnected.connect",
    "backgroundControl.fruitFact.leaderboardOverallWrapper.leaderboardConnected.connect"};

// The social provider types whose sign-in posts the scores themselves.
constexpr Vellum::SocialNetworkProviderType kBoardProviderA = 2;
constexpr Vellum::SocialNetworkProviderType kBoardProviderB = 64;

void PlayMenuBomb()
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX("menu-bomb", 1.0f, 1.0f, {}, 0.0f);
    }
}

void PostScore(const char* board, Vellum::s64 value)
{
    Vellum::NetworkManager::GetInstance().PostLeaderboardScore(board, value);
    Vellum::SocialNetworkManager::GetInstance().GetLeaderboard(board)->PostScore(value);
}

template <typename T> T* Find(Vellum::Component* screen, const char* path)
{
    // Null covers a missing screen, a missing child and a child of another type alike, so callers
    // need a single test.
    return screen != nullptr ? dynamic_cast<T*>(screen->GetComponent(path)) : nullptr;
}
} // namespace

ResultsScreen::ResultsScreen()
{
    Build();
    // Comes before Init, which shows the stored best: a score of 120 over a best of 100 must
    // already read 120 there.
    SetHighScoreIfBetter(GetScore());
    s_live = this;
}

ResultsScreen::~ResultsScreen()
{
    Release();
    // If a newer results screen has been constructed in the meantime, s_live points to it and must
    // be left alone.
    if (s_live == this)
    {
        s_live = nullptr;
    }
}

ResultsScreen* ResultsScreen::GetLive()
{
    return s_live;
}

void ResultsScreen::Release()
{
    m_texture = nullptr;
    HUDControl3d::Release();
}

void ResultsScreen::Build()
{
    if (gameWork.screenCache == nullptr)
    {
        DEBUG_LOG("ResultsScreen::Build> no screen cache; the results show no screen");
        return;
    }
    m_screen = gameWork.screenCache->AcquireScreen(kScreenName, true);
    if (m_screen == nullptr)
    {
        return;
    }
    using SliceListener = ComponentFruit::SliceEvent::Listener;
    using PressListener = Vellum::Delegate2<void, Vellum::Component*, bool&>;
    const auto bindFruit = [&](const char* path, SliceListener listener)
    {
        if (ComponentFruit* fruit = Find<ComponentFruit>(m_screen, path))
        {
            // If the cache hands back a screen used before, its fruit may still hold listeners
            // bound to an earlier ResultsScreen; without the clear, one cut would call that object
            // as well.
            fruit->GetSliceEvent().GetListeners().Clear();
            fruit->GetSliceEvent().Add(listener);
        }
        else
        {
            DEBUG_LOG("ResultsScreen::Build> no fruit \"%s\"", path);
        }
    };
    const auto bindButton = [&](const char* path, PressListener listener)
    {
        if (Vellum::ComponentButton* button = Find<Vellum::ComponentButton>(m_screen, path))
        {
            button->m_onButtonPressed.GetListeners().Clear();
            button->m_onButtonPressed.Add(listener);
        }
        else
        {
            DEBUG_LOG("ResultsScreen::Build> no button \"%s\"", path);
        }
    };
    bindFruit(kBackFruitPath, SliceListener(this, &ResultsScreen::OnBack));
    bindFruit(kRetryFruitPath, SliceListener(this, &ResultsScreen::OnRetry));
    for (const char* path : kShareButtons)
    {
        bindButton(path, PressListener(this, &ResultsScreen::OnShare));
    }
    bindButton("backgroundControl.fruitFact.moveLeft", PressListener(this, &ResultsScreen::OnFactLeft));
    bindButton("backgroundControl.fruitFact.moveRight", PressListener(this, &ResultsScreen::OnFactRight));
    for (const char* path : kConnectButtons)
    {
        bindButton(path, PressListener(this, &ResultsScreen::OnConnect));
    }
}

void ResultsScreen::Init()
{
    const int score = GetScore();
    const bool challenge = gameWork.gameMode == 1;
    DEBUG_LOG("ResultsScreen::Init> the game is over (score %d)", score);
    gameWork.roundOver = true;
    // OnShare adds to the share statistics only while this is above 0.9.
    gameWork.menuTransition = 1.0f;
    m_posted = false;
    m_postInProgress = false;
    Reset();

    ComponentScore* scoreText = Find<ComponentScore>(m_screen, kScorePath);
    if (scoreText != nullptr)
    {
        // Classic mode counts up from a reset; challenge mode keeps the count it has.
        if (!challenge)
        {
            scoreText->ResetCount();
        }
        scoreText->RefreshText();
        scoreText->SetFrozen(false);
        scoreText->SetPlaySounds(true);
        // Detaches the badge first; the classic branch below attaches it again when the score is a
        // new best.
        scoreText->SetNewBestComponent(nullptr);
    }
    if (ComponentTextValue* best = Find<ComponentTextValue>(m_screen, kBestPath))
    {
        best->SetValue(GetHighScore());
    }
    Vellum::Component* newBest = m_screen != nullptr ? m_screen->GetComponent(kNewBestPath) : nullptr;
    if (newBest != nullptr)
    {
        // Hidden and stilled before the test, so a badge left showing by an earlier use of the
        // screen doesn't appear for a lower score.
        newBest->SetEnabled(false);
        newBest->StopAllAnimations(true);
        if (ComponentTextValue* value = Find<ComponentTextValue>(m_screen, kNewBestValuePath))
        {
            value->SetValue(score);
        }
        // The best was raised at construction, so a score equal to it is a new best (0 on a first game too).
        if (GetHighScore() <= score)
        {
            if (challenge)
            {
                newBest->SetEnabled(true);
                newBest->PlayAnimation("animate_in_delay", true);
            }
            else if (scoreText != nullptr)
            {
                // The count is still running in classic mode, so the badge goes to the score text
                // instead of being shown here.
                scoreText->SetNewBestComponent(newBest);
            }
        }
    }

    if (Vellum::Component* exit = m_screen != nullptr ? m_screen->GetComponent(kExitPath) : nullptr)
    {
        exit->SetEnabled(false);
    }
    ShowFact();
    ShowStoredPanel();
    if (m_screen != nullptr)
    {
        m_screen->PlayAnimation("animate_in", true);
    }
    PostToBoards(score);
    AchievementManager::GetInstance().CheckScore(score);
    // The bonus awards' achievements, from the finished game's statistics (before they are reset below).
    BonusManager::GetInstance().CheckAchievements();

    SaveData* save = gameWork.saveData;
    if (save != nullptr)
    {
        // The name and the hash are picked by the same test and must stay a pair.
        save->AddStat(challenge ? "banditoGamesFinished" : "desperadoGamesFinished",
                      Vellum::HashStringNoCase(challenge ? "banditoGamesFinished" : "desperadoGamesFinished"), 1,
                      true, false);
        // Every finished game of either mode, lifetime, with its achievement check at once.
        static const Vellum::u32 s_gamesId = Vellum::HashStringNoCase("games");
        save->AddStat("games", s_gamesId, 1, true, true);
        if (challenge && !save->rated && save->GetStat("NEW_MODE_complete") > 0)
        {
            Vellum::SoundManager* sound = Vellum::SoundManager::GetInstance();
            if (sound != nullptr && std::strcmp(MusicPlayer::GetInstance().GetTrackPath(), "Music/Music-bonus-end") == 0)
            {
                sound->StopMusic();
            }
            ComponentScore::AskForRating();
        }
    }

    // The most-sliced fruit, beans, pinatas and challenges are copied to members now because
    // ResetGameStats follows, while the share text is composed later, when the player presses a
    // share button.
    FindMostSliced();
    m_beans = save != nullptr ? save->GetStat("bean") : 0;
    m_pinatas = save != nullptr ? save->GetStat("pinatas") : 0;
    const BaseModeControl* control = challenge ? GetModeControl() : nullptr;
    m_challengesCompleted = control != nullptr ? control->GetChallengesCompleted() : 0;

    if (save != nullptr)
    {
        // The reset comes after the last reading of this game's statistics, and the save comes
        // after both, so it takes in the counts added above and the cleared game figures.
        save->DecrementWaveCounts();
        save->ResetGameStats();
        GetGameTaskCalls().SaveGame(false);
    }
}

void ResultsScreen::PostToBoards(int score)
{
    // Without a board id neither the all-time nor the weekly score is posted, and nothing is kept
    // as unposted.
    const char* board = AchievementManager::GetLeaderboardId(-1);
    if (board == nullptr)
    {
        return;
    }
    Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
    SaveData* save = gameWork.saveData;
    const int mode = gameWork.gameMode;
    // The score is kept only when neither provider is active, and only if it is higher: 300 stays
    // over 250 and gives way to 400. The range test on mode guards the array index. Posting goes
    // ahead in either case.
    if (save != nullptr && mode >= 0 && mode < kSaveModeCount && !social.IsProviderActive(kBoardProviderA) &&
        !social.IsProviderActive(kBoardProviderB) && save->unposted[mode] < score)
    {
        save->unposted[mode] = score;
    }
    PostScore(board, Vellum::s64(score));

    const int week = WeekNumber(social.GetTime());
    DEBUG_LOG("Current week: %i", week);
    const char* weekly = mode == 1 ? "NEW_MODE_WEEKLY_SCORES" : "CLASSIC_WEEKLY_SCORES";
    // The week fills the upper 32 bits, so a later week outranks any score of an earlier one: week
    // 1 with 500 points gives 4294967796, week 2 with none gives 8589934592.
    PostScore(weekly, (Vellum::s64(week) << 32) + Vellum::s64(score));
}

// Days 0 to 3 (Thursday to Sunday) give at most (3 + 3) / 7 = 0; day 4, from second 345600, gives
// (4 + 3) / 7 = 1. Whole-number division drops the hours.
int ResultsScreen::WeekNumber(Vellum::s64 seconds)
{
    // 1 January 1970 was a Thursday: three days on, every week begins on a Monday.
    return int((seconds / 86400 + 3) / 7);
}

void ResultsScreen::Update(float dt)
{
    HUDControlScreen::Update(dt);
    if (m_animationDone)
    {
        // Cleared before the call so the continuation runs once. The return keeps the rest of
        // Update off the screen after the game has gone to the menus or started again.
        m_animationDone = false;
        m_onAnimationDone();
        return;
    }
    if (m_screen == nullptr)
    {
        return;
    }
    ComponentScore* scoreText = Find<ComponentScore>(m_screen, kScorePath);
    if (scoreText != nullptr && scoreText->IsFrozen() && !m_screen->IsAnimationPlaying("animate_in", true))
    {
        scoreText->SetFrozen(false);
    }
}

void ResultsScreen::OnBack(Vellum::Component* sender, const Vellum::AsciiString& id, bool& handled)
{
    (void)sender, (void)id;
    if (m_leaving)
    {
        return;
    }
    m_leaving = true;
    PlayMenuBomb();
    if (m_screen != nullptr)
    {
        if (ComponentBackgroundControl* exit = Find<ComponentBackgroundControl>(m_screen, kExitPath))
        {
            exit->SetEnabled(true);
            exit->ResetBaseOffset();
        }
        PlayScreenAnimation(m_screen->GetPathFromRoot(), "animate_out", false, false);
    }
    // Stored after the animation has been started, which is in time because the call is made from
    // a later Update.
    m_onAnimationDone = Vellum::Delegate0<void>(this, &ResultsScreen::ReturnToMenus);
    if (Vellum::Component* background = m_screen != nullptr ? m_screen->GetComponent("backgroundControl") : nullptr)
    {
        background->StopAllAnimations(false);
        background->SetProperty<float>("movescale", -1.0f);
    }
    if (m_screen == nullptr)
    {
        // With no screen there is no animation whose end could set the flag; without this line the
        // player would stay on the results.
        m_animationDone = true;
    }
    handled = true;
}

void ResultsScreen::ReturnToMenus()
{
    DEBUG_LOG("ResultsScreen> back to the menus");
    GetGameTaskCalls().QuitToMenu(false);
    m_finished = true;
}

void ResultsScreen::OnRetry(Vellum::Component* sender, const Vellum::AsciiString& id, bool& handled)
{
    (void)sender, (void)id;
    if (m_leaving)
    {
        return;
    }
    m_leaving = true;
    PlayMenuBomb();
    if (m_screen != nullptr)
    {
        PlayScreenAnimation(m_screen->GetPathFromRoot(), "animate_out", false, false);
    }
    else
    {
        m_animationDone = true;
    }
    m_onAnimationDone = Vellum::Delegate0<void>(this, &ResultsScreen::Retry);
    // The low 32 bits of the clock seed the shared generator, so a retry after a "-seed" start
    // doesn't go on with that seed's draws.
    Vellum::Math::GetGlobalRandom().SetSeed(Vellum::u32(gameWork.clockMs & 0xFFFFFFFFu));
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->hasGameState = false;
    }
    handled = true;
}

// Runs from Update after the exit. The old mode control is deleted and a new one made before
// StartGame, so the new game doesn't start on the finished one's control; gameMode is left as it
// is, which keeps the mode.
void ResultsScreen::Retry()
{
    DEBUG_LOG("ResultsScreen> a new game of mode %d", gameWork.gameMode);
    gameWork.score = 0;
    gameWork.menuTransition = 0.0f;
    DeleteModeControl();
    CreateModeControl();
    GetGameTaskCalls().StartGame();
    // "animate_out" has ended and the blend is at play already: the new game is in play at once, its wave
    // clock started afresh.
    gameWork.roundOver = false;
    WaveManager::GetInstance().ResetForNewGame();
    m_finished = true;
}
} // namespace Pulpstrike
