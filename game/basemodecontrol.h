// The interface of a game mode's controller (classic or challenge) as the game-wide helpers use it. The
// current controller is gameWork.modeControl, made by CreateModeControl.
#pragma once

namespace Pulpstrike
{
// Deleted through this interface. Main thread only.
class BaseModeControl
{
public:
    virtual ~BaseModeControl() = default;

    // 0 classic, 1 challenge.
    virtual int GetGameMode() const = 0;
    // The mode's per-frame step; dt in seconds, already scaled by the game-over fast-forward.
    virtual void Update(float dt) { (void)dt; }
    // Whether the blade may cut (and draw) at the moment.
    virtual bool CanSlice() const { return true; }
    // A touch went down while the mode runs.
    virtual void OnTouchBegan() {}
    // The mode's own time scale, which the UI's update follows while a challenge is played (1 otherwise).
    virtual float GetDtScale() const { return 1.0f; }
    // Whether the mode's time has run out.
    virtual bool IsTimeUp() const { return false; }
    // Fruit the player has let fall (player 0 in this build).
    virtual int GetMissCount(int player) const
    {
        (void)player;
        return 0;
    }
    // The classic controller keeps its own copy of the score; AddScore hands it every new score.
    virtual void CopyScore(int score) { (void)score; }
};
} // namespace Pulpstrike
