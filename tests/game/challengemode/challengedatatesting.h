// Test helper: the challenge data read from files the test writes (an in-memory mount over every other),
// with gameWork and a save record of the test's own, every report captured, and a fake running challenge
// that answers for the challenge fruit and the run's misses.
#pragma once

#include "engine/math/random.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengerun.h"
#include "game/challengemode/challengetier.h"
#include "game/challengemode/challengetype.h"
#include "game/challengemode/specialchallenges.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <string>

namespace PulpstrikeTest
{
// Stands in for a running challenge and sets up a clean set of challenge data for each test. A
// test passes XML fragments to a Load helper, which wraps them in the right root element, stores
// the file in memory and calls the game's loader; the results then sit in the game's global
// tables. The fake run is registered globally in SetUp, so changing its fields in mid-test changes
// what the game code is told from then on.
class FakeChallengeRun final : public Pulpstrike::ChallengeRun
{
public:
    int GetChallengeFruitType() const override { return fruitType; }
    Vellum::u32 GetChallengeFruitNameId() const override { return fruitNameId; }
    int GetRunMisses() const override { return misses; }

    int fruitType = -1;
    Vellum::u32 fruitNameId = 0;
    int misses = 0;
};

class ChallengeDataTest : public GameWorkTest
{
protected:
    // The base comes first. Static data that an earlier test left is dropped before this one loads
    // its own, and the log is cleared last so that reports made during the set-up cannot satisfy a
    // test's check.
    void SetUp() override
    {
        GameWorkTest::SetUp();
        Pulpstrike::UnloadStaticData();
        Pulpstrike::SetChallengeRun(&run);
        Pulpstrike::SetChallengeWaveServices({});
        // A fixed seed makes the tests that draw at random repeat the same sequence.
        Vellum::Math::GetGlobalRandom().SetSeed(1234);
        log.Clear();
    }
    void TearDown() override
    {
        Pulpstrike::UnloadStaticData();
        Pulpstrike::ChallengeControl::GetConditions().Reset();
        Pulpstrike::ChallengeConditions::SetDeveloperOverride(0);
        // The registered pointer leads to a member of this fixture, so it must be withdrawn before
        // the fixture is destroyed.
        Pulpstrike::SetChallengeRun(nullptr);
        Pulpstrike::SetChallengeWaveServices({});
        GameWorkTest::TearDown();
    }

    static std::string Xml(const std::string& body) { return "<?xml version=\"1.0\"?>" + body; }
    // Writes a file under xml/ and reads it with its loader.
    void LoadTypes(const std::string& body)
    {
        files.Put("xml/challengeTypes.xml", Xml("<challengeTypes>" + body + "</challengeTypes>"));
        Pulpstrike::LoadChallengeTypes("xml/challengeTypes.xml");
    }
    void LoadConditions(const std::string& body)
    {
        files.Put("xml/challengeConditions.xml", Xml("<challengeConditions>" + body + "</challengeConditions>"));
        Pulpstrike::LoadChallengeConditions("xml/challengeConditions.xml");
    }
    void LoadMods(const std::string& body)
    {
        files.Put("xml/challengeMods.xml", Xml("<challengeMods>" + body + "</challengeMods>"));
        Pulpstrike::LoadChallengeMods("xml/challengeMods.xml");
    }
    void LoadList(const std::string& body)
    {
        // Each call writes the same path again, so the latest body is the one read. The body holds
        // the root's children: defaults, tiers and special challenges.
        files.Put("xml/ch1challengeList.xml", Xml("<partyChallenges>" + body + "</partyChallenges>"));
        Pulpstrike::LoadChallengeList("xml/ch1challengeList.xml");
    }
    // A challenge element with a name and any further attributes.
    static std::string Challenge(const char* name, const std::string& attributes = "", const std::string& body = "")
    {
        // The strings go into the XML as they are, without escaping, so attributes must come with
        // their quotes, as in points="40".
        return std::string("<challenge name=\"") + name + "\" " + attributes + ">" + body + "</challenge>";
    }
    // An empty challenges string gives a group without challenges, which the list reader reports
    // and deletes.
    static std::string Group(const std::string& attributes, const std::string& challenges)
    {
        return "<challengeGroup " + attributes + ">" + challenges + "</challengeGroup>";
    }
    // An index past the end throws from at() and fails the test, rather than reading beyond the
    // vector.
    static const Pulpstrike::ChallengeTier& Tier(size_t index) { return *Pulpstrike::GetChallengeTiers().at(index); }
    static Pulpstrike::ChallengeTier& MutableTier(size_t index) { return *Pulpstrike::GetChallengeTiers().at(index); }
    static Vellum::u32 Id(const char* name) { return Vellum::HashStringNoCase(name); }

    VellumTest::UIDataFiles files;
    VellumTest::ReportCapture log;
    FakeChallengeRun run;
};
} // namespace PulpstrikeTest
