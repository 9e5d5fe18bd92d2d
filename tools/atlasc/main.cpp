// atlasc: packs PNG or Tex3 pictures into a texture atlas file for the UI (RGBA8 pages, every entry keyed by
// the hash of its name as the UI looks entries up), and lists the pages and entries of an atlas file.
#include "engine/debug/debugoutput.h"
#include "engine/file/file.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/texture/fileformats/tex3reader.h"
#include "engine/texture/textureatlas.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/types/asciistring.h"
#include "tools/common/pngfile.h"
#include "tools/common/wholefile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Vellum;

namespace
{
// Turns a command line into one of two runs, whose return value is the exit status. main fills an
// Options, refuses a mix of the two modes, then mounts the host file system and calls Pack or
// List, which open their engine files through it. Pack works in stages: it checks each entry's key
// and decodes its picture into RGBA8, optionally sorts, places everything in the atlas, and only
// then opens the output, so a bad picture or one that does not fit leaves an existing atlas file
// untouched. List loads an atlas and prints what a lookup by key can reach. Errors go to standard
// error and results to standard output.
const char* const kUsage =
    "Usage: atlasc [options] -o OUTPUT.atlas [NAME=]PICTURE...\n"
    "       atlasc --list FILE\n"
    "\n"
    "Packs the PICTUREs (PNG files, or Tex3 files of 8-bit RGBA or RGB texels) into the pages of a texture\n"
    "atlas with 8-bit R, G, B, A pages and writes it to OUTPUT. Each picture is stored under the key the UI\n"
    "looks it up by: the case-insensitive hash of its entry name (AsciiString::GetHash) in the first 32-bit\n"
    "word, the other eight bytes zero. The entry name is NAME when given, else the PICTURE path as typed.\n"
    "\n"
    "Options:\n"
    "  --page WxH      page size in pixels (default 1024x1024)\n"
    "  --padding N     empty pixels kept around each picture inside its cell (default 1)\n"
    "  --sort          pack the largest pictures first (by height, then width) instead of in the given "
    "order\n"
    "  --page-files    write each page as the Tex3 file OUTPUT-without-extension_N.tex beside OUTPUT\n"
    "                  instead of embedding the pages\n"
    "  -o OUTPUT       the atlas file to write\n"
    "  --list FILE     print an atlas file's settings, pages and entries (key, cell, picture size, UVs)\n"
    "  -h, --help      show this help\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written or a picture does not fit a page, 2 bad "
    "usage\n"
    "(also two entries with the same name or key).\n";

struct Options
{
    s32 pageWidth = 1024;
    s32 pageHeight = 1024;
    s32 padding = 1;
    bool sort = false;
    bool pageFiles = false;
    // An empty string means the option was not given; exactly one of output and list must be set,
    // and that choice selects the mode.
    std::string output;
    std::string list;
    // Kept as typed, with any NAME= prefix; Pack splits them.
    std::vector<std::string> inputs;
};

// One input on its way into the atlas. The name only makes the key and the path only finds the
// file; the size and texels stay empty until ReadPicture succeeds.
struct Picture
{
    std::string name;
    std::string path;
    u32 width = 0;
    u32 height = 0;
    // Four bytes per texel in rows without gaps: Pack hands over only width and height, no row
    // pitch.
    std::vector<u8> rgba;
};

// Ignores case, so "ICON.TEX" ends with ".tex". The length is tested first because the subtraction
// would wrap for a text shorter than the suffix.
bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

// A Tex3 file's level 0 as RGBA8; false with the reason in error.
bool ReadTex3Rgba(const std::string& path, Picture& picture, std::string& error)
{
    std::vector<char> bytes;
    // The reader takes a 32-bit length, so a larger file is refused here rather than cut short by
    // the cast below.
    if (!ToolCommon::ReadWholeFile(path, bytes) || bytes.size() > 0xFFFFFFFFu)
    {
        error = "cannot be read";
        return false;
    }
    std::unique_ptr<TextureData> data(ReadTex3(reinterpret_cast<const u8*>(bytes.data()), u32(bytes.size())));
    if (!data)
    {
        error = "is not a Tex3 texture file";
        return false;
    }
    const TextureInfo& info = data->m_info;
    const bool rgba = HaveSameByteLayout(info.format, TextureInfo::kFormatRGBA8888);
    const bool rgb = HaveSameByteLayout(info.format, TextureInfo::kFormatRGB888);
    u32 size = 0;
    const u8* level = data->GetLayer(0, 0, size);
    // Widened before multiplying: 65536 x 65536 would be 0 in 32 bits and let the size check below
    // pass.
    const size_t texels = size_t(info.width) * info.height;
    // Needs a flat texture in one of the two byte layouts, with enough bytes for every texel at 4
    // or 3 bytes each; the copy loop relies on this and does no checks of its own.
    if ((!rgba && !rgb) || info.type != TextureInfo::TT_2D || level == nullptr ||
        size < texels * (rgba ? 4 : 3))
    {
        error = "holds no 8-bit RGBA or RGB flat texture";
        return false;
    }
    picture.width = info.width;
    picture.height = info.height;
    picture.rgba.resize(texels * 4);
    for (size_t i = 0; i < texels; ++i)
    {
        for (size_t c = 0; c < 4; ++c)
        {
            // RGB texels gain an opaque alpha. For RGB, texel 1 is read from bytes 3 to 5 and
            // written to bytes 4 to 7, the last being 255.
            picture.rgba[i * 4 + c] = c < 3 || rgba ? level[i * (rgba ? 4 : 3) + c] : u8(255);
        }
    }
    return true;
}

// The extension alone picks the reader: ".tex" in any case means Tex3, everything else is read as
// PNG.
bool ReadPicture(Picture& picture, std::string& error)
{
    if (EndsWith(picture.path, ".tex"))
    {
        return ReadTex3Rgba(picture.path, picture, error);
    }
    return ToolCommon::ReadPngRgba(picture.path, picture.width, picture.height, picture.rgba, error);
}

// The output's name without its extension, followed by "_".
std::string PageFileBase(const std::string& output)
{
    const size_t slash = output.find_last_of("/\\");
    const size_t dot = output.find_last_of('.');
    // A dot counts only after the last slash, so a dot in a folder name is no extension:
    // "out/ui.atlas" gives "out/ui_", and "my.dir/ui" gives "my.dir/ui_".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? output.substr(0, dot) : output) + "_";
}

// Returns 2 for a bad or repeated entry name, 1 for a file or fitting problem and 0 when the atlas
// is written.
int Pack(const Options& options)
{
    std::vector<Picture> pictures;
    // Key to the first name that claimed it, so that the message can tell which entry a later one
    // clashes with.
    std::map<u32, std::string> keys;
    for (const std::string& input : options.inputs)
    {
        Picture picture;
        // Splits at the first '=': "ok=art/ok.png" is entry "ok" from "art/ok.png". A path that
        // itself contains '=' therefore needs a NAME= in front.
        const size_t equals = input.find('=');
        picture.name = equals == std::string::npos ? input : input.substr(0, equals);
        picture.path = equals == std::string::npos ? input : input.substr(equals + 1);
        const u32 key = AsciiString(picture.name.c_str()).GetHash();
        // emplace leaves an existing entry alone, so a false inserted means the key is taken, by
        // the same name or by another with the same hash.
        const auto [existing, inserted] = keys.emplace(key, picture.name);
        if (picture.name.empty() || picture.path.empty() || key == 0 || !inserted)
        {
            std::fprintf(stderr, "atlasc: the entry name '%s' is empty, or its key 0x%08X is taken by '%s'\n",
                         picture.name.c_str(), key, inserted ? "" : existing->second.c_str());
            return 2;
        }
        std::string error;
        if (!ReadPicture(picture, error))
        {
            // The Tex3 errors are worded to follow the file name directly ("is not a Tex3 texture
            // file"); the PNG reader's get a lead-in.
            std::fprintf(stderr, "atlasc: '%s' %s%s\n", picture.path.c_str(),
                         EndsWith(picture.path, ".tex") ? "" : "cannot be read: ", error.c_str());
            return 1;
        }
        pictures.push_back(std::move(picture));
    }
    if (options.sort)
    {
        // Stable, so pictures of equal size keep their command-line order. As width x height,
        // 64x32, 16x64, 32x64 becomes 32x64, 16x64, 64x32.
        std::stable_sort(pictures.begin(), pictures.end(),
                         [](const Picture& a, const Picture& b)
                         { return a.height != b.height ? a.height > b.height : a.width > b.width; });
    }

    TextureAtlas atlas(options.pageWidth, options.pageHeight, options.padding, kTextureAtlasRGBA8, false);
    for (const Picture& picture : pictures)
    {
        const TextureAtlasRecHashType key =
            TextureAtlasRecHashType::FromName(AsciiString(picture.name.c_str()));
        if (atlas.Add(picture.rgba.data(), s32(picture.width), s32(picture.height), key) == nullptr)
        {
            std::fprintf(stderr, "atlasc: '%s' (%u x %u) does not fit a %d x %d page with a padding of %d\n",
                         picture.path.c_str(), picture.width, picture.height, options.pageWidth,
                         options.pageHeight, options.padding);
            return 1;
        }
    }

    // The host file system replaces the output only when Close succeeds.
    File file(options.output.c_str(), File::WRITE | File::CREATE | File::TRUNCATE);
    bool written = file.Open();
    if (written)
    {
        written = options.pageFiles ? atlas.SaveWithPageFiles(file, PageFileBase(options.output).c_str())
                                    : atlas.Save(file);
    }
    // Close comes first in the condition so that it runs even after a failed write; its own
    // failure also counts as not written.
    if (!file.Close() || !written)
    {
        std::fprintf(stderr, "atlasc: cannot write '%s'\n", options.output.c_str());
        return 1;
    }
    std::printf("%s: %u pictures on %u pages of %d x %d\n", options.output.c_str(), u32(pictures.size()),
                atlas.GetPageCount(), options.pageWidth, options.pageHeight);
    return 0;
}

int List(const std::string& path)
{
    std::vector<char> bytes;
    File file(path.c_str());
    TextureAtlas atlas;
    // The file is read twice: as raw bytes for the page image flag printed below, and by the atlas
    // for everything else.
    if (!ToolCommon::ReadWholeFile(path, bytes) || !file.Open() || !atlas.Read(file))
    {
        std::fprintf(stderr, "atlasc: '%s' is not an atlas file that loads\n", path.c_str());
        return 1;
    }
    std::printf("%s: pages %d x %d, padding %d, format %u, %u pages, page images %s\n", path.c_str(),
                atlas.GetPageWidth(), atlas.GetPageHeight(), atlas.GetPadding(), atlas.GetFormatCode(),
                atlas.GetPageCount(), bytes.size() > 16 && bytes[16] == 0 ? "in page files" : "embedded");
    for (u32 p = 0; p < atlas.GetPageCount(); ++p)
    {
        const TextureAtlasPage* page = atlas.GetPage(p);
        std::printf("page %u: %u entries, %u records\n", p, page->GetKeyCount(), page->GetRecordCount());
        for (u32 i = 0; i < page->GetRecordCount(); ++i)
        {
            const TextureAtlasRec* record = page->GetRecord(i);
            // Skips free records and those that a lookup of their own key does not lead back to,
            // so fewer lines may follow than the record count above says.
            if (!record->IsOccupied() || page->Find(record->GetKey()) != record)
            {
                continue;
            }
            const TextureAtlasRecHashType& key = record->GetKey();
            const VellumRectangleT<s32>& cell = record->GetCell();
            std::printf("  key %08X %08X %08X  cell %d %d %d %d  image %d x %d  uv %.6f %.6f %.6f %.6f\n",
                        key.GetWord(0), key.GetWord(1), key.GetWord(2), cell.left, cell.top, cell.right,
                        cell.bottom, record->GetWidth(), record->GetHeight(), record->GetUV0().x,
                        record->GetUV0().y, record->GetUV1().x, record->GetUV1().y);
        }
    }
    return 0;
}

// Reads "WxH" and sets width and height only on success, so a refused text leaves the defaults in
// place.
bool ParseSize(const std::string& text, s32& width, s32& height)
{
    char* end = nullptr;
    const long w = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || (*end != 'x' && *end != 'X'))
    {
        return false;
    }
    const char* rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    // "512x" fails because no digits follow the x, and "512x256px" because text is left over.
    // Besides the limit on each side, the area may be at most 2^28 texels: 16384x16384 just
    // passes, 65535x65535 does not. The sides are checked before they are multiplied.
    if (end == rest || *end != '\0' || w < 1 || h < 1 || w > 0xFFFF || h > 0xFFFF || w * h > (1L << 28))
    {
        return false;
    }
    width = s32(w);
    height = s32(h);
    return true;
}

// Keeps the engine's own reports (a refused file's reason) off standard output.
class ErrorOnlySink : public DebugOutputSink
{
public:
    // Ignores the channel: all engine text goes to standard error, so a listing on standard output
    // can be piped.
    void Write(DebugChannel, const char* text) override { std::fputs(text, stderr); }
};

int Usage(const char* problem)
{
    std::fprintf(stderr, "atlasc: %s\n\n%s", problem, kUsage);
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches none of its branches and ends in the
        // "missing value" message.
        const bool hasValue = i + 1 < argc;
        if (arg == "-h" || arg == "--help")
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--page" && hasValue)
        {
            if (!ParseSize(argv[++i], options.pageWidth, options.pageHeight))
            {
                return Usage("--page takes WxH, each 1 to 65535");
            }
        }
        else if (arg == "--padding" && hasValue)
        {
            char* end = nullptr;
            const long padding = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || padding < 0 || padding > 0xFFFF)
            {
                return Usage("--padding takes a number from 0 to 65535");
            }
            options.padding = s32(padding);
        }
        else if (arg == "--sort")
        {
            options.sort = true;
        }
        else if (arg == "--page-files")
        {
            options.pageFiles = true;
        }
        else if (arg == "-o" && hasValue)
        {
            options.output = argv[++i];
        }
        else if (arg == "--list" && hasValue)
        {
            // When an option is repeated, the last value wins.
            options.list = argv[++i];
        }
        else if (arg.size() > 1 && arg[0] == '-')
        {
            // A picture whose name starts with '-' has to be given as "./-a.png" or with NAME=. A
            // lone "-" passes as a picture path.
            return Usage(("unknown option or missing value: '" + arg + "'").c_str());
        }
        else
        {
            options.inputs.push_back(arg);
        }
    }
    // The first test is true when both modes or neither were asked for; the others refuse pictures
    // with --list and -o without pictures.
    if (options.list.empty() == options.output.empty() ||
        (!options.list.empty() && !options.inputs.empty()) ||
        (!options.output.empty() && options.inputs.empty()))
    {
        return Usage("give either -o OUTPUT with pictures, or --list FILE");
    }
    ErrorOnlySink sink;
    SetDebugOutputSink(&sink);
    // Must precede Pack and List, whose File objects need a mounted file system. Those are locals
    // of the two functions, so they are gone before UnmountAll.
    FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(nullptr, false), HashStringNoCase("base"),
                                            0);
    const int status = options.list.empty() ? Pack(options) : List(options.list);
    FileSystemManager::GetInstance()->UnmountAll();
    return status;
}
