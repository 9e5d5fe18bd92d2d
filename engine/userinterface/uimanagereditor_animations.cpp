// The editor's animation edits: play and preview, add, rename and configure animations, and add, move,
// change or remove keyframes and keyframe events in the component's loaded data; after each change the
// component rebuilds its running animation of that name. Every path, name and index comes from outside the
// program and is checked before use.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/uianimation.h"
#include "engine/userinterface/uianimationlerp_names.h"
#include "engine/userinterface/uimanagereditor.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>

namespace Vellum
{
namespace
{
// Text arguments may arrive as null. Turning null into "" lets the same pointer go into an
// AsciiString, strcasecmp or a %s format without a separate test at each use. Nothing is copied:
// the result is the caller's own pointer or a string literal.
const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// The property's track in the animation, of the type the template gives it; null when it has none.
ComponentInstantiationAnimation::KeyframeTrackGeneric* FindTrack(ComponentInstantiationAnimation& animation,
                                                                 u32 type, const AsciiString& property)
{
    ComponentInstantiationAnimation::KeyframeTrackGeneric* track = nullptr;
    // The property type is known only at run time, while each value type has its own track map.
    // VisitType bridges the two by calling the lambda with a tag whose ::type selects the map. If
    // the lambda is not called for this type, track stays null and the caller sees it as missing.
    UIPropertyType::VisitType(type,
                              [&](auto tag)
                              {
                                  auto& map = animation.GetTracks().GetMap<typename decltype(tag)::type>();
                                  const auto found = map.Find(property);
                                  if (found != map.end())
                                  {
                                      // This points at the entry inside the animation's own map,
                                      // so the pointer is borrowed and must not be used once
                                      // EraseTrack has removed that entry.
                                      track = &found->second;
                                  }
                              });
    return track;
}

// Uses the same type-to-map selection as FindTrack. A property without a track is left alone, so
// calling this twice does no harm. Any track or keyframe pointer a caller still holds for this
// property is dead afterwards.
void EraseTrack(ComponentInstantiationAnimation& animation, u32 type, const AsciiString& property)
{
    UIPropertyType::VisitType(type,
                              [&](auto tag)
                              {
                                  auto& map = animation.GetTracks().GetMap<typename decltype(tag)::type>();
                                  const auto found = map.Find(property);
                                  if (found != map.end())
                                  {
                                      map.Erase(found);
                                  }
                              });
}
} // namespace

// Keeps events in ascending time order, which RemoveKeyframeEventFromEditor relies on when it
// takes a position in this list. The sort is stable, so events at equal times keep their order:
// with events at 100 and 300, a new one appended at 100 ends up second, after the older 100.
void UIManagerEditor::SortKeyframeEvents(ComponentInstantiationAnimation& animation)
{
    auto& events = animation.GetKeyframeEvents();
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

// Fills the context one level at a time: component, template, loaded data, animation, then track
// and keyframe if asked for. It stops at the first level that is missing and returns false,
// leaving the context partly filled, so callers must drop it on failure. On success, track and
// keyframe may still be null, depending on the property and index passed.
bool UIManagerEditor::ResolveAnimationEdit(const char* path, const char* animationName, const char* property,
                                           s32 keyframeIndex, AnimationEditContext& context)
{
    // Clearing first matters because a successful early return leaves the later fields untouched.
    // ResolveKeyframeEdit tells "no keyframe" from a null pointer, which a stale value would
    // defeat.
    context = {};
    path = OrEmpty(path);
    const AsciiString name(OrEmpty(animationName));
    context.component = FindComponentByPath(path);
    if (context.component == nullptr)
    {
        DEBUG_PANIC("Component %s not found.", path);
        return false;
    }
    context.componentTemplate = context.component->GetDefinition();
    if (context.componentTemplate == nullptr)
    {
        DEBUG_PANIC("Component %s has no template.", context.component->GetId().c_str());
        return false;
    }
    context.definition = context.component->GetLoadedData();
    if (context.definition == nullptr)
    {
        DEBUG_PANIC("Component %s has no loaded data.", context.component->GetId().c_str());
        return false;
    }
    // The animation edited is the one in the loaded data, not the one the component is running,
    // which is why callers finish with RefreshAnimation.
    if (!context.definition->TryGetAnimation(name, context.animation) || context.animation == nullptr)
    {
        DEBUG_PANIC("Could not find animation %s for component %s.", name.c_str(), path);
        return false;
    }
    // Only a null property means that the edit concerns the animation as a whole. An empty string
    // goes on to the property checks below, so callers that need a property pass it through
    // OrEmpty.
    if (property == nullptr)
    {
        return true;
    }
    const AsciiString propertyName(property);
    if (!context.componentTemplate->HasPropertyDefinition(propertyName))
    {
        DEBUG_PANIC("Component %s has no property %s. Cannot Add a keyframe for it.", path, property);
        return false;
    }
    context.propertyType = context.componentTemplate->GetPropertyType(propertyName);
    // The type must come from the template first, since it decides which map is searched. A
    // property can be defined on the template and still have no track here, when this animation
    // does not animate it.
    context.track = FindTrack(*context.animation, context.propertyType, propertyName);
    if (context.track == nullptr)
    {
        DEBUG_PANIC("AnimationValues \"%s\", \"%s\", \"%s\" not found.", path, name.c_str(), property);
        return false;
    }
    // A negative index still succeeds, with a track but no keyframe.
    // SetKeyframeParameterFromEditor needs this for -2, which addresses the track's ghost
    // interpolation.
    if (keyframeIndex < 0)
    {
        return true;
    }
    context.keyframe = context.track->FindKeyframe(keyframeIndex);
    if (context.keyframe == nullptr)
    {
        DEBUG_PANIC("%s\n%s\nkeyFrameIndex, %i, is out of range 0 - %i, for animation \"%s\", \"%s\", \"%s\"",
                    context.definition->ToString().c_str(), context.animation->Dump().c_str(),
                    int(keyframeIndex), int(context.track->GetKeyframeCount()), path, name.c_str(), property);
        return false;
    }
    return true;
}

// An edit of one keyframe: its index must name one (a negative index resolves without a keyframe).
bool UIManagerEditor::ResolveKeyframeEdit(const char* path, const char* animationName, const char* property,
                                          s32 keyframeIndex, AnimationEditContext& context)
{
    // OrEmpty keeps a null property from being taken as a request for the whole animation, so it
    // goes through the property checks instead.
    if (!ResolveAnimationEdit(path, animationName, OrEmpty(property), keyframeIndex, context))
    {
        return false;
    }
    // An index such as -1 passes the call above with a null keyframe. Refusing it here gives
    // callers the guarantee that, on true, both track and keyframe can be dereferenced and the
    // index is not negative.
    if (context.keyframe == nullptr)
    {
        DEBUG_LOG("Keyframe %d of \"%s\", \"%s\", \"%s\" does not exist. Ignored.", int(keyframeIndex),
                  OrEmpty(path), OrEmpty(animationName), OrEmpty(property));
        return false;
    }
    return true;
}

// The assertion reports a bad path but null is still returned, so each caller tests the result and
// leaves before touching anything.
Component* UIManagerEditor::FindEditedComponent(const char* path)
{
    Component* component = FindComponentByPath(path);
    DEBUG_ASSERT(component);
    return component;
}

void UIManagerEditor::ToggleAnimationFromEditor(const char* path, const char* animationName, u32)
{
    Component* component = FindEditedComponent(path);
    if (component == nullptr)
    {
        return;
    }
    const AsciiString name(OrEmpty(animationName));
    UIAnimation* animation = component->FindAnimation(name);
    // The state has to be read before StopAllAnimations, which would make it look stopped every
    // time. An animation on a disabled component counts as not playing, so toggling it starts it
    // again.
    const bool playing = component->IsEnabled() && animation != nullptr && animation->IsPlaying();
    component->StopAllAnimations(true);
    if (!playing)
    {
        component->PlayAnimation(name, true);
    }
}

void UIManagerEditor::RenameAnimationFromEditor(const char* path, const char* animationName,
                                                const char* newName)
{
    AnimationEditContext edit;
    if (!ResolveAnimationEdit(path, animationName, nullptr, -1, edit))
    {
        return;
    }
    const AsciiString to(OrEmpty(newName));
    if (to.IsEmpty())
    {
        DEBUG_LOG("Animation %s cannot take an empty name. Ignored.", OrEmpty(animationName));
        return;
    }
    // The name lives in two places, the loaded data and the running component. Both must change
    // together, or later lookups by the new name would succeed in one and fail in the other.
    edit.definition->RenameAnimation(AsciiString(animationName), to);
    edit.component->RenameAnimation(AsciiString(animationName), to);
}

void UIManagerEditor::SetKeyframeValueFromEditor(const char* path, const char* animationName,
                                                 const char* property, s32 keyframeIndex, const char* value)
{
    AnimationEditContext edit;
    if (!ResolveKeyframeEdit(path, animationName, property, keyframeIndex, edit))
    {
        return;
    }
    // The text is tested against the property's type before the keyframe is touched, so a refused
    // value leaves both the stored keyframe and the running animation as they were.
    if (!ComponentInstantiationDefinition::IsReadablePropertyText(edit.propertyType, OrEmpty(value)))
    {
        DEBUG_LOG("Keyframe value \"%s\" is not a %s value. Ignored.", OrEmpty(value),
                  UIPropertyType::ToName(edit.propertyType).c_str());
        return;
    }
    edit.keyframe->SetValueFromString(AsciiString(OrEmpty(value)));
    edit.component->RefreshAnimation(AsciiString(animationName));
}

void UIManagerEditor::AddAnimationFromEditor(const char* path, const char* animationName)
{
    Component* component = FindEditedComponent(path);
    if (component == nullptr)
    {
        return;
    }
    ComponentInstantiationDefinition* definition = component->GetLoadedData();
    DEBUG_ASSERT(definition);
    const AsciiString name(OrEmpty(animationName));
    if (definition == nullptr || name.IsEmpty())
    {
        return;
    }
    // The check uses the name together with the current SKU, the same pair that is passed to the
    // definition below, so a repeated request is turned down before either side is changed.
    if (definition->HasAnimation(name, GetCurrentSkuName()))
    {
        DEBUG_PANIC("Animation %s_%s already exists.", name.c_str(), GetCurrentSkuName().c_str());
        return;
    }
    component->AddAnimation(name, 0, AsciiString());
    definition->AddAnimation(name, GetCurrentSkuName());
    // The refresh comes last, once both the component and the loaded data have been given the new
    // name.
    component->RefreshAnimation(name);
}

// The request is still accepted but edits nothing: it looks up the component, asserts that it has
// loaded data and logs a warning.
void UIManagerEditor::ChangeAnimationSkuFromEditor(const char* path, const char*, const char*)
{
    Component* component = FindEditedComponent(path);
    if (component == nullptr)
    {
        return;
    }
    DEBUG_ASSERT(component->GetLoadedData());
    DEBUG_WARNING("AnimationChangeSku obsolete. Ignored.");
}

void UIManagerEditor::ShowAnimationAtTime(const char* path, const char* animationName, u32 timeMs)
{
    Component* component = FindEditedComponent(path);
    if (component == nullptr)
    {
        return;
    }
    // Everything running on the component is stopped before the requested animation starts, so the
    // advance below is not applied on top of another animation's progress there.
    component->StopAllAnimations(true);
    component->EditorPlayAnimation(AsciiString(OrEmpty(animationName)), true);
    // The preview reaches its moment in a single step rather than by playing. Time arrives in
    // milliseconds and is advanced in seconds, so 1500 becomes 1.5; the float divisor keeps the
    // fraction.
    AdvanceSubtreeAnimations(component, float(timeMs) / 1000.0f);
}

// Walks depth first, giving the component and each descendant the same step. Only children are
// followed from the starting component, so its own siblings are not advanced. The recursion goes
// as deep as the component tree.
void UIManagerEditor::AdvanceSubtreeAnimations(Component* component, float seconds)
{
    component->UpdateAnimations(seconds);
    for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        AdvanceSubtreeAnimations(child, seconds);
    }
}

void UIManagerEditor::SetAnimationAttributeFromEditor(const char* path, const char* animationName,
                                                      const char* attribute, const char* value)
{
    AnimationEditContext edit;
    if (!ResolveAnimationEdit(path, animationName, nullptr, -1, edit))
    {
        return;
    }
    const char* text = OrEmpty(value);
    const AsciiString name(OrEmpty(attribute));
    // An attribute that matches none of these names changes nothing in the data, though the
    // refresh at the end still runs.
    if (name.Equals("looping"))
    {
        edit.animation->SetLoopCount(UIPropertyType::StringToValue<int>(text));
    }
    else if (name.Equals("nextanimation"))
    {
        edit.animation->SetNextAnimation(AsciiString(text));
    }
    else if (name.Equals("hasGhostKeyframe"))
    {
        edit.animation->SetHasGhostFrame(UIPropertyType::StringToValue<bool>(text));
        DEBUG_LOG("Ok. Animation %s now %s", OrEmpty(animationName),
                  edit.animation->HasGhostFrame() ? "has a ghost frame." : "does not have a ghost frame.");
    }
    edit.component->RefreshAnimation(AsciiString(animationName));
}

void UIManagerEditor::MoveKeyframeFromEditor(const char* path, const char* animationName,
                                             const char* property, s32 keyframeIndex, u32 timeMs)
{
    AnimationEditContext edit;
    if (!ResolveKeyframeEdit(path, animationName, property, keyframeIndex, edit))
    {
        return;
    }
    DEBUG_LOG("Moving KeyFrame, propertyName=%s, keyFrameIndex=%d, newTime=%f", OrEmpty(property),
              int(keyframeIndex), double(timeMs));
    edit.keyframe->m_time = timeMs;
    // Changing the time can break the track's order, so it is sorted again before the refresh. The
    // moved keyframe may then have another index: with keyframes at 0, 500 and 1000, moving index
    // 0 to 700 gives 500, 700, 1000 and puts it at index 1. The keyframe pointer should not be
    // used after this.
    edit.track->SortKeyframes();
    edit.component->RefreshAnimation(AsciiString(animationName));
}

void UIManagerEditor::SetKeyframeParameterFromEditor(const char* path, const char* animationName,
                                                     const char* property, s32 keyframeIndex,
                                                     const char* parameter, const char* value)
{
    AnimationEditContext edit;
    // The plain resolver is used rather than ResolveKeyframeEdit because a negative index has a
    // meaning here and must not be refused.
    if (!ResolveAnimationEdit(path, animationName, OrEmpty(property), keyframeIndex, edit))
    {
        return;
    }
    // A request refused here changes nothing, not even the running animation.
    if (strcasecmp(OrEmpty(parameter), "interpolation") != 0)
    {
        DEBUG_WARNING("Unrecognized Animation Keyframe parameter: \"%s\".", OrEmpty(parameter));
        return;
    }
    const s32 lerp = s32(UIPropertyType::StringToValue<UIAnimationLerp::UIAnimationLerp>(OrEmpty(value)));
    // The converted number is checked before it reaches a keyframe or track, so text that yields
    // no valid interpolation is dropped without a refresh.
    if (!UIAnimationLerp::IsValid(lerp))
    {
        DEBUG_LOG("Unknown interpolation \"%s\". Ignored.", OrEmpty(value));
        return;
    }
    // With an index of 0 or more, a successful resolve guarantees a keyframe, so it needs no null
    // test. The value -2 selects the track's ghost interpolation instead, and other negative
    // indexes match neither branch and leave the data as it is.
    if (keyframeIndex >= 0)
    {
        DEBUG_LOG("Switch to interpolation mode: %s", OrEmpty(value));
        edit.keyframe->SetInterpolator(lerp);
    }
    else if (keyframeIndex == -2)
    {
        DEBUG_LOG("Switch Ghost to interpolation mode: %s", OrEmpty(value));
        edit.track->SetGhostInterpolation(lerp);
    }
    edit.component->RefreshAnimation(AsciiString(animationName));
}

void UIManagerEditor::AddKeyframeFromEditor(const char* path, const char* animationName, const char* property,
                                            u32 timeMs, const char* value)
{
    AnimationEditContext edit;
    // Resolved without the property, because the first keyframe of a property is added when no
    // track exists yet and a track lookup would fail. The property checks are therefore made
    // below.
    if (!ResolveAnimationEdit(path, animationName, nullptr, -1, edit))
    {
        return;
    }
    // A request refused here changes nothing, not even the running animation.
    const AsciiString propertyName(OrEmpty(property));
    if (propertyName.IsEmpty())
    {
        DEBUG_PANIC("Empty keyframes not supported.");
        return;
    }
    if (!edit.componentTemplate->HasPropertyDefinition(propertyName))
    {
        DEBUG_PANIC("Component %s has no property %s. Cannot Add a keyframe for it.", OrEmpty(path),
                    property);
        return;
    }
    const u32 type = edit.componentTemplate->GetPropertyType(propertyName);
    const char* text = OrEmpty(value);
    // This has to come before the conversion, since StringToValue returns a plain value that is
    // stored directly, with no test of whether the text was readable.
    if (!ComponentInstantiationDefinition::IsReadablePropertyText(type, text))
    {
        DEBUG_LOG("Keyframe value \"%s\" is not a %s value. Ignored.", text,
                  UIPropertyType::ToName(type).c_str());
        return;
    }
    // VisitType returns false when it has no C++ type for this property type. In that case no
    // keyframe was added, so the method leaves without refreshing.
    const bool added = UIPropertyType::VisitType(
        type,
        [&](auto tag)
        {
            using T = typename decltype(tag)::type;
            // The new keyframe is given Invalid as its interpolation; a real one can be set later
            // through SetKeyframeParameterFromEditor.
            edit.animation->AddKeyframe<T>(propertyName, timeMs, UIPropertyType::StringToValue<T>(text),
                                           UIAnimationLerp::Invalid);
        });
    if (!added)
    {
        DEBUG_PANIC("Unhandled property type '%s'.", UIPropertyType::ToName(type).c_str());
        return;
    }
    edit.component->RefreshAnimation(AsciiString(animationName));
}

void UIManagerEditor::RemoveKeyframeFromEditor(const char* path, const char* animationName,
                                               const char* property, s32 keyframeIndex)
{
    AnimationEditContext edit;
    if (!ResolveKeyframeEdit(path, animationName, property, keyframeIndex, edit))
    {
        return;
    }
    // The cast cannot wrap, because ResolveKeyframeEdit has already refused negative indexes.
    edit.track->RemoveKeyframe(u32(keyframeIndex));
    // Removing the last keyframe also removes the track, so no empty track stays in the loaded
    // data. After the erase, edit.track points at nothing valid and must not be read. Later edits
    // of this property's keyframes fail to resolve until one is added again.
    if (edit.track->IsEmpty())
    {
        EraseTrack(*edit.animation, edit.propertyType, AsciiString(property));
    }
    edit.component->RefreshAnimation(AsciiString(animationName));
}

void UIManagerEditor::AddKeyframeEventFromEditor(const char* path, const char* animationName, u32 timeMs)
{
    AnimationEditContext edit;
    if (!ResolveAnimationEdit(path, animationName, nullptr, -1, edit))
    {
        return;
    }
    edit.animation->GetKeyframeEvents().emplace_back(timeMs);
    // The new event is appended at the end, so the list must be sorted before the refresh. Events
    // at or after the new time's place move up, and indexes a caller noted earlier may no longer
    // fit.
    SortKeyframeEvents(*edit.animation);
    edit.component->RefreshAnimation(AsciiString(animationName));
}

void UIManagerEditor::RemoveKeyframeEventFromEditor(const char* path, const char* animationName,
                                                    s32 eventIndex)
{
    AnimationEditContext edit;
    if (!ResolveAnimationEdit(path, animationName, nullptr, -1, edit))
    {
        return;
    }
    auto& events = edit.animation->GetKeyframeEvents();
    // The sign is tested first, so the cast only sees values it can represent. With three events,
    // 0 to 2 pass and 3 is refused; with an empty list every index is refused.
    if (eventIndex < 0 || u32(eventIndex) >= events.size())
    {
        DEBUG_LOG("Keyframe event %d of animation %s of %s does not exist. Ignored.", int(eventIndex),
                  OrEmpty(animationName), OrEmpty(path));
        return;
    }
    // Erasing keeps the remaining events in order, so no sort is needed, but each later event
    // moves down by one: after removing index 1, the old index 2 becomes 1.
    events.erase(events.begin() + eventIndex);
    edit.component->RefreshAnimation(AsciiString(animationName));
}
} // namespace Vellum
