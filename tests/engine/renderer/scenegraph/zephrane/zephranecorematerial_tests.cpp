// The core materials: their shader defines for a material and the bone limit, the programs built from them,
// their transparency and view-octant answers, and the light-probe projection.
#include "engine/display/gles2shadermanager.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephranecorematerialskinmodel.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephranelightingimage.h"
#include "engine/renderer/scenegraph/zephrane/zephranecorematerialstatic.h"
#include "tests/engine/renderer/scenegraph/zephrane/zephranetestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using Defines = std::vector<std::string>;

// Plain strings let gtest compare the lists by content and print both of them when they differ.
Defines Texts(const std::vector<AsciiString>& defines)
{
    Defines texts;
    for (const AsciiString& define : defines)
    {
        texts.emplace_back(define.c_str());
    }
    return texts;
}

// Building a program needs a live GL context, which is why these tests sit on GLTest. The tests
// that work on pixels or vertex structs alone are plain TESTs.
class CoreMaterial : public VellumTest::GLTest
{
};

struct DefineCase
{
    const char* label;
    s32 boneWeights; // -1: a static material
    float selfIllumination;
    float specularLevel;
    Defines expected; // "MAX" stands for "MAX_BONES_TOTAL <limit>"
};
} // namespace

TEST_F(CoreMaterial, DefinesFollowTheMaterialTheBoneWeightsAndTheBoneLimit)
{
    // The limit comes from the running driver, so the expected define can only be put together at
    // run time.
    const int limit = GLES2ShaderManager::GetInstance().GetMaxTotalBones();
    const std::string max = "MAX_BONES_TOTAL " + std::to_string(limit);
    // Lists are compared element by element, so the order of the defines counts as well as their
    // presence. Self-illumination above its threshold takes the image-based lighting out, and
    // specular above its threshold adds USE_SPECULAR at the end.
    const DefineCase cases[] = {
        {"static lit", -1, 0.0f, 0.0f, {"USE_STATIC", "USE_IMAGE_BASED_LIGHTING"}},
        {"static specular", -1, 0.0f, 0.5f, {"USE_STATIC", "USE_IMAGE_BASED_LIGHTING", "USE_SPECULAR"}},
        {"static self-lit", -1, 0.5f, 0.0f, {"USE_STATIC"}},
        // 0.01 in single precision lies just below the double 0.01 of both thresholds.
        {"static at both thresholds", -1, 0.01f, 0.01f, {"USE_STATIC", "USE_IMAGE_BASED_LIGHTING"}},
        {"skinned without weights", 0, 0.0f, 0.0f, {"MAX", "USE_IMAGE_BASED_LIGHTING"}},
        {"skinned, 3 weights",
         3,
         0.0f,
         0.02f,
         {"USE_SKINNING", "BONEWEIGHTS_USED_3", "MAX", "USE_IMAGE_BASED_LIGHTING", "USE_SPECULAR"}},
        {"skinned, 1 weight, self-lit", 1, 1.0f, 0.0f, {"USE_SKINNING", "BONEWEIGHTS_USED_1", "MAX"}},
    };
    ReportCapture capture;
    for (const DefineCase& c : cases)
    {
        BinModelMaterial file;
        file.SetSelfIlluminationLevel(c.selfIllumination);
        file.SetSpecularLevel(c.specularLevel);
        Defines expected;
        for (const std::string& define : c.expected)
        {
            expected.push_back(define == "MAX" ? max : define);
        }
        std::unique_ptr<Zephrane_CoreMaterial> material;
        if (c.boneWeights < 0)
        {
            material = std::make_unique<Zephrane_CoreMaterial_Static>(file);
        }
        else
        {
            SceneMaterial sceneFile(file);
            auto skinned = std::make_unique<GameScene_Zephrane_CoreMaterial_Skinmodel>(sceneFile);
            // The count has to be set before BuildShader, which turns it into defines. A count of
            // 0 drops USE_SKINNING and BONEWEIGHTS_USED but keeps the bone limit.
            skinned->SetBoneWeightsUsed(c.boneWeights);
            material = std::move(skinned);
        }
        EXPECT_TRUE(material->IsDirty()) << c.label << ": the material's own name marks it dirty";
        EXPECT_TRUE(material->BuildShader()) << c.label;
        EXPECT_EQ(Texts(material->GetDefines()), expected) << c.label;
        EXPECT_NE(material->GetProgram(), nullptr) << c.label;
    }
    EXPECT_EQ(capture.Panics(), 0u) << capture.Error();
    // Ties the limit to its source: it must be what the shader manager works out from the driver's
    // count of vertex uniform vectors.
    EXPECT_EQ(limit, GLES2ShaderManager::BonesForUniformVectors(
                         GLES2ShaderManager::GetInstance().GetMaxVertexUniformVectors()));
}

TEST_F(CoreMaterial, EverySkinningAndLightingCombinationCompiles)
{
    ReportCapture capture;
    for (s32 weights = 0; weights <= 4; ++weights)
    {
        // Bit 0 switches image-based lighting on and bit 1 specular, so five weight counts times
        // four flag values build 20 combinations. With flags 2, for example, the material is
        // self-lit and specular.
        for (int flags = 0; flags < 4; ++flags)
        {
            SceneMaterial file;
            // The bit is inverted here: a material takes light from the probe only while its
            // self-illumination is low.
            file.SetSelfIlluminationLevel((flags & 1) != 0 ? 0.0f : 1.0f);
            file.SetSpecularLevel((flags & 2) != 0 ? 1.0f : 0.0f);
            GameScene_Zephrane_CoreMaterial_Skinmodel material(file);
            material.SetBoneWeightsUsed(weights);
            material.SetDiffuseTexture(SmartPtr<Texture>());
            EXPECT_TRUE(material.BuildShader()) << weights << " weights, flags " << flags;
            // GL gives -1 for a uniform or attribute that is not active in the program. Both bone
            // variables must be found even with 0 weights, so the unweighted variant reads them
            // too.
            EXPECT_GE(material.GetLocation(Zephrane_CoreMaterial::VAR_BONE_MATRICES), 0);
            EXPECT_GE(material.GetLocation(Zephrane_CoreMaterial::VAR_BONE_POSITION), 0);
            // The probe coefficients exist just in the lit variants; in the self-lit ones the
            // lookup has to come back as -1.
            EXPECT_EQ(material.GetLocation(Zephrane_CoreMaterial::VAR_DIFFUSE_L00) >= 0, (flags & 1) != 0);
        }
    }
    EXPECT_EQ(capture.Panics(), 0u) << capture.Error();
}

TEST_F(CoreMaterial, BuildingAgainWithoutAChangeLoadsNothing)
{
    ReportCapture quiet;
    Zephrane_CoreMaterial_Static material{BinModelMaterial()};
    ASSERT_TRUE(material.BuildShader());
    GLES2Program* program = material.GetProgram();
    // Counted after the first build, so that a second program for the same defines would show as a
    // higher number.
    const size_t programs = GLES2ShaderManager::GetInstance().GetProgramCount();
    // False here means that there was nothing to build, not that a build failed: the program stays
    // in place, as the next check shows.
    EXPECT_FALSE(material.BuildShader());
    EXPECT_EQ(material.GetProgram(), program);

    // Equal define lists share one program.
    Zephrane_CoreMaterial_Static other{BinModelMaterial()};
    // The second material reports a build of its own although the program already exists, so the
    // return value speaks of the material and not of a new GL program.
    EXPECT_TRUE(other.BuildShader());
    EXPECT_EQ(other.GetProgram(), program);
    EXPECT_EQ(GLES2ShaderManager::GetInstance().GetProgramCount(), programs);

    material.SetDiffuseTexture(SmartPtr<Texture>());
    EXPECT_TRUE(material.IsDirty()) << "setting a texture marks the material dirty, even the same one";
}

TEST_F(CoreMaterial, TransparencyAndTheViewOctantFollowTheAlphaSwitches)
{
    struct Case
    {
        const char* label;
        bool textureAlpha;
        bool vertexAlpha;
        bool opacityBlend;
        float opacity;
        bool transparent;
        bool reverse;
    };
    // The two answers are independent. Opacity makes a material transparent only when blending is
    // on and the level is low enough: 0.98 is, 0.99 is not. The view octant ignores opacity and
    // follows the alpha switches alone, so the 0.98 row is transparent and still reversed, while
    // texture alpha without a texture is opaque and not reversed.
    const Case cases[] = {
        {"plain", false, false, false, 1.0f, false, true},
        {"texture alpha without a texture", true, false, false, 1.0f, false, false},
        {"vertex alpha", false, true, false, 1.0f, false, false},
        {"opacity 0.99 blended", false, false, true, 0.99f, false, true},
        {"opacity 0.98 blended", false, false, true, 0.98f, true, true},
        {"opacity 0.5 without blending", false, false, false, 0.5f, false, true},
    };
    for (const Case& c : cases)
    {
        BinModelMaterial file;
        file.SetAlphaBlend(c.textureAlpha);
        file.SetVertexAlpha(c.vertexAlpha);
        file.SetOpacityLevel(c.opacity);
        Zephrane_CoreMaterial_Static material(file);
        material.SetOpacityBlend(c.opacityBlend);
        EXPECT_EQ(material.IsTransparent(), c.transparent) << c.label;
        EXPECT_EQ(material.ReverseViewOctant(), c.reverse) << c.label;
    }
}

TEST_F(CoreMaterial, AMissingShaderIsReportedAndLeavesNoProgram)
{
    // A define that breaks the compile stands for a program that cannot be built.
    class Broken : public Zephrane_CoreMaterial_Static
    {
    public:
        // Deriving from the static material gives the test access to the define list and to
        // LoadProgram.
        Broken() : Zephrane_CoreMaterial_Static(BinModelMaterial()) {}
        bool Build()
        {
            // The list is written directly and LoadProgram called on its own, because BuildShader
            // would derive the defines from the material again and the broken one would be lost.
            m_defines = {AsciiString("USE_STATIC"), AsciiString("main() {} garbage")};
            return LoadProgram();
        }
    };
    Broken material;
    ReportCapture capture;
    EXPECT_FALSE(material.Build());
    EXPECT_TRUE(capture.HasMessage("Shader not found!"));
    EXPECT_EQ(material.GetProgram(), nullptr);
    // Without a program the lookup answers -1, which GL silently ignores as a uniform location.
    EXPECT_EQ(material.GetLocation(Zephrane_CoreMaterial::VAR_MATERIAL_COLOUR), -1);
}

TEST(LightingImage, AWhiteProbeGivesL00OfFourPiTimesTheBasisAndNothingElse)
{
    const std::vector<u8> white = VellumTest::ProbePixels(256,
                                                          [](int, int) {
                                                              return std::array<u8, 3>{255, 255, 255};
                                                          });
    GameScene_Zephrane_LightingImage image;
    const std::unique_ptr<Vector3T<float>[]> coefficients = image.BuildFromPixels(white.data(), 256, 256);
    ASSERT_NE(coefficients, nullptr);
    // L00 is the integral of the constant basis function 0.282095 over the whole sphere, whose
    // area is 4 pi. The checks allow one per cent because the projection sums over a finite number
    // of pixels.
    const float l00 = 0.282095f * 4.0f * 3.14159265f; // about 3.545
    EXPECT_NEAR(coefficients[0].x, l00, 0.01f * l00);
    EXPECT_NEAR(coefficients[0].y, l00, 0.01f * l00);
    EXPECT_NEAR(coefficients[0].z, l00, 0.01f * l00);
    // The other eight basis functions integrate to zero over the sphere, so even light must leave
    // them near zero. One channel is enough, since white feeds all three alike.
    for (int i = 1; i < 9; ++i)
    {
        EXPECT_NEAR(coefficients[i].x, 0.0f, 0.05f) << "coefficient " << i;
    }
}

// The coefficients are ordered L00, L1-1, L10, L11 and so on, so index 1 follows y and index 3
// follows x. Each colour channel is projected separately, which lets one image test both
// directions.
TEST(LightingImage, LightFromAboveAndFromTheRedSideShowsInTheFirstOrder)
{
    // Top half bright (+y), and red only in the right half (+x).
    const std::vector<u8> pixels =
        VellumTest::ProbePixels(128,
                                [](int x, int y) {
                                    return std::array<u8, 3>{u8(x >= 64 ? 255 : 0), u8(y < 64 ? 255 : 0), 0};
                                });
    GameScene_Zephrane_LightingImage image;
    image.SetScale(2.0f);
    const std::unique_ptr<Vector3T<float>[]> c = image.BuildFromPixels(pixels.data(), 128, 128);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c[3].x, 0.5f) << "L11 of red: x";
    EXPECT_NEAR(c[1].x, 0.0f, 0.1f) << "L1-1 of red";
    EXPECT_GT(c[1].y, 0.5f) << "L1-1 of green: y";
    EXPECT_NEAR(c[3].y, 0.0f, 0.1f) << "L11 of green";
    EXPECT_NEAR(c[0].z, 0.0f, 1e-6f) << "no blue at all";
    GameScene_Zephrane_LightingImage unscaled;
    const std::unique_ptr<Vector3T<float>[]> u = unscaled.BuildFromPixels(pixels.data(), 128, 128);
    // The scale is a plain factor on the result: the same pixels with scale 2 give twice the
    // coefficient of an image left at its default.
    EXPECT_NEAR(c[0].x, 2.0f * u[0].x, 1e-5f);
}

TEST(LightingImage, SidesAbove1024AndNonSquareImagesAreRefused)
{
    // One buffer large enough for the biggest call serves the smaller ones as well.
    std::vector<u8> pixels(size_t(1025) * 1025 * 3, 255);
    ReportCapture capture;
    EXPECT_EQ(GameScene_Zephrane_LightingImage().BuildFromPixels(pixels.data(), 1025, 1025), nullptr);
    EXPECT_TRUE(capture.HasMessage("Lighting image too big. Aborting."));
    // The limit is inclusive: a side of 1024 is still projected, and 1025 is the first to be
    // refused.
    EXPECT_NE(GameScene_Zephrane_LightingImage().BuildFromPixels(pixels.data(), 1024, 1024), nullptr);
    EXPECT_EQ(GameScene_Zephrane_LightingImage().BuildFromPixels(pixels.data(), 16, 8), nullptr);
    EXPECT_EQ(GameScene_Zephrane_LightingImage().BuildFromPixels(nullptr, 16, 16), nullptr);
    // One log for each refusal (too big, not square, no pixels) and none for the image of 1024.
    EXPECT_EQ(capture.Logs(), 3u);
}

TEST_F(CoreMaterial, AProbeFileLoadsLikeItsPixelsAndAMissingOneGivesNothingSilently)
{
    const std::vector<u8> pixels =
        VellumTest::ProbePixels(32,
                                [](int x, int y) {
                                    // The colour varies along both axes, so a loader that swapped
                                    // or flipped them would give other coefficients. The largest
                                    // value is 31 * 8 = 248, which still fits a byte.
                                    return std::array<u8, 3>{u8(x * 8), u8(y * 8), 100};
                                });
    s_sources->Put("sky/gradient.tex", VellumTest::Tex3RGB(32, 32, pixels));
    ReportCapture capture;
    // The file is stored under a forward slash and asked for with a backslash, so the loader has
    // to treat both separators alike.
    const auto fromFile = GameScene_Zephrane_LightingImage().Load(AsciiString("sky\\gradient.tex"));
    const auto fromPixels = GameScene_Zephrane_LightingImage().BuildFromPixels(pixels.data(), 32, 32);
    ASSERT_NE(fromFile, nullptr);
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_TRUE(VellumTest::VectorsNear(fromFile[i], fromPixels[i])) << i;
    }
    // Cleared so that the last check sees only what the missing file reports, which must be
    // nothing.
    capture.Clear();
    EXPECT_EQ(GameScene_Zephrane_LightingImage().Load(AsciiString("sky/none.tex")), nullptr);
    EXPECT_TRUE(capture.Reports().empty());
}

TEST(CoreMaterialVertices, SkinnedVerticesKeepThreeWeightsAndFillTheRestWithZero)
{
    using Skinned = GameScene_Zephrane_CoreMaterial_Skinmodel;
    const float one[1] = {1.0f};
    const s32 slotFour[1] = {4};
    // The arrays hold a single element, so MakeVertex may read no further than the count it is
    // given and has to fill the other two places itself.
    const Skinned::VertexFormat single =
        Skinned::MakeVertex(Vector3(1, 2, 3), Vector3(0, 1, 0), one, slotFour, 1,
                            Vector4T<float>(0.1f, 0.2f, 0.3f, 0.4f), Vector2T<float>(0.5f, 0.75f));
    EXPECT_EQ(std::vector<float>(single.weights, single.weights + 3), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(std::vector<float>(single.slots, single.slots + 3), (std::vector<float>{4, 0, 0}));
    EXPECT_EQ(single.position[2], 3.0f);
    EXPECT_EQ(single.normal[1], 1.0f);
    EXPECT_EQ(single.colour[3], 0.4f);
    EXPECT_EQ(single.uv[1], 0.75f);

    const float four[4] = {0.4f, 0.3f, 0.2f, 0.1f};
    const s32 slots[4] = {7, 6, 5, 4};
    const Skinned::VertexFormat many =
        Skinned::MakeVertex(Vector3(), Vector3(), four, slots, 4, Vector4T<float>(), Vector2T<float>());
    // The fourth influence is dropped and the other three keep their values: they add up to 0.9
    // and are not scaled back to 1 on this side.
    EXPECT_EQ(std::vector<float>(many.weights, many.weights + 3), (std::vector<float>{0.4f, 0.3f, 0.2f}));
    EXPECT_EQ(std::vector<float>(many.slots, many.slots + 3), (std::vector<float>{7, 6, 5}));
    // The offsets are what the GL attribute pointers rely on. Three groups of three floats precede
    // the slots (36 bytes), and the slots take 12 more, which puts the colour at 48. A static
    // vertex has neither weights nor slots: its colour follows at 24 and its uv at 24 + 16 = 40.
    EXPECT_EQ(offsetof(Skinned::VertexFormat, slots), 36u);
    EXPECT_EQ(offsetof(Skinned::VertexFormat, colour), 48u);
    EXPECT_EQ(offsetof(Zephrane_CoreMaterial_Static::VertexFormat, colour), 24u);
    EXPECT_EQ(offsetof(Zephrane_CoreMaterial_Static::VertexFormat, uv), 40u);
}
