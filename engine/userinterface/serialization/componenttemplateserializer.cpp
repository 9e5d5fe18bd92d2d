// The template upload's collection and the assembly of its set.
#include "engine/userinterface/serialization/componenttemplateserializer.h"

namespace Vellum::QuillUI::Serialization
{
SerializedPacketComponentTemplate& ComponentTemplateSerializer::AddTemplate(const AsciiString& name,
                                                                            bool& added)
{
    // "Button" and then "button" reach one element, the second time with added false and the first
    // spelling kept. The element type is not a string packet, so Add hands back the element and
    // not its position.
    return m_templateTable.Add(name, added);
}

SerializedPacketComponent& ComponentTemplateSerializer::NewComponent(u32& index)
{
    // Taken before the append, so it is the new packet's own position: with three packets held,
    // index becomes 3.
    index = u32(m_components.size());
    return m_components.emplace_back();
}

std::unique_ptr<SerializedComponentTemplateSet> ComponentTemplateSerializer::BuildTemplateSet() const
{
    auto set = std::make_unique<SerializedComponentTemplateSet>();
    set->strings = m_stringTable.ToArray();
    set->templates = m_templateTable.ToArray();
    SerializedPacketArray<SerializedPacketComponent> components(u32(m_components.size()));
    for (u32 i = 0; i < components.count; ++i)
    {
        // Copied position by position, so an index given out by NewComponent still names the same
        // packet in the set.
        components[i] = m_components[i];
    }
    set->components = std::move(components);
    return set;
}
} // namespace Vellum::QuillUI::Serialization
