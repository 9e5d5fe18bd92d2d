// Event, animation and component packets: byte forms and sizes, signature reports, and reading on after a
// damaged signature or a stream that ends early.
#include "engine/userinterface/serialization/serializedpacketcomponent.h"
#include "tests/engine/userinterface/serialization/packettesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;
using namespace PacketTest;
using VellumTest::ReportCapture;

namespace
{
SerializedPacketArray<SerializedPacketString> Strings(std::initializer_list<const char*> texts)
{
    SerializedPacketArray<SerializedPacketString> array(u32(texts.size()));
    u32 i = 0;
    for (const char* text : texts)
    {
        array[i++] = text;
    }
    return array;
}

// An event as the definition writer makes it: one empty parameter extra per parameter.
SerializedPacketEvent MakeEvent(const char* name, const char* command,
                                std::initializer_list<const char*> params)
{
    SerializedPacketEvent event;
    event.name = name;
    event.commands = SerializedPacketArray<SerializedPacketEventCommand>(1);
    event.commands[0].name = command;
    event.commands[0].parameters = Strings(params);
    // The extras stay default-constructed, so they are empty strings; each costs four bytes when
    // written, its zero length.
    event.commands[0].parameterExtras = SerializedPacketArray<SerializedPacketString>(u32(params.size()));
    return event;
}

// Overwrites the four bytes at offset with a word that is no signature.
void Damage(Bytes& bytes, size_t offset)
{
    // Inverting the first byte alone makes the word wrong, whatever it was: 0x55 becomes 0xAA and
    // 0x00 becomes 0xFF. The data keeps its length, so every later offset still holds. The offset
    // must lie inside the bytes, as the index is not checked.
    bytes[offset] ^= 0xFF;
}
} // namespace

TEST(SerializedPacketEvent, ByteFormAndSizes)
{
    const Bytes empty = Write(SerializedPacketEvent());
    EXPECT_EQ(ToHex(empty), ToHex(Hex("45565448 00000000 00000000 45565446")));
    // An empty command has one word more than an empty event, since it holds two arrays:
    // signature, name, parameters, extras, footer.
    EXPECT_EQ(Write(SerializedPacketEventCommand()).size(), 20u);

    const Bytes bytes = Write(MakeEvent("OnButtonPressed", "PlaySound", {"sound"}));
    // A text that is not empty is stored as a four-byte length, its characters and a final zero,
    // which the length counts. So 76 is 4 + 20 + 4 for the event up to its commands, 4 + 14 + 4 +
    // 10 + 4 + 4 + 4 for the command, and 4 for the event's footer.
    ASSERT_EQ(bytes.size(), 76u);
    EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 4)), "45565448");
    EXPECT_EQ(ToHex(Bytes(bytes.end() - 4, bytes.end())), "45565446");
    // The command starts after the signature, the 20-byte name and the count.
    EXPECT_EQ(ToHex(Bytes(bytes.begin() + 28, bytes.begin() + 32)), "55494543");
    EXPECT_EQ(ToHex(Bytes(bytes.end() - 8, bytes.end() - 4)), "55494546");

    ReportCapture capture;
    SerializedPacketEvent back;
    Read(bytes, back);
    EXPECT_EQ(capture.Reports().size(), 0u);
    EXPECT_STREQ(back.name.GetData(), "OnButtonPressed");
    ASSERT_EQ(back.commands.count, 1u);
    EXPECT_STREQ(back.commands[0].parameters[0].GetData(), "sound");
    EXPECT_EQ(back.commands[0].parameterExtras.count, 1u);
}

TEST(SerializedPacketEvent, WrongCommandFooterIsReportedOnceAndTheNextCommandIsRead)
{
    SerializedPacketEvent event = MakeEvent("E", "First", {});
    SerializedPacketArray<SerializedPacketEventCommand> commands(2);
    // The first command is copied out before Move gives the event the new array in place of the
    // old one.
    commands[0] = event.commands[0];
    commands[1].name = "Second";
    event.commands.Move(commands);
    Bytes bytes = Write(event);
    // signature 4, name 4 + 2, count 4, then the first command: 4 + 4 + 6 + 4 + 4 bytes before its footer.
    Damage(bytes, 14 + 22);

    ReportCapture capture;
    SerializedPacketEvent back;
    Read(bytes, back);
    // The wrong word is read like a right one, so the position is still correct and the second
    // command is found where it is expected.
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasCondition("packet.footer == SerializedPacketEventCommand::FooterValue"));
    ASSERT_EQ(back.commands.count, 2u);
    EXPECT_STREQ(back.commands[1].name.GetData(), "Second");
    // Written again, the record carries the right constants.
    EXPECT_EQ(Write(back), Write(event));
}

TEST(SerializedPacketAnimation, ByteFormsAndSizes)
{
    SerializedPacketAnimationMap map;
    EXPECT_EQ(ToHex(Write(map)), ToHex(Hex("5549414D 55494142 00000000 55494D45")));

    SerializedPacketAnimation animation;
    animation.eventsTrack.propertyName = "_Events_";
    // The name takes 4 + 9 bytes and texts are not padded to whole words, so the size is no
    // multiple of four.
    EXPECT_EQ(Write(animation).size(), 81u);

    SerializedPacketAnimationTrack<float> alpha;
    alpha.propertyName = "alpha";
    alpha.ghostInterpolation = 7;
    alpha.keyframes = SerializedPacketArray<SerializedPacketAnimationKeyframe<float>>(2);
    alpha.keyframes[1].time = 250;
    alpha.keyframes[1].value = 1.0f;
    const Bytes track = Write(alpha);
    // 54 is 4 for the signature, 4 + 6 for the name, 4 for the count, two keyframes of 16, and 4
    // for the closing word, which holds the 7. The time 250 appears as 000000FA and the value 1.0
    // as 3F800000; what was not set is written as zero.
    ASSERT_EQ(track.size(), 54u);
    EXPECT_EQ(ToHex(track), ToHex(Hex("55494154 00000006 616C70686100 00000002"
                                      "55494B46 00000000 00000000 00000000"
                                      "55494B46 000000FA 00000000 3F800000"
                                      "00000007")));

    SerializedPacketAnimationKeyframe<Vector4T<float>> colour;
    colour.time = 500;
    colour.value = Vector4T<float>(255.0f, 0.0f, 0.0f, 128.0f);
    // The four parts are written as plain floats, not scaled to 0..1 or packed into bytes: 255 is
    // 437F0000 and 128 is 43000000.
    EXPECT_EQ(ToHex(Write(colour)),
              ToHex(Hex("55494B46 000001F4 00000000 437F0000 00000000 00000000 43000000")));

    // Keyframe sizes by value type.
    EXPECT_EQ(Write(SerializedPacketAnimationKeyframe<Bool32>()).size(), 16u);
    // Each size is 12 bytes, for the signature, the time and one more word, plus the value: 12 for
    // three floats, 8 for two, 4 for an empty string and 16 for an empty event.
    EXPECT_EQ(Write(SerializedPacketAnimationKeyframe<Vector3T<float>>()).size(), 24u);
    EXPECT_EQ(Write(SerializedPacketAnimationKeyframe<Vector2T<float>>()).size(), 20u);
    EXPECT_EQ(Write(SerializedPacketAnimationKeyframe<SerializedPacketString>()).size(), 16u);
    EXPECT_EQ(Write(SerializedPacketAnimationKeyframe<SerializedPacketEvent>()).size(), 12u + 16u);
}

// A wrong signature is reported and otherwise ignored, so the fields behind it must come back
// complete. The values set here, among them a negative loop and key value, a text, a flag and a
// whole event inside a keyframe, make a reader that has lost its place show up in the checks.
TEST(SerializedPacketAnimation, VariantWithAWrongSignatureStillYieldsItsTracks)
{
    SerializedPacketSkuAnimationMap named;
    named.name = "Intro";
    named.variants = SerializedPacketArray<SerializedPacketAnimation>(1);
    SerializedPacketAnimation& variant = named.variants[0];
    variant.skuIndex = 1;
    variant.loop = -1;
    variant.nextAnimation = "Idle";
    variant.hasGhostFrame = true;
    variant.intTracks = SerializedPacketArray<SerializedPacketAnimationTrack<int>>(1);
    variant.intTracks[0].propertyName = "frame";
    variant.intTracks[0].keyframes = SerializedPacketArray<SerializedPacketAnimationKeyframe<int>>(1);
    variant.intTracks[0].keyframes[0].value = -3;
    variant.eventsTrack.propertyName = "_Events_";
    variant.eventsTrack.keyframes =
        SerializedPacketArray<SerializedPacketAnimationKeyframe<SerializedPacketEvent>>(1);
    variant.eventsTrack.keyframes[0].value = MakeEvent("", "Fire", {"now"});
    const Bytes good = Write(named);

    Bytes bytes = good;
    Damage(bytes, 4 + 10 + 4); // the variant's signature, after the map's signature, name and count
    ReportCapture capture;
    SerializedPacketSkuAnimationMap back;
    Read(bytes, back);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasCondition("packet.signature == SerializedPacketAnimation::SignatureValue"));
    ASSERT_EQ(back.variants.count, 1u);
    const SerializedPacketAnimation& read = back.variants[0];
    EXPECT_EQ(read.loop, -1);
    EXPECT_STREQ(read.nextAnimation.GetData(), "Idle");
    EXPECT_TRUE(read.hasGhostFrame);
    ASSERT_EQ(read.intTracks.count, 1u);
    EXPECT_EQ(read.intTracks[0].keyframes[0].value, -3);
    ASSERT_EQ(read.eventsTrack.keyframes.count, 1u);
    EXPECT_STREQ(read.eventsTrack.keyframes[0].value.commands[0].name.GetData(), "Fire");
    EXPECT_EQ(Write(back), good);
}

TEST(SerializedPacketComponent, EmptyPacketIs260Bytes)
{
    const Bytes bytes = Write(SerializedPacketComponent());
    // 260 is 16 for the header, 28 for the first body fields, eight property maps of 24, 16 for
    // the animation map, 4 for the event count and 4 for the footer.
    ASSERT_EQ(bytes.size(), 260u);
    EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 16)),
              ToHex(Hex("55494348 00000000 00000000 00000000")));
    EXPECT_EQ(ToHex(Bytes(bytes.begin() + 16, bytes.begin() + 44)),
              ToHex(Hex("CB980001 00000000 FFFFFFFF FFFFFFFF FFFFFFFF 00000000 CB980B91")));
    EXPECT_EQ(ToHex(Bytes(bytes.end() - 4, bytes.end())), "CF980001");

    ReportCapture capture;
    SerializedPacketComponent back;
    Read(bytes, back);
    EXPECT_EQ(capture.Reports().size(), 0u);
    EXPECT_EQ(back.body.parentIndex, -1);
    // The type index is unsigned, so its unset value reads as 0xFFFFFFFF, while the signed parent
    // index gives -1 from the same bits.
    EXPECT_EQ(back.body.typeNameIndex, 0xFFFFFFFFu);
}

TEST(SerializedPacketComponent, BoolMapWithOneEntryIs56Bytes)
{
    SerializedPacketPropertyMap<Bool32> map;
    map.header.propertyType = 1;
    map.body.entries = decltype(map.body.entries)(1);
    map.body.entries[0].first = "visible";
    map.body.entries[0].second.value = true;
    const Bytes bytes = Write(map);
    // Twenty bytes come before the entries: three header words, of which the last is the property
    // type, then the body word and the count. The entry takes 12 for its name and 20 for its
    // value, with the bool as a full word, and the footer takes 4. An empty map is therefore 24
    // bytes, the figure the component tests count with.
    EXPECT_EQ(ToHex(bytes), ToHex(Hex("0007AAA1 00000000 00000001 0007BBB1 00000001"
                                      "00000008 76697369626C6500"
                                      "0007DEE1 FFFFFFFF 00000001 00000000 00000000"
                                      "0007FFF1")));
}

TEST(SerializedPacketComponent, FilledPacketRoundTripsAndDamagedSignaturesAreReportedOnceEach)
{
    SerializedPacketComponent packet;
    packet.header.isTemplateChild = true;
    packet.header.packetIndex = 3;
    packet.body.id = "okButton";
    packet.body.parentIndex = 0;
    packet.body.typeNameIndex = 2;
    packet.body.indexInParent = 1;
    packet.body.parentPath = "menu";
    packet.body.floatProperties.header.propertyType = 5;
    packet.body.floatProperties.body.entries = decltype(packet.body.floatProperties.body.entries)(1);
    auto& entry = packet.body.floatProperties.body.entries[0];
    entry.first = "alpha";
    entry.second.skuValues = SerializedPacketArray<SerializedPacketPair<u32, float>>(1);
    entry.second.skuValues[0].first = 1;
    entry.second.skuValues[0].second = 0.5f;
    packet.body.stringProperties.body.entries = decltype(packet.body.stringProperties.body.entries)(1);
    packet.body.stringProperties.body.entries[0].first = "text";
    packet.body.stringProperties.body.entries[0].second.value = "Play";
    packet.body.events = SerializedPacketArray<SerializedPacketEvent>(1);
    packet.body.events[0] = MakeEvent("OnPress", "Go", {"a", "b"});
    const Bytes good = Write(packet);

    struct Case
    {
        const char* what;
        size_t offset; // from the start (>= 0) or, when fromEnd, back from the end
        bool fromEnd;
        size_t reports;
        const char* condition;
    };
    // The header word of a property map is not checked on reading, so damage to it gives no
    // report. The bool map is empty here, so its body word is 12 bytes in and its footer 20. The
    // condition text keeps the template's T and does not say which map failed; the offset decides
    // that.
    const Case cases[] = {
        {"component header", 0, false, 1, "packet.header == SerializedPacketComponentHeader::HeaderValue"},
        {"component body", 16, false, 1, "packet.body == SerializedPacketComponentBody::BodyValue"},
        {"component footer", 4, true, 1, "packet.footer == SerializedPacketComponentFooter::FooterValue"},
        // The bool map starts after header 16, body word 4, id 4 + 9, three indexes 12, path 4 + 5,
        // separator 4.
        {"bool map header word", 58, false, 0, nullptr},
        {"bool map body word", 58 + 12, false, 1,
         "packet.body == Vellum::QuillUI::Serialization::SerializedPacketPropertyMapBody<T>::BodyValue"},
        {"bool map footer", 58 + 20, false, 1,
         "packet.footer == SerializedPacketPropertyMapFooter::SignatureValue"},
    };
    for (const Case& c : cases)
    {
        Bytes bytes = good;
        Damage(bytes, c.fromEnd ? bytes.size() - c.offset : c.offset);
        ReportCapture capture;
        SerializedPacketComponent back;
        // Starts as true so that only Read can turn it false: a wrong constant must not count as a
        // stream error.
        bool error = true;
        Read(bytes, back, &error);
        EXPECT_FALSE(error) << c.what;
        EXPECT_EQ(capture.Assertions(), c.reports) << c.what;
        if (c.condition != nullptr)
        {
            EXPECT_TRUE(capture.HasCondition(c.condition)) << c.what;
        }
        // The id lies ahead of the bool map, and the strings, floats and events lie behind it, so
        // correct values in all of them show that no damaged word has moved the reader.
        EXPECT_STREQ(back.body.id.GetData(), "okButton") << c.what;
        EXPECT_STREQ(back.body.stringProperties.body.entries[0].second.value.GetData(), "Play") << c.what;
        EXPECT_EQ(back.body.floatProperties.body.entries[0].second.skuValues[0].second, 0.5f) << c.what;
        EXPECT_STREQ(back.body.events[0].commands[0].parameters[1].GetData(), "b") << c.what;
        EXPECT_TRUE(back.header.isTemplateChild) << c.what;
        // The damaged constant is not kept in the record: writing puts the right one back, for the
        // unchecked map header word too.
        EXPECT_EQ(Write(back), good) << c.what;
    }
}

// Reading goes on to the last field after the data has run out, and each checked constant that is
// missing fails once: ten reports in all. The three property maps give two each, because their
// header word is not checked, and the animation map gives three for its four words, the fourth
// being a count.
TEST(SerializedPacketComponent, StreamEndingAfterTheFloatMapReportsEachLaterSignature)
{
    const Bytes whole = Write(SerializedPacketComponent());
    // header 16, body fields 28, five empty maps of 24 bytes.
    const Bytes cut(whole.begin(), whole.begin() + 16 + 28 + 5 * 24);
    ReportCapture capture;
    SerializedPacketComponent back;
    bool error = false;
    Read(cut, back, &error);
    EXPECT_TRUE(error);
    // Body and footer words of the rotation, int and colour maps, three animation-map words, the footer.
    EXPECT_EQ(capture.Assertions(), 3u * 2u + 3u + 1u);
    // A count that is no longer in the data comes out as 0, so the map is simply empty.
    EXPECT_EQ(back.body.colourProperties.body.entries.count, 0u);
}
