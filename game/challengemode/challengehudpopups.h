// The challenge screen's pop-ups: the combo, quick-shot, countdown and pass pop-ups, the reward pop-ups and
// the three bonus pop-ups used in turn.
#pragma once

#include "game/modes/popuparranger.h"

namespace Pulpstrike
{
// Main thread only. The components belong to the challenge screen; the arranger keeps them apart.
class ChallengeHudPopups : public PopupArranger
{
public:
    static constexpr int kBonusPopupCount = 3;

    // Takes the children of popupsRoot (the screen's "@popups"): "@slice", "@quickShot", "@fruitNumber",
    // "@challengeEnd", "@pinataBonus", "@extraHeart", "@extraPoints", "@badLuck", "@bonus_1" to "@bonus_3";
    // a missing one stays null. Each found one is arranged. Then HideAll.
    void Bind(Vellum::Component* popupsRoot);
    // Disables the slice, quick-shot, countdown, pass and bonus pop-ups.
    void HideAll();
    // The bonus pop-up in turn (1, 2, 3, 1, ...); may be null.
    Vellum::Component* NextBonusPopup();
    void ResetBonusIndex() { m_bonusIndex = 0; }
    int GetBonusIndex() const { return m_bonusIndex; }

    // 5 for 1 fruit left down to 1 for 5 left; 0 otherwise.
    static int FruitNumberLevel(int remaining);

    Vellum::Component* quickShot = nullptr;
    Vellum::Component* slice = nullptr;
    Vellum::Component* fruitNumber = nullptr;
    Vellum::Component* challengeEnd = nullptr;
    Vellum::Component* pinataBonus = nullptr;
    Vellum::Component* extraHeart = nullptr;
    Vellum::Component* extraPoints = nullptr;
    Vellum::Component* badLuck = nullptr;
    Vellum::Component* bonus[kBonusPopupCount] = {};

private:
    int m_bonusIndex = 0;
};

// Shows a challenge pop-up at the HUD point (x, y) (y up the screen turned already): placed there, enabled,
// its animations stopped and animation played. Nothing for a null pop-up.
void ShowChallengePopup(Vellum::Component* popup, float x, float y, const char* animation);
} // namespace Pulpstrike
