// What the font manager needs of an object that holds glyphs from the shared glyph atlas (every baked
// string): a way to drop them when the atlas is recreated.
#pragma once

namespace Vellum
{
// Registered with FontInterface::RegisterBakedString for its whole life and unregistered before it is
// destroyed; the manager only references it.
class IGlyphUser
{
public:
    // The atlas is being recreated (a new glyph scale): drop every glyph, record and surface taken from it
    // and make the fonts in use forget their current size (FontCacheObjectTTF::InvalidateSize), so that the
    // next build renders the glyphs anew. Called under the manager's lock.
    virtual void InvalidateGlyphs() = 0;

protected:
    ~IGlyphUser() = default;
};
} // namespace Vellum
