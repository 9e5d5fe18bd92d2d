// Vertex bytes read from a mesh resource, laid out as a packed vertex-format word says: the CPU-side source
// a default vertex stream uploads from.
#pragma once

#include "engine/basicgraphics/ivertexsource.h"
#include "engine/mesh/packedvertexformat.h"

#include <vector>

namespace Vellum
{
// Created by the vertex-data loader and shared through SmartPtr<IVertexSource>. Never changes after
// creation, so it fires no events. Main thread only.
class PackedVertexSource : public IVertexSource
{
public:
    // A source over vertexCount vertices of format at data, which must hold dataSize bytes. With ownsData,
    // data comes from new u8[] and the source (or, on a refusal, Create itself) frees it with delete[].
    // Refused with a logged reason, giving null: a format without a float position or whose layout does not
    // fit its vertex size, a data size other than vertex count x vertex size, or null data for vertices.
    static SmartPtr<PackedVertexSource> Create(const void* data, bool ownsData, u32 vertexCount,
                                               const PackedVertexFormat& format, u32 dataSize);
    ~PackedVertexSource() override;
    PackedVertexSource(const PackedVertexSource&) = delete;
    PackedVertexSource& operator=(const PackedVertexSource&) = delete;

    u32 GetVertexCount() const override { return m_vertexCount; }
    // The format's vertex size.
    u32 GetStride() const override { return m_stride; }
    u32 GetDataSize() const override { return m_stride * m_vertexCount; }
    bool IsDynamic() const override { return false; }
    const void* LockData() override { return m_data; }
    void UnlockData() override {}
    void CopyData(void* destination) override;
    const void* GetData() const override { return m_data; }
    const std::vector<VertexElement>& GetElements() const override { return m_layout; }
    // The bytes for writing in place; a bound stream sees the change only after its next upload.
    void* GetMutableData() { return m_data; }

private:
    PackedVertexSource(u8* data, bool ownsData, u32 vertexCount, const PackedVertexFormat& format);

    u8* m_data;
    bool m_ownsData;
    u32 m_vertexCount;
    std::vector<VertexElement> m_layout;
    u32 m_stride;
};
} // namespace Vellum
