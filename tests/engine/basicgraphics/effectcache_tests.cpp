// The effect cache: effects shared by name without regard to case, forced new effects, failures that cache
// nothing, removal, and names whose hashes collide kept apart.
#include "engine/basicgraphics/effectcache.h"
#include "engine/file/stringfunctions_common.h"
#include "tests/engine/basicgraphics/meshtestsources.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// The three programs of this suite share these sources, so their effects differ by name and not by
// content.
const char* kVertex = "attribute highp vec3 IN_position;\n"
                      "void main()\n"
                      "{\n"
                      "    gl_Position = vec4(IN_position, 1.0);\n"
                      "}\n";
const char* kFragment = "precision mediump float;\n"
                        "uniform mediump float Level;\n"
                        "void main()\n"
                        "{\n"
                        "    gl_FragColor = vec4(Level);\n"
                        "}\n";

// Two names whose case-insensitive hashes are equal.
const char* kCollidingA = "fxtests/c110073";
// The pair depends on how HashStringNoCase works. If that function changes, a new pair is needed;
// the collision test asserts the equality first.
const char* kCollidingB = "fxtests/c129409";

class EffectCacheTest : public VellumTest::GLTest
{
protected:
    static void SetUpTestSuite()
    {
        GLTest::SetUpTestSuite();
        PutProgram("fxtests/plain", kVertex, kFragment);
        PutProgram(kCollidingA, kVertex, kFragment);
        PutProgram(kCollidingB, kVertex, kFragment);
    }

    // Swallows any reports from loading. The test that counts reports calls m_cache.Get itself,
    // with a capture of its own.
    SmartPtr<Effect> Get(const char* name, bool forceNew = false)
    {
        ReportCapture quiet;
        return m_cache.Get(AsciiString(name), forceNew, 0);
    }

    // googletest builds a new fixture for each test, so each one starts with an empty cache, while
    // the programs are put in place once for the suite.
    EffectCache m_cache;
};
} // namespace

TEST_F(EffectCacheTest, NamesDifferingOnlyInCaseShareOneEffect)
{
    SmartPtr<Effect> effect = Get("fxtests/plain.fx");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetName(), "fxtests/plain.fx");
    EXPECT_EQ(effect->GetNameHash(), HashStringNoCase("fxtests/plain.fx"));
    // Compares pointers: the other spelling must return the very same effect, not an equal one.
    EXPECT_EQ(Get("FXTESTS/Plain.FX"), effect);
    EXPECT_EQ(m_cache.GetCount(), 1);
    EXPECT_EQ(m_cache.FindByName("fxtests/PLAIN.fx"), effect);
    EXPECT_EQ(m_cache.FindByHash(HashStringNoCase("fxtests/plain.fx")), effect);
    EXPECT_EQ(m_cache.FindByPointer(effect), effect);
}

TEST_F(EffectCacheTest, ForcedNewEffectsQueueBehindTheFirst)
{
    SmartPtr<Effect> first = Get("fxtests/plain.fx");
    SmartPtr<Effect> second = Get("fxtests/plain.fx", true);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(m_cache.GetCount(), 2);
    // With two effects of one name, the lookup returns the older, so a forced effect is reached
    // only through the pointer that Get returned.
    EXPECT_EQ(m_cache.FindByName("fxtests/plain.fx"), first);
    // Both use the one program.
    EXPECT_EQ(second->GetProgramIndex(), first->GetProgramIndex());
}

TEST_F(EffectCacheTest, ANameWithoutAProgramCachesNothing)
{
    // Two rounds, because a remembered failure would show only in the second: each attempt has to
    // try the program again and report it once.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        ReportCapture capture;
        EXPECT_FALSE(m_cache.Get(AsciiString("fxtests/nothing.fx"), false, 0));
        size_t reports = 0;
        for (const auto& report : capture.Reports())
        {
            reports += report.message == "LoadProgram failed for fxtests/nothing" ? 1 : 0;
        }
        EXPECT_EQ(reports, 1u);
    }
    EXPECT_EQ(m_cache.GetCount(), 0);
}

TEST_F(EffectCacheTest, RemovedEffectsAreCreatedAgain)
{
    SmartPtr<Effect> first = Get("fxtests/plain.fx");
    m_cache.Remove(SmartPtr<Effect>());
    // The local pointer keeps the removed effect alive. Its address therefore cannot be reused,
    // and the later comparison with the new effect means something.
    m_cache.Remove(first);
    EXPECT_EQ(m_cache.GetCount(), 0);
    EXPECT_FALSE(m_cache.FindByPointer(first));
    SmartPtr<Effect> again = Get("fxtests/plain.fx");
    EXPECT_NE(again, first);

    m_cache.Clear();
    // Clearing a cache that is already empty is allowed.
    m_cache.Clear();
    EXPECT_EQ(m_cache.GetCount(), 0);
    // Only the test's own pointer is left, so Clear has given up the cache's reference.
    EXPECT_EQ(again->GetReferenceCount(), 1);
}

TEST_F(EffectCacheTest, NamesWithCollidingHashesAreTwoEffects)
{
    // Without equal hashes the rest would pass without testing anything, so this is asserted
    // first.
    ASSERT_EQ(HashStringNoCase(kCollidingA), HashStringNoCase(kCollidingB));
    SmartPtr<Effect> a = Get(kCollidingA);
    SmartPtr<Effect> b = Get(kCollidingB);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->GetName(), kCollidingB);
    EXPECT_EQ(m_cache.GetCount(), 2);
    // The older effect has the same hash, so finding this one requires comparing the names as
    // well.
    EXPECT_EQ(m_cache.FindByName(kCollidingB), b);
    EXPECT_EQ(Get(kCollidingA), a);
    // A lookup by the hash alone cannot tell them apart: it finds the older one.
    EXPECT_EQ(m_cache.FindByHash(HashStringNoCase(kCollidingB)), a);
}

TEST_F(EffectCacheTest, AnEffectCarryingAnotherNamesHashIsNotTakenForIt)
{
    SmartPtr<Effect> decoy = MakeSmartPtr(new Effect());
    decoy->SetName("fxtests/decoy");
    // Gives the decoy the hash of a name it does not have, a state set up by hand here to separate
    // the hash check from the name check.
    decoy->SetNameHash(HashStringNoCase("fxtests/plain.fx"));
    m_cache.Add(decoy);
    EXPECT_FALSE(m_cache.FindByName("fxtests/plain.fx"));
    SmartPtr<Effect> plain = Get("fxtests/plain.fx");
    EXPECT_NE(plain, decoy);
    EXPECT_EQ(plain->GetName(), "fxtests/plain.fx");
}

TEST_F(EffectCacheTest, TheProcessHasOneCache)
{
    EXPECT_EQ(&GetEffectCache(), &GetEffectCache());
}
