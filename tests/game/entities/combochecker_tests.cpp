// The combo checker on a small fruit list: the kinds of the single-kind table, the pattern, pair and
// length rules, the most frequent type, long combos and out-of-range kinds; then the shipped list and stars.
#include "game/entities/combochecker.h"

#include "engine/math/random.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/texture/vectorrenderers/rasterhelpers.h"
#include "tests/game/builddatamount.h"
#include "tests/game/entities/fruitlisttesting.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::FruitXml;

// Types 0 to 3 are fruit the single-kind table does not name; 4, 5 and 6 are apple, red apple and kiwi.
constexpr int A = 1, B = 2, C = 3, D = 7, E = 8, F = 9;
constexpr int kApple = 4, kRedApple = 5, kKiwi = 6;

class ComboCheckerTest : public PulpstrikeTest::FruitListTest
{
protected:
    void SetUp() override
    {
        FruitListTest::SetUp();
        ASSERT_TRUE(Load(FruitXml("plum") + FruitXml("fig") + FruitXml("grape") + FruitXml("date") +
                         FruitXml("apple") + FruitXml("apple_red") + FruitXml("kiwifruit", "altName=\"kiwi\"") +
                         FruitXml("quince") + FruitXml("sloe") + FruitXml("medlar")));
        log.Clear();
    }

    static int Check(const std::vector<int>& fruit, int* mostFrequent = nullptr)
    {
        // An empty vector may hold no storage at all; an empty list is still a list.
        static const int s_none[1] = {};
        return CheckCombo(fruit.empty() ? s_none : fruit.data(), int(fruit.size()), mostFrequent);
    }
};

TEST_F(ComboCheckerTest, CombosAreClassifiedByKindPatternPairsAndLength)
{
    struct Case
    {
        std::vector<int> fruit;
        int combo;
    };
    const Case cases[] = {
        {{}, -1},
        {{A}, -1},
        {{A, B}, -1},
        {{kApple, kApple}, 6},
        {{kApple, kApple, kApple, kApple, kApple, kApple, kApple, kApple}, 6},
        {{kRedApple, kRedApple, kRedApple}, 6},
        {{kKiwi, kKiwi, kKiwi}, 10},
        {{kApple, kRedApple, kApple}, 24},
        {{kApple, kApple, kRedApple}, 0},
        {{A, A, A}, 0},
        {{A, A, A, A, A, A}, 3},
        {{A, B, A, B, A}, 24},
        {{A, B, A}, 24},
        {{A, A, A, B, B}, 20},
        {{A, A, B, B, B}, 20},
        {{A, A, B, B}, 1},
        {{A, B, B, A}, 1},
        {{A, A, B, B, C}, 21},
        {{A, B, B, C, C}, 21},
        {{A, B, C, D, E}, 4},
        {{A, B, C, D}, 1},
        {{A, B, C}, 0},
        {{A, A, A, B}, 22},
        {{A, A, A, A, B}, 23},
        {{A, A, A, A, B, B, B}, 23},
        {{A, A, A, B, B, B, B}, 23},
        {{A, A, A, B, B, B}, 22},
        {{A, B, C, D, E, F, kApple}, 4},
        {{A, A, B, C, D, E, F}, 5},
        {{A, A, A, A, A, B, B, B, B, B, B}, 5},
    };
    for (const Case& c : cases)
    {
        std::string fruit;
        for (int f : c.fruit)
        {
            fruit += std::to_string(f) + " ";
        }
        EXPECT_EQ(Check(c.fruit), c.combo) << fruit;
    }
    EXPECT_EQ(log.Assertions() + log.Warnings(), 0u) << log.Output();
}

TEST_F(ComboCheckerTest, TheMostFrequentTypeIsTheFirstToReachTheHighestCount)
{
    struct Case
    {
        std::vector<int> fruit;
        int mostFrequent;
    };
    for (const Case& c : {Case{{A, B, B, A}, B}, Case{{A, B, C}, A}, Case{{C, A, A, C, C}, C},
                          Case{{}, 0}, Case{{B}, B}})
    {
        int most = -1;
        Check(c.fruit, &most);
        EXPECT_EQ(most, c.mostFrequent) << c.fruit.size();
    }
}

TEST_F(ComboCheckerTest, AOneKindComboOfTypeZeroMatchesTheTablesLastRows)
{
    // Type 0 (plum) is none of the named fruit: the table's last rows give it kind 0 at any length.
    EXPECT_EQ(Check({0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(Check({0, 0}), 0);
}

TEST_F(ComboCheckerTest, MoreThanElevenFruitCountTheFirstElevenWithAWarning)
{
    // Eleven of one unnamed kind and a twelfth of another: classified as the eleven alone.
    std::vector<int> fruit(11, C);
    fruit.push_back(A);
    int most = -1;
    EXPECT_EQ(Check(fruit, &most), 5);
    EXPECT_EQ(most, C);
    EXPECT_TRUE(log.MessageContains("only the first 11 count")) << log.Output();
    // Sixteen alternating fruit: the first eleven still alternate.
    std::vector<int> pattern;
    for (int i = 0; i < 16; ++i)
    {
        pattern.push_back(i % 2 == 0 ? A : B);
    }
    EXPECT_EQ(Check(pattern), 24);
}

TEST_F(ComboCheckerTest, ANullListIsAssertedAndHasNoKind)
{
    int most = -1;
    EXPECT_EQ(CheckCombo(nullptr, 4, &most), -1);
    EXPECT_EQ(most, 0);
    EXPECT_TRUE(log.HasCondition("fruits"));
}

TEST(ComboTypeName, KindsInRangeHaveNamesOthersAreAsserted)
{
    VellumTest::ReportCapture log;
    EXPECT_STREQ(GetComboTypeName(0), "3_FRUIT");
    EXPECT_STREQ(GetComboTypeName(4), "ALL_DIFFERENT");
    EXPECT_STREQ(GetComboTypeName(10), "ALL_KIWIS");
    EXPECT_STREQ(GetComboTypeName(19), "ALPHABETICAL");
    EXPECT_STREQ(GetComboTypeName(24), "PATTERN");
    EXPECT_EQ(log.Assertions(), 0u);
    for (int outside : {-1, 25, -100, 1000})
    {
        log.Clear();
        EXPECT_EQ(GetComboTypeName(outside), nullptr) << outside;
        EXPECT_TRUE(log.HasCondition("starType > CT_NONE && starType < CT_MAX")) << outside;
    }
    EXPECT_EQ(GetComboStarTexture(-1), nullptr);
    EXPECT_EQ(GetComboStarTexture(25), nullptr);
}

// The shipped fruit list names every fruit of the single-kind table, and every kind shows one of its stars.
TEST(ShippedComboData, EveryNamedFruitHasItsKindAndEveryKindItsStars)
{
    Vellum::DisplayManagerPC_GLES2* display = VellumTest::StartPbufferDisplay();
    ASSERT_NE(display, nullptr);
    PulpstrikeTest::BuildDataMount mount{"combocheckertests"};
    VellumTest::ReportCapture log;
    FreeFruitData();
    ASSERT_TRUE(LoadFruitList());
    struct Named
    {
        const char* fruit;
        int combo;
    };
    for (const Named n : {Named{"apple", 6}, Named{"apple_red", 6}, Named{"orange", 7}, Named{"pineapple", 8},
                          Named{"watermelon", 9}, Named{"kiwi", 10}, Named{"mango", 11}, Named{"strawberry", 12},
                          Named{"pear", 13}, Named{"banana", 14}, Named{"lime", 15}, Named{"lemon", 16},
                          Named{"coconut", 17}, Named{"passionfruit", 18}})
    {
        const int type = FruitTypeFromName(Vellum::HashStringNoCase(n.fruit), false);
        ASSERT_GE(type, 0) << n.fruit;
        const int three[] = {type, type, type};
        EXPECT_EQ(CheckCombo(three, 3, nullptr), n.combo) << n.fruit;
    }
    EXPECT_EQ(FruitTypeFromName(Vellum::HashStringNoCase("kiwi"), false),
              FruitTypeFromName(Vellum::HashStringNoCase("kiwifruit"), false));
    for (int kind = 0; kind < kComboTypeMax; ++kind)
    {
        // Several draws reach each of a kind's pictures.
        for (int draw = 0; draw < 6; ++draw)
        {
            EXPECT_NE(GetComboStarTexture(kind), nullptr) << GetComboTypeName(kind);
        }
    }
    FreeFruitData();
}
// The stars' words are font outlines drawn by the engine's SVG renderer: each picture matches rsvg-convert's.
TEST(ShippedComboData, TheStarsDrawAsRsvgConvertDrawsThem)
{
    const std::filesystem::path stars = std::filesystem::path(PulpstrikeTest::BuildDataMount::Folder()) / "stars";
    ASSERT_TRUE(std::filesystem::exists(stars)) << "the build draws the stars into " << stars;
    VellumTest::TempFolder folder;
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(stars))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const VectorImageTest::Image ours = VectorImageTest::RenderWithEngine(text.str(), 256, 128);
        const VectorImageTest::Image theirs =
            VectorImageTest::RenderWithRsvg(text.str(), 256, 128, folder.Path(), entry.path().stem().string());
        ASSERT_FALSE(theirs.bytes.empty()) << "rsvg-convert (librsvg2-bin) did not render " << entry.path();
        EXPECT_GE(VectorImageTest::Psnr(ours, theirs), 30.0) << entry.path();
        ++compared;
    }
    EXPECT_EQ(compared, 31);
}
} // namespace
