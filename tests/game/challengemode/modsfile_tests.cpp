// The mods as the challenge file gives them: the type table, each mod's values and defaults, faulty
// collision entries, walking the mods by type, and the hatches opening and closing on a test screen.
#include "tests/game/challengemode/challengetesting.h"

#include "engine/collision/colsphere.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/modfan.h"
#include "game/challengemode/modwindows.h"
#include "game/utils/virtualscreen.h"

#include <string>
#include <vector>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ChallengePlayTest;

// A hatch: a fixed screen rectangle; it remembers the animations played on it.
class HatchComponent final : public Vellum::Component
{
public:
    HatchComponent(float left, float top, float right, float bottom) : m_rect(left, top, right, bottom) {}
    VellumRectangleT<float> GetScreenRect() override { return m_rect; }
    // Records the name before handing on to the engine's component, whose return value is passed
    // back unchanged, so the recording does not alter how the mod sees the hatch.
    float PlayAnimation(const Vellum::AsciiString& name, bool recursive) override
    {
        played.emplace_back(name.c_str());
        return Vellum::Component::PlayAnimation(name, recursive);
    }
    // A hatch that never played gives an empty string, which keeps back() from being called on an
    // empty vector.
    std::string Last() const { return played.empty() ? "" : played.back(); }

    // In playing order and never cleared, so a test sees the whole history of the hatch since
    // HatchScreen built it.
    std::vector<std::string> played;

private:
    VellumRectangleT<float> m_rect;
};

class ModsFileTest : public ChallengePlayTest
{
protected:
    // The screen is deleted while the base fixture is still up, because the deletion goes through
    // the UI manager. Tests that never call HatchScreen leave m_screen null and skip it.
    void TearDown() override
    {
        if (m_screen != nullptr)
        {
            Vellum::UserInterfaceManager::GetInstance()->DeleteComponent(m_screen);
        }
        ChallengePlayTest::TearDown();
    }
    // Wraps the body in the root element that Mods().Load expects. The ASSERT leaves only this
    // helper when the text does not parse; the calling test carries on with whatever mods it had.
    void Load(const std::string& body)
    {
        Vellum::XmlDocument document;
        // The 31 is the length of the two root tags, 15 for the opening one and 16 for the closing
        // one, and must change with them. The joined string is a temporary that lives until the
        // call returns.
        ASSERT_TRUE(document.LoadFromMemory(("<challengeMods>" + body + "</challengeMods>").c_str(),
                                            Vellum::u32(body.size() + 31)));
        // Cleared after the parsing, so the messages a test looks for come from reading the mods.
        log.Clear();
        Mods().Load(document.FirstChildElement("challengeMods"));
    }
    // The cast is unchecked: the caller must name the class that fits the mod's type. An unknown
    // name stays a null pointer through the cast.
    template <typename Mod = ModBase> Mod* Find(const char* name)
    {
        return static_cast<Mod*>(Mods().FindMod(Vellum::HashStringNoCase(name)));
    }
    // The challenge screen's "challengeMods": a "Hatches" child holding count hatches 100 pixels wide side by
    // side across the 480 x 320 UI.
    Vellum::Component* HatchScreen(int count)
    {
        // TearDown deletes only the screen held here, so a test builds at most one.
        m_screen = new Vellum::Component();
        auto* hatches = new Vellum::Component();
        hatches->SetId(Vellum::AsciiString("Hatches"));
        m_screen->AddChild(hatches);
        for (int i = 0; i < count; ++i)
        {
            // Each hatch starts 10 pixels right of the one before and is 100 wide, so neighbours
            // overlap by 90: hatch 3 spans 30 to 130. One fruit can therefore be under several
            // hatches at once.
            hatches->AddChild(new HatchComponent(float(i) * 10.0f, 0.0f, float(i) * 10.0f + 100.0f, 320.0f));
        }
        return m_screen;
    }
    // The play-field point shown at UI pixel x, halfway down the hatches (the UI's size and the display's
    // shape are whatever the program's earlier tests left).
    static Vector3 UnderUIPixel(float x)
    {
        Vector3 point;
        Pulpstrike::ScreenToVirtual(Vector3(x, 160.0f, 0.0f), point);
        // Only x and y are taken from the conversion; z is put back to 0 so that the fruit starts
        // in the play plane.
        return Vector3(point.x, point.y, 0.0f);
    }
    // Steps from the screen to its "Hatches" child and along that child's children. The index must
    // be below the count given to HatchScreen, since the walk does not look for the end of the
    // list.
    static HatchComponent* Hatch(Vellum::Component* screen, int index)
    {
        Vellum::Component* hatch = screen->GetFirstChild()->GetFirstChild();
        while (index-- > 0)
        {
            hatch = hatch->GetNextSibling();
        }
        return static_cast<HatchComponent*>(hatch);
    }

    Vellum::Component* m_screen = nullptr;
};

TEST_F(ModsFileTest, TypesCompareWithoutCaseAndAnUnknownTypeIsAPlainModThatOnlyAnswersByName)
{
    // Six mods: "Simple2" matches no type and "c" names none, so both become plain mods, while
    // "FAN" and "slice_limit" show that letter case does not matter.
    Load("<mod name=\"a\" type=\"simple\"/><mod name=\"b\" type=\"Simple2\"/><mod name=\"c\"/>"
         "<mod name=\"fan\" type=\"FAN\"><params/></mod><mod name=\"limit\" type=\"slice_limit\" total=\"3\"/>"
         "<mod name=\"" + std::string(80, 'x') + "\" type=\"SIMPLE\"/>");
    EXPECT_EQ(Find("a")->GetType(), kModTypeSimple);
    EXPECT_EQ(Find("b")->GetType(), kModTypeAny);
    EXPECT_EQ(Find("c")->GetType(), kModTypeAny);
    EXPECT_EQ(Find<ModSlice>("limit")->GetTotal(), 3);
    // The name of 80 letters is found by its first 63, so the id is made from the cut name and not
    // from the text in the file.
    EXPECT_NE(Find(std::string(63, 'x').c_str()), nullptr);
    EXPECT_TRUE(log.MessageContains("cut to 63 characters"));

    // Only "b" and "fan" are started. The simple mods stay loaded but inactive, which is what the
    // type check for kModTypeSimple below relies on.
    Mods().Start({Vellum::HashStringNoCase("b"), Vellum::HashStringNoCase("fan")});
    EXPECT_TRUE(Mods().IsModActive("B"));
    EXPECT_TRUE(Mods().IsModTypeActive(kModTypeFan));
    EXPECT_FALSE(Mods().IsModTypeActive(kModTypeSimple));

    std::vector<std::string> all, simple;
    ChallengeMods::Iterator it;
    // As a filter kModTypeAny matches each loaded mod, although it is also the type that an
    // unknown or missing type text ends up with.
    for (ModBase* mod = Mods().FirstMod(it, kModTypeAny); mod != nullptr; mod = Mods().NextMod(it, kModTypeAny))
    {
        all.emplace_back(mod->GetName());
    }
    // The same iterator serves again, because FirstMod starts the walk afresh.
    for (ModBase* mod = Mods().FirstMod(it, kModTypeSimple); mod != nullptr; mod = Mods().NextMod(it, kModTypeSimple))
    {
        simple.emplace_back(mod->GetName());
    }
    EXPECT_EQ(all.size(), 6u) << "every loaded mod, active or not";
    EXPECT_EQ(simple, (std::vector<std::string>{"a", std::string(63, 'x')}));
}

TEST_F(ModsFileTest, EachModReadsItsValuesAndKeepsItsDefaults)
{
    Load("<mod name=\"ropes\" type=\"ROPES\"><params ropeLength=\"150\" startOffsetAngle=\"30\"/></mod>"
         "<mod name=\"bare ropes\" type=\"ROPES\"/>"
         "<mod name=\"balloons\" type=\"BALLOONS\"><params radius=\"12\" lift=\"0.5\" maxSpeed=\"3\"/></mod>"
         "<mod name=\"bare balloons\" type=\"BALLOONS\"/>"
         "<mod name=\"circle\" type=\"CIRCLE_VELOCITY\"><vector1 valueX=\"5\" valueY=\"-20\"/></mod>"
         "<mod name=\"bare circle\" type=\"CIRCLE_VELOCITY\"/>");
    // Only ropeLength and startOffsetAngle are in the file; the other three values checked here
    // are defaults that must survive a partly filled params element.
    const RopeSettings& ropes = Find<ModRopes>("ropes")->GetSettings();
    EXPECT_FLOAT_EQ(ropes.ropeLength, 150.0f);
    EXPECT_FLOAT_EQ(ropes.startOffsetAngle, 30.0f);
    EXPECT_FLOAT_EQ(ropes.startOffset, 10.0f);
    EXPECT_FLOAT_EQ(ropes.startOffsetRange, 0.0f);
    EXPECT_FLOAT_EQ(ropes.deployTime, 2.0f);
    // Without a params element the length is the default 200, not zero.
    EXPECT_FLOAT_EQ(Find<ModRopes>("bare ropes")->GetSettings().ropeLength, 200.0f);
    EXPECT_FLOAT_EQ(Find<ModBalloons>("balloons")->GetLift(), 0.5f);
    EXPECT_FLOAT_EQ(Find<ModBalloons>("bare balloons")->GetRadius(), 0.0f);
    EXPECT_EQ(Find<ModCircleVelocity>("circle")->GetCentre(), Vector3(5.0f, -20.0f, 0.0f));
    // A missing vector1 leaves the centre at the origin.
    EXPECT_EQ(Find<ModCircleVelocity>("bare circle")->GetCentre(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(ModsFileTest, CollisionEntriesReadTheirShapesAndFaultyOnesAreReported)
{
    // Six entries, of which three are kept: the line, the sphere with radius 30 and the halfpipe.
    // "Line" is skipped and reading goes on, but the entry without a shape ends it, so the sound
    // sphere after that one is never reached.
    Load("<mod name=\"walls\" type=\"COLLISION\">"
         "<collision shape=\"line\" centerX=\"100\" centerY=\"0\" directionX=\"100\" directionY=\"50\" "
         "directionEffect=\"right\" friction=\"0.5\" maxSpeed=\"8\" killOnTouch=\"1\"/>"
         "<collision shape=\"Line\"/>"
         "<collision shape=\"sphere\" centerX=\"-10\" radius=\"30\"/>"
         "<collision shape=\"halfpipe\" radius=\"200\"/>"
         "<collision radius=\"5\"/>"
         "<collision shape=\"sphere\"/>"
         "</mod>");
    EXPECT_TRUE(log.HasMessage("Shape Line , unknown")) << "shape texts are exact";
    EXPECT_TRUE(log.HasMessage("Mod collision has no shape attribute"));
    const std::vector<ModCollision::Shape>& shapes = Find<ModCollision>("walls")->GetShapes();
    ASSERT_EQ(shapes.size(), 3u) << "the unknown shape is dropped and the reading stops at the shapeless entry";
    EXPECT_EQ(shapes[0].direction, ModCollision::kRight);
    // The direction attributes are kept as a point, not added to the centre: (100, 0) and (100,
    // 50) give the vertical wall at x = 100.
    EXPECT_EQ(shapes[0].directionPoint, Vector3(100.0f, 50.0f, 0.0f));
    EXPECT_TRUE(shapes[0].killOnTouch);
    // Index 1 is the third entry of the file, as the dropped "Line" leaves no gap.
    EXPECT_EQ(shapes[1].kind, ModCollision::kSphere);
    EXPECT_EQ(shapes[1].centre, Vector3(-10.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(shapes[1].friction, 0.0f);
    EXPECT_EQ(shapes[2].kind, ModCollision::kHalfpipe);

    // The wall x = 100 from the file stops a fruit moving right into it.
    Fruit* fruit = Throw(kApple, Vector3(95.0f, 0.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f));
    // The collision shape is brought to the fruit's position by hand, so that both agree before
    // Apply is called directly, without a game update in between.
    fruit->m_shape->m_position = fruit->m_position;
    Vector3 normal(0.0f, 0.0f, 0.0f);
    Find<ModCollision>("walls")->Apply(fruit, false, false, normal);
    // The centre starts 5 short of the wall, and even a step of 3 would only take it to 98. Being
    // pushed back below 95 shows that the fruit's size counts.
    EXPECT_LT(fruit->m_position.x, 95.0f);
    EXPECT_LE(fruit->m_velocity.x, 0.0f);
}

TEST_F(ModsFileTest, AModReadAgainReplacesTheLoadedOneAlsoInTheActiveList)
{
    Load("<mod name=\"limit\" type=\"SLICE_LIMIT\" total=\"1\"/>");
    // Started before the second reading, so the active list already holds the mod that is about to
    // be replaced.
    Mods().Start({Vellum::HashStringNoCase("limit")});
    Vellum::XmlDocument document;
    const std::string again = "<challengeMods><mod name=\"LIMIT\" type=\"SLICE_LIMIT\" total=\"4\"/></challengeMods>";
    ASSERT_TRUE(document.LoadFromMemory(again.c_str(), Vellum::u32(again.size())));
    // The name differs only in case and so has the same id: this reading replaces the mod instead
    // of adding another.
    Mods().Load(document.FirstChildElement("challengeMods"));
    ASSERT_EQ(Mods().GetActiveMods().size(), 1u);
    // A total of 4 shows that the active list points at the new mod; the old one had 1.
    EXPECT_EQ(static_cast<ModSlice*>(Mods().GetActiveMods()[0])->GetTotal(), 4);
    EXPECT_TRUE(log.MessageContains("defined again"));
}

TEST_F(ModsFileTest, HatchesOpenUnderThrownFruitSoundOnceAFrameAndCloseWithEveryWave)
{
    // The mod's name is also the id of the child that HatchScreen adds, and that is how the mod
    // finds its component.
    auto* windows = static_cast<ModWindows*>(Mods().AddMod(new ModWindows("Hatches")));
    Vellum::Component* screen = HatchScreen(2);
    Mods().Start({windows->GetNameId()}, screen);
    Mods().OnChallengeStart();
    ASSERT_EQ(windows->GetComponent(), screen->GetFirstChild());
    log.Clear();

    // Hatch 0 spans UI x 0..100, hatch 1 spans 10..110.
    Fruit* left = Throw(kApple, UnderUIPixel(5.0f), Vector3::Zero);
    Fruit* both = Throw(kPlum, UnderUIPixel(60.0f), Vector3::Zero);
    Mods().OnEntityLaunched(left);
    Mods().OnEntityLaunched(both);
    EXPECT_TRUE(windows->IsOpen(0));
    EXPECT_TRUE(windows->IsOpen(1));
    EXPECT_EQ(Hatch(screen, 1)->Last(), "open");
    EXPECT_EQ(Played("hatch-open"), 1u) << "two launches in one frame";

    // The update ends the frame, after which a launch may sound again even though hatch 0 is
    // already open.
    Mods().Update(1.0f / 60.0f);
    Mods().OnEntityLaunched(left);
    EXPECT_EQ(Played("hatch-open"), 2u) << "a new frame sounds again";

    Mods().OnWaveSpawned();
    EXPECT_FALSE(windows->IsOpen(0));
    EXPECT_EQ(Hatch(screen, 0)->Last(), "closed");
    // No hatch has opened since the last wave, yet the closing sound is played a second time.
    Mods().OnWaveSpawned();
    EXPECT_EQ(Played("hatch-close"), 2u) << "also when no hatch was open";

    // Pixel 440 is well past the right edge of hatch 1 at 110, so this launch opens nothing.
    Fruit* far = Throw(kKiwi, UnderUIPixel(440.0f), Vector3::Zero);
    Mods().OnEntityLaunched(far);
    EXPECT_FALSE(windows->IsOpen(0) || windows->IsOpen(1));
}

TEST_F(ModsFileTest, HatchesPastTheThirtySecondAreLeftAlone)
{
    auto* windows = static_cast<ModWindows*>(Mods().AddMod(new ModWindows("Hatches")));
    Vellum::Component* screen = HatchScreen(40);
    Mods().Start({windows->GetNameId()}, screen);
    // Hatch i covers 370 when 10i <= 370 <= 10i + 100, which puts the fruit under hatches on both
    // sides of the limit.
    Fruit* fruit = Throw(kApple, UnderUIPixel(370.0f), Vector3::Zero); // hatches 27 to 37
    Mods().OnEntityLaunched(fruit);
    EXPECT_TRUE(windows->IsOpen(31));
    // Hatch 32 spans 320 to 420 and so lies over the fruit, but it gets no animation at all,
    // neither opening nor closing.
    EXPECT_TRUE(Hatch(screen, 32)->played.empty());
    EXPECT_FALSE(windows->IsOpen(32));
}
} // namespace
