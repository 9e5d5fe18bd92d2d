// The screen-file loader: reading, checking the packets against the tables and the tree order, the lists.
#include "engine/userinterface/serialization/screenfileloader.h"

namespace Vellum::QuillUI::Serialization
{
namespace
{
void FillList(const SerializedPacketArray<SerializedPacketString>& strings, std::vector<AsciiString>& list)
{
    // A second Load starts from an empty list, so names of the previous file do not stay in front
    // of the new ones.
    list.clear();
    list.reserve(strings.count);
    for (u32 i = 0; i < strings.count; ++i)
    {
        list.push_back(strings[i].ToAsciiString());
        // Hashed here, once: the tree looks names up by copies of these, and a copy keeps the hash.
        list.back().GetHash();
    }
}

const AsciiString& At(const std::vector<AsciiString>& list, u32 index)
{
    DEBUG_ASSERT(index < list.size());
    // Static, so the reference returned for a bad index stays valid after the call.
    static const AsciiString s_empty;
    return index < list.size() ? list[index] : s_empty;
}

// True when each per-SKU value of the map names an existing SKU. With 3 SKU names the indexes 0 to
// 2 pass and 3 fails; with none, a single per-SKU value is enough to fail. A map without entries
// passes.
template <typename T> bool SkuIndexesFit(const SerializedPacketPropertyMap<T>& map, u32 skuCount)
{
    const auto& entries = map.body.entries;
    for (u32 e = 0; e < entries.count; ++e)
    {
        const auto& skuValues = entries[e].second.skuValues;
        for (u32 s = 0; s < skuValues.count; ++s)
        {
            if (skuValues[s].first >= skuCount)
            {
                return false;
            }
        }
    }
    return true;
}

bool SkuIndexesFit(const SerializedPacketComponentBody& body, u32 skuCount)
{
    if (!SkuIndexesFit(body.boolProperties, skuCount) || !SkuIndexesFit(body.stringProperties, skuCount) ||
        !SkuIndexesFit(body.vector3Properties, skuCount) ||
        !SkuIndexesFit(body.vector2Properties, skuCount) || !SkuIndexesFit(body.floatProperties, skuCount) ||
        !SkuIndexesFit(body.rotationProperties, skuCount) || !SkuIndexesFit(body.intProperties, skuCount) ||
        !SkuIndexesFit(body.colourProperties, skuCount))
    {
        return false;
    }
    // This is one past the largest index, hence > and not >= as in the loops: with 3 SKU names, a
    // largest index of 2 gives 3 and passes, while 3 gives 4 and fails. A component without
    // variants has 0, which fits even an empty SKU table.
    if (body.compactAnimations.skuIndexEnd > skuCount)
    {
        return false;
    }
    // Animations read as packets are checked here, one variant at a time; those read into the
    // compact block were covered by the single comparison above.
    const auto& animations = body.animationMap.body.animations;
    for (u32 a = 0; a < animations.count; ++a)
    {
        const auto& variants = animations[a].variants;
        for (u32 v = 0; v < variants.count; ++v)
        {
            if (variants[v].skuIndex >= skuCount)
            {
                return false;
            }
        }
    }
    return true;
}
} // namespace

bool ScreenFileLoader::Load(DataStreamReader& reader)
{
    // Cleared before anything is read, so a refused file cannot keep the accepted state of an
    // earlier Load.
    m_checked = false;
    m_animations.Clear();
    if (m_reading == Reading::ForBuilding)
    {
        // The compact form of the maps is never larger than their bytes in the file: one block.
        m_animations.Reserve(reader.GetRemaining());
        // Both scopes end with this branch, so packet arrays made on this thread afterwards do not
        // draw on the loader's arena.
        const PacketBlockArena::Scope scope(m_arena);
        const CompactAnimationBlock::Scope animations(m_animations);
        reader >> m_screenFile;
    }
    else
    {
        const PacketBlockArena::Scope scope(m_arena);
        // No animation scope is opened here by the loader, only the arena's.
        reader >> m_screenFile;
    }
    AsciiString fault;
    // The stream state is tested first; the contents are searched for faults only when the whole
    // read succeeded.
    if (reader.ReadError())
    {
        fault = StringFormat("the file is cut short or holds a count it cannot (at byte {0} of {1})",
                             reader.GetPosition(), reader.GetSize());
    }
    else
    {
        fault = FindScreenFileFault(m_screenFile);
    }
    if (!fault.IsEmpty())
    {
        DEBUG_LOG("ScreenFileLoader::Load> Sorry, the screen file is refused: %s.", fault.c_str());
        DeleteComponentPackets(m_screenFile.body.components);
    }
    // The lists are filled for a refused file as well, so filled lists do not mean success; only
    // the return value and IsChecked tell.
    FillList(m_screenFile.body.skuNames, m_skuNames);
    FillList(m_screenFile.body.componentTypeNames, m_componentTypeNames);
    FillList(m_screenFile.body.propertyCategories, m_propertyCategories);
    m_checked = fault.IsEmpty();
    return m_checked;
}

AsciiString FindScreenFileFault(const SerializedScreenFile& file)
{
    const SerializedScreenFileBody& body = file.body;
    const u32 skuCount = body.skuNames.count;
    const u32 typeCount = body.componentTypeNames.count;
    for (u32 i = 0; i < body.components.count; ++i)
    {
        const SerializedPacketComponent* packet = body.components[i];
        // Must come before the other tests, which all read through the pointer.
        if (packet == nullptr)
        {
            return StringFormat("component {0} is missing", i);
        }
        const s32 parent = packet->body.parentIndex;
        if (i == 0 && parent != -1)
        {
            return StringFormat("the root component has the parent index {0}", parent);
        }
        // Component 3 may have parent 0, 1 or 2, but not itself or a later one, which rules out
        // cycles and lets a single forward pass meet each parent before its children. The sign is
        // tested before the cast, as a negative index would turn into a huge unsigned number.
        if (i > 0 && (parent < 0 || u32(parent) >= i))
        {
            return StringFormat("component {0} has the parent index {1}, which does not come before it", i,
                                parent);
        }
        if (packet->body.typeNameIndex >= typeCount)
        {
            return StringFormat("component {0} has the type index {1} of {2} types", i,
                                packet->body.typeNameIndex, typeCount);
        }
        if (!SkuIndexesFit(packet->body, skuCount))
        {
            return StringFormat("component {0} refers to a SKU beyond the {1} SKU names", i, skuCount);
        }
    }
    return AsciiString();
}

// The reference points into the list, so it holds only until the next Load refills it; copy the
// name to keep it longer.
const AsciiString& ScreenFileLoader::GetSkuName(u32 index) const
{
    return At(m_skuNames, index);
}

const AsciiString& ScreenFileLoader::GetComponentTypeName(u32 index) const
{
    return At(m_componentTypeNames, index);
}

const AsciiString& ScreenFileLoader::GetPropertyCategory(u32 index) const
{
    return At(m_propertyCategories, index);
}
} // namespace Vellum::QuillUI::Serialization
