// SHA-1 against the standard's test vectors, whole and in pieces, and the begin/end misuse reports.
#include "engine/security/hashing/sha1.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
std::string Hex(const u8 digest[kSha1DigestSize])
{
    std::string text;
    // Two hex digits and the terminator that snprintf writes.
    char pair[3];
    for (u32 i = 0; i < kSha1DigestSize; ++i)
    {
        std::snprintf(pair, sizeof(pair), "%02x", digest[i]);
        text += pair;
    }
    return text;
}

std::string DigestWhole(const std::string& message)
{
    u8 digest[kSha1DigestSize];
    Sha1Digest(digest, message.data(), u32(message.size()));
    return Hex(digest);
}

// Feeds the message in pieces of the given sizes, repeating the pattern until it is used up.
std::string DigestInPieces(const std::string& message, const std::vector<u32>& pieces)
{
    Sha1 sha;
    sha.Begin();
    size_t offset = 0;
    for (size_t i = 0; offset < message.size(); ++i)
    {
        // The last piece is cut to what is left. A size of 0 makes an empty HashData call and
        // moves on to the next size, so the pattern needs at least one non-zero size or the loop
        // would not end. An empty message makes no HashData call at all.
        const size_t take = std::min<size_t>(pieces[i % pieces.size()], message.size() - offset);
        sha.HashData(message.data() + offset, u32(take));
        offset += take;
    }
    u8 digest[kSha1DigestSize];
    sha.End(digest);
    return Hex(digest);
}

// Bytes (i * 7 + 3) mod 256, for the padding-boundary lengths.
std::string Pattern(size_t length)
{
    std::string text(length, '\0');
    for (size_t i = 0; i < length; ++i)
    {
        // Since 7 is odd, the values repeat only after 256 bytes, so a lost, repeated or swapped
        // byte changes the message. For example, i = 36 gives 255 and i = 37 gives 262, which
        // wraps to 6.
        text[i] = char((i * 7 + 3) & 0xFF);
    }
    return text;
}
} // namespace

TEST(Sha1, MatchesTheStandardVectors)
{
    struct Case
    {
        std::string message;
        const char* digest;
    };
    // SHA-1 works on 64-byte blocks and appends one marker byte and an 8-byte length. 55 bytes
    // just fit one block (55 + 1 + 8 = 64), while 56 push the padding into a second. 63, 64 and 65
    // lie on either side of a full block.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        // Lengths around the padding boundaries.
        {Pattern(55), "ddf57317ef34bfee3b6df83d359098930eb278bc"},
        {Pattern(56), "a0d492bb0fc889d0eca3bc137066ab6f4f74f369"},
        {Pattern(63), "c55856749bef509bdfe6bfebfc7bf4e793e82132"},
        {Pattern(64), "bede92be29c3874e1b54ddc77988d606fc857a8e"},
        {Pattern(65), "b05a80522b053d6dc7e0a517d0e70212c7dad11f"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message.size());
        EXPECT_EQ(DigestWhole(c.message), c.digest);
        // One piece holding the whole message; the 1 given for the empty message is never used.
        EXPECT_EQ(DigestInPieces(c.message, {c.message.size() > 0 ? u32(c.message.size()) : 1u}), c.digest);
        EXPECT_EQ(DigestInPieces(c.message, {1}), c.digest);
        // 3 + 0 + 61 fills a block exactly, 7 leaves the next one partly filled, and 129 runs from
        // byte 71 to 200, across the boundaries at 128 and 192. A round is 201 bytes, so the next
        // starts at another place in a block.
        EXPECT_EQ(DigestInPieces(c.message, {3, 0, 61, 7, 129, 1}), c.digest);
        // Stops one byte short of a block, then completes it and fills the next: 63 + 65 = 128.
        EXPECT_EQ(DigestInPieces(c.message, {63, 65}), c.digest);
    }
}

TEST(Sha1, BeginEndWithoutDataGivesTheEmptyDigestAndCloses)
{
    ReportCapture capture;
    Sha1 sha;
    EXPECT_FALSE(sha.IsOpen());
    sha.Begin();
    EXPECT_TRUE(sha.IsOpen());
    u8 digest[kSha1DigestSize];
    sha.End(digest);
    EXPECT_FALSE(sha.IsOpen());
    EXPECT_EQ(Hex(digest), "da39a3ee5e6b4b0d3255bfef95601890afd80709");

    // The same object is used again after End, so nothing of the first hash may carry over.
    sha.Begin();
    sha.HashData("abc", 3);
    sha.End(digest);
    EXPECT_EQ(Hex(digest), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_TRUE(capture.Reports().empty());
}

TEST(Sha1, MisuseIsReportedAndHarmless)
{
    ReportCapture capture;
    Sha1 sha;
    u8 digest[kSha1DigestSize] = {};

    sha.HashData("abc", 3);
    EXPECT_TRUE(capture.HasCondition("m_context != NULL"));
    EXPECT_TRUE(capture.HasMessage("HashData called before Begin"));
    sha.End(digest);
    EXPECT_TRUE(capture.HasMessage("End called before Begin"));
    // The digest was zeroed above, so 40 zeros show that the refused End left it as it was.
    EXPECT_EQ(Hex(digest), std::string(40, '0'));

    // A second Begin discards the open hash and starts again.
    sha.Begin();
    sha.HashData("xyz", 3);
    // Drops the earlier reports, so the checks below can only match the second Begin.
    capture.Clear();
    sha.Begin();
    EXPECT_TRUE(capture.HasCondition("m_context == NULL"));
    EXPECT_TRUE(capture.HasMessage("Begin called before End"));
    sha.HashData("abc", 3);
    sha.End(digest);
    EXPECT_EQ(Hex(digest), "a9993e364706816aba3e25717850c26c9cd0d89d");

    // Destroying an open hash frees its state without a report.
    capture.Clear();
    {
        // The inner scope runs the destructor before the reports are checked.
        Sha1 open;
        open.Begin();
        open.HashData("abc", 3);
    }
    EXPECT_TRUE(capture.Reports().empty());
}
