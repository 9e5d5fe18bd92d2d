// Texture atlases: many small images (glyphs, UI art) packed into a few equally sized texture pages under
// 12-byte keys, so that they draw from one texture each; saved to and loaded from atlas files.
//
//   SmartPtr<TextureAtlas> glyphs = MakeSmartPtr(new TextureAtlas(512, 512, 1, kTextureAtlasA8, false));
//   TextureAtlasRec* glyph = glyphs->Find(key);
//   if (glyph == nullptr) { glyph = glyphs->Add(pixels, width, height, key); }
//   glyphs->UpdateTextures();                      // before drawing pages that changed
//   draw with glyph->GetTexture(), glyph->GetUV0(), glyph->GetUV1()
//
// Atlas file (little-endian; no magic, no version):
//   i32 page width, i32 page height, i32 padding, i32 format code, u8 storage (1 embedded, 0 page files),
//   u32 page count P (21 bytes so far), then P page blocks:
//     u32 record count R, R records of 68 bytes (TextureAtlasRec's operator<<), u32 key count K,
//     K key entries: u8 key length L (at most 12), L key bytes (the rest of the key is zero), u32 record
//     index
//   then, embedded: per page a u32 byte count S and S bytes of a Tex3 file of the page image;
//   page files: per page a u32 length and that many characters: the name of a Tex3 file beside the record
//   file (a plain name: no folder, no "..").
#pragma once

#include "engine/texture/textureatlaskey.h"
#include "engine/texture/textureatlaspage.h"
#include "engine/texture/textureatlasrec.h"
#include "engine/texture/texturepixelformat.h"
#include "engine/threading/criticalsection.h"
#include "engine/types/asciistring.h"
#include "engine/types/referencecounter.h"

#include <vector>

namespace Vellum
{
class DataStreamReader;
class File;

// Held through SmartPtr. Images, records and pages are never removed: the atlas only grows, and every record
// and page pointer it hands out stays valid until the atlas is destroyed. Add, Find, UpdateTextures,
// ReleaseTextures and the destructor take the atlas's lock; loading, saving and reading record fields do not
// and run while no other thread uses the atlas. GL work (UpdateTextures, ReleaseTextures, Load, destruction)
// on the GL context's thread.
class TextureAtlas : public ReferenceCountedInterface
{
public:
    using HashType = TextureAtlasRecHashType;

    // No pages; pages of width x height pixels (1 to 65535 each) with padding pixels of margin on each side
    // of an image (a negative padding becomes 0) in the pixel format of formatCode (TextureAtlasFormatCode;
    // the legacy code 5 becomes RGBA8). recreateWarning prints a warning that re-creating the page textures
    // after a context loss is a concern on most devices; nothing else depends on it.
    TextureAtlas(s32 width, s32 height, s32 padding, u32 formatCode, bool recreateWarning);
    // No pages and page size 0: to be filled by Load.
    TextureAtlas();
    // Releases the textures and deletes every page with its records, buffer and source.
    ~TextureAtlas() override;
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Stores width x height pixels (pixels: rows tightly packed, in the page format; copied) under key in the
    // first page with a free cell, adding a page when none has one, and returns the image's record. Null,
    // with the atlas unchanged, for no pixels, a size below 1 or above the page's, an image whose margins do
    // not fit the page (logged), an all-zero key, or a page buffer that cannot be allocated (logged). Two
    // images under one key are both stored; Find returns the first.
    TextureAtlasRec* Add(const u8* pixels, s32 width, s32 height, const HashType& key);
    // The record of the first page that holds key, or null (also for the all-zero key).
    TextureAtlasRec* Find(const HashType& key);
    // Every page drops its texture and becomes dirty; the next UpdateTextures makes them again.
    void ReleaseTextures();
    // Every dirty page makes its texture again from its buffer.
    void UpdateTextures();

    // Reads an atlas file from file, open for reading, into this atlas, which must have no pages, remembers
    // the file's name and makes the page textures. Page files are looked for in the record file's folder.
    // False, with the reason logged and the atlas left with no pages, when anything in the file or its page
    // images is inconsistent (see the format above and TextureAtlasPage::ReadBlock).
    bool Load(File& file);
    // Load without the GL work: the pages hold their records and pixels and stay dirty, so the next
    // UpdateTextures makes their textures. What tools that only read atlas files call (they have no GL
    // context).
    bool Read(File& file);
    // Reads the remembered file again into the existing pages' records and keys, leaving their pixels alone.
    // False, with the atlas unchanged, when no name is remembered, the file does not open or does not match
    // the atlas (settings, more pages or more records than it has, damage).
    bool Reload();
    // Writes the atlas file with the page images embedded to file, open for writing. False when a page image
    // cannot be written (nothing is written then) or the file write fails.
    bool Save(File& file);
    // Writes each page image to the Tex3 file baseName + index + ".tex" and the record file, naming them
    // without their folder, to file. False when a page file or the record file cannot be written (the page's
    // name is still recorded).
    bool SaveWithPageFiles(File& file, const char* baseName);

    // The pixel format of every page.
    TexturePixelFormat GetPixelFormat() const;
    s32 GetPageWidth() const { return m_width; }
    s32 GetPageHeight() const { return m_height; }
    s32 GetPadding() const { return m_padding; }
    u32 GetFormatCode() const { return m_formatCode; }
    // The file Load read, or empty.
    const AsciiString& GetFileName() const { return m_fileName; }
    u32 GetPageCount() const { return u32(m_pages.size()); }
    // Page index (below GetPageCount), owned by the atlas.
    TextureAtlasPage* GetPage(u32 index) const { return m_pages[index]; }

private:
    struct Header;

    // Reads the settings and the page blocks into pages (new pages when fresh, else the existing ones).
    bool ReadRecords(DataStreamReader& reader, Header& header, bool fresh, AsciiString& error);
    // Reads the page images that follow the page blocks; folder is prepended to page file names.
    bool ReadPageImages(DataStreamReader& reader, const Header& header, const AsciiString& folder,
                        AsciiString& error);
    // The header and every page block, with the given storage byte.
    void WriteRecords(DataStreamWriter& writer, u8 storage) const;
    void DeletePages();

    std::vector<TextureAtlasPage*> m_pages; // owned, in creation (or file) order
    s32 m_width = 0;
    s32 m_height = 0;
    s32 m_padding = 0;
    AsciiString m_fileName;
    u32 m_formatCode = 2;
    CriticalSection m_lock;
    bool m_recreateWarning = false;
};
} // namespace Vellum
