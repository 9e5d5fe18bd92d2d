// Gathers the component templates of one upload to the UI editor: each template once, keyed by its name
// ignoring letter case, in the order first added (a definition adds its base first), then assembles them
// into the set that is written to the editor.
#pragma once

#include "engine/userinterface/serialization/keyedpackettable.h"
#include "engine/userinterface/serialization/serializedcomponenttemplateset.h"

#include <memory>
#include <vector>

namespace Vellum::QuillUI::Serialization
{
class ComponentTemplateSerializer
{
public:
    // The template of that name, added (named, everything else at its constructed value) when missing;
    // added tells which. The reference is valid until the next addition.
    SerializedPacketComponentTemplate& AddTemplate(const AsciiString& name, bool& added);
    // The template's position (its index in the set's templates), or -1.
    int FindTemplate(const AsciiString& name) const { return m_templateTable.Find(name); }
    int GetTemplateCount() const { return m_templateTable.Size(); }
    // Appends a default component packet; index receives its position. Valid until the next append.
    SerializedPacketComponent& NewComponent(u32& index);

    // A new set holding copies of the string table, the templates in table order and the component packets;
    // the serializer keeps its own contents.
    std::unique_ptr<SerializedComponentTemplateSet> BuildTemplateSet() const;

private:
    KeyedPacketTable<SerializedPacketString> m_stringTable;
    KeyedPacketTable<SerializedPacketComponentTemplate> m_templateTable;
    std::vector<SerializedPacketComponent> m_components;
};
} // namespace Vellum::QuillUI::Serialization
