// The 2D drawing calls through which quads, glyphs, menu images and immediate primitives reach the batched
// 2D renderer, and the clipping of a quad to a rectangle that text uses. Each call works on the renderer's
// one instance and records into its current draw group; nothing is drawn before the block's End.
#pragma once

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/containers/rectangle.h"

namespace Vellum
{
// DrawQuad with BLENDMODE_AUTO: blended when the colour is translucent or the texture has alpha.
void Simple2DDrawQuad(const SmartPtr<Texture2D>& texture, const Vector2& position, const Vector2& size,
                      float rotation, float uLeft, float uRight, float vTop, float vBottom,
                      const Colour& colour, QuadVertexCallback callback, int orderOffset, int depthFunc,
                      int srcBlend, int dstBlend);
// An upright quad showing part of a texture (a glyph, an atlas image).
void Simple2DDrawSubTexture(const SmartPtr<Texture2D>& texture, const Vector2& position, const Vector2& size,
                            float uLeft, float uRight, float vTop, float vBottom, const Colour& colour,
                            int orderOffset = -1, int depthFunc = -1);
// An upright quad showing the whole texture.
void Simple2DDrawTexture(const SmartPtr<Texture2D>& texture, const Vector2& position, const Vector2& size,
                         const Colour& colour, int orderOffset = -1, int depthFunc = -1);

// Shrinks the quad (centre and full size, y up) to its part inside clip (top is the larger y) and moves its
// texture coordinates with its edges. False, with nothing changed, when no part of the quad is inside; true
// with nothing changed for a null clip.
bool ClipQuadToRect(Vector2& centre, Vector2& size, float& uLeft, float& uRight, float& vTop, float& vBottom,
                    const VellumRectangleT<float>* clip);

// The renderer's operations on its one instance.
void Simple2DInit(int groupCount, const int* capacities);
void Simple2DBegin();
void Simple2DEnd(bool opaqueFirst, const DepthRange* depthRange);
bool Simple2DIsInStartEndBlock();
void Simple2DSetGlobalTransform(int index, const Matrix44& m);
void Simple2DSetCurrentGlobalTransform(int index);
int Simple2DGetCurrentGlobalTransform();
void Simple2DDrawPrimitives(const SmartPtr<Texture2D>& texture, const QUADCUSTOMVERTEX* vertices, int count,
                            int primitiveType, int blendMode);
void Simple2DDrawAtlasPrimitives(const ITextureAtlasRecord* record, const QUADCUSTOMVERTEX* vertices,
                                 int count, int primitiveType, int blendMode);
} // namespace Vellum
