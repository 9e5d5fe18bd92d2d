// Definition trees from and to the component packets of a binary screen file.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentinstantiationdefinitionserialization.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/serialization/screenfileloader.h"

#include <vector>

namespace Vellum
{
using namespace QuillUI::Serialization;

// Turns the component packets of a loaded screen file into a tree of definition nodes, and writes
// such a tree back as packets. Reading refuses a file with no components or with a reported fault.
// It fills packet 0 into the node it was called on, makes a node for each later packet, and only
// then links the nodes by parent index. Writing walks the tree from parent to child, so each
// packet can carry the index its parent was just given.
bool ComponentInstantiationDefinition::BuildFromPackets(const ScreenFileLoader& loader)
{
    const SerializedScreenFile& file = loader.GetScreenFile();
    const auto& components = file.body.components;
    if (components.count == 0)
    {
        DEBUG_PANIC("No components found.");
        return false;
    }
    // A file Load accepted has been checked already; packets put or changed in the loader since have not.
    const AsciiString fault = loader.IsChecked() ? AsciiString() : FindScreenFileFault(file);
    if (!fault.IsEmpty())
    {
        DEBUG_PANIC("ComponentInstantiationDefinition::BuildFromPackets> %s: the screen is not built.",
                    fault.c_str());
        return false;
    }
    m_version = file.body.version.ToAsciiString();
    std::vector<ComponentInstantiationDefinition*> nodes(components.count, nullptr);
    // The screen's nodes, tables and keyframes come from one arena, which lives as long as any of them.
    const DefinitionArena::Scope arena;
    nodes[0] = this;
    ReadComponentPacket(loader, 0);
    // Creating and linking are separate passes, so a packet may name a parent that stands later in
    // the file.
    for (u32 i = 1; i < components.count; ++i)
    {
        nodes[i] = Create();
        nodes[i]->ReadComponentPacket(loader, i);
    }
    for (u32 i = 1; i < components.count; ++i)
    {
        nodes[u32(components[i]->body.parentIndex)]->AddChild(nodes[i]);
    }
    return true;
}

void ComponentInstantiationDefinition::ReadComponentPacket(const ScreenFileLoader& loader, u32 index)
{
    const SerializedScreenFile& file = loader.GetScreenFile();
    const SerializedPacketComponent& packet = *file.body.components[index];
    m_isPrefab = bool(packet.header.isTemplateChild);
    SetType(file.body.componentTypeNames[packet.body.typeNameIndex].ToAsciiString());
    if (m_isScreen)
    {
        m_version = file.body.version.ToAsciiString();
    }
    const AsciiString id = packet.body.id.ToAsciiString();
    if (!id.IsEmpty())
    {
        m_id = id;
    }
    DeserializeDefinitionProperties(*this, loader, packet);
    DeserializeDefinitionAnimations(*this, loader, packet);
    DeserializeDefinitionEvents(*this, packet);
}

void ComponentInstantiationDefinition::WriteToSerializer(ComponentSerializer& serializer) const
{
    serializer.SetVersion(m_version);
    serializer.SetChangeIdx(u32(m_changeIdx));
    WritePackets(serializer, -1);
}

void ComponentInstantiationDefinition::WritePackets(ComponentSerializer& serializer, s32 parentIndex) const
{
    // A node that is not to be serialised takes its whole subtree out of the file, since the walk
    // ends here.
    if (!m_serialize)
    {
        return;
    }
    s32 index = -1;
    // WriteComponentPacket sets index to the new packet's place, and the children then get it as
    // their parent. For a root with children A and B, where A has a child C, the order is root, A,
    // C, B; with places 0, 1, 2, 3 the parent indexes are -1, 0, 1, 0.
    WriteComponentPacket(serializer, index, parentIndex);
    for (const ComponentInstantiationDefinition* child = tnFirstChild; child != nullptr;
         child = child->tnNext)
    {
        child->WritePackets(serializer, index);
    }
}

void ComponentInstantiationDefinition::WriteComponentPacket(ComponentSerializer& serializer, s32& index,
                                                            s32 parentIndex) const
{
    SerializedPacketComponent* packet = serializer.NewComponentPacket(index);
    packet->header.packetIndex = index;
    // Prefab nodes are written here with their flag, whereas WriteXml leaves them out.
    packet->header.isTemplateChild = bool(m_isPrefab);
    packet->body.id = SerializedPacketString(m_id);
    packet->body.parentIndex = parentIndex;
    packet->body.typeNameIndex = u32(serializer.AddString(m_type));
    packet->body.indexInParent = HasParent() ? s32(GetIndexInParent()) : 0;
    SerializeDefinitionProperties(*this, serializer, packet->body);
    SerializeDefinitionAnimations(*this, serializer, *packet);
    SerializeDefinitionEvents(m_events, *packet);
}
} // namespace Vellum
