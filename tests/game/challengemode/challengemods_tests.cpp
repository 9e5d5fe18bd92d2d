// The challenge's mod table: which mods are active, by name and by type, what a challenge start resets,
// and the stroke limit.
#include "tests/game/challengemode/challengetesting.h"

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ChallengePlayTest;

// Fills the mod table through Activate and ActivateSimple and checks what the table answers about
// names, types, strokes and ropes. Activate adds a mod and then runs Start with the names
// collected so far, so a value set on a mod is lost if another mod is activated after it. A mod
// put in with AddMod alone is loaded but not active, which is the difference the lookups are
// tested on.
class ChallengeModsTest : public ChallengePlayTest
{
};

TEST_F(ChallengeModsTest, AnswersByNameWithoutCaseAndByTypeFromTheActiveListOnly)
{
    ModBase* stack = ActivateSimple("FruitStack");
    auto* circle = Activate(new ModCircleVelocity("Circle", Vector3(0.0f, 50.0f, 0.0f)));
    Mods().AddMod(new ModBase(kModTypeSimple, "MegaFruit")); // loaded, not active

    EXPECT_TRUE(Mods().IsModActive("fruitstack"));
    EXPECT_TRUE(Mods().IsModActive(Vellum::HashStringNoCase("FRUITSTACK")));
    EXPECT_FALSE(Mods().IsModActive("MegaFruit"));
    EXPECT_FALSE(Mods().IsModActive(static_cast<const char*>(nullptr)));
    EXPECT_NE(Mods().FindMod(Vellum::HashStringNoCase("MegaFruit")), nullptr) << "found whether active or not";
    EXPECT_EQ(Mods().FindMod(Vellum::HashStringNoCase("Nothing")), nullptr);
    EXPECT_EQ(Mods().FindActiveModOfType(kModTypeSimple), stack);
    EXPECT_EQ(Mods().FindActiveModOfType(kModTypeCircleVelocity), circle);
    // Both mods are active here, and the any type gives the one activated first.
    EXPECT_EQ(Mods().FindActiveModOfType(kModTypeAny), stack) << "8 stands for any type";
    EXPECT_FALSE(Mods().IsModTypeActive(kModTypeBalloons));

    Mods().Reset();
    EXPECT_FALSE(Mods().IsModActive("FruitStack"));
    EXPECT_FALSE(Mods().IsModTypeActive(kModTypeCircleVelocity));
}

TEST_F(ChallengeModsTest, AStartSkipsAnUnknownNameAndResetsTheValuesOfTheModsItActivates)
{
    ModBase* snake = ActivateSimple("SnakeFruit");
    snake->m_point.x = 3.0f;
    snake->m_point = Vector3(1.0f, 2.0f, 3.0f);
    snake->m_heading = 100;
    log.Clear();

    // The unknown name stands first in the list, so the start has to go on past it to reach
    // SnakeFruit. The active list then holds one entry, not two and not none.
    Mods().Start({Vellum::HashStringNoCase("Missing"), snake->GetNameId()});

    EXPECT_TRUE(log.MessageContains("Mod not found"));
    ASSERT_EQ(Mods().GetActiveMods().size(), 1u);
    EXPECT_EQ(snake->m_point.x, -1.0f);
    EXPECT_EQ(snake->m_point, Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(snake->m_heading, -1);
}

TEST_F(ChallengeModsTest, ASecondModOfTheSameNameIsRefused)
{
    ModBase* first = ActivateSimple("trampoline");
    // The names differ only in case and so have the same hash. AddMod answers with null and the
    // mod already in the table stays the one found.
    EXPECT_EQ(Mods().AddMod(new ModBase(kModTypeSimple, "TRAMPOLINE")), nullptr);
    EXPECT_EQ(Mods().FindMod(Vellum::HashStringNoCase("trampoline")), first);
}

TEST_F(ChallengeModsTest, AStrokeLimitOfThreeRefusesTheFourthStrokeAndEveryLaterOne)
{
    auto* limit = Activate(new ModSlice("Slashes", 3));
    // CanStartSlash counts the stroke it is asked about. With a limit of 3, calls one to three are
    // allowed, calls four and five are refused, and the count ends at 5.
    const bool expected[] = {true, true, true, false, false};
    for (bool allowed : expected)
    {
        EXPECT_EQ(Mods().CanStartSlash(), allowed);
    }
    EXPECT_EQ(limit->GetStrokes(), 5) << "refused strokes still count";

    // The two exceptions are tried one at a time: another task while the controller still exists,
    // then the play task with the controller deleted. Neither call adds to the count, so it stays
    // at 5.
    gameWork.taskIndex = 1;
    EXPECT_TRUE(Mods().CanStartSlash()) << "only the play task counts strokes";
    DeleteModeControl();
    gameWork.taskIndex = 2;
    EXPECT_TRUE(Mods().CanStartSlash()) << "outside a challenge game every stroke may start";
    EXPECT_EQ(limit->GetStrokes(), 5);
}

TEST_F(ChallengeModsTest, BounceSoundsByEntityKind)
{
    struct Case
    {
        bool isBomb, isMega;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {false, true, {"megafruit-bounce"}},
        {true, true, {"megabomb-bounce"}},
        {true, false, {"bomb-bounce"}},
        {false, false, {"bounce-1", "bounce-2", "bounce-3"}},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        // With an even pick among three sounds, the chance that one of them is missing after 30
        // calls is about 1 in 60,000.
        for (int i = 0; i < 30; ++i)
        {
            PlayBounceSound(c.isBomb, c.isMega);
        }
        size_t total = 0;
        for (const std::string& name : c.names)
        {
            const size_t n = Played(name);
            EXPECT_GT(n, 0u) << name;
            total += n;
        }
        // A call that played nothing, or a sound outside the list, would leave the total short of
        // 30.
        EXPECT_EQ(total, 30u) << c.names.front();
    }
}

TEST_F(ChallengeModsTest, RopeAnchorsHangStraightUpAtAnAngleOfZero)
{
    RopeSettings settings;
    settings.startOffset = 50.0f;
    settings.ropeLength = 120.0f;
    settings.ropeLengthRange = 40.0f;
    auto* ropes = Activate(new ModRopes("Ropes", settings));
    const Vector3 anchor = ropes->GetStartPosition(Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_NEAR(anchor.x, 10.0f, 0.1f); // 90 degrees is table angle 16380, a hair short of a quarter turn
    // The anchor lies the start offset above the point: 20 + 50 = 70. The rope length plays no
    // part in it.
    EXPECT_NEAR(anchor.y, 70.0f, 0.01f);
    for (int i = 0; i < 50; ++i)
    {
        // The range of 40 is centred on the length of 120, so a rope runs from 120 - 20 = 100 up
        // to, but not including, 120 + 20 = 140.
        const float length = ropes->GetRopeLength();
        EXPECT_GE(length, 100.0f);
        EXPECT_LT(length, 140.0f);
    }
}
} // namespace
