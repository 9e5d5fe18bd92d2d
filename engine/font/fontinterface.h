// The font manager: owner of FreeType, of every TrueType font loaded by name, of the one glyph atlas that all
// fonts render into, and of the global text settings the baked strings read.
//
//   FontInterface& fonts = FontInterface::GetInstance();
//   fonts.Init(1.0f, 1.0f, kTextureAtlasRGBA8, false);           // at start-up
//   FontCacheObjectTTF* font = fonts.LoadFont("fontstruetype/DejaVuSans.ttf");
//   std::unique_ptr<GlyphTTF> a = font->GetGlyph('A', 24.0f, MakeNoEffect());
//   fonts.UpdateAtlas();                                         // before drawing glyphs
//   fonts.Shutdown();                                            // at exit
//
// Lock order, everywhere: the manager lock, then the FreeType lock, then a font's effect lock or the glyph
// table's (and the atlas's) lock; never the reverse. All callers are on the main thread; the locks keep
// the shared state consistent should that change.
#pragma once

#include "engine/font/glyphkey.h"
#include "engine/resources/gles2contextlistener.h"
#include "engine/texture/textureatlas.h"
#include "engine/threading/criticalsection.h"
#include "engine/types/asciistring.h"
#include "engine/types/delegates/event.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;

namespace Vellum
{
class FontCacheObjectTTF;
class IGlyphUser;

// The glyph scale is the number of display pixels per logical unit: fonts render at size x scale and report
// metrics divided by it. The manager listens for GL context changes and has every atlas page uploaded
// again at the next UpdateAtlas.
class FontInterface : public GLES2ContextListener
{
public:
    // The program's manager, made on first use; shut down at process exit.
    static FontInterface& GetInstance();

    // Uninitialised, with no atlas and no fonts. The program uses GetInstance; tests may make their own.
    FontInterface();
    // Shutdown.
    ~FontInterface() override;
    FontInterface(const FontInterface&) = delete;
    FontInterface& operator=(const FontInterface&) = delete;

    // Makes a new, empty atlas of the format code (TextureAtlasFormatCode: 0 coverage only, 1 coverage and
    // intensity, 2 RGBA), starts FreeType and takes the scale and size multiplier. False, with the last
    // error "Freetype failed to initialize", when FreeType does not start; fonts are then never valid.
    bool Init(float scale, float sizeMultiplier, s32 atlasFormat, bool discardAtlasPixels);
    // Frees the atlas, every font of the table (pointers kept from LoadFont dangle afterwards) and FreeType,
    // and forgets the registry; fonts made directly lose their faces and are no longer valid. Nothing when
    // not initialised.
    void Shutdown();
    bool IsInitialised() const { return m_library != nullptr; }

    // The font of path (normalised: "." and "x\.." folded, separators unified; letter case kept), loaded
    // and kept on first use and owned by the manager. A file that cannot be read or is not a font gives a
    // logged reason, an assertion report and an unloaded font (IsValid false), which is kept and returned
    // again without a retry. Never null.
    FontCacheObjectTTF* LoadFont(const AsciiString& path);
    // True when the normalised path is in the table, else whether a mounted file system has the file.
    bool FontExists(const AsciiString& path) const;

    // A new scale (display pixels per logical unit) goes to every font of the table and reloads them all;
    // the same scale again does nothing.
    void SetScale(float scale);
    float GetScale() const { return m_scale; }
    // Recreates the atlas, invalidates every registered glyph user in registration order, logs their count
    // and fires FontsReloaded.
    void ReloadAllFonts();
    // A new, empty atlas in place of the old one (every glyph is rendered again on request).
    void RecreateAtlas();
    // Uploads the pages that changed since their last upload (and every page after a context change);
    // nothing while updates are suspended. On the GL context's thread, before drawing glyphs.
    void UpdateAtlas();
    // Every page drops its GL texture and is uploaded again from its kept pixels at the next UpdateAtlas.
    void InvalidateAtlasTextures();
    void SuspendAtlasUpdates() { m_atlasUpdatesSuspended = true; }
    void ResumeAtlasUpdates() { m_atlasUpdatesSuspended = false; }

    // The registry of glyph users (baked strings); not owned. A pointer may be registered twice;
    // unregistering removes its first entry, and an absent pointer is ignored.
    void RegisterBakedString(IGlyphUser* user);
    void UnregisterBakedString(IGlyphUser* user);
    u32 GetBakedStringCount() const { return u32(m_bakedStrings.size()); }

    // Fired at the end of every ReloadAllFonts.
    Event0& FontsReloaded() { return m_fontsReloaded; }

    // The shared scratch buffer for rendering a glyph, at least bytes long; it only grows and its contents
    // do not survive growing. Use only while holding the FreeType lock. Null (reported) when it cannot be
    // allocated.
    u8* GetPixelBuffer(u32 bytes);
    u32 GetPixelBufferSize() const { return m_pixelBufferSize; }
    CriticalSection& GetFreeTypeLock() { return m_freeTypeLock; }
    // The FreeType library handle while initialised, else null.
    FT_LibraryRec_* GetLibrary() const { return m_library; }
    s32 GetDpi() const { return m_dpi; }
    // The id for the next font (counting from 0, never reused).
    s32 NextFontId() { return m_nextFontId++; }

    // The glyph atlas (owned; null before Init and after Shutdown).
    TextureAtlas* GetAtlas() const { return m_atlas.Get(); }
    s32 GetAtlasFormat() const { return m_atlasFormat; }
    s32 GetAtlasWidth() const { return m_atlasWidth; }
    s32 GetAtlasHeight() const { return m_atlasHeight; }
    // The atlas record of the image rendered under key, or null.
    TextureAtlasRec* FindGlyph(const GlyphKey& key);
    // Stores width x height pixels in the atlas format under key, with the glyph's advance and image margins
    // (the record's user values A and B), and returns its record; null when there is no atlas or it refuses
    // the image (larger than a page, no memory). The record is complete before another thread can find it.
    // A key already stored keeps its first image and values.
    TextureAtlasRec* AddGlyph(const GlyphKey& key, const u8* pixels, s32 width, s32 height, const Vector2& advance,
                              const Vector2& margins);
    u32 GetGlyphCount() const { return u32(m_glyphs.size()); }
    // Moves whenever a manager empties its glyph table (a new atlas, a shutdown), after which the records it
    // handed out are gone: the per-thread copies of the glyphs (GlyphImageCache) start afresh when they see
    // it move. Any thread.
    static u32 GetAtlasGeneration();

    // Every live font made with this manager joins on construction and leaves on destruction, so that a
    // shutdown can release the faces of fonts the table does not own (before FreeType ends) and a destroyed
    // manager is never reached through them.
    void AttachFont(FontCacheObjectTTF* font);
    void DetachFont(FontCacheObjectTTF* font);

    // The last error text, or null when there is none.
    const char* GetLastError() const { return m_lastError[0] != 0 ? m_lastError : nullptr; }
    void SetLastError(const char* text);

    s32 GetLetterSpacingOffset() const { return m_letterSpacingOffset; }
    void SetLetterSpacingOffset(s32 offset) { m_letterSpacingOffset = offset; }
    s32 GetDefaultLetterSpacing() const { return m_defaultLetterSpacing; }
    void SetDefaultLetterSpacing(s32 spacing) { m_defaultLetterSpacing = spacing; }
    // 1: glyph quads in one vertex order; any other value the other.
    s32 GetQuadWinding() const { return m_quadWinding; }
    void SetQuadWinding(s32 winding) { m_quadWinding = winding; }
    // 1.0, or -1.0 while the UI draws screens with y downwards.
    float GetVerticalSign() const { return m_verticalSign; }
    void SetVerticalSign(float sign) { m_verticalSign = sign; }

    // Marks the atlas textures stale; UpdateAtlas uploads them again. Textures are not dropped here:
    // listeners must not destroy other listeners while the display walks them.
    void OnContextLost(DisplayManager* displayManager) override;
    void OnContextRestored(DisplayManager* displayManager) override;

    // Read directly by the baked strings and text boxes.
    bool m_simpleVerticalCentring = false;
    float m_sizeMultiplier = 1.0f; // every requested font size is multiplied by it
    bool m_reverseLineOrder = false;

private:
    using FontTable = std::map<AsciiString, std::unique_ptr<FontCacheObjectTTF>>;

    FT_LibraryRec_* m_library = nullptr;
    s32 m_dpi = 100; // resolution passed to FreeType with every size
    float m_scale = 0.0f;
    std::vector<IGlyphUser*> m_bakedStrings; // not owned
    bool m_discardAtlasPixels = false;
    Event0 m_fontsReloaded;
    char m_lastError[256] = {};
    bool m_initialised = false;
    s32 m_atlasFormat = 1;
    s32 m_defaultLetterSpacing = 0;
    s32 m_letterSpacingOffset = 0;
    std::unique_ptr<u8[]> m_pixelBuffer;
    u32 m_pixelBufferSize = 0;
    SmartPtr<TextureAtlas> m_atlas;
    s32 m_atlasWidth = 512;
    s32 m_atlasHeight = 512;
    s32 m_nextFontId = 0;
    CriticalSection m_lock;
    CriticalSection m_freeTypeLock;
    s32 m_quadWinding = 1;
    float m_verticalSign = 1.0f;
    bool m_atlasUpdatesSuspended = false;
    bool m_atlasTexturesStale = false; // set by a context change, cleared by the next UpdateAtlas
    FontTable m_fonts;                 // by normalised path, owned
    // Returned by LoadFont when no font object can be made at all: never loaded, never valid.
    std::unique_ptr<FontCacheObjectTTF> m_unloadedFont;
    std::vector<FontCacheObjectTTF*> m_liveFonts; // not owned

    // The images of the current atlas by their full key; the atlas itself holds them under a serial number
    // of the table, so keys never collide in the atlas. Cleared with the atlas.
    CriticalSection m_glyphLock;
    std::unordered_map<GlyphKey, TextureAtlasRec*, GlyphKeyHasher> m_glyphs;
    u64 m_nextGlyphSerial = 1;
};
} // namespace Vellum
