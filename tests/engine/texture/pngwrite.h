// Test helper: writes RGBA pictures as PNG files with libpng, for the tests of the tools that read them.
#pragma once

#include "engine/types/basictypes.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace VellumTest
{
// width x height texels of 8-bit R, G, B, A, rows top first. False when the file cannot be written.
inline bool WritePng(const std::filesystem::path& path, Vellum::u32 width, Vellum::u32 height,
                     const std::vector<Vellum::u8>& rgba)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}
} // namespace VellumTest
