// The packets of one live component subtree for the editor link: the root's id, the three string tables and
// the component packets, which the record owns.
//
// Stream form: the signature, the root's id, SKU names, component type names, property categories, the
// component packets (the screen-file body with the id in place of the version and no "COMP" separator).
#pragma once

#include "engine/userinterface/serialization/serializedpacketcomponent.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedComponentTree
{
    static constexpr u32 SignatureValue = 0x53434550;

    u32 signature = SignatureValue;
    SerializedPacketString rootId;
    SerializedPacketArray<SerializedPacketString> skuNames;
    SerializedPacketArray<SerializedPacketString> componentTypeNames;
    SerializedPacketArray<SerializedPacketString> propertyCategories;
    SerializedPacketArray<SerializedPacketComponent*> components;

    SerializedComponentTree() = default;
    ~SerializedComponentTree();
    SerializedComponentTree(const SerializedComponentTree&) = delete;
    SerializedComponentTree& operator=(const SerializedComponentTree&) = delete;
};

// The reader reports a wrong signature and goes on, and deletes the packets it held before.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedComponentTree& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedComponentTree& packet);
} // namespace Vellum::QuillUI::Serialization
