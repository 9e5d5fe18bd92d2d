// The editor's description of one editable property of a live component: name, category, type, current value,
// the values an editor may offer for it, and two flags on how the component's screen definition sets it. One
// record per property travels in the component synchronisation packet.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/userinterface/serialization/serializedpacketarray.h"

#include <vector>

namespace Vellum::QuillUI::Serialization
{
// The typed records share this base so that the editor link can read their values as text without knowing
// the type.
struct SerializedPacketPropertyGeneric
{
    static constexpr u32 HeaderValue = 0x53505000; // "SPP\0"

    u32 header = HeaderValue;
    SerializedPacketString name;
    SerializedPacketString category;
    u32 propertyType = 255; // UIPropertyType 1 to 8, 255 until set
    // The screen definition has the property but no value for it under any SKU.
    Bool32 definitionEmpty;
    // The screen definition has the property but no value for it under the UI manager's current SKU.
    Bool32 noSkuValue;

    SerializedPacketPropertyGeneric() = default;
    SerializedPacketPropertyGeneric(const SerializedPacketPropertyGeneric& other) = default;
    SerializedPacketPropertyGeneric(SerializedPacketPropertyGeneric&& other) noexcept = default;
    SerializedPacketPropertyGeneric& operator=(SerializedPacketPropertyGeneric&& other) noexcept = default;
    // Copies everything but the header word.
    SerializedPacketPropertyGeneric& operator=(const SerializedPacketPropertyGeneric& other);
    virtual ~SerializedPacketPropertyGeneric() = default;

    // The value in its type's property text form ("True"/"False" for a bool) into out; returns out.
    virtual AsciiString& GetValueText(AsciiString& out) const = 0;
    // The choices in the same text form, in order, replacing what out held.
    virtual std::vector<AsciiString>& GetChoiceTexts(std::vector<AsciiString>& out) const = 0;
};

// T is one of the seven packet value types: Bool32, SerializedPacketString, Vector3T<float> (vector3 and
// rotation), Vector2T<float>, float, int, Vector4T<float> (colour, channels 0 to 255).
template <typename T> struct SerializedPacketProperty final : SerializedPacketPropertyGeneric
{
    T value = ZeroPacketValue<T>();
    SerializedPacketArray<T> choices;

    SerializedPacketProperty() = default;
    SerializedPacketProperty(const SerializedPacketProperty& other) : SerializedPacketPropertyGeneric(other)
    {
        value = other.value;
        choices = other.choices;
    }
    SerializedPacketProperty(SerializedPacketProperty&& other) noexcept = default;
    SerializedPacketProperty& operator=(SerializedPacketProperty&& other) noexcept = default;

    // Deep copy of everything but the header word. Assigning a packet to itself is reported as a Panic and
    // changes nothing.
    SerializedPacketProperty& operator=(const SerializedPacketProperty& other)
    {
        if (this == &other)
        {
            DEBUG_PANIC("Should not assign to self.");
            return *this;
        }
        SerializedPacketPropertyGeneric::operator=(other);
        value = other.value;
        choices = other.choices;
        return *this;
    }

    AsciiString& GetValueText(AsciiString& out) const override;
    std::vector<AsciiString>& GetChoiceTexts(std::vector<AsciiString>& out) const override;
};

template <typename T> struct PacketMinStreamSize<SerializedPacketProperty<T>>
{
    // header, two string sizes, type, two flags, the smallest value and the choices count
    static constexpr u32 value = 24 + PacketMinStreamSize<T>::value + 4;
};

// A wrong header word is reported and reading goes on with the name.
template <typename T>
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketProperty<T>& packet)
{
    reader >> packet.header;
    DEBUG_ASSERT(packet.header == SerializedPacketPropertyGeneric::HeaderValue);
    reader >> packet.name >> packet.category >> packet.propertyType >> packet.definitionEmpty >>
        packet.noSkuValue;
    reader >> packet.value >> packet.choices;
    return reader;
}

// The header is written as its constant.
template <typename T>
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketProperty<T>& packet)
{
    writer << SerializedPacketPropertyGeneric::HeaderValue;
    writer << packet.name << packet.category << packet.propertyType << packet.definitionEmpty
           << packet.noSkuValue;
    writer << packet.value << packet.choices;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
