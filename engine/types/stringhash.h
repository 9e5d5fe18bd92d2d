// The hashes that turn every name, path and data block of the engine into a 32-bit id (Bob Jenkins'
// lookup2). Stored files and tables hold these values: they never change.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
// lookup2 hash (initial value 2053) of length bytes folded A-Z to a-z, each taken as a signed byte.
// 0 for a null or empty text.
u32 HashStringNoCase(const char* text, u32 length);
u32 HashStringNoCase(const char* text);
// HashStringNoCase of the text up to its first zero byte, of which at most length bytes are read (a string's
// characters, whose terminator lies at its length).
u32 HashStringNoCaseToZero(const char* text, u32 length);
// lookup2 hash of the bytes as they are.
u32 HashData(const void* data, u32 length);
// lookup2 hash of a path whose letters fold to lower case and whose '\' count as '/'.
u32 HashFileName(const char* path);
// 'A'..'Z' lower-cased, '\' turned into '/', any other value unchanged.
int dsstofile(int character);
// The path as HashFileName reads it, every character through dsstofile: two paths of one fold have one hash,
// so caches keyed by file name compare folds where hashes collide. A null path gives the empty text.
AsciiString FoldFileName(const char* path);
} // namespace Vellum
