// Text forms of property values, both ways, and what malformed texts read as.
#include "engine/userinterface/uipropertytype.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>
#include <string>

using namespace Vellum;
using namespace Vellum::UIPropertyType;
using VellumTest::ReportCapture;

// Checks the text form of property values in both directions, ValueToString for writing and
// StringToValue for reading. Reading has no error result: a malformed, missing or unrepresentable
// number takes the default of its field, while a colour channel that fits an int but not 0 to 255
// is clamped and logged. Later tests cover round trips, the process locale, and cut-off or random
// texts, which ReadAsEveryType feeds to each reader.
TEST(UIPropertyTypeText, WritesEveryType)
{
    EXPECT_STREQ(ValueToString(true).c_str(), "True");
    EXPECT_STREQ(ValueToString(false).c_str(), "False");
    EXPECT_STREQ(ValueToString(Bool32(true)).c_str(), "True");
    EXPECT_STREQ(ValueToString(AsciiString("a b,c")).c_str(), "a b,c");
    EXPECT_STREQ(ValueToString(2.0f).c_str(), "2");
    EXPECT_STREQ(ValueToString(0.5f).c_str(), "0.5");
    // Only zeros behind the decimal point are dropped, so 10 keeps its own.
    EXPECT_STREQ(ValueToString(10.0f).c_str(), "10");
    EXPECT_STREQ(ValueToString(-0.0f).c_str(), "0");
    EXPECT_STREQ(ValueToString(Vector3(1, 0.5f, -2)).c_str(), "1,0.5,-2");
    // Both fields become a plain 0: negative zero loses its sign, and 0.000001 is too small for
    // the decimals written. 0.00001 still survives, as the round trip below shows.
    EXPECT_STREQ(ValueToString(Vector2(-0.0f, 0.000001f)).c_str(), "0,0");
    EXPECT_STREQ(ValueToString(ComponentRotation(90, 0, -45.5f)).c_str(), "90,0,-45.5");
    EXPECT_STREQ(ValueToString(-42).c_str(), "-42");
    EXPECT_STREQ(ValueToString(Colour(255, 0, 0, 128)).c_str(), "255,0,0,128");
    // Too large for a signed 32-bit int, so writing it through int would give a different number.
    EXPECT_STREQ(ValueToString(4000000000u).c_str(), "4000000000");
    // Needs more than 32 bits, so the test relies on a 64-bit long.
    EXPECT_STREQ(ValueToString(-5000000000L).c_str(), "-5000000000");
    EXPECT_STREQ(ValueToString(Vector4(1, 2.25f, 3, 255)).c_str(), "1,2.25,3,255");
    EXPECT_STREQ(ValueToString(UIAnimationLerp::EaseOutBounce).c_str(), "EaseOutBounce");
    // Numbers outside an enum still get a text, "Invalid" here and "Undefined" for the sound enum
    // below.
    EXPECT_STREQ(ValueToString(UIAnimationLerp::UIAnimationLerp(77)).c_str(), "Invalid");
    EXPECT_STREQ(ValueToString(UISoundOrCustom::Sound).c_str(), "Sound");
    EXPECT_STREQ(ValueToString(UISoundOrCustom::Custom).c_str(), "Custom");
    EXPECT_STREQ(ValueToString(UISoundOrCustom::UISoundOrCustom(9)).c_str(), "Undefined");
}

TEST(UIPropertyTypeText, ReadsBoolOnlyFromTrue)
{
    // Case is ignored, but the whole text has to match: nothing is trimmed, and other common words
    // for true, such as "1" and "yes", read as false.
    for (const char* text : {"True", "true", "TRUE", "tRuE"})
    {
        EXPECT_TRUE(StringToValue<bool>(text)) << text;
        EXPECT_TRUE(bool(StringToValue<Bool32>(text))) << text;
    }
    for (const char* text : {"1", "yes", " True", "True ", "Tru", "", "False"})
    {
        EXPECT_FALSE(StringToValue<bool>(text)) << text;
    }
    EXPECT_FALSE(StringToValue<bool>(nullptr));
}

TEST(UIPropertyTypeText, ReadsNumbersAndVectors)
{
    EXPECT_EQ(StringToValue<float>("1.25"), 1.25f);
    // Leading blanks are skipped, and reading stops at the first character that cannot continue
    // the number, so "xyz" is ignored.
    EXPECT_EQ(StringToValue<float>("  -3e2xyz"), -300.0f);
    EXPECT_EQ(StringToValue<float>("+.5"), 0.5f);
    EXPECT_EQ(StringToValue<int>("-17 apples"), -17);
    // The largest 32-bit unsigned value; one more is refused in the next test.
    EXPECT_EQ(StringToValue<unsigned int>("4294967295"), 4294967295u);
    EXPECT_EQ(StringToValue<long>("-5000000000"), -5000000000L);
    // Blanks after a comma are accepted, since each number skips its leading blanks.
    EXPECT_EQ(StringToValue<Vector3>("1, 2, 3"), Vector3(1, 2, 3));
    EXPECT_EQ(StringToValue<Vector2>("0.5,-4"), Vector2(0.5f, -4));
    EXPECT_EQ(StringToValue<ComponentRotation>("0,90,180"), ComponentRotation(0, 90, 180));
    EXPECT_EQ(StringToValue<Vector4>("1,2,3,4"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(StringToValue<Colour>("255,0,0,128"), Colour(255, 0, 0, 128));
    EXPECT_EQ(StringToValue<Colour>(" 1, 2, 3, 4"), Colour(1, 2, 3, 4));
    // Strings are taken as they are, blanks included.
    EXPECT_STREQ(StringToValue<AsciiString>("  as is ").c_str(), "  as is ");
    EXPECT_STREQ(StringToValue<AsciiString>(nullptr).c_str(), "");
    EXPECT_EQ(StringToValue<UIAnimationLerp::UIAnimationLerp>("Snap"), UIAnimationLerp::Snap);
    // Interpolation names are case-sensitive, unlike the sound names below.
    EXPECT_EQ(StringToValue<UIAnimationLerp::UIAnimationLerp>("snap"), UIAnimationLerp::Invalid);
    EXPECT_EQ(StringToValue<UIAnimationLerp::UIAnimationLerp>(nullptr), UIAnimationLerp::Invalid);
    EXPECT_EQ(StringToValue<UISoundOrCustom::UISoundOrCustom>("SOUND"), UISoundOrCustom::Sound);
    EXPECT_EQ(StringToValue<UISoundOrCustom::UISoundOrCustom>("undefined"), UISoundOrCustom::Undefined);
    // Unrecognised text means Custom, not an error, so a misspelt "Sound" would read as Custom
    // too. The empty text gives Undefined.
    EXPECT_EQ(StringToValue<UISoundOrCustom::UISoundOrCustom>("anything"), UISoundOrCustom::Custom);
    EXPECT_EQ(StringToValue<UISoundOrCustom::UISoundOrCustom>(""), UISoundOrCustom::Undefined);
}

TEST(UIPropertyTypeText, MissingFieldsTakeTheDefault)
{
    EXPECT_EQ(StringToValue<Colour>(""), Colour(255, 255, 255, 255));
    EXPECT_EQ(StringToValue<Colour>(nullptr), Colour(255, 255, 255, 255));
    EXPECT_EQ(StringToValue<Vector3>(""), Vector3(0, 0, 0));
    // Fields are filled from the left, and those not reached keep the default: the missing alpha
    // becomes 255.
    EXPECT_EQ(StringToValue<Colour>("10,20,30"), Colour(10, 20, 30, 255));
    // A semicolon is no separator, so the scan ends after 10 and the other three channels take
    // 255.
    EXPECT_EQ(StringToValue<Colour>("10;20;30;40"), Colour(10, 255, 255, 255));
    EXPECT_EQ(StringToValue<Vector3>("1,2"), Vector3(1, 2, 0));
    EXPECT_EQ(StringToValue<Vector3>("1 ,2,3"), Vector3(1, 0, 0)); // the separator must follow the number
    // The first field is no number, so the scan stops there and the 1 behind it is not used.
    EXPECT_EQ(StringToValue<Vector2>("x,1"), Vector2(0, 0));
    EXPECT_EQ(StringToValue<int>("letters"), 0);
    // The words for special float values are not read as numbers, so they give the default like
    // any other letters.
    EXPECT_EQ(StringToValue<float>("nan"), 0.0f);
    EXPECT_EQ(StringToValue<float>("inf"), 0.0f);
    EXPECT_EQ(StringToValue<float>("1e39"), 0.0f);    // not a float
    EXPECT_EQ(StringToValue<int>("2147483648"), 0);   // not an int
    EXPECT_EQ(StringToValue<unsigned int>("-1"), 0u); // not unsigned
    // One above the largest 32-bit unsigned value; it gives the default and does not wrap.
    EXPECT_EQ(StringToValue<unsigned int>("4294967296"), 0u);
    // An overflowing field ends the scan as well: the valid 3 behind it is dropped, while the 1
    // before it stays.
    EXPECT_EQ(StringToValue<Vector3>("1,1e39,3"), Vector3(1, 0, 0));
}

TEST(UIPropertyTypeText, ColourChannelsAreClampedAndLogged)
{
    struct Case
    {
        const char* text;
        Colour colour;
        size_t logs;
    };
    // Each clamped channel logs once, so "256,-5,999,1000" gives four logs. In the last row the
    // first number does not fit an int, so the scan stops there: all four channels take 255, even
    // those written as 0, and nothing is clamped or logged.
    const Case cases[] = {{"300,0,0,255", Colour(255, 0, 0, 255), 1},
                          {"-1,0,0,255", Colour(0, 0, 0, 255), 1},
                          {"256,-5,999,1000", Colour(255, 0, 255, 255), 4},
                          {"0,255,0,0", Colour(0, 255, 0, 0), 0},
                          {"99999999999,0,0,0", Colour(255, 255, 255, 255), 0}}; // not an int: default
    for (const Case& c : cases)
    {
        // A new capture for each case starts the count from zero.
        ReportCapture capture;
        EXPECT_EQ(StringToValue<Colour>(c.text), c.colour) << c.text;
        EXPECT_EQ(capture.Logs(), c.logs) << c.text;
        if (c.logs > 0)
        {
            EXPECT_TRUE(capture.MessageContains("Sorry, colour channel")) << c.text;
        }
    }
}

TEST(UIPropertyTypeText, RoundTripsTheTextsItWrites)
{
    // The trip goes from text to value and back, so these texts must already be in the form the
    // writer uses; "1.0" would return as "1".
    const char* vectors[] = {"1,0.5,-2", "0,0,0", "123.45679,-0.00001,100000"};
    for (const char* text : vectors)
    {
        EXPECT_STREQ(ValueToString(StringToValue<Vector3>(text)).c_str(), text);
        EXPECT_STREQ(ValueToString(StringToValue<ComponentRotation>(text)).c_str(), text);
    }
    for (const char* text : {"255,0,0,128", "0,0,0,0", "1,2,3,4"})
    {
        EXPECT_STREQ(ValueToString(StringToValue<Colour>(text)).c_str(), text);
    }
    // Includes both ends of the 32-bit int range, where a sign or overflow mistake would show.
    for (const char* text : {"0", "-2147483648", "2147483647"})
    {
        EXPECT_STREQ(ValueToString(StringToValue<int>(text)).c_str(), text);
    }
    // Bounded by kCount, so enum values added below it are covered without a change here. Two
    // values with the same text would fail.
    for (s32 value = 0; value < UIAnimationLerp::kCount; ++value)
    {
        const auto lerp = UIAnimationLerp::UIAnimationLerp(value);
        EXPECT_EQ(StringToValue<UIAnimationLerp::UIAnimationLerp>(ValueToString(lerp).c_str()), lerp);
    }
}

TEST(UIPropertyTypeText, IgnoresTheProcessLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the buffer it returned.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = false;
    // Locale names differ between systems; the first one installed is enough, as all of them use a
    // decimal comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
    {
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
        {
            switched = true;
            break;
        }
    }
    if (!switched)
    {
        // Nothing has to be restored here, since a failed setlocale leaves the locale as it was.
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    // Both conversions run while the comma locale is active, and the checks wait until the old one
    // is back. A conversion that followed the locale would write "1,5", which clashes with the
    // field separator.
    const AsciiString text = ValueToString(Vector2(1.5f, -0.25f));
    const Vector2 value = StringToValue<Vector2>("2.5,3.75");
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_STREQ(text.c_str(), "1.5,-0.25");
    EXPECT_EQ(value, Vector2(2.5f, 3.75f));
}

namespace
{
// Reads the text as every property type and as the other text-form types; ASan and the checks below
// catch a read or write out of bounds.
void ReadAsEveryType(const char* text)
{
    (void)StringToValue<bool>(text);
    (void)StringToValue<AsciiString>(text);
    (void)StringToValue<Vector3>(text);
    (void)StringToValue<Vector2>(text);
    const float f = StringToValue<float>(text);
    // Overflow and special words have to end as the default 0, so no text may yield infinity or
    // NaN.
    EXPECT_TRUE(std::isfinite(f));
    (void)StringToValue<ComponentRotation>(text);
    (void)StringToValue<int>(text);
    (void)StringToValue<Colour>(text);
    (void)StringToValue<Bool32>(text);
    (void)StringToValue<unsigned int>(text);
    (void)StringToValue<long>(text);
    (void)StringToValue<Vector4>(text);
    (void)StringToValue<UIAnimationLerp::UIAnimationLerp>(text);
    (void)StringToValue<UISoundOrCustom::UISoundOrCustom>(text);
}
} // namespace

// A prefix can end within a number, after a sign, an exponent letter or a comma, which are the
// places where a scanner might look one character too far.
TEST(UIPropertyTypeText, EveryTruncationOfAValidTextReadsSafely)
{
    const char* texts[] = {"255,128,64,32",    "-1.5,2.25,3e2",    "True",       "123456",
                           "0.00001,-99999.5", "EaseInOutElastic", "4294967295", "+1,-2,+3,-4"};
    ReportCapture capture; // colour clamps log; nothing else may be reported
    for (const char* text : texts)
    {
        const std::string whole(text);
        // The bound is inclusive, so both the empty and the complete text are read.
        for (size_t length = 0; length <= whole.size(); ++length)
        {
            // A heap copy of exactly the prefix, so a read past its terminator is caught.
            const std::string prefix = whole.substr(0, length);
            ReadAsEveryType(prefix.c_str());
        }
    }
    // Logs are left out of the sum, since "+1,-2,+3,-4" read as a colour clamps its two negative
    // channels.
    EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u);
}

TEST(UIPropertyTypeText, RandomBytesReadAsAValueOrTheDefault)
{
    // The fixed seed makes a failing round repeat with the same bytes under the same standard
    // library.
    std::mt19937 random(20261217u);
    // 0 is left out, as it would end the C string early.
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> length(0, 40);
    // Besides digits, signs and separators, it has the letters to spell "inf", "nan" and "True".
    const char alphabet[] = "0123456789+-.,eE \tinfaTrue";
    ReportCapture capture;
    for (int round = 0; round < 2000; ++round)
    {
        std::string text;
        const int n = length(random);
        for (int i = 0; i < n; ++i)
        {
            // Half the bytes from the number alphabet, so that most texts get some way into a scan.
            const int b = byte(random);
            // Values below 128 pick from the alphabet, whose 26 characters exclude the terminator:
            // 30 % 26 = 4 gives '4'. Values from 128 up go in as raw non-ASCII bytes, which are
            // negative where char is signed.
            text.push_back(b < 128 ? alphabet[size_t(b) % (sizeof(alphabet) - 1)] : char(b));
        }
        ReadAsEveryType(text.c_str());
    }
    // Clamping random colours may log, so only panics and assertions count as failures.
    EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u);
}
