// The UI's shared helpers: animations found or made, texts set by path, bounded float printing, path
// helpers, float comparisons and time conversions.
#include "engine/userinterface/quilluiutil.h"

#include "engine/userinterface/uianimation.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// NaN compares false with everything, itself included, so the helpers below need a rule of their
// own for it.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(FormatFloat, PrintsFiveDecimalsWithoutTrailingZeros)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // The fifth decimal is rounded, so 0.123456 gives 0.12346 and 0.000001 becomes 0. A negative
    // value that rounds to zero loses its sign. Only zeros after the point go: 100 stays 100. The
    // largest value needs 39 digits before the point, which the buffer of 64 holds.
    const Case cases[] = {{1.5f, "1.5"},       {2.0f, "2"},
                          {0.0f, "0"},         {-0.25f, "-0.25"},
                          {100.0f, "100"},     {0.25f, "0.25"},
                          {-3.125f, "-3.125"}, {1234.5f, "1234.5"},
                          {0.000001f, "0"},    {10.0f, "10"},
                          {0.5f, "0.5"},       {-0.0f, "0"},
                          {-0.000001f, "0"},   {0.123456f, "0.12346"},
                          {-7.0f, "-7"},       {3.4e38f, "339999995214436424907732413799364296704"}};
    for (const Case& c : cases)
    {
        char out[64];
        FormatFloat(out, int(sizeof(out)), c.value, 5);
        EXPECT_STREQ(out, c.text) << c.value;
    }
}

TEST(FormatFloat, StaysInsideItsBuffer)
{
    // A guard after a short buffer must survive a number that does not fit.
    char out[8 + 4];
    // The last four bytes lie beyond the length passed to FormatFloat and must keep their 'G'.
    std::memset(out, 'G', sizeof(out));
    ReportCapture capture;
    FormatFloat(out, 8, 123456789.0f, 5);
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("Warning. String too long."));
    // Nine digits cannot fit in 8 bytes. The result is empty rather than cut, since a cut number
    // would read as a different value.
    EXPECT_STREQ(out, "");
    for (size_t i = 8; i < sizeof(out); ++i)
    {
        EXPECT_EQ(out[i], 'G') << i;
    }
    FormatFloat(out, 8, 1.25f, 2);
    EXPECT_STREQ(out, "1.25");
}

TEST(TrimTrailingZeros, RemovesZerosAndAPointLeftAlone)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // "1000" has no point, so its zeros are part of the number and stay. ".000" loses its zeros
    // and then the point, which leaves nothing.
    const Case cases[] = {{"1.50000", "1.5"}, {"2.00000", "2"}, {"100", "100"}, {"0.0", "0"},
                          {"10.0", "10"},     {"1000", "1000"}, {".000", ""},   {"5.", "5"}};
    for (const Case& c : cases)
    {
        char buffer[32];
        std::strcpy(buffer, c.in);
        TrimTrailingZeros(buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.out) << c.in;
    }
}

TEST(TrimTrailingZeros, AnUnterminatedBufferIsCutNotTrimmed)
{
    char buffer[6] = {'1', '.', '5', '0', '0', '0'};
    ReportCapture capture;
    TrimTrailingZeros(buffer, sizeof(buffer));
    EXPECT_EQ(capture.Panics(), 1u);
    // With no terminator in its six bytes the text has no known end. The last byte is overwritten
    // with one, and the zeros before it stay.
    EXPECT_STREQ(buffer, "1.500");
}

TEST(UIUtil, CharacterAndPathHelpers)
{
    EXPECT_EQ(FindChar("abcabc", 6, 'c'), 2);
    // The search stops after the given length: the 'c' at index 2 is outside the first two
    // characters.
    EXPECT_EQ(FindChar("abcabc", 2, 'c'), -1);
    EXPECT_EQ(FindCharInString("a.b", '.'), 1);
    EXPECT_EQ(FindCharInString(nullptr, '.'), -1);

    EXPECT_STREQ(GetBaseFileName("a/b.c/name").c_str(), "name");
    EXPECT_STREQ(GetBaseFileName("dir\\file.tex").c_str(), "file");
    // Only the last extension is removed. A dot in a folder name, as in "b.c" above, does not
    // count.
    EXPECT_STREQ(GetBaseFileName("plain.tar.gz").c_str(), "plain.tar");
    EXPECT_STREQ(GetBaseFileName("noext").c_str(), "noext");

    for (char c : {'.', ':', '@', '^'})
    {
        EXPECT_TRUE(IsPathOperatorChar(c)) << c;
    }
    EXPECT_FALSE(IsPathOperatorChar('/'));

    const AsciiString path("parent.child");
    // The index is that of the operator, here the dot, and the remainder starts one past it. 12 is
    // the length of the path and is still allowed; 13 is reported and also gives an empty text.
    EXPECT_STREQ(GetPathRemainder(path, 6), "child");
    EXPECT_STREQ(GetPathRemainder(path, 12), "");
    ReportCapture capture;
    EXPECT_STREQ(GetPathRemainder(path, 13), "");
    EXPECT_TRUE(capture.HasMessage("Index 13 out of range 0 - 12"));

    // The length is given, so the zero byte in the middle is copied like the others. The caller
    // owns the copy and frees it with delete[]; a length of 0 gives null.
    char* copy = DuplicateBytes("ab\0c", 4);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy, "ab\0c", 4), 0);
    delete[] copy;
    EXPECT_EQ(DuplicateBytes("x", 0), nullptr);
}

TEST(UIUtil, FloatComparisons)
{
    EXPECT_EQ(CompareFloats(2.0f, 1.0f), 1);
    // Equal counts as 1, so the result means "at least as large". 0 is left for values that cannot
    // be compared.
    EXPECT_EQ(CompareFloats(1.0f, 1.0f), 1);
    EXPECT_EQ(CompareFloats(0.0f, 1.0f), -1);
    EXPECT_EQ(CompareFloats(kNaN, 1.0f), 0);
    // The difference is held against the third value: 3 - 1 = 2 reaches 2 and gives 1, while 2.5 -
    // 1 = 1.5 falls short and gives -1.
    EXPECT_EQ(CompareDifference(3.0f, 1.0f, 2.0f), 1);
    EXPECT_EQ(CompareDifference(2.5f, 1.0f, 2.0f), -1);

    EXPECT_TRUE(IsNaN(kNaN));
    EXPECT_FALSE(IsNaN(0.0f));
    EXPECT_TRUE(NearlyEqual(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(NearlyEqual(1.5f, 1.0f, 0.5f)); // exactly eps apart
    EXPECT_FALSE(NearlyEqual(kNaN, 1.0f, 10.0f));
    EXPECT_FALSE(FloatNearlyZero(kNaN, 1.0f));
    EXPECT_TRUE(FloatNearlyZero(-0.01f, 0.1f));
    EXPECT_TRUE(Vector3NearlyEqual(Vector3(1, 2, 3), Vector3(1.01f, 2, 2.99f), 0.1f));
    EXPECT_FALSE(Vector3NearlyEqual(Vector3(1, 2, 3), Vector3(1, 2, 3.5f), 0.1f));
    EXPECT_TRUE(Vector3IsUniform(Vector3(2, 2.01f, 1.99f), 0.1f));
    EXPECT_FALSE(Vector3IsUniform(Vector3(2, 2, 3), 0.1f));
}

TEST(UIUtil, RemaindersAndClamps)
{
    // FloatMod brings a negative value into the range of the divisor, so -1 becomes 3. IntMod
    // keeps the sign of the dividend, as the % operator does.
    EXPECT_FLOAT_EQ(FloatMod(-1.0f, 4.0f), 3.0f);
    EXPECT_FLOAT_EQ(FloatMod(5.0f, 4.0f), 1.0f);
    EXPECT_EQ(IntMod(-1, 4), -1);
    EXPECT_EQ(IntMod(7, 4), 3);
    {
        ReportCapture capture;
        EXPECT_EQ(IntMod(7, 0), 0);
        // The smallest int divided by -1 overflows, which C++ leaves undefined just like division
        // by zero. Both are logged and give 0.
        EXPECT_EQ(IntMod(std::numeric_limits<int>::min(), -1), 0);
        EXPECT_EQ(capture.Logs(), 2u);
    }
    EXPECT_FLOAT_EQ(ClampMagnitude(5.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(ClampMagnitude(-5.0f, 2.0f), -2.0f);
    EXPECT_FLOAT_EQ(ClampMagnitude(-1.0f, 2.0f), -1.0f);
    EXPECT_FLOAT_EQ(ClampMagnitude(0.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Min4(3, -1, 2, 0), -1.0f);
    EXPECT_FLOAT_EQ(Max4(3, -1, 2, 7), 7.0f);
}

TEST(UIUtil, AnimationTimes)
{
    // An unset time is passed over whichever side it is on, rather than compared as a number. Two
    // unset times give unset.
    EXPECT_EQ(MinValidTime(kUIUnsetTime, 5), 5u);
    EXPECT_EQ(MinValidTime(5, kUIUnsetTime), 5u);
    EXPECT_EQ(MinValidTime(7, 5), 5u);
    EXPECT_EQ(MaxValidTime(kUIUnsetTime, kUIUnsetTime), kUIUnsetTime);
    EXPECT_EQ(MaxValidTime(5, kUIUnsetTime), 5u);
    EXPECT_EQ(MaxValidTime(kUIUnsetTime, 5), 5u);
    EXPECT_EQ(MaxValidTime(7, 5), 7u);

    // Rounded to the nearest millisecond, so about 1234.5 becomes 1235.
    EXPECT_EQ(SecondsToMilliseconds(1.2345f), 1235u);
    EXPECT_EQ(SecondsToMilliseconds(0.0f), 0u);
    EXPECT_EQ(SecondsToMilliseconds(2.0f), 2000u);
    EXPECT_EQ(SecondsToMilliseconds(kNaN), 0u);
    // Infinity goes to the largest u32 and NaN to 0, because a plain cast of either is undefined.
    EXPECT_EQ(SecondsToMilliseconds(std::numeric_limits<float>::infinity()), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(MillisecondsToSeconds(1500), 1.5f);
}

namespace
{
using UIComponentHelpersTest = VellumTest::UIComponentTest;
}

TEST_F(UIComponentHelpersTest, FindOrCreateAnimationMakesAnEmptyOneOnceAndListsItInTheLoadedDefinition)
{
    ReportCapture reports;
    Component* host = Add(nullptr, "host");
    // Instantiated from a definition rather than made by type, because only then is there loaded
    // data in which the new animation can be listed.
    Component* loaded = ui->InstantiateComponent(host, VellumTest::Definition("Component", "loaded"));
    ASSERT_NE(loaded, nullptr);
    ComponentInstantiationDefinition* definition = loaded->GetLoadedData();
    ASSERT_NE(definition, nullptr);

    UIAnimation* pop = FindOrCreateAnimation(loaded, "pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop, loaded->FindAnimation("pop"));
    EXPECT_EQ(pop->GetLoopCount(), 0);
    EXPECT_TRUE(pop->GetNextAnimation().IsEmpty());
    EXPECT_TRUE(definition->HasAnimation("pop", "~base")); // the project's primary SKU
    EXPECT_FALSE(definition->HasAnimation("pop", "~default"));
    // Found the second time, in any case, and not listed twice.
    EXPECT_EQ(FindOrCreateAnimation(loaded, "POP"), pop);
    EXPECT_EQ(loaded->GetAnimationCount(), 1u);
    EXPECT_EQ(reports.Assertions() + reports.Panics(), 0u);

    // An existing animation is returned as it is; a component made in code has no definition to list it in.
    Component* plain = Add(host, "plain");
    UIAnimation* spin = plain->AddAnimation("spin", 3, "idle");
    // The loop count of 3 checked next shows that finding an animation does not reset it to the
    // values of a new one.
    EXPECT_EQ(FindOrCreateAnimation(plain, "spin"), spin);
    EXPECT_EQ(spin->GetLoopCount(), 3);
    ASSERT_NE(FindOrCreateAnimation(plain, "fade"), nullptr);
    EXPECT_EQ(plain->GetAnimationCount(), 2u);
    EXPECT_EQ(FindOrCreateAnimation(nullptr, "fade"), nullptr);
    Delete(host);
}

TEST_F(UIComponentHelpersTest, SetComponentTextSetsOnlyAStringTextFoundByPath)
{
    Component* screen = Add(ui->GetRoot(), "menu");
    Component* title = Add(screen, "title");
    title->SetOrAddProperty<AsciiString>("text", "old");
    Add(screen, "plain");
    Component* count = Add(screen, "count");
    // The same property name with another type: SetComponentText must refuse it and leave the 7 in
    // place.
    count->SetOrAddProperty<int>("text", 7);
    const struct
    {
        const char* path;
        bool set;
    } cases[] = {
        {"menu.title", true}, {"menu.plain", false}, {"menu.count", false}, {"menu.none", false}, {"", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(SetComponentText(c.path, "new"), c.set) << c.path;
    }
    EXPECT_STREQ(title->GetProperty<AsciiString>("text").GetValue().c_str(), "new");
    // A component without a text property is refused too; the call does not add one.
    EXPECT_FALSE(screen->GetComponent("plain")->HasProperty("text"));
    EXPECT_EQ(count->GetProperty<int>("text").GetValue(), 7);
    Delete(screen);
}
