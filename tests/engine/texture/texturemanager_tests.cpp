// The texture cache by file name: one shared object per name while it is held, freed with its last holder,
// two textures for two names whose hashes collide, the reports for bad and missing names, a name that a
// mount change moves to another file or takes away, and the textures registered from sources and bundles. Texture files are DDS images written by ImageMagick.
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/texturemanager.h"
#include "engine/texture/uvlistcache.h"
#include "engine/types/stringhash.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/ifilesystem.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/texture/texturedraw.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::Rgba;

namespace
{
// Two names whose HashFileName values are equal (0xBC03AA5D).
const char* const kCollidingA = "textures/c175331.tex";
const char* const kCollidingB = "textures/c213062.tex";

// A 2 x 2 uncompressed DDS file of one colour ("#RRGGBB"), made by ImageMagick once per colour.
const std::vector<u8>& DdsOfColour(const std::string& colour)
{
    static std::map<std::string, std::vector<u8>> s_files;
    auto found = s_files.find(colour);
    if (found == s_files.end())
    {
        VellumTest::TempFolder scratch;
        const std::string path = scratch.Path("swatch.dds");
        const std::string command = "convert -size 2x2 'xc:" + colour +
                                    "' -define dds:compression=none -define dds:mipmaps=0 '" + path +
                                    "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "ImageMagick's convert failed: " << command;
        std::ifstream in(path, std::ios::binary);
        found = s_files
                    .emplace(colour, std::vector<u8>(std::istreambuf_iterator<char>(in),
                                                     std::istreambuf_iterator<char>()))
                    .first;
    }
    return found->second;
}

// Texture files in a scratch folder mounted ahead of every other mount.
class TextureManagerTest : public VellumTest::TextureGLTest
{
protected:
    void SetUp() override
    {
        TextureGLTest::SetUp();
        Add("textures/a.tex", DdsOfColour("#FF0000"));
        Add(kCollidingA, DdsOfColour("#00FF00"));
        Add(kCollidingB, DdsOfColour("#0000FF"));
        Add("textures/empty.tex", {});
        Add("textures/junk.tex", {'n', 'o', ' ', 't', 'e', 'x'});
        // On the host disk, as the game's own texture files are.
        FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(folder.Path().c_str(), true), kMountId,
                                                1000);
    }
    void TearDown() override
    {
        FileSystemManager::GetInstance()->Unmount(kMountId);
        TextureGLTest::TearDown();
    }

    void Add(const std::string& name, const std::vector<u8>& bytes)
    {
        folder.Put(name, std::string(bytes.begin(), bytes.end()));
    }

    static Rgba ColourOf(const SmartPtr<Texture>& texture)
    {
        const std::vector<Rgba> drawn = VellumTest::DrawTexture(*Texture2D::Cast(texture), 1, 1);
        return drawn.empty() ? Rgba{-1, -1, -1, -1} : drawn[0];
    }

    const u32 kMountId = HashStringNoCase("texturemanagertest");
    TextureManager& manager = TextureManager::GetInstance();
    VellumTest::TempFolder folder;
};
} // namespace

TEST(TextureManagerNames, TheCollidingNamesReallyCollide)
{
    EXPECT_EQ(HashFileName(kCollidingA), HashFileName(kCollidingB));
}

TEST_F(TextureManagerTest, OneObjectPerNameWhileHeldFreedWithItsLastHolder)
{
    SmartPtr<Texture> first = manager.Load("textures/a.tex");
    ASSERT_TRUE(first);
    EXPECT_EQ(ColourOf(first), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Texture2D::Cast(first)->GetFileName(), "textures/a.tex");

    // Case, separators, "." and ".." parts make no difference to Load.
    SmartPtr<Texture> second = manager.Load("TEXTURES\\UI\\..\\.\\A.TEX");
    EXPECT_EQ(second.Get(), first.Get());
    // Find takes the name as it is: case and separators fold, ".." is not resolved.
    EXPECT_EQ(manager.Find("Textures\\A.tex").Get(), first.Get());
    EXPECT_FALSE(manager.Find("textures/ui/../a.tex"));
    EXPECT_EQ(manager.Find(HashFileName("textures/a.tex")).Get(), first.Get());

    WeakPtr<Texture> watch(first);
    first = nullptr;
    EXPECT_TRUE(watch.Lock());
    second = nullptr;
    EXPECT_FALSE(watch.Lock()) << "the cache kept the texture alive";
    EXPECT_FALSE(manager.Find("textures/a.tex"));

    // The next load makes a new texture.
    SmartPtr<Texture> again = manager.Load("textures/a.tex");
    ASSERT_TRUE(again);
    EXPECT_EQ(ColourOf(again), (Rgba{255, 0, 0, 255}));
}

TEST_F(TextureManagerTest, NamesWhoseHashesCollideAreTwoTextures)
{
    SmartPtr<Texture> a = manager.Load(kCollidingA);
    SmartPtr<Texture> b = manager.Load(kCollidingB);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(ColourOf(a), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(ColourOf(b), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(manager.Load(kCollidingA).Get(), a.Get());
    EXPECT_EQ(manager.Load(kCollidingB).Get(), b.Get());
    EXPECT_EQ(manager.Find(kCollidingB).Get(), b.Get());
    // The hash alone answers with one of them.
    const SmartPtr<Texture> byHash = manager.Find(HashFileName(kCollidingA));
    EXPECT_TRUE(byHash.Get() == a.Get() || byHash.Get() == b.Get());
}

TEST_F(TextureManagerTest, BadAndMissingNamesGiveNullWithTheirReports)
{
    struct Case
    {
        const char* name;
        const char* message;
        bool warning;
    };
    const Case cases[] = {
        {nullptr, "Failed to load a texture due to bad filename", true},
        {"", "Failed to load a texture due to bad filename", true},
        {"textures/missing.tex", "TextureManager::Load - MISSING TEXTURE textures/missing.tex", false},
        {"textures/empty.tex", "TextureManager::Load - MISSING TEXTURE textures/empty.tex", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        ReportCapture capture;
        EXPECT_FALSE(manager.Load(c.name));
        EXPECT_TRUE(capture.HasMessage(c.message));
        EXPECT_EQ(capture.Warnings(), c.warning ? 1u : 0u);
    }

    // A file added after a miss, and a file repaired after no reader took it, are found by the next load.
    {
        ReportCapture quiet;
        EXPECT_FALSE(manager.Load("textures/junk.tex"));
    }
    Add("textures/missing.tex", DdsOfColour("#FFFFFF"));
    Add("textures/junk.tex", DdsOfColour("#FFFFFF"));
    for (const char* name : {"textures/missing.tex", "textures/junk.tex"})
    {
        SmartPtr<Texture> texture = manager.Load(name);
        ASSERT_TRUE(texture) << name;
        EXPECT_EQ(ColourOf(texture), (Rgba{255, 255, 255, 255})) << name;
    }
}

// A pack mounted over the game's data shadows its picture; once the pack goes, the name is read from the
// data again, and once that goes too it is missing, while a holder keeps what it was given.
TEST_F(TextureManagerTest, AMountChangeLoadsTheNameFromWhereItResolvesNow)
{
    SmartPtr<Texture> base = manager.Load("textures/a.tex");
    ASSERT_TRUE(base);
    VellumTest::TempFolder pack;
    pack.Put("textures/a.tex", std::string(DdsOfColour("#0000FF").begin(), DdsOfColour("#0000FF").end()));
    IFileSystem* packMount = CreateHostFileSystem(pack.Path().c_str(), true);
    FileSystemManager::GetInstance()->Mount(packMount, HashStringNoCase("pack"), 2000);
    SmartPtr<Texture> packed = manager.Load("textures/a.tex");
    ASSERT_TRUE(packed);
    EXPECT_EQ(ColourOf(packed), (Rgba{0, 0, 255, 255})) << "the pack's file shadows the data's";
    EXPECT_EQ(manager.Load("textures/a.tex").Get(), packed.Get()) << "shared while the mounts stay";

    FileSystemManager::GetInstance()->Unmount(packMount);
    SmartPtr<Texture> again = manager.Load("textures/a.tex");
    ASSERT_TRUE(again);
    EXPECT_EQ(ColourOf(again), (Rgba{255, 0, 0, 255})) << "the data's file once the pack is gone";
    EXPECT_EQ(ColourOf(packed), (Rgba{0, 0, 255, 255})) << "the holder keeps its texture";

    // An unrelated mount change leaves a texture whose file still resolves where it did.
    VellumTest::TempFolder empty;
    FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(empty.Path().c_str(), true),
                                            HashStringNoCase("other"), 10);
    EXPECT_EQ(manager.Load("textures/a.tex").Get(), again.Get());
    FileSystemManager::GetInstance()->Unmount(HashStringNoCase("other"));

    FileSystemManager::GetInstance()->Unmount(kMountId);
    ReportCapture capture;
    EXPECT_FALSE(manager.Load("textures/a.tex")) << "its mount is gone";
    EXPECT_TRUE(capture.HasMessage("TextureManager::Load - MISSING TEXTURE textures/a.tex"));
    EXPECT_FALSE(manager.Find("textures/a.tex"));
}

TEST_F(TextureManagerTest, TexturesFromSourcesAndBundlesAreCachedUnderTheirNames)
{
    const u8 pixel[4] = {1, 2, 3, 4};
    const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 1, 1, 1, 1);
    SmartPtr<TextureSource> source(new MemoryBlockTextureSource(info, pixel, 4, "generated"));

    SmartPtr<Texture> generated = manager.LoadFromSource("scene/Generated", source);
    ASSERT_TRUE(generated);
    EXPECT_EQ(ColourOf(generated), (Rgba{1, 2, 3, 4}));
    // Cached: a later request needs no source.
    EXPECT_EQ(manager.LoadFromSource("scene/generated", SmartPtr<TextureSource>()).Get(), generated.Get());
    EXPECT_FALSE(manager.LoadFromSource("scene/other", SmartPtr<TextureSource>()));

    ReportCapture capture;
    SmartPtr<Texture> bundled = CreateTexture(source, 1);
    manager.AddBundledTexture("bundle/icon.tex", bundled);
    EXPECT_TRUE(capture.HasMessage("BUNDLE: bundle/icon.tex"));
    EXPECT_EQ(manager.Load("bundle/icon.tex").Get(), bundled.Get());

    // A hash of 0 is never cached.
    manager.Insert(0u, bundled);
    EXPECT_FALSE(manager.Find(0u));

    manager.Reserve(2048);
    UVListCache::GetInstance().GetCachedUVInformation(*Texture2D::Cast(generated));
    manager.ClearUVListCache();
    EXPECT_EQ(UVListCache::GetInstance().GetEntryCount(), 0u);
    EXPECT_EQ(UVListCache::GetInstance().GetUnnamedEntryCount(), 0u);
}
