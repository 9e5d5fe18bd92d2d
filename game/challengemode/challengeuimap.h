// The chapter map between challenges: the tier's nodes spin, the player picks one, and the progress of the
// chapter shows act by act. It drives the screen "inGameChallengeMapScreen".
#pragma once

namespace Vellum
{
class Component;
class VellumSound;
} // namespace Vellum

namespace Pulpstrike
{
class ChallengeControl;
class ChallengeInfo;
struct ChallengeSaveData;

// Owned by the challenge UI. Main thread only. Both times count fixed steps of 1/60 s, one per Update.
// Missing components of the screen are skipped: a damaged screen shows less, it never stops the run.
class ChallengeUIMap
{
public:
    static constexpr int kStateOpening = 0;
    static constexpr int kStateActChange = 1;
    static constexpr int kStateIntro = 2;
    static constexpr int kStateMoving = 3;
    static constexpr int kStateSpinning = 4;
    static constexpr int kStateBonusSpinning = 5;
    static constexpr int kStateWaiting = 7;
    static constexpr int kStateLeaving = 8;
    static constexpr int kStateLeft = 9;

    static constexpr float kStep = 1.0f / 60.0f;
    // Seconds: the nodes spin this long; the last result shows and the act-change sound plays this far
    // into the act change.
    static constexpr float kSpinTime = 0.6f;
    static constexpr float kRevealTime = 0.8f;
    static constexpr float kActSoundTime = 1.5f;
    // Regular nodes, and acts and cells per act of the progress map.
    static constexpr int kNodeCount = 4;
    static constexpr int kActCount = 4;

    ChallengeUIMap() = default;
    // The screen disabled, reset and disabled again; a spin sound still held stops with a short fade.
    virtual ~ChallengeUIMap();
    ChallengeUIMap(const ChallengeUIMap&) = delete;
    ChallengeUIMap& operator=(const ChallengeUIMap&) = delete;

    // Acquires the screen (hidden), binds the nodes' presses and sizes every icon to one sheet cell.
    void Init(ChallengeControl* controller);
    // The map for the current tier: the run's opening, an act change after a finished tier, or the intro;
    // the juice left by earlier cuts is cleared away.
    void Show();
    void Hide();
    // One fixed step of 1/60 s.
    void Update();
    // 0 opening, 1 act change, 2 intro, 3 moving on, 4 and 5 spinning, 7 waiting for a choice, 8 leaving,
    // 9 left.
    int GetState() const { return m_state; }
    // The chosen node (0-based); reported, and -1, when nothing was chosen yet.
    int GetSelectedChallenge() const;
    void SetSelectedChallenge(int index) { m_selectedChallenge = index; }
    void OnTouchBegan(ChallengeControl* controller) { (void)controller; }
    // The map state and its time go into the record; the restore rebuilds the map in that state.
    void SaveState(ChallengeSaveData& save) const;
    void RestoreState(const ChallengeSaveData& save);

    // The player's choice of node index (0-based): accepted only while waiting for a choice and for a
    // challenge not played yet; the map then leaves and the controller sets the challenge up.
    bool Select(int index);
    // A node's press event: handled is whether Select accepted it.
    void OnNodePressed(Vellum::Component* node, bool& handled);

    Vellum::Component* GetScreen() const { return m_screen; }
    float GetStateTime() const { return m_stateTime; }
    float GetSpinTime() const { return m_spinTime; }
    bool IsSpinPending() const { return m_spinPending; }
    bool IsSpinSoundHeld() const { return m_spinSound != nullptr; }

private:
    Vellum::Component* Find(const char* path) const;
    // The component at the path format filled with a and b (as many as it takes).
    Vellum::Component* Find(const char* format, int a, int b = 0) const;
    // The character's move to the act (1-based): "animate_trigger_<act>".
    static const char* MoveAnimation(int act, char (&name)[32]);
    Vellum::Component* Node(int n) const;
    Vellum::Component* BonusNode() const;
    void PlayOn(const char* path, const char* animation, bool withChildren = true);
    bool Plays(const char* path, const char* animation) const;
    bool RootPlays(const char* animation) const;
    void SetContainers();
    void SetActLabel(int position);
    void ShowIcon(Vellum::Component* icon, const ChallengeInfo* challenge);
    void StopSpinSound();
    // The tier's selected challenge at index (null outside its rounds, without a tier or a challenge).
    const ChallengeInfo* SelectedChallenge(int index) const;
    int SelectedResult(int index) const;
    int SelectedCount() const;
    int CurrentPosition() const;

    void UpdateSpinPending();
    void UpdateSpin();
    void UpdateBonusSpin();
    void SettleIcons(bool bonus);
    void AfterIntro();
    void StartSpinOrWait();
    void StartSpin();
    void WaitForChoice();
    void AnimateOut();
    void MarkResult();
    void HideResultMarkers();
    void SetupBonusTier();
    void RebuildProgress(bool restoredPlayed);

    Vellum::Component* m_screen = nullptr;      // the screen cache's
    Vellum::VellumSound* m_spinSound = nullptr; // the effect player's channel while the spin loop plays
    ChallengeControl* m_controller = nullptr;
    int m_selectedChallenge = -1;
    int m_state = kStateOpening;
    float m_spinTime = 0.0f;
    float m_stateTime = 0.0f;
    bool m_spinPending = false;
    bool m_spinSoundAsked = false; // the spin loop was asked for in this spin, heard or not
    bool m_firstShow = true;
};
} // namespace Pulpstrike
