// An array of mesh factory vertices with the layout that describes them: the CPU-side source a default vertex
// stream uploads a ".binmodel" mesh from.
#pragma once

#include "engine/basicgraphics/ivertexsource.h"
#include "engine/mesh/meshvertex.h"

#include <vector>

namespace Vellum
{
// Created by the mesh factory and shared through SmartPtr<IVertexSource>. Owns its vertices. Its layout never
// changes (it fires no OnFormatChanged); its vertices change through SetData. Main thread only.
class ArrayVertexSource : public IVertexSource
{
public:
    // A source over the vertices described by layout. Refused with a logged reason, giving null: a layout
    // without a "Position" element, with an element reaching past the 48-byte vertex, or whose element sizes
    // do not add up to 48 bytes.
    static SmartPtr<ArrayVertexSource> Create(MeshVertexList vertices,
                                              const std::vector<VertexElement>& layout);
    ~ArrayVertexSource() override = default;
    ArrayVertexSource(const ArrayVertexSource&) = delete;
    ArrayVertexSource& operator=(const ArrayVertexSource&) = delete;

    u32 GetVertexCount() const override { return u32(m_vertices.size()); }
    // 48: the sum of the layout's element sizes.
    u32 GetStride() const override { return u32(sizeof(MeshVertex)); }
    u32 GetDataSize() const override { return GetVertexCount() * GetStride(); }
    bool IsDynamic() const override { return false; }
    const void* LockData() override { return GetData(); }
    void UnlockData() override {}
    void CopyData(void* destination) override;
    // Null without vertices.
    const void* GetData() const override { return m_vertices.empty() ? nullptr : m_vertices.data(); }
    const std::vector<VertexElement>& GetElements() const override { return m_layout; }
    // The vertices for writing in place; a bound stream sees the change only after its next upload.
    MeshVertexList& GetMutableVertices() { return m_vertices; }
    // Replaces the vertices (the old ones are freed) and fires OnDataChanged with this source: a bound stream
    // uploads the new ones before this returns. A listener must not release the source.
    void SetData(MeshVertexList vertices);

private:
    ArrayVertexSource(MeshVertexList vertices, const std::vector<VertexElement>& layout);

    MeshVertexList m_vertices;
    std::vector<VertexElement> m_layout;
};
} // namespace Vellum
