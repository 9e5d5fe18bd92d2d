// The packets the editor link sends: property records of every type, the component synchronisation packet
// with its editor animation records, and the component summary; byte forms, round trips, and damaged or
// truncated input.
#include "engine/userinterface/serialization/editorcomponentsummary.h"
#include "engine/userinterface/serialization/serializedpacketcomponentsynch.h"
#include "tests/engine/userinterface/serialization/packettesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <random>

using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;
using namespace PacketTest;
using VellumTest::ReportCapture;

namespace
{
// Nothing here ties T to the type number: callers pass Vector3T<float> with type 3 as well as with
// type 6. An initializer list has no index operator, so the choices array is sized from it first
// and then filled by a running index. An empty list gives an array of count 0 and the loop does
// not run.
template <typename T>
SerializedPacketProperty<T> MakeProperty(const char* name, const char* category, u32 type, const T& value,
                                         std::initializer_list<T> choices, bool empty, bool noSku)
{
    SerializedPacketProperty<T> property;
    property.name = name;
    property.category = category;
    property.propertyType = type;
    property.value = value;
    property.definitionEmpty = empty;
    property.noSkuValue = noSku;
    property.choices = SerializedPacketArray<T>(u32(choices.size()));
    u32 i = 0;
    for (const T& choice : choices)
    {
        property.choices[i++] = choice;
    }
    return property;
}

// The array holds its own element, assigned from the argument, so callers can pass a temporary
// such as the result of MakeProperty.
template <typename T> SerializedPacketArray<T> One(const T& element)
{
    SerializedPacketArray<T> array(1);
    array[0] = element;
    return array;
}

SerializedEditorPacketAnimation MakeAnimation()
{
    SerializedEditorPacketAnimation animation;
    animation.name = "show";
    animation.skuName = "~tall";
    // A negative loop count shows that the sign survives the trip through the unsigned words of
    // the stream.
    animation.loop = -1;
    animation.nextAnimation = "idle";
    animation.hasGhostFrame = true;
    SerializedPacketAnimationTrack<float> alpha;
    alpha.propertyName = "alpha";
    alpha.ghostInterpolation = 3;
    // Both keyframes exist from here on, but only the second is filled in. The first keeps its
    // defaults, so a reader that mixed up the two would not find 250 at index 1.
    alpha.keyframes = SerializedPacketArray<SerializedPacketAnimationKeyframe<float>>(2);
    alpha.keyframes[1].time = 250;
    alpha.keyframes[1].value = 1.0f;
    animation.floatTracks = One(alpha);
    animation.eventsTrack.propertyName = "_Events_";
    return animation;
}

// One property of each type (both flags in different combinations, choices on most), an animation, a child
// animation and an event.
SerializedPacketComponentSynch MakeFilledSynch()
{
    // Each property array gets exactly one element, which ExpectTexts asserts, and the type
    // numbers run from 1 to 8 in the order the arrays are filled. Changing a name, path or array
    // order here also moves the byte offsets that the damaged-signature test works out by hand.
    SerializedPacketComponentSynch packet;
    packet.id = "play";
    packet.path = ".menu.play";
    packet.boolProperties = One(MakeProperty<Bool32>("visible", "", 1, true, {true, false}, false, false));
    packet.stringProperties =
        One(MakeProperty<SerializedPacketString>("font", "Text", 2, "sans", {"sans", "serif"}, true, true));
    packet.vector3Properties =
        One(MakeProperty<Vector3T<float>>("position", "Transform", 3, {1.5f, -2.0f, 0.0f}, {}, false, true));
    // The inner braces make one choice, the vector (1, 2), and not two choices; it reads back as
    // the single text "1,2".
    packet.vector2Properties =
        One(MakeProperty<Vector2T<float>>("size", "Transform", 4, {64.0f, 32.0f}, {{1, 2}}, false, false));
    packet.floatProperties = One(MakeProperty<float>("alpha", "Look", 5, 0.25f, {0.0f, 1.0f}, true, false));
    // A rotation has the same value type as the position above, three floats, so only its array
    // and the type number 6 tell the two apart.
    packet.rotationProperties =
        One(MakeProperty<Vector3T<float>>("rotation", "Transform", 6, {0.0f, 0.0f, 90.0f}, {}, false, false));
    packet.intProperties = One(MakeProperty<int>("layer", "", 7, -3, {1, 2, 3}, false, true));
    packet.colourProperties = One(MakeProperty<Vector4T<float>>(
        "colour", "Look", 8, {255.0f, 128.0f, 0.0f, 255.0f}, {{0.0f, 0.0f, 0.0f, 255.0f}}, false, false));
    packet.animations = One(MakeAnimation());
    SerializedEditorPacketChildAnimation child;
    child.name = "show";
    child.startTimeMs = 100;
    child.endTimeMs = 900;
    packet.childAnimations = One(child);
    SerializedPacketEvent event;
    event.name = "OnPress";
    event.commands = SerializedPacketArray<SerializedPacketEventCommand>(1);
    event.commands[0].name = "Go";
    event.commands[0].parameters = One(SerializedPacketString("menu"));
    // One default string stands beside the one parameter, so both arrays have count 1.
    event.commands[0].parameterExtras = SerializedPacketArray<SerializedPacketString>(1);
    packet.events = One(event);
    return packet;
}

// Checks a single property through its generic base, which gives the value and the choices as text
// without the caller naming T. A failed ASSERT leaves only this helper, so the calling test still
// goes on to its next property. The expected value doubles as the label in failure output.
template <typename T>
void ExpectTexts(const SerializedPacketArray<SerializedPacketProperty<T>>& properties, const char* value,
                 const std::vector<std::string>& choices, bool empty, bool noSku)
{
    ASSERT_EQ(properties.count, 1u) << value;
    const SerializedPacketPropertyGeneric& property = properties[0];
    AsciiString text;
    EXPECT_STREQ(property.GetValueText(text).c_str(), value);
    std::vector<AsciiString> texts;
    property.GetChoiceTexts(texts);
    ASSERT_EQ(texts.size(), choices.size()) << value;
    for (size_t i = 0; i < choices.size(); ++i)
    {
        EXPECT_STREQ(texts[i].c_str(), choices[i].c_str()) << value;
    }
    EXPECT_EQ(bool(property.definitionEmpty), empty) << value;
    EXPECT_EQ(bool(property.noSkuValue), noSku) << value;
}
} // namespace

// The size follows from fifteen words of four bytes: header, version, two string lengths and
// eleven counts. An empty string is its zero length alone, with no terminating byte after it.
TEST(SerializedPacketComponentSynch, EmptyPacketIsSixtyBytes)
{
    const Bytes bytes = Write(SerializedPacketComponentSynch());
    // header, version, two empty strings, eleven empty arrays.
    EXPECT_EQ(ToHex(bytes),
              ToHex(Hex("53504353 30303031 00000000 00000000"
                        "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
                        "00000000 00000000 00000000")));

    ReportCapture capture;
    SerializedPacketComponentSynch back;
    // The flag starts as the opposite of what is expected, so the check also proves that Read sets
    // it.
    bool error = true;
    Read(bytes, back, &error);
    EXPECT_FALSE(error);
    EXPECT_EQ(capture.Reports().size(), 0u);
}

// The two byte strings pin the field order: header, name, category, type, definitionEmpty,
// noSkuValue, value, choice count, choices. In the first packet both flags are 0 and the value is
// 1, in the second both flags are 1 and the value is 0, so a value written before the flags would
// show.
TEST(SerializedPacketProperty, BoolPacketByteForm)
{
    const auto visible = MakeProperty<Bool32>("visible", "", 1, true, {}, false, false);
    EXPECT_EQ(ToHex(Write(visible)), ToHex(Hex("53505000 00000008 76697369626C6500 00000000 00000001"
                                               "00000000 00000000 00000001 00000000")));
    // Both flags set and one choice: the flags are the fifth and sixth words, the choice follows the count.
    const auto flagged = MakeProperty<Bool32>("v", "c", 1, false, {true}, true, true);
    EXPECT_EQ(ToHex(Write(flagged)), ToHex(Hex("53505000 00000002 7600 00000002 6300 00000001"
                                               "00000001 00000001 00000000 00000001 00000001")));
}

// A full consumed count, no error and no report together mean that every array ended exactly where
// the next one began. One byte too many or too few in any record would shift all that follows it.
TEST(SerializedPacketComponentSynch, FilledPacketOfEveryPropertyTypeReadsBackEqual)
{
    const SerializedPacketComponentSynch packet = MakeFilledSynch();
    const Bytes bytes = Write(packet);

    ReportCapture capture;
    SerializedPacketComponentSynch back;
    bool error = true;
    u32 consumed = 0;
    Read(bytes, back, &error, &consumed);
    EXPECT_FALSE(error);
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(capture.Reports().size(), 0u);
    // Comparing the bytes covers the members not named below. A reader and a writer that swap the
    // same two fields would still agree here, which is why the checks after this look at single
    // members.
    EXPECT_EQ(Write(back), bytes);

    EXPECT_STREQ(back.path.GetData(), ".menu.play");
    ExpectTexts(back.boolProperties, "True", {"True", "False"}, false, false);
    ExpectTexts(back.stringProperties, "sans", {"sans", "serif"}, true, true);
    // Vector texts join the components with commas and no spaces, and drop needless decimals:
    // -2.0f becomes "-2" while 1.5f stays "1.5".
    ExpectTexts(back.vector3Properties, "1.5,-2,0", {}, false, true);
    ExpectTexts(back.vector2Properties, "64,32", {"1,2"}, false, false);
    ExpectTexts(back.floatProperties, "0.25", {"0", "1"}, true, false);
    ExpectTexts(back.rotationProperties, "0,0,90", {}, false, false);
    ExpectTexts(back.intProperties, "-3", {"1", "2", "3"}, false, true);
    ExpectTexts(back.colourProperties, "255,128,0,255", {"0,0,0,255"}, false, false);
    EXPECT_EQ(back.rotationProperties[0].propertyType, 6u);
    EXPECT_STREQ(back.stringProperties[0].category.GetData(), "Text");

    ASSERT_EQ(back.animations.count, 1u);
    EXPECT_STREQ(back.animations[0].skuName.GetData(), "~tall");
    EXPECT_EQ(back.animations[0].loop, -1);
    EXPECT_EQ(back.animations[0].floatTracks[0].keyframes[1].time, 250u);
    EXPECT_EQ(back.childAnimations[0].endTimeMs, 900u);
    EXPECT_STREQ(back.events[0].commands[0].parameters[0].GetData(), "menu");
}

// A mismatch in the first two words is fatal, unlike a wrong signature further inside: one panic
// is raised, the error flag is set and the members after the version stay as they were before the
// call.
TEST(SerializedPacketComponentSynch, WrongHeaderOrVersionStopsTheReadAndKeepsTheRest)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        const char* message;
        u32 header;
        u32 version;
    };
    // The cases reuse this valid body. Skipping 8 bytes replaces header and version, skipping 4
    // replaces the header alone, so the rest of each stream would be readable if the reader went
    // on.
    const Bytes body = Write(MakeFilledSynch());
    const Case cases[] = {
        {"version 0002", Concat({Hex("53504353 30303032"), Bytes(body.begin() + 8, body.end())}),
         "SerializedPacketComponentSynch Version mismatch.", 0x53504353, 0x30303032},
        {"foreign header", Concat({Hex("53504354"), Bytes(body.begin() + 4, body.end())}),
         "SerializedPacketComponentSynch Header appears corrupt.", 0x53504354, 0x30303031},
        {"empty stream", Bytes(), "SerializedPacketComponentSynch Header appears corrupt.", 0, 0x30303031},
    };
    for (const Case& c : cases)
    {
        SerializedPacketComponentSynch back;
        // The stream carries the id "play", so finding "keep" afterwards shows that the id was not
        // read.
        back.id = "keep";
        back.intProperties = One(MakeProperty<int>("kept", "", 7, 5, {}, false, false));
        ReportCapture capture;
        bool error = false;
        Read(c.bytes, back, &error);
        EXPECT_EQ(capture.Panics(), 1u) << c.what;
        EXPECT_TRUE(capture.HasMessage(c.message)) << c.what;
        EXPECT_TRUE(error) << c.what;
        // The refused word is stored and can be inspected. With the empty stream the header
        // becomes 0, while the version keeps its default 0x30303031.
        EXPECT_EQ(back.header, c.header) << c.what;
        EXPECT_EQ(back.version, c.version) << c.what;
        EXPECT_STREQ(back.id.GetData(), "keep") << c.what;
        EXPECT_EQ(back.intProperties.count, 1u) << c.what;
        // The first two streams hold one bool property, so a count of 0 shows that the read
        // stopped before the arrays.
        EXPECT_EQ(back.boolProperties.count, 0u) << c.what;
    }
}

// Signatures of nested records are checked but not enforced: a wrong one gives a single assertion,
// and the error flag stays false because the stream itself is still long enough.
TEST(SerializedPacketComponentSynch, DamagedSignaturesInsideAreReportedAndReadingGoesOn)
{
    const Bytes good = Write(MakeFilledSynch());
    // The bool property starts after header, version, id 4 + 5, path 4 + 11 and the count.
    const size_t property = 8 + 9 + 15 + 4;
    // The animation starts after the eight property arrays: find it by its signature.
    const Bytes signature = Hex("55455341");
    // Strings are not padded, so records can start at any byte offset and the search goes byte by
    // byte instead of word by word.
    const auto animation = std::search(good.begin(), good.end(), signature.begin(), signature.end());
    // Both animation kinds share one signature. The search restarts 4 bytes later to step over the
    // first match, and the next match is the child because child animations are written after the
    // animations.
    const auto child = std::search(animation + 4, good.end(), signature.begin(), signature.end());
    ASSERT_NE(child, good.end());
    struct Case
    {
        size_t offset;
        const char* condition;
    };
    const Case cases[] = {
        {property, "packet.header == SerializedPacketPropertyGeneric::HeaderValue"},
        {size_t(animation - good.begin()),
         "packet.signature == SerializedEditorPacketAnimation::SignatureValue"},
        {size_t(child - good.begin()),
         "packet.signature == SerializedEditorPacketChildAnimation::SignatureValue"},
    };
    for (const Case& c : cases)
    {
        Bytes bytes = good;
        // Flipping all bits of a byte is certain to change it, whatever it held; at the property
        // offset, 36, 0x53 becomes 0xAC.
        bytes[c.offset] ^= 0xFF;
        ReportCapture capture;
        SerializedPacketComponentSynch back;
        bool error = true;
        Read(bytes, back, &error);
        EXPECT_FALSE(error) << c.condition;
        EXPECT_EQ(capture.Assertions(), 1u) << c.condition;
        EXPECT_TRUE(capture.HasCondition(c.condition)) << c.condition;
        // Everything after the damaged word is still read, and the record writes out as the original.
        EXPECT_EQ(Write(back), good) << c.condition;
    }
}

TEST(SerializedPacketComponentSynch, TruncatedAndRandomlyDamagedInputNeverReadsPastTheEnd)
{
    const Bytes whole = Write(MakeFilledSynch());
    for (size_t length = 0; length < whole.size(); ++length)
    {
        // A copy of exactly the cut length, so AddressSanitizer sees any read past it.
        const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
        // Very short cuts fail the header check, which panics, so the capture has to be in place
        // before each read.
        ReportCapture capture;
        SerializedPacketComponentSynch back;
        bool error = false;
        u32 consumed = 0;
        Read(cut, back, &error, &consumed);
        // No proper prefix may pass as a complete packet, not even one that lacks only the last
        // byte.
        EXPECT_TRUE(error) << length;
        EXPECT_LE(consumed, length);
    }

    // A fixed seed repeats the same damage on every run. The distributions are not specified bit
    // for bit by the standard, so another standard library may pick other positions and bytes.
    std::mt19937 random(30);
    std::uniform_int_distribution<size_t> position(0, whole.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 400; ++round)
    {
        Bytes bytes = whole;
        for (int i = 0; i < 3; ++i)
        {
            // Positions can repeat and a new byte can equal the old one, so a round may change
            // fewer than three bytes.
            bytes[position(random)] = u8(byte(random));
        }
        ReportCapture capture;
        SerializedPacketComponentSynch back;
        u32 consumed = 0;
        // No error flag is asked for because either outcome is valid: a changed float still reads
        // well, while a changed count or string length may run out of data. Only the bound on the
        // consumed bytes holds in both cases.
        Read(bytes, back, nullptr, &consumed);
        EXPECT_LE(consumed, bytes.size());
        // Whatever was read writes out again.
        (void)Write(back);
    }
}

// Assignment copies the fields of the record but leaves the target's own header word alone, so
// 0x1234 survives.
TEST(SerializedPacketProperty, CopyKeepsTheHeaderAndSelfAssignmentIsRefused)
{
    const auto source = MakeProperty<int>("layer", "Look", 7, 4, {1, 2}, true, false);
    SerializedPacketProperty<int> target;
    target.header = 0x1234;
    target = source;
    EXPECT_EQ(target.header, 0x1234u);
    EXPECT_STREQ(target.category.GetData(), "Look");
    EXPECT_EQ(target.choices.count, 2u);
    EXPECT_TRUE(bool(target.definitionEmpty));
    // The choices are a deep copy.
    EXPECT_NE(target.choices.data, source.choices.data);

    ReportCapture capture;
    // Going through a reference gives a self-assignment that compilers do not warn about as they
    // may for the plain form.
    SerializedPacketProperty<int>& alias = target;
    target = alias;
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("Should not assign to self."));
    // The refusal comes before any change: the value and both choices are still there after the
    // panic.
    EXPECT_EQ(target.value, 4);
    EXPECT_EQ(target.choices.count, 2u);
}

// Three strings with their terminators are followed by five words, 51 bytes in all. The two flags
// set here account for the first and third of those words; the members left alone are written as
// 0.
TEST(EditorComponentSummary, ByteFormAndRoundTrip)
{
    EditorComponentSummary summary;
    summary.id = "ok";
    summary.typeName = "Component";
    summary.path = ".m.ok";
    summary.enabled = true;
    summary.fromTemplate = true;
    const Bytes bytes = Write(summary);
    EXPECT_EQ(ToHex(bytes), ToHex(Hex("00000003 6F6B00 0000000A 436F6D706F6E656E7400 00000006 2E6D2E6F6B00"
                                      "00000001 00000000 00000001 00000000 00000000")));
    EditorComponentSummary back;
    Read(bytes, back);
    EXPECT_EQ(Write(back), bytes);
}
