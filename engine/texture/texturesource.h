// The providers of texture pixels: a texture never reads pixels itself, it locks its source to get the
// image's description and the bytes of each layer and mip level, and it listens to the source's change events
// to upload again.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"
#include "engine/texture/textureinfo.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/event.h"
#include "engine/types/referencecounter.h"

#include <vector>

namespace Vellum
{
// The locked pixel data of a source, owned by whoever created it (normally the source that handed it out) and
// valid until the matching Unlock.
class TextureData
{
public:
    TextureData() = default;
    virtual ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    // The first byte of a level and, through layerSize, its byte count; null when the level does not exist
    // (layer not below layers, mip level not below mipmaps). The data belongs to this object.
    virtual const u8* GetLayer(u32 layer, u32 mipMap, u32& layerSize) = 0;

    // The description of the data; its layers and mipmaps bound what GetLayer answers for.
    TextureInfo m_info;
    // The clip mesh that some texture files carry (texture coordinates, triangle indices and the number of
    // leading translucent indices); copied into the texture on upload.
    std::vector<Vector2> m_clipVertices;
    std::vector<u16> m_clipIndices;
    u32 m_clipValue = 0;
};

// A reference-counted provider of a texture's pixels, always held through SmartPtr<TextureSource>.
// Lock and Unlock pair up and nest: every successful Lock is matched by exactly one Unlock with the pointer
// it returned. Main thread only.
class TextureSource : public ReferenceCountedInterface
{
public:
    TextureSource() = default;
    ~TextureSource() override;
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // Fires m_onChanged: the whole source changed (size, format or contents).
    virtual void NotifyChanged();
    // Fires m_onRegionChanged with (left, top, right, bottom): the pixels of that rectangle changed.
    virtual void NotifyRegionChanged(s32 left, s32 top, s32 right, s32 bottom);
    // The data to read, or null when it cannot be produced (test for it).
    virtual TextureData* Lock() = 0;
    // Hands back the pointer Lock returned.
    virtual void Unlock(TextureData* data) = 0;
    // The hash of the file the pixels come from; 0 for sources that have no file.
    virtual u32 GetNameHash() const = 0;
    // The name of the file the pixels come from, whose hash GetNameHash gives; empty for sources that have
    // no file. Caches key on it, so that two names whose hashes collide stay apart.
    virtual AsciiString GetFileName() const { return AsciiString(); }
    virtual AsciiString Describe() const;

    Event0 m_onChanged;
    Event1<VellumRectangleT<s32>> m_onRegionChanged;
};
} // namespace Vellum
