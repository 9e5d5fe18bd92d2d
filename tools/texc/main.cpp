// texc: makes the game's Tex3 texture files from PNG pictures or SVG drawings (RGBA8 or RGB8, optionally with
// box-filtered mip levels), and prints the description of any texture file the engine reads.
#include "engine/debug/debugoutput.h"
#include "engine/file/file.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/texture/fileformats/ddsreader.h"
#include "engine/texture/fileformats/tex1reader.h"
#include "engine/texture/fileformats/tex2reader.h"
#include "engine/texture/fileformats/tex3reader.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/vectorrenderers/aggimagesource.h"
#include "engine/texture/vectorrenderers/svgparser.h"
#include "engine/texture/texturesourcelock.h"
#include "engine/texture/utils/texturecrop.h"
#include "engine/texture/utils/texturedatabuffer.h"
#include "engine/texture/utils/texturelayerscaler.h"
#include "engine/texture/writer/tex3writer.h"
#include "tools/common/commandline.h"
#include "tools/common/pngfile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Vellum;

namespace
{
// Converts one picture into a Tex3 file, or describes an existing texture file. main turns the
// command line into an Options and hands over to Convert or PrintInfo. In Convert the picture
// travels as a plain vector of texel rows: ReadSvg or the PNG reader fills it as RGBA, DropAlpha
// and FitToPowersOfTwo may rewrite it, and it is then copied into level 0 of a TextureDataBuffer,
// from which BoxFilterLevel derives the smaller levels one after another. Width, height and bytes
// per texel have to be kept in step with that vector at each stage, since the vector itself
// carries no layout.
const char* const kUsage =
    "Usage: texc [--rgb] [--mips] [--pot | --pot-pad] [--size WxH] INPUT.png|INPUT.svg OUTPUT.tex\n"
    "       texc --info FILE\n"
    "\n"
    "Converts the PNG picture or SVG drawing INPUT into a Tex3 texture file OUTPUT with 8-bit red, green, blue\n"
    "and alpha channels, stored as the bytes R, G, B, A of each texel, rows top first. An SVG drawing is\n"
    "rasterised by the engine's own vector renderer, its viewBox (or its content's bounds) stretched over the\n"
    "picture, at the viewBox's size in pixels unless --size gives another.\n"
    "\n"
    "Options:\n"
    "  --size WxH  the picture size of an SVG drawing in pixels (for example 512x512)\n"
    "  --rgb       store 8-bit red, green and blue only (the PNG's alpha is dropped)\n"
    "  --mips      add every mip level down to 1 x 1, each the 2 x 2 box average of the one above\n"
    "  --pot       scale the picture up to the next power-of-two width and height (the engine's scaler);\n"
    "              the file keeps the picture's own size as its image size\n"
    "  --pot-pad   pad the picture to the next power-of-two sizes instead, with zero texels right and below\n"
    "  --info      print the description and the level sizes of a Tex3, DDS, Tex2 or Tex1 file\n"
    "  -h, --help  show this help\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read, decoded or written (no output is left behind),\n"
    "2 bad usage or an option that is not available.\n";

// Filled by main and only read afterwards. The two SVG sizes are set together, so a zero width
// alone tells that none was given, and they are used for SVG input only. paths holds one entry for
// --info and two, input first, for a conversion.
struct Options
{
    u32 svgWidth = 0; // 0: the drawing's own size
    u32 svgHeight = 0;
    bool rgb = false;
    bool mips = false;
    bool pot = false;
    bool potPad = false;
    bool info = false;
    std::vector<std::string> paths;
};

// RGBA rows to RGB rows. Pictures are always read as RGBA: libpng would composite a picture with alpha onto
// black for RGB, and --rgb keeps the stored colour as it is.
void DropAlpha(u32 width, u32 height, std::vector<u8>& pixels)
{
    // Works in place and must run forwards: a texel's target never lies past its source, so no
    // unread texel is overwritten. The two ranges can overlap (texel 1 moves from bytes 4-6 to
    // bytes 3-5), which is why this is memmove and not memcpy.
    for (size_t texel = 0; texel < size_t(width) * height; ++texel)
    {
        std::memmove(&pixels[texel * 3], &pixels[texel * 4], 3);
    }
    pixels.resize(size_t(width) * height * 3);
}

// Letter case is ignored, so "LOGO.SVG" ends with ".svg". The length test comes first because a
// text shorter than the suffix would put the start of the comparison before the text.
bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t length = std::strlen(suffix);
    return text.size() >= length && StrCompareNoCase(text.c_str() + text.size() - length, suffix) == 0;
}

// Declared ahead of its definition because ReadSvg uses it. A true result also promises that the
// size fits in 32 bits, which the callers' casts to u32 rely on.
bool ReadWholeFile(const std::string& path, std::vector<u8>& bytes);

// Rasterises the SVG drawing into 8-bit RGBA rows (straight alpha) at width x height pixels, or at the size of
// its bounds when width is 0; false with the reason in error.
bool ReadSvg(const std::string& path, u32 width, u32 height, u32& outWidth, u32& outHeight,
             std::vector<u8>& pixels, std::string& error)
{
    std::vector<u8> bytes;
    if (!ReadWholeFile(path, bytes))
    {
        error = "the file cannot be read";
        return false;
    }
    std::unique_ptr<VectorImageDOM::Document> document =
        SVGParser::ParseSVGText(reinterpret_cast<const char*>(bytes.data()), u32(bytes.size()), path.c_str());
    if (document == nullptr)
    {
        error = "not an SVG drawing";
        return false;
    }
    RenderParams params;
    if (width != 0)
    {
        params.width = width;
        params.height = height;
    }
    else
    {
        // The bounds are floats and are widened to double before the subtraction, so that the
        // extent is not rounded to float first.
        const VellumRectangleT<float> bounds = document->GetBounds();
        if (!VectorImageRenderer::ImageSizeFromExtent(double(bounds.right) - bounds.left,
                                                      double(bounds.bottom) - bounds.top, params.width,
                                                      params.height, "texc"))
        {
            error = "the drawing has no size (give one with --size)";
            return false;
        }
    }
    SmartPtr<AggImageSource> source = MakeSmartPtr(new AggImageSource());
    // release() ends the unique_ptr's ownership as the document is handed to the source, so this
    // function must not use or delete it afterwards.
    source->SetDocument(document.release(), true);
    TextureData* image = source->Render(params);
    u32 size = 0;
    const u8* bgra = image->GetLayer(0, 0, size);
    // The size comes from the rendered image, not from params, so that it describes the bytes
    // copied below.
    outWidth = image->m_info.width;
    outHeight = image->m_info.height;
    const size_t texels = size_t(outWidth) * outHeight;
    // The layer has to exist and hold four bytes for each texel before the loop indexes it.
    // Otherwise pixels keeps its old content and the function returns false.
    const bool whole = bgra != nullptr && size >= texels * 4;
    if (whole)
    {
        pixels.resize(texels * 4);
        for (size_t texel = 0; texel < texels; ++texel)
        {
            // The renderer's texels are B, G, R, A and the caller wants R, G, B, A, so bytes 0 and
            // 2 change places while green and alpha stay where they are.
            pixels[texel * 4 + 0] = bgra[texel * 4 + 2];
            pixels[texel * 4 + 1] = bgra[texel * 4 + 1];
            pixels[texel * 4 + 2] = bgra[texel * 4 + 0];
            pixels[texel * 4 + 3] = bgra[texel * 4 + 3];
        }
    }
    // The image is handed back on success and failure alike, but only after the copy, because bgra
    // points into it.
    source->ReleaseLayerData(image);
    if (!whole)
    {
        error = "the drawing could not be rasterised";
    }
    return whole;
}

// Level mip as the 2 x 2 box average of level mip - 1 (a dimension already 1 averages one texel that way).
void BoxFilterLevel(TextureDataBuffer& texture, u32 mip, u32 bytesPerTexel)
{
    u32 sourceSize = 0;
    u32 targetSize = 0;
    // Level mip - 1 must already be filled, so mip is at least 1 and the levels have to be made in
    // rising order.
    const u8* source = texture.GetLayer(0, mip - 1, sourceSize);
    u8* target = texture.GetWritableLayer(0, mip, targetSize);
    // A level's size is the top size halved once per level and held at 1: below 8 x 2 come 4 x 1,
    // 2 x 1 and 1 x 1. Shifting the stored size gives an int, so the plain 1 matches the type that
    // std::max needs.
    const u32 sourceWidth = std::max(1, texture.m_info.width >> (mip - 1));
    const u32 sourceHeight = std::max(1, texture.m_info.height >> (mip - 1));
    const u32 width = std::max(1, texture.m_info.width >> mip);
    const u32 height = std::max(1, texture.m_info.height >> mip);
    for (u32 y = 0; y < height; ++y)
    {
        for (u32 x = 0; x < width; ++x)
        {
            // The clamp takes effect only where the level above is 1 texel wide or high, since any
            // larger size has a second texel at 2x + 1. With a source width of 1, x is 0 and x1
            // becomes 0 instead of 1, which would lie outside the row.
            const u32 x1 = std::min(2 * x + 1, sourceWidth - 1);
            const u32 y1 = std::min(2 * y + 1, sourceHeight - 1);
            const u32 xs[2] = {2 * x, x1};
            const u32 ys[2] = {2 * y, y1};
            // The number of different texels averaged: 4 as a rule, 2 when one dimension of the
            // level above is 1. A clamped neighbour is left out of both the sum and the count, not
            // added twice.
            const u32 count = (x1 != 2 * x ? 2 : 1) * (y1 != 2 * y ? 2 : 1);
            for (u32 c = 0; c < bytesPerTexel; ++c)
            {
                u32 sum = 0;
                for (u32 j = 0; j < (y1 != 2 * y ? 2u : 1u); ++j)
                {
                    for (u32 i = 0; i < (x1 != 2 * x ? 2u : 1u); ++i)
                    {
                        sum += source[(ys[j] * sourceWidth + xs[i]) * bytesPerTexel + c];
                    }
                }
                // Adding half the count rounds to the nearest value, halves upwards: 10 and 11
                // give (21 + 1) / 2 = 11, and 1, 2, 2, 2 give (7 + 2) / 4 = 2. Each channel is
                // averaged by itself, alpha included.
                target[(y * width + x) * bytesPerTexel + c] = u8((sum + count / 2) / count);
            }
        }
    }
}

// Counts the levels until both dimensions have shifted down to zero, so the longer side decides.
// For 8 x 2 the count goes 1, 2, 3, 4 and stops there, as 8 >> 4 is 0: the levels are 8 x 2, 4 x
// 1, 2 x 1 and 1 x 1. The result is never below 1.
u16 MipCount(u32 width, u32 height)
{
    u16 count = 1;
    while ((width >> count) > 0 || (height >> count) > 0)
    {
        ++count;
    }
    return count;
}

// Replaces the width x height picture with its fit to the next powers of two, made by the engine's own
// scaler (or, with pad, its cropping source, which pads with zero texels).
bool FitToPowersOfTwo(const TexturePixelFormat& format, bool pad, u32& width, u32& height,
                      std::vector<u8>& pixels)
{
    // Describes the vector as it stands, one layer and one level. The format has to match what
    // DropAlpha did or did not do, because the vector alone does not tell RGB from RGBA.
    const TextureInfo info(TextureInfo::TT_2D, format, u16(width), u16(height), 1, 1);
    SmartPtr<TextureSource> picture = MakeSmartPtr<TextureSource>(
        new MemoryBlockTextureSource(info, pixels.data(), u32(pixels.size()), false, "png"));
    // Both sources are given the same rounding rule and differ in how they fill the new area. A
    // 300 x 200 picture becomes 512 x 256 either way, stretched by the scaler or set in the top
    // left corner by the crop.
    SmartPtr<TextureSource> fitted =
        pad ? MakeSmartPtr<TextureSource>(new TextureCrop(picture, RM_NEXT_POW2))
            : MakeSmartPtr<TextureSource>(new TextureLayerScaler(picture, RM_NEXT_POW2));
    std::vector<u8> fittedPixels;
    {
        TextureSourceLock lock(fitted);
        u32 size = 0;
        // A failed lock and a missing layer both end as a null level. The caller's width, height
        // and pixels are then still unchanged, since they are assigned only after this test.
        const u8* level = lock.IsLocked() ? lock.GetData()->GetLayer(0, 0, size) : nullptr;
        if (level == nullptr)
        {
            return false;
        }
        width = lock.GetData()->m_info.width;
        height = lock.GetData()->m_info.height;
        // The level is copied while the lock still holds it, and into a vector of its own, because
        // the source picture was built over the memory of pixels.
        fittedPixels.assign(level, level + size);
    }
    // Done after the lock's block has ended, so the picture's memory is not exchanged while the
    // fitted level is still locked.
    pixels.swap(fittedPixels);
    return true;
}

int Convert(const Options& options)
{
    const std::string& input = options.paths[0];
    const std::string& output = options.paths[1];
    u32 width = 0;
    u32 height = 0;
    std::vector<u8> pixels;
    std::string error;
    // The extension alone decides: a name ending in ".svg" goes to the SVG parser and any other
    // name to the PNG reader, whatever the file contains.
    const bool read = EndsWith(input, ".svg")
                          ? ReadSvg(input, options.svgWidth, options.svgHeight, width, height, pixels, error)
                          : ToolCommon::ReadPngRgba(input, width, height, pixels, error);
    if (read && options.rgb)
    {
        // Has to come before the fit and the copy into the texture, which both take the texels in
        // the format chosen below.
        DropAlpha(width, height, pixels);
    }
    if (!read)
    {
        std::fprintf(stderr, "texc: cannot read '%s': %s\n", input.c_str(), error.c_str());
        return 1;
    }
    const u32 bytesPerTexel = options.rgb ? 3 : 4;
    const TexturePixelFormat& format =
        options.rgb ? TextureInfo::kFormatRGB888 : TextureInfo::kFormatRGBA8888;
    // Kept from before the fit, which overwrites width and height. With --pot a 300 x 200 picture
    // is stored as 512 x 256 texels with an image size of 300 x 200.
    const u32 imageWidth = width;
    const u32 imageHeight = height;
    if ((options.pot || options.potPad) && !FitToPowersOfTwo(format, options.potPad, width, height, pixels))
    {
        std::fprintf(stderr, "texc: '%s': the picture cannot be fitted to powers of two\n", input.c_str());
        return 1;
    }
    TextureDataBuffer texture;
    texture.m_info = TextureInfo(TextureInfo::TT_2D, format, u16(width), u16(height), 1,
                                 options.mips ? MipCount(width, height) : 1);
    texture.m_info.imageWidth = imageWidth;
    texture.m_info.imageHeight = imageHeight;
    // The description, level count included, must be complete before this call, because the buffer
    // is allocated from m_info.
    if (!texture.Allocate())
    {
        std::fprintf(stderr, "texc: '%s': the texture is too large\n", input.c_str());
        return 1;
    }
    u32 levelSize = 0;
    std::memcpy(texture.GetWritableLayer(0, 0, levelSize), pixels.data(), pixels.size());
    // Runs upwards because each level is averaged from the one before it. Without --mips there is
    // one level and the loop does nothing. A 512 x 256 texture with --mips has ten levels, so mip
    // goes from 1 to 9.
    for (u32 mip = 1; mip < texture.m_info.mipmaps; ++mip)
    {
        BoxFilterLevel(texture, mip, bytesPerTexel);
    }

    // The host file system writes to a temporary file that replaces OUTPUT only when Close succeeds.
    File file(output.c_str(), File::WRITE | File::CREATE | File::TRUNCATE);
    const bool written = file.Open() && WriteTex3Data(file, texture);
    const bool committed = file.Close();
    if (!written || !committed)
    {
        std::fprintf(stderr, "texc: cannot write '%s'\n", output.c_str());
        return 1;
    }
    return 0;
}

bool ReadWholeFile(const std::string& path, std::vector<u8>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    // Binary mode and stream buffer iterators bring in every byte unchanged, white space and line
    // ends included. An empty file gives an empty vector and counts as read.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && bytes.size() <= 0xFFFFFFFFu;
}

const char* TypeName(TextureInfo::TextureType type)
{
    switch (type)
    {
    case TextureInfo::TT_2D:
        return "2D";
    case TextureInfo::TT_3D:
        return "3D";
    case TextureInfo::TT_CUBE:
        return "cube";
    default:
        return "unknown";
    }
}

int PrintInfo(const std::string& path)
{
    std::vector<u8> bytes;
    if (!ReadWholeFile(path, bytes))
    {
        std::fprintf(stderr, "texc: cannot read '%s'\n", path.c_str());
        return 1;
    }
    // Pairs a format's printed name with its reader, so that one loop can try them in turn.
    struct Reader
    {
        const char* name;
        TextureData* (*read)(const u8*, u32);
    };
    // The loader's order, so that the format named is the one the engine would take.
    const Reader readers[] = {
        {"Tex3", &ReadTex3}, {"DDS", &ReadDds}, {"Tex2", &ReadTex2}, {"Tex1", &ReadTex1}};
    for (const Reader& reader : readers)
    {
        // A reader that does not accept the bytes returns null and the next one is tried. The
        // first that accepts them ends the search, and the unique_ptr frees its result when the
        // function returns.
        std::unique_ptr<TextureData> texture(reader.read(bytes.data(), u32(bytes.size())));
        if (!texture)
        {
            continue;
        }
        const TextureInfo& info = texture->m_info;
        std::printf("%s: %s texture file\n", path.c_str(), reader.name);
        std::printf("Type : %s, %u x %u texels, %u layers, %u mip levels, picture %u x %u\n",
                    TypeName(info.type), u32(info.width), u32(info.height), u32(info.layers),
                    u32(info.mipmaps), info.imageWidth, info.imageHeight);
        char dump[TextureInfo::kFormatTextCapacity];
        TextureInfo::FormatToString(&info.format, dump, sizeof(dump));
        // The format text is printed character by character to leave out its carriage returns, so
        // the output has plain line ends.
        for (const char* c = dump; *c != '\0'; ++c)
        {
            if (*c != '\r')
            {
                std::putchar(*c);
            }
        }
        for (u32 layer = 0; layer < info.layers; ++layer)
        {
            for (u32 mip = 0; mip < info.mipmaps; ++mip)
            {
                u32 size = 0;
                texture->GetLayer(layer, mip, size);
                // The sizes are halved per level and held at 1: level 7 of a 256 x 64 texture is 2
                // x 1. The byte count is the one GetLayer reports, not one computed from the size.
                std::printf("Level layer %u mip %u : %u x %u, %u bytes\n", layer, mip,
                            std::max(1u, u32(info.width) >> mip), std::max(1u, u32(info.height) >> mip),
                            size);
            }
        }
        return 0;
    }
    std::fprintf(stderr, "texc: '%s' is not a texture file the engine reads (Tex3, DDS, Tex2, Tex1)\n",
                 path.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help")
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--rgb")
        {
            options.rgb = true;
        }
        else if (arg == "--mips")
        {
            options.mips = true;
        }
        else if (arg == "--pot")
        {
            options.pot = true;
        }
        else if (arg == "--pot-pad")
        {
            options.potPad = true;
        }
        else if (arg == "--size")
        {
            unsigned width = 0;
            unsigned height = 0;
            char tail = 0;
            // The extra %c catches trailing text: "512x256" converts two items and passes,
            // "512x256px" converts three and "512" only one, and both are refused. The argc test
            // stands first so that a missing value is never handed to sscanf.
            if (i + 1 >= argc || std::sscanf(argv[i + 1], "%ux%u%c", &width, &height, &tail) != 2 || width == 0 ||
                height == 0 || width > VectorImageRenderer::kMaxImageSize ||
                height > VectorImageRenderer::kMaxImageSize)
            {
                std::fprintf(stderr, "texc: --size takes WxH, each 1 to %u\n\n%s", VectorImageRenderer::kMaxImageSize,
                             kUsage);
                return 2;
            }
            options.svgWidth = width;
            options.svgHeight = height;
            // Steps over the value, which would otherwise be taken as a path in the next round.
            ++i;
        }
        else if (arg == "--info")
        {
            options.info = true;
        }
        else if (arg.size() > 1 && arg[0] == '-')
        {
            std::fprintf(stderr, "texc: unknown option '%s'\n\n%s", arg.c_str(), kUsage);
            return 2;
        }
        else
        {
            options.paths.push_back(arg);
        }
    }
    // Keeps the engine's own reports (a reader's complaint about a damaged file) off standard output.
    ToolCommon::ErrorOnlySink sink;
    SetDebugOutputSink(&sink);
    if (options.info)
    {
        if (options.paths.size() != 1)
        {
            std::fprintf(stderr, "texc: --info takes one FILE\n\n%s", kUsage);
            return 2;
        }
        // Returns before any file system is mounted, since PrintInfo reads through a standard
        // stream.
        return PrintInfo(options.paths[0]);
    }
    if (options.paths.size() != 2)
    {
        std::fprintf(stderr, "texc: expected an INPUT.png or INPUT.svg and an OUTPUT.tex\n\n%s", kUsage);
        return 2;
    }
    if (options.pot && options.potPad)
    {
        std::fprintf(stderr, "texc: --pot and --pot-pad exclude each other\n\n%s", kUsage);
        return 2;
    }
    // Convert writes its output through the engine's File, which needs a mounted file system. The
    // inputs do not depend on this mount when they are read through ReadWholeFile.
    FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(nullptr, false), HashStringNoCase("base"), 0);
    const int status = Convert(options);
    // Reached whether Convert succeeded or not, because it reports failure through its return
    // value only.
    FileSystemManager::GetInstance()->UnmountAll();
    return status;
}
