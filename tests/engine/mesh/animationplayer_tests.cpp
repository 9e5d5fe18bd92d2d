// The animation player on a stand-in target: which tracks bind and in what order, the time step with looping
// and ending, writing floats and bytes, and the recoverable misuses.
#include "engine/mesh/animationplayer.h"
#include "tests/engine/mesh/animationtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

using namespace Vellum;
using VellumTest::FakeAnimationTarget;
using VellumTest::MakeAnimation;
using VellumTest::MakeGroup;
using VellumTest::MakeTrack;
using VellumTest::ReportCapture;
using VellumTest::TenToFortyTrack;

namespace
{
// Marks storage that has not been written; no curve in these tests produces this value.
constexpr float kUntouched = -99.0f;

// A list with "slide" (length 2: a step UVW offset on texture "wood.tex", a track nothing takes, a quadratic
// fade on "glass.tex") and "b" (length 3, one step track on "wood.tex").
class AnimationPlayerTest : public ::testing::Test
{
protected:
    // Offers the storage before any test calls Play, as that is when the player asks for it. The
    // player shares this list instead of copying it, so a test can add an animation afterwards and
    // play it.
    AnimationPlayerTest()
    {
        list = new AnimationList();
        (*list)["slide"] = MakeAnimation(
            2.0f,
            {MakeGroup("wood.tex", {MakeTrack("UVWOffset", 0, 3, {0, 1, 2}, {0, 0, 0, 1, 2, 3, 4, 5, 6}),
                                    TenToFortyTrack("Nothing", 0)}),
             MakeGroup("glass.tex", {MakeTrack("Fade", 2, 1, {0, 1, 2}, {0.0f, 0.5f, 1.0f})})});
        (*list)["b"] = MakeAnimation(3.0f, {MakeGroup("wood.tex", {TenToFortyTrack("UVWOffset", 0)})});

        target = new FakeAnimationTarget();
        for (float& value : offset)
        {
            value = kUntouched;
        }
        target->Offer("wood.tex", "UVWOffset", {FakeAnimationTarget::Floats(offset, 3)});
        target->Offer("glass.tex", "Fade", {FakeAnimationTarget::Bytes(&fade, 1)});
        player = new AnimationPlayer(list);
        player->SetModel(target);
    }

    SmartPtr<AnimationList> list;
    SmartPtr<FakeAnimationTarget> target;
    SmartPtr<AnimationPlayer> player;
    // One float more than is offered to the player; the last one shows any write past the three
    // components.
    float offset[4];
    u8 fade = 7;
};

TEST_F(AnimationPlayerTest, TracksThatFindStorageBindInGroupThenTrackOrder)
{
    player->Play("slide", 0.0f, false);
    using Asked = std::vector<std::pair<std::string, std::string>>;
    // Three questions in all: handing over the model in the fixture asked nothing, because no
    // animation was active yet. "Nothing" is asked for but gets no binding.
    EXPECT_EQ(target->Asked(),
              (Asked{{"wood.tex", "UVWOffset"}, {"wood.tex", "Nothing"}, {"glass.tex", "Fade"}}));

    const auto& bindings = player->GetVectorBindings();
    ASSERT_EQ(bindings.size(), 2u);
    EXPECT_EQ(bindings[0].m_targetTrack->Name, AsciiString("UVWOffset"));
    EXPECT_EQ(bindings[0].Bindings.size(), 1u);
    EXPECT_EQ(bindings[1].m_targetTrack->Name, AsciiString("Fade"));
    EXPECT_EQ(bindings[1].Bindings[0].Type, FakeAnimationTarget::Binding::kBytes);
    // Nothing is written before the first time step.
    EXPECT_EQ(offset[0], kUntouched);
    EXPECT_EQ(fade, 7);
}

TEST_F(AnimationPlayerTest, TimeStepsWriteFloatsAndBytes)
{
    player->Play("slide", 0.0f, true);
    player->SetTime(0.5f);
    // A step track gives the value of the first key at or after the time. At 0.5 s that is the key
    // at 1 s with (1, 2, 3), and at 1.5 s below it is the key at 2 s, which starts with 4.
    EXPECT_FLOAT_EQ(offset[0], 1);
    EXPECT_FLOAT_EQ(offset[1], 2);
    EXPECT_FLOAT_EQ(offset[2], 3);
    EXPECT_EQ(offset[3], kUntouched);
    // The fade at 0.5 s is 0.0625 on the quadratic curve: 15.9375, truncated.
    EXPECT_EQ(fade, 15);

    player->SetSpeed(2.0f);
    player->Update(0.5f);
    // The speed scales the step and not the time already reached: 0.5 + 0.5 * 2 = 1.5.
    EXPECT_FLOAT_EQ(player->GetTime(), 1.5f);
    EXPECT_FLOAT_EQ(offset[0], 4);
}

TEST_F(AnimationPlayerTest, LoopingWrapsPastTheLengthButNotAtIt)
{
    // The length of 2 is taken off only while the time is greater than it: 5.5 becomes 3.5 and
    // then 1.5, while 4 stops at 2. A plain remainder would give 0 for both 2 and 4. Times below
    // zero are left as they are.
    const std::pair<float, float> cases[] = {
        {5.5f, 1.5f}, {2.0f, 2.0f}, {4.0f, 2.0f}, {2.25f, 0.25f}, {-1.0f, -1.0f}};
    for (const auto& [time, expected] : cases)
    {
        player->Play("slide", 0.0f, true);
        player->SetTime(time);
        EXPECT_FLOAT_EQ(player->GetTime(), expected) << "SetTime(" << time << ")";
        EXPECT_TRUE(player->IsPlaying());
    }
}

TEST_F(AnimationPlayerTest, LoopingWithoutALengthStaysAtTheStart)
{
    // Repeated subtraction never finishes for these lengths; each step must return at once.
    const float lengths[] = {0.0f, -1.0f, 1e-30f, std::numeric_limits<float>::quiet_NaN()};
    for (float length : lengths)
    {
        (*list)["zero"] = MakeAnimation(length, {MakeGroup("wood.tex", {TenToFortyTrack("UVWOffset", 0)})});
        // Play has to follow the replacement of "zero", so that the bindings are made from the new
        // tracks before the next time step uses them.
        player->Play("zero", 0.0f, true);
        const auto start = std::chrono::steady_clock::now();
        player->SetTime(1e30f);
        // An infinite step makes the time infinite before wrapping, and the result must still be
        // finite and not negative.
        player->Update(std::numeric_limits<float>::infinity());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "length " << length;
        EXPECT_TRUE(std::isfinite(player->GetTime())) << "length " << length;
        EXPECT_GE(player->GetTime(), 0.0f) << "length " << length;
        EXPECT_TRUE(player->IsPlaying());
    }
}

TEST_F(AnimationPlayerTest, NonLoopingAnimationWritesItsLastValueThenStops)
{
    player->Play("slide", 0.0f, false);
    player->SetTime(2.5f);
    EXPECT_FALSE(player->IsPlaying());
    // The time stays where the step put it and is not pulled back to the length of 2.
    EXPECT_FLOAT_EQ(player->GetTime(), 2.5f);
    EXPECT_FLOAT_EQ(offset[0], 4);
    // Past its last key the curve holds its last value (1.0) instead of dropping to 0.
    EXPECT_EQ(fade, 255);

    // Marked again so that a late write shows: at 1 s the step track would store 1 here. Neither
    // call may move the time once the animation has ended.
    offset[0] = kUntouched;
    player->SetTime(1.0f);
    player->Update(0.1f);
    EXPECT_EQ(offset[0], kUntouched);
    EXPECT_FLOAT_EQ(player->GetTime(), 2.5f);
}

TEST_F(AnimationPlayerTest, StopKeepsBindingsButWritesNothing)
{
    player->Play("slide", 0.0f, true);
    player->Stop();
    player->SetTime(1.0f);
    EXPECT_FALSE(player->IsPlaying());
    // Stopping only ends the playing; the two bindings made by Play stay in place.
    EXPECT_EQ(player->GetVectorBindings().size(), 2u);
    EXPECT_EQ(offset[0], kUntouched);
}

TEST_F(AnimationPlayerTest, ByteTargetsScaleTruncateAndClamp)
{
    u8 bytes[6] = {};
    // Offering after SetModel is early enough, because the storage is looked up when Play binds
    // the tracks.
    target->Offer("wood.tex", "Bytes", {FakeAnimationTarget::Bytes(bytes, 6)});
    (*list)["bytes"] = MakeAnimation(
        1.0f,
        {MakeGroup("wood.tex",
                   {MakeTrack("Bytes", 0, 6, {0},
                              {-0.2f, 0.5f, 1.0f, 3.0f, std::numeric_limits<float>::quiet_NaN(), 0.999f})})});
    player->Play("bytes", 0.0f, false);
    player->SetTime(0.0f);
    // 0.5 * 255 = 127.5 becomes 127 and 0.999 * 255 = 254.745 becomes 254, where rounding would
    // give 128 and 255. Values outside 0 to 1 are clamped. Converting NaN or an out-of-range float
    // to an integer is undefined in C++, so the limits must be applied before the cast.
    const u8 expected[6] = {0, 127, 255, 255, 0, 254};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(bytes[i], expected[i]) << "component " << i;
    }
}

TEST_F(AnimationPlayerTest, EachBindingTakesNoMoreComponentsThanBothSidesHave)
{
    float narrow[3] = {kUntouched, kUntouched, kUntouched};
    float wide[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    // Replaces the fixture's offer for this track with several bindings, which the player serves
    // one after the other. The track has three components, so the first takes min(2, 3) = 2 and
    // the second min(4, 3) = 3. The one without storage must be skipped, or the write would go
    // through a null pointer.
    target->Offer("wood.tex", "UVWOffset",
                  {FakeAnimationTarget::Floats(narrow, 2), FakeAnimationTarget::Floats(wide, 4),
                   FakeAnimationTarget::Binding{7, wide, 4}, FakeAnimationTarget::Floats(nullptr, 3)});
    player->Play("slide", 0.0f, false);
    player->SetTime(1.0f);
    EXPECT_FLOAT_EQ(narrow[0], 1);
    EXPECT_FLOAT_EQ(narrow[1], 2);
    EXPECT_EQ(narrow[2], kUntouched);
    EXPECT_FLOAT_EQ(wide[0], 1);
    EXPECT_FLOAT_EQ(wide[1], 2);
    EXPECT_FLOAT_EQ(wide[2], 3);
    EXPECT_EQ(wide[3], kUntouched);
}

TEST_F(AnimationPlayerTest, AnimationsAreCountedInNameOrder)
{
    ASSERT_NE(player->GetAnimationName(0), nullptr);
    // "slide" was added first but is counted second, so the order of insertion plays no part.
    EXPECT_EQ(*player->GetAnimationName(0), AsciiString("b"));
    EXPECT_EQ(*player->GetAnimationName(1), AsciiString("slide"));
    EXPECT_EQ(player->GetAnimationName(2), nullptr);
    // Names are matched with their case, and an unknown name gives null.
    EXPECT_EQ(player->GetAnimation("Slide"), nullptr);
    ASSERT_NE(player->GetAnimation("slide"), nullptr);
    EXPECT_FLOAT_EQ(player->GetAnimation("slide")->Length, 2.0f);
    // Comparing with an iterator of the test's own list works only because the player holds that
    // same list.
    EXPECT_EQ(player->FindAnimation("b"), list->cbegin());

    player->Play(1u, 0.5f, false);
    EXPECT_TRUE(player->IsPlaying());
    // Two bindings tell "slide" from "b", which has a single track, so this confirms which
    // animation index 1 chose.
    EXPECT_EQ(player->GetVectorBindings().size(), 2u);
    EXPECT_FLOAT_EQ(player->GetTime(), 0.5f);
}

TEST_F(AnimationPlayerTest, PlayingWhatIsNotListedLeavesNothingPlaying)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*play)(AnimationPlayer&);
        const char* message;
    };
    const Case cases[] = {
        {"missing name", [](AnimationPlayer& p) { p.Play("Slide", 1.25f, true); },
         "The animtion 'Slide' could not be found (recoverable error, will not play any animation)!"},
        {"index past the count", [](AnimationPlayer& p) { p.Play(5u, 1.25f, true); },
         "Animtion #5 was requested, only 2 animations are listed (recoverable error, will not play any "
         "animation)!"},
    };
    for (const Case& c : cases)
    {
        // A valid animation is started first, so bindings or a playing state left over from it
        // would be noticed after the failed call.
        player->Play("slide", 0.0f, false);
        ASSERT_EQ(player->GetVectorBindings().size(), 2u);
        ReportCapture capture;
        c.play(*player);
        EXPECT_TRUE(capture.HasMessage(c.message)) << c.what;
        // This is the text of the condition checked in the player, so renaming either member there
        // means changing this string too.
        EXPECT_TRUE(capture.HasCondition("m_activeAnim != m_anims->end()")) << c.what;
        EXPECT_FALSE(player->IsPlaying()) << c.what;
        EXPECT_TRUE(player->GetVectorBindings().empty()) << c.what;
        // The requested start time is taken over even though nothing plays.
        EXPECT_FLOAT_EQ(player->GetTime(), 1.25f) << c.what;
        player->SetTime(1.0f);
        EXPECT_EQ(offset[0], kUntouched) << c.what;
    }
}

TEST_F(AnimationPlayerTest, UnsupportedDegreeSkipsOnlyItsOwnTrack)
{
    float other = kUntouched;
    target->Offer("wood.tex", "Bad", {FakeAnimationTarget::Floats(&other, 1)});
    (*list)["bad"] = MakeAnimation(
        2.0f, {MakeGroup("wood.tex", {TenToFortyTrack("Bad", 9), MakeTrack("UVWOffset", 0, 1, {0}, {8})})});
    // Play accepts the degree of 9 without complaint to this test; the message is looked for in
    // the time step, as the capture starts only after this call.
    player->Play("bad", 0.0f, true);
    ReportCapture capture;
    player->SetTime(1.0f);
    EXPECT_TRUE(capture.HasMessage("The current animation system doesn't support a curve degree of '9'!"));
    EXPECT_EQ(other, kUntouched);
    // The bad track comes first in the group, so this value shows that the step went on to the
    // next track.
    EXPECT_FLOAT_EQ(offset[0], 8);
}

TEST_F(AnimationPlayerTest, ChangingTheModelRebinds)
{
    player->Play("slide", 0.0f, true);
    player->SetModel(SmartPtr<IAnimationTarget>());
    EXPECT_TRUE(player->GetVectorBindings().empty());
    // Without a model the animation goes on playing with nothing to write to. Setting a model
    // again binds its tracks without another call to Play.
    EXPECT_TRUE(player->IsPlaying());
    player->SetModel(target);
    EXPECT_EQ(player->GetVectorBindings().size(), 2u);
}

TEST(AnimationPlayer, KeepsItsTargetAndListAlive)
{
    SmartPtr<AnimationList> list = new AnimationList();
    SmartPtr<FakeAnimationTarget> target = new FakeAnimationTarget();
    SmartPtr<AnimationPlayer> player = new AnimationPlayer(list);
    player->SetModel(target);
    // One reference belongs to the local pointer and one to the player, so a second hidden
    // reference would show here.
    EXPECT_EQ(target->GetReferenceCount(), 2);
    EXPECT_EQ(list->GetReferenceCount(), 2);
    // Drops the only reference to the player, which destroys it and releases its hold on both
    // objects.
    player = nullptr;
    EXPECT_EQ(target->GetReferenceCount(), 1);
    EXPECT_EQ(list->GetReferenceCount(), 1);
}

TEST(AnimationPlayer, WithoutAListPlaysNothing)
{
    SmartPtr<AnimationPlayer> player = new AnimationPlayer(SmartPtr<AnimationList>());
    // A null list is replaced by an empty one, so the player's list can be used without a null
    // check.
    ASSERT_TRUE(player->GetAnimationList());
    EXPECT_TRUE(player->GetAnimationList()->empty());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(player->GetSpeed(), 1.0f);
    EXPECT_EQ(player->GetAnimationName(0), nullptr);

    ReportCapture capture;
    player->Play(0u, 0.0f, true);
    // With no animations even index 0 is past the count, so it is reported like any other unknown
    // index.
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_FALSE(player->IsPlaying());
    player->Update(1.0f);
    // At speed 1 a playing animation would now be at 1 s; with nothing active the time does not
    // move.
    EXPECT_FLOAT_EQ(player->GetTime(), 0.0f);
}
} // namespace
