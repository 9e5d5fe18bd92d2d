// The chosen challenge's instructions screen.
#include "game/challengemode/challengeuiinstructions.h"

#include "engine/types/asciistring.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengeuiparts.h"
#include "game/challengemode/componentchallengescore.h"
#include "game/save/challengesavedata.h"

#include <cstdio>

namespace Pulpstrike
{
namespace Parts = ChallengeUIParts;

// Presents the chosen challenge before play, filling the screen from the controller and starting
// its entrance. Show clears old animations and calls Fill, which sets the text, icon, lives and
// total and plays "animate_in". Saving keeps just the state and the time, since the contents can
// be read from the controller again. RestoreState therefore expects Show to have filled the screen
// before it moves the animations to the saved point.
void ChallengeUIInstructions::Show()
{
    m_time = 0.0f;
    Parts::SetEnabled(m_screen, true);
    Parts::StopAll(m_screen);
    Fill();
    m_state = kStateShowing;
}

void ChallengeUIInstructions::Fill()
{
    Parts::SetEnabled(m_screen, true);
    if (Vellum::Component* text = Find("@instructions"))
    {
        text->SetEnabled(true);
        const char* instructions = m_controller != nullptr ? m_controller->GetInstructions() : "";
        text->SetProperty<Vellum::AsciiString>("text", Vellum::AsciiString(instructions));
        Parts::Play(text, "transition_up");
    }
    for (const char* side : {"instructionsContainerLeft", "instructionsContainerRight"})
    {
        Vellum::Component* container = Find(side);
        Parts::SetEnabled(container, true);
        Parts::StopAll(container);
    }
    // The current challenge's cell of the icon sheet.
    Vellum::Component* icon = Find("@icon");
    // Null when there is no controller or no current challenge; the icon then keeps the cell it
    // had.
    const ChallengeInfo* challenge = m_controller != nullptr ? m_controller->GetCurrentChallenge() : nullptr;
    if (icon != nullptr && challenge != nullptr)
    {
        icon->SetProperty<Vector2>(Vellum::AsciiString("texCoordSize"), GetIconCellSize());
        icon->SetProperty<Vector2>(Vellum::AsciiString("texCoordPos"), challenge->GetIconTexCoordPos());
    }
    const int misses = m_controller != nullptr ? m_controller->GetRunStats().GetMisses() : 0;
    for (int i = 1; i <= 3; ++i)
    {
        char path[32];
        std::snprintf(path, sizeof(path), "@misscounters.cross%d", i);
        // A marker stays on while its life is left, and they go out from the first: with 1 miss,
        // cross1 is off while cross2 and cross3 are on.
        Parts::Enable(m_screen, path, misses < i);
    }
    Vellum::Component* total = Find("@scoreCounterTotal");
    Parts::SetEnabled(total, true);
    if (auto* counter = total != nullptr ? dynamic_cast<ComponentChallengeScore*>(total) : nullptr)
    {
        // No target is set here; the counter only jumps to the end of its count, so the total
        // stands still while the instructions show.
        counter->JumpToEnd();
    }
    Parts::Play(m_screen, "animate_in");
    m_state = kStateShowing;
}

void ChallengeUIInstructions::SaveState(ChallengeSaveData& save) const
{
    save.instructMenuState = m_state;
    save.instructMenuTime = m_time;
}

void ChallengeUIInstructions::RestoreState(const ChallengeSaveData& save)
{
    m_state = save.instructMenuState;
    m_time = save.instructMenuTime;
    // State and time are taken over before this test, so they are restored even without a screen.
    if (m_screen == nullptr)
    {
        return;
    }
    if (m_state == kStateLeaving)
    {
        m_screen->StopAllAnimations(true);
        Parts::Play(m_screen, "animate_out");
    }
    else if (m_state == kStateFinished)
    {
        m_screen->StopAllAnimations(true);
        // A finished screen has no animation left to replay, so it is put directly into the final
        // pose of "animate_out".
        m_screen->JumpToAnimationEnd(Vellum::AsciiString("animate_out"), true);
    }
    // In the showing state nothing was restarted above, so this advances the "animate_in" that
    // Show began.
    m_screen->UpdateAnimations(m_time);
}
} // namespace Pulpstrike
