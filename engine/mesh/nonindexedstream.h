// An index stream without indices: it only names a primitive type, so the geometry draws its vertices in
// order as points, lines or triangles of that type.
#pragma once

#include "engine/basicgraphics/iindexstream.h"

namespace Vellum
{
// Created by the index-data loader for geometry stored without indices, held through SmartPtr. Owns no GL
// buffer. Main thread only.
class NonIndexedStream : public IIndexStream
{
public:
    // A primitive type above 5 (triangle fan) is reported when the geometry draws and drawn as points.
    explicit NonIndexedStream(u32 primitiveType) : m_primitiveType(primitiveType) {}
    ~NonIndexedStream() override = default;

    bool IsDynamic() const override { return false; }
    // 0: there are no indices.
    u32 GetBytesPerIndex() const override { return 0; }
    u32 GetIndexCount() const override { return 0; }
    u32 PrimitiveType() const override { return m_primitiveType; }
    // Nothing to upload.
    void Update() override {}

private:
    u32 m_primitiveType;
};
} // namespace Vellum
