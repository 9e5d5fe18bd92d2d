// What a live component tells the UI editor about itself: the per-type property records of its
// synchronisation packet (with the values an editor offers and the two flags on how its screen definition
// sets each property) and the editor's form of its animations. Component::WriteSyncPacket puts them together.
// Main thread only.
#pragma once

#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/packetvalues.h"
#include "engine/userinterface/propertydefinition.h"
#include "engine/userinterface/serialization/serializedpacketcomponentsynch.h"

#include <vector>

namespace Vellum
{
class Component;

template <typename T>
using SynchPropertyPacket = QuillUI::Serialization::SerializedPacketProperty<PacketValue<T>>;
template <typename T>
using SynchPropertyArray = QuillUI::Serialization::SerializedPacketArray<SynchPropertyPacket<T>>;

// The packet's property array that carries property type T (rotation has its own array of vector3 records).
template <typename T>
SynchPropertyArray<T>& SynchPropertiesOf(QuillUI::Serialization::SerializedPacketComponentSynch& packet)
{
    if constexpr (std::is_same_v<T, bool>)
        return packet.boolProperties;
    else if constexpr (std::is_same_v<T, AsciiString>)
        return packet.stringProperties;
    else if constexpr (std::is_same_v<T, Vector3>)
        return packet.vector3Properties;
    else if constexpr (std::is_same_v<T, Vector2>)
        return packet.vector2Properties;
    else if constexpr (std::is_same_v<T, float>)
        return packet.floatProperties;
    else if constexpr (std::is_same_v<T, ComponentRotation>)
        return packet.rotationProperties;
    else if constexpr (std::is_same_v<T, int>)
        return packet.intProperties;
    else
        return packet.colourProperties;
}

// Replaces out by one record per entry of the component's map of type T that has a property definition of
// that type (map order; entries without one are left out, so out can count fewer records than the map has
// entries). The choices come from the definition's drop-down source (RequestDropDownItems) or else from its
// items. The flags are set only when the component's loaded data stores the property: the first when it holds
// no value under any SKU, the second when it holds none under the current SKU.
template <typename T> void WriteSynchProperties(Component& component, SynchPropertyArray<T>& out);

// Replaces the record's choices by the texts parsed as T (its text form; a text that is no valid form gives
// what the parser makes of it), in order.
template <typename T>
void SetItemsFromStrings(SynchPropertyPacket<T>& packet, const std::vector<AsciiString>& texts);
// Replaces the record's choices by the definition's items, in order.
template <typename T>
void SetItemsFromDefinition(SynchPropertyPacket<T>& packet, const std::vector<T>& items);

// The values of the drop-down list sourceName for a property of component: the component chain is asked
// first (RouteToParent), then the UI manager. False, with items untouched, when nobody knows the name.
bool RequestDropDownItems(Component& component, const AsciiString& sourceName,
                          std::vector<AsciiString>& items);

// Overwrites packet with the animation: name, SKU name, loop count, next animation, ghost-frame flag, the
// eight track arrays and the "_Events_" track.
void WriteAnimationPacket(const ComponentInstantiationAnimation& animation,
                          QuillUI::Serialization::SerializedEditorPacketAnimation& packet);
} // namespace Vellum
