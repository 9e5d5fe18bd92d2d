// The game modifiers' start (extension, explicit durations, the cap by the game clock), their start delay on
// the game clock and their countdown.
#include "tests/game/powerups/poweruptesting.h"

#include <optional>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::PowerXml;
using PulpstrikeTest::TimeModXml;

// A modifier that counts its ticks and ends when asked to.
class CountingModifier : public GameModifier
{
public:
    void Reset() override {}
    // A true result makes Update report the modifier as finished, which is how one without a
    // length can end at all.
    bool Tick(float dt) override
    {
        (void)dt;
        ++ticks;
        return endNow;
    }
    void LoadParams(const TiXmlElement* element) override { (void)element; }
    GameModifier* Clone() const override { return CloneOf(*this); }
    // Writes the timing fields directly instead of through Load, so a case can begin with time
    // already on the modifier, such as 1.5 s left of a length of 4.
    void Set(float length, float remaining, bool follows = true)
    {
        m_length = length;
        m_timeRemaining = remaining;
        SetFollowsPowerDuration(follows);
    }

    int ticks = 0;
    bool endNow = false;
};

class GameModifierTest : public PulpstrikeTest::PowerUpTest
{
};

struct StartCase
{
    const char* what;
    float clock;
    float scale; // the power-up time scale
    float length;
    float remaining; // before the start
    // Empty passes null to Start, which differs from a duration of 0: with a length of 4, null
    // gives 4 s while 0 gives only 0.01 s.
    std::optional<float> duration;
    bool follows;
    float expected;
};

TEST_F(GameModifierTest, StartExtendsTakesDurationsAndIsCappedByTheClock)
{
    // The capped rows follow clock times scale minus 0.333, and never less than 0.1. At half scale
    // 60 s of clock become 30, so 40 s is cut to 29.667 while 25 s fits. A clock of 0.2 would give
    // a negative cap and so yields 0.1. A negative clock or a scale of 0 turns the cap off.
    const StartCase cases[] = {
        {"a fresh start takes the length", 60.0f, 1.0f, 4.0f, 0.0f, {}, true, 4.0f},
        {"a running modifier is extended by its length", 60.0f, 1.0f, 4.0f, 1.5f, {}, true, 5.5f},
        {"a duration of 0 keeps the floor of a modifier with a length", 60.0f, 1.0f, 4.0f, 0.0f, 0.0f, true, 0.01f},
        {"a duration of 0 on a modifier without length", 60.0f, 1.0f, 0.0f, 0.0f, 0.0f, true, 0.0f},
        {"a duration replaces the time", 60.0f, 1.0f, 4.0f, 0.0f, 7.0f, true, 7.0f},
        {"a modifier that does not follow keeps its length", 60.0f, 1.0f, 4.0f, 0.0f, 7.0f, false, 4.0f},
        {"half time scale: 40 s outlive 60 s of clock", 60.0f, 0.5f, 40.0f, 0.0f, {}, true, 29.667f},
        {"half time scale: 25 s fit", 60.0f, 0.5f, 25.0f, 0.0f, {}, true, 25.0f},
        {"capped by 3 s of clock", 3.0f, 1.0f, 10.0f, 0.0f, {}, true, 2.667f},
        {"capped at the least", 0.2f, 1.0f, 10.0f, 0.0f, {}, true, 0.1f},
        {"clock 0: a positive time becomes the least", 0.0f, 1.0f, 4.0f, 0.0f, {}, true, 0.1f},
        {"clock 0: no time stays none", 0.0f, 1.0f, 0.0f, 0.0f, {}, true, 0.0f},
        {"clock -1 (no timed game): nothing to outlive", -1.0f, 1.0f, 4.0f, 0.0f, {}, true, 4.0f},
        {"clock -1, a modifier of length 0 keeps none", -1.0f, 1.0f, 0.0f, 0.0f, {}, true, 0.0f},
        {"frozen power-up time is not capped", 3.0f, 0.0f, 10.0f, 0.0f, {}, true, 10.0f},
    };
    for (const StartCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clock and scale must be in place before Start, because the cap is worked out from them
        // there.
        save.timer = c.clock;
        manager().SetPowerUpDtScale(c.scale);
        // A new modifier for each case keeps time left by the previous one from being counted as
        // an extension.
        CountingModifier modifier;
        modifier.Set(c.length, c.remaining, c.follows);
        modifier.Start(false, c.duration ? &*c.duration : nullptr);
        EXPECT_NEAR(modifier.GetTimeRemaining(), c.expected, 1e-4f);
    }
}

TEST_F(GameModifierTest, OvertimeAndFreezeStretchTheCap)
{
    PutList(PowerXml("overtime", "single=\"true\"", TimeModXml(0.0f)) +
            PowerXml("freeze", "single=\"true\"", TimeModXml(0.0f)));
    save.timer = 3.0f;
    CountingModifier modifier;
    modifier.Set(10.0f, 0.0f);
    // The modifier under test does not belong to this power; the extra time applies because
    // overtime is active in the manager when Start runs. Without it the result would be 2.667.
    ASSERT_NE(Activate("overtime"), nullptr);
    modifier.Start(false, nullptr);
    EXPECT_NEAR(modifier.GetTimeRemaining(), 3.0f + 5.0f - 0.333f, 1e-4f) << "overtime allows 5 s more";

    Reset();
    PutList(PowerXml("freeze", "", ""));
    PowerUp* freeze = Activate("freeze");
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(manager().IsPowerActive(Id("freeze")), nullptr) << "not single: never reported";
    CountingModifier owned;
    owned.Set(10.0f, 0.0f);
    // The manager does not report this freeze as active, so the link to its power is what earns
    // the extra time, and it has to be set before Start. The full 10 s then stay below the cap.
    owned.SetPower(freeze);
    owned.Start(false, nullptr);
    EXPECT_EQ(owned.GetTimeRemaining(), 10.0f) << "a modifier of the freeze power itself has 50 s more";
}

TEST_F(GameModifierTest, AWaitingModifierStartsInTheFirstFrameTheClockReachesItsTime)
{
    // The parsed element lives in the document, so the document has to outlive each Load that
    // reads from it.
    TiXmlDocument document;
    CountingModifier modifier;
    modifier.Load(PulpstrikeTest::ParseElement(document, "<m length=\"4\" waitUntilTime=\"20\"/>"));
    EXPECT_TRUE(modifier.IsLoaded());
    ASSERT_TRUE(modifier.IsWaiting());
    save.timer = 25.0f;
    EXPECT_FALSE(modifier.Update(0.5f));
    EXPECT_EQ(modifier.ticks, 0);
    EXPECT_EQ(modifier.GetTimeRemaining(), 0.0f) << "no countdown while waiting";
    // The clock runs down towards the start time, and being equal to it is enough. Update then
    // starts the modifier with its length of 4, takes off the 0.5 s frame and ticks once, leaving
    // 3.5.
    save.timer = 20.0f;
    EXPECT_FALSE(modifier.Update(0.5f));
    EXPECT_FALSE(modifier.IsWaiting());
    EXPECT_EQ(modifier.ticks, 1);
    EXPECT_EQ(modifier.GetTimeRemaining(), 3.5f) << "started and counted down in the same frame";

    // An explicit -1 and a missing attribute both mean no waiting.
    for (const char* element : {"<m length=\"4\" waitUntilTime=\"-1\"/>", "<m length=\"4\"/>"})
    {
        CountingModifier plain;
        plain.Load(PulpstrikeTest::ParseElement(document, element));
        EXPECT_FALSE(plain.IsWaiting()) << element;
        EXPECT_EQ(plain.GetLength(), 4.0f);
    }
    // The clone carries over the running time but not the loaded mark, and the caller owns it.
    GameModifier* clone = modifier.Clone();
    EXPECT_FALSE(clone->IsLoaded()) << "only the loaded prototype is marked loaded";
    EXPECT_EQ(clone->GetTimeRemaining(), 3.5f);
    delete clone;
}

TEST_F(GameModifierTest, TheFrameThatUsesUpTheTimeEndsWithoutATick)
{
    CountingModifier modifier;
    modifier.Set(0.5f, 0.0f);
    modifier.Start(false, nullptr);
    // Quarters are exact in binary, so two frames bring 0.5 to exactly 0. The first leaves 0.25
    // and ticks; the second returns true before reaching Tick.
    EXPECT_FALSE(modifier.Update(0.25f));
    EXPECT_TRUE(modifier.Update(0.25f)) << "exactly 0 left";
    EXPECT_EQ(modifier.ticks, 1);

    CountingModifier endless;
    // Zero time left does not end this modifier, because its length is 0 as well.
    endless.Set(0.0f, 0.0f);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_FALSE(endless.Update(1.0f));
    }
    endless.endNow = true;
    EXPECT_TRUE(endless.Update(1.0f)) << "without a length only Tick ends it";
    // The ending frame is counted too, 100 + 1, since Tick itself has to run to ask for the end.
    EXPECT_EQ(endless.ticks, 101);
}
} // namespace
