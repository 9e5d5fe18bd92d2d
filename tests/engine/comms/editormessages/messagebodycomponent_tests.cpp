// Typed values of editor messages: their bytes on the wire, the getters' kind checks and the value semantics.
#include "engine/comms/editormessages/messagebodycomponent.h"
#include "engine/file/datastreamwriter.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using namespace Vellum::QuillEditorMessages;
using VellumTest::ReportCapture;

namespace
{
// Tests a single typed value apart from any message: its written bytes, its getters, its copies
// and how it is read. On the wire a value is four big-endian words, namely signature, header
// length, data size and kind, followed by the data without padding. Wire writes a value and turns
// it into hex text, so that the expected bytes can stand in the tables as words. For reading, the
// tests build the bytes by hand, including ones that Write would not produce, and check which
// MessageCheck comes back.
std::string Hex(const u8* bytes, u32 size)
{
    static const char* const kDigits = "0123456789abcdef";
    std::string text;
    for (u32 i = 0; i < size; ++i)
    {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

std::string Wire(const MessageBodyComponent& component)
{
    DataStreamWriter writer(64, kEndianMarkerBig);
    component.Write(writer);
    return Hex(writer.GetData(), writer.GetSize());
}
} // namespace

TEST(MessageBodyComponent, EachKindTravelsAsItsHeaderThenItsBigEndianBytes)
{
    // Text counts its closing zero, so "abc" has a data size of 4, while empty text has size 0 and
    // no zero byte at all. A Bool32 travels under the same kind as a u32, so true and the number 1
    // give identical bytes. Three bytes of data stay three, with nothing added to fill a word.
    const struct
    {
        const char* what;
        MessageBodyComponent component;
        const char* wire;
    } cases[] = {
        {"u32 1", MessageBodyComponent(u32(1)), "51454d43" "00000010" "00000004" "00000010" "00000001"},
        {"s32 -2", MessageBodyComponent(s32(-2)), "51454d43" "00000010" "00000004" "00000011" "fffffffe"},
        {"float 1.0", MessageBodyComponent(1.0f), "51454d43" "00000010" "00000004" "00000012" "3f800000"},
        {"Bool32 true", MessageBodyComponent(Bool32(true)), "51454d43" "00000010" "00000004" "00000010" "00000001"},
        {"u64", MessageBodyComponent(u64(0x0102030405060708ull)),
         "51454d43" "00000010" "00000008" "00000015" "0102030405060708"},
        {"abc", MessageBodyComponent(AsciiString("abc")), "51454d43" "00000010" "00000004" "00000013" "61626300"},
        {"empty text", MessageBodyComponent(AsciiString("")), "51454d43" "00000010" "00000000" "00000013"},
        {"data", MessageBodyComponent(COMPONENT_TYPE_DATA, 3, "\x01\x02\x03"),
         "51454d43" "00000010" "00000003" "00000014" "010203"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Wire(c.component), c.wire) << c.what;
        // Two hex digits stand for one byte: a u32 of 16 + 4 = 20 bytes has 40 digits.
        EXPECT_EQ(c.component.GetTotalSize() * 2, std::string(c.wire).size()) << c.what;
    }
}

TEST(MessageBodyComponent, GettersReadTheirKindBack)
{
    EXPECT_EQ(MessageBodyComponent(u32(0xDEADBEEF)).GetU32(), 0xDEADBEEFu);
    EXPECT_EQ(MessageBodyComponent(s32(-123456)).GetS32(), -123456);
    EXPECT_EQ(MessageBodyComponent(-2.5f).GetDec32(), -2.5f);
    // The highest and the lowest bit are set, so losing or swapping either half of the number
    // would show.
    EXPECT_EQ(MessageBodyComponent(u64(0x8000000000000001ull)).GetU64(), 0x8000000000000001ull);
    // A Bool32 is read from a u32 and any number but 0 counts as true, not just 1.
    EXPECT_TRUE(MessageBodyComponent(u32(7)).GetBool32());
    EXPECT_FALSE(MessageBodyComponent(Bool32(false)).GetBool32());
    EXPECT_STREQ(MessageBodyComponent(AsciiString("path.to.it")).GetString(), "path.to.it");
    // No data bytes are stored for empty text, yet the getter still returns a usable empty string
    // and not null.
    EXPECT_STREQ(MessageBodyComponent(AsciiString("")).GetString(), "");
    // Takes the first three characters only and closes them with a zero of its own.
    EXPECT_STREQ(MessageBodyComponent("abcdef", 3).GetString(), "abc");
}

TEST(MessageBodyComponent, AGetterOfAnotherKindOrWidthReportsAndYieldsZeroNotTheBytes)
{
    // Has to exist before the first wrong getter call, as the count at the end covers all of them.
    ReportCapture capture;
    // The width is the same for both kinds, so only the kind check keeps the 5 from coming
    // through.
    EXPECT_EQ(MessageBodyComponent(s32(5)).GetU32(), 0u);
    EXPECT_TRUE(capture.HasCondition("this->header.type == COMPONENT_TYPE_U32"));
    // Here the widths differ as well: eight bytes would be read where only four are held.
    EXPECT_EQ(MessageBodyComponent(u32(5)).GetU64(), 0u);
    EXPECT_STREQ(MessageBodyComponent(u32(0x41424300)).GetString(), "");
    EXPECT_TRUE(capture.HasCondition("this->header.type == COMPONENT_TYPE_STRING"));
    // A U32 of two bytes holds no whole number.
    const MessageBodyComponent narrow(COMPONENT_TYPE_U32, 2, "\x01\x02");
    // The kind matches but the width does not, and Holds asks for both. It only answers and raises
    // no report.
    EXPECT_FALSE(narrow.Holds(COMPONENT_TYPE_U32));
    EXPECT_EQ(narrow.GetU32(), 0u);
    // One report for each of the four refused getters: GetU32 on the s32, GetU64, GetString, and
    // GetU32 on the narrow value.
    EXPECT_EQ(capture.Assertions(), 4u);
}

TEST(MessageBodyComponent, CopiesAreDeepClearEmptiesAndSelfAssignmentIsRefused)
{
    // Kept on the heap so that the source can be destroyed before its copies are read. Copies that
    // shared its bytes would then point to freed memory.
    auto source = std::make_unique<MessageBodyComponent>(AsciiString("kept"));
    MessageBodyComponent copy(*source);
    MessageBodyComponent assigned;
    assigned = *source;
    source.reset();
    EXPECT_STREQ(copy.GetString(), "kept");
    EXPECT_STREQ(assigned.GetString(), "kept");

    copy.Clear();
    // A cleared value is not left as an empty text: it becomes data of size 0 without a buffer.
    EXPECT_EQ(copy.GetType(), u32(COMPONENT_TYPE_DATA));
    EXPECT_EQ(copy.GetDataSize(), 0u);
    EXPECT_EQ(copy.GetData(), nullptr);

    ReportCapture capture;
    MessageBodyComponent& alias = assigned;
    // The reference makes source and target the same object. An assignment that first released its
    // bytes and then copied them would lose the text, so it reports and leaves the value as it is.
    assigned = alias;
    EXPECT_TRUE(capture.HasMessage("Should not be assigning to self."));
    EXPECT_STREQ(assigned.GetString(), "kept");
}

TEST(MessageBodyComponent, ReadTakesTheValueAtTheReceivedHeaderLength)
{
    // A header of 20 bytes: four unknown bytes before the value.
    const u8 wire[] = {0x51, 0x45, 0x4D, 0x43, 0, 0, 0, 20, 0, 0, 0, 4, 0, 0, 0, 16,
                       0xEE, 0xEE, 0xEE, 0xEE, 0, 0, 0x01, 0x02};
    MessageBodyComponent value;
    ASSERT_EQ(MessageBodyComponent::Read(wire, sizeof(wire), value), MessageCheck::Passed);
    // The value starts at byte 20, as the header length says. Taken from byte 16 it would be
    // 0xEEEEEEEE.
    EXPECT_EQ(value.GetU32(), 0x0102u);
    // The received header length counts, not the usual 16: 20 + 4 = 24.
    EXPECT_EQ(value.GetTotalSize(), 24u);
    // Written again it keeps its length, so the total size still tells where the next value begins.
    DataStreamWriter writer(64, kEndianMarkerBig);
    value.Write(writer);
    EXPECT_EQ(writer.GetSize(), 24u);
}

TEST(MessageBodyComponent, ReadRefusesAValueThatDoesNotLieWithinTheBytes)
{
    // Puts four words in wire order in front of the given bytes without checking them against each
    // other, so the stated sizes can disagree with what really follows.
    const auto make = [](u32 signature, u32 headerLength, u32 dataSize, u32 type, std::string value) {
        std::string bytes;
        for (u32 word : {signature, headerLength, dataSize, type})
        {
            for (int shift = 24; shift >= 0; shift -= 8)
            {
                bytes += char(word >> shift);
            }
        }
        return bytes + value;
    };
    const u32 sig = MessageBodyComponentHeaderSignature;
    // In the kind column 16 is a u32, 19 a text and 20 plain data. With four value bytes there are
    // 20 bytes in all, so a data size of 5 ends at 21 and is refused. The case with both words
    // huge is about overflow: 0xFFFFFFF0 + 0x20 wraps to 16 in 32 bits, which would seem to fit.
    // The text with its zero is built with an explicit length, since a plain literal would end
    // before that zero.
    const struct
    {
        const char* what;
        std::string bytes;
        MessageCheck check;
    } cases[] = {
        {"header cut", make(sig, 16, 4, 16, "").substr(0, 15), MessageCheck::ComponentHeader},
        {"wrong signature", make(0x51454D44, 16, 4, 16, "abcd"), MessageCheck::ComponentSignature},
        {"header length 0", make(sig, 0, 4, 16, "abcd"), MessageCheck::ComponentHeader},
        {"header length 15", make(sig, 15, 4, 16, "abcd"), MessageCheck::ComponentHeader},
        {"header longer than bytes", make(sig, 40, 0, 16, "abcd"), MessageCheck::ComponentHeader},
        {"data past the end", make(sig, 16, 5, 16, "abcd"), MessageCheck::ComponentHeader},
        {"data size 0xFFFFFFFF", make(sig, 16, 0xFFFFFFFF, 20, "abcd"), MessageCheck::ComponentHeader},
        {"both words huge", make(sig, 0xFFFFFFF0, 0x20, 20, "abcd"), MessageCheck::ComponentHeader},
        {"string without zero", make(sig, 16, 4, 19, "abcd"), MessageCheck::StringTerminator},
        {"string with zero", make(sig, 16, 4, 19, std::string("abc\0", 4)), MessageCheck::Passed},
        {"empty string", make(sig, 16, 0, 19, ""), MessageCheck::Passed},
    };
    for (const auto& c : cases)
    {
        // Starts out holding a number, so the size of 0 after a refusal shows that Read emptied
        // the value and did not merely leave it alone.
        MessageBodyComponent value(u32(9));
        EXPECT_EQ(MessageBodyComponent::Read(reinterpret_cast<const u8*>(c.bytes.data()), u32(c.bytes.size()), value),
                  c.check)
            << c.what;
        if (c.check != MessageCheck::Passed)
        {
            EXPECT_EQ(value.GetDataSize(), 0u) << c.what;
        }
    }
}
