// The packing-tree node of a texture atlas page.
#include "engine/texture/textureatlasrec.h"

#include "engine/debug/debugreport.h"
#include "engine/file/datastreamwriter.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/textureatlaspage.h"

#include <algorithm>

namespace Vellum
{
// Places images by splitting a page's cells into a binary tree, and writes each node in the form
// ParseBlock reads. Insert cuts leaves with records from the page; once the image's size is set,
// ComputeUVs derives its texture coordinates from the cell. A node without a page, as after Reset,
// yields an empty texture.
SmartPtr<Texture2D> TextureAtlasRec::GetTexture() const
{
    return m_page != nullptr ? m_page->GetTexture() : SmartPtr<Texture2D>();
}

// At most two cuts isolate the requested size. For 30 x 20 in a 100 x 50 cell, dw = 70 and dh =
// 30, so a 30 x 50 column is cut first; the recursive call then has dw = 0 and dh = 30 and cuts a
// 30 x 20 strip.
TextureAtlasRec* TextureAtlasRec::Insert(s32 cellWidth, s32 cellHeight)
{
    if (!IsLeaf())
    {
        TextureAtlasRec* placed = m_children[0]->Insert(cellWidth, cellHeight);
        return placed != nullptr ? placed : m_children[1]->Insert(cellWidth, cellHeight);
    }
    if (IsOccupied() || m_cell.Width() < cellWidth || m_cell.Height() < cellHeight)
    {
        return nullptr;
    }
    if (m_cell.Width() == cellWidth && m_cell.Height() == cellHeight)
    {
        // The leaf stays free until its key is set, so another Insert before that could return it
        // again.
        return this;
    }
    TextureAtlasRec* first = m_page->NewRecord();
    TextureAtlasRec* second = m_page->NewRecord();
    const s32 dw = m_cell.Width() - cellWidth;
    const s32 dh = m_cell.Height() - cellHeight;
    if (dw > dh)
    {
        // A column of the cell's full height; the rest to the right.
        first->m_cell = {m_cell.left, m_cell.top, m_cell.left + cellWidth, m_cell.bottom};
        second->m_cell = {m_cell.left + cellWidth, m_cell.top, m_cell.right, m_cell.bottom};
    }
    else
    {
        // A strip of the cell's full width; the rest below (ties split this way too).
        first->m_cell = {m_cell.left, m_cell.top, m_cell.right, m_cell.top + cellHeight};
        second->m_cell = {m_cell.left, m_cell.top + cellHeight, m_cell.right, m_cell.bottom};
    }
    m_children[0] = first;
    m_children[1] = second;
    return first->Insert(cellWidth, cellHeight);
}

// m_width and m_height must be set first. With left 64, marginX 1, width 30 and a page 256 wide, u
// runs from 65 / 256 to 95 / 256.
void TextureAtlasRec::ComputeUVs(float pageWidth, float pageHeight, float marginX, float marginY)
{
    m_uv0 = Vector2((float(m_cell.left) + marginX) / pageWidth, (float(m_cell.top) + marginY) / pageHeight);
    m_uv1 = Vector2(m_uv0.x + float(m_width) / pageWidth, m_uv0.y + float(m_height) / pageHeight);
}

void TextureAtlasRec::Reset()
{
    m_page = nullptr;
    m_children[0] = nullptr;
    m_children[1] = nullptr;
    m_width = 0;
    m_height = 0;
    m_cell = {0, 0, 0, 0};
    m_userA = Vector2(0.0f, 0.0f);
    m_userB = Vector2(0.0f, 0.0f);
}

void TextureAtlasRec::Dump() const
{
    DebugPrintf("Index: %d rect: %d %d %d %d", m_index, m_cell.top, m_cell.left, m_cell.right, m_cell.bottom);
    DebugPrint("\n");
    if (!IsLeaf())
    {
        m_children[0]->Dump();
        m_children[1]->Dump();
    }
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const TextureAtlasRec& record)
{
    writer << record.m_width << record.m_height;
    writer << record.m_cell.left << record.m_cell.top << record.m_cell.right << record.m_cell.bottom;
    writer << record.m_uv0.x << record.m_uv0.y << record.m_uv1.x << record.m_uv1.y;
    writer << record.m_userA.x << record.m_userA.y << record.m_userB.x << record.m_userB.y;
    writer << record.m_index;
    for (const TextureAtlasRec* child : record.m_children)
    {
        // Pointers become indices, with -1 for none, which AssignRecord turns back into null.
        writer << (child != nullptr ? s32(child->m_index) : s32(-1));
    }
    return writer;
}
} // namespace Vellum
