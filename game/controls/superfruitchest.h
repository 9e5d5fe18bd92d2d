// The super chest's control: the fixed show of a challenge's treasure chest. Its first slice holds and slows
// the play field and zooms the camera onto the chest; 0.2 s later the chest turns into a loose chest model,
// 2 s in it opens with the challenge's chest reward (an extra heart, points or bad luck), and 3.3 s after
// that the control gives the play field, the camera and the waves back and ends: about 5.3 s of game time.
#pragma once

#include "game/controls/superfruitcontrol.h"

namespace Vellum
{
class Model;
}

namespace Pulpstrike
{
class Jiblet;

// Made by the super-fruit slice hook (or restored from a saved game) and owned by the HUD. Needs the
// challenge controller while it runs. Main thread only.
class SuperFruitChest : public SuperFruitControl
{
public:
    static constexpr int kStateClosed = 0;
    static constexpr int kStateOpened = 1;
    static constexpr int kStateClosing = 2;
    // Seconds of each state, and when the chest turns loose.
    static constexpr float kClosedTime = 2.0f;
    static constexpr float kOpenedTime = 1.8f;
    static constexpr float kClosingTime = 1.5f;
    static constexpr float kLooseTime = 0.2f;
    static constexpr float kZoom = 0.625f;
    static constexpr int kModelCount = 3;
    // E until the chest opens.
    static constexpr float kNoEnd = 100000.0f;

    // Registers the kind, loads the shared textures and the three chest models, and finds the chest type.
    static void LoadStatics();
    static void UnloadStatics();
    // The chest model i (0 closed, 1 opened with a reward, 2 opened on bad luck); null when missing.
    static const Vellum::SmartPtr<Vellum::Model>& GetModel(int index);

    // The first slice's control: holds the play field and starts the show.
    explicit SuperFruitChest(Fruit* fruit);
    // A chest rebuilt from a saved game.
    SuperFruitChest(Fruit* fruit, const SuperFruitSavedState& state);
    ~SuperFruitChest() override;

    void Release() override;
    // Releases the fruit only once the camera has zoomed fully in.
    void ReleaseFruit() override;

    int GetChestState() const { return m_chestState; }
    Jiblet* GetChestModelEntity() const { return m_chestModel; }

private:
    // The slice text a little above the chest, untilted.
    void ShowFirstText() override;
    // A draw the show keeps for the generator's sake.
    void ReadyForHalves() override;
    // The chest's states in turn, with the text's pop and the swing's blend.
    void StepShow(float dt) override;
    // The challenge hears each hit as a cut of the chest.
    void OnHitTaken() override;
    // Every hit swings the chest on.
    HitImpact StepHit() override;
    int& GetJuiceCounter() override;

    void Start();
    void ClosedStep();
    void LooseStep();
    // Puts the loose chest model (GetModel(modelIndex)) in the fruit's place and hides the fruit.
    void MakeLooseModel(int modelIndex, const Vector3& scale, const Vector3& spin);
    void Open();
    void Finish();
    // A hit's new swing step: the swing target moves on by 7 to 9 units, in any direction while it is near
    // the middle, back toward the middle once it is more than 22 units out, and on along its last step
    // between.
    void Swing();
    // Sets the position a quarter screen above the fruit along the control's tilt, plus offset.
    void PlaceAboveFruit(float fraction, const Vector3& offset);

    int m_chestState = kStateClosed;
    Jiblet* m_chestModel = nullptr; // the actor manager's
    bool m_zoomStarted = false;     // the camera holds this control's ReleaseFruit
};
} // namespace Pulpstrike
