// The common part of the sources that present another source's image at a fitted size (normally the next
// power of two): choosing the size, handing the source's own data through when it already fits, and building
// the fitted levels in a new buffer otherwise.
#pragma once

#include "engine/texture/utils/texturedatabuffer.h"
#include "engine/texture/utils/texturesourcelocktracking.h"

namespace Vellum
{
enum ResizeMethod : u32
{
    RM_NEXT_POW2 = 0,     // width and height each rounded up to a power of two
    RM_PREVIOUS_POW2 = 1, // each rounded down to a power of two
    RM_SPECIFIED = 2,     // the size given to the constructor
};

// The wrapped source is referenced for the lifetime of this one. Main thread only.
class TextureFittingSource : public TextureSourceLockTracking
{
public:
    // n rounded up to a power of two in 32 bits: 0 gives 0, 1 gives 1, 5 gives 8, 100 gives 128.
    static u32 RoundUpToPowerOfTwo(u32 n);
    // n rounded down to a power of two: 0 gives 1, 1 gives 1, 5 gives 4, 60 gives 32.
    static u32 RoundDownToPowerOfTwo(u32 n);

    u32 GetNameHash() const override { return 0; }
    // True when the last lock handed out the wrapped source's own data.
    bool IsPassingThrough() const { return m_passThrough; }

protected:
    TextureFittingSource(SmartPtr<TextureSource> source, ResizeMethod method, u32 width, u32 height);

    // Locks the source; hands its data out when it already has the target size, otherwise builds a buffer of
    // the target size (block-compressed data decoded first) and fills every layer and mip level with
    // FitLevel. Null when the source cannot be locked or a level cannot be fitted.
    TextureData* LockData() override;
    void UnlockData(TextureData* data) override;

    // Fills the dw x dh level dst (dstSize bytes) from the sw x sh level src (srcSize bytes, at least
    // sw x sh texels), both of the format's whole-byte texels. False when the level cannot be fitted.
    virtual bool FitLevel(const TexturePixelFormat& format, const u8* src, u32 srcSize, u32 sw, u32 sh,
                          u8* dst, u32 dstSize, u32 dw, u32 dh) = 0;
    // Adjusts the fitted buffer's description (source: the description of the image being fitted).
    virtual void DescribeFitted(const TextureInfo& source, TextureInfo& fitted) const;

    const SmartPtr<TextureSource>& GetSource() const { return m_source; }

private:
    void GetTargetSize(const TextureInfo& source, u32& width, u32& height) const;
    TextureDataBuffer* Fit(TextureData& source, u32 width, u32 height);

    SmartPtr<TextureSource> m_source;
    ResizeMethod m_method;
    u32 m_width;  // target width for RM_SPECIFIED, else 0
    u32 m_height; // target height for RM_SPECIFIED, else 0
    bool m_passThrough = false;
};
} // namespace Vellum
