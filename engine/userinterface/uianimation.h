// One animation running on one component: a track per animated property (keyframes with easing curves),
// keyframe events, a clock, a loop counter and a start delay. The component advances it every UI update
// and then applies its tracks, which write straight into the component's typed properties; due keyframe
// events go to the UI manager's queue as owned copies, fired after the update's walk.
//
// Loop count: 0 plays once, n > 0 plays n + 1 passes, a negative count repeats until stopped.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/userinterface/uianimationtrack.h"
#include "engine/userinterface/uieventcommand.h"
#include "engine/userinterface/uikeyframeevent.h"
#include "engine/userinterface/uistringvaluegenericmapcontainer.h"
#include "engine/userinterface/uitime.h"

#include <vector>

namespace Vellum
{
class Component;

class UIAnimation
{
public:
    using Tracks = UIStringValueGenericMapContainer<UIAnimationTrack>;

    enum AdvanceMode : int
    {
        kAdvancePlay = 0, // forward by dt seconds
        kAdvanceSeek = 1, // the clock set to dt seconds, stopped, no events
    };

    UIAnimation() { Reset(); }
    explicit UIAnimation(Component* owner) : UIAnimation() { m_owner = owner; }
    UIAnimation(Component* owner, const AsciiString& name) : UIAnimation()
    {
        m_owner = owner;
        m_name = name;
    }

    // Clock 0, no loops, stopped, empty time range, no ghost frame, no delay; tracks and events stay.
    void Reset();
    void SetLoopCount(s32 count) { m_loopCount = count; }
    s32 GetLoopCount() const { return m_loopCount; }
    void SetNextAnimation(const AsciiString& name) { m_nextAnimation = name; }
    void SetHasGhostFrame(bool on) { m_hasGhostFrame = on; }
    bool HasGhostFrame() const { return m_hasGhostFrame; }
    // Widens the time range to include ms.
    void ExtendTimeRange(u32 ms);
    void RecomputeTimeRange();
    // Appends an event at the nearest millisecond, owned by this animation's owner, holding copies of the
    // commands; widens the time range.
    void AddKeyframeEvent(float seconds, const std::vector<UIEventCommand>& commands)
    {
        AddKeyframeEvent(seconds, commands.data(), commands.size());
    }
    void AddKeyframeEvent(float seconds, const UIEventCommand* commands, size_t count);
    void AddEvent(float seconds, const std::vector<UIEventCommand>& commands)
    {
        AddKeyframeEvent(seconds, commands);
    }
    // Appends a keyframe to the property's track of type T (created when missing) and widens the time range.
    template <typename T>
    void AddKeyframe(const AsciiString& property, u32 time, const T& value, s32 interpolation)
    {
        GetTrack<T>(property).AddKeyframe(time, interpolation, value);
        ExtendTimeRange(time);
    }
    // The property's track of type T, inserted empty when missing.
    template <typename T> UIAnimationTrack<T>& GetTrack(const AsciiString& property)
    {
        return m_tracks.GetMap<T>()[property];
    }
    // Stores the owner and makes it the owner of every event; a new owner's properties are bound afresh.
    void SetOwner(Component* owner);

    // Restarts from any state: clock 0, loops restored, the delay (ms) counting down, then the tracks are
    // applied. Without an owner nothing changes.
    void Play(u32 delayMs, bool silent);
    void Play(u32 delayMs) { Play(delayMs, false); }
    void Play() { Play(0, false); }
    void PlaySilent() { Play(0, true); }
    // Jumps the clock to the end and stops; writes nothing.
    void Stop();
    // Only stops; the clock stays.
    void StopSilent() { m_playing = false; }
    void Advance(float dt, int mode);
    void Advance(float dt) { Advance(dt, kAdvancePlay); }
    // Writes every track's value at the current clock into the owner's properties (nothing while a delay is
    // pending). A track whose property the owner lacks is reported once and then left alone.
    void ApplyTracks();
    void Apply() { ApplyTracks(); }

    bool IsPlaying() const { return m_playing; }
    bool IsFinished() const { return m_currentTime.GetMilliseconds() >= m_endTime; }
    bool IsAtEnd() const { return IsFinished(); }
    float GetLength() const { return float(m_endTime) * 0.001f; }
    float GetStart() const { return float(m_startTime) * 0.001f; }
    u32 GetEndTimeMs() const { return m_endTime; }
    u32 GetStartTimeMs() const { return m_startTime; }
    void SetTime(float seconds) { m_currentTime.SetSeconds(seconds); }
    void SetTimeMs(u32 ms) { m_currentTime.SetMilliseconds(ms); }
    float GetTime() const { return m_currentTime.GetSeconds(); }
    u32 GetTimeMs() const { return m_currentTime.GetMilliseconds(); }
    s32 GetLoopsRemaining() const { return m_loopsRemaining; }
    bool IsDelayed() const { return !m_delayTimer.IsZero(); }
    const AsciiString& GetName() const { return m_name; }
    void SetName(const AsciiString& name) { m_name = name; }
    const AsciiString& GetNextAnimation() const { return m_nextAnimation; }
    Component* GetOwner() const { return m_owner; }
    u32 GetTrackCount() const { return m_tracks.Size(); }
    Tracks& GetTracks() { return m_tracks; }
    const Tracks& GetTracks() const { return m_tracks; }
    const std::vector<UIKeyframeEvent>& GetEvents() const { return m_events; }
    std::vector<UIKeyframeEvent>& GetEvents() { return m_events; }
    AsciiString Dump() const;

private:
    template <typename T> void ApplyMap(u32 now, bool atZero);
    template <typename T> void UnbindMap();

    bool m_playing = false;
    UITime m_currentTime;
    s32 m_loopCount = 0;
    s32 m_loopsRemaining = 0;
    u32 m_endTime = 0;              // ms; the length
    u32 m_startTime = kUIUnsetTime; // ms; kUIUnsetTime when there is nothing
    AsciiString m_name;
    AsciiString m_nextAnimation;
    bool m_hasGhostFrame = false;
    u32 m_delay = 0; // ms, as given to the last Play
    UITime m_delayTimer;
    Component* m_owner = nullptr; // not owned
    Tracks m_tracks;
    std::vector<UIKeyframeEvent> m_events; // in the order added
};
} // namespace Vellum
