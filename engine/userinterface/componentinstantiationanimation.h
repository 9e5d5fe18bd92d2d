// The stored form of one named keyframe animation of one component for one SKU: a keyframe track per
// animated property, keyframe events with UI commands, loop count, follow-on animation and the ghost-frame
// switch, with its XML body (an "animation" element or an "sku" element of "skuAnims").
//
// XML body: attributes "loop" ("forever" or a count), "nextAnimation", "hasGhostFrame" ("True" in any
// case); children "keyframe" ("timeMillis" in ms or "time" in seconds) holding "keyframeValue" (property,
// value, interpolation) and "ghostKeyframe" (property, interpolation), and "keyframeEvent" (time; shorthand
// "type"="sound" with "param"; "command" children with "parameter" children). Names match exactly.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/userinterface/definitionarena.h"
#include "engine/userinterface/definitionlist.h"
#include "engine/userinterface/keyframetime.h"
#include "engine/userinterface/uianimationlerp.h"
#include "engine/userinterface/uieventcommand.h"
#include "engine/userinterface/uipropertytype.h"
#include "engine/userinterface/uistringvaluemapcontainer.h"

#include <algorithm>
#include <vector>

class TiXmlElement;

namespace Vellum
{
class ComponentDefinition;
class Component;
class UIAnimation;

// A stored keyframe's time, type and easing; the typed value is in the derived keyframe.
class UIValueKeyFrameGeneric
{
public:
    virtual ~UIValueKeyFrameGeneric() = default;
    virtual void SetValueFromString(const AsciiString& text) = 0;
    s32 GetInterpolator() const { return m_interpolation; }
    void SetInterpolator(s32 interpolation) { m_interpolation = interpolation; }
    u32 GetType() const { return m_type; }

    u32 m_time = 0; // ms from the start of the animation
    u32 m_type;
    s32 m_interpolation = UIAnimationLerp::Linear;

protected:
    explicit UIValueKeyFrameGeneric(u32 type) : m_type(type) {}
};

class ComponentInstantiationAnimation
{
public:
    template <typename T> class Keyframe final : public UIValueKeyFrameGeneric
    {
    public:
        Keyframe() : UIValueKeyFrameGeneric(UIPropertyType::Of<T>()), m_value() {}
        Keyframe(u32 time, const T& value, s32 interpolation) : UIValueKeyFrameGeneric(UIPropertyType::Of<T>()), m_value(value)
        {
            m_time = time;
            m_interpolation = interpolation;
        }
        void SetValueFromString(const AsciiString& text) override { m_value = UIPropertyType::StringToValue<T>(text.c_str()); }
        T m_value;
    };

    class KeyframeTrackGeneric
    {
    public:
        using Generic = KeyframeTrackGeneric;
        virtual u32 GetKeyframeCount() const = 0;
        virtual UIValueKeyFrameGeneric& GetKeyframe(u32 index) = 0;
        // By ascending time; keyframes of equal time keep their order.
        virtual void SortKeyframes() = 0;
        // An index out of range changes nothing (false).
        virtual bool RemoveKeyframe(u32 index) = 0;
        virtual s32 GetGhostInterpolation() const = 0;
        virtual void SetGhostInterpolation(s32 value) = 0;
        u32 GetType() const { return m_type; }
        bool IsEmpty() const { return GetKeyframeCount() == 0; }
        // The keyframe at index, or null for a negative index or one at or past the count: the check for
        // indexes that come from outside (the editor), which must never reach GetKeyframe unchecked.
        UIValueKeyFrameGeneric* FindKeyframe(s64 index)
        {
            return index >= 0 && index < s64(GetKeyframeCount()) ? &GetKeyframe(u32(index)) : nullptr;
        }

        u32 m_type = UIPropertyType::UIPT_Invalid;

    protected:
        // Tracks are held by value in their typed tables and always destroyed as their own type, never
        // through this base, which therefore has no virtual destructor.
        ~KeyframeTrackGeneric() = default;
    };

    template <typename T> class KeyframeTrack final : public KeyframeTrackGeneric
    {
    public:
        KeyframeTrack() { m_type = UIPropertyType::Of<T>(); }
        u32 GetKeyframeCount() const override { return u32(m_keyframes.size()); }
        UIValueKeyFrameGeneric& GetKeyframe(u32 index) override { return m_keyframes.at(index); }
        void SortKeyframes() override
        {
            // Tracks read from files are almost always in order already; the stable sort would take a
            // buffer for nothing.
            const auto earlier = [](const Keyframe<T>& a, const Keyframe<T>& b)
            { return KeyframeTimeLess()(a.m_time, b.m_time); };
            if (std::is_sorted(m_keyframes.begin(), m_keyframes.end(), earlier))
            {
                return;
            }
            std::stable_sort(m_keyframes.begin(), m_keyframes.end(), earlier);
        }
        bool RemoveKeyframe(u32 index) override
        {
            if (index >= m_keyframes.size())
                return false;
            m_keyframes.erase(m_keyframes.begin() + index);
            return true;
        }
        s32 GetGhostInterpolation() const override { return m_ghostInterpolation; }
        void SetGhostInterpolation(s32 value) override { m_ghostInterpolation = value; }
        // Appends; no sorting, no merging of equal times.
        void AddKeyframe(const Keyframe<T>& keyframe) { m_keyframes.push_back(keyframe); }
        // Room for count keyframes in all, so appending that many allocates once.
        void ReserveKeyframes(u32 count) { m_keyframes.reserve(count); }
        void SetName(const AsciiString& name) { m_name = name; }
        const AsciiString& GetName() const { return m_name; }
        // Two keyframes (a start and an end) in the track itself; more in one block from DefinitionArena.
        using KeyframeList = DefinitionList<Keyframe<T>, 2>;
        const KeyframeList& GetKeyframes() const { return m_keyframes; }

    private:
        AsciiString m_name; // the property name as written
        KeyframeList m_keyframes;
        s32 m_ghostInterpolation = UIAnimationLerp::Linear;
    };

    struct KeyframeEvent
    {
        KeyframeEvent() = default;
        explicit KeyframeEvent(u32 eventTime) : time(eventTime) {}
        // "KeyFrameEvent{ Time: <ms>}"
        AsciiString Dump() const;

        u32 time = 0; // ms
        // Nearly every event runs one command: that one in the event itself, more in one block from
        // DefinitionArena, like the event list.
        using CommandList = DefinitionList<UIEventCommand, 1>;
        CommandList commands;
    };

    using Tracks = UIStringValueMapContainer<KeyframeTrack>;
    using KeyframeEventList = std::vector<KeyframeEvent, DefinitionAllocator<KeyframeEvent>>;

    explicit ComponentInstantiationAnimation(const ComponentDefinition* componentTemplate = nullptr)
        : m_template(componentTemplate)
    {
    }

    // Reads the body; problems are reported and reading goes on. Keyframes end up sorted by time (equal
    // times in document order) and keyframe events by time (one per time).
    void ParseXml(const TiXmlElement* element);
    // Removes the tracks without keyframes (a "ghostKeyframe" alone makes one; the screen file loader skips
    // them). Returns how many went.
    u32 RemoveEmptyTracks();
    // Appends one "sku" element with the body to parent, also for a definition without tracks (its keyframe
    // events, loop count and next animation are kept). A track's ghost keyframe is written when the switch
    // is on, and with it off when the track's ghost curve is not Linear. Read back, the body gives the same
    // definition, floats kept to five decimals.
    void WriteXml(TiXmlElement* parent) const;
    AsciiString Dump() const;

    // Builds the running form into target, a fresh animation made for the component (its owner and name
    // set): loop count, next animation, ghost-frame switch, every track's keyframes and ghost curve in type
    // order, and the keyframe events. The running animation keeps no reference to this definition.
    void ApplyTo(UIAnimation& target) const;
    // Builds the running form into a new animation of the component under this definition's name (an
    // animation of that name is replaced).
    void ApplyTo(Component& component) const;

    // Keyframe-event command edits; indexes out of range are reported and change nothing (false).
    bool AddEventCommand(u32 eventIndex);
    bool RemoveEventCommand(u32 eventIndex, u32 commandIndex);
    bool MoveEventCommand(u32 eventIndex, u32 from, u32 to);
    bool SetEventCommand(u32 eventIndex, u32 commandIndex, const UIEventCommand& command);

    // Appends a keyframe to the property's track of type T (created when missing) and re-sorts the track.
    template <typename T> void AddKeyframe(const AsciiString& property, u32 time, const T& value, s32 interpolation)
    {
        Keyframe<T> keyframe;
        keyframe.m_time = time;
        keyframe.m_value = value;
        keyframe.SetInterpolator(interpolation);
        KeyframeTrack<T>& track = m_tracks.GetOrCreate<T>(property);
        track.SetName(property);
        track.AddKeyframe(keyframe);
        track.SortKeyframes();
    }

    s32 GetLoopCount() const { return m_loopCount; }
    void SetLoopCount(s32 count) { m_loopCount = count; }
    const AsciiString& GetName() const { return m_name; }
    void SetName(const AsciiString& name) { m_name = name; }
    const AsciiString& GetSku() const { return m_sku; }
    void SetSku(const AsciiString& sku) { m_sku = sku; }
    const AsciiString& GetNextAnimation() const { return m_nextAnimation; }
    void SetNextAnimation(const AsciiString& name) { m_nextAnimation = name; }
    Tracks& GetTracks() { return m_tracks; }
    const Tracks& GetTracks() const { return m_tracks; }
    KeyframeEventList& GetKeyframeEvents() { return m_keyframeEvents; }
    const KeyframeEventList& GetKeyframeEvents() const { return m_keyframeEvents; }
    const ComponentDefinition* GetTemplate() const { return m_template; }
    // For an animation just made by its table, before anything else is set: the template of the component
    // it belongs to (the same as constructing it with that template).
    void SetTemplate(const ComponentDefinition* componentTemplate) { m_template = componentTemplate; }
    bool HasGhostFrame() const { return bool(m_hasGhostFrame); }
    void SetHasGhostFrame(bool on) { m_hasGhostFrame = on; }

private:
    void ParseKeyframe(const TiXmlElement* element);
    void ParseKeyframeEvent(const TiXmlElement* element);
    KeyframeEvent& FindOrAddEvent(u32 time);

    s32 m_loopCount = 0; // 0 once, -1 for ever, else repeats after the first pass
    AsciiString m_name;
    AsciiString m_sku;
    AsciiString m_nextAnimation;
    Tracks m_tracks;
    KeyframeEventList m_keyframeEvents; // ascending time
    const ComponentDefinition* m_template;       // not owned; may be null
    bool m_hasGhostFrame = false;
};

// The editor link's keyframe insertion: AddKeyframe on the animation.
template <typename T>
void AddAnimationKeyframe(ComponentInstantiationAnimation& animation, const char* property, u32 time, const T& value,
                          s32 interpolation)
{
    animation.AddKeyframe<T>(AsciiString(property), time, value, interpolation);
}
} // namespace Vellum
