// The process-wide state behind the immediate drawing calls: the ring of stream buffers, the unit quad, and
// the store that keeps copies of the vertices recorded into a 2D block until the block is drawn. Private to
// the immediate drawing files.
#pragma once

#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/resources/gles2contextlistener.h"

#include <memory>

namespace Vellum
{
// Made on first use and kept for the whole process. Main (render) thread only.
class ImmediatePrimitivesState : public GLES2ContextListener
{
public:
    static ImmediatePrimitivesState& Get();

    // Generates the ring's buffers and writes the unit quad unless that has been done since the last context
    // loss. The ring position is kept.
    void SetUp();
    // The ring's buffer for the next draw; the ring then moves on.
    u32 TakeBuffer();

    // A copy of count vertices that stays unchanged until the 2D block it was recorded into is drawn, or null
    // (reported) when the block's store has no room for them. GiveBack returns the newest copy of count
    // vertices when the block did not take it.
    const QUADCUSTOMVERTEX* CopyForBlock(const ImmediateVertex* vertices, u32 count, u32 blockCount);
    void GiveBack(u32 count) { m_blockVertexCount -= count; }

    // Deletes the ring's buffers while the old context is current; the next draw makes new ones.
    void OnContextLost(DisplayManager* displayManager) override;
    void OnContextRestored(DisplayManager* displayManager) override;

    u32 GetBufferIndex() const { return m_bufferIndex; }
    u32 GetBufferName(u32 slot) const
    {
        return m_ready && slot < kImmediateBufferCount ? m_buffers[slot] : 0;
    }
    ImmediateVertex* GetUnitQuad() { return m_unitQuad; }
    u32 GetBlockVertexCount() const { return m_blockVertexCount; }

private:
    ImmediatePrimitivesState() = default;

    bool m_ready = false;
    u32 m_buffers[kImmediateBufferCount] = {};
    u32 m_bufferIndex = 0;
    ImmediateVertex m_unitQuad[4] = {};

    // kImmediateBlockVertexCapacity vertices, allocated by the first recorded draw; the copies of one block
    // lie one after the other from the start.
    std::unique_ptr<QUADCUSTOMVERTEX[]> m_blockVertices;
    u32 m_blockVertexCount = 0;
    // The 2D system's block count when the store was last written; a new block empties the store.
    u32 m_blockCount = 0;
};

// Inside a 2D block: records a batch that asks atlasRecord (not null, kept until the block's End) for its
// page when drawn, with a copy of the vertices. Null vertices or count 0 record nothing.
void RecordImmediateAtlasBatch(const ImmediateVertex* vertices, u32 count, u32 type, bool blend,
                               const ITextureAtlasRecord* atlasRecord);
} // namespace Vellum
