// Cursor helpers for chunk files loaded whole into memory: a sequence of items, each a chunk name followed
// by a value whose type the name decides. Loaders compare the name's case-insensitive hash with the names
// they know.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
// Item layout, little-endian: a chunk name (u32 length L, L bytes, one zero byte), then the value: a string
// (u32 length L, L bytes, one zero byte), a float (4 bytes), three floats (12 bytes), or a colour as three
// floats from 0 to 255.
//
// Each helper reads at *cursor, never at or past end, and moves *cursor past what it read. When the item
// runs past end, an error is logged, *cursor moves to end and the result is 0 (or empty, or zeros), so a
// loader's loop "while (cursor < end)" stops.
constexpr u32 kMaxChunkNameLength = 100;
constexpr u32 kMaxChunkStringLength = 511; // longer strings are cut to this many characters

// HashStringNoCase of the name. A length above kMaxChunkNameLength means the cursor has lost its place: the
// Panic "Chunk name is way too large, probably had an error earlier" is reported, the cursor stays where it
// was and 0 is returned.
u32 ReadChunkName(const u8** cursor, const u8* end);
// The string's first kMaxChunkStringLength characters; the cursor moves past the whole stored string.
void ReadChunkString(const u8** cursor, const u8* end, AsciiString& destination);
float ReadChunkFloat(const u8** cursor, const u8* end);
// Four raw bytes as a little-endian u32 (counts stored as integers rather than floats).
u32 ReadChunkInt(const u8** cursor, const u8* end);
Vector3T<float> ReadChunkVector3(const u8** cursor, const u8* end);
// The stored floats divided by 255.
Vector3T<float> ReadChunkColour(const u8** cursor, const u8* end);
} // namespace Vellum
