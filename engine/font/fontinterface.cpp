// The font manager: FreeType's lifetime, the font table, the glyph atlas and its key table, and reloads.
#include "engine/font/fontinterface.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/file/pathutil.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/iglyphuser.h"
#include "engine/threading/scopedcriticalsection.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace Vellum
{
namespace
{
// Fonts, their FreeType library and the atlas of rendered glyphs live and end together here. Init
// makes the atlas and starts FreeType, LoadFont fills the font table, FindGlyph and AddGlyph serve
// images by key, and UpdateAtlas brings the textures up to date. The key table points into the
// atlas, so both are emptied under the glyph lock and the generation counter moves with them.
// Several methods take a lock their caller already holds, which relies on the critical sections
// being re-entrant.
std::atomic<u32> g_atlasGeneration{1};

void MoveAtlasGeneration()
{
    // Release pairs with the acquire load in GetAtlasGeneration: a thread that reads the new
    // number also sees the writes made before it. The counter is shared by all managers, so
    // emptying one manager's table moves it for the others too.
    g_atlasGeneration.fetch_add(1, std::memory_order_release);
}
} // namespace

FontInterface& FontInterface::GetInstance()
{
    static FontInterface s_instance;
    return s_instance;
}

FontInterface::FontInterface() : m_unloadedFont(std::make_unique<FontCacheObjectTTF>("", nullptr)) {}

FontInterface::~FontInterface()
{
    // Shutdown destroys the table's fonts first, so the loop below deals with fonts that someone
    // else still owns.
    Shutdown();
    for (FontCacheObjectTTF* font : m_liveFonts)
    {
        font->ReleaseFace(true);
    }
    m_liveFonts.clear();
}

void FontInterface::AttachFont(FontCacheObjectTTF* font)
{
    m_liveFonts.push_back(font);
}

void FontInterface::DetachFont(FontCacheObjectTTF* font)
{
    std::vector<FontCacheObjectTTF*>::iterator found =
        std::find(m_liveFonts.begin(), m_liveFonts.end(), font);
    if (found != m_liveFonts.end())
    {
        m_liveFonts.erase(found);
    }
}

void FontInterface::SetLastError(const char* text)
{
    if (text == nullptr)
    {
        m_lastError[0] = 0;
        return;
    }
    std::strncpy(m_lastError, text, sizeof(m_lastError) - 1);
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand;
    // longer texts are cut to 255 characters.
    m_lastError[sizeof(m_lastError) - 1] = 0;
}

bool FontInterface::Init(float scale, float sizeMultiplier, s32 atlasFormat, bool discardAtlasPixels)
{
    // The format and the discard flag must be stored before RecreateAtlas, which builds the atlas
    // from them.
    m_atlasFormat = atlasFormat;
    m_discardAtlasPixels = discardAtlasPixels;
    RecreateAtlas();
    // The multiplier stays at 1 if FreeType fails to start; the requested value is taken only on
    // success.
    m_sizeMultiplier = 1.0f;

    ScopedCriticalSection manager(m_lock);
    // Starts at 0 so that a second Init, which skips FT_Init_FreeType, counts as a success.
    FT_Error error = 0;
    {
        ScopedCriticalSection freeType(m_freeTypeLock);
        // A second Init keeps the library it already has.
        if (m_library == nullptr)
        {
            FT_Library library = nullptr;
            error = FT_Init_FreeType(&library);
            m_library = error == 0 ? library : nullptr;
        }
    }
    if (error != 0)
    {
        SetLastError("Freetype failed to initialize");
        return false;
    }
    m_initialised = true;
    m_scale = scale;
    m_sizeMultiplier = sizeMultiplier;
    return true;
}

FontCacheObjectTTF* FontInterface::LoadFont(const AsciiString& path)
{
    const AsciiString normalised = NormalisePath(path);
    FontTable::iterator found = m_fonts.find(normalised);
    if (found != m_fonts.end())
    {
        return found->second.get();
    }
    DEBUG_LOG_DETAIL("FontInterface::LoadFont> Loading font: %s", normalised.c_str());
    std::unique_ptr<FontCacheObjectTTF> font(new (std::nothrow)
                                                 FontCacheObjectTTF(normalised.c_str(), this, 256, 256));
    DEBUG_ASSERT_MSG(font, "Could not load font %s", normalised.c_str());
    if (!font)
    {
        // Nothing is kept, so a later call tries again; the caller still gets a font, one that is never
        // valid.
        return m_unloadedFont.get();
    }
    DEBUG_ASSERT_MSG(font->IsLoaded(), "Could not load font %s", normalised.c_str());
    // The plain pointer is taken before the move, which leaves the unique_ptr empty.
    FontCacheObjectTTF* result = font.get();
    m_fonts.emplace(normalised, std::move(font));
    return result;
}

bool FontInterface::FontExists(const AsciiString& path) const
{
    const AsciiString normalised = NormalisePath(path);
    return m_fonts.find(normalised) != m_fonts.end() || File::Exists(normalised.c_str());
}

void FontInterface::SetScale(float scale)
{
    if (scale == m_scale)
    {
        return;
    }
    m_scale = scale;
    // Each font gets the new scale before the reload, so glyph users and FontsReloaded listeners
    // that ask for glyphs again find it in place.
    for (FontTable::value_type& entry : m_fonts)
    {
        entry.second->SetScale(scale);
    }
    ReloadAllFonts();
}

void FontInterface::ReloadAllFonts()
{
    ScopedCriticalSection manager(m_lock);
    // Before Init there is no atlas, and a reload does not create one.
    if (m_atlas)
    {
        RecreateAtlas();
    }
    for (FontCacheObjectTTF* font : m_liveFonts)
    {
        font->ForgetMetrics();
    }
    // InvalidateGlyphs must not register or unregister a user: changing the vector would break
    // this loop.
    for (IGlyphUser* user : m_bakedStrings)
    {
        user->InvalidateGlyphs();
    }
    DEBUG_LOG_DETAIL("FontInterface::ReloadAllFonts> %d BakedStringTTF's Allocated.", s32(m_bakedStrings.size()));
    m_fontsReloaded();
}

void FontInterface::RecreateAtlas()
{
    ScopedCriticalSection manager(m_lock);
    ScopedCriticalSection glyphs(m_glyphLock);
    // The glyph lock is held over the whole swap, so FindGlyph cannot return a record of the atlas
    // being dropped.
    m_glyphs.clear();
    MoveAtlasGeneration();
    // The manager lets go of the old atlas before the new one is built, so it does not hold two at
    // once.
    m_atlas = SmartPtr<TextureAtlas>();
    m_atlas = MakeSmartPtr(
        new TextureAtlas(m_atlasWidth, m_atlasHeight, 1, u32(m_atlasFormat), m_discardAtlasPixels));
    m_atlasTexturesStale = false;
}

void FontInterface::UpdateAtlas()
{
    ScopedCriticalSection manager(m_lock);
    // While updates are suspended the stale flag stays set, so a context change in that time is
    // handled by the first update after resuming.
    if (!m_atlas || m_atlasUpdatesSuspended)
    {
        return;
    }
    if (m_atlasTexturesStale)
    {
        m_atlasTexturesStale = false;
        // Textures of the former context are dropped before UpdateTextures, which then uploads the
        // pages afresh.
        m_atlas->ReleaseTextures();
    }
    m_atlas->UpdateTextures();
}

void FontInterface::InvalidateAtlasTextures()
{
    ScopedCriticalSection manager(m_lock);
    if (m_atlas)
    {
        m_atlas->ReleaseTextures();
    }
}

void FontInterface::OnContextLost(DisplayManager*)
{
    m_atlasTexturesStale = true;
}

void FontInterface::OnContextRestored(DisplayManager*)
{
    // Set again although the loss already set it, because an UpdateAtlas between the two events
    // would have cleared it.
    m_atlasTexturesStale = true;
}

void FontInterface::RegisterBakedString(IGlyphUser* user)
{
    ScopedCriticalSection manager(m_lock);
    m_bakedStrings.push_back(user);
}

void FontInterface::UnregisterBakedString(IGlyphUser* user)
{
    ScopedCriticalSection manager(m_lock);
    std::vector<IGlyphUser*>::iterator found = std::find(m_bakedStrings.begin(), m_bakedStrings.end(), user);
    if (found != m_bakedStrings.end())
    {
        m_bakedStrings.erase(found);
    }
}

u8* FontInterface::GetPixelBuffer(u32 bytes)
{
    ScopedCriticalSection freeType(m_freeTypeLock);
    // A large enough buffer is reused: after a request for 900 bytes, one for 400 returns the same
    // buffer and the size stays 900.
    if (m_pixelBufferSize < bytes)
    {
        m_pixelBuffer.reset();
        // The size drops to 0 with the old buffer, so a failed allocation leaves null and 0
        // together and the next request tries again.
        m_pixelBufferSize = 0;
        m_pixelBuffer.reset(new (std::nothrow) u8[bytes]);
        DEBUG_ASSERT(m_pixelBuffer);
        if (m_pixelBuffer)
        {
            m_pixelBufferSize = bytes;
        }
    }
    return m_pixelBuffer.get();
}

u32 FontInterface::GetAtlasGeneration()
{
    return g_atlasGeneration.load(std::memory_order_acquire);
}

TextureAtlasRec* FontInterface::FindGlyph(const GlyphKey& key)
{
    ScopedCriticalSection glyphs(m_glyphLock);
    const auto found = m_glyphs.find(key);
    return found != m_glyphs.end() ? found->second : nullptr;
}

TextureAtlasRec* FontInterface::AddGlyph(const GlyphKey& key, const u8* pixels, s32 width, s32 height,
                                         const Vector2& advance, const Vector2& margins)
{
    ScopedCriticalSection glyphs(m_glyphLock);
    if (!m_atlas)
    {
        return nullptr;
    }
    // The lookup is repeated under the lock that covers the insertion, so two threads that both
    // missed in FindGlyph cannot store the same key twice.
    const auto found = m_glyphs.find(key);
    if (found != m_glyphs.end())
    {
        return found->second;
    }
    TextureAtlasRec::HashType serial;
    std::memcpy(serial.bytes, &m_nextGlyphSerial, sizeof(m_nextGlyphSerial));
    TextureAtlasRec* record = m_atlas->Add(pixels, width, height, serial);
    if (record != nullptr)
    {
        record->m_userA = advance;
        record->m_userB = margins;
        // A serial is used up only by a stored image: after glyphs 1 and 2, a refused image leaves
        // 3 for the next one. It does not restart with a new atlas.
        ++m_nextGlyphSerial;
        m_glyphs.emplace(key, record);
    }
    return record;
}

void FontInterface::Shutdown()
{
    if (!m_initialised)
    {
        // Fonts asked for while the manager was down never loaded: they go too, so that the next start
        // loads them instead of handing out the failed ones.
        ScopedCriticalSection manager(m_lock);
        m_fonts.clear();
        return;
    }
    ScopedCriticalSection manager(m_lock);
    {
        // This inner scope gives the glyph lock back before the FreeType lock is taken below, as
        // the lock order demands.
        ScopedCriticalSection glyphs(m_glyphLock);
        m_glyphs.clear();
        MoveAtlasGeneration();
        m_atlas = SmartPtr<TextureAtlas>();
    }
    // The table's fonts must go before FT_Done_FreeType, which destroys the library together with
    // any face still open in it.
    m_fonts.clear();
    if (m_library != nullptr)
    {
        ScopedCriticalSection freeType(m_freeTypeLock);
        // Fonts their creators still hold lose their faces now, while FreeType can still release them.
        for (FontCacheObjectTTF* font : m_liveFonts)
        {
            font->ReleaseFace(false);
        }
        FT_Done_FreeType(m_library);
        m_library = nullptr;
    }
    m_initialised = false;
    m_pixelBuffer.reset();
    m_pixelBufferSize = 0;
    // A user that unregisters after this is simply not found, which UnregisterBakedString accepts.
    m_bakedStrings.clear();
}
} // namespace Vellum
