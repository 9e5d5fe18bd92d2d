// The base of a game mode's controller (classic or challenge): the operations the game task, the entities,
// the wave manager and the HUD call on the current controller (gameWork.modeControl, made by
// CreateModeControl), with the defaults of a mode that adds nothing, and the two helpers both modes use to
// show their in-game pop-ups.
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
class Entity;
class Fruit;
class SaveData;
class SlashEntity;
} // namespace Pulpstrike

namespace Vellum
{
class AsciiString;
class Component;
} // namespace Vellum

namespace Pulpstrike
{
// Deleted through this class. Main thread only.
class BaseModeControl
{
public:
    // 0 classic, 1 challenge.
    virtual int GetGameMode() const = 0;
    virtual ~BaseModeControl() = default;
    // Empty hooks nothing calls.
    virtual void Clear() {}
    // The mode's own set-up; the derived constructor runs it.
    virtual void Init() = 0;
    // Every frame while the controller exists: the base runs UpdateHud.
    virtual void Update(float dt) { UpdateHud(dt); }
    virtual void UpdateHud(float dt) { (void)dt; }
    virtual void OnFrameHook() {}
    // A game begins (a new game, a retry, a resume): the mode's in-game screen root, or null.
    virtual Vellum::Component* Start() = 0;
    // True makes the wave manager skip its whole update this frame.
    virtual bool IsSpawnBlocked() const = 0;
    // Whether the blade may cut (and draw), and fruit be cut and count as on screen, at the moment.
    virtual bool CanSlice() const { return true; }
    // Whether the game may be paused at the moment.
    virtual bool CanPause() const { return true; }
    // The game clock's factor (the UI's update time and the wave manager's time scale).
    virtual float GetDtScale() const { return 1.0f; }
    // Whether the round runs against a clock.
    virtual bool IsTimed() const { return false; }
    // The wave manager is about to start its next wave.
    virtual void OnNextWave() {}
    // The wave manager has cleared the field at the end of a timed wave under a WINDOWS mod.
    virtual void OnPlayfieldCleared() {}
    // A counted cut of a fruit (or another sliced entity) for points.
    virtual void OnFruitSliced(Fruit* fruit, int points) = 0;
    // A fruit or a bomb was thrown: called once, when its launch delay runs out.
    virtual void OnEntityUpdate(Entity* entity) { (void)entity; }
    // The slash scored a combo (its combo count and position are the slash's).
    virtual void OnCombo(SlashEntity* slash) { (void)slash; }
    // A bomb was cut in play at point: the pause button goes ("animate_out") and a bomb line is spoken.
    virtual void OnBombHit(Vector3 point);
    // A stroke ended having scored.
    virtual void OnSlashScored(SlashEntity* slash) { (void)slash; }
    // A cut was a critical hit.
    virtual void OnCriticalHit(Fruit* fruit) { (void)fruit; }
    // The game task has opened the pause screen, and the pause screen has closed.
    virtual void OnPaused() {}
    virtual void OnResumed() {}
    // A new stroke started.
    virtual void OnTouchBegan() {}
    // The player quits the game for the menu: what the mode changed for its game is given back before the game
    // is saved (the challenge's tier background). Nothing by default; deleting the controller follows.
    virtual void Shutdown() {}
    // Fruit the player has let fall this game.
    virtual int GetMissCount() const = 0;
    // A whole fruit fell uncut: the classic mode counts a miss; other modes let it go.
    virtual void CountMiss(Fruit* fruit) { (void)fruit; }

    // ---- what this game's services add ----
    // The score of every AddScore, for a mode that keeps its own copy.
    virtual void CopyScore(int score) { (void)score; }
    // The challenge's fruit type (-1 none) and the remaining count of its first counting condition (1 when
    // there is none).
    virtual int GetChallengeFruit() const { return -1; }
    virtual int GetRemainingCount() const { return 1; }
    // For the results' share text: challenges completed in this game, and whether the current tier is a
    // bonus (boss) tier; a mode without challenges has none.
    virtual int GetChallengesCompleted() const { return 0; }
    virtual bool IsBonusTier() const { return false; }
    // Rebuilds the mode's game from a saved game: the mode's state and time, and the save record.
    virtual void Restore(int modeState, float modeTime, const SaveData* save)
    {
        (void)modeState;
        (void)modeTime;
        (void)save;
    }
    // The save on suspend: the mode writes its state into the copy of the save data that is written
    // (gameStateData's modeState and modeTime among it). The classic mode's modeState 2 and above and the
    // challenge mode's 4 mean the game has ended and is not resumed. Writes nothing by default.
    virtual void SaveState(SaveData& copy) const { (void)copy; }

    // The mode's in-game screen root while it has one (null until Start).
    Vellum::Component* GetScreen() const { return m_screen; }
    // Shows popup (null: nothing) at the play-field point worldPos (its y turned to the UI's, down): enabled,
    // every animation of it and its children stopped, then "trigger<index>" for index 0 to 4, else
    // "trigger".
    static void PopupShow(Vellum::Component* popup, const Vector3& worldPos, int index);
    // The same with the animation named (a screen's own pop-ups with other trigger names).
    static void PopupShow(Vellum::Component* popup, const Vector3& worldPos, const Vellum::AsciiString& animation);
    // The number count in popup's child "labelTop" (none: nothing), its text rebuilt.
    static void ComboLabelSet(Vellum::Component* popup, int count);

protected:
    Vellum::Component* m_screen = nullptr; // the UI manager's
};
} // namespace Pulpstrike
