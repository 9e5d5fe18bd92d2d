// The packet form of one component template for the UI editor: its name, the position of its base template
// in the same upload, the names of its property categories and its own property definitions, one frame per
// value type (bool, string, vector3, vector2, float, rotation, int, colour; rotations as vector3 entries).
//
// Stream form: u32 0x55494354; u32 0xCB980001; base template index i32; name; second string; u32 0xCB980B91;
// categories; the eight frames; u32 0x55494346.
#pragma once

#include "engine/userinterface/packetvalues.h"
#include "engine/userinterface/serialization/serializedpacketpropertydefinitionmap.h"

#include <type_traits>

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketComponentTemplate
{
    static constexpr u32 HeaderValue = 0x55494354;
    static constexpr u32 BodyValue = 0xCB980001;
    static constexpr u32 BodyToMapsSeparatorValue = 0xCB980B91;
    static constexpr u32 FooterValue = 0x55494346;

    template <typename P> using Definitions = SerializedPacketPropertyDefinitionMap<P>;

    // The frame of property value type T (one of the eight).
    template <typename T> Definitions<PacketValue<T>>& GetDefinitions()
    {
        if constexpr (std::is_same_v<T, bool>)
            return boolDefinitions;
        else if constexpr (std::is_same_v<T, AsciiString>)
            return stringDefinitions;
        else if constexpr (std::is_same_v<T, Vector3>)
            return vector3Definitions;
        else if constexpr (std::is_same_v<T, Vector2>)
            return vector2Definitions;
        else if constexpr (std::is_same_v<T, float>)
            return floatDefinitions;
        else if constexpr (std::is_same_v<T, ComponentRotation>)
            return rotationDefinitions;
        else if constexpr (std::is_same_v<T, int>)
            return intDefinitions;
        else
            return colourDefinitions;
    }
    template <typename T> const Definitions<PacketValue<T>>& GetDefinitions() const
    {
        return const_cast<SerializedPacketComponentTemplate*>(this)->GetDefinitions<T>();
    }

    u32 header = HeaderValue;
    u32 body = BodyValue;
    s32 baseTemplateIndex = -1; // position of the base's template in the upload, -1 without a base
    SerializedPacketString name;
    SerializedPacketString secondString; // nothing sets it; travels empty
    u32 bodyToMapsSeparator = BodyToMapsSeparatorValue;
    SerializedPacketArray<SerializedPacketString> categories;
    Definitions<Bool32> boolDefinitions;
    Definitions<SerializedPacketString> stringDefinitions;
    Definitions<Vector3T<float>> vector3Definitions;
    Definitions<Vector2T<float>> vector2Definitions;
    Definitions<float> floatDefinitions;
    Definitions<Vector3T<float>> rotationDefinitions;
    Definitions<int> intDefinitions;
    Definitions<Vector4T<float>> colourDefinitions;
    u32 footer = FooterValue;
};

// A template with an empty name, no categories and no definitions.
template <> struct PacketMinStreamSize<SerializedPacketComponentTemplate>
{
    static constexpr u32 value = 224;
};

// Names a template that a keyed table has just added.
void SetPacketName(SerializedPacketComponentTemplate& packet, const AsciiString& name);

// Every fixed word is checked: a wrong one fails the stream.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentTemplate& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentTemplate& packet);
} // namespace Vellum::QuillUI::Serialization
