// The component's property records and animation packets for the UI editor (see the header).
#include "engine/userinterface/componenteditorpackets.h"

#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinitionserialization.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
using namespace QuillUI::Serialization;

// Fills the UI editor's packets from a live component: one record per defined property with its
// value and choices, and one packet per animation. WriteSynchProperties drives the property side;
// for each property it asks RequestDropDownItems for a named list and passes the texts, or else
// the definition's own items, to one of the two SetItems functions. Values go through
// ToPacketValue on their way into a record.
bool RequestDropDownItems(Component& component, const AsciiString& sourceName,
                          std::vector<AsciiString>& items)
{
    if (component.RouteToParent(&component, sourceName, &items))
    {
        return true;
    }
    return UserInterfaceManager::GetInstance()->GetDropDownItems(&component, sourceName, items);
}

template <typename T>
void SetItemsFromStrings(SynchPropertyPacket<T>& packet, const std::vector<AsciiString>& texts)
{
    // The array is built to its full size locally and then moved into the packet, so the old
    // choices are replaced as a whole. An empty list of texts gives an empty array of choices.
    SerializedPacketArray<PacketValue<T>> items(u32(texts.size()));
    for (u32 i = 0; i < items.count; ++i)
    {
        items[i] = ToPacketValue<T>(UIPropertyType::StringToValue<T>(texts[i].c_str()));
    }
    packet.choices.Move(items);
}

template <typename T>
void SetItemsFromDefinition(SynchPropertyPacket<T>& packet, const std::vector<T>& definitionItems)
{
    SerializedPacketArray<PacketValue<T>> items(u32(definitionItems.size()));
    for (u32 i = 0; i < items.count; ++i)
    {
        items[i] = ToPacketValue<T>(definitionItems[i]);
    }
    packet.choices.Move(items);
}

template <typename T> void WriteSynchProperties(Component& component, SynchPropertyArray<T>& out)
{
    const UIPropertyMap<T>& map = component.GetPropertyMap<T>();
    const u32 n = map.GetSize();
    const ComponentInstantiationDefinition* loaded = component.GetLoadedData();
    const AsciiString& sku = UserInterfaceManager::GetInstance()->GetCurrentSkuName();

    // Room for every entry; only those with a definition are counted and written.
    SynchPropertyArray<T> packets(n);
    out.Move(packets);
    u32 written = 0;
    for (u32 i = 0; i < n; ++i)
    {
        const UIPropertyMapEntry<T>* entry = map.GetEntry(i);
        const PropertyDefinition<T>* definition = component.FindPropertyDefinition<T>(entry->GetName());
        if (definition == nullptr)
        {
            continue;
        }
        // The index advances only for entries that have a definition, so the records stay
        // contiguous. With five map entries of which the second has no definition, records 0 to 3
        // are filled and the final count is 4.
        SynchPropertyPacket<T>& packet = out.data[written++];
        packet.name = SerializedPacketString(entry->GetName());
        packet.category = SerializedPacketString(definition->GetCategory());
        packet.propertyType = u32(UIPropertyType::Of<T>());
        packet.value = ToPacketValue<T>(entry->GetValue());

        // Declared inside the loop so that each property starts with an empty list and inherits no
        // texts from the one before.
        std::vector<AsciiString> texts;
        // A source name that nobody recognises falls through to the definition's items, just like
        // a property without a source.
        if (!definition->GetDropDownSource().IsEmpty() &&
            RequestDropDownItems(component, definition->GetDropDownSource(), texts))
        {
            SetItemsFromStrings<T>(packet, texts);
        }
        else
        {
            SetItemsFromDefinition<T>(packet, definition->GetItems());
        }

        // A component may have no loaded data, or data that does not store this property. In both
        // cases the two flags keep the initial values of a new record.
        const ComponentInstantiationDefinition::PropertyGeneric* stored =
            loaded != nullptr ? loaded->FindPropertyValue(entry->GetName()) : nullptr;
        if (stored != nullptr)
        {
            // The flags answer different questions. A property stored only for another SKU has
            // definitionEmpty false and noSkuValue true.
            packet.definitionEmpty = stored->HasNoSkuValues();
            packet.noSkuValue = !stored->HasSkuValue(sku);
        }
    }
    // Cuts the array down to the records written; the unused ones at the end drop out of the
    // count.
    out.count = written;
}

void WriteAnimationPacket(const ComponentInstantiationAnimation& animation,
                          SerializedEditorPacketAnimation& packet)
{
    // Starting from a fresh packet keeps anything left from an earlier animation out of the
    // result.
    packet = SerializedEditorPacketAnimation();
    packet.name = SerializedPacketString(animation.GetName());
    packet.skuName = SerializedPacketString(animation.GetSku());
    packet.loop = animation.GetLoopCount();
    packet.nextAnimation = SerializedPacketString(animation.GetNextAnimation());
    packet.hasGhostFrame = animation.HasGhostFrame();
    SerializeAnimationTracks(animation, packet);
}

// The three templates are declared in the header but defined here, so each property type must be
// instantiated in the list below for other source files to link.
#define VELLUM_SYNCH_PROPERTY_INSTANCES(T)                                                                   \
    template void WriteSynchProperties<T>(Component&, SynchPropertyArray<T>&);                               \
    template void SetItemsFromStrings<T>(SynchPropertyPacket<T>&, const std::vector<AsciiString>&);          \
    template void SetItemsFromDefinition<T>(SynchPropertyPacket<T>&, const std::vector<T>&);
VELLUM_SYNCH_PROPERTY_INSTANCES(bool)
VELLUM_SYNCH_PROPERTY_INSTANCES(AsciiString)
VELLUM_SYNCH_PROPERTY_INSTANCES(Vector3)
VELLUM_SYNCH_PROPERTY_INSTANCES(Vector2)
VELLUM_SYNCH_PROPERTY_INSTANCES(float)
VELLUM_SYNCH_PROPERTY_INSTANCES(ComponentRotation)
VELLUM_SYNCH_PROPERTY_INSTANCES(int)
VELLUM_SYNCH_PROPERTY_INSTANCES(Colour)
#undef VELLUM_SYNCH_PROPERTY_INSTANCES
} // namespace Vellum
