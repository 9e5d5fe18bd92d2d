// Definition nodes to and from component packets: the eight property maps, the animation map (one SKU
// animation map per animation name, one animation packet per SKU variant) and the events of one node.
// Property values and keyframes convert through packetvalues.h; SKU names travel as indexes into the screen
// file's SKU table.
//
// Writers fill records the caller owns and replace what those records held. Readers report problems with a
// log line and go on with the next item; an index into the file's SKU table that lies outside it drops
// that value or variant. Main thread only.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/packetvalues.h"
#include "engine/userinterface/serialization/serializedpacketcomponent.h"

#include <type_traits>

namespace Vellum
{
class ComponentSerializer;
namespace QuillUI::Serialization
{
class ScreenFileLoader;
} // namespace QuillUI::Serialization

// The component body's property map that carries property type T (rotation shares the vector3 records but
// has its own map).
template <typename T>
QuillUI::Serialization::SerializedPacketPropertyMap<PacketValue<T>>&
PacketPropertyMapOf(QuillUI::Serialization::SerializedPacketComponentBody& body)
{
    if constexpr (std::is_same_v<T, bool>)
        return body.boolProperties;
    else if constexpr (std::is_same_v<T, AsciiString>)
        return body.stringProperties;
    else if constexpr (std::is_same_v<T, Vector3>)
        return body.vector3Properties;
    else if constexpr (std::is_same_v<T, Vector2>)
        return body.vector2Properties;
    else if constexpr (std::is_same_v<T, float>)
        return body.floatProperties;
    else if constexpr (std::is_same_v<T, ComponentRotation>)
        return body.rotationProperties;
    else if constexpr (std::is_same_v<T, int>)
        return body.intProperties;
    else
        return body.colourProperties;
}
template <typename T>
const QuillUI::Serialization::SerializedPacketPropertyMap<PacketValue<T>>&
PacketPropertyMapOf(const QuillUI::Serialization::SerializedPacketComponentBody& body)
{
    return PacketPropertyMapOf<T>(const_cast<QuillUI::Serialization::SerializedPacketComponentBody&>(body));
}

// ---- writing ----
// Sets the map's type word and gives it room for n entries (count 0).
template <typename T>
void InitPropertyMapPacket(QuillUI::Serialization::SerializedPacketPropertyMap<PacketValue<T>>& map,
                           UIPropertyType::UIPropertyType type, u32 n);
// The next free entry of a property map's entries, prepared for a fixed count: cleared and named. Null, after
// an assertion report, when the entries are full.
template <typename Entries> auto* AppendPropertyEntry(Entries& entries, const AsciiString& name)
{
    using Element = std::remove_reference_t<decltype(entries.data[0])>;
    DEBUG_ASSERT_MSG(entries.count < entries.capacity, "Property map prepared for %u properties is full",
                     entries.capacity);
    if (entries.count >= entries.capacity)
    {
        return static_cast<Element*>(nullptr);
    }
    Element& element = entries.data[entries.count++];
    element = {};
    element.first = QuillUI::Serialization::SerializedPacketString(name);
    return &element;
}
// Appends one entry: the name and one (SKU index, value) pair per SKU value; the SKU names enter the
// serializer's SKU table. The map must have room (InitPropertyMapPacket).
template <typename T>
void SerializeProperty(const AsciiString& name, const ComponentInstantiationDefinition::Property<T>& property,
                       ComponentSerializer& serializer,
                       QuillUI::Serialization::SerializedPacketPropertyMap<PacketValue<T>>& map);
void SerializeDefinitionProperties(const ComponentInstantiationDefinition& definition,
                                   ComponentSerializer& serializer,
                                   QuillUI::Serialization::SerializedPacketComponentBody& body);
// Two animation names that differ only in letter case give one SKU animation map under the first spelling,
// holding the later name's variants, after a warning.
void SerializeDefinitionAnimations(const ComponentInstantiationDefinition& definition,
                                   ComponentSerializer& serializer,
                                   QuillUI::Serialization::SerializedPacketComponent& packet);
void SerializeDefinitionEvents(
    const UIStringValueMap<std::vector<ComponentInstantiationDefinition::Command>>& events,
    QuillUI::Serialization::SerializedPacketComponent& packet);
// Overwrites packet with the animation: SKU index and hash, loop, next animation, ghost-frame flag, the eight
// track arrays and the "_Events_" track.
void SerializeAnimation(const ComponentInstantiationAnimation& animation, ComponentSerializer& serializer,
                        QuillUI::Serialization::SerializedPacketAnimation& packet);
// Overwrites tracks with the animation's eight track arrays and its "_Events_" track.
void SerializeAnimationTracks(const ComponentInstantiationAnimation& animation,
                              QuillUI::Serialization::SerializedPacketAnimationTracks& tracks);
// Overwrites track with the keyframe events as the "_Events_" track (one keyframe per event, its commands
// without parameter extras).
void SerializeAnimationEvents(
    const ComponentInstantiationAnimation& animation,
    QuillUI::Serialization::SerializedPacketAnimationTrack<QuillUI::Serialization::SerializedPacketEvent>&
        track);

// ---- reading ----
template <typename T>
void DeserializeProperty(
    ComponentInstantiationDefinition& definition, const AsciiString& name,
    const QuillUI::Serialization::ScreenFileLoader& loader,
    const QuillUI::Serialization::SerializedPacketPropertyMapEntry<PacketValue<T>>& entry);
template <typename T>
void DeserializePropertyMap(ComponentInstantiationDefinition& definition,
                            const QuillUI::Serialization::ScreenFileLoader& loader,
                            const QuillUI::Serialization::SerializedPacketPropertyMap<PacketValue<T>>& map);
void DeserializeDefinitionProperties(ComponentInstantiationDefinition& definition,
                                     const QuillUI::Serialization::ScreenFileLoader& loader,
                                     const QuillUI::Serialization::SerializedPacketComponent& packet);
// Variants of SKUs that the project does not define are logged and dropped.
void DeserializeDefinitionAnimations(ComponentInstantiationDefinition& definition,
                                     const QuillUI::Serialization::ScreenFileLoader& loader,
                                     const QuillUI::Serialization::SerializedPacketComponent& packet);
void DeserializeDefinitionEvents(ComponentInstantiationDefinition& definition,
                                 const QuillUI::Serialization::SerializedPacketComponent& packet);
// Loop, next animation, ghost-frame flag, the eight track tables and the keyframe events.
void DeserializeAnimation(ComponentInstantiationAnimation& animation,
                          const QuillUI::Serialization::SerializedPacketAnimation& packet);
void DeserializeAllAnimationTracks(ComponentInstantiationAnimation& animation,
                                   const QuillUI::Serialization::SerializedPacketAnimation& packet);
void DeserializeAnimationEvents(ComponentInstantiationAnimation& animation,
                                const QuillUI::Serialization::SerializedPacketAnimation& packet);
} // namespace Vellum
