// The sprite-sheet component: the current frame's cell as the quad's texture coordinates.
#include "engine/userinterface/components/componentsprite.h"

#include <algorithm>

namespace Vellum
{
const ComponentType& ComponentSprite::GetStaticType()
{
    static const ComponentType s_type("ComponentSprite", UICT_ComponentSprite,
                                      &ComponentTexture::GetStaticType());
    return s_type;
}

ComponentSprite::ComponentSprite()
{
    m_typeInfo = &GetStaticType();
    // The defaults describe one cell covering the whole image, so an unconfigured sprite looks
    // like a plain texture.
    m_columns.Register(this, "spriteSheetColumns", 1);
    m_rows.Register(this, "spriteSheetRows", 1);
    m_frameCount.Register(this, "spriteSheetFrameCount", 1);
    m_currentFrame.Register(this, "spriteSheetCurrentFrame", 0);
}

// The two texture coordinate methods rely on this before dividing: it guarantees positive columns
// and rows, and a total of at least 1 for the modulo.
bool ComponentSprite::IsSheetValid() const
{
    const int frames = m_frameCount.GetValue();
    return m_columns.GetValue() > 0 && m_rows.GetValue() > 0 && (frames == -1 || frames > 0);
}

Vector2 ComponentSprite::GetTexCoordSize()
{
    const Vector2 size = ComponentTexture::GetTexCoordSize();
    if (!IsSheetValid())
    {
        return size;
    }
    // A full image of 1 by 1 with 4 columns and 2 rows gives cells of 0.25 by 0.5.
    return Vector2(size.x / float(m_columns.GetValue()), size.y / float(m_rows.GetValue()));
}

// With 4 columns, 2 rows and 6 frames, frame 9 wraps to 3: column 3, row 0, offset (0.75, 0) in a
// 1 by 1 image. Frame -1 becomes 5: column 1, row 1, offset (0.25, 0.5).
Vector2 ComponentSprite::GetTexCoordPos()
{
    const Vector2 p = ComponentTexture::GetTexCoordPos();
    if (!IsSheetValid())
    {
        return p;
    }
    const Vector2 cell = GetTexCoordSize();
    const int columns = m_columns.GetValue();
    // In 64 bits: columns times rows may pass the int range.
    s64 total = s64(columns) * s64(m_rows.GetValue());
    if (m_frameCount.GetValue() != -1)
    {
        // A frame count above the number of cells is cut to it, so the index stays on the sheet.
        total = std::min<s64>(m_frameCount.GetValue(), total);
    }
    // Positive modulo: a negative frame counts back from the last frame instead of leaving the sheet.
    s64 index = s64(m_currentFrame.GetValue()) % total;
    // In C++ the remainder takes the sign of the dividend, so -1 % 6 is -1 and needs the total
    // added.
    if (index < 0)
    {
        index += total;
    }
    const s64 column = index % columns;
    const s64 row = index / columns;
    return Vector2(p.x + float(column) * cell.x, p.y + float(row) * cell.y);
}

void ComponentSprite::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    ComponentTexture::OnPropertyChanged(entry);
    if (IsInitialised() &&
        (m_columns == entry || m_rows == entry || m_frameCount == entry || m_currentFrame == entry))
    {
        SetGeometryDirty();
    }
}

AsciiString ComponentSprite::DumpTree()
{
    AsciiString out(GetTypeInfo()->GetName());
    out += "\n{\n  id: \"";
    out += GetId();
    out += "\",\n}";
    return out;
}
} // namespace Vellum
