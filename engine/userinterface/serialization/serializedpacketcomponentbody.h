// The body of a component packet: who the component is and where it hangs in the tree, its eight typed
// property maps, its animations and its events.
#pragma once

#include "engine/userinterface/serialization/compactanimationblock.h"
#include "engine/userinterface/serialization/serializedpacketanimationmap.h"
#include "engine/userinterface/serialization/serializedpacketevent.h"
#include "engine/userinterface/serialization/serializedpacketpropertymap.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketComponentBody
{
    static constexpr u32 BodyValue = 0xCB980001;
    static constexpr u32 BodyToMapsSeparatorValue = 0xCB980B91;

    u32 body = BodyValue;
    SerializedPacketString id;
    s32 parentIndex = -1;              // packet index of the parent's packet; -1 without a parent in the file
    u32 typeNameIndex = 0xFFFFFFFFu;   // index of the type name in the file's componentTypeNames
    s32 indexInParent = -1;            // position among the parent's children
    SerializedPacketString parentPath; // dotted path of the parent from the UI root; empty without a parent
    u32 bodyToMapsSeparator = BodyToMapsSeparatorValue;
    SerializedPacketPropertyMap<Bool32> boolProperties;
    SerializedPacketPropertyMap<SerializedPacketString> stringProperties;
    SerializedPacketPropertyMap<Vector3T<float>> vector3Properties;
    SerializedPacketPropertyMap<Vector2T<float>> vector2Properties;
    SerializedPacketPropertyMap<float> floatProperties;
    SerializedPacketPropertyMap<Vector3T<float>> rotationProperties;
    SerializedPacketPropertyMap<int> intProperties;
    SerializedPacketPropertyMap<Vector4T<float>> colourProperties;
    SerializedPacketAnimationMap animationMap;
    // Set when the file was read for building its tree: the animation map's body then went to the loader's
    // compact block and animationMap holds no animations (such a packet is not written out again).
    CompactAnimationRange compactAnimations;
    SerializedPacketArray<SerializedPacketEvent> events;
};

// A wrong body word or separator is reported and reading goes on with the next field. While a
// CompactAnimationBlock scope is open, the animation map's body is read into that block.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentBody& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentBody& packet);
} // namespace Vellum::QuillUI::Serialization
