// One node of a texture atlas page's packing tree and, when its key is set, one stored image: where the image
// lies in its page (cell and texture coordinates) and two vectors its caller keeps with it.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"
#include "engine/texture/itextureatlasrecord.h"
#include "engine/texture/textureatlaskey.h"

namespace Vellum
{
class DataStreamWriter;
class TextureAtlasPage;

// Owned by its page and never moved or freed while the atlas lives, so callers keep raw pointers. Callers
// read the size, texture coordinates and page and may write the user vectors; the rest belongs to the page. A
// node is an empty leaf, an occupied leaf (key set) or split (both children set); an occupied node never
// splits.
class TextureAtlasRec final : public ITextureAtlasRecord
{
public:
    using HashType = TextureAtlasRecHashType;

    // Unattached (no page, index 0) and reset; the page attaches it with Attach.
    TextureAtlasRec() = default;
    TextureAtlasRec(const TextureAtlasRec&) = delete;
    TextureAtlasRec& operator=(const TextureAtlasRec&) = delete;

    // The page's texture (empty until the atlas's UpdateTextures has made it, or without a page).
    SmartPtr<Texture2D> GetTexture() const override;

    // The stored image's size in pixels, without margins; 0 in nodes that hold no image.
    s32 GetWidth() const { return m_width; }
    s32 GetHeight() const { return m_height; }
    // Texture coordinates of the image's top-left and bottom-right corners in the page (0 to 1).
    const Vector2& GetUV0() const { return m_uv0; }
    const Vector2& GetUV1() const { return m_uv1; }
    TextureAtlasPage* GetPage() const { return m_page; }
    // The part of the page this node covers, in pixels (right and bottom exclusive), margins included.
    const VellumRectangleT<s32>& GetCell() const { return m_cell; }
    const HashType& GetKey() const { return m_key; }
    u32 GetIndex() const { return m_index; }
    TextureAtlasRec* GetFirstChild() const { return m_children[0]; }
    TextureAtlasRec* GetSecondChild() const { return m_children[1]; }
    bool IsLeaf() const { return m_children[0] == nullptr; }
    bool IsOccupied() const { return !m_key.IsZero(); }

    // The packing rule: the first free leaf, depth first (first child before second), that takes a cell of
    // cellWidth x cellHeight pixels, split as needed down to a leaf of exactly that size, which is returned;
    // null when no leaf takes it. Children come from the page's NewRecord. The caller stores the image in the
    // cell returned (sets its key). The page finds the leaf through its list of free leaves and calls this
    // on that leaf.
    TextureAtlasRec* Insert(s32 cellWidth, s32 cellHeight);
    // uv0 = ((left + marginX) / pageWidth, (top + marginY) / pageHeight); uv1 = uv0 + (width / pageWidth,
    // height / pageHeight), in float.
    void ComputeUVs(float pageWidth, float pageHeight, float marginX, float marginY);
    // Page, children, size and cell become null or 0 and the user vectors (0, 0); the texture coordinates,
    // key and index stay.
    void Reset();
    // Prints "Index: %d rect: %d %d %d %d" (index, top, left, right, bottom) for this node and its subtree.
    void Dump() const;

    // Values the caller keeps with the image; saved and loaded with the atlas, never computed by it.
    Vector2 m_userA{0.0f, 0.0f};
    Vector2 m_userB{0.0f, 0.0f};

private:
    friend class TextureAtlasPage;
    friend DataStreamWriter& operator<<(DataStreamWriter& writer, const TextureAtlasRec& record);

    s32 m_width = 0;
    s32 m_height = 0;
    Vector2 m_uv0{0.0f, 0.0f};
    Vector2 m_uv1{0.0f, 0.0f};
    HashType m_key;
    VellumRectangleT<s32> m_cell{0, 0, 0, 0};
    TextureAtlasPage* m_page = nullptr;
    u32 m_index = 0;
    TextureAtlasRec* m_children[2] = {nullptr, nullptr};
};

// The 68-byte file form of a record: width, height, cell left, top, right, bottom (i32), uv0, uv1, user
// vectors A and B (f32 pairs), the index (u32) and the two children's indices (i32, -1 when absent).
DataStreamWriter& operator<<(DataStreamWriter& writer, const TextureAtlasRec& record);
} // namespace Vellum
