// The interface of a game mode's controller (classic or challenge) as the game-wide helpers use it. The
// current controller is gameWork.modeControl, made by CreateModeControl.
#pragma once

namespace Pulpstrike
{
class Entity;
class Fruit;
class SlashEntity;

// Deleted through this interface. Main thread only.
class BaseModeControl
{
public:
    virtual ~BaseModeControl() = default;

    // 0 classic, 1 challenge.
    virtual int GetGameMode() const = 0;
    // The mode's per-frame step; dt in seconds, already scaled by the game-over fast-forward.
    virtual void Update(float dt) { (void)dt; }
    // Whether the blade may cut (and draw), and fruit be cut and count as on screen, at the moment.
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

    // ---- what the fruit asks and tells the mode ----
    // A fruit or a bomb has just been thrown.
    virtual void OnEntityLaunched(Entity* entity) { (void)entity; }
    // A counted cut of a fruit for points.
    virtual void OnFruitSliced(Fruit* fruit, int points)
    {
        (void)fruit;
        (void)points;
    }
    // A cut was a critical hit.
    virtual void OnCriticalHit(Fruit* fruit) { (void)fruit; }
    // A fruit joined the slash's combo, and the slash closed its combo.
    virtual void OnCombo(SlashEntity* slash) { (void)slash; }
    virtual void OnSlashScored(SlashEntity* slash) { (void)slash; }
    // The classic mode's dropped-fruit call: a whole fruit fell off the screen uncut, a miss.
    virtual void OnFruitDropped(Fruit* fruit) { (void)fruit; }
    // The challenge's fruit type (-1 none) and the remaining count of its first counting condition (1 when
    // there is none).
    virtual int GetChallengeFruit() const { return -1; }
    virtual int GetRemainingCount() const { return 1; }
};
} // namespace Pulpstrike
