// The image a vector image renderer hands out: one 32-bit BGRA level with straight alpha, owned by this object.
#pragma once

#include "engine/texture/texturesource.h"

#include <cstdlib>
#include <memory>

namespace Vellum
{
// Rows top to bottom without padding, pixels blue, green, red, alpha, all zero (transparent black) after Init.
class AggImageLayerData : public TextureData
{
public:
    // The description of a width x height image in that format: type 2D, one layer, one mip level.
    static TextureInfo MakeInfo(u16 width, u16 height);

    // What Init leaves in the buffer: zero, or whatever the memory held, for a renderer that writes every
    // pixel itself.
    enum class Contents
    {
        Cleared,
        Unwritten,
    };
    // Takes the description and allocates the buffer (cleared unless asked otherwise). An info that is not 32
    // bits per pixel is reported and gets no buffer.
    void Init(const TextureInfo& info, Contents contents = Contents::Cleared);
    // The one buffer and its byte count (width * height * 4); other layers or mips are reported and get the
    // same answer. Null for an empty image.
    const u8* GetLayer(u32 layer, u32 mipMap, u32& layerSize) override;
    u8* GetBuffer() { return m_buffer.get(); }
    u32 GetBufferSize() const { return m_size; }

private:
    struct FreeBuffer
    {
        void operator()(u8* buffer) const { std::free(buffer); }
    };
    std::unique_ptr<u8, FreeBuffer> m_buffer;
    u32 m_size = 0;
};
} // namespace Vellum
