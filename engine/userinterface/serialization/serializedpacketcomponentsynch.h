// One live component as the UI editor sees it, sent when the editor asks for the component: its id and path,
// one property record per editable property in eight arrays by type, the animations of its screen definition,
// the spans of the animations played in its subtree, and its events.
#pragma once

#include "engine/userinterface/serialization/serializededitorpacketanimation.h"
#include "engine/userinterface/serialization/serializededitorpacketchildanimation.h"
#include "engine/userinterface/serialization/serializedpacketevent.h"
#include "engine/userinterface/serialization/serializedpacketproperty.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketComponentSynch
{
    static constexpr u32 HeaderValue = 0x53504353;  // "SPCS"
    static constexpr u32 VersionValue = 0x30303031; // "0001"

    u32 header = HeaderValue;
    u32 version = VersionValue;
    SerializedPacketString id;
    SerializedPacketString path; // dotted path from the UI root
    SerializedPacketArray<SerializedPacketProperty<Bool32>> boolProperties;
    SerializedPacketArray<SerializedPacketProperty<SerializedPacketString>> stringProperties;
    SerializedPacketArray<SerializedPacketProperty<Vector3T<float>>> vector3Properties;
    SerializedPacketArray<SerializedPacketProperty<Vector2T<float>>> vector2Properties;
    SerializedPacketArray<SerializedPacketProperty<float>> floatProperties;
    SerializedPacketArray<SerializedPacketProperty<Vector3T<float>>> rotationProperties;
    SerializedPacketArray<SerializedPacketProperty<int>> intProperties;
    SerializedPacketArray<SerializedPacketProperty<Vector4T<float>>> colourProperties;
    SerializedPacketArray<SerializedEditorPacketAnimation> animations;
    SerializedPacketArray<SerializedEditorPacketChildAnimation> childAnimations;
    SerializedPacketArray<SerializedPacketEvent> events;
};

// A header other than "SPCS" or a version other than "0001" raises a Panic, sets the stream's read error and
// stops there: the rest of the packet keeps what it held before the read.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentSynch& packet);
// Header and version are written as their constants.
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentSynch& packet);
} // namespace Vellum::QuillUI::Serialization
