// Reading PNG pictures for the data tools.
#include "tools/common/pngfile.h"

#include <png.h>

#include <cstring>

namespace ToolCommon
{
bool ReadPngRgba(const std::string& path, uint32_t& width, uint32_t& height, std::vector<uint8_t>& pixels,
                 std::string& error)
{
    // libpng's simplified reader needs the struct zeroed and its version set before the begin
    // call.
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
    {
        error = image.message;
        return false;
    }
    // Set between begin and finish, this makes libpng convert grey, palette or 16-bit sources to
    // four bytes a texel.
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > 0xFFFF || image.height > 0xFFFF)
    {
        // Begin succeeded but finish will not run, so the read state is released here.
        png_image_free(&image);
        error = "a texture is 1 to 65535 texels wide and high, the picture is " +
                std::to_string(image.width) + " x " + std::to_string(image.height);
        return false;
    }
    pixels.resize(PNG_IMAGE_SIZE(image));
    // Stride 0 packs the rows without padding: 3 x 2 texels fill 24 bytes.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    // Written only on success, whereas a failed decode leaves pixels already resized.
    width = image.width;
    height = image.height;
    return true;
}
} // namespace ToolCommon
