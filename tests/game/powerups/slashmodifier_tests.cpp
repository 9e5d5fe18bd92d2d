// The slash modifier: its parameters, the look it puts on the real blade over the shop's and gives back
// when the last look ends, the clones' own copies of the look, and the slash powers it raises each frame.
#include "tests/game/entities/slashtesting.h"
#include "tests/game/powerups/poweruptesting.h"

#include "game/items/iteminfo.h"
#include "game/items/itemmanager.h"
#include "game/powerups/slashmodifier.h"

#include <memory>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ParseElement;

// The TiXmlDocument is local and gone on return, so whatever the tests read later has to come from
// the modifier itself, not from the parsed element.
std::unique_ptr<SlashModifier> LoadSlashMod(const std::string& xml)
{
    TiXmlDocument document;
    auto modifier = std::make_unique<SlashModifier>();
    modifier->Load(ParseElement(document, xml));
    return modifier;
}

std::unique_ptr<GameModifier> StartedClone(const SlashModifier& prototype)
{
    // Clone hands back a raw pointer, so it goes into an owner at once. The caller then holds the
    // only handle, and dropping it destroys a clone that has already been started.
    std::unique_ptr<GameModifier> clone(prototype.Clone());
    clone->Start(false, nullptr);
    return clone;
}

TEST(SlashModifierLoad, AttributesAndChildrenGiveTheLookAndThePowers)
{
    struct Case
    {
        const char* xml;
        size_t colours;
        // A colour given as three numbers gets an alpha of 255, and an empty colour element still
        // counts as one entry, opaque black. With a texture and no colours the list holds a single
        // white. Where the expected count is 0 this field is only a filler.
        Colour first;
        // The mode is 1 for "lerp" and 0 both when the type is absent and for SWIRL.
        int mode;
        const char* texture;
        // The powers are a bit mask: the two children of the first case give 17, which is 16 + 1,
        // while the two of the fourth case give just one bit, 8.
        Vellum::u32 powers;
    } cases[] = {
        {"<slash_mod><slash_power type=\"PUSH_FRUIT\"/><slash_power type=\"BOMB_HIT\"/></slash_mod>", 0,
         Colour::White, 0, "", 17},
        {"<slash_mod type=\"lerp\"><colour>255,0,0</colour><colour>0,0,255,128</colour></slash_mod>", 2,
         Colour(255, 0, 0, 255), 1, "", 0},
        {"<slash_mod type=\"SWIRL\" texture=\"effects/rave_trail\"/>", 1, Colour::White, 0,
         "effects/rave_trail.tex", 0},
        {"<slash_mod texture=\"\"><slash_power type=\"pull_bomb\"/><slash_power type=\"FLY\"/></slash_mod>", 0,
         Colour::White, 0, "", 8},
        {"<slash_mod particles=\"sparks\"><colour></colour></slash_mod>", 1, Colour(0, 0, 0, 255), 0, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        const auto modifier = LoadSlashMod(c.xml);
        EXPECT_EQ(modifier->GetType(), GameModifier::kTypeSlash);
        // The size is asserted, not just expected, because the next check indexes the list. A
        // wrong count therefore ends the whole test, and the cases after it do not run.
        ASSERT_EQ(modifier->GetColours().size(), c.colours);
        if (c.colours > 0)
        {
            EXPECT_EQ(modifier->GetColours()[0], c.first);
        }
        EXPECT_EQ(modifier->GetColourMode(), c.mode);
        EXPECT_EQ(modifier->GetTextureFile(), c.texture);
        EXPECT_EQ(modifier->GetSlashPowers(), c.powers);
    }
    // The 80 characters are more than the name may hold. Since ".tex" is added to a name without
    // it, as the third case shows, the exact size also checks that the limit covers the suffix.
    const std::string longName(80, 'x');
    EXPECT_EQ(LoadSlashMod("<slash_mod texture=\"" + longName + "\"/>")->GetTextureFile().size(),
              SlashModifier::kMaxTextureName);
}

class SlashModifierPlayTest : public PulpstrikeTest::SlashPlayTest
{
protected:
    // The item list must be in place before LoadItems reads it, and the blade has to be loaded
    // before it can be equipped. Every test thus starts with a red shop blade for a modifier to
    // cover.
    void SetUp() override
    {
        SlashPlayTest::SetUp();
        files.Put("xml/itemList.xml", R"(<itemManagerFile>
  <item name="blade_red" type="SLASH_MODIFIER" title="T"><slashModInfo><colour>200,0,0</colour></slashModInfo></item>
</itemManagerFile>)");
        ItemManager::GetInstance().LoadItems();
        ASSERT_TRUE(ItemManager::GetInstance().EquipItem(Vellum::HashStringNoCase("blade_red")));
    }
    // The item manager is a singleton, so the equipped blade would carry over into later tests
    // without this reset. It goes before the base class takes its own set-up down.
    void TearDown() override
    {
        ItemManager::GetInstance().Reset();
        SlashPlayTest::TearDown();
    }
    // The colour the blade's trail takes in a fresh stroke.
    Colour StrokeColour()
    {
        // Resetting first drops the previous stroke, so the colour returned is the look in force
        // now and not one left on an older trail.
        slash->Reset();
        Stroke({Vector3(-100.0f, 100.0f, 0.0f), Vector3(-50.0f, 100.0f, 0.0f)});
        UpdateSlash(0.01f);
        EndStroke();
        return slash->GetColour();
    }
};

TEST_F(SlashModifierPlayTest, TheLastStartedLookHoldsUntilEveryLookHasEndedThenTheShopBladeReturns)
{
    const Colour red(200, 0, 0, 255);
    const Colour green(0, 200, 0, 255);
    const Colour blue(0, 0, 200, 255);
    // This is the baseline: with no modifier applied the trail has the shop blade's colour, which
    // the later checks expect back.
    ASSERT_EQ(StrokeColour(), red);

    auto greenProto = LoadSlashMod("<slash_mod length=\"5\"><colour>0,200,0</colour></slash_mod>");
    auto blueProto = LoadSlashMod("<slash_mod length=\"5\"><colour>0,0,200</colour></slash_mod>");
    auto first = StartedClone(*greenProto);
    EXPECT_EQ(StrokeColour(), green);
    // The clones keep their own look: the prototype may go first.
    auto second = StartedClone(*blueProto);
    blueProto.reset();
    EXPECT_EQ(SlashModifier::GetAppliedCount(), 2);
    EXPECT_EQ(StrokeColour(), blue);
    second->Start(false, nullptr);
    EXPECT_EQ(SlashModifier::GetAppliedCount(), 2) << "a restart applies nothing again";

    // The count falls from 2 to 1 here, so a look still holds and blue stays. Only the next stop
    // brings it to 0 and lets the red blade return.
    first->Stop();
    EXPECT_EQ(StrokeColour(), blue) << "an older look ending changes nothing";
    second->Stop();
    EXPECT_EQ(SlashModifier::GetAppliedCount(), 0);
    EXPECT_EQ(StrokeColour(), red);
    second->Stop();
    EXPECT_EQ(SlashModifier::GetAppliedCount(), 0) << "a second stop counts nothing off";

    // Destroying an applied clone counts it off as its stop would.
    auto third = StartedClone(*greenProto);
    third.reset();
    EXPECT_EQ(SlashModifier::GetAppliedCount(), 0);
    EXPECT_EQ(StrokeColour(), red);
}

TEST_F(SlashModifierPlayTest, APowerOnlyModifierLeavesTheLookAndRaisesItsPowersWhileItRuns)
{
    PowerUpManager& manager = PowerUpManager::GetInstance();
    manager.Release();
    save.timer = 60.0f; // the game clock that caps the powers' time
    files.Put(PowerUpManager::kPowerUpListFile,
              "<powerInfoFile><power name=\"push\"><slash_mod length=\"1\"><slash_power type=\"PUSH_FRUIT\"/>"
              "<slash_power type=\"BOMB_HIT\"/></slash_mod></power></powerInfoFile>");
    manager.Load();
    ASSERT_NE(manager.ActivatePower(Vellum::HashStringNoCase("push"), Vector3(0.0f, 0.0f, 0.0f), nullptr), nullptr);
    // Three frames of 0.25 s use 0.75 s of the modifier's 1 s, so the flags must be up after each
    // of them.
    for (int frame = 0; frame < 3; ++frame)
    {
        manager.Update(0.25f);
        EXPECT_EQ(SlashEntity::s_slashModFlags, Vellum::u32(kSlashPushFruit | kSlashBombHit)) << frame;
    }
    EXPECT_EQ(StrokeColour(), Colour(200, 0, 0, 255));
    // This step takes the total to 1.25 s, past the end of the modifier. The short frame after it
    // is one in which nothing raises the flags any more.
    manager.Update(0.5f);
    manager.Update(0.1f);
    EXPECT_EQ(SlashEntity::s_slashModFlags, 0u) << "the powers end with the modifier";
    manager.Release();
}
} // namespace
