// An index list in memory with its element size and primitive type: the CPU-side source a default index
// stream uploads from.
#pragma once

#include "engine/basicgraphics/iindexsource.h"

namespace Vellum
{
// Created by the mesh builders and loaders and shared through SmartPtr<IIndexSource>. Owns its indices, as
// u16. Never changes after creation, so it fires no events. Main thread only.
class MemoryIndexSource : public IIndexSource
{
public:
    // A source over indexCount u16 indices (elementSize 2, data from new u16[]) or u32 indices (elementSize
    // 4, data from new u32[]) at data, which it takes over in every case (a refusal frees it; data of another
    // element size is freed as new u8[]). 4-byte indices are narrowed to 2 bytes, since the
    // geometry draws 16-bit indices; a list with an index above 65535 is refused. Also refused, with a logged
    // reason and null: another element size, a primitive type above 5 (triangle fan), null data for indices.
    static SmartPtr<MemoryIndexSource> Create(void* data, u32 indexCount, u32 elementSize, u32 primitiveType);
    ~MemoryIndexSource() override;
    MemoryIndexSource(const MemoryIndexSource&) = delete;
    MemoryIndexSource& operator=(const MemoryIndexSource&) = delete;

    bool IsDynamic() const override { return false; }
    // Always 2: wider indices were narrowed by Create.
    u32 GetBytesPerIndex() const override { return sizeof(u16); }
    u32 GetIndexCount() const override { return m_indexCount; }
    u32 PrimitiveType() const override { return m_primitiveType; }
    const void* LockData() override { return m_data; }
    void UnlockData() override {}
    // Copies index count x 2 bytes.
    void CopyData(void* destination) override;
    const void* GetData() const override { return m_data; }
    // The indices for writing in place; a bound stream sees the change only after its next upload.
    u16* GetMutableData() { return m_data; }

private:
    MemoryIndexSource(u16* data, u32 indexCount, u32 primitiveType);

    u16* m_data;
    u32 m_indexCount;
    u32 m_primitiveType;
};
} // namespace Vellum
