// The screens between two challenges: the chapter map, the chosen challenge's instructions, the score after
// it, and the two closing screens of a run, over one shared background that shows the run's three lives.
// The challenge controller owns it, shows its screens when a challenge ends, updates it every frame and
// saves it with the game state.
#pragma once

#include "game/challengemode/challengecompleteinfo.h"
#include "game/challengemode/challengeuicomplete.h"
#include "game/challengemode/challengeuicompletefailure.h"
#include "game/challengemode/challengeuiinstructions.h"
#include "game/challengemode/challengeuimap.h"
#include "game/challengemode/challengeuiscore.h"

namespace Vellum
{
class AsciiString;
class Component;
} // namespace Vellum

namespace Pulpstrike
{
class ChallengeControl;
struct ChallengeSaveData;

// Main thread only. Every operation skips a missing screen or component.
class ChallengeUI
{
public:
    // The UI's states; the number is stored in the resume record, so the values are fixed.
    static constexpr int kStateMap = 0;
    static constexpr int kStateScore = 1;
    static constexpr int kStateInstructions = 2;
    static constexpr int kStateComplete = 3;
    static constexpr int kStateFailure = 4;
    static constexpr int kStateAnimatingOut = 6;
    static constexpr int kStateDone = 7;
    static constexpr const char* kBackgroundName = "inGameChallengeBackground";
    static constexpr const char* kHudName = "inGameChallengeHud";
    // The fixed step of every update, in seconds.
    static constexpr float kStep = 1.0f / 60.0f;

    ChallengeUI() = default;
    // Disables, resets and disables the background again; each screen object does the same with its own.
    ~ChallengeUI();
    ChallengeUI(const ChallengeUI&) = delete;
    ChallengeUI& operator=(const ChallengeUI&) = delete;

    // Takes the background (hidden) from the screen cache and sets the map up.
    void Init(ChallengeControl* controller);
    // Sets the score, complete, failure and instructions screens up; once is enough.
    void InitSubScreens(ChallengeControl* controller);
    void ShowMap();
    // After a regular tier's challenge: the lives animate to the run's misses and the HUD leaves.
    void ShowScore();
    // After the bonus tier's challenge: the chapter's closing count.
    void ShowComplete(ChallengeCompleteInfo info);
    // The run is lost: the music stops and the run's total counts up.
    void ShowFailure();
    void Hide();
    // Disables the background and every screen: the score screen, the map, the complete, failure and
    // instructions screens.
    void HideAll();
    // One fixed step of 1/60 s, whatever the frame time.
    void Update(ChallengeControl* controller);
    // The map's chosen node (0-based).
    int GetSelectedChallenge() const { return m_map.GetSelectedChallenge(); }
    // The start of a touch; the screens that hear it do nothing with it.
    void OnTouchBegan(ChallengeControl* controller);

    // kStateMap .. kStateDone; kStateDone before the first show.
    int GetState() const { return m_state; }
    // The state the UI animated out of, read once the state is kStateDone: 2 starts play, 0 the bonus
    // round, 3 or 4 end the run.
    int GetResult() const { return m_result; }
    float GetTime() const { return m_time; }
    bool AreSubScreensReady() const { return m_subScreensReady; }
    // Writes the UI's state and time, then each screen's fields.
    void SaveState(ChallengeSaveData& save) const;
    // Rebuilds the saved screen (restarting the saved challenge where play was about to begin), the lives
    // without animation, each screen's state and the background's animations at the saved time.
    void RestoreState(const ChallengeSaveData& save);

    ChallengeUIMap& GetMap() { return m_map; }
    ChallengeUIScore& GetScore() { return m_score; }
    ChallengeUIComplete& GetComplete() { return m_complete; }
    ChallengeUICompleteFailure& GetFailure() { return m_failure; }
    ChallengeUIInstructions& GetInstructions() { return m_instructions; }
    Vellum::Component* GetBackground() const { return m_background; }

private:
    void ReturnToMap();
    void ShowInstructions();
    void AnimateOut(bool hideMap);
    // Shows the lives of the run: instant switches the markers, otherwise a lost life plays its trigger
    // (once) and a life given back appears.
    void UpdateMissCounters(bool instant);
    // A lost life's marker finished: particles where it stood, and the marker goes.
    void OnHeartLost(Vellum::Component* marker, const Vellum::AsciiString& animation, bool& remove);
    // Starts "animate_out_pause" on the mode's in-game screen, when there is one.
    void PauseModeScreen();
    int GetMisses() const;

    ChallengeUIMap m_map;
    ChallengeUIScore m_score;
    ChallengeUIComplete m_complete;
    ChallengeUICompleteFailure m_failure;
    ChallengeUIInstructions m_instructions;
    Vellum::Component* m_background = nullptr; // the screen cache's
    ChallengeControl* m_controller = nullptr;  // the owner
    int m_state = kStateDone;
    int m_result = 0;
    bool m_subScreensReady = false;
    float m_time = 0.0f; // seconds since the current screen was shown
};
} // namespace Pulpstrike
