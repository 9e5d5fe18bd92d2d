// A texture atlas's files: the record file with its page blocks, and the page images embedded in it or in
// Tex3 files beside it (the format is described in textureatlas.h).
#include "engine/texture/textureatlas.h"

#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/file/file.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/texture/textureloader.h"
#include "engine/texture/texturesourcelock.h"
#include "engine/texture/writer/tex3writer.h"
#include "engine/types/stringformat.h"

#include <cstring>
#include <new>

namespace Vellum
{
namespace
{
// Converts an atlas to and from its record file. Reading runs ReadRecords for the page blocks and
// then, on the same reader, ReadPageImages, so that order is fixed; both pass the reason for a
// failure back through error, and their callers log it. Read adopts the settings and file name
// only after both succeed, and Load adds the GL step. Reload runs ReadRecords twice, on a scratch
// atlas and then on the live pages. Both save methods share WriteRecords, whose field order has to
// mirror the reads.
constexpr u32 kSmallestPageBlock = 4 + 68 + 4; // the record count, the root record and the key count
constexpr u32 kLargestPageSide = 0xFFFF;       // pixels; textures describe their size in 16 bits
constexpr u8 kStorageEmbedded = 1;
constexpr u8 kStoragePageFiles = 0;

// The position of the last '/' or '\' in path, or -1.
s32 LastSeparator(const AsciiString& path)
{
    // Either separator may come last: for "a/b\c" the slash is at 1 and the backslash at 3, so the
    // result is 3.
    const s32 slash = path.FindLast('/');
    const s32 backslash = path.FindLast('\\');
    return slash > backslash ? slash : backslash;
}

// A page file is named without a folder: no separator, no "..", not empty.
bool IsPlainFileName(const AsciiString& name)
{
    const char* text = name.c_str();
    // The ".." test looks anywhere in the name, so "icons..tex" is refused as well. This keeps
    // page files inside the folder that the caller prepends.
    return name.Length() > 0 && LastSeparator(name) < 0 && std::strstr(text, "..") == nullptr;
}
} // namespace

// Holds the settings apart from the atlas's own members, so a file that fails halfway leaves those
// members as they were.
struct TextureAtlas::Header
{
    s32 width = 0;
    s32 height = 0;
    s32 padding = 0;
    u32 formatCode = 0; // as stored
    u8 storage = 0;
    u32 pageCount = 0;
};

bool TextureAtlas::ReadRecords(DataStreamReader& reader, Header& header, bool fresh, AsciiString& error)
{
    // The order and widths have to match WriteRecords: four 4-byte values, one byte and a 4-byte
    // count, 21 bytes together. One error test after the chain covers all six reads.
    reader >> header.width >> header.height >> header.padding >> header.formatCode >> header.storage >>
        header.pageCount;
    if (reader.ReadError())
    {
        error = "the header is cut short";
        return false;
    }
    // A size of 0 is accepted only without pages, which lets an empty, default-constructed atlas
    // be saved and read back.
    const bool sizeValid = header.width >= 0 && header.height >= 0 && header.width <= s32(kLargestPageSide) &&
                           header.height <= s32(kLargestPageSide) &&
                           (header.pageCount == 0 || (header.width > 0 && header.height > 0));
    if (!sizeValid || header.padding < 0 || header.storage > kStorageEmbedded)
    {
        error = FormatPrintf("the header describes %d x %d pages, padding %d, storage %u", header.width,
                             header.height, header.padding, u32(header.storage))
                    .c_str();
        return false;
    }
    // Bounds the page count before anything is allocated for it. A block takes at least 76 bytes,
    // so with 200 bytes left a count of 2 passes and 3 is refused. Dividing the remainder also
    // avoids the overflow that multiplying the count could cause.
    if (header.pageCount > reader.GetRemaining() / kSmallestPageBlock)
    {
        error = FormatPrintf("%u pages do not fit the %u bytes that remain", header.pageCount,
                             reader.GetRemaining())
                    .c_str();
        return false;
    }
    // Compared and passed on in normalised form, so a file with the legacy code 5 still matches an
    // atlas that works with code 2.
    const u32 formatCode = NormaliseTextureAtlasFormatCode(header.formatCode);
    if (!fresh)
    {
        // Everything is compared before the first block is applied. A file with fewer pages than
        // the atlas is accepted, and the pages beyond its count keep their records.
        if (header.width != m_width || header.height != m_height || header.padding != m_padding ||
            formatCode != m_formatCode || header.pageCount > m_pages.size())
        {
            error = "the file's settings or page count do not match the atlas";
            return false;
        }
        for (u32 i = 0; i < header.pageCount; ++i)
        {
            // Blocks are applied directly to live pages, and a failure here does not undo earlier
            // ones; Reload therefore parses the whole file on a scratch atlas beforehand.
            if (!m_pages[i]->ReloadBlock(reader, error))
            {
                return false;
            }
        }
        return true;
    }
    std::vector<TextureAtlasPage*> pages;
    for (u32 i = 0; i < header.pageCount; ++i)
    {
        // The sizes come from header because the atlas's own members are not set until Read has
        // succeeded.
        pages.push_back(
            new TextureAtlasPage(this, header.width, header.height, header.padding, formatCode, &m_lock));
        if (!pages.back()->ReadBlock(reader, error))
        {
            error = FormatPrintf("page %u: %s", i, error.c_str()).c_str();
            for (TextureAtlasPage* page : pages)
            {
                delete page;
            }
            return false;
        }
    }
    // The pages are handed over only when every block has been read; until then the local list
    // owns them and the failure path deletes them.
    m_pages = std::move(pages);
    return true;
}

bool TextureAtlas::ReadPageImages(DataStreamReader& reader, const Header& header, const AsciiString& folder,
                                  AsciiString& error)
{
    for (u32 i = 0; i < m_pages.size(); ++i)
    {
        SmartPtr<TextureSource> source;
        if (header.storage == kStorageEmbedded)
        {
            u32 size = 0;
            reader >> size;
            // The size is checked against the bytes left before the allocation, so a damaged count
            // cannot ask for much more memory than the file could fill.
            u8* bytes = !reader.ReadError() && size <= reader.GetRemaining() ? new (std::nothrow) u8[size + 1]
                                                                             : nullptr;
            if (bytes == nullptr)
            {
                error = FormatPrintf("page %u: the image of %u bytes does not fit the file", i, size).c_str();
                return false;
            }
            reader.Read(bytes, size);
            source = TextureLoader::CreateFromMemory(bytes, size); // takes the bytes
        }
        else
        {
            AsciiString name;
            reader >> name;
            if (reader.ReadError() || !IsPlainFileName(name))
            {
                error = FormatPrintf("page %u: the page file name '%s' is missing or not a plain file name",
                                     i, name.c_str())
                            .c_str();
                return false;
            }
            const AsciiString path = folder + name;
            source = TextureLoader::CreateFromFile(path.c_str());
            if (!source)
            {
                error = FormatPrintf("page %u: the page file '%s' is missing", i, path.c_str()).c_str();
                return false;
            }
        }
        // The page keeps its own copy of the pixels, so source can go at the end of each pass.
        if (!m_pages[i]->CopyFromSource(source))
        {
            error = FormatPrintf("page %u: the image does not match the page", i).c_str();
            return false;
        }
    }
    return true;
}

bool TextureAtlas::Load(File& file)
{
    if (!Read(file))
    {
        return false;
    }
    // This is the step that needs the GL context; the pages arrive from Read dirty, so each one
    // makes its texture here.
    UpdateTextures();
    return true;
}

bool TextureAtlas::Read(File& file)
{
    if (!m_pages.empty() || !file.IsOpen())
    {
        DEBUG_LOG(
            "TextureAtlas::Load> Error: '%s' cannot be loaded: the atlas has pages or the file is not open",
            file.GetName().c_str());
        return false;
    }
    DataStreamReader reader(file, kEndianMarkerLittle);
    const AsciiString& name = file.GetName();
    // Keeps the separator, so a page file name can be appended directly: "data/ui/icons.atlas"
    // gives "data/ui/". Without a separator the length is -1 + 1 = 0 and the folder is empty.
    const AsciiString folder = name.Substring(0, LastSeparator(name) + 1);
    Header header;
    AsciiString error;
    if (!ReadRecords(reader, header, true, error) || !ReadPageImages(reader, header, folder, error))
    {
        DEBUG_LOG("TextureAtlas::Load> Error: the atlas file '%s' is damaged: %s", name.c_str(),
                  error.c_str());
        // Needed when a page image fails, since ReadRecords has already filled m_pages by then.
        // Emptying the list also lets another Read be tried on this atlas.
        DeletePages();
        return false;
    }
    m_width = header.width;
    m_height = header.height;
    m_padding = header.padding;
    m_formatCode = NormaliseTextureAtlasFormatCode(header.formatCode);
    m_fileName = name;
    return true;
}

bool TextureAtlas::Reload()
{
    if (m_fileName.Length() == 0)
    {
        return false;
    }
    File file(m_fileName.c_str());
    if (!file.Load())
    {
        DEBUG_LOG("TextureAtlas::Reload> Error: '%s' cannot be read", m_fileName.c_str());
        return false;
    }
    // Checked in full on a scratch atlas first, so a damaged file changes nothing here.
    AsciiString error;
    Header header;
    {
        TextureAtlas scratch;
        DataStreamReader check(file.Data(), file.GetSize(), kEndianMarkerLittle);
        bool fits = scratch.ReadRecords(check, header, true, error);
        for (u32 i = 0; fits && i < scratch.m_pages.size(); ++i)
        {
            // The live pages must have room for what the file brings: if the file has 3 pages and
            // the atlas 2, the check fails at i = 2 before m_pages[2] is touched.
            fits = i < m_pages.size() && scratch.m_pages[i]->GetRecordCount() <= m_pages[i]->GetRecordCount();
            if (!fits)
            {
                error = FormatPrintf("page %u holds more records or is not in the atlas", i).c_str();
            }
        }
        if (!fits)
        {
            DEBUG_LOG("TextureAtlas::Reload> Error: '%s' does not match the atlas: %s", m_fileName.c_str(),
                      error.c_str());
            return false;
        }
    }
    // A second reader starts again at the first byte, because the check has consumed its own. The
    // atlas's settings are compared only in this pass, still ahead of any change.
    DataStreamReader reader(file.Data(), file.GetSize(), kEndianMarkerLittle);
    if (!ReadRecords(reader, header, false, error))
    {
        DEBUG_LOG("TextureAtlas::Reload> Error: '%s' does not match the atlas: %s", m_fileName.c_str(),
                  error.c_str());
        return false;
    }
    return true;
}

void TextureAtlas::WriteRecords(DataStreamWriter& writer, u8 storage) const
{
    // The cast fixes the count at 4 bytes whatever the width of size_t. The format code written is
    // the normalised one, so an atlas read with code 5 is saved with code 2.
    writer << m_width << m_height << m_padding << m_formatCode << storage << u32(m_pages.size());
    for (const TextureAtlasPage* page : m_pages)
    {
        writer << *page;
    }
}

bool TextureAtlas::Save(File& file)
{
    // The whole file is assembled in memory and written in one call at the end, so a page that
    // fails to encode leaves the file untouched.
    DataStreamWriter writer(4096, kEndianMarkerLittle);
    WriteRecords(writer, kStorageEmbedded);
    for (u32 i = 0; i < m_pages.size(); ++i)
    {
        TextureSourceLock lock(m_pages[i]->GetSource());
        // Each image is encoded into its own writer first, because its byte count has to precede
        // its bytes.
        DataStreamWriter image(0, kEndianMarkerLittle);
        if (!lock.IsLocked() || !WriteTex3Data(image, *lock.GetData()))
        {
            DEBUG_LOG("TextureAtlas::Save> Error: the image of page %u cannot be written", i);
            return false;
        }
        writer << image.GetSize();
        writer.Write(image.GetData(), image.GetSize());
    }
    if (writer.WriteError() || !file.Write(writer.GetData(), writer.GetSize()))
    {
        DEBUG_LOG("TextureAtlas::Save> Error: cannot write '%s'", file.GetName().c_str());
        return false;
    }
    return true;
}

bool TextureAtlas::SaveWithPageFiles(File& file, const char* baseName)
{
    DataStreamWriter writer(4096, kEndianMarkerLittle);
    WriteRecords(writer, kStoragePageFiles);
    bool saved = true;
    for (u32 i = 0; i < m_pages.size(); ++i)
    {
        // The index makes the names distinct: "data/ui/icons" gives "data/ui/icons0.tex", then
        // "data/ui/icons1.tex". Since reading looks beside the record file, baseName has to point
        // into that file's folder.
        AsciiString name = baseName != nullptr ? baseName : "";
        name += i;
        name += ".tex";
        File pageFile(name.c_str(), File::WRITE | File::CREATE | File::TRUNCATE);
        const bool written = pageFile.Open() && WriteTex3(pageFile, m_pages[i]->GetSource());
        // Close comes first in the condition so that it runs even after a failed write; a failed
        // close counts as a failure too.
        if (!pageFile.Close() || !written)
        {
            DEBUG_LOG("TextureAtlas::SaveWithPageFiles> Error: cannot write the page file '%s'",
                      name.c_str());
            saved = false;
        }
        // Written even when the page file failed, so the number of names stays equal to the page
        // count in the header.
        writer << name.Substring(LastSeparator(name) + 1, -1);
    }
    if (writer.WriteError() || !file.Write(writer.GetData(), writer.GetSize()))
    {
        DEBUG_LOG("TextureAtlas::SaveWithPageFiles> Error: cannot write '%s'", file.GetName().c_str());
        return false;
    }
    return saved;
}
} // namespace Vellum
