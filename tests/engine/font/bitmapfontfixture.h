// Test fixtures for bitmap fonts: a small font made by the test (a descriptor in the text key set and the
// picture of its one page), and a temporary data folder mounted for the engine's file layer.
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/font/font.h"
#include "engine/types/stringhash.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace VellumTest
{
// The test font: lines 20 pixels high on a 128 x 64 page. Every letter is an 8 x 16 cell placed with
// xoffset 1, yoffset 2 and xadvance 10 (in line heights: 0.4 x 0.8, 0.05, 0.1 and 0.5); the space has no
// image and advances 10. Cell i lies at (10 (i % 12), 20 (i / 12)).
constexpr int kLineHeight = 20;
constexpr int kPageWidth = 128;
constexpr int kPageHeight = 64;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
// The letters with cells, in cell order: a to z, '<', '>', '/', U+00E9 and U+012C (beyond the id table).
inline std::vector<int> BitmapLetterIds()
{
    std::vector<int> ids;
    for (int c = 'a'; c <= 'z'; ++c)
    {
        ids.push_back(c);
    }
    for (int c : {int('<'), int('>'), int('/'), 0xE9, 0x12C})
    {
        ids.push_back(c);
    }
    return ids;
}
inline int CellX(int cell)
{
    return 10 * (cell % 12);
}
inline int CellY(int cell)
{
    return 20 * (cell / 12);
}
// The letter 'h' has only its top half opaque, so a picture drawn upside down shows.
constexpr int kHalfLetter = 'h';

// The descriptor, lines ended by lineEnd, with the page file named pageFile.
inline std::string BitmapDescriptor(const std::string& pageFile = "bmfonts/test_0.png",
                                    const std::string& lineEnd = "\r\n")
{
    const std::vector<int> ids = BitmapLetterIds();
    std::string text;
    text +=
        "info face=\"Test Sans\" size=20 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
        "padding=0,0,0,0 spacing=1,1" +
        lineEnd;
    text += "common lineHeight=20 base=16 scaleW=128 scaleH=64 pages=1 packed=0" + lineEnd;
    text += "page id=0 file=\"" + pageFile + "\"" + lineEnd;
    text += "chars count=" + std::to_string(ids.size() + 1) + lineEnd;
    text +=
        "char id=32   x=0   y=0   width=0   height=0   xoffset=0  yoffset=0  xadvance=10  page=0  chnl=15" +
        lineEnd;
    for (size_t cell = 0; cell < ids.size(); ++cell)
    {
        text += "char id=" + std::to_string(ids[cell]) + " x=" + std::to_string(CellX(int(cell))) +
                " y=" + std::to_string(CellY(int(cell))) +
                " width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15" + lineEnd;
    }
    text += "kernings count=2" + lineEnd;
    text += "kerning first=97 second=98 amount=-1" + lineEnd;
    text += "kerning first=98 second=99 amount=-2" + lineEnd;
    return text;
}

// The page picture, rows top first, RGBA: white cells, transparent elsewhere; 'h' has only its top half.
inline std::vector<Vellum::u8> BitmapPagePicture()
{
    std::vector<Vellum::u8> rgba(size_t(kPageWidth) * kPageHeight * 4, 0);
    const std::vector<int> ids = BitmapLetterIds();
    for (size_t cell = 0; cell < ids.size(); ++cell)
    {
        const int rows = ids[cell] == kHalfLetter ? kCellHeight / 2 : kCellHeight;
        for (int y = 0; y < rows; ++y)
        {
            for (int x = 0; x < kCellWidth; ++x)
            {
                Vellum::u8* texel =
                    &rgba[(size_t(CellY(int(cell)) + y) * kPageWidth + size_t(CellX(int(cell)) + x)) * 4];
                texel[0] = texel[1] = texel[2] = texel[3] = 255;
            }
        }
    }
    return rgba;
}

// A temporary folder with a "bmfonts" folder, mounted at priority 10 while the test runs.
class BitmapFontFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fresh folder of its own, whatever earlier runs left in the temporary folder.
        m_temp.emplace();
        m_folder = m_temp->Path();
        std::filesystem::create_directories(m_folder / "bmfonts");
        Vellum::FileSystemManager::GetInstance()->Mount(
            Vellum::CreateHostFileSystem(m_folder.string().c_str(), true), MountId(), 10);
    }
    void TearDown() override
    {
        Vellum::FileSystemManager::GetInstance()->Unmount(MountId());
        m_temp.reset();
    }

    static Vellum::u32 MountId() { return Vellum::HashStringNoCase("bitmapfonttests"); }

    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream out(m_folder / name, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }

    std::optional<TempFolder> m_temp;
    std::filesystem::path m_folder;
};
} // namespace VellumTest
