// Textures and models loaded by name, the lazily loaded named texture and the textured full-screen quad.
#include "tests/game/gametexturefiles.h"

#include "engine/texture/texturemanager.h"
#include "game/core/gamework.h"
#include "game/utils/fullscreenquad.h"
#include "game/utils/namedassets.h"
#include "game/utils/namedtexture.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/game/builddatamount.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

using namespace Pulpstrike;
using Vellum::SmartPtr;
using Vellum::Texture;

namespace
{
// Puts the same texture name in two places, green as the default and blue under the French folder,
// so a test can tell which file a load chose.
class NamedTextureTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        PutTexture("textures/hud/star.tex", "#00FF00");
        PutTexture("localized/fr/textures/hud/star.tex", "#0000FF");
    }
    void TearDown() override
    {
        // gameWork is global, so a language left at 2 would carry over into later tests and change
        // which file they load.
        gameWork.language = 0;
        GameTextureTest::TearDown();
    }
    // Loads by full path through the shared manager. The tests compare its pointer with the one a
    // load by name gave, which relies on the manager handing out the same object for the same
    // path.
    static SmartPtr<Texture> File(const char* path)
    {
        return Vellum::TextureManager::GetInstance().Load(path);
    }
};

// Models build their effects, which needs the GL context.
class NamedModelTest : public VellumTest::TextureGLTest
{
protected:
    // Mounted once the display runs: the display's shaders must not be read from a mount that goes at the
    // end of the test, or every later test in the program draws without them.
    void SetUp() override
    {
        VellumTest::TextureGLTest::SetUp();
        data.emplace("namedassetstests");
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the mount goes while the display is still
        // there.
        data.reset();
        VellumTest::TextureGLTest::TearDown();
    }
    // Optional because a plain member would be built with the fixture, before SetUp has started
    // the display.
    std::optional<PulpstrikeTest::BuildDataMount> data;
};
} // namespace

TEST_F(NamedTextureTest, LoadTextureByNameAddsTheExtensionAndPrefersTheLanguage)
{
    SmartPtr<Texture> texture;
    LoadTextureByName(texture, "hud/star");
    ASSERT_NE(texture.Get(), nullptr);
    EXPECT_EQ(texture.Get(), File("textures/hud/star.tex").Get());
    // Language 2 selects the fr folder, so the same name now resolves to the localized file.
    gameWork.language = 2;
    LoadTextureByName(texture, "hud/star");
    EXPECT_EQ(texture.Get(), File("localized/fr/textures/hud/star.tex").Get());

    // A failed load empties the pointer instead of keeping the previous texture.
    LoadTextureByName(texture, "hud/none");
    EXPECT_EQ(texture.Get(), nullptr);
    // Loaded again so that the null name below has a texture to clear.
    LoadTextureByName(texture, "hud/star");
    LoadTextureByName(texture, nullptr);
    EXPECT_EQ(texture.Get(), nullptr);
}

TEST_F(NamedTextureTest, LoadsOnceAndRenamingDropsTheTexture)
{
    NamedTexture named;
    named.Load(); // no name: nothing
    EXPECT_EQ(named.GetTexture().Get(), nullptr);

    named.SetName("hud/star");
    named.Load();
    const SmartPtr<Texture> first = named.GetTexture();
    ASSERT_NE(first.Get(), nullptr);
    gameWork.language = 2; // a held texture is kept
    named.Load();
    EXPECT_EQ(named.GetTexture().Get(), first.Get());

    named.SetName("hud/none"); // same length as before: the name buffer is reused
    EXPECT_STREQ(named.GetName(), "hud/none");
    EXPECT_EQ(named.GetTexture().Get(), nullptr);
    // Loading a name with no file behind it leaves the texture null, and the name can still be
    // changed and loaded afterwards.
    named.Load();
    EXPECT_EQ(named.GetTexture().Get(), nullptr);

    // The language is still 2, so this fresh load takes the French file, where the texture held
    // earlier was the default one.
    named.SetName("hud/star");
    named.Load();
    EXPECT_EQ(named.GetTexture().Get(), File("localized/fr/textures/hud/star.tex").Get());
    // Unload drops only the texture; the name stays, ready for another Load.
    named.Unload();
    EXPECT_EQ(named.GetTexture().Get(), nullptr);
    EXPECT_STREQ(named.GetName(), "hud/star");
    named.SetName(nullptr);
    EXPECT_EQ(named.GetName(), nullptr);
}

TEST_F(NamedTextureTest, CopiesOwnTheirNameAndShareTheTexture)
{
    NamedTexture original("hud/star");
    original.Load();
    NamedTexture copy(original);
    EXPECT_EQ(copy.GetTexture().Get(), original.GetTexture().Get());
    // Compares addresses, not text: each object needs its own buffer, or renaming one would change
    // the other.
    EXPECT_NE(copy.GetName(), original.GetName());
    EXPECT_STREQ(copy.GetName(), "hud/star");

    // Starts with a longer name than the one assigned, so leftovers of the old text would show in
    // the comparison.
    NamedTexture assigned("a much longer name than before");
    assigned = copy;
    // Renaming the source after the assignment shows that the target holds its own copy of the
    // name.
    copy.SetName("other");
    EXPECT_STREQ(assigned.GetName(), "hud/star");
    EXPECT_EQ(assigned.GetTexture().Get(), original.GetTexture().Get());
    // Self-assignment has to keep the name, which would be lost if the old buffer were released
    // before it was copied.
    assigned = assigned;
    EXPECT_STREQ(assigned.GetName(), "hud/star");
}

TEST_F(NamedTextureTest, TheTexturedQuadDrawsItsTextureAndUnsetsIt)
{
    SmartPtr<Texture> texture;
    LoadTextureByName(texture, "hud/star");
    ASSERT_NE(texture.Get(), nullptr);
    DrawInPixelUnits();
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    // The quad is sized to 16 units and moved to (20, 20), which leaves pixel (40, 40) outside it
    // and black.
    stacks.Scale(Vector3(16.0f, 16.0f, 1.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Translate(Vector3(20.0f, 20.0f, 0.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    DrawFullScreenQuad(Colour(255, 255, 255, 255), 0.0f, 1.0f, 0.0f, 1.0f, texture);
    // The draw leaves no texture set, so a later draw does not pick this one up by accident.
    EXPECT_EQ(Vellum::GetCurrentlySetTexture(), nullptr);
    // White times the green texture gives green: little red, strong green.
    const std::array<int, 4> inside = VellumTest::ReadPixel(20, 20);
    EXPECT_LT(inside[0], 40);
    EXPECT_GT(inside[1], 215);
    EXPECT_EQ(VellumTest::ReadPixel(40, 40)[1], 0);

    // Without a texture the quad shows its colour.
    DrawFullScreenQuad(Colour(255, 0, 0, 255), 0.0f, 1.0f, 0.0f, 1.0f, SmartPtr<Texture>());
    // Drawn over the green quad with the same matrices, so red here can only come from the second
    // call.
    EXPECT_GT(VellumTest::ReadPixel(20, 20)[0], 215);
}

TEST_F(NamedModelTest, BinModelsAreFoundWithoutTheirExtension)
{
    // Checked first so that absent build data shows up here and not as a failed load. The folder
    // is spelt in lower case here and as Fruit below, so the lookup must cope with the difference
    // in case.
    ASSERT_TRUE(PulpstrikeTest::BuildDataMount::Has("models/fruit/balloon_blue.binmodel"));
    EXPECT_TRUE(ModelFileExists("models/Fruit/balloon_blue"));
    SmartPtr<Vellum::Model> model;
    LoadModelByName(model, "models/Fruit/balloon_blue");
    EXPECT_NE(model.Get(), nullptr);

    EXPECT_FALSE(ModelFileExists("models/Fruit/no_such_fruit"));
    EXPECT_FALSE(ModelFileExists(nullptr));
    // The pointer still holds the balloon, so a null result shows that a failed load clears it.
    LoadModelByName(model, "models/Fruit/no_such_fruit");
    EXPECT_EQ(model.Get(), nullptr);
    LoadModelByName(model, nullptr);
    EXPECT_EQ(model.Get(), nullptr);
}

TEST_F(NamedModelTest, AnUnreadableMmdFallsBackToTheBinModel)
{
    // Borrows the bytes of a real model, so that both.binmodel can be loaded while the .mmd beside
    // it cannot.
    std::ifstream in(PulpstrikeTest::BuildDataMount::Folder() + "/models/fruit/balloon_blue.binmodel",
                     std::ios::binary);
    const std::string bin((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bin.empty());
    VellumTest::UIDataFiles files;
    files.Put("models/test/both.mmd", "not a model");
    files.Put("models/test/both.binmodel", bin);
    files.Put("models/test/onlymmd.mmd", "not a model");
    // The existence check does not judge the contents: a broken .mmd counts as present, although
    // loading it fails below.
    EXPECT_TRUE(ModelFileExists("models/test/onlymmd"));
    EXPECT_TRUE(ModelFileExists("models/test/Both"));

    VellumTest::ReportCapture quiet; // the reader reports the broken file
    SmartPtr<Vellum::Model> model;
    LoadModelByName(model, "models/test/both");
    EXPECT_NE(model.Get(), nullptr);
    // With no .binmodel to fall back on, the load ends with null and drops the model loaded just
    // before.
    LoadModelByName(model, "models/test/onlymmd");
    EXPECT_EQ(model.Get(), nullptr);
}
