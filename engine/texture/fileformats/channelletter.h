// The one-letter channel names the older texture file readers' format tables are written with.
#pragma once

#include "engine/texture/texturepixelformat.h"

namespace Vellum
{
// 'A' alpha, 'R' red, 'G' green, 'B' blue; any other letter (padding 'X', absent '-') is type None.
constexpr TextureChannelType ChannelTypeFromLetter(char letter)
{
    switch (letter)
    {
    case 'A':
        return TextureChannelType::Alpha;
    case 'R':
        return TextureChannelType::Red;
    case 'G':
        return TextureChannelType::Green;
    case 'B':
        return TextureChannelType::Blue;
    default:
        return TextureChannelType::None;
    }
}
} // namespace Vellum
