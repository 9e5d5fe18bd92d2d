// Test fixtures for the font code: the Debian DejaVu fonts copied (never committed) into a temporary
// "fontstruetype" folder with a few damaged font files beside them, mounted for the engine's file layer; a
// font manager of the test's own; and FreeType's own answers for the same files to compare against.
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/texture/textureatlaspage.h"
#include "engine/types/stringhash.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/font/dejavufiles.h"
#include "tests/support/reportcapture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace VellumTest
{
inline std::vector<char> ReadHostFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteHostFile(const std::filesystem::path& path, const char* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, std::streamsize(size));
}

// The texel (x, y) of the record's image in its page buffer (the page's bytes per pixel).
inline const Vellum::u8* PageTexel(const Vellum::TextureAtlasRec& record, int x, int y)
{
    const Vellum::TextureAtlasPage& page = *record.GetPage();
    const int left = int(record.GetUV0().x * float(page.GetWidth()) + 0.5f);
    const int top = int(record.GetUV0().y * float(page.GetHeight()) + 0.5f);
    return page.GetBuffer() +
           (size_t(top + y) * page.GetWidth() + size_t(left + x)) * page.GetBytesPerPixel();
}

// The paths the mounted folder offers, as the game names them.
constexpr const char* kSans = "fontstruetype/DejaVuSans.ttf";
constexpr const char* kMono = "fontstruetype/DejaVuSansMono.ttf";
constexpr const char* kEmpty = "fontstruetype/empty.ttf";
constexpr const char* kTruncated = "fontstruetype/truncated.ttf"; // the last tenth cut off: still opens
constexpr const char* kCutShort = "fontstruetype/cutshort.ttf";   // two thirds cut off: does not open
constexpr const char* kNotAFont = "fontstruetype/notafont.ttf";
constexpr const char* kHeaderOnly = "fontstruetype/headeronly.ttf";

// A temporary data folder with fontstruetype/ (the two DejaVu fonts and the damaged files), mounted at
// priority 10 while the object lives, and a font manager initialised at the given scale with RGBA pages.
class FontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string sans = DejaVuFile("DejaVuSans.ttf");
        const std::string mono = DejaVuFile("DejaVuSansMono.ttf");
        ASSERT_FALSE(sans.empty()) << "DejaVu Sans is missing (fonts-dejavu-core, scripts/setup)";
        ASSERT_FALSE(mono.empty()) << "DejaVu Sans Mono is missing (fonts-dejavu-core, scripts/setup)";
        m_sansPath = sans;
        // A fresh folder of its own, whatever earlier runs left in the temporary folder.
        m_temp.emplace();
        m_folder = m_temp->Path();
        std::filesystem::create_directories(m_folder / "fontstruetype");
        std::filesystem::copy_file(sans, m_folder / kSans);
        std::filesystem::copy_file(mono, m_folder / kMono);
        const std::vector<char> bytes = ReadHostFile(sans);
        WriteHostFile(m_folder / kEmpty, bytes.data(), 0);
        WriteHostFile(m_folder / kTruncated, bytes.data(), bytes.size() * 9 / 10);
        WriteHostFile(m_folder / kCutShort, bytes.data(), bytes.size() / 3);
        WriteHostFile(m_folder / kHeaderOnly, bytes.data(), 64);
        const std::string text = "This is plain text, not a TrueType font.\n";
        WriteHostFile(m_folder / kNotAFont, text.data(), text.size());
        Vellum::FileSystemManager::GetInstance()->Mount(
            Vellum::CreateHostFileSystem(m_folder.string().c_str(), true), MountId(), 10);
        ASSERT_TRUE(m_fonts.Init(Scale(), 1.0f, 2, false));
    }

    void TearDown() override
    {
        m_fonts.Shutdown();
        Vellum::FileSystemManager::GetInstance()->Unmount(MountId());
        m_temp.reset();
    }

    virtual float Scale() const { return 1.0f; }
    static Vellum::u32 MountId() { return Vellum::HashStringNoCase("fonttests"); }

    // A font of the manager's table, loaded quietly.
    Vellum::FontCacheObjectTTF* Load(const char* path)
    {
        ReportCapture quiet;
        return m_fonts.LoadFont(path);
    }

    std::optional<TempFolder> m_temp;
    std::filesystem::path m_folder;
    std::string m_sansPath;
    Vellum::FontInterface m_fonts;
};

// What FreeType itself says of one glyph of a face loaded as the engine loads it (face 0, charmap (3, 1)),
// sized at size x scale points at 100 dpi and rendered.
struct FreeTypeGlyph
{
    float advanceX = 0; // trunc(advance / 64) - bitmap_left, in pixels
    float advanceY = 0; // (horiBearingY - height) / 64
    int left = 0;       // bitmap_left: the image's left edge from the glyph's origin
    int width = 0;
    int rows = 0;
    std::vector<unsigned char> coverage; // rows x width
};

class FreeTypeReference
{
public:
    explicit FreeTypeReference(const std::string& path)
    {
        FT_Init_FreeType(&m_library);
        if (FT_New_Face(m_library, path.c_str(), 0, &m_face) != 0)
        {
            m_face = nullptr;
            return;
        }
        for (FT_Int i = 0; i < m_face->num_charmaps; ++i)
        {
            if (m_face->charmaps[i]->platform_id == 3 && m_face->charmaps[i]->encoding_id == 1)
            {
                FT_Set_Charmap(m_face, m_face->charmaps[i]);
            }
        }
    }
    ~FreeTypeReference()
    {
        if (m_face != nullptr)
        {
            FT_Done_Face(m_face);
        }
        FT_Done_FreeType(m_library);
    }
    FreeTypeReference(const FreeTypeReference&) = delete;
    FreeTypeReference& operator=(const FreeTypeReference&) = delete;

    bool IsLoaded() const { return m_face != nullptr; }
    bool HasKerning() const { return m_face != nullptr && FT_HAS_KERNING(m_face); }
    bool Has(unsigned code) const { return m_face != nullptr && FT_Get_Char_Index(m_face, code) != 0; }

    FreeTypeGlyph Glyph(unsigned code, float size, float scale)
    {
        FreeTypeGlyph glyph;
        SetSize(size, scale);
        FT_Load_Glyph(m_face, FT_Get_Char_Index(m_face, code), FT_LOAD_RENDER);
        const FT_GlyphSlot slot = m_face->glyph;
        glyph.advanceX = float(std::trunc(double(slot->advance.x) / 64.0) - slot->bitmap_left);
        glyph.advanceY = float(slot->metrics.horiBearingY - slot->metrics.height) / 64.0f;
        glyph.left = slot->bitmap_left;
        glyph.width = int(slot->bitmap.width);
        glyph.rows = int(slot->bitmap.rows);
        for (int y = 0; y < glyph.rows; ++y)
        {
            for (int x = 0; x < glyph.width; ++x)
            {
                glyph.coverage.push_back(slot->bitmap.buffer[y * slot->bitmap.pitch + x]);
            }
        }
        return glyph;
    }

    // Kerning in pixels (26.6 / 64).
    float Kerning(unsigned left, unsigned right, float size, float scale)
    {
        SetSize(size, scale);
        FT_Vector kerning = {0, 0};
        FT_Get_Kerning(m_face, FT_Get_Char_Index(m_face, left), FT_Get_Char_Index(m_face, right),
                       FT_KERNING_DEFAULT, &kerning);
        return float(kerning.x) / 64.0f;
    }

private:
    void SetSize(float size, float scale)
    {
        FT_Set_Char_Size(m_face, 0, FT_F26Dot6(double(scale) * double(size) * 64.0), 0, 100);
    }

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};
} // namespace VellumTest
