// Registered variables: handles publishing values by name, readers finding and converting them, and the
// registry's behaviour when names are reused or misused.
#include "engine/types/registeredvar/registeredvarhandle.h"
#include "engine/types/registeredvar/registeredvarmanager.h"
#include "engine/types/registeredvar/registeredvarreader.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Asks the registry itself, so the answer does not depend on a reader's attachment or on a
// handle's own state.
bool Registered(const char* name)
{
    return RegisteredVarManager::GetInstance().HasValue(name);
}

// One handle's life for a value type: registered with the first value, reads the second after assignment,
// gone from the registry once destroyed.
template <typename T> void CheckHandleLifetime(const char* name, T first, T second)
{
    {
        // The inner block ends the handle's life before the last check. Without it the handle
        // would still hold the name when the registry is asked.
        RegisteredVarHandle<T> handle(name, first);
        EXPECT_TRUE(Registered(name));
        EXPECT_TRUE(static_cast<T&>(handle) == first);
        handle = second;
        EXPECT_TRUE(static_cast<T&>(handle) == second);
    }
    EXPECT_FALSE(Registered(name));
}

// Condition texts that several tests expect from the engine's reports. They repeat the asserted
// expressions as written, so rewording such an expression means changing the text here too.
const std::string kDuplicateHandle = "RegisteredVarManager::GetInstance().HasValue(name) == false";
const std::string kDuplicateKey = "m_nodeMap.find(key) == m_nodeMap.end()";
const std::string kRemoveAbsent = "it != m_nodeMap.end()";
const std::string kRemoveOther = "it->second == node";
} // namespace

TEST(RegisteredVarHandle, EachValueTypeRegistersReadsWritesAndUnregisters)
{
    ReportCapture capture;
    // The five types use five names, so a name left behind by one type cannot disturb the next.
    CheckHandleLifetime<s32>("test1", 123, 456);
    CheckHandleLifetime<u32>("test2", 123u, 456u);
    CheckHandleLifetime<dec32>("test3", 1.23f, 45.6f);
    CheckHandleLifetime<AsciiString>("test4", AsciiString("123"), AsciiString("456"));
    CheckHandleLifetime<bool>("test5", false, true);
    // Covers the whole of each life: registering, both reads, the write and the removal on
    // destruction must all pass without an assertion.
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST(RegisteredVarHandle, ReadsLikeAPlainVariable)
{
    Registered_s32 lives("lives", 3);
    // The right side reads through the conversion (3), and the result 2 goes back through the
    // handle's assignment.
    lives = lives - 1;
    EXPECT_TRUE(lives == 2);
    // The conversion must hand out a reference to the stored value and not a copy. Writing 7
    // through it bypasses the handle's assignment, yet the next read through the handle has to see
    // it.
    s32& direct = lives;
    direct = 7;
    EXPECT_EQ(static_cast<s32>(lives), 7);

    Registered_AsciiString title("title", "Pulp");
    // Changes the text in place: "Pulp" becomes "Pulpstrike" with no assignment to the handle.
    static_cast<AsciiString&>(title).Append("strike");
    EXPECT_STREQ(static_cast<const AsciiString&>(title).c_str(), "Pulpstrike");
}

TEST(RegisteredVarHandle, ArraysAndHeapHandlesRegisterLikeAnyOther)
{
    {
        Registered_s32 handles[4] = {{"test12", 1}, {"test13", 2}, {"test14", 3}, {"test15", 4}};
        RegisteredVarReader reader;
        for (int i = 0; i < 4; ++i)
        {
            // One reader serves all four names. SetName attaches at once, since IsValid holds on
            // the next line without a call to TryGetVar.
            reader.SetName(handles[i].GetName());
            ASSERT_TRUE(reader.IsValid()) << i;
            EXPECT_EQ(reader.ToS32(), i + 1);
            // The handles go from 1..4 to 5..8. The values are read back in a second loop, after
            // all writes, so a write that landed in a neighbour's variable would show.
            handles[i] = i + 5;
        }
        for (int i = 0; i < 4; ++i)
        {
            reader.SetName(handles[i].GetName());
            EXPECT_EQ(reader.ToS32(), i + 5);
        }
    }
    // The array's end destroys its elements, and each must have removed its own name.
    for (const char* name : {"test12", "test13", "test14", "test15"})
    {
        EXPECT_FALSE(Registered(name)) << name;
    }

    auto heap = std::make_unique<Registered_s32>("test16", 123);
    EXPECT_EQ(static_cast<s32>(*heap), 123);
    *heap = 456;
    RegisteredVarReader reader("test16");
    EXPECT_EQ(reader.ToS32(), 456);
    // The reader is still attached here. It must not keep the variable alive: once the handle is
    // gone, the name is free and the reader reports itself invalid.
    heap.reset();
    EXPECT_FALSE(Registered("test16"));
    EXPECT_FALSE(reader.IsValid());
}

TEST(RegisteredVarHandle, NamesDifferingOnlyInCaseAreDistinctVariables)
{
    ReportCapture capture;
    Registered_s32 lower("speed", 1);
    Registered_s32 upper("SPEED", 2);
    EXPECT_EQ(RegisteredVarReader("speed").ToS32(), 1);
    EXPECT_EQ(RegisteredVarReader("SPEED").ToS32(), 2);
    // A third spelling matches neither entry, so look-up is by exact case and does not fall back
    // to a similar name.
    EXPECT_FALSE(Registered("Speed"));
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST(RegisteredVarHandle, EmptyNameIsReportedOnAccessButStillWorks)
{
    ReportCapture capture;
    // Constructing with an empty name is not reported. The check sits on access to the value, so
    // the write and the read below bring the count to 2.
    Registered_s32 unnamed("", 5);
    EXPECT_EQ(capture.Assertions(), 0u);
    unnamed = 6;
    EXPECT_EQ(static_cast<s32>(unnamed), 6);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(capture.HasCondition("m_name.Length()>0 && m_value"));
    EXPECT_TRUE(
        capture.HasMessage("Ensure RegisterVariables have Init() called or appropriate constructor called."));
    // The empty name is an ordinary key in the registry, and the write of 6 reached the variable
    // despite the report.
    EXPECT_EQ(RegisteredVarReader("").ToS32(), 6);
}

// Two handles of one name: the second takes the name over; the first one's end must not unregister it.
TEST(RegisteredVarHandle, DestroyingADuplicateLeavesTheNewerVariableRegistered)
{
    ReportCapture capture;
    // Both handles live on the heap so that the older one can be destroyed first. Locals would be
    // destroyed in reverse order, the newer one first.
    auto first = std::make_unique<Registered_s32>("dup", 1);
    RegisteredVarReader firstReader("dup");
    // One duplicate construction sets off two reports with different conditions and messages, and
    // the registration still goes through.
    auto second = std::make_unique<Registered_s32>("dup", 2);
    EXPECT_TRUE(capture.HasCondition(kDuplicateHandle));
    EXPECT_TRUE(capture.HasMessage("Registered variable of (dup) already exists."));
    EXPECT_TRUE(capture.HasCondition(kDuplicateKey));
    EXPECT_TRUE(
        capture.HasMessage("Attempting to register a variable (dup) with a key that already exists."));

    // The reader attached before stays with the first variable; a new look-up finds the second.
    EXPECT_EQ(firstReader.ToS32(), 1);
    RegisteredVarReader secondReader("dup");
    EXPECT_EQ(secondReader.ToS32(), 2);

    // Drops the reports of the duplicate registration, so that what follows can come only from
    // destroying the first handle.
    capture.Clear();
    // The first handle asks for "dup" to be removed, but the entry now holds the second handle's
    // node. The mismatch is reported and the entry stays.
    first.reset();
    EXPECT_TRUE(capture.HasCondition(kRemoveOther));
    EXPECT_TRUE(Registered("dup"));
    EXPECT_TRUE(secondReader.IsValid());
    EXPECT_EQ(secondReader.ToS32(), 2);
    // This reader was attached to the first variable, which died with its handle. It does not move
    // to the namesake by itself; TryGetVar looks the name up again and finds the value 2.
    EXPECT_FALSE(firstReader.IsValid());
    EXPECT_TRUE(firstReader.TryGetVar());
    EXPECT_EQ(firstReader.ToS32(), 2);

    capture.Clear();
    // Now the registered node is the handle's own, so the removal succeeds without a report and
    // the last reader goes stale.
    second.reset();
    EXPECT_EQ(capture.Assertions(), 0u);
    EXPECT_FALSE(Registered("dup"));
    EXPECT_FALSE(secondReader.IsValid());
}

TEST(RegisteredVarReader, AttachesAtOnceOrOnceTheVariableExists)
{
    Registered_s32 existing("test6", 123);
    RegisteredVarReader early("test7");
    EXPECT_TRUE(RegisteredVarReader("test6").IsValid());
    EXPECT_FALSE(early.IsValid());
    EXPECT_FALSE(early.TryGetVar());

    Registered_s32 late("test7", 77);
    // Registering a variable does not wake readers that wait for its name. The reader stays
    // invalid until TryGetVar repeats the look-up.
    EXPECT_FALSE(early.IsValid());
    EXPECT_TRUE(early.TryGetVar());
    EXPECT_EQ(early.ToS32(), 77);
}

TEST(RegisteredVarReader, SeesEveryWriteThroughTheHandle)
{
    Registered_dec32 handle("test8", 1.5f);
    RegisteredVarReader reader("test8");
    // Exact comparison of floats is sound here: no conversion takes place, and 1.5 and 2.25 have
    // exact binary forms.
    EXPECT_EQ(reader.ToDec32(), static_cast<dec32>(handle));
    handle = 2.25f;
    EXPECT_EQ(reader.ToDec32(), 2.25f);
    EXPECT_EQ(reader.ToDec32(), static_cast<dec32>(handle));
}

TEST(RegisteredVarReader, GoesStaleAndReattachesToANewVariableOfAnyType)
{
    // Declared outside the block so that it outlives the variable it reads.
    RegisteredVarReader reader;
    {
        Registered_s32 handle("test9", 123);
        reader.SetName("test9");
        EXPECT_EQ(reader.ToS32(), 123);
    }
    EXPECT_FALSE(reader.IsValid());
    // A stale reader falls back to 0. It must not go on giving the last value, 123.
    EXPECT_EQ(reader.ToS32(), 0);
    EXPECT_FALSE(reader.TryGetVar());

    // The reader is tied to a name and not to a type. After reattaching it reads a u32 variable,
    // and ToS32 converts the 456.
    Registered_u32 replacement("test9", 456u);
    EXPECT_TRUE(reader.TryGetVar());
    EXPECT_EQ(reader.ToS32(), 456);
    EXPECT_EQ(reader.ToU32(), 456u);
}

TEST(RegisteredVarReader, SetNameReaimsAtAnotherVariable)
{
    Registered_s32 a("test10", 123);
    Registered_u32 b("test11", 456u);
    RegisteredVarReader reader("test10");
    reader.SetName("test11");
    EXPECT_EQ(reader.GetName(), "test11");
    EXPECT_EQ(reader.ToU32(), 456u);
    // Aiming at an unknown name also gives up the old target; the reader must not stay on "test11"
    // and its 456.
    reader.SetName("nothing here");
    EXPECT_FALSE(reader.IsValid());
}

TEST(RegisteredVarReader, UnattachedReaderGivesEmptyValues)
{
    // The conversions work on a const reader and give the zero, empty text or false of the type
    // asked for when there is no variable.
    const RegisteredVarReader reader("never registered");
    EXPECT_EQ(reader.ToS32(), 0);
    EXPECT_EQ(reader.ToU32(), 0u);
    EXPECT_EQ(reader.ToDec32(), 0.0f);
    EXPECT_EQ(reader.ToAsciiString(), "");
    EXPECT_FALSE(reader.ToBool());
}

TEST(RegisteredVarReader, ConvertsEveryValueTypeToEveryOther)
{
    Registered_s32 s("conv.s32", -1);
    Registered_u32 u("conv.u32", 7u);
    Registered_dec32 d("conv.dec32", -2.7f);
    Registered_AsciiString t("conv.text", "42abc");
    Registered_bool b("conv.bool", true);
    // These readers attach once and are never renewed. The writes to d, t and b further down must
    // reach them through the same variables.
    const RegisteredVarReader rs("conv.s32"), ru("conv.u32"), rd("conv.dec32"), rt("conv.text"),
        rb("conv.bool");

    EXPECT_EQ(rs.ToS32(), -1);
    // Signed to unsigned keeps the 32 bits: -1 is 0xFFFFFFFF, which is 4294967295. It is not
    // clamped to 0.
    EXPECT_EQ(rs.ToU32(), 4294967295u);
    EXPECT_EQ(rs.ToDec32(), -1.0f);
    EXPECT_EQ(rs.ToAsciiString(), "-1");
    EXPECT_TRUE(rs.ToBool());

    EXPECT_EQ(ru.ToS32(), 7);
    EXPECT_EQ(ru.ToDec32(), 7.0f);
    EXPECT_EQ(ru.ToAsciiString(), "7");

    // Fractions are cut towards zero, so -2.7 gives -2 and not -3.
    EXPECT_EQ(rd.ToS32(), -2);
    EXPECT_EQ(rd.ToU32(), 4294967294u); // -2 as its 32-bit pattern
    EXPECT_EQ(rd.ToAsciiString(), "-2.700000");
    EXPECT_TRUE(rd.ToBool());
    d = 1.5f;
    EXPECT_EQ(rd.ToAsciiString(), "1.500000");
    d = -1.5f;
    // The signed step comes first: -1.5 is cut to -1, whose pattern reads as 4294967295.
    EXPECT_EQ(rd.ToU32(), 4294967295u);
    d = 0.0f;
    EXPECT_FALSE(rd.ToBool());

    // Parsing stops at the first character that cannot belong to the number, so "42abc" gives 42.
    EXPECT_EQ(rt.ToS32(), 42);
    EXPECT_EQ(rt.ToU32(), 42u);
    EXPECT_EQ(rt.ToDec32(), 42.0f);
    EXPECT_EQ(rt.ToAsciiString(), "42abc");
    t = "abc42";
    // Text that does not begin with a number gives 0, even though digits follow later.
    EXPECT_EQ(rt.ToS32(), 0);
    // A leading space is skipped. The same text gives -3.25 as a float and -3 as an integer.
    t = " -3.25";
    EXPECT_EQ(rt.ToDec32(), -3.25f);
    EXPECT_EQ(rt.ToS32(), -3);

    EXPECT_EQ(rb.ToS32(), 1);
    EXPECT_EQ(rb.ToU32(), 1u);
    EXPECT_EQ(rb.ToDec32(), 1.0f);
    EXPECT_EQ(rb.ToAsciiString(), "true");
    b = false;
    EXPECT_EQ(rb.ToAsciiString(), "false");
    EXPECT_EQ(rb.ToS32(), 0);
}

TEST(RegisteredVarReader, TextIsTrueOnlyWhenExactlyTrue)
{
    Registered_AsciiString text("flag", "true");
    const RegisteredVarReader reader("flag");
    EXPECT_TRUE(reader.ToBool());
    // Other case, a digit, a trailing space, no text and a cut word are all false. The comparison
    // is exact, and "1" does not count as true although a number 1 would.
    for (const char* notTrue : {"TRUE", "True", "1", "true ", "", "tru"})
    {
        text = notTrue;
        EXPECT_FALSE(reader.ToBool()) << '"' << notTrue << '"';
    }
}

TEST(RegisteredVarReader, OutOfRangeNumbersClampInsteadOfOverflowing)
{
    // 3.0e9 lies above INT_MAX (2147483647) but below UINT_MAX (4294967295), so one value clamps
    // as s32 and passes unchanged as u32. A float holds it exactly.
    Registered_dec32 d("clamp.dec32", 3.0e9f);
    Registered_u32 u("clamp.u32", 3000000000u);
    Registered_AsciiString t("clamp.text", "99999999999");
    const RegisteredVarReader rd("clamp.dec32"), ru("clamp.u32"), rt("clamp.text");

    EXPECT_EQ(rd.ToS32(), INT_MAX);
    EXPECT_EQ(rd.ToU32(), 3000000000u);
    d = -3.0e9f;
    EXPECT_EQ(rd.ToS32(), INT_MIN);
    EXPECT_EQ(rd.ToU32(), 2147483648u); // the pattern of the clamped INT_MIN
    // Above both limits, so each conversion stops at its own maximum.
    d = 1.0e20f;
    EXPECT_EQ(rd.ToS32(), INT_MAX);
    EXPECT_EQ(rd.ToU32(), UINT_MAX);
    d = -1.0e20f;
    EXPECT_EQ(rd.ToS32(), INT_MIN);
    // NaN compares false with both limits, so limit checks alone would let it through to an
    // undefined cast. It has to come out as 0.
    d = std::nanf("");
    EXPECT_EQ(rd.ToS32(), 0);
    EXPECT_EQ(rd.ToU32(), 0u);

    // Unsigned to signed clamps, whereas signed to unsigned keeps the bit pattern. The two
    // directions are deliberately not mirror images.
    EXPECT_EQ(ru.ToS32(), INT_MAX);
    EXPECT_EQ(ru.ToU32(), 3000000000u);

    EXPECT_EQ(rt.ToS32(), INT_MAX);
    EXPECT_EQ(rt.ToU32(), UINT_MAX);
    // This number exceeds 64 bits as well, so clamping must also hold where the parse itself
    // overflows.
    t = "-99999999999999999999999";
    EXPECT_EQ(rt.ToS32(), INT_MIN);
    // Lies between INT_MAX and UINT_MAX: a u32 read from text that went through the s32 clamp
    // would give 2147483647 instead.
    t = "4000000000";
    EXPECT_EQ(rt.ToU32(), 4000000000u);
    // 1e300 fits a double but not a float. The result is the largest finite float, not infinity.
    t = "1e300";
    EXPECT_EQ(rt.ToDec32(), FLT_MAX);
    t = "-1e300";
    EXPECT_EQ(rt.ToDec32(), -FLT_MAX);
}

TEST(RegisteredVarManager, MisuseIsReportedAndChangesNothing)
{
    RegisteredVarManager& manager = RegisteredVarManager::GetInstance();
    ReportCapture capture;

    manager.Register("null node", SmartPtr<RegisteredVarNode>());
    EXPECT_TRUE(capture.HasCondition("node.Exists()"));
    EXPECT_TRUE(capture.HasMessage("Attempting to register a variable with an invalid Ptr"));
    EXPECT_FALSE(manager.HasValue("null node"));

    // This node is held by the test alone and is never registered, which makes it the wrong node
    // for both removals below.
    SmartPtr<RegisteredVarNode> node = new RegisteredVarNode(s32(1));
    manager.Remove("absent", node);
    EXPECT_TRUE(capture.HasCondition(kRemoveAbsent));
    EXPECT_TRUE(capture.HasMessage("Attempting to remove a registered variable (absent) that doesn't exist"));

    Registered_s32 owner("owned", 5);
    // Clears the earlier reports so that the mismatch condition must come from the next call.
    capture.Clear();
    manager.Remove("owned", node);
    EXPECT_TRUE(capture.HasCondition(kRemoveOther));
    EXPECT_TRUE(
        capture.HasMessage("Attempting to remove a variable (owned) that doesn't match the registered Ptr"));
    EXPECT_EQ(RegisteredVarReader("owned").ToS32(), 5);
    // Neither refused removal may keep or drop a reference: the test's own is still the one that
    // remains.
    EXPECT_EQ(node->GetReferenceCount(), 1);
}

TEST(RegisteredVarManager, FindLeavesTheOutputAloneForAnUnknownName)
{
    Registered_s32 handle("findme", 9);
    // Starts empty. The null proxy after the failed look-up shows that Find did not write to it.
    WeakPtr<RegisteredVarNode> found;
    EXPECT_FALSE(RegisteredVarManager::GetInstance().Find("missing", found));
    EXPECT_EQ(found.GetWeakReferenceProxy(), nullptr);
    // Stops the test on failure, because the next line uses the locked node.
    ASSERT_TRUE(RegisteredVarManager::GetInstance().Find("findme", found));
    EXPECT_EQ(found.Lock()->GetS32(), 9);
}

TEST(RegisteredVarNode, OwnsItsValueAndRefusesReadsAsAnotherType)
{
    ReportCapture capture;
    Registered_bool flag("typed", true);
    WeakPtr<RegisteredVarNode> weak;
    ASSERT_TRUE(RegisteredVarManager::GetInstance().Find("typed", weak));
    const SmartPtr<RegisteredVarNode> node = weak.Lock();
    EXPECT_EQ(node->GetType(), u32(RVT_bool));
    EXPECT_EQ(node->GetReferenceCount(), 3); // handle, registry, this test
    // The node does not convert: reading a bool as s32 is reported and gives 0, although the value
    // is true. A reader on the same kind of variable would give 1, so conversion belongs to the
    // reader.
    EXPECT_EQ(node->GetS32(), 0);
    EXPECT_EQ(node->GetValuePointer<AsciiString>(), nullptr);
    // One report for the wrong read and one for the wrong pointer type. GetType and the reference
    // count add none.
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(node->GetBool());
}
