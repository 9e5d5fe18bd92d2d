// Property type codes: names, order, defaults and value descriptions.
#include "engine/userinterface/uipropertytype.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using namespace Vellum::UIPropertyType;
using VellumTest::ReportCapture;

// Pins the property type codes 1 to 8 and the invalid code 255: their names, stepping order, C++
// types, defaults and value texts. Some functions start from a C++ type, such as Of and
// DefaultValue, others from a code, such as ToName and DescribeValue, and both sides have to
// agree. Bad input gets a fallback answer plus a report, so ReportCapture checks its severity: an
// unknown code given to the name functions panics, while an unknown name or a missing default does
// not.
TEST(UIPropertyType, NamesOfEveryCode)
{
    struct Case
    {
        u32 code;
        const char* enumName;
        const char* name;
    };
    const Case cases[] = {
        {1, "UIPT_bool", "bool"},       {2, "UIPT_string", "string"}, {3, "UIPT_vector3", "vector3"},
        {4, "UIPT_vector2", "vector2"}, {5, "UIPT_float", "float"},   {6, "UIPT_rotation", "rotation"},
        {7, "UIPT_int", "int"},         {8, "UIPT_colour", "colour"}, {255, "UIPT_Invalid", "Invalid"}};
    ReportCapture capture;
    for (const Case& c : cases)
    {
        EXPECT_STREQ(ToEnumString(c.code).c_str(), c.enumName);
        EXPECT_STREQ(ToName(c.code).c_str(), c.name);
        // The names of the invalid code do not read back: FromName reports them, which would upset
        // the check for zero reports below.
        if (c.code != 255)
        {
            EXPECT_EQ(FromName(c.name), c.code);
            EXPECT_EQ(FromName(c.enumName), c.code);
        }
    }
    EXPECT_EQ(capture.Reports().size(), 0u);
}

TEST(UIPropertyType, UnknownNamesAndCodesAreReported)
{
    // Names have to match exactly: other case, a trailing blank, the empty text and the invalid
    // code's own names all fail.
    for (const char* name : {"Bool", "BOOL", "Invalid", "UIPT_Invalid", "", "bool "})
    {
        ReportCapture capture;
        EXPECT_EQ(FromName(name), UIPT_Invalid) << name;
        EXPECT_TRUE(capture.HasMessage(std::string("Sorry, could not parse \"") + name +
                                       "\" into a UIPropertyType. Returning UIPT_Invalid."));
        EXPECT_EQ(capture.Panics(), 0u);
    }
    ReportCapture capture;
    EXPECT_STREQ(ToName(9).c_str(), "Invalid");
    EXPECT_STREQ(ToEnumString(0).c_str(), "UIPT_Invalid");
    // One panic for each of the two calls above, although both still return a usable name.
    EXPECT_EQ(capture.Panics(), 2u);
    EXPECT_TRUE(capture.HasMessage("Unrecognized UIPropertyType 9. Please implement this."));
    EXPECT_TRUE(capture.HasMessage("Unrecognized UIPropertyType 0. Please implement this."));
}

TEST(UIPropertyType, StepsThroughTheEightTypesInOrder)
{
    std::vector<u32> visited;
    // Stepping past the last type gives UIPT_Invalid, which IsValid refuses, and that ends the
    // loop.
    for (UIPropertyType::UIPropertyType type = First(); IsValid(type); ++type)
    {
        visited.push_back(type);
    }
    EXPECT_EQ(visited, (std::vector<u32>{1, 2, 3, 4, 5, 6, 7, 8}));

    UIPropertyType::UIPropertyType type = UIPT_colour;
    EXPECT_EQ(++type, UIPT_Invalid);
    // Invalid steps to itself, so a walk that goes too far does not start over at 1.
    EXPECT_EQ(++type, UIPT_Invalid);
    type = UIPT_vector3;
    EXPECT_EQ(type++, UIPT_vector3);
    EXPECT_EQ(type, UIPT_vector2);
    // 0 is no valid code and does not lead to 1, so a walk has to start from First.
    type = UIPropertyType::UIPropertyType(0);
    EXPECT_EQ(++type, UIPT_Invalid);

    // Validate corrects its argument in place: 12 is refused and overwritten with UIPT_Invalid,
    // while a valid code is left alone.
    type = UIPropertyType::UIPropertyType(12);
    EXPECT_FALSE(Validate(type));
    EXPECT_EQ(type, UIPT_Invalid);
    type = UIPT_int;
    EXPECT_TRUE(Validate(type));
    EXPECT_EQ(type, UIPT_int);

    // Evaluated at compile time, so renumbering a type stops the build.
    static_assert(Of<bool>() == 1 && Of<AsciiString>() == 2 && Of<Vector3>() == 3 && Of<Vector2>() == 4 &&
                  Of<float>() == 5 && Of<ComponentRotation>() == 6 && Of<int>() == 7 && Of<Colour>() == 8);
}

TEST(UIPropertyType, DefaultsAndTheirTexts)
{
    EXPECT_FALSE(DefaultValue<bool>());
    EXPECT_TRUE(DefaultValue<AsciiString>().IsEmpty());
    EXPECT_EQ(DefaultValue<Vector3>(), Vector3(0, 0, 0));
    EXPECT_EQ(DefaultValue<Vector2>(), Vector2(0, 0));
    EXPECT_EQ(DefaultValue<float>(), 0.0f);
    EXPECT_EQ(DefaultValue<ComponentRotation>(), ComponentRotation(0, 0, 0));
    EXPECT_EQ(DefaultValue<int>(), 0);
    // Colour is the exception among these defaults: all channels are 255, not 0.
    EXPECT_EQ(DefaultValue<Colour>(), Colour(255, 255, 255, 255));
    // From here on the types have a default although they are not among the eight with a code.
    EXPECT_FALSE(bool(DefaultValue<Bool32>()));
    EXPECT_EQ(DefaultValue<unsigned int>(), 0u);
    EXPECT_EQ(DefaultValue<long>(), 0);
    EXPECT_EQ(DefaultValue<Vector4>(), Vector4(0, 0, 0, 0));
    // One shared constant per type.
    EXPECT_EQ(&DefaultValue<Colour>(), &DefaultValue<Colour>());

    // Indexed by code minus one, as the codes start at 1: code 8, colour, finds the last text.
    const char* texts[] = {"False", "", "0,0,0", "0,0", "0", "0,0,0", "0", "255,255,255,255"};
    for (u32 type = 1; type <= 8; ++type)
    {
        EXPECT_STREQ(DefaultValueString(type).c_str(), texts[type - 1]) << type;
        // Equal addresses show that the text is a lasting object returned by reference, not one
        // rebuilt for each call.
        EXPECT_EQ(&DefaultValueString(type), &DefaultValueString(type));
    }
    EXPECT_STREQ(DefaultValueString(AsciiString("colour")).c_str(), "255,255,255,255");

    ReportCapture capture;
    EXPECT_STREQ(DefaultValueString(255).c_str(), "");
    EXPECT_TRUE(capture.HasMessage("Warning, no default value for property type 'UIPT_Invalid'"));
    EXPECT_EQ(capture.Panics(), 0u);
}

TEST(UIPropertyType, DescribesValuesByCode)
{
    const int seven = 7;
    const Colour red(255, 0, 0, 128);
    const Vector2 point(1.5f, -2.0f);
    // The code selects how the pointed-to value is read, so code and pointer have to belong
    // together.
    EXPECT_STREQ(DescribeValue(UIPT_int, &seven).c_str(), "7");
    EXPECT_STREQ(DescribeValue(UIPT_colour, &red).c_str(), "255,0,0,128");
    EXPECT_STREQ(DescribeValue(UIPT_vector2, &point).c_str(), "1.5,-2");
    // A null pointer is answered before any value is read, whatever the type.
    EXPECT_STREQ(DescribeValue(UIPT_bool, nullptr).c_str(), "NULL");

    ReportCapture capture;
    const AsciiString unknown = DescribeValue(UIPT_Invalid, &seven);
    // "Unknown Type" has 12 characters, which puts the bracket at index 12. The first 27
    // characters and the closing bracket are fixed; the part between is left unchecked.
    EXPECT_EQ(unknown.Find('('), 12);
    EXPECT_TRUE(unknown.StartsWith("Unknown Type(UIPT_Invalid, ", 27));
    EXPECT_EQ(unknown[unknown.Length() - 1], ')');
    EXPECT_EQ(capture.Panics(), 0u);
}
