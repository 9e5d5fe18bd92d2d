// Live components to component packets (see the header).
#include "engine/userinterface/livecomponentserialization.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinitionserialization.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/serialization/skuanimationmapbuilder.h"

namespace Vellum
{
using namespace QuillUI::Serialization;

void SerializeComponentTree(Component& component, ComponentSerializer& serializer, s32 parentIndex,
                            bool force)
{
    // Force overrides the template and serialisable tests but not the deletion mark. Returning
    // here also skips the child walk, so a serialisable child below a skipped component is left
    // out too.
    if (component.IsMarkedForDeletion() ||
        (!force && (component.IsFromTemplate() || !component.IsSerializable())))
    {
        return;
    }
    s32 index = 0;
    // The index set here becomes the children's parentIndex. The packet pointer is used only until
    // the child walk starts, because the recursion asks the serializer for further packets.
    SerializedPacketComponent* packet = serializer.NewComponentPacket(index);
    packet->header.packetIndex = index;
    packet->header.isTemplateChild = component.IsFromTemplate();
    packet->body.id = SerializedPacketString(component.GetId());
    packet->body.parentIndex = parentIndex;
    const ComponentType* type = component.GetTypeInfo();
    // A component without type information still gets a valid string index, that of the empty
    // name.
    packet->body.typeNameIndex = u32(serializer.AddString(type != nullptr ? type->GetName() : AsciiString()));
    Component* parent = component.GetParent();
    // Taken from the live parent, not from parentIndex: the top component of a serialised subtree
    // can have parentIndex -1 and still report its place and its parent's path.
    packet->body.indexInParent = parent != nullptr ? component.GetIndexInParent() : -1;
    packet->body.parentPath =
        parent != nullptr ? SerializedPacketString(parent->GetPathFromRoot()) : SerializedPacketString();

    SerializeComponentProperties(component, component.GetDefinition(), serializer, packet->body);
    SerializeComponentAnimations(component, serializer, *packet);
    SerializeComponentEvents(component.GetEvents(), *packet);

    for (Component* child = component.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // Force is passed down unchanged, so it applies to the whole subtree.
        SerializeComponentTree(*child, serializer, index, force);
    }
}

void SerializeComponentProperties(Component& component, const ComponentDefinition* definition,
                                  ComponentSerializer& serializer, SerializedPacketComponentBody& body)
{
    // Each map gets room for the definitions of its type, which the walk below fills.
    u32 counts[UIPropertyType::UIPT_colour + 1] = {};
    // First of two walks over the same definitions. This one only counts, because the arrays must
    // have their room before the second walk appends to them.
    for (auto it = ComponentDefinition::Enumerator::Begin(definition);
         it != ComponentDefinition::Enumerator::End(); ++it)
    {
        const u32 type = u32((*it)->GetType());
        // Guards the counts array: a type value outside the enumeration would index past its end.
        // Such a definition is reported in the second walk.
        if (UIPropertyType::IsValid(UIPropertyType::UIPropertyType(type)))
        {
            ++counts[type];
        }
    }
    // Runs over every type, not just those counted, so a map without definitions is set up as
    // well, with room for none.
    for (UIPropertyType::UIPropertyType type = UIPropertyType::First(); UIPropertyType::IsValid(type); ++type)
    {
        // VisitType turns the run-time type into a compile-time one: the lambda gets a tag whose
        // nested type is T, which picks the matching map of the body.
        UIPropertyType::VisitType(type,
                                  [&](auto tag)
                                  {
                                      using T = typename decltype(tag)::type;
                                      InitPropertyMapPacket<T>(PacketPropertyMapOf<T>(body), type,
                                                               counts[type]);
                                  });
    }

    for (auto it = ComponentDefinition::Enumerator::Begin(definition);
         it != ComponentDefinition::Enumerator::End(); ++it)
    {
        const PropertyDefinitionGeneric* property = *it;
        const bool handled = UIPropertyType::VisitType(
            property->GetType(),
            [&](auto tag)
            {
                using T = typename decltype(tag)::type;
                // The cast relies on GetType naming the T the definition was made with; nothing
                // checks it at run time.
                SerializeComponentProperty<T>(component, static_cast<const PropertyDefinition<T>&>(*property),
                                              serializer, PacketPropertyMapOf<T>(body).body.entries);
            });
        // VisitType returned false, so no entry was appended; the walk goes on with the next
        // definition after the report.
        if (!handled)
        {
            DEBUG_PANIC("Property type '%s' not handled.",
                        UIPropertyType::ToEnumString(property->GetType()).c_str());
        }
    }
}

template <typename T>
void SerializeComponentProperty(Component& component, const PropertyDefinition<T>& definition,
                                ComponentSerializer& serializer, LivePropertyEntries<T>& entries)
{
    auto* element = AppendPropertyEntry(entries, definition.GetName());
    // Without an entry to fill there is nowhere to put the value or choices, so the definition is
    // skipped.
    if (element == nullptr)
    {
        return;
    }
    SerializedPacketPropertyMapEntry<PacketValue<T>>& entry = element->second;

    std::vector<AsciiString> texts;
    // The definition's own items are used when it names no source or the route returns false. A
    // source that answers with an empty list gives no choices and does not fall back.
    if (!definition.GetDropDownSource().IsEmpty() &&
        component.RouteToParent(&component, definition.GetDropDownSource(), &texts))
    {
        SerializedPacketArray<PacketValue<T>> choices(u32(texts.size()));
        for (u32 i = 0; i < choices.count; ++i)
        {
            // The answer arrives as text, so each choice is parsed into T first; the definition's
            // items below already hold typed values.
            choices[i] = ToPacketValue<T>(UIPropertyType::StringToValue<T>(texts[i].c_str()));
        }
        entry.choices.Move(choices);
    }
    else
    {
        SerializedPacketArray<PacketValue<T>> choices(u32(definition.GetItems().size()));
        for (u32 i = 0; i < choices.count; ++i)
        {
            choices[i] = ToPacketValue<T>(definition.GetItems()[i]);
        }
        entry.choices.Move(choices);
    }

    entry.categoryIndex =
        definition.GetCategory().IsEmpty() ? -1 : serializer.AddCategoryString(definition.GetCategory());
    u32 index = 0;
    const UIPropertyMap<T>& map = component.GetPropertyMap<T>();
    // The index is read only when FindIndex succeeds. The lookup covers the component's map for T
    // alone, so a property of the same name but another type does not count and the default is
    // sent.
    entry.value =
        ToPacketValue<T>(map.FindIndex(definition.GetName(), &index) ? map.GetEntry(index)->GetValue()
                                                                     : definition.GetDefault());
}

void SerializeComponentAnimations(Component& component, ComponentSerializer& serializer,
                                  SerializedPacketComponent& packet)
{
    // The animations come from the definition the component was loaded from, so this packet does
    // not reflect live playback state.
    const ComponentInstantiationDefinition* loaded = component.GetLoadedData();
    if (loaded != nullptr)
    {
        SerializeDefinitionAnimations(*loaded, serializer, packet);
        return;
    }
    packet.body.animationMap = SkuAnimationMapBuilder().Build();
}

void SerializeComponentEvents(const std::vector<std::pair<AsciiString, UIEventBase*>>& table,
                              SerializedPacketArray<SerializedPacketEvent>& events)
{
    // Built from the inside out: parameters move into their command, commands into their event,
    // and the finished events replace the caller's array only at the end. The event pointers in
    // the table must not be null.
    SerializedPacketArray<SerializedPacketEvent> packets(u32(table.size()));
    for (u32 i = 0; i < packets.count; ++i)
    {
        SerializedPacketEvent& event = packets[i];
        event.name = SerializedPacketString(table[i].first);
        const std::vector<UIEventCommand>& commands = table[i].second->GetCommands();
        SerializedPacketArray<SerializedPacketEventCommand> commandPackets(u32(commands.size()));
        for (u32 j = 0; j < commandPackets.count; ++j)
        {
            SerializedPacketEventCommand& command = commandPackets[j];
            command.name = SerializedPacketString(commands[j].name);
            // The one count sizes both arrays, which keeps parameters and extras paired by index:
            // a command with two parameters gets two empty extras.
            const u32 p = u32(commands[j].parameters.size());
            SerializedPacketArray<SerializedPacketString> parameters(p);
            for (u32 k = 0; k < p; ++k)
            {
                parameters[k] = SerializedPacketString(commands[j].parameters[k]);
            }
            command.parameters.Move(parameters);
            SerializedPacketArray<SerializedPacketString> extras(p);
            command.parameterExtras.Move(extras);
        }
        event.commands.Move(commandPackets);
    }
    events.Move(packets);
}

void SerializeComponentEvents(const std::vector<std::pair<AsciiString, UIEventBase*>>& table,
                              SerializedPacketComponent& packet)
{
    SerializeComponentEvents(table, packet.body.events);
}

// The template's body is visible only in this source file, so other files can link just the types
// instantiated below. A new property type needs its own line here.
#define VELLUM_LIVE_PROPERTY_INSTANCES(T)                                                                    \
    template void SerializeComponentProperty<T>(Component&, const PropertyDefinition<T>&,                    \
                                                ComponentSerializer&, LivePropertyEntries<T>&);
VELLUM_LIVE_PROPERTY_INSTANCES(bool)
VELLUM_LIVE_PROPERTY_INSTANCES(AsciiString)
VELLUM_LIVE_PROPERTY_INSTANCES(Vector3)
VELLUM_LIVE_PROPERTY_INSTANCES(Vector2)
VELLUM_LIVE_PROPERTY_INSTANCES(float)
VELLUM_LIVE_PROPERTY_INSTANCES(ComponentRotation)
VELLUM_LIVE_PROPERTY_INSTANCES(int)
VELLUM_LIVE_PROPERTY_INSTANCES(Colour)
#undef VELLUM_LIVE_PROPERTY_INSTANCES
} // namespace Vellum
