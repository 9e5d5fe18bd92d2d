// Writing ".animdata" files (layout in animdatafile.h) from animation data in memory: the tools that export
// animations and the tests share it.
#pragma once

#include "engine/renderer/skinmodel/animdatafile.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class AnimDataWriter
{
public:
    // Replaces bytes with the file: the tag, "Version" 1.0, "Compressed" 0, the bones (every definition but
    // entry 0, the root) and the frames. False, with a log line and bytes emptied, when the file has no
    // root entry, a frame does not hold one transform per bone, or a name is longer than a chunk string
    // may be.
    static bool Write(const AnimDataFile& file, std::vector<u8>& bytes);
};
} // namespace Vellum
