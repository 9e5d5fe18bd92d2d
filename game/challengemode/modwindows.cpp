// The hatches: opening under thrown entities, closing at each wave.
#include "game/challengemode/modwindows.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entity/entity.h"
#include "game/sound/gamesound.h"
#include "game/utils/virtualscreen.h"

namespace Pulpstrike
{
// Plays the hatch animations on the bound component's children and remembers which are open.
// m_open is matched to the children by their order, so that order must hold from a launch to the
// next wave. A launch opens hatches and OnWaveSpawned closes them, while OnChallengeStart clears
// every flag. The flag here is shared by all instances and mutes further opening sounds until
// ClearOpenedThisFrame is called.
bool ModWindows::s_openedThisFrame = false;

namespace
{
void PlayHatchSound(const char* name)
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name, 1.0f, 1.0f, SoundFinishedCallback(), 0.0f);
    }
}

void PlayOnly(Vellum::Component* component, const char* animation)
{
    // Stopped first, so that "open" and "closed" do not run on one component together.
    component->StopAllAnimations(true);
    component->PlayAnimation(Vellum::AsciiString(animation), true);
}
} // namespace

Vector3 PlayfieldToUIPosition(const Vector3& position)
{
    // The UI's pixels, as many as the window shows the play field with.
    Vector3 point;
    VirtualToScreen(position, point);
    return point;
}

void ModWindows::OnEntityLaunched(Entity* entity)
{
    Vellum::Component* hatches = GetComponent();
    if (hatches == nullptr || entity == nullptr)
    {
        return;
    }
    const Vector3 point = PlayfieldToUIPosition(entity->m_position);
    bool opened = false;
    int index = 0;
    for (Vellum::Component* hatch = hatches->GetFirstChild(); hatch != nullptr && index < kMaxHatches;
         hatch = hatch->GetNextSibling(), ++index)
    {
        const auto rect = hatch->GetScreenRect();
        // The edges count as inside, so a point on an edge shared by two hatches opens both.
        if (point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom)
        {
            PlayOnly(hatch, "open");
            m_open[index] = 1;
            opened = true;
        }
    }
    // Tested after the loop, so several hatches opened by one launch make one sound.
    if (opened && !s_openedThisFrame)
    {
        PlayHatchSound("hatch-open");
        s_openedThisFrame = true;
    }
}

void ModWindows::OnWaveSpawned()
{
    Vellum::Component* hatches = GetComponent();
    if (hatches == nullptr)
    {
        return;
    }
    int index = 0;
    // The index limit keeps m_open in bounds; children past kMaxHatches are ignored.
    for (Vellum::Component* hatch = hatches->GetFirstChild(); hatch != nullptr && index < kMaxHatches;
         hatch = hatch->GetNextSibling(), ++index)
    {
        if (m_open[index] != 0)
        {
            PlayOnly(hatch, "closed");
        }
        m_open[index] = 0;
    }
    // Sounds at each wave, even when no hatch was open.
    PlayHatchSound("hatch-close");
}

void ModWindows::OnChallengeStart()
{
    Vellum::Component* hatches = GetComponent();
    if (hatches == nullptr)
    {
        return;
    }
    // Plays on the parent component, not on each hatch, so the flags are cleared separately below.
    PlayOnly(hatches, "closed");
    for (Vellum::u8& flag : m_open)
    {
        flag = 0;
    }
}
} // namespace Pulpstrike
