// The generator registry.
#include "engine/texture/utils/channelgenerators.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/texturepixelformat.h"

#include <map>
#include <utility>

namespace Vellum
{
namespace
{
// Finds a function that fills in the colour or luminance channels a destination needs and the
// source lacks. GetChannelMask turns channel lists into bit masks, and FindChannelGenerator
// reduces two masks to a key of source and missing channels and looks it up in a fixed table. The
// generator found then works in place on an array of extracted channels indexed by channel type.
constexpr u32 Bit(TextureChannelType type)
{
    return 1u << u32(type);
}
constexpr u32 kRed = Bit(TextureChannelType::Red);
constexpr u32 kGreen = Bit(TextureChannelType::Green);
constexpr u32 kBlue = Bit(TextureChannelType::Blue);
constexpr u32 kLuminance = Bit(TextureChannelType::Luminance);

ExtractedChannel& Channel(ExtractedChannel* channels, TextureChannelType type)
{
    // The type value is the index, so the array must reach index 5, Luminance.
    return channels[u32(type)];
}

void NoGenerator(ExtractedChannel*) {}

// Each colour left-aligned in 64 bits and divided by 3 before the sum, so the sum never overflows.
void LuminanceFromColour(ExtractedChannel* channels)
{
    u64 sum = 0;
    for (TextureChannelType type :
         {TextureChannelType::Red, TextureChannelType::Green, TextureChannelType::Blue})
    {
        const ExtractedChannel& colour = Channel(channels, type);
        // The zero-width case is separate because shifting a u64 by 64 is undefined. An 8-bit 255
        // aligns to 0xFF00000000000000, a third is 0x5500000000000000, and three of those restore
        // the full value.
        const u64 aligned =
            colour.bits >= 64 ? colour.value : (colour.bits == 0 ? 0 : colour.value << (64 - colour.bits));
        sum += aligned / 3;
    }
    Channel(channels, TextureChannelType::Luminance) = ExtractedChannel{sum, 64};
}

template <u32 Missing> void ColourFromLuminance(ExtractedChannel* channels)
{
    const ExtractedChannel luminance = Channel(channels, TextureChannelType::Luminance);
    for (TextureChannelType type :
         {TextureChannelType::Red, TextureChannelType::Green, TextureChannelType::Blue})
    {
        if ((Missing & Bit(type)) != 0)
        {
            // Width is copied along with value, so an 8-bit luminance gives an 8-bit colour.
            // Colours outside Missing are left alone.
            Channel(channels, type) = luminance;
        }
    }
}

using Registry = std::map<std::pair<u32, u32>, ChannelGenerator>;

const Registry& GetRegistry()
{
    // Keys must match exactly: a source with luminance and red that lacks green finds no entry.
    static const Registry registry = {
        {{kRed | kGreen | kBlue, kLuminance}, LuminanceFromColour},
        {{kLuminance, kRed | kGreen | kBlue}, ColourFromLuminance<kRed | kGreen | kBlue>},
        {{kLuminance, kRed | kGreen}, ColourFromLuminance<kRed | kGreen>},
        {{kLuminance, kRed | kBlue}, ColourFromLuminance<kRed | kBlue>},
        {{kLuminance, kGreen | kBlue}, ColourFromLuminance<kGreen | kBlue>},
        {{kLuminance, kRed}, ColourFromLuminance<kRed>},
        {{kLuminance, kGreen}, ColourFromLuminance<kGreen>},
        {{kLuminance, kBlue}, ColourFromLuminance<kBlue>},
    };
    return registry;
}
} // namespace

u32 GetChannelMask(const TextureChannel* channels, u32 count)
{
    u32 mask = 0;
    for (u32 i = 0; i < count; ++i)
    {
        // A channel of 0 bits stores nothing: it is not there.
        if (channels[i].bits > 0 && u32(channels[i].GetType()) <= u32(TextureChannelType::Luminance))
        {
            // The type check above also keeps the shift below 32. R8 G8 B8 A8 gives 4 + 8 + 16 + 2
            // = 0x1E.
            mask |= 1u << u32(channels[i].GetType());
        }
    }
    return mask;
}

ChannelGenerator FindChannelGenerator(u32 srcMask, u32 dstMask)
{
    const u32 none = Bit(TextureChannelType::None);
    const u32 alpha = Bit(TextureChannelType::Alpha);
    srcMask &= ~none;
    dstMask &= ~none;
    // Missing alpha never calls for a generator. RGB to luminance and alpha leaves only luminance,
    // giving the key {0x1C, 0x20}.
    const u32 missing = dstMask & ~srcMask & ~alpha;
    srcMask &= ~alpha;
    if (missing == 0)
    {
        // A function that does nothing is returned rather than null, so the result can be called
        // without a test.
        return NoGenerator;
    }
    const Registry& registry = GetRegistry();
    const auto found = registry.find({srcMask, missing});
    if (found != registry.end())
    {
        return found->second;
    }
    DEBUG_PANIC("Couldn't find appropriate texture conversion function!");
    return NoGenerator;
}
} // namespace Vellum
