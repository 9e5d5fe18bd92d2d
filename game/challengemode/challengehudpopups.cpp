// Binding and turning the challenge pop-ups.
#include "game/challengemode/challengehudpopups.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"
#include "game/modes/basemodecontrol.h"

#include <cstdio>

namespace Pulpstrike
{
namespace
{
// Binds the pop-ups by name and shows, hides and rotates them. Bind looks each one up through
// Child, hands it to the arranger and ends with everything HideAll covers disabled. The pointers
// are only borrowed from the screen, and both Child and Hide accept null, so a screen may lack
// some pop-ups.
Vellum::Component* Child(Vellum::Component* root, const char* id)
{
    // "@name" finds the pop-up anywhere under the root.
    return root != nullptr ? root->GetComponent(Vellum::AsciiString(id)) : nullptr;
}

void Hide(Vellum::Component* popup)
{
    if (popup != nullptr)
    {
        popup->SetEnabled(false);
    }
}
} // namespace

void ChallengeHudPopups::Bind(Vellum::Component* popupsRoot)
{
    slice = Child(popupsRoot, "@slice");
    quickShot = Child(popupsRoot, "@quickShot");
    fruitNumber = Child(popupsRoot, "@fruitNumber");
    challengeEnd = Child(popupsRoot, "@challengeEnd");
    pinataBonus = Child(popupsRoot, "@pinataBonus");
    extraHeart = Child(popupsRoot, "@extraHeart");
    extraPoints = Child(popupsRoot, "@extraPoints");
    badLuck = Child(popupsRoot, "@badLuck");
    for (int i = 0; i < kBonusPopupCount; ++i)
    {
        char id[16];
        // The names count from 1 and the array from 0: "@bonus_1" goes to bonus[0].
        std::snprintf(id, sizeof(id), "@bonus_%i", i + 1);
        bonus[i] = Child(popupsRoot, id);
    }
    // The bonus entries are written out one by one, so a larger kBonusPopupCount needs more of
    // them here.
    for (Vellum::Component* popup : {slice, quickShot, fruitNumber, challengeEnd, pinataBonus, extraHeart, extraPoints,
                                     badLuck, bonus[0], bonus[1], bonus[2]})
    {
        AddPopup(popup);
    }
    HideAll();
}

void ChallengeHudPopups::HideAll()
{
    Hide(slice);
    Hide(quickShot);
    Hide(fruitNumber);
    Hide(challengeEnd);
    for (Vellum::Component* popup : bonus)
    {
        Hide(popup);
    }
}

Vellum::Component* ChallengeHudPopups::NextBonusPopup()
{
    // The index moves on even when the slot is null. From 2 it gives bonus[2] and wraps to (2 + 1)
    // % 3 = 0.
    Vellum::Component* popup = bonus[m_bonusIndex];
    m_bonusIndex = (m_bonusIndex + 1) % kBonusPopupCount;
    return popup;
}

int ChallengeHudPopups::FruitNumberLevel(int remaining)
{
    // With 3 left the level is 6 - 3 = 3; 0 and 6 both fall outside the range and give 0.
    return (remaining >= 1 && remaining <= 5) ? 6 - remaining : 0;
}

void ShowChallengePopup(Vellum::Component* popup, float x, float y, const char* animation)
{
    // (x, y) is already the HUD's point; the shared show takes a play-field point and turns its y.
    BaseModeControl::PopupShow(popup, Vector3(x, -y, 0.0f), Vellum::AsciiString(animation));
}
} // namespace Pulpstrike
