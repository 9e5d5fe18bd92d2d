// PNG pictures for the command-line data tools, read through libpng as 8-bit RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ToolCommon
{
// Reads the PNG at path as 8-bit R, G, B, A texels, rows top first, into pixels. False, with the reason in
// error, when it cannot be read or decoded, or is not 1 to 65535 texels wide and high (a texture's limits).
bool ReadPngRgba(const std::string& path, uint32_t& width, uint32_t& height, std::vector<uint8_t>& pixels,
                 std::string& error);
} // namespace ToolCommon
