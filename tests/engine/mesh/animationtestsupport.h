// Test helpers for animation: tracks and lists built in code, the bytes of an animation-list resource file,
// and an animation target that offers storage by group and track name.
#pragma once

#include "engine/mesh/animationlist.h"
#include "engine/mesh/ianimationtarget.h"

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace VellumTest
{
using Vellum::u16;
using Vellum::u32;
using Vellum::u8;

inline Vellum::AnimTrackGroup::VectorTrack MakeTrack(const char* name, u16 degree, u16 dimensions,
                                                     std::vector<float> times, std::vector<float> values)
{
    Vellum::AnimTrackGroup::VectorTrack track;
    track.Name = name;
    track.Degree = degree;
    track.Dimensions = dimensions;
    track.Times = std::move(times);
    track.Values = std::move(values);
    return track;
}

// The example curve: keys at 0, 1, 2 and 3 seconds with the one-component values 10, 20, 30 and 40.
inline Vellum::AnimTrackGroup::VectorTrack TenToFortyTrack(const char* name, u16 degree)
{
    return MakeTrack(name, degree, 1, {0, 1, 2, 3}, {10, 20, 30, 40});
}

inline Vellum::AnimTrackGroup MakeGroup(const char* name,
                                        std::vector<Vellum::AnimTrackGroup::VectorTrack> tracks)
{
    Vellum::AnimTrackGroup group;
    group.Name = name;
    group.Tracks = std::move(tracks);
    return group;
}

inline Vellum::Animation MakeAnimation(float length, std::vector<Vellum::AnimTrackGroup> groups)
{
    Vellum::Animation animation;
    animation.Length = length;
    animation.Groups = std::move(groups);
    return animation;
}

// Little-endian bytes of the animation-list record and of the resource node that carries it.
class AnimationListBytes
{
public:
    void U8(u8 value) { m_bytes.push_back(value); }
    void U16(u16 value)
    {
        U8(u8(value));
        U8(u8(value >> 8));
    }
    void U32(u32 value)
    {
        U16(u16(value));
        U16(u16(value >> 16));
    }
    void F32(float value)
    {
        u32 bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        U32(bits);
    }
    void String(const std::string& text)
    {
        U16(u16(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }

    // A track as the file holds it: no key count when it has no components, Times.size() keys otherwise.
    void Track(const Vellum::AnimTrackGroup::VectorTrack& track)
    {
        String(track.Name.c_str());
        U8(u8(track.Degree));
        U8(u8(track.Dimensions));
        if (track.Dimensions == 0)
        {
            return;
        }
        U16(u16(track.Times.size()));
        for (float value : track.Values)
        {
            F32(value);
        }
        for (float time : track.Times)
        {
            F32(time);
        }
    }

    void Animation(const std::string& name, const Vellum::Animation& animation)
    {
        String(name);
        F32(animation.Length);
        F32(animation.UnusedValue);
        U32(u32(animation.Groups.size()));
        for (const Vellum::AnimTrackGroup& group : animation.Groups)
        {
            String(group.Name.c_str());
            U32(u32(group.Tracks.size()));
            for (const Vellum::AnimTrackGroup::VectorTrack& track : group.Tracks)
            {
                Track(track);
            }
        }
    }

    // The whole record, animations in the given (file) order.
    static std::vector<u8> Record(const std::vector<std::pair<std::string, Vellum::Animation>>& animations)
    {
        AnimationListBytes out;
        out.U32(u32(animations.size()));
        for (const auto& [name, animation] : animations)
        {
            out.Animation(name, animation);
        }
        return out.m_bytes;
    }

    // A resource file whose root node has no children and holds the record as its data.
    static std::vector<u8> File(const std::vector<u8>& record)
    {
        AnimationListBytes out;
        out.U32(0x414E494D); // header word, ignored
        out.U32(0);          // children
        out.U32(0);          // skipped words
        out.U32(u32(record.size()));
        out.m_bytes.insert(out.m_bytes.end(), record.begin(), record.end());
        return out.m_bytes;
    }

    const std::vector<u8>& Bytes() const { return m_bytes; }

private:
    std::vector<u8> m_bytes;
};

// An animation target with named storage: each (group, track) pair registered with Offer is handed out as
// the bindings given, in order. Records every question it was asked.
class FakeAnimationTarget final : public Vellum::IAnimationTarget
{
public:
    using Binding = Vellum::AnimBindings::Vector::Binding;

    void Offer(const std::string& group, const std::string& track, std::vector<Binding> bindings)
    {
        m_offers[{group, track}] = std::move(bindings);
    }
    static Binding Floats(float* data, u32 count) { return Binding{Binding::kFloats, data, count}; }
    static Binding Bytes(u8* data, u32 count) { return Binding{Binding::kBytes, data, count}; }

    void BindVectorTrack(const Vellum::AsciiString& groupName, const Vellum::AsciiString& trackName,
                         std::vector<Binding>& out) override
    {
        m_asked.emplace_back(groupName.c_str(), trackName.c_str());
        const auto found = m_offers.find({groupName.c_str(), trackName.c_str()});
        if (found != m_offers.end())
        {
            out.insert(out.end(), found->second.begin(), found->second.end());
        }
    }

    const std::vector<std::pair<std::string, std::string>>& Asked() const { return m_asked; }

private:
    std::map<std::pair<std::string, std::string>, std::vector<Binding>> m_offers;
    std::vector<std::pair<std::string, std::string>> m_asked;
};
} // namespace VellumTest
