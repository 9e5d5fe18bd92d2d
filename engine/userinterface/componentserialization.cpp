// The component serializer: string tables, the packet list and assembling screen files and subtrees.
#include "engine/userinterface/componentserialization.h"

namespace Vellum
{
using namespace QuillUI::Serialization;

// After a Build the list is empty, because MoveContents clears it once the record holds the
// pointers, so no packet is deleted by both owners.
ComponentSerializer::~ComponentSerializer()
{
    for (ComponentPacket* packet : componentPackets)
    {
        delete packet;
    }
}

s32 ComponentSerializer::AddSkuString(const AsciiString& text)
{
    // Add reports through this flag whether the text was new; callers need only the position, so
    // the flag is dropped here and in the two methods below.
    bool added = false;
    return skuTable.Add(text, added);
}

s32 ComponentSerializer::AddString(const AsciiString& text)
{
    bool added = false;
    return componentTypeTable.Add(text, added);
}

s32 ComponentSerializer::AddCategoryString(const AsciiString& text)
{
    bool added = false;
    return categoryTable.Add(text, added);
}

ComponentSerializer::ComponentPacket* ComponentSerializer::NewComponentPacket(s32& index)
{
    // Read before the push, the size is the position the new packet will take: with three packets
    // listed, index receives 3.
    index = s32(componentPackets.size());
    componentPackets.push_back(new ComponentPacket());
    return componentPackets.back();
}

void ComponentSerializer::SetVersion(const char* text)
{
    version = text;
}

void ComponentSerializer::SetVersion(const AsciiString& text)
{
    version.Set(text.c_str(), text.Length());
}

void ComponentSerializer::SetFileChangeIndex(u32 changeIndex)
{
    fileChangeIndex = changeIndex;
}

// Both Build methods end up here. The arrays are filled from the tables and the list first and the
// sources cleared last, since clearing earlier would hand over empty arrays.
void ComponentSerializer::MoveContents(SerializedPacketArray<SerializedPacketString>& skus,
                                       SerializedPacketArray<SerializedPacketString>& types,
                                       SerializedPacketArray<SerializedPacketString>& categories,
                                       SerializedPacketArray<ComponentPacket*>& components)
{
    skus = skuTable.ToArray();
    types = componentTypeTable.ToArray();
    categories = categoryTable.ToArray();
    // Only pointers are copied into this array; the packets stay where they are, so pointers from
    // NewComponentPacket still point at them.
    SerializedPacketArray<ComponentPacket*> packets(u32(componentPackets.size()));
    for (u32 i = 0; i < packets.count; ++i)
    {
        packets[i] = componentPackets[i];
    }
    DeleteComponentPackets(components);
    components.Move(packets);
    // This drops the pointers without deleting the packets, which now belong to the record. Left
    // listed, they would be deleted again by the destructor.
    componentPackets.clear();
    skuTable.Clear();
    componentTypeTable.Clear();
    categoryTable.Clear();
}

std::unique_ptr<SerializedScreenFile> ComponentSerializer::BuildScreenFile()
{
    auto screenFile = std::make_unique<SerializedScreenFile>();
    MoveContents(screenFile->body.skuNames, screenFile->body.componentTypeNames,
                 screenFile->body.propertyCategories, screenFile->body.components);
    screenFile->body.version = version;
    screenFile->header.fileChangeIndex = fileChangeIndex;
    return screenFile;
}

std::unique_ptr<SerializedComponentTree> ComponentSerializer::BuildComponentTree(const char* rootId)
{
    auto tree = std::make_unique<SerializedComponentTree>();
    // Unlike a screen file, the tree is given neither the version nor the change index.
    tree->rootId = rootId;
    MoveContents(tree->skuNames, tree->componentTypeNames, tree->propertyCategories, tree->components);
    return tree;
}
} // namespace Vellum
