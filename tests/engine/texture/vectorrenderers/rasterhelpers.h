// Test helpers for rasterised vector images: render SVG text with the engine, render it with rsvg-convert,
// read and write PNG pictures, and compare two images.
#pragma once

#include "engine/texture/vectorrenderers/aggimagesource.h"
#include "engine/texture/vectorrenderers/svgparser.h"

#include <png.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace VectorImageTest
{
// Straight-alpha pixels, four bytes each, rows top first.
struct Image
{
    Vellum::u32 width = 0;
    Vellum::u32 height = 0;
    std::vector<Vellum::u8> bytes; // B, G, R, A from the engine; R, G, B, A from PNG files (see channel order)
    bool bgra = true;

    // Channel c (0 red, 1 green, 2 blue, 3 alpha) of pixel (x, y).
    int At(Vellum::u32 x, Vellum::u32 y, int c) const
    {
        static const int kFromBgra[4] = {2, 1, 0, 3};
        const int index = bgra ? kFromBgra[c] : c;
        return bytes[(size_t(y) * width + x) * 4 + size_t(index)];
    }
};

// What the engine's renderer makes of data at that size (identity placement); an empty image when the text is
// not an SVG document.
inline Image RenderWithEngine(const std::string& text, Vellum::u32 width, Vellum::u32 height,
                              const Matrix32& placement = Matrix32::Identity())
{
    using namespace Vellum;
    Image image;
    std::unique_ptr<VectorImageDOM::Document> document =
        SVGParser::ParseSVGText(text.c_str(), u32(text.size()), "test.svg");
    if (document == nullptr)
        return image;
    SmartPtr<AggImageSource> source = MakeSmartPtr(new AggImageSource());
    source->SetDocument(document.release(), true);
    RenderParams params;
    params.width = width;
    params.height = height;
    params.placement = placement;
    TextureData* data = source->Render(params);
    image.width = data->m_info.width;
    image.height = data->m_info.height;
    u32 size = 0;
    const u8* bytes = data->GetLayer(0, 0, size);
    if (bytes != nullptr)
        image.bytes.assign(bytes, bytes + size);
    source->ReleaseLayerData(data);
    return image;
}

inline bool ReadPng(const std::filesystem::path& path, Image& image)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    image.width = png.width;
    image.height = png.height;
    image.bgra = false;
    image.bytes.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.bytes.data(), 0, nullptr) != 0;
}

inline bool WritePng(const std::filesystem::path& path, Vellum::u32 width, Vellum::u32 height,
                     const std::vector<Vellum::u8>& rgba)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

// rsvg-convert's picture of the SVG text at width x height; empty when the program is missing or fails.
inline Image RenderWithRsvg(const std::string& text, Vellum::u32 width, Vellum::u32 height,
                            const std::filesystem::path& folder, const std::string& name)
{
    Image image;
    const std::filesystem::path svg = folder / (name + ".svg");
    const std::filesystem::path png = folder / (name + ".png");
    std::ofstream(svg, std::ios::binary) << text;
    const std::string command = "rsvg-convert -w " + std::to_string(width) + " -h " + std::to_string(height) +
                                " -o '" + png.string() + "' '" + svg.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0 || !ReadPng(png, image))
        image = Image();
    return image;
}

// The colour channels premultiplied by alpha, and alpha, so that hidden colours of transparent pixels count
// for nothing; 0 to 255.
inline void Premultiplied(const Image& image, Vellum::u32 x, Vellum::u32 y, double (&out)[4])
{
    const double alpha = image.At(x, y, 3);
    for (int c = 0; c < 3; ++c)
        out[c] = image.At(x, y, c) * alpha / 255.0;
    out[3] = alpha;
}

// Peak signal-to-noise ratio in dB over the premultiplied channels of two images of the same size; 99 for
// identical images, 0 when the sizes differ.
inline double Psnr(const Image& a, const Image& b)
{
    if (a.width != b.width || a.height != b.height || a.width == 0 || a.height == 0)
        return 0.0;
    double sum = 0.0;
    for (Vellum::u32 y = 0; y < a.height; ++y)
        for (Vellum::u32 x = 0; x < a.width; ++x)
        {
            double pa[4];
            double pb[4];
            Premultiplied(a, x, y, pa);
            Premultiplied(b, x, y, pb);
            for (int c = 0; c < 4; ++c)
                sum += (pa[c] - pb[c]) * (pa[c] - pb[c]);
        }
    const double mse = sum / (double(a.width) * a.height * 4.0);
    return mse == 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// a | b | the difference (premultiplied, times 4) side by side, as a PNG picture.
inline bool WriteComparison(const std::filesystem::path& path, const Image& a, const Image& b)
{
    const Vellum::u32 w = a.width;
    const Vellum::u32 h = a.height;
    std::vector<Vellum::u8> rgba(size_t(w) * 3 * h * 4, 0);
    for (Vellum::u32 y = 0; y < h; ++y)
        for (Vellum::u32 x = 0; x < w; ++x)
        {
            double pa[4];
            double pb[4];
            Premultiplied(a, x, y, pa);
            Premultiplied(b, x, y, pb);
            for (int c = 0; c < 4; ++c)
            {
                rgba[(size_t(y) * w * 3 + x) * 4 + c] = Vellum::u8(a.At(x, y, c));
                rgba[(size_t(y) * w * 3 + w + x) * 4 + c] = Vellum::u8(b.At(x, y, c));
                const double d = std::fabs(pa[c] - pb[c]) * 4.0;
                rgba[(size_t(y) * w * 3 + 2 * w + x) * 4 + c] = c == 3 ? 255 : Vellum::u8(d > 255.0 ? 255.0 : d);
            }
        }
    return WritePng(path, w * 3, h, rgba);
}
} // namespace VectorImageTest
