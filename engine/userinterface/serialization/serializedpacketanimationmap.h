// The animation map of a component packet: a header word, a body holding one entry per animation name, and a
// footer word, three records that always follow each other.
#pragma once

#include "engine/userinterface/serialization/serializedpacketanimationmapbody.h"
#include "engine/userinterface/serialization/serializedpacketanimationmapfooter.h"
#include "engine/userinterface/serialization/serializedpacketanimationmapheader.h"

namespace Vellum::QuillUI::Serialization
{
// The three in a row, as a component body holds them and as a SKU animation map builder makes them.
struct SerializedPacketAnimationMap
{
    SerializedPacketAnimationMapHeader header;
    SerializedPacketAnimationMapBody body;
    SerializedPacketAnimationMapFooter footer;
};

// Header, body and footer in that order, with the checks of each.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMap& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMap& packet);
} // namespace Vellum::QuillUI::Serialization
