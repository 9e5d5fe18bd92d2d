// The engine string: storage, the hash cache, equality and ordering, the copy-returning edits, appends,
// misuse reports, map keys and the stream form.
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/types/asciistring.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Compares the address of the characters with the bytes of the object itself, so the storage tests
// can tell in-place text from a heap block without access to private members.
bool IsInPlace(const AsciiString& s)
{
    const auto* object = reinterpret_cast<const char*>(&s);
    return s.c_str() >= object && s.c_str() < object + sizeof(s);
}

// Takes Length() bytes rather than the terminated text, so a zero byte and what follows it take
// part in the comparisons.
std::string Bytes(const AsciiString& s)
{
    return std::string(s.c_str(), s.Length());
}

// Goes through the pointer-and-length constructor, so "ab\0c" arrives with all 4 bytes instead of
// ending after 2.
AsciiString Counted(const std::string& bytes)
{
    return AsciiString(bytes.data(), u32(bytes.size()));
}
} // namespace

// ---- storage ----------------------------------------------------------------------------------------------

TEST(AsciiString, ShortStringsStayInPlace)
{
    const AsciiString empty;
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_STREQ(empty.c_str(), "");
    EXPECT_TRUE(IsInPlace(empty));

    // 31 characters and their terminator fill 32 bytes, which still fit in the object. The 'b'
    // appended next makes 33 and forces a heap block.
    AsciiString s(std::string(31, 'a').c_str());
    EXPECT_TRUE(IsInPlace(s));
    s.Append('b');
    EXPECT_EQ(s.Length(), 32u);
    EXPECT_FALSE(IsInPlace(s));
    // Crossing the limit downwards has to copy the text back out of the heap block into the
    // object.
    s.SetLength(31);
    EXPECT_TRUE(IsInPlace(s));
    EXPECT_EQ(Bytes(s), std::string(31, 'a'));
}

TEST(AsciiString, HeapBlockIsKeptUntilTheTextShrinksBelowAboutHalf)
{
    AsciiString s;
    s.SetLength(99); // a block of 100 bytes
    // Known content lets the last comparison show that the first 40 characters survived the move
    // to a smaller block.
    std::fill_n(s.GetBuffer(), 99, 'x');
    const char* block = s.c_str();

    // The count with terminator is 61, and 61 + 60 = 121 is not below 100, so the block stays.
    s.SetLength(60);
    EXPECT_EQ(s.c_str(), block);
    // The block held an 'x' at this index, so shrinking without moving must still write a new
    // terminator.
    EXPECT_EQ(s[60], 0);

    s.SetLength(40); // count 41 and 41 + 40 < 100: moves to a block of 41
    EXPECT_NE(s.c_str(), block);
    // 41 bytes are more than the object can hold, so the smaller home is again a heap block.
    EXPECT_FALSE(IsInPlace(s));
    EXPECT_EQ(Bytes(s), std::string(40, 'x'));
}

TEST(AsciiString, CopiesAreDeepAndMovesLeaveTheSourceEmpty)
{
    AsciiString original(std::string(40, 'q').c_str());
    AsciiString copy(original);
    // 40 characters live on the heap, where two strings sharing one block would let this write
    // show through in the original.
    copy.SetChar(0, 'Q');
    EXPECT_EQ(original[0], 'q');

    AsciiString moved(std::move(original));
    EXPECT_EQ(moved.Length(), 40u);
    // The class keeps a stricter rule than the unspecified state the standard library leaves after
    // a move: the source is empty, terminated and can be assigned again, as happens below.
    EXPECT_TRUE(original.IsEmpty());
    EXPECT_STREQ(original.c_str(), "");

    copy = copy; // self-assignment keeps the text
    EXPECT_EQ(copy.Length(), 40u);
    original = "again";
    EXPECT_TRUE(original.Equals("again"));
}

TEST(AsciiString, NullTextsGiveTheEmptyStringAndOnlyCountedFormsReport)
{
    ReportCapture capture;
    const AsciiString fromNull(static_cast<const char*>(nullptr));
    AsciiString s("abc");
    // Null counts as the empty text here: Set drops "abc", and the Append after it adds nothing.
    s.Set(nullptr);
    s.Append(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.IsEmpty());
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.Equals(static_cast<const char*>(nullptr)));
    EXPECT_EQ(capture.Assertions(), 0u);

    // A null pointer with a count above zero contradicts itself, so the constructor and SetText
    // report one assertion each. SetText also empties the string instead of keeping "abc".
    const AsciiString counted(nullptr, 5);
    s = "abc";
    s.SetText(nullptr, 3);
    EXPECT_TRUE(counted.IsEmpty());
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(capture.HasCondition("string != NULL"));
}

TEST(AsciiString, CountedTextsKeepZeroBytes)
{
    const AsciiString s = Counted(std::string("ab\0cd", 5));
    EXPECT_EQ(s.Length(), 5u);
    EXPECT_EQ(s[2], 0);
    EXPECT_EQ(s[5], 0); // the terminator may be read
    // Length covers 5 bytes but the hash only the two before the zero, so counted and terminated
    // forms of a text agree in their hash.
    EXPECT_EQ(s.Hash(), HashStringNoCase("ab"));
    // The hash ends at the first zero byte wherever it lies: at the start, after a byte above 0x7F, in a
    // text held on the heap, and past the length the hash folds in one pass.
    const std::string longText = std::string(70, 'Q') + std::string(1, '\0') + "tail";
    // The first two texts fit in the object and the others need the heap. The last two hold no
    // zero byte of their own, so their hash runs up to the terminator.
    const std::string cases[] = {std::string("\0bc", 3), std::string("A\xC9z\0q", 5), std::string(40, 'X') + '\0' + "y",
                                 longText, std::string(59, 'k'), std::string(60, 'K')};
    for (const std::string& text : cases)
    {
        EXPECT_EQ(Counted(text).Hash(), HashStringNoCase(text.c_str())) << text.size();
    }
}

// ---- hash cache
// --------------------------------------------------------------------------------------------

TEST(AsciiString, HashIsCaseInsensitiveAndZeroForTheEmptyString)
{
    EXPECT_EQ(AsciiString().Hash(), 0u);
    EXPECT_EQ(AsciiString("Abc").Hash(), AsciiString("abc").Hash());
    EXPECT_EQ(AsciiString("Abc").Hash(), HashStringNoCase("abc"));
    EXPECT_EQ(AsciiString("Abc").GetHash(), AsciiString("Abc").Hash());
}

// Hashing "abc" first puts a value in the cache. A change that failed to clear it would then
// return the hash of "abc" instead of that of the expected text.
TEST(AsciiString, EveryChangeOfTheTextClearsTheCachedHash)
{
    struct Case
    {
        const char* name;
        void (*change)(AsciiString&);
        const char* expected;
    };
    const Case cases[] = {
        {"SetChar", [](AsciiString& s) { s.SetChar(0, 'x'); }, "xbc"},
        {"GetBuffer", [](AsciiString& s) { s.GetBuffer()[1] = 'x'; }, "axc"},
        {"Append", [](AsciiString& s) { s.Append('d'); }, "abcd"},
        {"SetLength", [](AsciiString& s) { s.SetLength(2); }, "ab"},
        {"Set", [](AsciiString& s) { s.Set("zzz"); }, "zzz"},
        {"SetText", [](AsciiString& s) { s.SetText("qrs", 3); }, "qrs"},
    };
    for (const Case& c : cases)
    {
        AsciiString s("abc");
        (void)s.Hash();
        c.change(s);
        EXPECT_EQ(s.Hash(), HashStringNoCase(c.expected)) << c.name;
        EXPECT_TRUE(s.Equals(c.expected)) << c.name;
    }
}

TEST(AsciiString, ResizingToTheSameLengthKeepsTheCachedHash)
{
    AsciiString s("abc");
    // The pointer has to be taken before Hash(), because GetBuffer clears the cache. Taken
    // afterwards, it would cause a fresh hash and the test would prove nothing.
    char* characters = s.GetBuffer();
    const u32 hash = s.Hash();
    characters[0] = 'x'; // behind the cache's back
    // A resize to the current length counts as no change, so the hash of "abc" is still returned
    // although the text now reads "xbc".
    s.SetLength(3);
    EXPECT_EQ(s.Hash(), hash);
}

// The hash shares room with the character buffer, so every way of filling a string from another, in place
// or on the heap on either side, must carry the source's cached value over untouched. The sources' caches
// are made stale on purpose: a hash recomputed from the text instead of copied would show.
TEST(AsciiString, CopiesAndMovesCarryTheCachedHashBetweenInPlaceAndHeapTexts)
{
    // Builds a text of 'k's whose cached hash no longer fits it: the first character is changed
    // through a pointer obtained before hashing. The length must be at least 1. The return may
    // move the string, which has to keep the cache as well.
    const auto stale = [](u32 length)
    {
        AsciiString s;
        s.SetLength(length);
        char* characters = s.GetBuffer();
        std::fill_n(characters, length, 'k');
        s.Hash();
        characters[0] = 'z'; // behind the cache's back
        return s;
    };
    // 31 and 32 lie on either side of the in-place limit. Crossed with the target lengths they
    // give all four pairings of in-place and heap storage, with targets that grow, shrink or start
    // empty.
    for (const u32 from : {3u, 31u, 32u, 70u})
    {
        for (const u32 into : {0u, 31u, 32u, 70u})
        {
            const AsciiString source = stale(from);
            const u32 cached = source.Hash();
            // Checks the setup: if the cached value matched the text, a recomputed hash could not
            // be told from a copied one.
            ASSERT_NE(cached, HashStringNoCase(source.c_str()));

            AsciiString copied(source);
            AsciiString assigned(std::string(into, 'a').c_str());
            assigned = source;
            // Each move empties its source, so the moves work on copies and source stays whole for
            // the comparisons in the loop.
            AsciiString moveSource(source);
            AsciiString moved(std::move(moveSource));
            AsciiString moveAssigned(std::string(into, 'b').c_str());
            AsciiString moveAssignSource(source);
            moveAssigned = std::move(moveAssignSource);
            for (const AsciiString* s : {&copied, &assigned, &moved, &moveAssigned})
            {
                EXPECT_EQ(s->Hash(), cached) << from << " into " << into;
                EXPECT_EQ(Bytes(*s), Bytes(source)) << from << " into " << into;
            }
            // The cached value must leave together with the text; if it stayed behind, an empty
            // string would report a hash other than 0.
            EXPECT_EQ(moveSource.Hash(), 0u);
            EXPECT_TRUE(moveSource.IsEmpty());
        }
    }
}
// ---- equality and ordering
// ---------------------------------------------------------------------------------

TEST(AsciiString, EqualityIsExactAndNoCaseFoldsOnlyLetters)
{
    struct Case
    {
        std::string a;
        std::string b;
        bool equals;
        bool equalsNoCase;
    };
    const Case cases[] = {
        {"Abc", "abc", false, true}, {"abc", "abc", true, true}, {"abc", "abcd", false, false},
        {"", "", true, true},        {"[", "{", false, false}, // 0x5B and 0x7B differ only by 0x20 but are
                                                               // not letters
    };
    // The operator and a zero result from Compare must agree with Equals, just as CompareNoCase
    // must agree with EqualsNoCase.
    for (const Case& c : cases)
    {
        const AsciiString a = Counted(c.a);
        const AsciiString b = Counted(c.b);
        EXPECT_EQ(a.Equals(b), c.equals) << c.a << " / " << c.b;
        EXPECT_EQ(a == b, c.equals) << c.a << " / " << c.b;
        EXPECT_EQ(a.EqualsNoCase(b), c.equalsNoCase) << c.a << " / " << c.b;
        EXPECT_EQ(a.Compare(b) == 0, c.equals) << c.a << " / " << c.b;
        EXPECT_EQ(a.CompareNoCase(b) == 0, c.equalsNoCase) << c.a << " / " << c.b;
    }
    // Counted texts with zero bytes: equality looks at every byte, CompareNoCase stops at the first zero.
    const AsciiString c1 = Counted(std::string("ab\0c", 4));
    const AsciiString d1 = Counted(std::string("AB\0d", 4));
    EXPECT_FALSE(c1.Equals(d1));
    EXPECT_FALSE(c1.EqualsNoCase(d1));
    EXPECT_NE(c1.Compare(d1), 0);
    EXPECT_EQ(c1.CompareNoCase(d1), 0);
    // These two differ only in the case of letters before the zero byte, so folding makes all 4
    // bytes equal.
    EXPECT_TRUE(Counted(std::string("AB\0c", 4)).EqualsNoCase(c1));

    EXPECT_TRUE(AsciiString("Abc").EqualsNoCase("aBC"));
    EXPECT_FALSE(AsciiString("Abc").Equals("abc"));
    EXPECT_TRUE(AsciiString("abc") == "abc");
    EXPECT_TRUE("abc" == AsciiString("abc"));
    EXPECT_TRUE(AsciiString("abc") != "abd");
}

TEST(AsciiString, OrderIsByLengthThenHashThenBytes)
{
    // Length comes first: "zz" has 2 characters against 3 and sorts before "aaa", the reverse of
    // alphabetical order.
    EXPECT_EQ(AsciiString("zz").Compare("aaa"), -1);
    EXPECT_EQ(AsciiString("aaa").Compare("zz"), 1);
    EXPECT_EQ(AsciiString("zz").CompareNoCase("AAA"), -1);

    const AsciiString a("abc");
    const AsciiString b("abd");
    // With equal lengths the hashes decide, so the expected sign is worked out from them rather
    // than from the alphabet. Swapping the operands must flip it.
    const int byHash = a.Hash() < b.Hash() ? -1 : 1;
    EXPECT_EQ(a.Compare(b), byHash);
    EXPECT_EQ(b.Compare(a), -byHash);

    // Equal lengths and hashes: the bytes decide, unsigned.
    EXPECT_EQ(Counted(std::string("ab\0\x01", 4)).Compare(Counted(std::string("ab\0\x80", 4))), -1);
    EXPECT_EQ(AsciiString("Abc").CompareNoCase(AsciiString("aBc")), 0);
}

TEST(AsciiString, SortedContainersUseTheLengthFirstOrder)
{
    std::map<AsciiString, int> map;
    for (const char* name : {"banana", "fig", "apple", "kiwi", "Fig"})
    {
        map[name] = 1;
    }
    std::vector<u32> lengths;
    for (const auto& entry : map)
    {
        lengths.push_back(entry.first.Length());
    }
    // The order is the two spellings of fig, then kiwi, apple and banana. Plain byte order would
    // give 3, 5, 6, 3, 4. "Fig" and "fig" share length and hash, so only their bytes keep them as
    // two keys.
    EXPECT_EQ(lengths, (std::vector<u32>{3, 3, 4, 5, 6}));
    EXPECT_EQ(map.count("Fig"), 1u);
    EXPECT_EQ(map.count("FIG"), 0u);
}

// Keys are matched with the exact ==, so two spellings for which Hash() gives the same value still
// get an entry each, and a third spelling finds nothing.
TEST(AsciiString, HashMapsTellKeysApartByCase)
{
    std::unordered_map<AsciiString, int, AsciiStringHash> map;
    map["Button"] = 1;
    map["button"] = 2;
    map[AsciiString(std::string(40, 'k').c_str())] = 3;
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at("Button"), 1);
    EXPECT_EQ(map.at("button"), 2);
    EXPECT_EQ(map.at(AsciiString(std::string(40, 'k').c_str())), 3);
    EXPECT_EQ(map.count("BUTTON"), 0u);

    // No hasher is named here, so this compiles only if std::hash is specialised for AsciiString.
    std::unordered_map<AsciiString, int> byStdHash{{"x", 1}};
    EXPECT_EQ(byStdHash.count("x"), 1u);
}

// ---- searching
// ---------------------------------------------------------------------------------------------

TEST(AsciiString, StartsAndEndsWithCompareTheFirstNCharactersOfTheText)
{
    const AsciiString s("Texture.PNG");
    // Only "Text" is compared, so the different endings of the two words do not matter.
    EXPECT_TRUE(s.StartsWith("Textile", 4));
    EXPECT_FALSE(s.StartsWith("texture", 7));
    EXPECT_TRUE(s.StartsWithNoCase("texture", 7));
    EXPECT_TRUE(s.EndsWith(".PNG", 4));
    EXPECT_FALSE(s.EndsWith(".png", 4));
    EXPECT_TRUE(s.EndsWithNoCase(".png", 4));
    EXPECT_TRUE(s.EndsWith(".PNGX", 4)); // only the first n of the text count
    // The string has 11 characters, so asking for 20 must fail rather than compare beyond its end.
    EXPECT_FALSE(s.StartsWith("Texture.PNG and more", 20));
    EXPECT_TRUE(s.StartsWith(nullptr, 0));
    // A text longer than the string has to be refused first, since the comparison would otherwise
    // begin one character before the start.
    EXPECT_FALSE(AsciiString("ab").EndsWith("abc", 3));
}

TEST(AsciiString, FindStopsAtAZeroByteAndFindLastDoesNot)
{
    // The slashes sit at 1 and 4 with the zero byte at 3 between them, so the two searches give
    // different answers for both '/' and 'c'.
    const AsciiString s = Counted(std::string("a/b\0/c", 6));
    EXPECT_EQ(s.Find('/'), 1);
    EXPECT_EQ(s.Find('c'), -1);
    EXPECT_EQ(s.FindLast('/'), 4);
    EXPECT_EQ(s.FindLast('c'), 5);
    EXPECT_EQ(s.FindLast('x'), -1);
    EXPECT_EQ(AsciiString().Find('a'), -1);
}

// ---- copy-returning edits
// ----------------------------------------------------------------------------------

TEST(AsciiString, SubstringTakesTheHalfOpenRange)
{
    const AsciiString hello("hello");
    EXPECT_EQ(Bytes(hello.Substring(2)), "llo");
    // The end is excluded: characters 1 and 2 are taken. A start equal to the length, as in the
    // next line, is still in range and gives an empty string.
    EXPECT_EQ(Bytes(hello.Substring(1, 3)), "el");
    EXPECT_EQ(Bytes(hello.Substring(5)), "");
    EXPECT_EQ(Bytes(hello.Substring(0, 5)), "hello");
}

TEST(AsciiString, SubstringOutOfRangeIsReportedAndReadsNothingOutside)
{
    struct Case
    {
        int start;
        int end;
        const char* condition;
    };
    // In turn: a negative start, an end before the start, an end beyond the 5 characters, and a
    // start of 6, which exceeds both -1 and the length.
    const Case cases[] = {
        {-1, 2, "iStart >= 0 && iEnd >= iStart"},
        {3, 1, "iStart >= 0 && iEnd >= iStart"},
        {2, 9, "u32(iEnd) <= this->Length()"},
        {6, -1, "iStart >= 0 && iEnd >= iStart"},
    };
    const AsciiString hello("hello");
    for (const Case& c : cases)
    {
        // A fresh capture for each case keeps a condition reported earlier from satisfying a later
        // case that expects the same one.
        ReportCapture capture;
        const AsciiString result = hello.Substring(c.start, c.end);
        EXPECT_TRUE(capture.HasCondition(c.condition)) << c.start << ", " << c.end;
        EXPECT_TRUE(result.IsEmpty());
    }
}

TEST(AsciiString, TrimRemovesOuterBlanksAndTabs)
{
    // A newline is not trimmed and also shields what follows it, so "\n a" stays whole. Blanks
    // between letters are kept.
    const std::pair<const char*, const char*> cases[] = {
        {" a ", "a"}, {"   ", ""}, {"", ""}, {"x", "x"}, {"\t a b \t", "a b"}, {"\n a", "\n a"},
    };
    for (const auto& [input, expected] : cases)
    {
        EXPECT_EQ(Bytes(AsciiString(input).Trim()), expected) << '"' << input << '"';
    }
}

TEST(AsciiString, RemoveDropsEveryOccurrence)
{
    const AsciiString removed = AsciiString("hello").Remove('l');
    EXPECT_EQ(Bytes(removed), "heo");
    EXPECT_EQ(removed.Length(), 3u);
    EXPECT_EQ(Bytes(AsciiString("lll").Remove('l')), "");
    // The terminator is not part of the text, so removing zero bytes finds nothing to drop.
    EXPECT_EQ(Bytes(AsciiString("hello").Remove(0)), "hello");
}

TEST(AsciiString, CaseAndCharacterReplacementTouchOnlyTheirBytes)
{
    // '@' and '[' are the ASCII neighbours of 'A' and 'Z', as '`' and '{' are of 'a' and 'z'. A
    // range test wrong by one would change them.
    EXPECT_EQ(Bytes(AsciiString("Mixed [Case] 9@").ToLower()), "mixed [case] 9@");
    EXPECT_EQ(Bytes(AsciiString("Mixed {case} 9`").ToUpper()), "MIXED {CASE} 9`");
    EXPECT_EQ(Bytes(AsciiString("a\\b\\c").Replace('\\', '/')), "a/b/c");
}

TEST(AsciiString, JustifyGivesExactlyTheWidth)
{
    struct Case
    {
        const char* text;
        u32 width;
        int style;
        const char* expected;
    };
    // Short texts are padded with blanks. Long ones lose characters on the side away from the
    // alignment: right keeps the last two, "cd", and left the first two, "ab".
    const Case cases[] = {
        {"ab", 5, AsciiString::kJustifyRight, "   ab"}, {"ab", 5, AsciiString::kJustifyLeft, "ab   "},
        {"abcd", 2, AsciiString::kJustifyRight, "cd"},  {"abcd", 2, AsciiString::kJustifyLeft, "ab"},
        {"abcd", 0, AsciiString::kJustifyLeft, ""},     {"", 3, AsciiString::kJustifyRight, "   "},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Bytes(AsciiString(c.text).Justify(c.width, c.style)), c.expected)
            << c.text << " " << c.width;
    }
}

TEST(AsciiString, JustifyWithAnUnknownStyleReportsAndActsAsLeft)
{
    ReportCapture capture;
    // The panic does not end the call, which still returns a text of the full width.
    EXPECT_EQ(Bytes(AsciiString("ab").Justify(4, 7)), "ab  ");
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("The justifyStyle is unrecognized. 7"));
}

TEST(AsciiString, PrefixLinesInsertsAtTheChosenLineStarts)
{
    struct Case
    {
        const char* text;
        int mode;
        const char* expected;
    };
    // Every newline starts a line, even when nothing follows it, so "a\n" gets a second prefix at
    // its end. An empty text counts as one first line. Mode 3 leaves the text as it is.
    const Case cases[] = {
        {"a\nb", AsciiString::kPrefixAfterNewline, "a\n> b"},
        {"a\nb", AsciiString::kPrefixAllLines, "> a\n> b"},
        {"a\nb", AsciiString::kPrefixFirstLine, "> a\nb"},
        {"a\nb", 3, "a\nb"},
        {"a\n", AsciiString::kPrefixAllLines, "> a\n> "},
        {"\n\n", AsciiString::kPrefixAfterNewline, "\n> \n> "},
        {"", AsciiString::kPrefixAllLines, "> "},
        {"", AsciiString::kPrefixAfterNewline, ""},
    };
    ReportCapture capture;
    for (const Case& c : cases)
    {
        EXPECT_EQ(Bytes(AsciiString(c.text).PrefixLines("> ", c.mode)), c.expected)
            << c.text << " " << c.mode;
    }
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST(AsciiString, PrefixLinesKeepsLongLinesWhole)
{
    // The result has 1 + 3000 + 1 + 1 + 3000 = 6003 characters, so a line cut or split on the way
    // would show.
    const std::string line(3000, 'z');
    const AsciiString text((line + "\n" + line).c_str());
    EXPECT_EQ(Bytes(text.PrefixLines("#", AsciiString::kPrefixAllLines)), "#" + line + "\n#" + line);
}

// ---- appending
// ---------------------------------------------------------------------------------------------

TEST(AsciiString, AppendDataIgnoresATextThatStartsWithZero)
{
    AsciiString s("ab");
    // The first byte decides: a leading zero makes the whole text count as empty, whatever the
    // count says. Appending a string object follows the same rule, as the fourth append shows.
    s.AppendData("\0cd", 3);
    s.AppendData("cd", 0);
    s.AppendData(nullptr, 4);
    s.Append(Counted(std::string("\0x", 2)));
    EXPECT_EQ(Bytes(s), "ab");
    // Appending a single character has no such rule, so this zero becomes the third byte of the
    // text.
    s.Append('\0');
    EXPECT_EQ(s.Length(), 3u);
    // Only a leading zero matters, so all 4 bytes are added here, the inner zero included, for a
    // total of 7.
    s.AppendData("cd\0e", 4);
    EXPECT_EQ(Bytes(s), std::string("ab\0cd\0e", 7));
}

TEST(AsciiString, AppendsNumbersAndTruthValuesAsText)
{
    AsciiString s;
    s.Append(true);
    s += ',';
    s.Append(false);
    s += ",";
    // The largest 32-bit value shows that the unsigned overload is taken; read as signed it would
    // print -1.
    s.Append(4294967295u);
    s += ',';
    s.Append(-12);
    s += ',';
    s.Append(1.5f);
    s += ',';
    // An unsigned operand is appended as the digit 7, not as the character with code 7.
    s += 7u;
    EXPECT_EQ(Bytes(s), "true,false,4294967295,-12,1.500000,7");

    AsciiString large;
    // The nearest float to 1e30 prints with 31 digits before the point and 7 characters after
    // them, so the conversion needs room for 38 characters.
    large.Append(1e30f);
    EXPECT_EQ(Bytes(large), "1000000015047466219876688855040.000000");

    // AppendUInt makes a new string and prints large values unsigned.
    const AsciiString base("1.");
    EXPECT_EQ(Bytes(AsciiString::AppendUInt(base, 0)), "1.0");
    EXPECT_EQ(Bytes(AsciiString::AppendUInt(base, 3000000000u)), "1.3000000000");
    EXPECT_EQ(Bytes(base), "1.");
}

TEST(AsciiString, ConcatenationLeavesTheOperandsAlone)
{
    const AsciiString left("fruit");
    const AsciiString joined = left + "/" + AsciiString("apple");
    EXPECT_EQ(Bytes(joined), "fruit/apple");
    EXPECT_EQ(Bytes(left), "fruit");
}

TEST(AsciiString, AppendingAStringToItselfCopiesTheOriginalText)
{
    AsciiString s(std::string(20, 'a').c_str());
    // Source and destination are one object, so the 20 characters must be copied before the growth
    // to 40 overwrites or releases their old place.
    s += s; // grows from in place to the heap
    EXPECT_EQ(Bytes(s), std::string(40, 'a'));
    // The argument points into the string's own text and covers its last 10 characters. They must
    // be read before any block they lie in is given up.
    s.Append(s.c_str() + 30);
    EXPECT_EQ(Bytes(s), std::string(50, 'a'));
    // The new text is the old one's last 5 characters, so it has to be saved before the string
    // replaces its storage.
    s.Set(s.c_str() + 45);
    EXPECT_EQ(Bytes(s), std::string(5, 'a'));
}

// ---- misuse
// ------------------------------------------------------------------------------------------------

TEST(AsciiString, IndexPastTheTerminatorIsReportedAndNothingIsWritten)
{
    AsciiString s("abc");
    ReportCapture capture;
    // "abc" has a count of 4 with its terminator, so index 3 may be read and 4 is the first one
    // reported. The read then yields 0.
    EXPECT_EQ(s[4], 0);
    s.SetChar(9, 'x');
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(capture.HasCondition("idx < Count()"));

    s.SetChar(3, 'x'); // the terminator stays
    EXPECT_EQ(capture.Assertions(), 3u);
    // Writing a zero over the terminator changes nothing and is accepted without a report.
    s.SetChar(3, 0);
    EXPECT_EQ(capture.Assertions(), 3u);
    EXPECT_STREQ(s.c_str(), "abc");
}

// ---- formatting
// --------------------------------------------------------------------------------------------

TEST(AsciiString, FormatsIntoAndAsAPlaceholderArgument)
{
    EXPECT_EQ(Bytes(StringFormat("{1}{0}{1}", 'a', 'b')), "bab");
    // There is no argument with index 2, so the placeholder stays in the output as written.
    EXPECT_EQ(Bytes(StringFormat("{2}", 'a', 'b')), "{2}");
    EXPECT_EQ(Bytes(StringFormat("TextureLoader({0},{1})", AsciiString("atlas"), 64)),
              "TextureLoader(atlas,64)");

    AsciiString out("id=");
    // The result is added behind "id=" instead of replacing it, and the argument goes in by its
    // length: 3 + 3 + 1 + 1 = 8 bytes with the zero kept.
    FormatString(out, "{0}:{1}", Counted(std::string("a\0b", 3)), 7u);
    EXPECT_EQ(Bytes(out), std::string("id=a\0b:7", 8));

    std::string standard;
    FormatString(standard, "<{0}>", AsciiString(std::string(40, 'w').c_str()));
    EXPECT_EQ(standard, "<" + std::string(40, 'w') + ">");

    ReportCapture capture;
    // The string object itself is passed for %s, without c_str(), and must come out as its text.
    DebugPrintf("Could not find property '%s'", AsciiString("alpha"));
    EXPECT_EQ(capture.Output(), "Could not find property 'alpha'");
}

// ---- stream form
// -------------------------------------------------------------------------------------------

TEST(AsciiString, StreamFormIsLengthThenBytesInTheStreamOrder)
{
    DataStreamWriter writer(4, kEndianMarkerBig);
    writer << AsciiString("hi") << AsciiString() << AsciiString(std::string(40, 'L').c_str());
    const std::vector<u8> head(writer.GetData(), writer.GetData() + 10);
    // The length is a 32-bit number with the high byte first. No terminator is written, so "hi"
    // takes 6 bytes, the empty string 4 and the long one 44.
    EXPECT_EQ(head, (std::vector<u8>{0, 0, 0, 2, 'h', 'i', 0, 0, 0, 0}));
    EXPECT_EQ(writer.GetSize(), 6u + 4u + 44u);

    DataStreamReader reader(writer.GetData(), writer.GetSize(), kEndianMarkerBig);
    // Old contents show that reading replaces the text, and that a length of zero clears it.
    AsciiString a("old");
    AsciiString b("old");
    AsciiString c;
    reader >> a >> b >> c;
    EXPECT_FALSE(reader.ReadError());
    EXPECT_EQ(Bytes(a), "hi");
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(Bytes(c), std::string(40, 'L'));
    EXPECT_EQ(reader.GetRemaining(), 0u);
}

TEST(AsciiString, EmptyStringStreamsAsFourZeroBytes)
{
    DataStreamWriter writer(16, kEndianMarkerLittle);
    writer << AsciiString();
    ASSERT_EQ(writer.GetSize(), 4u);
    EXPECT_EQ(std::vector<u8>(writer.GetData(), writer.GetData() + 4), (std::vector<u8>{0, 0, 0, 0}));
}

TEST(AsciiString, TruncatedStreamSetsTheReadErrorWithoutSizingTheString)
{
    struct Case
    {
        const char* name;
        std::vector<u8> bytes;
    };
    // The first two announce more bytes than remain, 9 against 3 and nearly 4 GiB against 1. The
    // last one ends inside the length itself.
    const Case cases[] = {
        {"length beyond the data", {0, 0, 0, 9, 'a', 'b', 'c'}},
        {"huge length", {0xFF, 0xFF, 0xFF, 0xF0, 'a'}},
        {"cut length", {0, 0}},
    };
    for (const Case& c : cases)
    {
        DataStreamReader reader(c.bytes.data(), u32(c.bytes.size()), kEndianMarkerBig);
        AsciiString s("previous");
        reader >> s;
        EXPECT_TRUE(reader.ReadError()) << c.name;
        // A failed read uses up the rest of the data, so nothing after it can be taken for a valid
        // value.
        EXPECT_EQ(reader.GetRemaining(), 0u) << c.name;
        // The earlier text must not survive a failed read, where it could pass for data from the
        // stream.
        EXPECT_TRUE(s.IsEmpty()) << c.name;
    }
}
