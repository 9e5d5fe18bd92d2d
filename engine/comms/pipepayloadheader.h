// The header in front of every payload inside a "DATA" group of the editor link, in the host's byte order
// (little-endian here): the signature "WPVC", the header's length and the payload's length.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
struct PipePayloadHeader
{
    // The link's own signature, the bytes "WPVC" (not the editor message's signature).
    static constexpr u32 MessageHeaderSignature = 0x43565057;

    u32 signature = MessageHeaderSignature;
    u32 headerLength = sizeof(PipePayloadHeader);
    u32 bodyLength = 0;
};
static_assert(sizeof(PipePayloadHeader) == 12, "the payload header is 12 bytes on the wire");
} // namespace Vellum
