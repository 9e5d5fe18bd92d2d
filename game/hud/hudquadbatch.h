// The 2D batch of a HUD pass: runs of plain HUDControl3d quads recorded into a Simple2DSystem block under the
// pass's camera and drawn by the block's End, one draw call for each run of quads that share texture and
// blending, instead of one for each quad.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/matrix.h"

namespace Vellum
{
class Texture;
} // namespace Vellum

namespace Pulpstrike
{
// The quads keep every pixel of their one-by-one drawing: each one's corners are its world matrix times the
// unit quad's, worked out on the CPU in the order the vertex program works them out, and drawn under the
// camera's view and projection as they stand, as the two triangles of the unit quad's strip, with the depth
// they were recorded at (the block's End is asked to keep it) and the blending the immediate quad would have
// chosen. Main thread only; one batch records at a time.
class HUDQuadBatch
{
public:
    HUDQuadBatch() = default;
    HUDQuadBatch(const HUDQuadBatch&) = delete;
    HUDQuadBatch& operator=(const HUDQuadBatch&) = delete;
    // Close.
    ~HUDQuadBatch();

    // Starts recording when it can: batching is enabled, the 2D renderer is initialised, no block of its own is
    // open and no other batch records. Nothing when it records already.
    void Open();
    // Draws what was recorded and gives the caller's matrices back; nothing when it does not record.
    void Close();
    bool IsRecording() const { return m_recording; }

    // The batch that records now, or null.
    static HUDQuadBatch* GetRecording();
    // Off, no batch opens and every quad is drawn alone, as the HUD drew before it batched (for tests and
    // benchmarks that compare the two). On at start.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Records the unit quad (corners at +-0.5, z 0) under world, a 2D texture's rectangle uMin..uMax,
    // vMin..vMax in colour; draws first and starts again when the block has no room left. False, with nothing
    // recorded, when it does not record, without a 2D texture or for a world matrix that is not affine: the
    // caller draws that quad itself, after Close.
    bool RecordQuad(Vellum::Texture* texture, const Matrix44& world, Colour colour, float uMin, float uMax,
                    float vMin, float vMax);

private:
    // Opens the 2D block with the caller's view and projection in its group.
    void BeginBlock();
    // Whether the block has room for one more quad.
    bool HasRoom() const;

    bool m_recording = false;
    int m_callerGroup = 0;
    Matrix44 m_callerProjection;
    Matrix44 m_callerView;
};
} // namespace Pulpstrike
