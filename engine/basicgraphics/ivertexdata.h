// What every holder of vertex data answers, CPU-side source or GL buffer alike: how many vertices, how far
// apart, how many bytes.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
// Shared through SmartPtr; render (main) thread only.
class IVertexData : public ReferenceCountedInterface
{
public:
    ~IVertexData() override = default;

    virtual u32 GetVertexCount() const = 0;
    // Bytes from the start of one vertex to the start of the next.
    virtual u32 GetStride() const = 0;
    // Bytes of vertex data, normally vertex count times stride.
    virtual u32 GetDataSize() const = 0;
};
} // namespace Vellum
