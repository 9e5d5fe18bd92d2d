// The editor's animation packets and the component packet's header, byte by byte as the editor reads them:
// an animation as the game fills it, tracks with the ghost curve behind the keyframes, one keyframe of every
// value type, the child-animation summary; and truncated or damaged packets.
#include "engine/userinterface/componenteditorpackets.h"
#include "engine/userinterface/serialization/serializededitorpacketchildanimation.h"
#include "engine/userinterface/serialization/serializedpacketcomponent.h"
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
// "~base" and "_Events_" as packet strings (length with the terminating zero, then the bytes).
const std::string kBase = "00000006 7E6261736500";
const std::string kEventsTrack = "55494154 00000009 5F4576656E74735F00 00000000 00000000";
const std::string kNoTracks = "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000";

SerializedEditorPacketAnimation Filled(const ComponentInstantiationAnimation& animation)
{
    SerializedEditorPacketAnimation packet;
    WriteAnimationPacket(animation, packet);
    return packet;
}

template <typename T> SerializedPacketAnimationKeyframe<T> KeyframeOf(const T& value)
{
    SerializedPacketAnimationKeyframe<T> keyframe;
    keyframe.time = 500;
    keyframe.interpolation = 2;
    keyframe.value = value;
    return keyframe;
}

// Every cut of the packet's bytes fails the read within them; 400 copies with a few bytes changed are read
// within their bytes and whatever was read writes out again.
template <typename Packet> void ExpectDamageIsContained(const Packet& packet, unsigned seed)
{
    const Bytes whole = Write(packet);
    ReportCapture quiet;
    for (size_t length = 0; length < whole.size(); ++length)
    {
        // An exact-size copy, so that AddressSanitizer sees any read past it.
        const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
        Packet back;
        bool error = false;
        u32 consumed = 0;
        Read(cut, back, &error, &consumed);
        EXPECT_TRUE(error) << length;
        EXPECT_LE(consumed, length);
    }
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> position(0, whole.size() - 1);
    for (int round = 0; round < 400; ++round)
    {
        Bytes bytes = whole;
        for (int i = 0; i < 1 + round % 4; ++i)
        {
            bytes[position(random)] = u8(random());
        }
        Packet back;
        u32 consumed = 0;
        Read(bytes, back, nullptr, &consumed);
        EXPECT_LE(consumed, bytes.size());
        (void)Write(back);
    }
}
} // namespace

TEST(SerializedEditorPacketAnimation, AnAnimationWithoutTracksOrEvents)
{
    ComponentInstantiationAnimation animation;
    animation.SetName("show");
    animation.SetSku("~base");
    animation.SetLoopCount(-1);
    animation.SetNextAnimation("idle");
    animation.SetHasGhostFrame(true);
    EXPECT_EQ(ToHex(Write(Filled(animation))),
              ToHex(Hex("55455341 00000005 73686F7700" + kBase + "FFFFFFFF 00000005 69646C6500 00000001" +
                        kNoTracks + kEventsTrack)));

    // The packet that stands for a name without a variant for the current SKU: empty strings, no tracks,
    // loop 0 and an event track without a name.
    EXPECT_EQ(ToHex(Write(SerializedEditorPacketAnimation())),
              ToHex(Hex("55455341 00000000 00000000 00000000 00000000 00000000" + kNoTracks +
                        "55494154 00000000 00000000 00000000")));
}

TEST(SerializedEditorPacketAnimation, TracksCarryTheirKeyframesThenTheGhostCurve)
{
    ComponentInstantiationAnimation animation;
    animation.SetName("show");
    animation.SetSku("~base");
    animation.AddKeyframe<float>("alpha", 500, 1.0f, 0);
    animation.AddKeyframe<float>("alpha", 0, 0.0f, 0);
    animation.GetTracks().Get<float>("alpha").SetGhostInterpolation(4);
    animation.AddKeyframe<ComponentRotation>("rotation", 0, ComponentRotation(0.0f, 0.0f, 90.0f), 1);
    animation.GetKeyframeEvents().emplace_back(250);
    animation.GetKeyframeEvents().back().commands.push_back(UIEventCommand("Go", {}));

    const std::string floats = "00000001 55494154 00000006 616C70686100 00000002"
                               " 55494B46 00000000 00000000 00000000"
                               " 55494B46 000001F4 00000000 3F800000"
                               " 00000004";
    // The rotation as the three angles of a vector3.
    const std::string rotations = "00000001 55494154 00000009 726F746174696F6E00 00000001"
                                  " 55494B46 00000000 00000001 00000000 00000000 42B40000"
                                  " 00000000";
    const Bytes bytes = Write(Filled(animation));
    const Bytes head = Hex("55455341 00000005 73686F7700" + kBase +
                           "00000000 00000000 00000000 00000000 00000000 00000000 00000000" + floats + rotations +
                           "00000000 00000000");
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(head.size()))), ToHex(head));

    // The event track: "_Events_", one keyframe at 250 ms with interpolation 0 and the event as its value.
    SerializedEditorPacketAnimation back;
    bool error = true;
    Read(bytes, back, &error);
    ASSERT_FALSE(error);
    ASSERT_EQ(back.eventsTrack.keyframes.count, 1u);
    EXPECT_EQ(back.eventsTrack.keyframes[0].time, 250u);
    EXPECT_EQ(back.eventsTrack.keyframes[0].interpolation, 0);
    ASSERT_EQ(back.eventsTrack.keyframes[0].value.commands.count, 1u);
    EXPECT_STREQ(back.eventsTrack.keyframes[0].value.commands[0].name.GetData(), "Go");
    EXPECT_EQ(ToHex(Write(back)), ToHex(bytes));
}

TEST(SerializedPacketAnimationKeyframe, OneKeyframeOfEveryValueType)
{
    const std::string head = "55494B46 000001F4 00000002 ";
    struct Row
    {
        const char* type;
        Bytes bytes;
        std::string hex;
    } rows[] = {
        {"bool", Write(KeyframeOf<Bool32>(true)), head + "00000001"},
        {"string", Write(KeyframeOf<SerializedPacketString>("ab")), head + "00000003 616200"},
        {"vector3", Write(KeyframeOf(Vector3T<float>(1.0f, 2.0f, -1.0f))), head + "3F800000 40000000 BF800000"},
        {"vector2", Write(KeyframeOf(Vector2T<float>(1.0f, 2.0f))), head + "3F800000 40000000"},
        {"float", Write(KeyframeOf(0.5f)), head + "3F000000"},
        {"int", Write(KeyframeOf(-2)), head + "FFFFFFFE"},
        // Opaque red: the channels as floats 0 to 255.
        {"colour", Write(KeyframeOf(ToPacketValue<Colour>(Colour(255, 0, 0, 255)))),
         head + "437F0000 00000000 00000000 437F0000"},
        {"event", Write(KeyframeOf(SerializedPacketEvent())), head + "45565448 00000000 00000000 45565446"},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(ToHex(row.bytes), ToHex(Hex(row.hex))) << row.type;
    }
}

TEST(SerializedEditorPacketChildAnimation, ByteFormAndTheSharedSignature)
{
    SerializedEditorPacketChildAnimation child;
    child.name = "show";
    child.startTimeMs = 0;
    child.endTimeMs = 900;
    const Bytes bytes = Write(child);
    EXPECT_EQ(ToHex(bytes), ToHex(Hex("55455341 00000005 73686F7700 00000000 00000384")));

    // Both readers take the first word 0x55455341 without a report: the list tells the kinds apart.
    ReportCapture capture;
    SerializedEditorPacketChildAnimation childBack;
    Read(bytes, childBack);
    SerializedEditorPacketAnimation animationBack;
    Read(Write(SerializedEditorPacketAnimation()), animationBack);
    EXPECT_EQ(capture.Assertions(), 0u);
    EXPECT_EQ(childBack.endTimeMs, 900u);

    // A wrong word is reported with the reader's own text and the fields are read on.
    Bytes damaged = bytes;
    damaged[0] = 0;
    Read(damaged, childBack);
    EXPECT_TRUE(capture.HasCondition("packet.signature == SerializedEditorPacketChildAnimation::SignatureValue"));
    EXPECT_EQ(childBack.endTimeMs, 900u);
}

TEST(SerializedPacketComponent, TheHeaderIsFourWordsAndAWrongFirstWordIsReadOn)
{
    SerializedPacketComponentHeader header;
    header.reserved = 0;
    header.isTemplateChild = true;
    header.packetIndex = -1;
    EXPECT_EQ(ToHex(Write(header)), "55494348" "00000000" "00000001" "FFFFFFFF");

    SerializedPacketComponent packet;
    packet.header.isTemplateChild = true;
    packet.header.packetIndex = 7;
    packet.body.id = "play";
    Bytes bytes = Write(packet);
    bytes[3] = 0x00;
    ReportCapture capture;
    SerializedPacketComponent back;
    bool error = true;
    Read(bytes, back, &error);
    EXPECT_TRUE(capture.HasCondition("packet.header == SerializedPacketComponentHeader::HeaderValue"));
    EXPECT_FALSE(error);
    EXPECT_TRUE(bool(back.header.isTemplateChild));
    EXPECT_EQ(back.header.packetIndex, 7);
    EXPECT_STREQ(back.body.id.GetData(), "play");

    // Read into a pointer: a new packet, owned by the caller.
    SerializedPacketComponent* fresh = nullptr;
    DataStreamReader reader(bytes.data(), u32(bytes.size()), kEndianMarkerBig);
    reader >> fresh;
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->header.packetIndex, 7);
    delete fresh;
}

TEST(SerializedEditorPackets, TruncatedOrDamagedPacketsAreReadWithinTheirBytes)
{
    ComponentInstantiationAnimation animation;
    animation.SetName("show");
    animation.SetSku("~base");
    animation.AddKeyframe<float>("alpha", 0, 0.0f, 0);
    animation.AddKeyframe<float>("alpha", 500, 1.0f, 3);
    animation.AddKeyframe<AsciiString>("text", 100, AsciiString("hello"), 0);
    animation.AddKeyframe<Colour>("colour", 200, Colour(255, 0, 0, 255), 0);
    animation.GetKeyframeEvents().emplace_back(250);
    animation.GetKeyframeEvents().back().commands.push_back(UIEventCommand("Go", {"menu"}));
    ExpectDamageIsContained(Filled(animation), 1);

    SerializedEditorPacketChildAnimation child;
    child.name = "show";
    child.endTimeMs = 900;
    ExpectDamageIsContained(child, 2);

    SerializedPacketComponent component;
    component.body.id = "play";
    ExpectDamageIsContained(component, 3);
}
