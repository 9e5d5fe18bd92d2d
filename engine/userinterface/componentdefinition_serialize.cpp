// Component templates into the UI editor's template upload.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/packetvalues.h"
#include "engine/userinterface/serialization/componenttemplateserializer.h"

namespace Vellum
{
using namespace QuillUI::Serialization;

// Writes a template and its chain of base templates into the serializer, bases first, so that a
// base already has an index when the derived template refers to it. A template that is already
// present is left alone, which lets several templates share a base. The property definitions are
// split by type into separate arrays, while all types share one category table that is stored
// last.
void ComponentDefinition::Serialize(ComponentTemplateSerializer& serializer) const
{
    // Loading refuses a base chain that leads back to itself, so the recursion ends.
    if (m_baseDefinition != nullptr)
    {
        m_baseDefinition->Serialize(serializer);
    }
    bool added = false;
    SerializedPacketComponentTemplate& packet = serializer.AddTemplate(m_name, added);
    if (!added)
    {
        return;
    }
    DEBUG_LOG("ComponentDefinition: Serializing template \"%s\"", m_name.c_str());
    if (m_baseDefinition != nullptr)
    {
        packet.baseTemplateIndex = serializer.FindTemplate(m_baseDefinition->GetName());
    }
    packet.name = SerializedPacketString(m_name);
    // One table serves all eight calls, so a category used by both a bool and a float property
    // gets a single index. It may be turned into the packet's array only after the last call, when
    // no more categories can be added.
    KeyedPacketTable<SerializedPacketString> categories;
    SerializePropertyDefinitions<bool>(packet, categories);
    SerializePropertyDefinitions<AsciiString>(packet, categories);
    SerializePropertyDefinitions<Vector3>(packet, categories);
    SerializePropertyDefinitions<Vector2>(packet, categories);
    SerializePropertyDefinitions<float>(packet, categories);
    SerializePropertyDefinitions<ComponentRotation>(packet, categories);
    SerializePropertyDefinitions<int>(packet, categories);
    SerializePropertyDefinitions<Colour>(packet, categories);
    packet.categories = categories.ToArray();
}

template <typename T>
void ComponentDefinition::SerializePropertyDefinitions(
    SerializedPacketComponentTemplate& packet, KeyedPacketTable<SerializedPacketString>& categories) const
{
    // The entry array is sized once, so matching definitions are counted first and filled in a
    // second pass. Both passes must use the same type test. For bool, int, bool the bool call
    // counts 2 and writes the first and third definitions to entries 0 and 1.
    u32 count = 0;
    for (const PropertyDefinitionGeneric* definition : m_propertyDefinitions)
    {
        count += definition->GetType() == UIPropertyType::Of<T>() ? 1u : 0u;
    }
    auto& entries = packet.GetDefinitions<T>().entries;
    entries = std::remove_reference_t<decltype(entries)>(count);
    u32 k = 0;
    for (const PropertyDefinitionGeneric* generic : m_propertyDefinitions)
    {
        if (generic->GetType() != UIPropertyType::Of<T>())
        {
            continue;
        }
        // The type test above is what makes this downcast valid.
        const auto* definition = static_cast<const PropertyDefinition<T>*>(generic);
        auto& entry = entries[k++];
        entry.name = SerializedPacketString(definition->m_name);
        entry.definition.hasDefault = Bool32(definition->m_hasDefault);
        if (definition->m_hasDefault)
        {
            entry.definition.defaultValue = ToPacketValue<T>(definition->m_default);
        }
        // A definition without a category adds nothing to the table and leaves categoryIndex at
        // its initial value.
        if (!definition->m_category.IsEmpty())
        {
            bool added = false;
            entry.definition.categoryIndex = s32(categories.Add(definition->m_category, added));
        }
        entry.definition.aliases = ToAliasPackets(definition->m_aliases);
        auto& items = entry.definition.items;
        items = std::remove_reference_t<decltype(items)>(u32(definition->m_items.size()));
        for (u32 i = 0; i < items.count; ++i)
        {
            items[i] = ToPacketValue<T>(definition->m_items[i]);
        }
    }
}
} // namespace Vellum
