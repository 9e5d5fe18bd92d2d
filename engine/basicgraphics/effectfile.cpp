// Reading effect file images into effect groups.
#include "engine/basicgraphics/effectfile.h"

#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"

#include <vector>

namespace Vellum
{
// Turns an effect file image held in memory into a group: the eight header bytes are checked and
// decoded by hand, then a stream reader given the file's byte-order marker reads the list of
// effects behind them.
bool IsEffectFileHeader(const void* data)
{
    if (data == nullptr)
    {
        return false;
    }
    const u8* bytes = static_cast<const u8*>(data);
    return bytes[0] == 'E' && bytes[1] == 'F' && bytes[2] == 'C' && bytes[3] == 'T';
}

SmartPtr<EffectGroup> LoadEffectGroupFromMemory(const void* data, u32 size)
{
    // The size is tested first because the magic check reads four bytes without knowing how many
    // there are.
    if (size < kEffectFileHeaderSize || !IsEffectFileHeader(data))
    {
        DEBUG_PANIC("Invalid effect file header!");
        return SmartPtr<EffectGroup>();
    }
    const u8* bytes = static_cast<const u8*>(data);
    // The marker is stored little-endian whatever the host.
    const u32 marker = u32(bytes[4]) | (u32(bytes[5]) << 8) | (u32(bytes[6]) << 16) | (u32(bytes[7]) << 24);
    DataStreamReader reader(bytes + kEffectFileHeaderSize, size - kEffectFileHeaderSize, marker);

    std::vector<SmartPtr<Effect>> effects;
    reader >> effects;
    if (effects.empty())
    {
        return SmartPtr<EffectGroup>();
    }
    return MakeSmartPtr(new EffectGroup(std::move(effects)));
}
} // namespace Vellum
