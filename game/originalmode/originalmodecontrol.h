// The classic mode's controller: fruit comes in endless waves, every whole fruit that falls uncut is a miss,
// the third miss (or a cut bomb, after its slow motion) ends the game, and a rare magic bean gives a lost
// life back or scores bonus points. The game clock speeds up with the square of the play time. It drives the
// "inGameClassic" screen through its intro, play, game-over and results states.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"
#include "game/modes/basemodecontrol.h"

#include <memory>

namespace Vellum
{
class AsciiString;
class VellumSound;
} // namespace Vellum

namespace Pulpstrike
{
class BeanLifeEffect;
class OriginalHudPopups;

// Made by CreateModeControl for game mode 0. Main thread only.
class OriginalModeControl final : public BaseModeControl
{
public:
    static constexpr int kStateIntro = 0;
    static constexpr int kStatePlaying = 1;
    static constexpr int kStateGameOver = 2;
    static constexpr int kStateResults = 3;
    static constexpr int kStateFinished = 4;
    static constexpr int kMaxMisses = 3;
    static constexpr const char* kScreenName = "inGameClassic";
    // Play time after which "survive_90secs" counts, in seconds.
    static constexpr float kSurvivalSeconds = 90.0f;

    OriginalModeControl();
    // Hides and resets the screen, releases the bean loop, the pop-ups and a flying extra life.
    ~OriginalModeControl() override;

    int GetGameMode() const override { return 0; }
    void Init() override;
    // Takes the screen (once), binds its pop-ups, asks for the music and begins the intro.
    Vellum::Component* Start() override;
    void Update(float dt) override;
    void UpdateHud(float dt) override;
    // True whenever the game is not being played.
    bool IsSpawnBlocked() const override { return m_state != kStatePlaying; }
    // dtStart + dtIncrease x T^2 while playing (T the game's play time), else 1.
    float GetDtScale() const override;
    // The bean schedule.
    void OnNextWave() override;
    // The magic bean.
    void OnFruitSliced(Fruit* fruit, int points) override;
    void OnCombo(SlashEntity* slash) override;
    void OnCriticalHit(Fruit* fruit) override;
    int GetMissCount() const override { return m_misses; }
    void CopyScore(int score) override { m_score = score; }
    void Restore(int modeState, float modeTime, const SaveData* save) override;
    void SaveState(SaveData& copy) const override;

    // A whole fruit fell uncut: a miss (none between games or once the game is over).
    void CountMiss(Fruit* fruit) override;
    // Takes a miss back and shows its marker again; false (nothing done) without a miss.
    bool GrantExtraLife();
    // Ends the game, once: the beans go, the spawning stops and the game-over art plays (without
    // "gameOverContainer" the results come at once).
    void GameOverBegin();
    // Rebuilds a saved game: Start, the saved counts, the state's screen and a flying extra life.
    void RestoreState(int state, float playTime, const SaveData& save);

    // The combo sound for a combo of count fruit ("combo-1" to "combo-5").
    static const char* ComboSoundName(int count);
    // The trigger index of the combo pop-up for a combo of count fruit.
    static int ComboTriggerIndex(int count) { return count - 3 < 2 ? count - 3 : 2; }

    int GetState() const { return m_state; }
    float GetPlayTime() const { return m_playTime; }
    Vellum::u32 GetBeansSpawned() const { return m_beansSpawned; }
    Vellum::u32 GetNextBeanWave() const { return m_nextBeanWave; }
    const BeanLifeEffect* GetBeanEffect() const { return m_beanEffect.get(); }
    const OriginalHudPopups* GetPopups() const { return m_popups.get(); }
    const Vector3& GetCrossPosition(int index) const { return m_crossPositions[index]; }
    int GetScoreCopy() const { return m_score; }

private:
    void ShowCounters();
    void BeginIntro();
    void BeginPlay();
    void GameOverShow();
    void UpdateBeanLoop();
    void ReleaseBeanLoop();
    void ShowBestScore(int score);
    // A random number of extra waves below intervalVariation (none below 1).
    static Vellum::u32 DrawVariation();
    Vellum::Component* Child(const char* path) const;
    Vellum::Component* Counter(int cross) const;
    // A component's centre in the play field's centred coordinates (y up).
    static Vector3 CentredPosition(Vellum::Component* component);
    void OnCounterOut(Vellum::Component* counter, const Vellum::AsciiString& animation, bool& handled);

    Vellum::u32 m_beansSpawned = 0;
    bool m_bestBeaten = false;
    int m_misses = 0;
    Vector3 m_crossPositions[kMaxMisses];
    std::unique_ptr<BeanLifeEffect> m_beanEffect;
    Vellum::VellumSound* m_beanLoopSound = nullptr; // the effect player's
    int m_state = kStateIntro;
    float m_playTime = 0.0f;
    const char* m_lastComboSound = nullptr; // one of ComboSoundName's
    Vellum::u32 m_nextBeanWave = 0;
    std::unique_ptr<OriginalHudPopups> m_popups;
    bool m_survivalAwarded = false;
    bool m_gameOverBegun = false;
    int m_score = 0;
};

// The current controller when it is the classic mode's, else null (a test's stand-in answering as the classic
// mode is not handed out).
OriginalModeControl* GetOriginalModeControl();
} // namespace Pulpstrike
