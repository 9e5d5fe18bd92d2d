// What the screens between challenges do to their screen components: find a part by its dotted path, switch
// it, start and test its animations, and play their sounds. Every call takes a null component or a missing
// part as "nothing there" and does nothing (a test on nothing is false), so damaged screen data never stops
// a screen.
#pragma once

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
namespace ChallengeUIParts
{
// The part at path under root (null when root is null or nothing matches).
Vellum::Component* Find(Vellum::Component* root, const char* path);
void SetEnabled(Vellum::Component* component, bool enabled);
void Enable(Vellum::Component* root, const char* path, bool enabled);
void Play(Vellum::Component* component, const char* animation, bool recursive = true);
bool IsPlaying(Vellum::Component* component, const char* animation, bool recursive = true);
void StopAll(Vellum::Component* component);
// The screen a screen object leaves behind: disabled, reset to its loaded values and disabled again.
void Release(Vellum::Component* screen);
// An event's sound through the game's effect player at full weight (nothing without the player).
void PlayEffect(const char* name);
// The screen of that name from the game's screen cache, hidden; null (logged by the cache) without one.
Vellum::Component* AcquireHidden(const char* name);
// Removes every press listener of the button at path and binds handler in their place.
template <typename T> void BindPress(Vellum::Component* root, const char* path, T* owner,
                                     void (T::*handler)(Vellum::Component*, bool&));
} // namespace ChallengeUIParts
} // namespace Pulpstrike

#include "engine/userinterface/components/componentbutton.h"

namespace Pulpstrike
{
template <typename T> void ChallengeUIParts::BindPress(Vellum::Component* root, const char* path, T* owner,
                                                       void (T::*handler)(Vellum::Component*, bool&))
{
    Vellum::Component* found = Find(root, path);
    auto* button = found != nullptr ? found->Cast<Vellum::ComponentButton>() : nullptr;
    if (button == nullptr)
    {
        return;
    }
    button->m_onButtonPressed.GetListeners().Clear();
    button->m_onButtonPressed.Add(Vellum::Delegate2<void, Vellum::Component*, bool&>(owner, handler));
}
} // namespace Pulpstrike
