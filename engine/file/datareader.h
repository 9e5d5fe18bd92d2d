// The byte sources that resource data is read from: one virtual Read, implemented over a File and over
// memory, so the same node reader handles a whole file or a node embedded in another.
#pragma once

#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class DataReader
{
public:
    virtual ~DataReader() = default;

    // The next n bytes of the source, fewer when the source ends first (never more than it holds, so a
    // damaged size cannot ask for a huge block); the source moves past what was returned.
    virtual std::vector<u8> Read(u32 n) = 0;

    // The next 4 bytes as a little-endian value; 0, with *complete set false when given, when fewer remain.
    static u32 ReadU32LE(DataReader& reader, bool* complete = nullptr);
};

// Makes a u32 that was read in host order from little-endian data hold its value: reverses its bytes on a
// big-endian host, nothing on a little-endian one.
void SwapIfBigEndian(u32* value);
} // namespace Vellum
