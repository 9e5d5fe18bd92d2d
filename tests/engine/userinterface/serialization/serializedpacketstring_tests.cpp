// Packet strings and packet arrays: storage sizes, byte forms, ownership transfer, copies, damaged streams.
#include "engine/userinterface/serialization/serializedpacketarray.h"
#include "engine/userinterface/serialization/serializedpacketstring.h"
#include "tests/engine/userinterface/serialization/packettesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;
using namespace PacketTest;
using VellumTest::ReportCapture;

TEST(SerializedPacketString, SizeAndPlaceFollowTheLength)
{
    struct Case
    {
        u32 length;
        u32 size;
        bool isInline;
    };
    // Up to 255 bytes the block sits inside the object and takes the length plus one for the zero
    // byte. From 256 bytes it goes on the heap and is rounded up to a multiple of four: length 256
    // needs 257 and gets 260, length 260 needs 261 and gets 264. Lengths 254 and 255 lie on either
    // side of the switch.
    const Case cases[] = {{0, 0, false},     {1, 2, true},      {3, 4, true},
                          {254, 255, true},  {255, 256, false}, {256, 260, false},
                          {259, 260, false}, {260, 264, false}, {300, 304, false}};
    for (const Case& c : cases)
    {
        const std::string text(c.length, 'x');
        SerializedPacketString s;
        s.Set(text.c_str(), c.length);
        EXPECT_EQ(s.size, c.size) << c.length;
        EXPECT_EQ(s.isInline, c.isInline) << c.length;
        EXPECT_EQ(s.GetLength(), c.length);
        // An empty string has no buffer at all: its data pointer is null, not a pointer to "".
        EXPECT_EQ(s.GetData() == nullptr, c.length == 0);
        if (c.length != 0)
        {
            // The characters, a zero byte, and zero padding to the end of the block.
            for (u32 i = c.length; i < c.size; ++i)
            {
                EXPECT_EQ(s.GetData()[i], 0) << c.length << " at " << i;
            }
        }
    }
}

TEST(SerializedPacketString, StreamFormIsTheSizeThenTheBlock)
{
    struct Case
    {
        std::string text;
        std::string hex;
    };
    // The size prefix is big-endian and counts the zero byte, so "abc" gives 4. Inline blocks are
    // not padded, and an empty string sends just a zero size.
    const Case cases[] = {
        {"", "00000000"},
        {"abc", "00000004 61626300"},
        {"A", "00000002 4100"},
    };
    for (const Case& c : cases)
    {
        SerializedPacketString s(c.text.c_str());
        EXPECT_EQ(ToHex(Write(s)), ToHex(Hex(c.hex))) << c.text;
        SerializedPacketString back;
        Read(Hex(c.hex), back);
        EXPECT_EQ(back.ToAsciiString(), AsciiString(c.text.c_str()));
    }

    // 300 characters: the size 304, the characters, a zero byte and three zero padding bytes.
    const std::string longText(300, 'q');
    const Bytes bytes = Write(SerializedPacketString(longText.c_str()));
    ASSERT_EQ(bytes.size(), 4u + 304u);
    EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 4)), "00000130");
    EXPECT_EQ(ToHex(Bytes(bytes.end() - 4, bytes.end())), "00000000");

    // A block read from a stream is kept as read, so writing it again reproduces the bytes.
    Bytes odd = Hex("00000103");
    // The block has 0x103 (259) bytes, not a multiple of four, and its zero sits at offset 0x100;
    // the 4 added to the index skips the size prefix. Two 'z' bytes follow the zero, and a rewrite
    // that stopped at the text's end would lose them.
    odd.insert(odd.end(), 0x103, 'z');
    odd[4 + 0x100] = 0;
    SerializedPacketString read;
    Read(odd, read);
    EXPECT_EQ(read.size, 0x103u);
    EXPECT_FALSE(read.isInline);
    EXPECT_EQ(read.GetLength(), 0x100u);
    EXPECT_EQ(Write(read), odd);
}

TEST(SerializedPacketString, DamagedStreamsNeverReadBeyondTheBlock)
{
    // A size beyond the bytes left: the read error is set and the string stays empty.
    SerializedPacketString s("old");
    bool error = false;
    Read(Hex("00000010 616263"), s, &error);
    EXPECT_TRUE(error);
    EXPECT_EQ(s.GetData(), nullptr);
    EXPECT_EQ(s.GetLength(), 0u);

    // A block without a zero byte: the length stops at the block's end, on the heap as inline.
    for (u32 size : {3u, 300u})
    {
        // The size prefix is built by hand, high byte first: 300 is 0x012C and gives 00 00 01 2C.
        Bytes bytes = {0, 0, u8(size >> 8), u8(size)};
        bytes.insert(bytes.end(), size, 'k');
        SerializedPacketString noZero;
        Read(bytes, noZero, &error);
        // The flag is still true from the failed read above, so a good read has to clear it.
        EXPECT_FALSE(error);
        EXPECT_EQ(noZero.GetLength(), size);
        EXPECT_EQ(noZero.ToAsciiString().Length(), size);
        // The source has no zero byte to stop at, so the copy must be bounded by the size of the
        // source's block.
        SerializedPacketString copy(noZero);
        EXPECT_EQ(copy.GetLength(), size);
    }
}

TEST(SerializedPacketString, CopiesEndAtTheFirstZeroByte)
{
    SerializedPacketString s;
    // With an explicit length the inner zero is stored as data: 5 + 1 gives size 6. The length is
    // then measured up to the first zero, so a copy carries 2 characters and takes 3 bytes.
    s.Set("ab\0cd", 5);
    EXPECT_EQ(s.size, 6u);
    EXPECT_EQ(s.GetLength(), 2u);
    SerializedPacketString copy(s);
    EXPECT_EQ(copy.size, 3u);
    EXPECT_STREQ(copy.GetData(), "ab");

    s.Clear();
    SerializedPacketString fromEmpty(s);
    EXPECT_EQ(fromEmpty.GetData(), nullptr);
    EXPECT_EQ(fromEmpty.size, 0u);
    EXPECT_FALSE(fromEmpty.isInline);

    s = static_cast<const char*>(nullptr);
    EXPECT_EQ(s.GetData(), nullptr);
}

TEST(SerializedPacketString, TakeMovesHeapBlocksAndCopiesInlineBuffers)
{
    SerializedPacketString shortText("short");
    SerializedPacketString took;
    took.Take(shortText);
    EXPECT_STREQ(took.GetData(), "short");
    // Inline text is part of the object and cannot change hands by pointer, so the taker holds its
    // own copy while the source is still emptied.
    EXPECT_EQ(took.GetData(), took.inlineBuffer);
    EXPECT_EQ(shortText.GetData(), nullptr);
    EXPECT_EQ(shortText.size, 0u);

    const std::string longText(400, 'L');
    SerializedPacketString heap(longText.c_str());
    const char* block = heap.GetData();
    {
        // The inner scope destroys the new owner while the old one is still alive. If the take
        // left the pointer behind in the old string, the block would be freed twice.
        SerializedPacketString owner;
        owner.Take(heap);
        EXPECT_EQ(owner.GetData(), block);
        EXPECT_EQ(heap.GetData(), nullptr);
        heap.Clear(); // frees nothing: the block left with the take
    }

    SerializedPacketString empty;
    // Taking from an empty string drops the "short" that the taker held; it does not leave it in
    // place.
    took.Take(empty);
    EXPECT_EQ(took.GetData(), nullptr);
    EXPECT_EQ(took.GetLength(), 0u);
}

TEST(SerializedPacketString, SelfAssignmentIsRefusedWithAPanic)
{
    ReportCapture capture;
    SerializedPacketString s("keep");
    SerializedPacketString& alias = s;
    s = alias;
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("Should not assign to self."));
    // The text survives only if the check comes before the old storage is released.
    EXPECT_STREQ(s.GetData(), "keep");

    SerializedPacketArray<int> array(2);
    SerializedPacketArray<int>& arrayAlias = array;
    array = arrayAlias;
    // The capture counts across the whole test: one panic from the string, one from the array.
    EXPECT_EQ(capture.Panics(), 2u);
    EXPECT_EQ(array.count, 2u);
}

TEST(SerializedPacketArray, StreamFormIsTheCountThenTheElementsInUse)
{
    SerializedPacketArray<SerializedPacketString> names(3);
    // Constructing with a size sets the count as well as the capacity, so the count goes back to
    // zero before the array is filled by appending.
    names.count = 0;
    // The increment is complete before the index operator runs, so index 0 is checked against a
    // count of 1 and passes. The next element raises the count first for the same reason.
    names[names.count++] = "a";
    names.count++;
    names[1] = "bc";
    EXPECT_EQ(names.capacity, 3u);
    const Bytes bytes = Write(names);
    // The third, reserved element is not written: count 2, then "a" as size 2 and "bc" as size 3.
    // The capacity does not travel, so the array read back gets a capacity of 2.
    EXPECT_EQ(ToHex(bytes), ToHex(Hex("00000002 00000002 6100 00000003 626300")));

    SerializedPacketArray<SerializedPacketString> back;
    Read(bytes, back);
    EXPECT_EQ(back.count, 2u);
    EXPECT_EQ(back.capacity, 2u);
    EXPECT_STREQ(back[1].GetData(), "bc");

    SerializedPacketArray<SerializedPacketString> copy;
    copy = names;
    EXPECT_EQ(copy.count, 2u);
    EXPECT_EQ(copy.capacity, 2u);
    EXPECT_NE(copy[0].GetData(), names[0].GetData()); // deep: no storage shared

    SerializedPacketArray<int> none;
    Read(Hex("00000000"), none);
    EXPECT_EQ(none.count, 0u);
    EXPECT_EQ(none.capacity, 0u);
    EXPECT_EQ(none.data, nullptr);

    // A colour travels as four big-endian floats.
    SerializedPacketArray<Vector4T<float>> colours(1);
    colours[0] = Vector4T<float>(200.0f, 100.0f, 50.0f, 255.0f);
    const Bytes colourBytes = Write(colours);
    EXPECT_EQ(ToHex(colourBytes), ToHex(Hex("00000001 43480000 42C80000 42480000 437F0000")));
    SerializedPacketArray<Vector4T<float>> colourBack;
    Read(colourBytes, colourBack);
    EXPECT_EQ(Write(colourBack), colourBytes);

    SerializedPacketArray<Bool32> bools;
    // Any nonzero word reads as true and is written back as 1, so this type does not reproduce the
    // bytes it was read from.
    Read(Hex("00000002 00000007 00000000"), bools);
    EXPECT_TRUE(bools[0]);
    EXPECT_EQ(ToHex(Write(bools)), ToHex(Hex("00000002 00000001 00000000")));
}

TEST(SerializedPacketArray, MoveHandsOverTheBlock)
{
    SerializedPacketArray<SerializedPacketString> source(2);
    source[0] = "x";
    const SerializedPacketString* block = source.data;
    SerializedPacketArray<SerializedPacketString> target;
    target.Move(source);
    EXPECT_EQ(target.data, block);
    EXPECT_EQ(target.count, 2u);
    EXPECT_EQ(source.data, nullptr);
    EXPECT_EQ(source.count, 0u);
    EXPECT_EQ(source.capacity, 0u);
    // Clearing the emptied source must not touch the block, which the target reads on the next
    // line.
    source.Clear();
    EXPECT_STREQ(target[0].GetData(), "x");
}

TEST(SerializedPacketArray, AccessAtOrPastTheCountIsReported)
{
    ReportCapture capture;
    SerializedPacketArray<int> reserved(3);
    // Index 2 lies inside the allocated block but past the count, so the check goes by the
    // elements in use and not just by the memory.
    reserved.count = 2;
    reserved[2] = 99; // lands in a spare element, not the block
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasCondition("idx < count && idx < capacity"));
    EXPECT_EQ(reserved.data[2], 0);

    // Here there is no block at all, yet the access still has to yield a readable element. It
    // reads 0, so the 99 written above does not show through.
    const SerializedPacketArray<int> empty;
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(capture.Assertions(), 2u);
}

TEST(SerializedPacketArray, DamagedCountsAreRefusedAndShortElementsStayEmpty)
{
    // A count that the bytes left cannot hold: refused before any block is made.
    SerializedPacketArray<SerializedPacketString> huge;
    bool error = false;
    // A string takes at least the four bytes of its size, so the eight bytes after the count could
    // hold two elements at most.
    Read(Hex("7FFFFFFF 00000000 00000000"), huge, &error);
    EXPECT_TRUE(error);
    EXPECT_EQ(huge.count, 0u);
    EXPECT_EQ(huge.data, nullptr);

    // The elements run out: those read keep their values, the rest stay empty.
    SerializedPacketArray<SerializedPacketString> cut;
    // The twelve bytes after the count could hold three sizes, so the count is accepted. The
    // second element then claims 9 bytes with two left. The count stays 3, so callers may index
    // all three.
    Read(Hex("00000003 00000002 6100 00000009 6263"), cut, &error);
    EXPECT_TRUE(error);
    ASSERT_EQ(cut.count, 3u);
    EXPECT_STREQ(cut[0].GetData(), "a");
    EXPECT_EQ(cut[1].GetLength(), 0u);
    EXPECT_EQ(cut[2].GetLength(), 0u);
}
