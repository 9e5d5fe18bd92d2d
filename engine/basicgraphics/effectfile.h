// Effect files (magic "EFCT"): a byte-order marker and a list of effect records with per-platform blocks,
// turned into a new effect group.
#pragma once

#include "engine/basicgraphics/effectgroup.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
// Bytes before the effect records: the magic and the byte-order marker.
constexpr u32 kEffectFileHeaderSize = 8;

// True when data starts with the bytes 'E', 'F', 'C', 'T' (false for null).
bool IsEffectFileHeader(const void* data);

// A new group of the effects in the image of size bytes (the caller keeps the memory). A short image or
// another magic is reported ("Invalid effect file header!") and gives null; so does an image without effects.
// Records cut short are reported by the stream reader and the effects read completely are kept.
SmartPtr<EffectGroup> LoadEffectGroupFromMemory(const void* data, u32 size);
} // namespace Vellum
