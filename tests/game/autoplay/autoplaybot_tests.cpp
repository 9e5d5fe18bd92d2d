// The autoplay's player: its strokes go through fruit where they will be, never near a bomb, and in the real
// game task its pointer, handed to the recorded mouse, cuts what it aims at.
#include "game/autoplay/autoplaybot.h"

#include "game/entities/bomb.h"
#include "game/entities/fruit.h"
#include "tests/game/gametask/linux/gametaskdragtesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace
{
using Pulpstrike::AutoplayBot;
using Pulpstrike::ObservedEntity;
using Pulpstrike::ObservedPart;

constexpr float kWidth = 480.0f;
constexpr float kHeight = 320.0f;
constexpr float kDt = 1.0f / 60.0f;

ObservedEntity Seen(float x, float y, float vx = 0.0f, float vy = 0.0f, bool bomb = false)
{
    ObservedEntity seen;
    seen.bomb = bomb;
    seen.kind = bomb ? "bomb" : "apple";
    seen.x = x;
    seen.y = y;
    seen.vx = vx;
    seen.vy = vy;
    return seen;
}

// The pointers of one whole stroke and its rest.
std::vector<AutoplayBot::Pointer> Stroke(AutoplayBot& bot, const std::vector<ObservedEntity>& entities)
{
    std::vector<AutoplayBot::Pointer> pointers;
    for (int i = 0; i < AutoplayBot::kStrokeFrames + AutoplayBot::kRestFrames; ++i)
    {
        pointers.push_back(bot.StepPlay(entities, kWidth, kHeight, kDt));
    }
    return pointers;
}

TEST(AutoplayBotPlan, AStrokeCrossesTheLowestFruitWhereItWillBeAndKeepsClearOfEveryBomb)
{
    for (Vellum::u32 seed = 1; seed <= 50; ++seed)
    {
        SCOPED_TRACE(seed);
        AutoplayBot bot(seed);
        // The lower fruit moves right at 120 px/s: the stroke's middle is 3 frames on, 6 px to the right.
        const std::vector<ObservedEntity> entities = {Seen(100.0f, 100.0f), Seen(240.0f, 220.0f, 120.0f, 0.0f),
                                                      Seen(300.0f, 150.0f, 0.0f, 0.0f, true)};
        const std::vector<AutoplayBot::Pointer> pointers = Stroke(bot, entities);
        ASSERT_EQ(bot.GetStrokeCount(), 1);
        for (int i = 0; i < AutoplayBot::kStrokeFrames; ++i)
        {
            EXPECT_TRUE(pointers[size_t(i)].down) << i;
            EXPECT_GE(AutoplayBot::DistanceToSegment(300.0f, 150.0f, pointers[size_t(i)], pointers[size_t(i)]),
                      AutoplayBot::kBombClearance);
        }
        for (size_t i = AutoplayBot::kStrokeFrames; i < pointers.size(); ++i)
        {
            EXPECT_FALSE(pointers[i].down) << i;
        }
        const AutoplayBot::Pointer& from = pointers.front();
        const AutoplayBot::Pointer& to = pointers[AutoplayBot::kStrokeFrames - 1];
        EXPECT_LT(AutoplayBot::DistanceToSegment(246.0f, 220.0f, from, to), 1.0f);
        EXPECT_NEAR(std::hypot(to.x - from.x, to.y - from.y), AutoplayBot::kStrokeLength, 0.5f);
    }
}

TEST(AutoplayBotPlan, FruitTheBotCannotReachSafelyOrThatLeavesTheWindowGetsNoStroke)
{
    const struct
    {
        const char* what;
        std::vector<ObservedEntity> entities;
    } cases[] = {
        {"nothing in play", {}},
        {"only a bomb", {Seen(240.0f, 160.0f, 0.0f, 0.0f, true)}},
        {"a bomb beside the fruit", {Seen(240.0f, 160.0f), Seen(270.0f, 160.0f, 0.0f, 0.0f, true)}},
        {"a bomb flying into the stroke", {Seen(240.0f, 160.0f), Seen(240.0f, 300.0f, 0.0f, -1500.0f, true)}},
        {"a fruit past the bottom edge", {Seen(240.0f, 315.0f)}},
        {"a fruit falling out of the window", {Seen(240.0f, 300.0f, 0.0f, 600.0f)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        AutoplayBot bot(7);
        const std::vector<AutoplayBot::Pointer> pointers = Stroke(bot, c.entities);
        EXPECT_EQ(bot.GetStrokeCount(), 0);
        for (const AutoplayBot::Pointer& pointer : pointers)
        {
            EXPECT_FALSE(pointer.down);
        }
    }
}

TEST(AutoplayBotPlan, AMenuPartIsCrossedThroughItsMiddleAndReleaseStartsAfresh)
{
    AutoplayBot bot(3);
    ObservedPart part;
    part.kind = "fruit";
    part.left = 100.0f;
    part.top = 50.0f;
    part.width = 80.0f;
    part.height = 40.0f;
    const AutoplayBot::Pointer first = bot.StepThrough(part);
    EXPECT_TRUE(first.down);
    EXPECT_FLOAT_EQ(first.x, 120.0f);
    EXPECT_FLOAT_EQ(first.y, 70.0f);
    AutoplayBot::Pointer last = first;
    for (int i = 1; i < AutoplayBot::kStrokeFrames; ++i)
    {
        last = bot.StepThrough(part);
    }
    EXPECT_FLOAT_EQ(last.x, 160.0f);
    EXPECT_FALSE(bot.StepThrough(part).down);
    bot.Release();
    EXPECT_TRUE(bot.StepThrough(part).down);
    EXPECT_EQ(bot.GetStrokeCount(), 2);
}

// A round's style: a stroke limit is met with one press held through every fruit, a combo round with one
// press through several fruit a frame apart, a run of one kind by leaving the other kinds alone.
TEST(AutoplayBotPlan, EachStyleRunsItsPressThroughWhatItsRoundAsks)
{
    AutoplayBot::Style sweep;
    sweep.sweep = true;
    AutoplayBot::Style lines;
    lines.lines = true;
    AutoplayBot::Style apples;
    apples.kind = "apple";
    // The style; the presses over the frames played; the frame by which every fruit asked for is passed
    // through; whether the banana is.
    const std::tuple<const char*, AutoplayBot::Style, int, int, bool> cases[] = {
        {"sweep", sweep, 1, 30, true}, {"lines", lines, 1, 6, true}, {"one kind", apples, 2, 30, false}};
    for (const auto& [name, style, wantedPresses, framesAllowed, cutsBanana] : cases)
    {
        SCOPED_TRACE(name);
        AutoplayBot bot(5);
        bot.SetStyle(style);
        std::vector<ObservedEntity> entities = {Seen(100.0f, 120.0f), Seen(240.0f, 210.0f), Seen(380.0f, 150.0f)};
        entities[2].kind = "banana";
        bool passed[3] = {false, false, false};
        int passedBy[3] = {-1, -1, -1};
        AutoplayBot::Pointer last;
        int presses = 0;
        for (int frame = 0; frame < 40; ++frame)
        {
            const AutoplayBot::Pointer pointer = bot.StepPlay(entities, kWidth, kHeight, kDt);
            presses += pointer.down && !last.down ? 1 : 0;
            for (size_t i = 0; i < entities.size(); ++i)
            {
                if (!passed[i] && last.down && pointer.down &&
                    AutoplayBot::DistanceToSegment(entities[i].x, entities[i].y, last, pointer) < 5.0f)
                {
                    passed[i] = true;
                    passedBy[i] = frame;
                    // A cut fruit flies on in halves: the bot leaves it.
                    entities[i].sliced = true;
                }
            }
            last = pointer;
        }
        EXPECT_TRUE(passed[0]);
        EXPECT_TRUE(passed[1]);
        EXPECT_EQ(passed[2], cutsBanana);
        EXPECT_EQ(presses, wantedPresses);
        for (int i = 0; i < 3; ++i)
        {
            if (passed[i])
            {
                EXPECT_LE(passedBy[i], framesAllowed) << i;
            }
        }
    }
}

// The real game task on the small pbuffer, the recorded mouse taking the bot's pointer: the mouse's client is
// the window of 480 x 320, the observed pixels are the pbuffer's, scaled up to it.
class AutoplayBotInPlay : public PulpstrikeTest::GameTaskDragTest
{
protected:
    void SetUp() override
    {
        GameTaskDragTest::SetUp();
        Pulpstrike::LoadBombModels();
    }
    void TearDown() override
    {
        Pulpstrike::ReleaseBombResources();
        GameTaskDragTest::TearDown();
    }
    // Frames of the bot's play; the bomb, when given, is held where it is (a bomb's flight pulls it away).
    void PlayFrames(AutoplayBot& bot, int frames, Pulpstrike::Bomb* held = nullptr)
    {
        std::vector<ObservedEntity> entities;
        const Vector3 heldAt = held != nullptr ? held->m_position : Vector3(0.0f, 0.0f, 0.0f);
        for (int i = 0; i < frames; ++i)
        {
            if (held != nullptr)
            {
                held->m_position = heldAt;
                held->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
            }
            float width = 0.0f;
            float height = 0.0f;
            Pulpstrike::GetObservedWindowSize(width, height);
            Pulpstrike::CollectObservedEntities(entities);
            const float sx = float(PulpstrikeTest::kClientWidth) / width;
            const float sy = float(PulpstrikeTest::kClientHeight) / height;
            for (ObservedEntity& seen : entities)
            {
                seen.x *= sx;
                seen.y *= sy;
                seen.vx *= sx;
                seen.vy *= sy;
            }
            const AutoplayBot::Pointer pointer = bot.StepPlay(entities, float(PulpstrikeTest::kClientWidth),
                                                              float(PulpstrikeTest::kClientHeight), kDt);
            source.SetCursor(Vellum::s32(std::lround(pointer.x)), Vellum::s32(std::lround(pointer.y)));
            source.SetButton(0, pointer.down);
            Frame();
        }
    }
};

TEST_F(AutoplayBotInPlay, ItsPointerCutsTheFruitItCanReachAndLeavesTheBombAndTheFruitBesideIt)
{
    Pulpstrike::gameWork.roundOver = false;
    Pulpstrike::Fruit* left = PlaceStillFruit("apple", Vector3(-150.0f, 60.0f, 0.0f), 1.0f);
    Pulpstrike::Fruit* middle = PlaceStillFruit("apple", Vector3(0.0f, -60.0f, 0.0f), 1.0f);
    Pulpstrike::Fruit* guarded = PlaceStillFruit("apple", Vector3(150.0f, 60.0f, 0.0f), 1.0f);
    Pulpstrike::Bomb* bomb = PlaceBomb(Vector3(185.0f, 60.0f, 0.0f));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(guarded, nullptr);
    Frame();
    AutoplayBot bot(11);
    PlayFrames(bot, 60, bomb);
    EXPECT_TRUE(left->IsSliced());
    EXPECT_TRUE(middle->IsSliced());
    EXPECT_FALSE(guarded->IsSliced());
    EXPECT_FALSE(bomb->IsExploded()) << "the bomb was never cut";
    EXPECT_GE(bot.GetStrokeCount(), 2);
}
// What the bot is shown of a fruit's velocity is how fast it really moves on the window, its own time scale
// (a bounced keepy-uppy fruit flies a quarter faster) included.
TEST_F(AutoplayBotInPlay, AFruitsObservedVelocityIsItsMotionOnTheWindow)
{
    Pulpstrike::gameWork.roundOver = false;
    Pulpstrike::Fruit* fruit = PlaceStillFruit("apple", Vector3(-100.0f, 0.0f, 0.0f), 1.0f);
    ASSERT_NE(fruit, nullptr);
    fruit->m_velocity = Vector3(2.0f, 1.0f, 0.0f);
    fruit->m_timeScale = 1.25f;
    std::vector<ObservedEntity> before;
    Pulpstrike::CollectObservedEntities(before);
    Frame();
    std::vector<ObservedEntity> after;
    Pulpstrike::CollectObservedEntities(after);
    const auto find = [&](const std::vector<ObservedEntity>& seen) -> const ObservedEntity* {
        for (const ObservedEntity& e : seen)
        {
            if (e.entity == fruit)
            {
                return &e;
            }
        }
        return nullptr;
    };
    const ObservedEntity* a = find(before);
    const ObservedEntity* b = find(after);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->x - a->x, 0.1f);
    EXPECT_NEAR(a->vx * PulpstrikeTest::kFrame, b->x - a->x, 0.1f * std::fabs(b->x - a->x));
    EXPECT_NEAR(a->vy * PulpstrikeTest::kFrame, b->y - a->y, 0.1f * std::fabs(b->y - a->y));
    EXPECT_GT(a->radius, 0.5f);
    fruit->Kill(false);
}
} // namespace
