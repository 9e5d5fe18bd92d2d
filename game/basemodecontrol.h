// The interface of a game mode's controller (classic or challenge) as the game-wide helpers use it. The
// current controller is gameWork.modeControl, made by CreateModeControl.
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
class Entity;
class Fruit;
class SaveData;
} // namespace Pulpstrike

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
class SlashEntity;

// Deleted through this interface. Main thread only.
class BaseModeControl
{
public:
    virtual ~BaseModeControl() = default;

    // 0 classic, 1 challenge.
    virtual int GetGameMode() const = 0;
    // True while the waves must not advance (the classic mode: while it is not playing).
    virtual bool IsSpawningBlocked() const { return false; }
    // A wave has ended.
    virtual void OnWaveReset() {}
    // The pre-wave delay ran out under a WINDOWS mod (the field has just been cleared).
    virtual void OnWavesSpawned() {}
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

    // ---- the game flow ----
    // Starts the mode's game; its in-game screen (the UI manager's), or null when the mode has none.
    virtual Vellum::Component* Start() { return nullptr; }
    // The mode's in-game screen while one is shown (the UI manager's), else null.
    virtual Vellum::Component* GetScreen() const { return nullptr; }
    // The game was paused, or a resume was asked for.
    virtual void OnPause() {}
    virtual void OnResume() {}
    // Whether the game may be paused at the moment (a resumed game starts paused only then).
    virtual bool CanPause() const { return true; }
    // Rebuilds the mode's game from a saved game: the classic state and time, and the save record.
    virtual void Restore(int modeState, float modeTime, const SaveData* save)
    {
        (void)modeState;
        (void)modeTime;
        (void)save;
    }
    // The bomb sequence has reached its 1.5 s point (the field is being cleared): the classic mode ends its
    // game here.
    virtual void NotifyBombSequence() {}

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
    // A bomb was cut by the blade in play, at point.
    virtual void OnBombHit(Vector3 point) { (void)point; }
    // A fruit joined the slash's combo, and the slash closed its combo.
    virtual void OnCombo(SlashEntity* slash) { (void)slash; }
    virtual void OnSlashScored(SlashEntity* slash) { (void)slash; }
    // The classic mode's dropped-fruit call: a whole fruit fell off the screen uncut, a miss.
    virtual void OnFruitDropped(Fruit* fruit) { (void)fruit; }
    // The challenge's fruit type (-1 none) and the remaining count of its first counting condition (1 when
    // there is none).
    virtual int GetChallengeFruit() const { return -1; }
    virtual int GetRemainingCount() const { return 1; }

    // The save on suspend: the mode writes its state into the copy of the save data that is written
    // (gameStateData's modeState and modeTime among it). The classic mode's modeState 2 and 4 and the
    // challenge mode's 4 mean the game has ended and is not resumed. Writes nothing by default.
    virtual void SaveState(SaveData& copy) const { (void)copy; }
};
} // namespace Pulpstrike
