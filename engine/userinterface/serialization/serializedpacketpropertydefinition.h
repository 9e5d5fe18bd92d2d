// The packet form of one typed property definition of a component template, as the UI editor receives it:
// the common part, the default value and the drop-down items. P is the packet value type (Bool32, packet
// string, the float vectors, float or int; rotations travel as Vector3T<float>, colours as four floats).
//
// Stream form: u32 515809; has default as u32 0 or 1; category index i32; the alias array; the default value
// only when has default is set; the items array.
#pragma once

#include "engine/userinterface/serialization/serializedpacketpropertydefinitiongeneric.h"
#include "engine/userinterface/serialization/serializedpacketsignature.h"
#include "engine/userinterface/uipropertytype.h"

#include <type_traits>

namespace Vellum::QuillUI::Serialization
{
// A packet value as the editor shows it: the text itself for strings, else the value's text form.
template <typename P> AsciiString PacketValueText(const P& value)
{
    if constexpr (std::is_same_v<P, SerializedPacketString>)
        return value.ToAsciiString();
    else
        return UIPropertyType::ValueToString<P>(value);
}

template <typename P> struct SerializedPacketPropertyDefinition : SerializedPacketPropertyDefinitionGeneric
{
    AsciiString GetDefaultValueText() const override { return PacketValueText(defaultValue); }
    std::vector<AsciiString> GetItemTexts() const override
    {
        std::vector<AsciiString> texts;
        texts.reserve(items.count);
        for (u32 i = 0; i < items.count; ++i)
        {
            texts.push_back(PacketValueText(items[i]));
        }
        return texts;
    }

    P defaultValue = ZeroPacketValue<P>(); // meaningful only when hasDefault is set
    SerializedPacketArray<P> items;
};

// The fixed words and the two counts.
template <typename P> struct PacketMinStreamSize<SerializedPacketPropertyDefinition<P>>
{
    static constexpr u32 value = 20;
};

// A wrong version word fails the stream.
template <typename P>
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyDefinition<P>& packet)
{
    if (!ReadPacketSignature(reader, packet.version, SerializedPacketPropertyDefinitionGeneric::VersionValue,
                             "SerializedPacketPropertyDefinition"))
    {
        return reader;
    }
    reader >> packet.hasDefault;
    reader >> packet.categoryIndex;
    reader >> packet.aliases;
    if (packet.hasDefault)
    {
        reader >> packet.defaultValue;
    }
    reader >> packet.items;
    return reader;
}

template <typename P>
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyDefinition<P>& packet)
{
    writer << SerializedPacketPropertyDefinitionGeneric::VersionValue << packet.hasDefault
           << packet.categoryIndex << packet.aliases;
    if (packet.hasDefault)
    {
        writer << packet.defaultValue;
    }
    return writer << packet.items;
}
} // namespace Vellum::QuillUI::Serialization
