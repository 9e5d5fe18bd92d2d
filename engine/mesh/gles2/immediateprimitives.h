// Immediate drawing: a few lines, strips, triangles or fans of the caller's vertices drawn at once, without
// building meshes or streams, with an optional texture, effect and alpha-blend request. Entities, the HUD,
// UI components, fonts and vector images draw through it; quad, sprite and texture-atlas helpers sit on top.
//
// Outside a Simple2DSystem block a draw streams its vertices into the next buffer of a ring of
// kImmediateBufferCount GL buffers and draws at once. Inside a block (UI and HUD layers) a draw without an
// effect is recorded into the 2D batch instead and drawn by the block's End: its vertices are copied when
// recorded, so the caller may reuse its array at once.
//
// Render (main) thread only, with the GL context current; no locks. A GL context loss forgets the ring, and
// the next draw makes a new one.
#pragma once

#include "engine/mesh/gles2/immediatevertex.h"
#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
class Effect;
class EffectPropertySet;
class ITextureAtlasRecord;
class Texture;

// The primitive type codes of the drawing calls (the same codes as the 2D batch's Simple2DPrimitiveType).
enum ImmediatePrimitiveType : u32
{
    IMMEDIATE_LINES = 1,          // GL_LINES
    IMMEDIATE_LINE_STRIP = 2,     // GL_LINE_STRIP
    IMMEDIATE_TRIANGLES = 3,      // GL_TRIANGLES
    IMMEDIATE_TRIANGLE_STRIP = 4, // GL_TRIANGLE_STRIP
    IMMEDIATE_TRIANGLE_FAN = 5,   // GL_TRIANGLE_FAN
};

// GL buffers of the stream ring: a buffer is filled again kImmediateBufferCount draws later.
inline constexpr u32 kImmediateBufferCount = 50;
// Vertices that the draws recorded into one 2D block may hold in all (48 bytes each, allocated once on the
// first recorded draw). A draw that does not fit what is left is reported and dropped.
inline constexpr u32 kImmediateBlockVertexCapacity = 16384;

// Draws count vertices as primitives of type (ImmediatePrimitiveType); the vertices are read during the
// call only. Null vertices or count 0 draw nothing; an unknown type is reported and draws nothing.
//
// Without an effect: texture (when not null) is set for the draw and unset afterwards, so that no texture is
// set after the call; without one, a texture the caller has set stays set and is drawn with. Textured draws
// use the unlit textured program, others the untextured one, with the display colour opaque white. Blending
// is on when blend asks for it, when no texture is set, or when the set texture has alpha.
//
// With an effect: its program draws, with the uniforms of its definitions taken from effectValues (by name;
// may be null: then only the program's standard uniforms are uploaded). texture is only unset afterwards;
// blending and the display colour are left as they are. An effect draws at once even inside a 2D block.
//
// Inside a Simple2DSystem block and without an effect: recorded into the current draw group under the
// world-stack top of this moment, with texture (which must be a 2D texture; a null one takes the set
// texture), blended when blend asks for it or the texture has alpha.
void DrawImmediatePrimitives(const ImmediateVertex* vertices, u32 count, u32 type, bool blend, Effect* effect,
                             const SmartPtr<Texture>& texture,
                             const EffectPropertySet* effectValues = nullptr);
void DrawImmediateTriangles(const ImmediateVertex* vertices, u32 count, bool blend, Effect* effect,
                            const SmartPtr<Texture>& texture);
void DrawImmediateTriangleStrip(const ImmediateVertex* vertices, u32 count, bool blend, Effect* effect,
                                const SmartPtr<Texture>& texture);

// Draws with the page texture of an atlas record; the vertices already carry the page's texture coordinates.
// Outside a 2D block: DrawImmediatePrimitives with the page (a null record draws nothing). Inside a block the
// effect is ignored and the batch, always blended, keeps the record (which must live until the block's End)
// and asks it for its page when drawn; a null record records with the set texture instead.
void DrawImmediateAtlasPrimitives(const ImmediateVertex* vertices, u32 count, u32 type,
                                  const ITextureAtlasRecord* atlasRecord, bool blend, Effect* effect);
void DrawImmediateAtlasTriangles(const ImmediateVertex* vertices, u32 count,
                                 const ITextureAtlasRecord* atlasRecord, bool blend, Effect* effect);
void DrawImmediateAtlasTriangleStrip(const ImmediateVertex* vertices, u32 count,
                                     const ITextureAtlasRecord* atlasRecord, bool blend, Effect* effect);

// A unit square centred on the origin in the x-y plane, placed by the world stack the caller has applied,
// drawn as a triangle strip without a blend request with the set texture (which is unset afterwards outside
// a 2D block), in colour, showing the texture rectangle (u grows rightwards, v downwards).
void DrawImmediateQuad(Colour colour, float uLeft, float uRight, float vTop, float vBottom, Effect* effect);
// The same showing the whole texture.
void DrawImmediateQuad(Colour colour, Effect* effect);
// A quad scaled by scale, turned counter-clockwise about z by angleDegrees and moved to position: resets the
// world stack to that transform and applies it (world only), sets texture (when not null) around the quad.
void DrawImmediateSprite(Colour colour, const SmartPtr<Texture>& texture, const Vector3& position,
                         const Vector3& scale, float angleDegrees, float uLeft, float uRight, float vTop,
                         float vBottom, Effect* effect);

// Inspection (tests, tools).
// The ring position of the next streamed draw, 0 to kImmediateBufferCount - 1.
u32 GetImmediateBufferIndex();
// The GL buffer at a ring position; 0 before the first draw, after a context loss, or for a bad position.
u32 GetImmediateBufferName(u32 slot);
// The four vertices of the unit quad, as the last quad draw left them.
const ImmediateVertex* GetImmediateUnitQuad();
// Vertices the draws recorded into the current (or last) 2D block hold in the block's store.
u32 GetImmediateBlockVertexCount();
} // namespace Vellum
