// Definition trees from and to the component packets of a binary screen file.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentinstantiationdefinitionserialization.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/serialization/screenfileloader.h"

#include <string>
#include <vector>

namespace Vellum
{
using namespace QuillUI::Serialization;

namespace
{
// Whether every SKU index of the packet (per-SKU property values, animation variants) is below skuCount.
bool SkuIndexesInRange(const SerializedPacketComponent& packet, u32 skuCount)
{
    bool inRange = true;
    auto checkMap = [&](const auto& map)
    {
        for (u32 i = 0; i < map.body.entries.count; ++i)
        {
            const auto& pairs = map.body.entries[i].second.skuValues;
            for (u32 j = 0; j < pairs.count; ++j)
            {
                inRange = inRange && pairs[j].first < skuCount;
            }
        }
    };
    const SerializedPacketComponentBody& body = packet.body;
    checkMap(body.boolProperties);
    checkMap(body.stringProperties);
    checkMap(body.vector3Properties);
    checkMap(body.vector2Properties);
    checkMap(body.floatProperties);
    checkMap(body.rotationProperties);
    checkMap(body.intProperties);
    checkMap(body.colourProperties);
    inRange = inRange && body.compactAnimations.skuIndexEnd <= skuCount;
    const auto& maps = body.animationMap.body.animations;
    for (u32 i = 0; i < maps.count; ++i)
    {
        for (u32 j = 0; j < maps[i].variants.count; ++j)
        {
            inRange = inRange && maps[i].variants[j].skuIndex < skuCount;
        }
    }
    return inRange;
}

// Why the file's packets do not make a tree; empty when they do.
std::string FindTreeFault(const SerializedScreenFile& file)
{
    const auto& components = file.body.components;
    const u32 typeCount = file.body.componentTypeNames.count;
    const u32 skuCount = file.body.skuNames.count;
    for (u32 i = 0; i < components.count; ++i)
    {
        const SerializedPacketComponent* packet = components[i];
        const std::string at = "Component packet " + std::to_string(i);
        if (packet == nullptr)
            return at + " is missing.";
        if (packet->body.typeNameIndex >= typeCount)
            return at + " names type " + std::to_string(packet->body.typeNameIndex) + " of " +
                   std::to_string(typeCount) + ".";
        const s32 parent = packet->body.parentIndex;
        if (i == 0 && parent != -1)
            return at + " is the root but has a parent.";
        if (i > 0 && (parent < 0 || u32(parent) >= i))
            return at + " has parent index " + std::to_string(parent) + ", not an earlier packet.";
        if (!SkuIndexesInRange(*packet, skuCount))
            return at + " refers to a SKU outside the file's " + std::to_string(skuCount) + " SKU names.";
    }
    return std::string();
}
} // namespace

bool ComponentInstantiationDefinition::BuildFromPackets(const ScreenFileLoader& loader)
{
    const SerializedScreenFile& file = loader.GetScreenFile();
    const auto& components = file.body.components;
    if (components.count == 0)
    {
        DEBUG_PANIC("No components found.");
        return false;
    }
    const std::string fault = FindTreeFault(file);
    if (!fault.empty())
    {
        DEBUG_PANIC("ComponentInstantiationDefinition::BuildFromPackets> %s The screen is not built.",
                    fault.c_str());
        return false;
    }
    m_version = file.body.version.ToAsciiString();
    std::vector<ComponentInstantiationDefinition*> nodes(components.count, nullptr);
    // The screen's nodes, tables and keyframes come from one arena, which lives as long as any of them.
    const DefinitionArena::Scope arena;
    nodes[0] = this;
    ReadComponentPacket(loader, 0);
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
    if (!m_serialize)
    {
        return;
    }
    s32 index = -1;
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
