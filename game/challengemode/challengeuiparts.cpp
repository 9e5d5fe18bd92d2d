// The screens between challenges: their component helpers.
#include "game/challengemode/challengeuiparts.h"

#include "engine/types/asciistring.h"
#include "engine/userinterface/component.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/sound/gamesound.h"

namespace Pulpstrike
{
// Every lookup by path comes through here. The path is tested too, so no string is ever built from
// a null pointer.
Vellum::Component* ChallengeUIParts::Find(Vellum::Component* root, const char* path)
{
    return root != nullptr && path != nullptr ? root->GetComponent(Vellum::AsciiString(path)) : nullptr;
}

void ChallengeUIParts::SetEnabled(Vellum::Component* component, bool enabled)
{
    if (component != nullptr)
    {
        component->SetEnabled(enabled);
    }
}

void ChallengeUIParts::Enable(Vellum::Component* root, const char* path, bool enabled)
{
    // A null root and a missing part both arrive as null, so the test in SetEnabled covers both.
    SetEnabled(Find(root, path), enabled);
}

void ChallengeUIParts::Play(Vellum::Component* component, const char* animation, bool recursive)
{
    if (component != nullptr)
    {
        component->PlayAnimation(Vellum::AsciiString(animation), recursive);
    }
}

bool ChallengeUIParts::IsPlaying(Vellum::Component* component, const char* animation, bool recursive)
{
    // A missing component counts as not playing, so a caller waiting for an animation to end moves
    // on instead of waiting forever.
    return component != nullptr && component->IsAnimationPlaying(Vellum::AsciiString(animation), recursive);
}

void ChallengeUIParts::StopAll(Vellum::Component* component)
{
    if (component != nullptr)
    {
        component->StopAllAnimations(true);
    }
}

void ChallengeUIParts::Release(Vellum::Component* screen)
{
    if (screen != nullptr)
    {
        screen->SetEnabled(false);
        screen->Reset();
        // The reset may bring back an enabled flag from the loaded values, so the screen is
        // switched off again after it.
        screen->SetEnabled(false);
    }
}

void ChallengeUIParts::PlayEffect(const char* name)
{
    if (gameWork.gameSound != nullptr)
    {
        // No handle is passed back, so a loop that must be stopped later needs another way to
        // play.
        gameWork.gameSound->PlayEffect(name, 1.0f, 1.0f, {}, 1.0f);
    }
}

Vellum::Component* ChallengeUIParts::AcquireHidden(const char* name)
{
    return gameWork.screenCache != nullptr ? gameWork.screenCache->AcquireScreen(name, false) : nullptr;
}
} // namespace Pulpstrike
