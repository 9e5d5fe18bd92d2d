/*
 * Runs keyframe animations on a component's properties. Play resets the clock, then each Advance
 * moves it and queues the events it passed, and ApplyTracks writes the values for the clock's
 * current time. Advance never writes properties itself, so a caller has to apply the tracks
 * afterwards. Clock, loop counter and delay timer are shared by all tracks, while each track keeps
 * its own property binding and base value. Times are compared in whole milliseconds.
 */
#include "engine/userinterface/uianimation.h"

#include "engine/debug/debugoutput.h"
#include "engine/types/asciistringbuilder.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "engine/userinterface/uieditorcomms.h"

namespace Vellum
{
void UIAnimation::Reset()
{
    m_currentTime.Reset();
    m_loopCount = 0;
    m_loopsRemaining = 0;
    m_playing = false;
    m_endTime = 0;
    m_startTime = kUIUnsetTime;
    m_hasGhostFrame = false;
    m_delay = 0;
    m_delayTimer.Reset();
}

void UIAnimation::ExtendTimeRange(u32 ms)
{
    m_endTime = MaxValidTime(ms, m_endTime);
    m_startTime = MinValidTime(ms, m_startTime);
}

// Adding only ever widens the range, so it has to be rebuilt from nothing after keyframes or
// events are removed or moved. With no keyframes and no events the start stays at kUIUnsetTime and
// the end at 0.
void UIAnimation::RecomputeTimeRange()
{
    m_endTime = 0;
    m_startTime = kUIUnsetTime;
    for (u32 type = UIPropertyType::First(); UIPropertyType::IsValid(type); ++type)
    {
        // VisitType turns the runtime type number into a tag, from which the lambda picks the
        // track map of that type.
        UIPropertyType::VisitType(type,
                                  [this](auto tag)
                                  {
                                      using T = typename decltype(tag)::type;
                                      for (const auto& [name, track] : m_tracks.GetMap<T>())
                                      {
                                          for (const UIValueKeyFrame<T>& keyframe : track.m_keyframes)
                                          {
                                              ExtendTimeRange(keyframe.m_time);
                                          }
                                      }
                                  });
    }
    for (const UIKeyframeEvent& event : m_events)
    {
        ExtendTimeRange(event.m_time);
    }
}

void UIAnimation::AddKeyframeEvent(float seconds, const UIEventCommand* commands, size_t count)
{
    UIKeyframeEvent& event = m_events.emplace_back();
    event.SetTime(seconds);
    event.m_event.SetOwner(m_owner);
    for (size_t i = 0; i < count; ++i)
    {
        event.m_event.AddCommand(commands[i]);
    }
    // Uses the time the event stored rather than the seconds passed in, so the range agrees with
    // the value Advance compares.
    ExtendTimeRange(event.m_time);
}

void UIAnimation::SetOwner(Component* owner)
{
    if (owner != m_owner)
    {
        // Bound property handles belong to the old owner: bind again on the next application.
        UnbindMap<bool>();
        // These types must match the list in ApplyTracks: a type applied there but left out here
        // would keep writing to the old owner.
        UnbindMap<AsciiString>();
        UnbindMap<Vector3>();
        UnbindMap<Vector2>();
        UnbindMap<float>();
        UnbindMap<ComponentRotation>();
        UnbindMap<int>();
        UnbindMap<Colour>();
    }
    m_owner = owner;
    // Runs even when the owner is unchanged, so an event put in through GetEvents also gets it.
    for (UIKeyframeEvent& event : m_events)
    {
        event.m_event.SetOwner(owner);
    }
}

void UIAnimation::Play(u32 delayMs, bool silent)
{
    // Tested before any state changes, so a failed start leaves the clock, loops and delay as they
    // were.
    if (m_owner == nullptr)
    {
        DebugPrintMessage("Sorry. Animated component is null.\n");
        return;
    }
    m_playing = true;
    m_currentTime.Reset();
    m_loopsRemaining = m_loopCount;
    m_delay = delayMs;
    m_delayTimer.SetMilliseconds(delayMs);
    UserInterfaceManager* manager = UserInterfaceManager::GetInstance();
    UIEditorComms* comms = manager->GetEditorComms();
    if (!silent && comms != nullptr && manager->IsEditorConnected())
    {
        comms->SendAnimationStarted(m_owner->GetPathFromRoot().c_str(), m_name.c_str(), 0);
    }
    // Shows the first frame at once instead of after the next Advance. With a delay pending this
    // call writes nothing.
    ApplyTracks();
}

void UIAnimation::Stop()
{
    m_currentTime.SetSeconds(GetLength());
    m_playing = false;
    UserInterfaceManager* manager = UserInterfaceManager::GetInstance();
    UIEditorComms* comms = manager->GetEditorComms();
    // Without an owner the animation still stops; only the message, which needs the owner's path,
    // is skipped.
    if (m_owner != nullptr && comms != nullptr && manager->IsEditorConnected())
    {
        comms->SendAnimationStopped(m_owner->GetPathFromRoot().c_str(), m_name.c_str());
    }
}

// In play mode dt is a step in seconds, in seek mode it is the absolute time to go to. A stopped
// animation ignores play steps but still accepts a seek.
void UIAnimation::Advance(float dt, int mode)
{
    const bool seek = mode == kAdvanceSeek;
    if (!m_playing && !seek)
    {
        return;
    }
    if (seek)
    {
        m_playing = false;
    }
    if (!m_delayTimer.IsZero())
    {
        m_delayTimer.Subtract(dt);
        if (!m_delayTimer.IsZero())
        {
            return;
        }
        // The advance in which the delay runs out moves the clock by the whole dt.
    }

    const bool wasAtZero = m_currentTime.IsZero();
    const u32 oldMs = m_currentTime.GetMilliseconds();
    // Works on a copy, so the old and new times are both at hand for choosing events.
    UITime next = m_currentTime;
    if (seek)
    {
        next.SetSeconds(dt);
    }
    else
    {
        next.Add(dt);
    }
    const u32 newMs = next.GetMilliseconds();

    if (!seek && (wasAtZero || newMs > oldMs))
    {
        UserInterfaceManager* manager = UserInterfaceManager::GetInstance();
        for (const UIKeyframeEvent& event : m_events)
        {
            // The old time is excluded and the new one included, so neighbouring steps do not fire
            // an event twice: a step from 100 to 133 fires an event at 133 but not one at 100. An
            // event at 0 has no earlier time to be passed from, hence the separate test.
            const bool due =
                (wasAtZero && event.m_time == 0) || (oldMs < event.m_time && event.m_time <= newMs);
            if (due)
            {
                // A copy the manager deletes after firing: the queue never points into this animation.
                UIEventBase* copy = new UIEventBase(event.m_event);
                copy->SetSource(this);
                manager->QueueOwnedEvent(copy);
            }
        }
    }

    m_currentTime = next;
    // Comes after the event loop, which needs the time before wrapping: with an end of 1000, a
    // step from 990 to 1023 still fires an event at 1000. Landing exactly on the end with loops
    // left does not wrap yet, so the last frame can be shown.
    if (m_currentTime.GetMilliseconds() >= m_endTime)
    {
        if (m_loopsRemaining == 0)
        {
            m_playing = false;
        }
        else if (m_currentTime.GetMilliseconds() > m_endTime)
        {
            // A negative counter is left alone and so never reaches the stop above. A count of 2
            // goes to 1 and 0 at two wraps, and the third pass ends the animation.
            if (m_loopsRemaining > 0)
            {
                --m_loopsRemaining;
            }
            // The overshoot is dropped: 1023 with an end of 1000 restarts at 0, not at 23.
            m_currentTime = UITime::Zero();
        }
    }
    if (seek || m_owner == nullptr)
    {
        return;
    }
    // A connected editor follows the clock of the animations of the components it has selected.
    UserInterfaceManager* manager = UserInterfaceManager::GetInstance();
    UIEditorComms* comms = manager->GetEditorComms();
    if (comms != nullptr && manager->IsEditorConnected() && manager->IsComponentSelected(m_owner))
    {
        const AsciiString path = m_owner->GetPathFromRoot();
        if (m_playing)
            comms->SendAnimationTime(path.c_str(), m_name.c_str(), m_currentTime.GetMilliseconds());
        else
            comms->SendAnimationStopped(path.c_str(), m_name.c_str());
    }
}

void UIAnimation::ApplyTracks()
{
    if (!m_delayTimer.IsZero() || m_owner == nullptr)
    {
        return;
    }
    // Taken once, so every track is evaluated for the same moment.
    const u32 now = m_currentTime.GetMilliseconds();
    const bool atZero = m_currentTime.IsZero();
    ApplyMap<bool>(now, atZero);
    ApplyMap<AsciiString>(now, atZero);
    ApplyMap<Vector3>(now, atZero);
    ApplyMap<Vector2>(now, atZero);
    ApplyMap<float>(now, atZero);
    ApplyMap<ComponentRotation>(now, atZero);
    ApplyMap<int>(now, atZero);
    ApplyMap<Colour>(now, atZero);
}

template <typename T> void UIAnimation::UnbindMap()
{
    for (auto& [name, track] : m_tracks.GetMap<T>())
    {
        track.m_property = UIPropertyRef<T>();
        // A property the old owner lacked may exist on the new one, so the track gets another
        // lookup.
        track.m_isDead = false;
    }
}

template <typename T> void UIAnimation::ApplyMap(u32 now, bool atZero)
{
    for (auto& [name, track] : m_tracks.GetMap<T>())
    {
        // Skipping empty tracks also guarantees that current is not null after the search below.
        if (track.m_keyframes.empty() || track.m_isDead)
        {
            continue;
        }
        // The first keyframe later than now; every keyframe before it lies at or before now, so the
        // fraction below stays in [0, 1) even when keyframes are out of order or share a time.
        const UIValueKeyFrame<T>* previous = nullptr;
        const UIValueKeyFrame<T>* current = nullptr;
        bool reachedEnd = true;
        for (const UIValueKeyFrame<T>& keyframe : track.m_keyframes)
        {
            previous = current;
            current = &keyframe;
            if (keyframe.m_time > now)
            {
                reachedEnd = false;
                break;
            }
        }

        if (track.m_property.IsNull())
        {
            // The lookup by name happens on first application, and later frames reuse the handle.
            track.m_property = m_owner->GetProperty<T>(name);
            if (track.m_property.IsNull())
            {
                // Reported once by the lookup; the track stays silent from now on.
                track.m_isDead = true;
                continue;
            }
            track.m_isEnabledProperty = name.EqualsNoCase("enabled");
            track.m_baseValue = track.m_property.GetValue();
        }
        else if (atZero)
        {
            // Captured before this frame's write. When a loop has wrapped to 0, the base is
            // therefore whatever value the previous pass left behind.
            track.m_baseValue = track.m_property.GetValue();
        }

        // An "enabled" track never switches before its first keyframe, but a lone keyframe is written once
        // the clock reaches it.
        if (previous == nullptr && track.m_isEnabledProperty && !reachedEnd)
        {
            continue;
        }

        if (reachedEnd)
        {
            // No keyframe lies later than now, so current is the last in the list and its value is
            // held.
            track.m_property.SetValue(current->m_value);
        }
        else if (previous == nullptr)
        {
            if (m_hasGhostFrame)
            {
                // Here current lies after now, so its time is above 0 and the division is defined.
                // With a base of 10, a first keyframe of 20 at 200 ms and now at 50, the fraction
                // is 0.25, which a linear curve turns into 12.5.
                const float fraction = float(now) / float(current->m_time);
                track.m_property.SetValue(
                    InterpolateAnimationValue(track.m_baseValue, current->m_value,
                                              UIAnimationLerp::Evaluate(track.m_ghostLerp, fraction)));
            }
            else
            {
                track.m_property.SetValue(current->m_value);
            }
        }
        else
        {
            // Since previous is at or before now and current after it, neither unsigned
            // subtraction wraps and the divisor is not 0. Keyframes at 100 and 300 with now at 150
            // give 50 / 200 = 0.25. The curve is that of the keyframe being left.
            const float fraction = float(now - previous->m_time) / float(current->m_time - previous->m_time);
            track.m_property.SetValue(
                InterpolateAnimationValue(previous->m_value, current->m_value,
                                          UIAnimationLerp::Evaluate(previous->m_interpolation, fraction)));
        }
    }
}

AsciiString UIAnimation::Dump() const
{
    AsciiStringBuilder text(256);
    text.Append("UIAnimation(");
    text.Append(m_name);
    text.Append(")\n");
    text.Append("TrackCount : ");
    text.Append(GetTrackCount());
    for (u32 type = UIPropertyType::First(); UIPropertyType::IsValid(type); ++type)
    {
        UIPropertyType::VisitType(
            type,
            [this, &text](auto tag)
            {
                using T = typename decltype(tag)::type;
                for (const auto& [name, track] : m_tracks.GetMap<T>())
                {
                    text.Append("track\n{  Name:");
                    text.Append(name);
                    text.Append("\n");
                    for (const UIValueKeyFrame<T>& keyframe : track.m_keyframes)
                    {
                        text.Append("  k{");
                        text.Append("Time ");
                        // Built apart from the main text so that the number alone can be padded to
                        // a 12-character column.
                        AsciiStringBuilder number(16);
                        number.Append(keyframe.m_time);
                        text.Append(number.ToAsciiString().Justify(12, AsciiString::kJustifyRight));
                        text.Append("ms");
                        text.Append(", val: ");
                        text.Append(UIPropertyType::ValueToString<T>(keyframe.m_value)
                                        .Justify(12, AsciiString::kJustifyLeft));
                        text.Append(", lerp: ");
                        text.Append(UIAnimationLerp::GetName(keyframe.m_interpolation));
                        text.Append("}\n");
                    }
                }
            });
    }
    text.Append("EventsCount: ");
    text.Append(u32(m_events.size()));
    for (const UIKeyframeEvent& event : m_events)
    {
        text.Append("EventKeyframe, time: ");
        text.Append(event.m_time);
        const std::vector<UIEventCommand>& commands = event.m_event.GetCommands();
        // An event without commands gets a one-line note and no braces.
        if (commands.empty())
        {
            text.Append(" No Commands\n");
            continue;
        }
        text.Append("\n{\n");
        for (const UIEventCommand& command : commands)
        {
            text.Append("    ");
            text.Append(command.name);
            text.Append("(");
            for (size_t i = 0; i < command.parameters.size(); ++i)
            {
                // The separator goes before every parameter but the first, so two parameters print
                // as "(a, b)" and none as "()".
                if (i > 0)
                {
                    text.Append(", ");
                }
                text.Append(command.parameters[i]);
            }
            text.Append(")\n");
        }
        text.Append("}\n");
    }
    return text.ToAsciiString();
}
} // namespace Vellum
