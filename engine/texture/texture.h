// The engine's reference-counted image that everything draws with: its description and the operations each
// platform's texture supplies (bind for drawing, release and rebuild the graphics object).
#pragma once

#include "engine/resources/gles2contextlistener.h"
#include "engine/texture/textureinfo.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
class TextureSource;

// Held through SmartPtr<Texture> (or SmartPtr<Texture2D>). Every texture is a GL context listener from
// construction to destruction: it drops its graphics object when the context is lost and rebuilds it from
// its source when a new one is ready. The pixels stay in the texture's source; the texture keeps none.
// Main thread only (the reference count alone is thread-safe).
class Texture : public GLES2ContextListener, public ReferenceCountedInterface
{
public:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;

    // Makes this the texture that drawing uses (at most one is set at a time); uploads first if needed.
    virtual void Set() = 0;
    // Ends that use. The argument is ignored (drawing code passes 1, or a bool).
    virtual void Unset(u32 unused = 1) = 0;
    // The hash of the texture's file name; 0 when it has none.
    virtual u32 GetNameHash() const = 0;
    virtual AsciiString Describe() const;
    // The graphics-API object name; 0 when there is none.
    virtual u32 GetGLName() const = 0;
    // Deletes the graphics object (nothing in this class).
    virtual void ReleaseGL();
    // Builds the graphics object from the source (nothing in this class).
    virtual void Upload();

    // The GL texture name to bind; 0 when there is none.
    u32 GetGLTextureName() const { return GetGLName(); }
    // The description of the uploaded image, with its alpha flag. Before the first upload: a 1 x 1 picture
    // with alpha.
    const TextureDescription& GetInfo() const { return m_info; }

protected:
    Texture() = default;

    TextureDescription m_info;
};

// A texture for the pixels of source: a 2D texture for 2D data, with fitMode passed on (0 pads, 1 scales the
// picture into a power-of-two texture). Null for a null source; null after a panic when the source cannot be
// locked or describes a volume, a cube map or an unknown kind.
SmartPtr<Texture> CreateTexture(SmartPtr<TextureSource> source, u32 fitMode);
} // namespace Vellum
