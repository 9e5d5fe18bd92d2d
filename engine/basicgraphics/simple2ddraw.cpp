// The 2D drawing calls on the batched renderer's one instance, and the clipping of a quad to a rectangle.
#include "engine/basicgraphics/simple2ddraw.h"

#include "engine/texture/texture2d.h"

namespace Vellum
{
// Forwards the free 2D drawing functions to the single Simple2DSystem instance, and clips quads on
// the CPU. A whole texture and a part of one both go through Simple2DDrawQuad, which fixes the
// blend mode to BLENDMODE_AUTO. The other calls pass their arguments on unchanged, so the
// renderer's order holds here too: Simple2DInit first, then Begin, the recording calls and End.
// ClipQuadToRect touches no renderer state; it must run before the quad it adjusts is recorded.
void Simple2DDrawQuad(const SmartPtr<Texture2D>& texture, const Vector2& position, const Vector2& size,
                      float rotation, float uLeft, float uRight, float vTop, float vBottom,
                      const Colour& colour, QuadVertexCallback callback, int orderOffset, int depthFunc,
                      int srcBlend, int dstBlend)
{
    Simple2DSystem::GetInstance()->DrawQuad(texture, position, size, rotation, uLeft, uRight, vTop, vBottom,
                                            colour, callback, BLENDMODE_AUTO, orderOffset, depthFunc,
                                            srcBlend, dstBlend);
}

void Simple2DDrawSubTexture(const SmartPtr<Texture2D>& texture, const Vector2& position, const Vector2& size,
                            float uLeft, float uRight, float vTop, float vBottom, const Colour& colour,
                            int orderOffset, int depthFunc)
{
    // A null callback selects the built-in corners, and the two -1 values keep the blend factors
    // in force.
    Simple2DDrawQuad(texture, position, size, 0.0f, uLeft, uRight, vTop, vBottom, colour, nullptr,
                     orderOffset, depthFunc, -1, -1);
}

void Simple2DDrawTexture(const SmartPtr<Texture2D>& texture, const Vector2& position, const Vector2& size,
                         const Colour& colour, int orderOffset, int depthFunc)
{
    Simple2DDrawQuad(texture, position, size, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, colour, nullptr, orderOffset,
                     depthFunc, -1, -1);
}

bool ClipQuadToRect(Vector2& centre, Vector2& size, float& uLeft, float& uRight, float& vTop, float& vBottom,
                    const VellumRectangleT<float>* clip)
{
    if (clip == nullptr)
    {
        return true;
    }
    VellumRectangleT<float> q;
    // With y up, top is the larger value: centre.y 10 and size.y 4 give top 12 and bottom 8.
    q.left = centre.x - size.x / 2.0f;
    q.top = centre.y + size.y / 2.0f;
    q.right = q.left + size.x;
    q.bottom = q.top - size.y;
    // The comparisons are strict, so a quad that only touches the clip edge passes and comes out
    // with zero width or height. A quad of zero width is either rejected here or needs no
    // horizontal cut, so the divisions by size.x below are not reached with 0; height works the
    // same way.
    if (clip->left > q.right || q.left > clip->right || clip->bottom > q.top || q.bottom > clip->top)
    {
        return false;
    }

    // Each edge that sticks out moves onto the clip edge; the texture coordinate of that edge moves by the
    // same share of the quad, measured from the opposite edge.
    if (clip->left > q.left)
    {
        q.left = clip->left;
        const float w = q.right - q.left;
        // size.x must still be the width before this cut, so it is overwritten last. For a quad
        // from 0 to 100, u from 0 to 1 and a clip from 20 to 80, w is 80 and uLeft becomes 1 - 80
        // / 100 = 0.2.
        uLeft = uRight - (uRight - uLeft) * w / size.x;
        centre.x = (q.left + q.right) / 2.0f;
        size.x = w;
    }
    if (q.right > clip->right)
    {
        q.right = clip->right;
        const float w = q.right - q.left;
        // Starts from what the left cut produced: in the same example w is 60 out of 80, so uRight
        // becomes 0.2 + 0.8 * 60 / 80 = 0.8, with centre 50 and width 60.
        uRight = uLeft + (uRight - uLeft) * w / size.x;
        centre.x = (q.left + q.right) / 2.0f;
        size.x = w;
    }
    if (q.top > clip->top)
    {
        q.top = clip->top;
        const float h = q.top - q.bottom;
        // The signed difference vBottom - vTop keeps a mirrored picture mirrored after the cut.
        vTop = vBottom - (vBottom - vTop) * h / size.y;
        centre.y = (q.top + q.bottom) / 2.0f;
        size.y = h;
    }
    if (clip->bottom > q.bottom)
    {
        q.bottom = clip->bottom;
        const float h = q.top - q.bottom;
        vBottom = vTop + (vBottom - vTop) * h / size.y;
        centre.y = (q.top + q.bottom) / 2.0f;
        size.y = h;
    }
    return true;
}

void Simple2DInit(int groupCount, const int* capacities)
{
    Simple2DSystem::GetInstance()->Init(groupCount, capacities);
}

void Simple2DBegin()
{
    Simple2DSystem::GetInstance()->Begin();
}

void Simple2DEnd(bool opaqueFirst, const DepthRange* depthRange)
{
    Simple2DSystem::GetInstance()->End(opaqueFirst, depthRange);
}

bool Simple2DIsInStartEndBlock()
{
    return Simple2DSystem::GetInstance()->IsInStartEndBlock();
}

void Simple2DSetGlobalTransform(int index, const Matrix44& m)
{
    Simple2DSystem::GetInstance()->SetGlobalTransform(index, m);
}

void Simple2DSetCurrentGlobalTransform(int index)
{
    Simple2DSystem::GetInstance()->SetCurrentGlobalTransform(index);
}

int Simple2DGetCurrentGlobalTransform()
{
    return Simple2DSystem::GetInstance()->GetCurrentGlobalTransform();
}

void Simple2DDrawPrimitives(const SmartPtr<Texture2D>& texture, const QUADCUSTOMVERTEX* vertices, int count,
                            int primitiveType, int blendMode)
{
    Simple2DSystem::GetInstance()->DrawPrimitives(texture, vertices, count, primitiveType, blendMode);
}

void Simple2DDrawAtlasPrimitives(const ITextureAtlasRecord* record, const QUADCUSTOMVERTEX* vertices,
                                 int count, int primitiveType, int blendMode)
{
    Simple2DSystem::GetInstance()->DrawAtlasPrimitives(record, vertices, count, primitiveType, blendMode);
}
} // namespace Vellum
