// Texture and sprite-sheet components drawn on the EGL pbuffer: an image file written by ImageMagick, images
// of an atlas made here and shared by two components, an SVG file, the placeholder and one sprite frame read
// back where their rectangles put them; release on disable and reload on enable; damaged atlases and SVGs
// never crash.
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/matrixstack.h"
#include "engine/file/file.h"
#include "engine/mesh/meshfactory.h"
#include "engine/texture/textureatlas.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/types/stringhash.h"
#include "engine/types/weakptr.h"
#include "engine/userinterface/components/componentsprite.h"
#include "engine/userinterface/components/componenttexture.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/userinterface/componentvisualtesting.h"
#include "tests/engine/userinterface/draw/uipbuffertest.h"
#include "tests/support/reportcapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using VellumTest::kBlack;
using VellumTest::kBlue;
using VellumTest::kGreen;
using VellumTest::kRed;
using VellumTest::kWhite;
using VellumTest::Near;
using VellumTest::Pixel;

// An 8 x 8 uncompressed DDS image of 4 x 4 blocks, red and green on top, blue and white below, made by
// ImageMagick. Blocks, not single texels, so that filtering blends only near their edges.
std::string SwatchDds()
{
    VellumTest::TempFolder scratch;
    const std::string path = scratch.Path("swatch.dds");
    const std::string command =
        "convert -size 4x4 \\( xc:'#FF0000' xc:'#00FF00' +append \\) \\( xc:'#0000FF' "
        "xc:'#FFFFFF' +append \\) -append -define dds:compression=none "
        "-define dds:mipmaps=0 '" +
        path + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "ImageMagick's convert failed: " << command;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Top-left quadrant red, the other three blue, 4 x 4 units.
const char* const kQuadrantsSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\">"
                                  "<rect width=\"4\" height=\"4\" fill=\"#0000FF\"/>"
                                  "<rect width=\"2\" height=\"2\" fill=\"#FF0000\"/></svg>";

// How far each of red, green and blue may lie from the colour expected.
constexpr int kTextureTolerance = 24;

class UITextureDrawTest : public VellumTest::UIPbufferTest<VellumTest::UIVisualTest>
{
protected:
    void SetUp() override
    {
        UIPbufferTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        m_display->SetAlphaBlend(false);
        files.Put("ui/swatch.tex", SwatchDds());
    }
    void TearDown() override
    {
        ui->SetPlaceholderTexture(0, SmartPtr<Texture2D>());
        UIPbufferTest::TearDown();
    }

    // Cleared to black, layer 1 drawn.
    void Draw()
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->DrawLayer(1, &kFullDepthRange, true, false);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // Covering 8..40 x 4..20 on layer 1.
    template <typename T = ComponentTexture>
    T* Image(const char* id, const char* reference, const char* type = "ComponentTexture")
    {
        ComponentVisual* c = Add(screen, id, type)->Cast<ComponentVisual>();
        c->SetLayer(1);
        c->SetPosition(Vector3(8.0f, 4.0f, 0.0f));
        c->SetProperty<float>("width", 32.0f);
        c->SetProperty<float>("height", 16.0f);
        c->FinishLoading();
        c->SetTextOrTexture(AsciiString(reference));
        return c->Cast<T>();
    }

    // The quadrants' centres of the 8..40 x 4..20 rectangle, and a point outside it, hold these colours.
    void ExpectQuadrants(const Pixel& topLeft, const Pixel& topRight, const Pixel& bottomLeft,
                         const Pixel& bottomRight, const std::string& what)
    {
        const struct
        {
            int x, y;
            Pixel expected;
        } points[] = {{16, 8, topLeft}, {32, 8, topRight}, {16, 16, bottomLeft}, {32, 16, bottomRight},
                      {4, 8, kBlack},   {44, 16, kBlack},  {24, 24, kBlack}};
        for (const auto& p : points)
        {
            const Pixel seen = At(p.x, p.y);
            EXPECT_TRUE(Near(seen, p.expected, kTextureTolerance))
                << what << " at " << p.x << "," << p.y << ": " << seen[0] << " " << seen[1] << " " << seen[2];
        }
    }

    // An RGBA atlas of 32 x 32 pages with "Play" (green), "Stop" (blue) and "Clear" (green, alpha 0), saved
    // as ui/menu.atlas.
    void WriteMenuAtlas()
    {
        TextureAtlas atlas(32, 32, 1, kTextureAtlasRGBA8, false);
        const struct
        {
            const char* name;
            Pixel colour;
        } images[] = {{"Play", kGreen}, {"Stop", kBlue}, {"Clear", {0, 255, 0, 0}}};
        for (const auto& image : images)
        {
            std::vector<u8> pixels;
            for (int i = 0; i < 8 * 4; ++i)
            {
                pixels.insert(pixels.end(), image.colour.begin(), image.colour.end());
            }
            ASSERT_NE(
                atlas.Add(pixels.data(), 8, 4, TextureAtlasRecHashType::FromName(AsciiString(image.name))),
                nullptr);
        }
        File file("ui/menu.atlas", File::WRITE | File::CREATE | File::TRUNCATE,
                  HashStringNoCase("uitestdata"));
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(atlas.Save(file));
        ASSERT_TRUE(file.Close());
    }
};
} // namespace

TEST_F(UITextureDrawTest, AnImageFileFillsTheRectangleInTheWorldColour)
{
    ComponentTexture* t = Image("t", "ui/swatch.tex");
    Frame();
    ASSERT_TRUE(t->GetTexture());
    Draw();
    ExpectQuadrants(kRed, kGreen, kBlue, kWhite, "whole image");

    // The right half of the image, tinted: red drops out.
    t->SetProperty<Vector2>("texCoordRange", Vector2(2.0f, 1.0f));
    t->SetProperty<Vector2>("texCoordPos", Vector2(1.0f, 0.0f));
    t->SetProperty<Vector2>("texCoordSize", Vector2(1.0f, 1.0f));
    t->SetProperty<Colour>("colour", Colour(0, 255, 255, 255));
    Frame();
    Draw();
    ExpectQuadrants(kGreen, kGreen, {0, 255, 255, 255}, {0, 255, 255, 255}, "right column, tinted");

    // Transparent or clipped away: nothing drawn.
    t->SetProperty<Colour>("colour", Colour(255, 255, 255, 0));
    Frame();
    Draw();
    ExpectQuadrants(kBlack, kBlack, kBlack, kBlack, "alpha 0");
    t->SetProperty<Colour>("colour", Colour(255, 255, 255, 255));
    t->SetPosition(Vector3(200.0f, 4.0f, 0.0f));
    Frame();
    EXPECT_TRUE(t->GetDrawList().empty());
    Draw();
    ExpectQuadrants(kBlack, kBlack, kBlack, kBlack, "off screen");
}

TEST_F(UITextureDrawTest, AtlasImagesShareOneAtlasWhileHeld)
{
    WriteMenuAtlas();
    ComponentTexture* play = Image("play", "ui/menu.atlas#Play");
    ComponentTexture* stop = Image("stop", "UI/Menu.ATLAS#stop"); // image names are hashed without case
    stop->SetPosition(Vector3(8.0f, 26.0f, 0.0f));
    stop->SetProperty<float>("height", 6.0f);
    Frame();
    ASSERT_TRUE(play->GetAtlasHeld());
    EXPECT_EQ(play->GetAtlasHeld().Get(), stop->GetAtlasHeld().Get());
    ASSERT_NE(play->GetAtlasRecord(), nullptr);
    ASSERT_NE(stop->GetAtlasRecord(), nullptr);
    EXPECT_EQ(play->GetTexture().Get(), play->GetAtlasRecord()->GetTexture().Get());

    // The whole quad shows exactly the image's rectangle on the page.
    const TextureAtlasRec* record = play->GetAtlasRecord();
    for (const QUADCUSTOMVERTEX& v : play->GetDrawList())
    {
        EXPECT_FLOAT_EQ(v.u, v.x == 8.0f ? record->GetUV0().x : record->GetUV1().x);
        EXPECT_FLOAT_EQ(v.v, v.y == 4.0f ? record->GetUV0().y : record->GetUV1().y);
    }
    Draw();
    ExpectQuadrants(kGreen, kGreen, kGreen, kGreen, "Play");
    EXPECT_TRUE(Near(At(24, 28), kBlue, kTextureTolerance));

    // A sprite sheet inside an atlas image: the cell is mapped into the image's rectangle.
    ComponentSprite* sheet = Image<ComponentSprite>("sheet", "ui/menu.atlas#Play", "ComponentSprite");
    sheet->SetProperty<int>("spriteSheetColumns", 2);
    sheet->SetProperty<int>("spriteSheetCurrentFrame", 1);
    sheet->SetProperty<int>("spriteSheetFrameCount", -1);
    Frame();
    const float middle = (record->GetUV0().x + record->GetUV1().x) * 0.5f;
    for (const QUADCUSTOMVERTEX& v : sheet->GetDrawList())
    {
        EXPECT_FLOAT_EQ(v.u, v.x == 8.0f ? middle : record->GetUV1().x);
    }
    Delete(sheet);

    // An image's alpha blends even in an opaque colour, unless blending is off.
    play->SetTextOrTexture(AsciiString("ui/menu.atlas#Clear"));
    Frame();
    Draw();
    EXPECT_TRUE(Near(At(24, 12), kBlack, kTextureTolerance));
    play->SetProperty<bool>("alphaBlendEnabled", false);
    Frame();
    Draw();
    EXPECT_TRUE(Near(At(24, 12), kGreen, kTextureTolerance));

    // Released by both, the atlas goes; the next request reads the file again.
    WeakPtr<TextureAtlas> shared(play->GetAtlasHeld());
    play->SetTextOrTexture(AsciiString("ui/menu.atlas#Absent"));
    Frame();
    EXPECT_EQ(play->GetAtlasRecord(), nullptr);
    EXPECT_FALSE(play->GetAtlasHeld()) << "a component that finds no image shows the placeholder instead";
    EXPECT_EQ(play->GetTexture().Get(), ui->GetPlaceholderTexture(0).Get());
    EXPECT_TRUE(shared.Lock()) << "still held by the other image";
    stop->SetTextOrTexture(AsciiString());
    Frame();
    EXPECT_FALSE(shared.Lock());
    EXPECT_TRUE(ComponentTexture::GetAtlas(AsciiString("ui/menu.atlas")));
}

TEST_F(UITextureDrawTest, AnSvgFileIsRasterisedOverTheRectangleAndItsCloneMakesItsOwn)
{
    files.Put("ui/quadrants.svg", kQuadrantsSvg);
    ComponentTexture* t = Image("svg", "ui/quadrants.svg");
    Frame();
    ASSERT_NE(t->GetVectorImage(), nullptr);
    EXPECT_FALSE(t->GetTexture());
    Draw();
    ExpectQuadrants(kRed, kBlue, kBlue, kBlue, "svg");

    Component* copy = t->Clone();
    ComponentTexture* clone = copy->Cast<ComponentTexture>();
    screen->AddChild(clone);
    clone->SetPosition(Vector3(8.0f, 24.0f, 0.0f));
    t->SetEnabled(false);
    Frame();
    ASSERT_NE(clone->GetVectorImage(), nullptr);
    Draw();
    EXPECT_TRUE(Near(At(16, 28), kRed, kTextureTolerance));
    EXPECT_TRUE(Near(At(32, 28), kBlue, kTextureTolerance));
    EXPECT_TRUE(Near(At(16, 8), kBlack, kTextureTolerance)) << "the original is disabled";
}

TEST_F(UITextureDrawTest, ThePlaceholderAndOneSpriteFrame)
{
    ui->SetPlaceholderTexture(0, MeshFactory::GetPlaceholderTexture());
    ComponentTexture* p = Image("p", "placeholder");
    p->SetProperty<Colour>("colour", Colour(255, 0, 0, 255));
    Frame();
    EXPECT_EQ(p->GetTexture().Get(), MeshFactory::GetPlaceholderTexture().Get());
    Draw();
    ExpectQuadrants(kRed, kRed, kRed, kRed, "placeholder tinted red");
    // What cannot be shown shows the placeholder: a missing file, a missing atlas, a refused name.
    for (const char* broken : {"ui/missing.tex", "ui/missing.atlas#Play", "../outside.tex", "ui/missing.svg"})
    {
        p->SetTextOrTexture(AsciiString(broken));
        Frame();
        EXPECT_EQ(p->GetTexture().Get(), MeshFactory::GetPlaceholderTexture().Get()) << broken;
        Draw();
        ExpectQuadrants(kRed, kRed, kRed, kRed, broken);
    }
    p->SetEnabled(false);

    ComponentSprite* s = Image<ComponentSprite>("s", "ui/swatch.tex", "ComponentSprite");
    s->SetProperty<int>("spriteSheetColumns", 2);
    s->SetProperty<int>("spriteSheetRows", 2);
    s->SetProperty<int>("spriteSheetFrameCount", -1);
    const struct
    {
        int frame;
        Pixel colour;
    } frames[] = {{0, kRed}, {1, kGreen}, {3, kWhite}, {-2, kBlue}};
    for (const auto& f : frames)
    {
        s->SetProperty<int>("spriteSheetCurrentFrame", f.frame);
        Frame();
        Draw();
        // Near the cell's middle: filtering blends in the neighbouring cell towards the edges.
        for (const auto& [x, y] : {std::pair{24, 12}, std::pair{16, 9}})
        {
            EXPECT_TRUE(Near(At(x, y), f.colour, kTextureTolerance))
                << "frame " << f.frame << " at " << x << "," << y;
        }
    }
}

TEST_F(UITextureDrawTest, AnImageReleasedOnDisableComesBackOnEnable)
{
    ComponentTexture* t = Image("t", "ui/swatch.tex");
    t->SetProperty<bool>("clearTextureOnDisable", true);
    Frame();
    ASSERT_TRUE(t->GetTexture());
    t->SetEnabled(false);
    EXPECT_FALSE(t->GetTexture());
    Frame();
    EXPECT_FALSE(t->GetTexture()) << "not loaded again while disabled";
    t->SetEnabled(true);
    Frame();
    ASSERT_TRUE(t->GetTexture());
    Draw();
    ExpectQuadrants(kRed, kGreen, kBlue, kWhite, "enabled again");

    // Without the property the image stays through a disable.
    t->SetProperty<bool>("clearTextureOnDisable", false);
    t->SetEnabled(false);
    Frame();
    EXPECT_TRUE(t->GetTexture());
}

TEST_F(UITextureDrawTest, DamagedAtlasesAndSvgFilesNeverCrash)
{
    WriteMenuAtlas();
    std::string atlasBytes;
    {
        File file("ui/menu.atlas");
        ASSERT_TRUE(file.Load());
        atlasBytes.assign(static_cast<const char*>(file.Data()), file.GetSize());
    }
    ComponentTexture* atlasImage = Image("a", "");
    ComponentTexture* svgImage = Image("s", "");
    const std::vector<std::string> atlases = VellumTest::DamagedCopies(atlasBytes, 40, 40);
    const std::vector<std::string> svgs = VellumTest::DamagedCopies(kQuadrantsSvg, 40, 40);
    for (size_t i = 0; i < atlases.size() || i < svgs.size(); ++i)
    {
        const std::string suffix = std::to_string(i);
        ReportCapture quiet;
        if (i < atlases.size())
        {
            files.Put("ui/damaged" + suffix + ".atlas", atlases[i]);
            atlasImage->SetTextOrTexture(AsciiString(("ui/damaged" + suffix + ".atlas#Play").c_str()));
        }
        if (i < svgs.size())
        {
            files.Put("ui/damaged" + suffix + ".svg", svgs[i]);
            svgImage->SetTextOrTexture(AsciiString(("ui/damaged" + suffix + ".svg").c_str()));
        }
        Frame();
        Draw();
    }
    // Whole files still work afterwards.
    files.Put("ui/whole.svg", kQuadrantsSvg);
    atlasImage->SetTextOrTexture(AsciiString("ui/menu.atlas#Play"));
    svgImage->SetTextOrTexture(AsciiString("ui/whole.svg"));
    Frame();
    EXPECT_NE(atlasImage->GetAtlasRecord(), nullptr);
    EXPECT_NE(svgImage->GetVectorImage(), nullptr);
}
