// The shipped fruit list on the build's data, on an EGL pbuffer: every type loads with its models, icons,
// impact sounds and juice emitter, the shared flash models and textures exist, and a fruit model draws its
// skin whole and its flesh where it is cut.
#include "engine/display/vellumcamera.h"
#include "engine/file/file.h"
#include "engine/containers/matrix.h"
#include "engine/texture/texture2d.h"
#include "game/utils/particlemanager.h"
#include "tests/engine/basicgraphics/meshtestsources.h"
#include "tests/game/entities/fruitlisttesting.h"

#include <string>
#include <vector>

namespace
{
using namespace Pulpstrike;

// Frees the list before and after each test, because LoadFruitList does nothing while a list is
// loaded: a list left by another test would be checked in place of the shipped one.
class ShippedFruitListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_display = VellumTest::StartPbufferDisplay();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // display without checking it again.
        ASSERT_NE(m_display, nullptr);
        FreeFruitData();
    }
    void TearDown() override { FreeFruitData(); }

    Vellum::DisplayManagerPC_GLES2* m_display = nullptr;
    VellumTest::ReportCapture log;
};

TEST_F(ShippedFruitListTest, EveryTypeLoadsWithEverythingItNames)
{
    ASSERT_TRUE(LoadFruitList());
    // The three counts are added so that one nonzero count fails the check; plain log lines are
    // allowed.
    EXPECT_EQ(log.Panics() + log.Assertions() + log.Warnings(), 0u) << log.Output();
    // The order is part of the check, since a type's number is its place in the list and the code
    // below uses the numbers 17, 20 and 21.
    const std::vector<std::string> names = {
        "apple",      "apple_red", "banana",     "coconut",   "kiwifruit",         "lemon",       "lime",
        "mango",      "orange",    "passionfruit", "peach",   "pear",              "pineapple",   "plum",
        "strawberry", "tomato",    "watermelon", "bean",      "starfruit",         "black_pineapple",
        "super_pomegranate", "super_chest", "power_freeze", "power_overtime",
        "power_time_sink", "power_score_mult", "power_slash", "power_combo", "power_explody", "power_frenzy",
        "power_fruit_rain", "spare"};
    // Asserted because the loop indexes the names by type and would run past their end if the list
    // were longer.
    ASSERT_EQ(MAX_FRUIT_TYPES, int(names.size()));
    ParticleManager particles;
    ASSERT_TRUE(particles.Load("particles", "particles/particles_fast.xml"));
    for (int t = 0; t < MAX_FRUIT_TYPES; ++t)
    {
        const FruitInfo& f = *GetFruitTypeInfo(t);
        SCOPED_TRACE(f.name);
        // The right side is a std::string, so this compares the text and not the pointers.
        EXPECT_EQ(f.name, names[size_t(t)]);
        EXPECT_TRUE(f.hudTexture && f.resultsTexture);
        const FruitModelSet& models = *GetFruitModelSet(t);
        for (int slot : {FruitModelSet::kPiece1, FruitModelSet::kPiece2, FruitModelSet::kSingle})
        {
            ASSERT_TRUE(models.models[slot]) << slot;
            ASSERT_NE(models.diffuseMaps[slot], nullptr) << slot;
            // The skin's path is built from the model name, not the fruit's name, so
            // super_pomegranate must wear textures/fruit/pomegranate.tex.
            const auto skin = models.diffuseMaps[slot]->GetValue<Vellum::SmartPtr<Vellum::Texture2D>>();
            EXPECT_TRUE(skin && skin->GetNameHash() ==
                                    Vellum::HashStringNoCase((std::string("textures/fruit/") + f.modelName + ".tex").c_str()))
                << (skin ? skin->Describe().c_str() : "none");
        }
        for (const FruitImpactSound& sound : f.impactSounds)
        {
            EXPECT_TRUE(Vellum::File::Exists((std::string("sound/") + sound.name + ".ogg").c_str())) << sound.name;
        }
        // The fruit's name id doubles as the id of its juice emitter.
        EXPECT_TRUE(particles.HasEmitter(f.nameId));
        // Types 0 to 16, apple to watermelon, have a chance above zero, and so does the starfruit.
        // The others, such as the bean at 17, must have 0.
        EXPECT_EQ(f.chance > 0, t < 17 || f.nameId == Vellum::HashStringNoCase("starfruit"));
    }
    EXPECT_EQ(GetFruitTypeInfo(FruitTypeFromName(Vellum::HashStringNoCase("starfruit"), false))->score, 0);
    EXPECT_STREQ(GetFruitTypeInfo(20)->modelName, "pomegranate");
    EXPECT_STREQ(GetFruitTypeInfo(21)->modelName, "chest");
    for (const char* power : {"freeze", "overtime", "frenzy", "fruit_rain"})
    {
        const FruitInfo* info =
            GetFruitTypeInfo(FruitTypeFromName(Vellum::HashStringNoCase((std::string("power_") + power).c_str()), false));
        ASSERT_TRUE(info && info->powerUps) << power;
        // The draw must give the power the type is named after: power_freeze gives freeze.
        EXPECT_EQ(PickPowerUp(info->powerUps.get()), Vellum::HashStringNoCase(power));
    }
    EXPECT_EQ(gameWork.bombSize, 50.0f);
    EXPECT_EQ(gameWork.bombCollision, 60.0f);
    for (const char* emitter : {"crit_hit", "crit_hit_stars"})
    {
        EXPECT_TRUE(particles.HasEmitter(Vellum::HashStringNoCase(emitter))) << emitter;
    }
    for (const char* file : {"textures/effects/fruit_shadow.tex", "textures/effects/menuFruitShadow.tex",
                             "textures/effects/flatAlpha.tex", "textures/effects/white_splash.tex",
                             "sound/Pulp-drip-1.ogg", "sound/Pulp-drip-2.ogg"})
    {
        EXPECT_TRUE(Vellum::File::Exists(file)) << file;
    }
    EXPECT_TRUE(GetSliceFlashModel(kSliceFlashNormal) && GetSliceFlashModel(kSliceFlashCritical));
    EXPECT_FALSE(GetSliceFlashModel(kSliceFlashNone));
    ASSERT_TRUE(GetSliceFlashModel(kSliceFlashAlpha));
    // The alpha flash must have a model of its own, not share the normal one.
    EXPECT_NE(GetSliceFlashModel(kSliceFlashAlpha).Get(), GetSliceFlashModel(kSliceFlashNormal).Get());
    EXPECT_TRUE(GetDefaultFruitTexture());
}

TEST_F(ShippedFruitListTest, AFruitDrawsItsSkinWholeAndItsFleshWhereItIsCut)
{
    ASSERT_TRUE(LoadFruitList());
    Vellum::VellumCamera camera;
    VellumTest::SetUpPerspectiveScene(*m_display, camera, true);
    const FruitModelSet& apple = *GetFruitModelSet(FruitTypeFromName(Vellum::HashStringNoCase("apple"), false));
    // A radius of 52 model units scaled to about 1 unit, in front of the camera 5 units away.
    const Matrix44 world = MakeScaleMatrix(0.02f, 0.02f, 0.02f);
    // Draws one model at the origin and returns the colour at its centre. The second pixel, at x =
    // 2, lies well outside the radius of 52 x 0.02 = 1.04 and must stay black, so a model that is
    // far too large fails too.
    auto draw = [&](const Vellum::SmartPtr<Vellum::Model>& model)
    {
        m_display->BeginFrame();
        // The depth buffer is cleared as well; otherwise the depths left by the whole fruit could
        // hide the half drawn after it.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        model->Draw(world);
        const std::array<int, 4> centre = VellumTest::PixelUnder(camera, 0.0f, 0.0f, 0.0f);
        const std::array<int, 4> outside = VellumTest::PixelUnder(camera, 2.0f, 0.0f, 0.0f);
        m_display->EndFrame();
        EXPECT_EQ(outside[0] + outside[1] + outside[2], 0);
        return centre;
    };
    // The skin is green (#7BD23A, shaded); the flesh pale yellow (#F6F1C9), facing +z on the second half.
    const std::array<int, 4> skin = draw(apple.models[FruitModelSet::kSingle]);
    // The margins compare channels because shading darkens them together. At half brightness the
    // skin would be about 61, 105, 29, which still passes: green is above 90, 44 over red and 76
    // over blue.
    EXPECT_GT(skin[1], 90);
    EXPECT_GT(skin[1], skin[0] + 30);
    EXPECT_GT(skin[1], skin[2] + 60);
    // This half turns its cut face to the camera, so the centre pixel shows flesh and not skin.
    const std::array<int, 4> flesh = draw(apple.models[FruitModelSet::kPiece2]);
    EXPECT_GT(flesh[0], 200);
    EXPECT_GT(flesh[1], 200);
    EXPECT_GT(flesh[2], 150);
    for (const VellumTest::CapturedReport& report : log.Reports())
    {
        // Only panics and assertions fail here; warnings are left to the loading test.
        EXPECT_NE(report.kind, Vellum::ReportKind::Panic) << report.message;
        EXPECT_NE(report.kind, Vellum::ReportKind::Assertion) << report.message;
    }
}
} // namespace
