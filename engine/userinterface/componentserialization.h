// The writer-side state of one serialization run: the component packets in creation order and the three
// string tables they index into (SKU names, component type names, property categories), assembled at the
// end into a screen file or, for the editor link, a component subtree.
#pragma once

#include "engine/userinterface/serialization/keyedpackettable.h"
#include "engine/userinterface/serialization/serializedcomponenttree.h"
#include "engine/userinterface/serialization/serializedscreenfile.h"

#include <memory>
#include <vector>

namespace Vellum
{
// Lives for one run: filled by one producer, emptied by one Build, destroyed. Owns the packets in its list
// until a Build moves them into the record; destroying it deletes those still listed. A second Build gives a
// record with no packets and empty tables; the version and change index carry over.
class ComponentSerializer
{
public:
    using StringTable =
        QuillUI::Serialization::KeyedPacketTable<QuillUI::Serialization::SerializedPacketString>;
    using ComponentPacket = QuillUI::Serialization::SerializedPacketComponent;

    ComponentSerializer() = default;
    ~ComponentSerializer();
    ComponentSerializer(const ComponentSerializer&) = delete;
    ComponentSerializer& operator=(const ComponentSerializer&) = delete;

    // The position of the text in the SKU, component-type or category table, added when new. Texts that
    // differ only in letter case share one position and keep the first spelling.
    s32 AddSkuString(const AsciiString& text);
    s32 AddString(const AsciiString& text);
    s32 AddCategoryString(const AsciiString& text);

    // A new packet with its defaults, appended to the list; index receives its position. Owned by the
    // serializer; the caller fills it.
    ComponentPacket* NewComponentPacket(s32& index);

    void SetVersion(const char* version);
    void SetVersion(const AsciiString& version);
    void SetFileChangeIndex(u32 changeIndex);
    void SetChangeIdx(u32 changeIndex) { SetFileChangeIndex(changeIndex); }

    // A new screen file (header build version current, the change index, body with the version, copies of
    // the tables and the packets); the tables and the list are emptied.
    std::unique_ptr<QuillUI::Serialization::SerializedScreenFile> BuildScreenFile();
    // The same for a live subtree whose root has the id rootId (null gives an empty id).
    std::unique_ptr<QuillUI::Serialization::SerializedComponentTree> BuildComponentTree(const char* rootId);

    StringTable& GetSkuTable() { return skuTable; }
    StringTable& GetComponentTypeTable() { return componentTypeTable; }
    StringTable& GetCategoryTable() { return categoryTable; }
    std::vector<ComponentPacket*>& GetComponentPackets() { return componentPackets; }
    const QuillUI::Serialization::SerializedPacketString& GetVersion() const { return version; }
    u32 GetFileChangeIndex() const { return fileChangeIndex; }

private:
    // Moves the tables and packets into the record's arrays and empties them here.
    void MoveContents(
        QuillUI::Serialization::SerializedPacketArray<QuillUI::Serialization::SerializedPacketString>& skus,
        QuillUI::Serialization::SerializedPacketArray<QuillUI::Serialization::SerializedPacketString>& types,
        QuillUI::Serialization::SerializedPacketArray<QuillUI::Serialization::SerializedPacketString>&
            categories,
        QuillUI::Serialization::SerializedPacketArray<ComponentPacket*>& components);

    StringTable skuTable;
    StringTable componentTypeTable;
    StringTable categoryTable;
    std::vector<ComponentPacket*> componentPackets;
    QuillUI::Serialization::SerializedPacketString version;
    u32 fileChangeIndex = 0;
};
} // namespace Vellum
