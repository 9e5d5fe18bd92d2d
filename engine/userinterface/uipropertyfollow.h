// Makes a child component's property follow its parent's property of the same name, for composite
// components (buttons, toggles) whose parts take their size and placement from the whole.
#pragma once

#include "engine/userinterface/component.h"

namespace Vellum
{
// The follower's property takes the source's current value and then reads and writes through it. Skipped
// (false) when either side lacks a property of that name and type, so a definition without a part still
// loads; a follower entry already wired elsewhere is reported by AliasProperty.
template <typename T> bool FollowProperty(Component* follower, Component* source, const AsciiString& name)
{
    if (follower == nullptr || source == nullptr)
    {
        return false;
    }
    const UIPropertyRef<T> sourceRef = source->GetPropertyIfPresent<T>(name);
    if (sourceRef.IsNull() || !follower->HasProperty<T>(name))
    {
        return false;
    }
    const T value = sourceRef.GetValue();
    follower->SetProperty<T>(name, value);
    follower->AliasProperty<T>(name, source, name);
    return true;
}
} // namespace Vellum
