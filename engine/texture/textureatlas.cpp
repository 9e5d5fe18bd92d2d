// A texture atlas: adding and finding images across its pages, and their textures.
#include "engine/texture/textureatlas.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/textureatlasformat.h"

namespace Vellum
{
// Spreads small images over a growing list of equally sized pages; adding and finding walk the
// pages in creation order and stop at the first that answers. Pixels go into page buffers first,
// and UpdateTextures turns changed buffers into textures later, so it has to run before drawing.
// One lock guards the page list and is also handed to each new page. The format code is normalised
// on entry, so later comparisons see the RGBA8 code in place of the legacy one.
TextureAtlas::TextureAtlas(s32 width, s32 height, s32 padding, u32 formatCode, bool recreateWarning)
    : m_width(width), m_height(height), m_padding(padding < 0 ? 0 : padding),
      m_formatCode(NormaliseTextureAtlasFormatCode(formatCode)), m_recreateWarning(recreateWarning)
{
    if (recreateWarning)
    {
        DEBUG_WARNING("This will cause issues on most non-iOS devices when trying to recreate textures");
    }
}

// The page size stays 0 here, so Add refuses every image until Read has set a size.
TextureAtlas::TextureAtlas() = default;

TextureAtlas::~TextureAtlas()
{
    // ReleaseTextures enters this lock again on the same thread, so m_lock has to stay re-entrant.
    m_lock.Enter();
    ReleaseTextures();
    DeletePages();
    m_lock.Leave();
}

void TextureAtlas::DeletePages()
{
    for (TextureAtlasPage* page : m_pages)
    {
        delete page;
    }
    m_pages.clear();
}

TexturePixelFormat TextureAtlas::GetPixelFormat() const
{
    return GetTextureAtlasPixelFormat(m_formatCode);
}

TextureAtlasRec* TextureAtlas::Add(const u8* pixels, s32 width, s32 height, const HashType& key)
{
    if (pixels == nullptr || width < 1 || height < 1 || width > m_width || height > m_height || key.IsZero())
    {
        return nullptr;
    }
    // What no page can take is refused here rather than by a new page that stays empty.
    const s64 cellWidth = width + 2 * s64(width == m_width ? 0 : m_padding);
    // An image as large as the page in one direction gets no margin there. With 512-pixel pages
    // and padding 1, a height of 510 needs 512 and fits, 511 needs 513 and is refused, and 512
    // needs just 512.
    const s64 cellHeight = height + 2 * s64(height == m_height ? 0 : m_padding);
    if (cellWidth > m_width || cellHeight > m_height)
    {
        DEBUG_LOG(
            "TextureAtlas::Add> Error: a %d x %d image with its padding of %d does not fit a %d x %d page",
            width, height, m_padding, m_width, m_height);
        return nullptr;
    }
    m_lock.Enter();
    TextureAtlasRec* record = nullptr;
    for (TextureAtlasPage* page : m_pages)
    {
        record = page->Insert(pixels, width, height, key);
        if (record != nullptr)
        {
            m_lock.Leave();
            return record;
        }
    }
    // The page joins m_pages only once it holds the image, so a failed Add leaves no empty page
    // behind.
    TextureAtlasPage* page = new TextureAtlasPage(this, m_width, m_height, m_padding, m_formatCode, &m_lock);
    record = page->EnsureBuffer() ? page->Insert(pixels, width, height, key) : nullptr;
    if (record != nullptr)
    {
        m_pages.push_back(page);
    }
    else
    {
        DEBUG_LOG("TextureAtlas::Add> Error: no page for a %d x %d image", width, height);
        delete page;
    }
    m_lock.Leave();
    return record;
}

TextureAtlasRec* TextureAtlas::Find(const HashType& key)
{
    if (key.IsZero())
    {
        return nullptr;
    }
    m_lock.Enter();
    TextureAtlasRec* record = nullptr;
    for (const TextureAtlasPage* page : m_pages)
    {
        record = page->Find(key);
        if (record != nullptr)
        {
            break;
        }
    }
    m_lock.Leave();
    return record;
}

void TextureAtlas::ReleaseTextures()
{
    m_lock.Enter();
    for (TextureAtlasPage* page : m_pages)
    {
        page->ReleaseTexture();
    }
    m_lock.Leave();
}

void TextureAtlas::UpdateTextures()
{
    m_lock.Enter();
    for (TextureAtlasPage* page : m_pages)
    {
        page->UpdateTexture();
    }
    m_lock.Leave();
}
} // namespace Vellum
