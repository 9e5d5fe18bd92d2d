// Keyframe tracks of an animation definition to and from the track arrays of an animation packet: one
// writer for every packet path (screen files, the editor link), and the reader that screen files use.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/packetvalues.h"
#include "engine/userinterface/serialization/serializedpacketanimation.h"

namespace Vellum
{
// True for the easing curves 0 (Linear) to 38.
inline bool IsValidAnimationLerp(s32 value)
{
    return UIAnimationLerp::IsValid(value);
}
// The value when it names a curve, else -1 (Invalid).
inline s32 SanitizeAnimationLerp(s32 value)
{
    return IsValidAnimationLerp(value) ? value : s32(UIAnimationLerp::Invalid);
}

// The track set's array that carries property type T (rotation shares the vector3 records but
// has its own array).
template <typename T>
QuillUI::Serialization::SerializedPacketArray<
    QuillUI::Serialization::SerializedPacketAnimationTrack<PacketValue<T>>>&
PacketTracksOf(QuillUI::Serialization::SerializedPacketAnimationTracks& packet)
{
    if constexpr (std::is_same_v<T, bool>)
        return packet.boolTracks;
    else if constexpr (std::is_same_v<T, AsciiString>)
        return packet.stringTracks;
    else if constexpr (std::is_same_v<T, Vector3>)
        return packet.vector3Tracks;
    else if constexpr (std::is_same_v<T, Vector2>)
        return packet.vector2Tracks;
    else if constexpr (std::is_same_v<T, float>)
        return packet.floatTracks;
    else if constexpr (std::is_same_v<T, ComponentRotation>)
        return packet.rotationTracks;
    else if constexpr (std::is_same_v<T, int>)
        return packet.intTracks;
    else
        return packet.colourTracks;
}
template <typename T>
const QuillUI::Serialization::SerializedPacketArray<
    QuillUI::Serialization::SerializedPacketAnimationTrack<PacketValue<T>>>&
PacketTracksOf(const QuillUI::Serialization::SerializedPacketAnimationTracks& packet)
{
    return PacketTracksOf<T>(const_cast<QuillUI::Serialization::SerializedPacketAnimationTracks&>(packet));
}

// Replaces tracks by one track packet per track of type T in the animation (table order), every keyframe
// copied as stored (time, interpolation, packet value), tracks without keyframes included.
template <typename T>
void WriteAnimationTracks(const ComponentInstantiationAnimation& animation,
                          QuillUI::Serialization::SerializedPacketArray<
                              QuillUI::Serialization::SerializedPacketAnimationTrack<PacketValue<T>>>& tracks)
{
    using namespace QuillUI::Serialization;
    const auto& table = animation.GetTracks().template GetMap<T>();
    SerializedPacketArray<SerializedPacketAnimationTrack<PacketValue<T>>> fresh(table.Size());
    tracks.Move(fresh);
    u32 i = 0;
    for (const auto& [name, track] : table)
    {
        SerializedPacketAnimationTrack<PacketValue<T>>& packet = tracks[i++];
        packet.propertyName = SerializedPacketString(name);
        const auto& keyframes = track.GetKeyframes();
        SerializedPacketArray<SerializedPacketAnimationKeyframe<PacketValue<T>>> frames(
            u32(keyframes.size()));
        packet.keyframes.Move(frames);
        packet.ghostInterpolation = track.GetGhostInterpolation();
        for (u32 j = 0; j < packet.keyframes.count; ++j)
        {
            packet.keyframes[j].time = keyframes[j].m_time;
            packet.keyframes[j].value = ToPacketValue<T>(keyframes[j].m_value);
            packet.keyframes[j].interpolation = keyframes[j].m_interpolation;
        }
    }
}

// Fills the animation's tracks of type T from track packets. A track packet without keyframes is skipped
// with a log line; interpolations (ghost ones too) outside the curves become Invalid; each track's
// keyframes end up sorted by time, equal times in packet order.
template <typename T>
void DeserializeAnimationTracks(
    ComponentInstantiationAnimation& animation,
    const QuillUI::Serialization::SerializedPacketArray<
        QuillUI::Serialization::SerializedPacketAnimationTrack<PacketValue<T>>>& tracks)
{
    for (u32 i = 0; i < tracks.count; ++i)
    {
        const auto& packet = tracks[i];
        const AsciiString name = packet.propertyName.ToAsciiString();
        if (packet.keyframes.count == 0)
        {
            DEBUG_LOG("Animation track %s has no keyframes. Ignored", name.c_str());
            continue;
        }
        ComponentInstantiationAnimation::KeyframeTrack<T>& track =
            animation.GetTracks().template Get<T>(name);
        track.SetGhostInterpolation(SanitizeAnimationLerp(packet.ghostInterpolation));
        track.ReserveKeyframes(u32(track.GetKeyframes().size()) + packet.keyframes.count);
        for (u32 j = 0; j < packet.keyframes.count; ++j)
        {
            const auto& keyframe = packet.keyframes[j];
            track.AddKeyframe(ComponentInstantiationAnimation::Keyframe<T>(
                keyframe.time, FromPacketValue<T>(keyframe.value),
                SanitizeAnimationLerp(keyframe.interpolation)));
        }
        track.SortKeyframes();
    }
}
} // namespace Vellum
