// The super-fruit family: the hooks on the fruit events (one control at a time, two hits a slice, one glow
// and one spawn count a launch), the registry against fruit that die elsewhere and recycled entities, a
// release that runs twice, the glow's life, and the "superFruitState" element with damaged copies.
#include "tests/game/controls/superfruittesting.h"

#include "game/controls/superfruitchest.h"
#include "game/controls/superfruitglow.h"
#include "game/entities/superfruitregistry.h"
#include "game/save/superfruitstate.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pulpstrike::SuperFruitControl;

namespace
{
// An empty subclass gives these cases a suite name of their own; the HUD, the log and the helpers
// such as Hang, Cut and Play come from the base fixture.
class SuperFruitControlTest : public PulpstrikeTest::SuperFruitTest
{
};

// A kind that writes down each of its steps as the base calls it, with the clock and the hit count then.
class RecordingKind final : public SuperFruitControl
{
public:
    explicit RecordingKind(Pulpstrike::Fruit* fruit) : SuperFruitControl(fruit) {}

    // Entries stay in call order, so comparing the whole list checks both which steps ran and
    // their sequence.
    std::vector<std::string> steps;
    // Makes EndsBeforeClock answer yes, which has to stop the frame before the clock moves.
    bool endsBeforeClock = false;

private:
    // The hit count at the moment of the call goes into the entry, which shows on which side of
    // the counting a step runs: the first hit writes "taken 0" and then "counted 1".
    void Note(const char* step) { steps.push_back(std::string(step) + " " + std::to_string(GetHits())); }
    bool EndsBeforeClock() override
    {
        Note("ends?");
        return endsBeforeClock;
    }
    void StepShow(float dt) override
    {
        (void)dt;
        // std::to_string prints a float with six decimals, so a clock of 0.5 is written as "show
        // at 0.500000".
        steps.push_back("show at " + std::to_string(GetTime()));
    }
    void OnHitTaken() override { Note("taken"); }
    HitImpact StepHit() override
    {
        Note("counted");
        return {1.0f, 1.0f};
    }
    void OnHitShown(Pulpstrike::Entity* slicer) override
    {
        (void)slicer;
        Note("shown");
    }
    int& GetJuiceCounter() override
    {
        // The entry marks when the base asks for the counter, after the hit has been shown. It
        // gets a reference, so the counter has to be a member and not a local.
        Note("juice");
        return m_juice;
    }

    int m_juice = 0;
};
} // namespace

TEST_F(SuperFruitControlTest, AKindsStepsRunInTheOrderOfAHitAndOfAFrame)
{
    // The bare base starts at 0 hits; the chest and the pinata add a first hit of their own when
    // they are made.
    RecordingKind kind(Hang(kChest));
    kind.Hit(nullptr);
    kind.Hit(nullptr);
    kind.Hit(nullptr); // the heat is 2: ignored, no step of the kind runs
    EXPECT_EQ(kind.steps, (std::vector<std::string>{"taken 0", "counted 1", "shown 1", "juice 1", "taken 1",
                                                    "counted 2", "shown 2", "juice 2"}));

    // Dropping the hit entries leaves the second comparison with the three frames below alone.
    kind.steps.clear();
    Pulpstrike::gameWork.paused = true;
    // Even a paused frame asks whether the show ends, so this one leaves "ends? 2" and nothing
    // more.
    kind.Update(0.5f);
    Pulpstrike::gameWork.paused = false;
    kind.Update(0.5f);
    kind.endsBeforeClock = true;
    kind.Update(0.5f);
    EXPECT_EQ(kind.steps, (std::vector<std::string>{"ends? 2", "ends? 2", "show at 0.500000", "ends? 2"}))
        << "paused, the clock stands and the show waits; a show that ends first runs no clock";
    // Of the three frames only the middle one moved the clock, from 0 to 0.5. That value is exact
    // in binary, so a plain comparison holds.
    EXPECT_EQ(kind.GetTime(), 0.5f);
}

TEST_F(SuperFruitControlTest, TheFirstSliceMakesOneControlAndEachLaterSliceIsWorthTwoHitsOnceTheHeatAllows)
{
    Pulpstrike::Fruit* chest = Hang(kChest);
    EXPECT_FALSE(SuperFruitControl::IsAnyActive());
    Cut(chest);
    SuperFruitControl* control = SuperFruitControl::Find(chest);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(SuperFruitControl::IsAnyActive());
    EXPECT_EQ(CountControls<Pulpstrike::SuperFruitChest>(), 1);
    EXPECT_EQ(control->GetHits(), 2); // the chest's own first hit and the creating slice's one
    EXPECT_EQ(chest->m_superFruitControl, control);

    // Held until the stroke ends: the same stroke cannot cut again.
    Cut(chest);
    EXPECT_EQ(control->GetHits(), 2);
    EndStroke();
    // A slice right away: the first of its hits comes in at heat 1, the second meets heat 2 and is ignored.
    Cut(chest);
    EXPECT_EQ(control->GetHits(), 3);
    // The heat stands at 2 and loses 0.1 x 17.5 = 1.75, leaving 0.25. The next slice's hits then
    // come in at 0.25 and 1.25, both cool enough to count, which takes the hits from 3 to 5.
    Play(0.1f); // the heat falls 17.5 a second
    EndStroke();
    Cut(chest);
    EXPECT_EQ(control->GetHits(), 5);
}

TEST_F(SuperFruitControlTest, ASecondSuperFruitCutWhileAControlRunsGetsNone)
{
    Pulpstrike::Fruit* first = Hang(kChest, Vector3(-100.0f, 0.0f, 0.0f));
    Pulpstrike::Fruit* second = Hang(kChest, Vector3(100.0f, 0.0f, 0.0f));
    Cut(first);
    Cut(second);
    EXPECT_NE(SuperFruitControl::Find(first), nullptr);
    EXPECT_EQ(SuperFruitControl::Find(second), nullptr);
    // Counting by the base type catches an extra control of whatever kind, not just a second
    // chest.
    EXPECT_EQ(CountControls<SuperFruitControl>(), 1);
}

TEST_F(SuperFruitControlTest, ACutInTheMenusOrOfAnUnknownKindMakesNoControl)
{
    Pulpstrike::Fruit* odd = Hang(kOddSuper);
    // Cut while the round still runs, so the missing control is down to the fruit's kind and not
    // to the round's state.
    Cut(odd);
    EXPECT_EQ(SuperFruitControl::Find(odd), nullptr);
    EXPECT_TRUE(log.MessageContains("Unknown superfruit type super_other")) << log.Interleaved();

    Pulpstrike::gameWork.roundOver = true;
    Pulpstrike::Fruit* menuChest = Hang(kChest);
    Cut(menuChest);
    EXPECT_EQ(SuperFruitControl::Find(menuChest), nullptr);
    // A refused cut must not hold the fruit in place either, since no control would be there to
    // let it go.
    EXPECT_EQ(menuChest->m_holdTime, 0.0f);
    EXPECT_FALSE(SuperFruitControl::IsAnyActive());
}

TEST_F(SuperFruitControlTest, AControlForgetsAFruitThatDiesElsewhereAndTheRecycledEntityStartsAfresh)
{
    Pulpstrike::Fruit* chest = Hang(kChest);
    Cut(chest);
    SuperFruitControl* old = SuperFruitControl::Find(chest);
    ASSERT_NE(old, nullptr);
    chest->Kill(false);
    EXPECT_EQ(old->GetFruit(), nullptr);
    // The old control is still in the HUD here, so being active depends on a registered fruit and
    // not on a control object existing.
    EXPECT_FALSE(SuperFruitControl::IsAnyActive());
    Run(0.01f); // the dead fruit goes back to the pool

    Pulpstrike::Fruit* recycled = Hang(kChest);
    // The same address is the point of the test: a registry entry left over from the dead fruit
    // would hand the old control to the new one. With another entity the checks below would prove
    // nothing.
    ASSERT_EQ(recycled, chest) << "the pool hands the same entity out again";
    Cut(recycled);
    SuperFruitControl* fresh = SuperFruitControl::Find(recycled);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->GetHits(), 2);
    EXPECT_EQ(old->GetHits(), 2) << "no hit of the new fruit reaches the old control";

    // The old control closes (a first Release) and is deleted (a second): neither touches the new fruit.
    EXPECT_TRUE(old->Close());
    // This update deletes the closed control, so old must not be read from here on.
    hud.Update(0.0f);
    EXPECT_TRUE(Alive(recycled));
    EXPECT_EQ(SuperFruitControl::Find(recycled), fresh);
}

TEST_F(SuperFruitControlTest, ReleaseKillsItsFruitOnceAndEmptiesTheRegistry)
{
    Pulpstrike::Fruit* chest = Hang(kChest);
    Cut(chest);
    SuperFruitControl* control = SuperFruitControl::Find(chest);
    ASSERT_NE(control, nullptr);
    // The first call still has its fruit: it kills it, clears the pointer and takes the registry
    // entry out.
    control->Release();
    EXPECT_FALSE(Alive(chest));
    EXPECT_EQ(control->GetFruit(), nullptr);
    EXPECT_FALSE(SuperFruitControl::IsAnyActive());
    // A control is released when it closes and again when it is deleted, so the second call has to
    // cope with a fruit that is already null.
    control->Release();
    EXPECT_EQ(hud.m_secondTint.x, 1.0f);
}

TEST_F(SuperFruitControlTest, ResetAllGivesTheSharedStateBackAndEndsEveryControl)
{
    Pulpstrike::Fruit* chest = Hang(kChest);
    Cut(chest);
    Pulpstrike::WaveManager& waves = Pulpstrike::WaveManager::GetInstance();
    EXPECT_TRUE(waves.IsHalted());
    // Creating the control both halts the waves and slows time to a tenth. These are shared by the
    // whole game, so a reset that missed one would leave play stuck or slow.
    EXPECT_FLOAT_EQ(waves.GetTimeMultiplier(), 0.1f);
    // Set by hand so that the reset has something to undo; a factor still at 1 would pass without
    // being restored.
    hud.m_showFactor = 0.0f;
    SuperFruitControl::ResetAll();
    EXPECT_FALSE(waves.IsHalted());
    EXPECT_FLOAT_EQ(waves.GetTimeMultiplier(), 1.0f);
    EXPECT_EQ(hud.m_showFactor, 1.0f);
    // Ended controls leave the HUD in its own update, so a zero-length one has to run before they
    // are counted.
    hud.Update(0.0f);
    EXPECT_EQ(CountControls<SuperFruitControl>(), 0);
    EXPECT_FALSE(SuperFruitControl::IsAnyActive());
    EXPECT_FALSE(Alive(chest));
}

TEST_F(SuperFruitControlTest, OneLaunchMakesOneGlowAndCountsOneSpawn)
{
    Pulpstrike::Fruit* chest = Throw(kChest, Vector3(0.0f, -100.0f, 0.0f), Vector3(0.0f, 5.0f, 0.0f), 0.01f);
    Run(1.0f / 60.0f);
    EXPECT_EQ(CountControls<Pulpstrike::SuperFruitGlow>(), 1);
    // The chest kind is counted under this statistic as well, despite its name.
    EXPECT_EQ(save.GetStat("super_pomegranates_spawned"), 1);
    EXPECT_FLOAT_EQ(chest->m_gravity.y, -4.5f);
    EXPECT_FLOAT_EQ(chest->m_effectDepth, -5.0f);

    // The same throw with a plain fruit shows that the glow depends on the kind and not on the
    // launch itself.
    Pulpstrike::Fruit* apple = Throw(kPlain, Vector3(0.0f, -100.0f, 0.0f), Vector3(0.0f, 5.0f, 0.0f), 0.01f);
    Run(1.0f / 60.0f);
    (void)apple;
    EXPECT_EQ(CountControls<Pulpstrike::SuperFruitGlow>(), 1) << "plain fruit have no glow";
}

TEST_F(SuperFruitControlTest, AGlowFollowsItsFruitStandsStillWhilePausedAndFadesOutWhenTheFruitDiesUncut)
{
    Pulpstrike::Fruit* chest = Hang(kChest, Vector3(40.0f, 20.0f, 0.0f));
    // Made directly, without a launch, so the test holds the pointer and knows the glow's age.
    Pulpstrike::SuperFruitGlow* glow = new Pulpstrike::SuperFruitGlow(chest);
    hud.AddControl(glow, false);
    // The intensity rises by 2 a second: 0.25 s gives 0.5.
    hud.Update(0.25f);
    EXPECT_FLOAT_EQ(glow->GetIntensity(), 0.5f);
    EXPECT_FLOAT_EQ(glow->m_position.x, 40.0f);

    const float rotation = glow->m_rotation;
    Pulpstrike::gameWork.paused = true;
    // Moved during the pause to tell apart the two things an update does: following goes on, while
    // turning and brightening stop.
    chest->m_position.x = 60.0f;
    hud.Update(0.25f);
    EXPECT_EQ(glow->m_rotation, rotation);
    EXPECT_FLOAT_EQ(glow->GetIntensity(), 0.5f);
    EXPECT_FLOAT_EQ(glow->m_position.x, 60.0f) << "a paused glow still follows";
    Pulpstrike::gameWork.paused = false;

    chest->Kill(false);
    EXPECT_EQ(glow->GetFollowedFruit(), nullptr);
    EXPECT_TRUE(glow->IsFadingOut());
    // Fading runs at the same rate as rising: 0.5 - 0.2 x 2 = 0.1. The subtraction rounds, hence
    // the tolerance.
    hud.Update(0.2f);
    EXPECT_NEAR(glow->GetIntensity(), 0.1f, 1e-5f);
    hud.Update(0.1f);
    // The 0.1 s before this used up the remaining intensity; one more update lets the HUD drop the
    // finished glow, after which the pointer is stale.
    hud.Update(0.0f);
    EXPECT_EQ(CountControls<Pulpstrike::SuperFruitGlow>(), 0);
}

TEST_F(SuperFruitControlTest, TheSavedStateCarriesTimeEndHitsAndTurnInThatOrder)
{
    Pulpstrike::Fruit* chest = Hang(kChest);
    Cut(chest);
    SuperFruitControl* control = SuperFruitControl::Find(chest);
    ASSERT_NE(control, nullptr);
    // Moves the clock off zero; otherwise a load that skipped the time would still match.
    Play(0.5f);
    control->m_rotation = 12.5f;
    TiXmlElement parent("ent");
    SuperFruitControl::SaveState(chest, &parent);
    SuperFruitControl::SaveState(Hang(kPlain), &parent); // no control: nothing written
    const TiXmlElement* element = parent.FirstChildElement("superFruitState");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->NextSiblingElement(), nullptr);
    std::vector<std::string> names;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
    {
        names.push_back(a->Name());
    }
    // TinyXML lists attributes in the order they were set, so this pins the written order as well
    // as the names.
    EXPECT_EQ(names, (std::vector<std::string>{"time", "sliceTime", "hits", "rot"}));

    Pulpstrike::SuperFruitSavedState state;
    SuperFruitControl::LoadState(&state, element);
    EXPECT_FLOAT_EQ(state.time, control->GetTime());
    // 100000 is the end time of a show that has not ended yet, and it has to survive the trip
    // through text.
    EXPECT_FLOAT_EQ(state.sliceTime, 100000.0f);
    EXPECT_EQ(state.hits, 2);
    EXPECT_FLOAT_EQ(state.rot, 12.5f);
}

TEST(SuperFruitSavedState, DamagedElementsKeepTheRecordsZerosWhereTheyAreBroken)
{
    const struct
    {
        const char* xml;
        // The record's order is time, hits, sliceTime, rot, which differs from the element's time,
        // sliceTime, hits, rot. A broken attribute costs just its own field: in the third case
        // sliceTime and hits stay 0 while time 1.5 and rot 90 are read. A negative count is kept
        // as it is, not clamped.
        Pulpstrike::SuperFruitSavedState expected;
    } cases[] = {
        {"<superFruitState/>", {0.0f, 0, 0.0f, 0.0f}},
        {"<superFruitState time=\"abc\" hits=\"3\"/>", {0.0f, 3, 0.0f, 0.0f}},
        {"<superFruitState time=\"1.5\" sliceTime=\"\" hits=\"x\" rot=\"90\"/>", {1.5f, 0, 0.0f, 90.0f}},
        {"<superFruitState rot=\"oops\" hits=\"-2\"/>", {0.0f, -2, 0.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        TiXmlDocument document;
        document.Parse(c.xml);
        Pulpstrike::SuperFruitSavedState state;
        SuperFruitControl::LoadState(&state, document.RootElement());
        EXPECT_EQ(state.time, c.expected.time) << c.xml;
        EXPECT_EQ(state.hits, c.expected.hits) << c.xml;
        EXPECT_EQ(state.sliceTime, c.expected.sliceTime) << c.xml;
        EXPECT_EQ(state.rot, c.expected.rot) << c.xml;
    }
    // Nonzero fields, so that a load which cleared the record for a null element would show.
    Pulpstrike::SuperFruitSavedState untouched{2.0f, 4, 3.0f, 5.0f};
    SuperFruitControl::LoadState(&untouched, nullptr);
    SuperFruitControl::LoadState(nullptr, nullptr);
    EXPECT_EQ(untouched.hits, 4);
}

TEST(SuperFruitControlSteps, TheColourRampsAndTheRayOrderFollowTheirTables)
{
    // Three stops lie evenly at 0, 0.5 and 1, and inputs outside that range take the nearest end.
    // At 0.75 the colour is half way between the last two: red (255 + 137) / 2 = 196, green 82.5
    // and blue 154.5, cut down to 82 and 154.
    const Colour stops[3] = {Colour(255, 218, 46, 255), Colour(255, 119, 54, 255), Colour(137, 46, 255, 255)};
    const struct
    {
        float c;
        Colour expected;
    } ramp[] = {
        {-1.0f, stops[0]}, {0.0f, stops[0]}, {0.5f, stops[1]}, {0.75f, Colour(196, 82, 154, 255)},
        {1.0f, stops[2]},  {2.0f, stops[2]},
    };
    for (const auto& r : ramp)
    {
        const Colour got = SuperFruitControl::ReadColourRamp(stops, 3, r.c);
        EXPECT_EQ(got.r, r.expected.r) << r.c;
        EXPECT_EQ(got.g, r.expected.g) << r.c;
        EXPECT_EQ(got.b, r.expected.b) << r.c;
    }
    // A single stop leaves no span to blend over, so its colour comes back whatever the position.
    EXPECT_EQ(SuperFruitControl::ReadColourRamp(stops, 1, 0.7f).g, 218);
    // The counter starts at 1 and the indices at 0. Eight steps visit each of the eight indices
    // once, in this scattered order.
    const int order[8] = {3, 5, 7, 2, 4, 0, 6, 1};
    for (int counter = 1; counter <= 8; ++counter)
    {
        EXPECT_EQ(SuperFruitControl::RayOrderIndex(counter), order[counter - 1]) << counter;
    }
}
