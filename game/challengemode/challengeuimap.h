// The chapter map between challenges: the tier's nodes spin, the player picks one, and the progress of the
// chapter shows act by act.
#pragma once

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
class ChallengeControl;
struct ChallengeSaveData;

// Owned by the challenge UI. Main thread only.
class ChallengeUIMap
{
public:
    ChallengeUIMap() = default;
    virtual ~ChallengeUIMap();
    ChallengeUIMap(const ChallengeUIMap&) = delete;
    ChallengeUIMap& operator=(const ChallengeUIMap&) = delete;

    void Init(ChallengeControl* controller);
    void Show();
    void Hide();
    // One fixed step of 1/60 s.
    void Update();
    // 0 opening, 1 act change, 2 intro, 3 moving on, 4 and 5 spinning, 7 waiting for a choice, 8 leaving,
    // 9 left.
    int GetState() const { return m_state; }
    // The chosen node (0-based); reported when nothing was chosen yet.
    int GetSelectedChallenge() const;
    void SetSelectedChallenge(int index) { m_selectedChallenge = index; }
    void OnTouchBegan(ChallengeControl* controller) { (void)controller; }
    void SaveState(ChallengeSaveData& save) const;
    void RestoreState(const ChallengeSaveData& save);

private:
    Vellum::Component* m_screen = nullptr; // the screen cache's
    ChallengeControl* m_controller = nullptr;
    int m_selectedChallenge = -1;
    int m_state = 0;
};
} // namespace Pulpstrike
