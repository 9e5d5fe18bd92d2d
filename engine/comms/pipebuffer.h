// One batch received by the editor link: exactly its bytes, made by the worker thread and handed to the
// main thread through the received queue.
#pragma once

#include "engine/types/basictypes.h"

#include <memory>

namespace Vellum
{
struct PipeBuffer
{
    explicit PipeBuffer(u32 n) : size(n), bytes(n > 0 ? new u8[n] : nullptr) {}

    u32 size;
    std::unique_ptr<u8[]> bytes;
};
} // namespace Vellum
