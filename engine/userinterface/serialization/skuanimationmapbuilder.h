// Collects a component's animations by name, one SKU animation map per name with its SKU variants, and
// builds the animation map of the component packet from them.
#pragma once

#include "engine/userinterface/serialization/keyedpackettable.h"
#include "engine/userinterface/serialization/serializedpacketanimationmap.h"

namespace Vellum::QuillUI::Serialization
{
inline void SetPacketName(SerializedPacketSkuAnimationMap& packet, const AsciiString& name)
{
    packet.name.Set(name.c_str(), name.Length());
}

class SkuAnimationMapBuilder : public KeyedPacketTable<SerializedPacketSkuAnimationMap>
{
public:
    // A default animation map whose body holds a copy of every named animation, in first-added order. The
    // builder keeps its own elements.
    SerializedPacketAnimationMap Build() const;
};
} // namespace Vellum::QuillUI::Serialization
