// fontbakec: bakes a bitmap font from a TrueType font through the engine's own glyph renderer: printable
// ASCII and Latin-1, and every letter of the string-table bodies it is given, at one pixel size, packed into
// one RGBA page (white letters, coverage in alpha) written as a Tex3 texture, with the font descriptor that
// the engine's bitmap font reads.
#include "engine/containers/vector2.h"
#include "engine/file/file.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/font/glypheffect.h"
#include "engine/font/glyphttf.h"
#include "engine/stringtable/stringtable.h"
#include "engine/types/utf8string.h"
#include "engine/texture/textureatlaspage.h"
#include "engine/texture/textureatlasrec.h"
#include "engine/texture/textureinfo.h"
#include "engine/texture/utils/texturedatabuffer.h"
#include "engine/texture/writer/tex3writer.h"
#include "engine/types/stringhash.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Vellum;

namespace
{
// Bakes the code points it gathers into a texture page and its descriptor. main collects the codes
// in one ordered set, and Bake renders them through ReadLetters, lowering the size until LineOf
// finds that they fit the line. Pack then gives each Letter its place, which WritePage and
// WriteDescriptor both read, so it must run before them and all three must get the same page size.
// The file system has to be mounted before a body or the font is read. A failure in any step ends
// in exit status 1.
const char* const kUsage =
    "Usage: fontbakec [--line PIXELS] [--page-size N] [--texts BODY.str]... FONT.ttf OUTPUT.fnt PAGE.tex PAGE_NAME\n"
    "\n"
    "Renders the code points 32 to 126 and 160 to 255 of FONT (a path below the current folder, read through\n"
    "the engine's file system), and every code point of the texts of each string-table body BODY.str (loaded\n"
    "with its TABLE_header.str beside it, shaped as the game shapes it when its language is written right to\n"
    "left), with the engine's TrueType renderer, at the size whose letters fit a line of PIXELS (default 32),\n"
    "and packs them into\n"
    "one N x N page (default 512): white texels with the glyph coverage in alpha, written as the Tex3 file\n"
    "PAGE.tex. OUTPUT.fnt is the descriptor the engine's bitmap font reads; its page line names PAGE_NAME\n"
    "(the texture name the game loads, such as fonts/hudfont_0). A code point the font lacks is left out.\n"
    "\n"
    "Exit status: 0 done, 1 the font or a body cannot be read, the glyphs do not fit the page or an output\n"
    "cannot be written, 2 bad usage.\n";

// One rendered glyph with its own copy of the coverage, so it stays valid after ReadLetters shuts
// the renderer and its atlas down.
struct Letter
{
    u32 code = 0;
    // x and y are the image's top left texel in the output page and stay 0 until Pack sets them.
    int x = 0, y = 0, width = 0, height = 0;
    float top = 0.0f;    // the image's top edge above the baseline, pixels
    float xoffset = 0.0f;
    float xadvance = 0.0f;
    std::vector<u8> coverage; // width x height, rows top first
};

// Copies one glyph out of the renderer's atlas page. False means the code point is left out, which
// ReadLetters does without stopping.
bool ReadLetter(FontCacheObjectTTF& font, u32 code, float size, Letter& letter)
{
    // Space and no-break space go on to GetGlyph even when the font reports no glyph for them,
    // because text needs their advance.
    if (!font.HasGlyph(code) && code != 32 && code != 160)
    {
        return false;
    }
    const GlyphEffect none;
    std::unique_ptr<GlyphTTF> glyph = font.GetGlyph(code, size, none);
    if (glyph == nullptr || glyph->m_imageRecord == nullptr)
    {
        return false;
    }
    const TextureAtlasRec& record = *glyph->m_imageRecord;
    const TextureAtlasPage& page = *record.GetPage();
    // The copy below reads four bytes a texel from memory, so a page without a buffer or with
    // another texel size cannot be used.
    if (page.GetBuffer() == nullptr || page.GetBytesPerPixel() != 4)
    {
        return false;
    }
    letter.code = code;
    letter.width = record.GetWidth();
    letter.height = record.GetHeight();
    // m_advance.y is taken as the image's bottom edge relative to the baseline: -3 with a height
    // of 20 gives a top of 17, and top less height gives -3 again in LineOf.
    letter.top = glyph->m_advance.y + float(letter.height);
    letter.xoffset = -glyph->m_offset.x;
    letter.xadvance = glyph->m_advance.x;
    // The texture coordinates are fractions of the atlas page. Adding 0.5 rounds to the nearest
    // texel: a product of 36.9999 becomes 37, where a plain cast would give 36 and shift the whole
    // letter.
    const int left = int(record.GetUV0().x * float(page.GetWidth()) + 0.5f);
    const int top = int(record.GetUV0().y * float(page.GetHeight()) + 0.5f);
    letter.coverage.resize(size_t(letter.width) * size_t(letter.height));
    for (int y = 0; y < letter.height; ++y)
    {
        for (int x = 0; x < letter.width; ++x)
        {
            // Rows are a whole atlas page apart here, while the letter's own copy is packed tight
            // at its width.
            const u8* texel =
                page.GetBuffer() + (size_t(top + y) * size_t(page.GetWidth()) + size_t(left + x)) * 4;
            letter.coverage[size_t(y) * size_t(letter.width) + size_t(x)] = texel[3];
        }
    }
    return true;
}

// Shelf packing with one texel between letters; false when they do not fit.
bool Pack(std::vector<Letter>& letters, int pageSize)
{
    // Starting at 1 keeps a free texel along the page's left and top edges. shelf is the height of
    // the tallest letter in the current row.
    int x = 1, y = 1, shelf = 0;
    for (Letter& letter : letters)
    {
        // The extra 1 is the free texel to the right. On a 512 page at x 490 a letter 21 wide
        // still fits (512), and one 22 wide (513) starts a new row.
        if (x + letter.width + 1 > pageSize)
        {
            x = 1;
            // The next row starts below the tallest letter of the finished one, so shelf must be
            // added before it is reset.
            y += shelf + 1;
            shelf = 0;
        }
        // The second test catches a letter wider than an empty row, which the wrap above cannot
        // help. Letters placed before a failure keep their positions, but Bake then gives up.
        if (y + letter.height + 1 > pageSize || letter.width + 2 > pageSize)
        {
            return false;
        }
        letter.x = x;
        letter.y = y;
        x += letter.width + 1;
        shelf = letter.height > shelf ? letter.height : shelf;
    }
    return true;
}

// Writes the page with one layer and one mip level. False when the buffer cannot be allocated or
// the file cannot be opened, written or closed.
bool WritePage(const std::vector<Letter>& letters, int pageSize, const char* path)
{
    TextureDataBuffer texture;
    texture.m_info =
        TextureInfo(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, u16(pageSize), u16(pageSize), 1, 1);
    if (!texture.Allocate())
    {
        return false;
    }
    u32 levelSize = 0;
    u8* texels = texture.GetWritableLayer(0, 0, levelSize);
    // Every texel is white, the gaps too, and only alpha differs. Filtering between neighbouring
    // texels then changes the coverage alone and brings no dark colour to a letter's edge.
    for (u32 i = 0; i < levelSize; i += 4)
    {
        texels[i] = texels[i + 1] = texels[i + 2] = 255;
        texels[i + 3] = 0;
    }
    for (const Letter& letter : letters)
    {
        // Pack has kept each letter inside the page and apart from the others, so the copy needs
        // no bounds test.
        for (int y = 0; y < letter.height; ++y)
        {
            for (int x = 0; x < letter.width; ++x)
            {
                texels[(size_t(letter.y + y) * size_t(pageSize) + size_t(letter.x + x)) * 4 + 3] =
                    letter.coverage[size_t(y) * size_t(letter.width) + size_t(x)];
            }
        }
    }
    File file(path, File::WRITE | File::CREATE | File::TRUNCATE);
    const bool written = file.Open() && WriteTex3Data(file, texture);
    // Close stands first so that it runs after a failed write too, and its own failure counts as a
    // failed write.
    return file.Close() && written;
}

// size: the line height in pixels.
bool WriteDescriptor(const std::vector<Letter>& letters, int size, int pageSize, const char* pageName,
                     const char* path)
{
    float maxTop = 0.0f, minBottom = 0.0f;
    for (const Letter& letter : letters)
    {
        maxTop = letter.top > maxTop ? letter.top : maxTop;
        const float bottom = letter.top - float(letter.height);
        minBottom = bottom < minBottom ? bottom : minBottom;
    }
    // Rounded up so that no letter starts above the line: a highest top of 24.3 gives a base of
    // 25, and base less top is never negative.
    const int base = int(std::ceil(maxTop));
    // This is the line asked for on the command line, not the size the glyphs were rendered at,
    // which Bake may have lowered.
    const int lineHeight = size;
    std::string text;
    char line[256];
    std::snprintf(line, sizeof(line), "info face=\"hud\" size=%d bold=0 padding=0,0,0,0 spacing=1,1\n", size);
    text += line;
    std::snprintf(line, sizeof(line), "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1\n", lineHeight,
                  base, pageSize, pageSize);
    text += line;
    std::snprintf(line, sizeof(line), "page id=0 file=\"%s.png\"\n", pageName);
    text += line;
    std::snprintf(line, sizeof(line), "chars count=%zu\n", letters.size());
    text += line;
    for (const Letter& letter : letters)
    {
        // The descriptor holds whole pixels, so the measures are rounded to the nearest, halves
        // away from zero: an advance of 13.5 becomes 14. yoffset runs down from the top of the
        // line: base 25 and top 18 give 7.
        std::snprintf(line, sizeof(line),
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      letter.code, letter.x, letter.y, letter.width, letter.height, int(std::lround(letter.xoffset)),
                      int(std::lround(float(base) - letter.top)), int(std::lround(letter.xadvance)));
        text += line;
    }
    File file(path, File::WRITE | File::CREATE | File::TRUNCATE);
    const bool written = file.Open() && file.Write(text.data(), u32(text.size()));
    return file.Close() && written;
}

// Adds the code points of every text of a string-table body ("<table>_<language>.str", its header
// "<table>_header.str" beside it; names may hold '_' themselves, so the longest table name with a header
// wins) to codes; false, told on stderr, when it does not load.
bool AddTextCodes(const std::string& body, std::set<u32>& codes)
{
    const std::filesystem::path path(body);
    const std::string stem = path.stem().string();
    std::string header;
    std::string language;
    // Cuts at the last '_' first and moves left. For "ui_text_pt_br" with only
    // "ui_text_header.str" present, the cut before "br" finds no header and the next one gives the
    // language "pt_br". Stopping at cut 0 rules out an empty table name and keeps cut - 1 from
    // wrapping round.
    for (size_t cut = stem.rfind('_'); cut != std::string::npos && cut > 0; cut = stem.rfind('_', cut - 1))
    {
        const std::string candidate = (path.parent_path() / (stem.substr(0, cut) + "_header.str")).string();
        if (File::Exists(candidate.c_str()))
        {
            header = candidate;
            language = stem.substr(cut + 1);
            break;
        }
    }
    StringTable table;
    // The codes are taken from the shaped text, since shaping can put other code points in place
    // of those typed.
    const StringTableShaping shaping = StringTable::IsRightToLeftLanguage(language.c_str())
                                           ? StringTableShaping::RightToLeft
                                           : StringTableShaping::None;
    // The tests run in this order: a header must have been found, and it is loaded before the
    // body.
    if (header.empty() || !table.LoadHeader(header.c_str()) || !table.LoadLanguage(body.c_str(), shaping))
    {
        std::fprintf(stderr, "fontbakec: cannot read the string-table body '%s' with its header\n", body.c_str());
        return false;
    }
    for (u32 i = 0; i < table.GetLanguageCount(); ++i)
    {
        const char* text = table.GetLanguageEntry(i)->text;
        for (Utf8StringIterator it(text); !it.IsAtEnd(); it.Advance())
        {
            // Control characters such as the line feed (10) are not drawn and need no letter.
            if (it.GetCodePoint() >= 32)
            {
                codes.insert(it.GetCodePoint());
            }
        }
    }
    return true;
}

// The letters of the font at size pixels for codes; false when the font cannot be read.
bool ReadLetters(const char* fontPath, float size, const std::set<u32>& codes, std::vector<Letter>& letters)
{
    // Bake calls this once for each size it tries, so the letters of the last size must go.
    letters.clear();
    FontInterface& fonts = FontInterface::GetInstance();
    // The renderer is started and shut down within each call. A return after this point has to
    // call Shutdown first, as the ones below do.
    if (!fonts.Init(1.0f, 1.0f, 2, false))
    {
        std::fprintf(stderr, "fontbakec: the glyph renderer cannot start\n");
        return false;
    }
    FontCacheObjectTTF* font = fonts.LoadFont(AsciiString(fontPath));
    if (font == nullptr || !font->IsValid())
    {
        std::fprintf(stderr, "fontbakec: cannot read the font '%s'\n", fontPath);
        fonts.Shutdown();
        return false;
    }
    // The set gives the codes in rising order without duplicates, and the page and descriptor keep
    // that order.
    for (const u32 code : codes)
    {
        Letter letter;
        if (ReadLetter(*font, code, size, letter))
        {
            letters.push_back(std::move(letter));
        }
    }
    fonts.Shutdown();
    return !letters.empty();
}

// The line the letters need: from the highest top to the lowest bottom.
float LineOf(const std::vector<Letter>& letters)
{
    // Both start at the baseline, so it is always part of the span: a highest top of 25 and a
    // lowest bottom of -7 need 32 pixels.
    float maxTop = 0.0f, minBottom = 0.0f;
    for (const Letter& letter : letters)
    {
        maxTop = letter.top > maxTop ? letter.top : maxTop;
        const float bottom = letter.top - float(letter.height);
        minBottom = bottom < minBottom ? bottom : minBottom;
    }
    return maxTop - minBottom;
}

// Returns the exit status. line is the height the descriptor states, while the size the letters
// are rendered at is found here.
int Bake(const char* fontPath, int line, int pageSize, const std::set<u32>& codes, const char* output,
         const char* pagePath, const char* pageName)
{
    // The size that gives a line of the pixels asked for: the font's own line is not its size.
    float size = float(line);
    std::vector<Letter> letters;
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        if (!ReadLetters(fontPath, size, codes, letters))
        {
            return 1;
        }
        const float needed = LineOf(letters);
        // The second test keeps letters without any height from causing a division by zero below.
        if (needed <= float(line) || needed <= 0.0f)
        {
            break;
        }
        size = std::floor(size * float(line) / needed * 4.0f) / 4.0f;
    }
    if (!Pack(letters, pageSize))
    {
        std::fprintf(stderr, "fontbakec: %zu letters at %d pixels do not fit a %d page\n", letters.size(), line,
                     pageSize);
        return 1;
    }
    if (!WritePage(letters, pageSize, pagePath) || !WriteDescriptor(letters, line, pageSize, pageName, output))
    {
        std::fprintf(stderr, "fontbakec: cannot write '%s' or '%s'\n", output, pagePath);
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    int size = 32;
    int pageSize = 512;
    std::vector<const char*> paths;
    std::vector<std::string> bodies;
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        // An option that takes a value matches only when an argument follows it. A "--line" at the
        // very end falls through to the unknown option branch.
        if (std::strcmp(arg, "--texts") == 0 && i + 1 < argc)
        {
            bodies.push_back(argv[++i]);
        }
        else if ((std::strcmp(arg, "--line") == 0 || std::strcmp(arg, "--page-size") == 0) && i + 1 < argc)
        {
            // atoi gives 0 for text that is no number, which the range test then refuses. The
            // upper limit also keeps the page size within the 16 bits WritePage casts it to.
            const int value = std::atoi(argv[++i]);
            if (value < 4 || value > 2048)
            {
                std::fprintf(stderr, "fontbakec: %s takes 4 to 2048\n\n%s", arg, kUsage);
                return 2;
            }
            (std::strcmp(arg, "--line") == 0 ? size : pageSize) = value;
        }
        else if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0)
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        else if (arg[0] == '-')
        {
            std::fprintf(stderr, "fontbakec: unknown option '%s'\n\n%s", arg, kUsage);
            return 2;
        }
        else
        {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 4)
    {
        std::fprintf(stderr, "fontbakec: expected FONT.ttf OUTPUT.fnt PAGE.tex PAGE_NAME\n\n%s", kUsage);
        return 2;
    }
    FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(nullptr, false), HashStringNoCase("base"), 0);
    std::set<u32> codes;
    // Leaves out the control codes 127 to 159, so 95 and 96 codes remain, 191 in all.
    for (u32 code = 32; code <= 255; ++code)
    {
        if (code <= 126 || code >= 160)
        {
            codes.insert(code);
        }
    }
    int status = 0;
    // The loop goes on after a failure so that each unreadable body is reported in one run, but
    // nothing is baked then.
    for (const std::string& body : bodies)
    {
        if (!AddTextCodes(body, codes))
        {
            status = 1;
        }
    }
    if (status == 0)
    {
        status = Bake(paths[0], size, pageSize, codes, paths[1], paths[2], paths[3]);
    }
    FileSystemManager::GetInstance()->UnmountAll();
    return status;
}
