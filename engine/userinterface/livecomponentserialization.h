// Live components to component packets, for the editor link's view of a subtree
// (Component::SerializeForComms): each component's current property values with the choices its definitions
// offer, the animations of the screen definition it was built from, its events, and its place in the tree.
// Main thread only.
#pragma once

#include "engine/userinterface/packetvalues.h"
#include "engine/userinterface/propertydefinition.h"
#include "engine/userinterface/serialization/serializedpacketcomponent.h"

namespace Vellum
{
class Component;
class ComponentDefinition;
class ComponentSerializer;
class UIEventBase;

template <typename T>
using LivePropertyEntries =
    QuillUI::Serialization::SerializedPacketArray<QuillUI::Serialization::SerializedPacketPair<
        QuillUI::Serialization::SerializedPacketString,
        QuillUI::Serialization::SerializedPacketPropertyMapEntry<PacketValue<T>>>>;

// Appends the packets of component and its descendants (pre-order) below the packet parentIndex (-1 for
// none). A component marked for deletion is left out with its subtree; without force, so are components
// made by a template or not serialisable.
void SerializeComponentTree(Component& component, ComponentSerializer& serializer, s32 parentIndex,
                            bool force);

// Fills the body's eight property maps: one entry per property definition of the template chain (the
// template's own from last to first, then its bases'), each map sized by the definitions of its type. A
// definition of another type value is reported as a panic and left out.
void SerializeComponentProperties(Component& component, const ComponentDefinition* definition,
                                  ComponentSerializer& serializer,
                                  QuillUI::Serialization::SerializedPacketComponentBody& body);
// Appends the entry of one property definition: name, current value (the definition's default when the
// component lacks the property), choices (the drop-down list the component chain answers, else the
// definition's items) and category index (-1 for no category). The array must have room.
template <typename T>
void SerializeComponentProperty(Component& component, const PropertyDefinition<T>& definition,
                                ComponentSerializer& serializer, LivePropertyEntries<T>& entries);
// The animation map of the loaded data (every SKU variant of every animation); an empty map without loaded
// data.
void SerializeComponentAnimations(Component& component, ComponentSerializer& serializer,
                                  QuillUI::Serialization::SerializedPacketComponent& packet);
// Replaces events by the table's events with their commands; each command gets as many empty parameter
// extras as it has parameters.
void SerializeComponentEvents(
    const std::vector<std::pair<AsciiString, UIEventBase*>>& table,
    QuillUI::Serialization::SerializedPacketArray<QuillUI::Serialization::SerializedPacketEvent>& events);
void SerializeComponentEvents(const std::vector<std::pair<AsciiString, UIEventBase*>>& table,
                              QuillUI::Serialization::SerializedPacketComponent& packet);
} // namespace Vellum
