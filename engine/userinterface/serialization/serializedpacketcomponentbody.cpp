// Stream form of a component packet's body.
#include "engine/userinterface/serialization/serializedpacketcomponentbody.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentBody& packet)
{
    reader >> packet.body;
    DEBUG_ASSERT(packet.body == SerializedPacketComponentBody::BodyValue);
    reader >> packet.id >> packet.parentIndex >> packet.typeNameIndex >> packet.indexInParent >>
        packet.parentPath;
    reader >> packet.bodyToMapsSeparator;
    DEBUG_ASSERT(packet.bodyToMapsSeparator == SerializedPacketComponentBody::BodyToMapsSeparatorValue);
    reader >> packet.boolProperties >> packet.stringProperties >> packet.vector3Properties >>
        packet.vector2Properties >> packet.floatProperties >> packet.rotationProperties >>
        packet.intProperties >> packet.colourProperties;
    if (CompactAnimationBlock* block = CompactAnimationBlock::Current())
    {
        reader >> packet.animationMap.header;
        block->ReadMapBody(reader, packet.compactAnimations);
        reader >> packet.animationMap.footer;
    }
    else
    {
        reader >> packet.animationMap;
    }
    reader >> packet.events;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentBody& packet)
{
    DEBUG_ASSERT_MSG(!packet.compactAnimations.present,
                     "A component read for building its tree has no animation packets to write.");
    writer << SerializedPacketComponentBody::BodyValue;
    writer << packet.id << packet.parentIndex << packet.typeNameIndex << packet.indexInParent
           << packet.parentPath;
    writer << SerializedPacketComponentBody::BodyToMapsSeparatorValue;
    writer << packet.boolProperties << packet.stringProperties << packet.vector3Properties
           << packet.vector2Properties << packet.floatProperties << packet.rotationProperties
           << packet.intProperties << packet.colourProperties;
    writer << packet.animationMap << packet.events;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
