// A texture source that serves the pixels of one source (the primary) while reporting the image size of
// another (the override) or a size of its own: a variant file stands in for a texture whose callers size
// sprites by the plain file's picture.
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
// Passes the primary's change events on as its own, and the override's whole-source events. Every Lock makes
// a new data object holding a lock on the primary; Unlock deletes it. Main thread only.
class TextureSourceProxy : public TextureSource
{
public:
    TextureSourceProxy() = default;
    TextureSourceProxy(SmartPtr<TextureSource> primary, SmartPtr<TextureSource> override);
    TextureSourceProxy(SmartPtr<TextureSource> primary, u16 apparentWidth, u16 apparentHeight);
    ~TextureSourceProxy() override;

    // Listens to the new primary and reports a whole-region change when there is one.
    void SetPrimary(SmartPtr<TextureSource> source);
    // The source whose imageWidth and imageHeight are reported (null: the apparent size); fires a
    // whole-source change when there is a primary.
    void SetOverride(SmartPtr<TextureSource> source);
    // The size reported when there is no override; drops the override.
    void SetApparentSize(u16 width, u16 height);

    // The primary's data under a description whose picture size is the override's (or the apparent size);
    // null without a primary or when it cannot be locked.
    TextureData* Lock() override;
    // Deletes what Lock returned, releasing its lock on the primary.
    void Unlock(TextureData* data) override;
    // The primary's, 0 without one.
    u32 GetNameHash() const override;
    // The primary's, empty without one.
    AsciiString GetFileName() const override;
    AsciiString Describe() const override;

private:
    class ProxyData;

    void OnPrimaryChanged();
    void OnPrimaryRegionChanged(VellumRectangleT<s32> region);
    void OnOverrideChanged();

    SmartPtr<TextureSource> m_primary;
    SmartPtr<TextureSource> m_override; // may be null
    u16 m_apparentWidth = 0;
    u16 m_apparentHeight = 0;
};
} // namespace Vellum
