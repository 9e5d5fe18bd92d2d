// The registered-variable self-tests. Each test creates and destroys everything it uses, so its leak check
// finds nothing.
#include "engine/unittest/registeredvarunittests.h"

#include "engine/types/registeredvar/registeredvarhandle.h"
#include "engine/types/registeredvar/registeredvarmanager.h"
#include "engine/types/registeredvar/registeredvarreader.h"
#include "engine/unittest/defaultunittestfixture.h"
#include "engine/unittest/registeredvarunittestfixture.h"
#include "engine/unittest/unittestregistrar.h"

namespace Vellum
{
namespace
{
// Severity handed to the checks below. A test's overall result is the highest severity among its
// records, so one mismatch is enough to mark the whole test. The bodies ignore what UT_CHECK
// returns, so a failed check does not stop the ones after it.
constexpr UnitTestSeverity kFailed = UnitTestSeverity::Failed;

// clang-format off
VELLUM_UNIT_TEST(RegisteredVarHandleTest, "RegisteredVarHandle", RegisteredVarUnitTestFixture)
{
    {
        // The inner braces set the handle's lifetime: the name has to appear in the registry on
        // construction and be gone once the block closes. The blocks after this one repeat the
        // same steps for the other value types, each under its own name so that they cannot affect
        // one another.
        Registered_s32 handle("test1", 123);
        UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test1"), kFailed, "Registered_s32 was not added to the registery.");
        const s32 testVar = 456;
        // The new value differs from the initial 123 on purpose. If the assignment were lost, the
        // read back through the handle would give 123 and the comparison with 456 would fail.
        handle = testVar;
        const s32 varFromWriter = handle;
        UT_CHECK(testVar == varFromWriter, kFailed, "Incorrect data was retrieved from Registered_s32.");
    }
    // Has to stand outside the block, because the handle's destructor is what takes the name out.
    UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test1") == false, kFailed, "Registered_s32 was not removed from the registery.");

    {
        // The initial value is a plain int literal converted to the unsigned type, while the
        // assigned and read values are u32 throughout.
        Registered_u32 handle("test2", 123);
        UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test2"), kFailed, "Registered_u32 was not added to the registery.");
        const u32 testVar = 456;
        handle = testVar;
        const u32 varFromWriter = handle;
        UT_CHECK(testVar == varFromWriter, kFailed, "Incorrect data was retrieved from Registered_u32.");
    }
    UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test2") == false, kFailed, "Registered_u32 was not removed from the registery.");

    {
        Registered_dec32 handle("test3", 1.23f);
        UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test3"), kFailed, "Registered_dec32 was not added to the registery.");
        const dec32 testVar = 45.6f;
        handle = testVar;
        const dec32 varFromWriter = handle;
        // An exact comparison is intended: 45.6 has no exact binary form, but the same constant
        // goes in and comes out with no arithmetic between, so a lossy conversion on the way would
        // show up here.
        UT_CHECK(testVar == varFromWriter, kFailed, "Incorrect data was retrieved from t_dec32.");
    }
    UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test3") == false, kFailed, "t_dec32 was not removed from the registery.");

    {
        // The one value type here that is a class, so the handle is built, assigned and read
        // through whole string objects. Old and new text have the same length, which means the
        // comparison depends on the characters.
        Registered_AsciiString handle("test4", AsciiString("123"));
        UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test4"), kFailed, "Registered_AsciiString was not added to the registery.");
        const AsciiString testVar("456");
        handle = testVar;
        const AsciiString varFromWriter = handle;
        UT_CHECK(testVar == varFromWriter, kFailed, "Incorrect data was retrieved from Registered_AsciiString.");
    }
    UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test4") == false, kFailed, "Registered_AsciiString was not removed from the registery.");

    {
        // Starts as false and is set to true, since with only two values an ignored write would
        // otherwise go unnoticed.
        Registered_bool handle("test5", false);
        UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test5"), kFailed, "Registered_bool was not added to the registery.");
        const bool testVar = true;
        handle = testVar;
        const bool varFromWriter = handle;
        UT_CHECK(testVar == varFromWriter, kFailed, "Incorrect data was retrieved from Registered_bool.");
    }
    UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test5") == false, kFailed, "Registered_bool was not removed from the registery.");
}

// Follows a reader through its possible relations to a variable: created after it, created before
// it, reading changed values, moved to another name, and left behind when the variable dies.
// Variables and readers meet only through the name, so the order in which the two are declared in
// each block is part of what is tested.
VELLUM_UNIT_TEST(RegisteredVarReaderTest, "RegisteredVarReader", DefaultUnitTestFixture)
{
    {
        Registered_s32 handle("test6", 123456);
        // The variable already exists, so the constructor alone must find it; no TryGetVar call is
        // made before the check.
        RegisteredVarReader reader("test6");
        UT_CHECK(reader.IsValid(), kFailed, "RegisteredVarReader didn't receive the registered Registered_s32.");
    }

    {
        // Created before its variable: stays invalid until TryGetVar finds it.
        RegisteredVarReader reader("test7");
        UT_CHECK(reader.IsValid() == false, kFailed, "RegisteredVarReader has found a registered variable that hasn't been created yet.");
        {
            // The variable lives in a narrower scope than the reader, so it is destroyed first and
            // the reader is left to notice.
            Registered_s32 handle("test7", 123456);
            UT_CHECK(reader.TryGetVar(), kFailed, "RegisteredVarReader didn't receive the Registered_s32.");
        }
        // Nothing is called on the reader between the variable's end and this check, so the loss
        // must have reached it without a new lookup.
        UT_CHECK(reader.IsValid() == false, kFailed, "RegisteredVarReader was not cleared of the registered variable.");
    }

    {
        Registered_s32 handle("test8", 123);
        RegisteredVarReader reader("test8");
        {
            const s32 varFromWriter = handle;
            const s32 varFromReader = reader.ToS32();
            UT_CHECK(varFromWriter == varFromReader, kFailed, "RegisteredVarHandle and RegisteredVarReader have different initial data.");
        }
        // The reader is neither renamed nor asked to look again after this write. The second
        // comparison therefore needs it to read the live value 456; a copy taken at construction
        // would still give 123.
        handle = 456;
        {
            const s32 varFromWriter = handle;
            const s32 varFromReader = reader.ToS32();
            UT_CHECK(varFromWriter == varFromReader, kFailed, "RegisteredVarHandle and RegisteredVarReader have different altered data.");
        }
    }

    {
        // Both variables stay alive, and they differ in type as well as value, so a reader that
        // kept its old target after SetName could not produce the expected 456.
        Registered_s32 varS32("test9", 123);
        Registered_u32 varU32("test10", 456);
        RegisteredVarReader reader("test9");
        UT_CHECK(reader.ToS32() == varS32, kFailed, "RegisteredVarReader does not match initial Registered_s32.");
        reader.SetName("test10");
        UT_CHECK(reader.ToU32() == varU32, kFailed, "RegisteredVarReader does not match new variable Registered_u32.");
    }

    {
        // The same name taken over by a variable of another type after the first one is gone.
        RegisteredVarReader reader("test11");
        // Kept outside the inner scopes because it is compared again after the first variable is
        // gone.
        const s32 valueS32 = 123;
        {
            Registered_s32 var("test11", valueS32);
            reader.TryGetVar();
            UT_CHECK(reader.ToS32() == var, kFailed, "RegisteredVarReader does not match the inital Registered_s32.");
        }
        UT_CHECK(reader.IsValid() == false, kFailed, "RegisteredVarReader was not cleared of initial Registered_s32");
        {
            Registered_u32 var("test11", 456);
            // The reader lost its target when the first variable was destroyed, so it has to look
            // the unchanged name up again before it can see the new one.
            reader.TryGetVar();
            // The variable is now unsigned and holds 456. Only the stale 123 is ruled out here;
            // what a signed read of an unsigned variable should return is left open.
            UT_CHECK(reader.ToS32() != valueS32, kFailed, "RegisteredVarReader is still using an old registered variable.");
            UT_CHECK(reader.ToU32() == var, kFailed, "RegisteredVarReader does not match new Registered_u32");
        }
    }
}

// Covers handles whose lifetime is not that of a single local object: four elements of an array,
// which live and die together, and one heap object that ends at an explicit delete.
VELLUM_UNIT_TEST(RegisteredVarHandleExtTest, "RegisteredVarHandleExt", RegisteredVarUnitTestFixture)
{
    {
        // Each inner brace pair constructs one element with its own name and value, so the array
        // yields four separate registrations. The reader declared further down is destroyed before
        // the array, as locals go in reverse order.
        Registered_s32 varArr[4] = {{"test12", 1}, {"test13", 2}, {"test14", 3}, {"test15", 4}};
        UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test12"), kFailed, "Registered_s32[] at posititon 0 was not added to the registery.");
        UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test13"), kFailed, "Registered_s32[] at posititon 1 was not added to the registery.");
        UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test14"), kFailed, "Registered_s32[] at posititon 2 was not added to the registery.");
        UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test15"), kFailed, "Registered_s32[] at posititon 3 was not added to the registery.");
        UT_CHECK(varArr[0] == 1, kFailed, "Registered_s32[] at posititon 0 didn't return the correct value.");
        UT_CHECK(varArr[1] == 2, kFailed, "Registered_s32[] at posititon 1 didn't return the correct value.");
        UT_CHECK(varArr[2] == 3, kFailed, "Registered_s32[] at posititon 2 didn't return the correct value.");
        UT_CHECK(varArr[3] == 4, kFailed, "Registered_s32[] at posititon 3 didn't return the correct value.");

        // One reader visits the four names in turn. At each it checks the initial value, then
        // writes through the array element and reads again. The initial values 1 to 4 and the new
        // values 5 to 8 do not overlap, so a reader attached to the wrong element, or holding an
        // old value, gives a mismatch.
        RegisteredVarReader reader("test12");
        UT_CHECK(reader.IsValid(), kFailed, "RegisteredVarReader didn't receive the Registered_s32[] at position 0.");
        UT_CHECK(reader.ToS32() == 1, kFailed, "RegiteredVarReader didn't return the correct initial value");
        varArr[0] = 5;
        UT_CHECK(reader.ToS32() == 5, kFailed, "RegiteredVarReader didn't return the correct altered value");

        // Renaming must also perform the lookup, since validity is checked next without a
        // TryGetVar call.
        reader.SetName("test13");
        UT_CHECK(reader.IsValid(), kFailed, "RegisteredVarReader didn't receive the Registered_s32[] at position 1.");
        UT_CHECK(reader.ToS32() == 2, kFailed, "RegiteredVarReader didn't return the correct initial value");
        varArr[1] = 6;
        UT_CHECK(reader.ToS32() == 6, kFailed, "RegiteredVarReader didn't return the correct altered value");

        reader.SetName("test14");
        UT_CHECK(reader.IsValid(), kFailed, "RegisteredVarReader didn't receive the Registered_s32[] at position 2.");
        UT_CHECK(reader.ToS32() == 3, kFailed, "RegiteredVarReader didn't return the correct initial value");
        varArr[2] = 7;
        UT_CHECK(reader.ToS32() == 7, kFailed, "RegiteredVarReader didn't return the correct altered value");

        reader.SetName("test15");
        UT_CHECK(reader.IsValid(), kFailed, "RegisteredVarReader didn't receive the Registered_s32[] at position 3.");
        UT_CHECK(reader.ToS32() == 4, kFailed, "RegiteredVarReader didn't return the correct initial value");
        varArr[3] = 8;
        UT_CHECK(reader.ToS32() == 8, kFailed, "RegiteredVarReader didn't return the correct altered value");
    }
    // Leaving the block destroyed the whole array, so each element must have withdrawn its own
    // name.
    UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test12") == false, kFailed, "Registered_s32[] at posititon 0 was not removed from the registery.");
    UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test13") == false, kFailed, "Registered_s32[] at posititon 1 was not removed from the registery.");
    UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test14") == false, kFailed, "Registered_s32[] at posititon 2 was not removed from the registery.");
    UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test15") == false, kFailed, "Registered_s32[] at posititon 3 was not removed from the registery.");

    // No scope ends this object's life. The delete below is needed both for the name to go and for
    // the block not to be reported by the leak check that follows the test.
    Registered_s32* varPtr = new Registered_s32("test16", 123);
    UT_CHECK(varPtr != 0, kFailed, "Registered_s32* was not created.");
    UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test16"), kFailed, "Registered_s32* was not added to the registery.");
    UT_CHECK((*varPtr) == 123, kFailed, "Registered_s32* didn't return the correct initial value");
    (*varPtr) = 456;
    UT_CHECK((*varPtr) == 456, kFailed, "Registered_s32* didn't return the correct altered value");
    {
        RegisteredVarReader reader("test16");
        UT_CHECK(reader.IsValid(), kFailed, "RegisteredVarReader didn't receive the Registered_s32*");
        // The reader was created after the write, so it must see the current 456 and not the 123
        // given at construction.
        UT_CHECK(reader.ToS32() == 456, kFailed, "RegisteredVarReader didn't return the correct value");
        // Deleted while the reader still refers to its variable: the name goes at once.
        delete varPtr;
        varPtr = nullptr;
        // Checked inside the reader's scope: a reader that is still alive must not keep the name
        // registered. The reader is then destroyed after its variable, the reverse of the usual
        // order.
        UT_CHECK(RegisteredVarManager::GetInstance().HasValue("test16") == false, kFailed, "Registered_s32* was not removed from the registery.");
    }
}
// clang-format on
} // namespace

void RegisterRegisteredVarUnitTests()
{
    // Tests of equal priority run in the order they are added. The handle test comes first, so its
    // fixture has already built the registry when the reader test starts under a different
    // fixture.
    VELLUM_REGISTER_UNIT_TEST(RegisteredVarHandleTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(RegisteredVarReaderTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(RegisteredVarHandleExtTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
}
} // namespace Vellum
