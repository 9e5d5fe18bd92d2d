// The lookup recorder: off, a miss logs nothing of its own; on ("-datacheck"), every lookup that misses logs
// one line naming its kind and the name, and a lookup that finds its name logs none.
#include "engine/debug/lookuprecorder.h"
#include "engine/file/file.h"
#include "engine/mesh/modelcache.h"
#include "engine/sound/vellumaudiomixer.h"
#include "engine/stringtable/stringtable.h"
#include "engine/texture/texturemanager.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
using VellumTest::ReportCapture;

// The rfind from position 0 can match only at the start of the text, so a report that merely
// contains the prefix further on is left out, as are other reports the same lookup raises. The
// lines come back as copies in the order captured, and a second call on a live capture also sees
// what was logged since the first.
std::vector<std::string> MissLines(const ReportCapture& log)
{
    std::vector<std::string> lines;
    for (const VellumTest::CapturedReport& report : log.Reports())
    {
        const std::string message = report.message;
        if (message.rfind("LookupMiss> ", 0) == 0)
        {
            lines.push_back(message);
        }
    }
    return lines;
}

class LookupRecorderTest : public ::testing::Test
{
protected:
    // The switch and the count outlive a single test. Zeroing the count here lets a test expect
    // exactly 0, and TearDown switches the recorder off even when an ASSERT has ended the test
    // early.
    void SetUp() override { Vellum::ResetLookupMissCount(); }
    void TearDown() override { Vellum::SetLookupRecorderOn(false); }

    VellumTest::UIDataFiles files;
};

// One row of the table: what labels a failure, miss makes the lookup and itself checks that it
// failed, and line is the whole expected text, not a part of it.
struct Lookup
{
    const char* what;
    std::function<void()> miss;
    const char* line;
};

TEST_F(LookupRecorderTest, EachLookupThatMissesLogsItsKindAndNameOnlyWhenOn)
{
    files.Put("here/present.txt", "x");
    const std::vector<Lookup> lookups = {
        {"exists", [] { EXPECT_FALSE(Vellum::File::Exists("here/absent.txt")); }, "LookupMiss> exists here/absent.txt"},
        {"open",
         []
         {
             Vellum::File file("here/gone.xml");
             EXPECT_FALSE(file.Load());
         },
         "LookupMiss> open here/gone.xml"},
        {"texture", [] { EXPECT_FALSE(Vellum::TextureManager::GetInstance().Load("textures/none.tex")); },
         "LookupMiss> texture textures/none.tex"},
        {"model", [] { EXPECT_FALSE(Vellum::ModelCache::GetInstance().Load("models/none.binmodel")); },
         "LookupMiss> model models\\none.binmodel"}, // the engine's canonical form of a path
        {"sound", [] { EXPECT_FALSE(Vellum::Audio::LoadSound("sound/none.ogg", false, false)); },
         "LookupMiss> sound sound/none.ogg"},
        {"string",
         []
         {
             // A table with nothing loaded, so the key is bound to miss.
             Vellum::StringTable table;
             EXPECT_EQ(table.GetString("NO_SUCH_KEY"), nullptr);
         },
         "LookupMiss> string NO_SUCH_KEY"},
    };
    for (const Lookup& lookup : lookups)
    {
        SCOPED_TRACE(lookup.what);
        {
            ReportCapture log;
            // Set off explicitly, because the previous row left the recorder on. The inner block
            // ends this capture before the second one starts, so the two runs keep separate logs.
            Vellum::SetLookupRecorderOn(false);
            lookup.miss();
            EXPECT_TRUE(MissLines(log).empty());
        }
        ReportCapture log;
        Vellum::SetLookupRecorderOn(true);
        // The same name misses a second time, so the line must appear even though the lookup has
        // already failed once.
        lookup.miss();
        const std::vector<std::string> lines = MissLines(log);
        // A miss may pass through more than one lookup (a texture's existence test, then the texture manager);
        // the lookup's own line is among them.
        EXPECT_NE(std::find(lines.begin(), lines.end(), lookup.line), lines.end())
            << (lines.empty() ? "no miss logged" : lines.front());
    }
    EXPECT_GT(Vellum::GetLookupMissCount(), 0u);
}

TEST_F(LookupRecorderTest, LookupsThatFindTheirNameLogNothing)
{
    files.Put("here/present.txt", "x");
    ReportCapture log;
    Vellum::SetLookupRecorderOn(true);
    EXPECT_TRUE(Vellum::File::Exists("here/present.txt"));
    Vellum::File file("here/present.txt");
    EXPECT_TRUE(file.Load());
    EXPECT_TRUE(MissLines(log).empty());
    // Exactly 0 holds because SetUp cleared what earlier tests had counted.
    EXPECT_EQ(Vellum::GetLookupMissCount(), 0u);
}

TEST_F(LookupRecorderTest, AComponentOrAnimationTheTreeLacksIsLoggedWithWhereItWasAskedFor)
{
    Vellum::Component* screen = new Vellum::Component;
    screen->SetId("menu");
    Vellum::Component* button = new Vellum::Component;
    button->SetId("play");
    screen->AddChild(button);
    // The animation sits on the child alone, so asking the screen for it is a hit or a miss
    // depending on whether children are searched.
    button->AddAnimation("pulse", 0, "");
    ReportCapture log;
    Vellum::SetLookupRecorderOn(true);
    EXPECT_EQ(screen->GetComponent(".play"), button);
    EXPECT_EQ(screen->FindChild("play"), button);
    screen->PlayAnimation("pulse", true); // a child has it
    EXPECT_TRUE(MissLines(log).empty());

    // GetComponent takes a path with a leading dot and FindChild a bare id. The log repeats the
    // name as it was asked for, hence ".quit" in one line and "quit" in the next.
    EXPECT_EQ(screen->GetComponent(".quit"), nullptr);
    EXPECT_EQ(screen->FindChild("quit"), nullptr);
    screen->PlayAnimation("pulse", false); // the screen itself has none
    button->PlayAnimation("animate_out", true);
    const std::vector<std::string> lines = MissLines(log);
    // Stops here on a wrong count, since the lines are indexed next. Four also proves that the
    // three hits above added nothing to this capture.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "LookupMiss> component .quit on menu");
    EXPECT_EQ(lines[1], "LookupMiss> component quit on menu");
    EXPECT_EQ(lines[2], "LookupMiss> animation pulse on menu");
    EXPECT_EQ(lines[3].rfind("LookupMiss> animation animate_out on ", 0), 0u) << lines[3];
    // The forms for parts a tree may leave out find the same and record nothing.
    EXPECT_EQ(screen->GetComponentIfPresent(".play"), button);
    EXPECT_EQ(screen->GetComponentIfPresent(".quit"), nullptr);
    EXPECT_EQ(screen->FindChildIfPresent("quit"), nullptr);
    // The capture is still the same one, so an unchanged four means the two misses just above went
    // unrecorded.
    EXPECT_EQ(MissLines(log).size(), 4u);
    Vellum::UserInterfaceManager::GetInstance()->DeleteComponent(screen);
}

TEST_F(LookupRecorderTest, TheSwitchTurnsItOnAndItsAbsenceLeavesItOff)
{
    const char* plain[] = {"pulpstrike", "-lang", "fr"};
    // The count includes the program name, and the cast is needed because the function takes
    // arguments in main's form. The arrays hold string literals, so the callee must not write to
    // them.
    Vellum::NoteLookupRecorderSwitch(3, const_cast<char**>(plain));
    EXPECT_FALSE(Vellum::IsLookupRecorderOn());
    // The switch is the last of three arguments, so the scan has to reach index 2 and pass over
    // one it does not know.
    const char* with[] = {"pulpstrike", "-hudgallery", "-datacheck"};
    Vellum::NoteLookupRecorderSwitch(3, const_cast<char**>(with));
    EXPECT_TRUE(Vellum::IsLookupRecorderOn());
}
} // namespace
