// A plain-texel copy of block-compressed texture data, so that code that works texel by texel (fitting to a
// new size) never reads compressed blocks as texels.
#pragma once

#include "engine/texture/utils/texturedatabuffer.h"

namespace Vellum
{
// Decodes every layer and mip level of source (a DXT or ETC format) into a new buffer of the decoded raw
// format (GetDecodedFormat), owned by the caller. Null, with a logged error, when a level is missing or
// cannot be decoded; no partial copy is handed out.
TextureDataBuffer* MakeDecodedCopy(TextureData& source);
} // namespace Vellum
