// The component node: built-in properties and events, change stamps, direct deletion, properties by name
// and type, whole-component passes, type records and casts, the tree and its paths.
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentdefinition.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UIComponentTest;

namespace
{
// Joins every property as "name=value " in index order, so one string comparison checks the count,
// order, names and text forms together. A space follows each pair, the last one included, which is
// why the expected text ends in a space.
std::string Names(const Component* component)
{
    std::string names;
    for (u32 i = 0; i < component->GetPropertyCount(); ++i)
    {
        const UIPropertyMapEntryGeneric* entry = component->GetPropertyByIndex(i);
        names += std::string(entry->GetName().c_str()) + "=" + entry->ToString().c_str() + " ";
    }
    return names;
}
} // namespace

TEST_F(UIComponentTest, AFreshComponentHasItsSevenPropertiesAndSixteenEvents)
{
    Component* c = Add(nullptr, "c");
    EXPECT_EQ(Names(c), "enabled=True inputEnabled=False layerName= layer=-1 layerOffset=0 updateMask=-1 "
                        "animationUpdateMask=-1 ");
    EXPECT_EQ(c->GetEventCount(), 16u);
    // The lookup ignores case and returns the address of the component's own event member, so
    // callers work on the real event and not on a copy.
    EXPECT_EQ(c->GetEvent("onTOUCHupevent"), &c->m_onTouchUpEvent);
    EXPECT_EQ(c->GetEvent("OnNothing"), nullptr);
    EXPECT_TRUE(c->IsEnabled());
    EXPECT_FALSE(c->IsInputEnabled());
    EXPECT_STREQ(c->GetTypeInfo()->GetName().c_str(), "Component");
    Delete(c);
}

// Stamp 1 is special: it is where the counter restarts, and it counts as changed even against an
// equal stamp. A reader that last saw 1 before a wrap therefore still refreshes when it meets 1
// again.
TEST(ComponentStamps, AdvanceWrapsPastOneAndOneAlwaysCountsAsChanged)
{
    // 0xFFFFFFFE goes straight to 1, so advancing it yields neither 0xFFFFFFFF nor 0. Those two
    // values also lead to 1 if a stamp starts there.
    const struct
    {
        u32 from, to;
    } advances[] = {{0xFFFFFFFEu, 1}, {1, 2}, {2, 3}, {0, 1}, {0xFFFFFFFFu, 1}};
    for (const auto& row : advances)
    {
        u32 stamp = row.from;
        Component::AdvanceStamp(stamp);
        EXPECT_EQ(stamp, row.to) << row.from;
    }
    EXPECT_FALSE(Component::StampChanged(5, 5));
    EXPECT_TRUE(Component::StampChanged(1, 1));
    EXPECT_TRUE(Component::StampChanged(5, 6));
}

// The child is destroyed while still linked to its parent. The report alone is not enough: the
// parent must also drop its pointer, or deleting the parent afterwards would reach freed memory.
TEST_F(UIComponentTest, DeletingDirectlyIsReportedAndStillTidiesUp)
{
    Component* parent = Add(nullptr, "parent");
    Component* child = Add(parent, "child");
    ReportCapture reports;
    delete child;
    EXPECT_TRUE(reports.HasCondition("FineToDeleteComponent"));
    EXPECT_EQ(parent->GetFirstChild(), nullptr);
    Delete(parent);
}

TEST_F(UIComponentTest, PropertiesByNameFollowTheTypeOrderAndTheDefinition)
{
    // The definition has to be in place before a component is created from "Panel", since that is
    // where alpha and its float type come from.
    files.Put("ui/components/panel.xml",
              "<componentDefinition baseDefinition='Component'>"
              "<propertyDefinition name='alpha' type='float'/></componentDefinition>");
    Component* c = Add(nullptr, "c", "Panel");
    Component* plain = Add(nullptr, "plain");
    plain->AddProperty<int>("both", 1);
    plain->AddProperty<float>("both", 2.0f);
    // The same name may exist once per type. A lookup without a type has to pick one, and float
    // comes before int even though the int was added first.
    EXPECT_EQ(plain->GetPropertyType("both"), UIPropertyType::UIPT_float);
    // A typed write touches only the map of its own type: the int becomes 3 while the float stays
    // 2.
    plain->SetProperty<int>("both", 3);
    EXPECT_EQ(plain->GetProperty<float>("both").GetValue(), 2.0f);
    EXPECT_EQ(plain->GetProperty<int>("BOTH").GetValue(), 3);
    // Adding a name that its type already holds returns the existing entry and ignores the new
    // value, so 9 is dropped and 2 remains.
    EXPECT_EQ(plain->AddProperty<float>("both", 9.0f)->GetValue(), 2.0f);
    EXPECT_FALSE(plain->GetPropertyIfPresent<AsciiString>("nope").GetEntry());
    EXPECT_FALSE(plain->HasProperty<AsciiString>("nope"));

    // The definition's type wins even when only another map holds the name.
    c->GetPropertyMap<float>();
    EXPECT_TRUE(c->HasProperty("alpha"));
    EXPECT_EQ(c->GetPropertyType("ALPHA"), UIPropertyType::UIPT_float);
    {
        ReportCapture reports;
        // The id has no entry in the property maps, so no type can be resolved for it. The result
        // is null plus a report about the invalid type.
        EXPECT_EQ(c->GetPropertyEntry("id"), nullptr);
        EXPECT_TRUE(reports.HasMessage("Unknown type UIPT_Invalid"));
        // A failed typed lookup still returns a handle. Its entry is null, so test GetEntry before
        // using the value.
        EXPECT_EQ(c->GetProperty<int>("missing").GetEntry(), nullptr);
        EXPECT_TRUE(
            reports.HasMessage("Could not find property missing, type UIPT_int, in component Component"));
    }
    Delete(c);
    Delete(plain);
}

// All three ways of writing a property refuse the exact name "id". The check is case-sensitive,
// unlike property lookup, which is why "ID" below is accepted.
TEST_F(UIComponentTest, TheIdIsNeverAGenericProperty)
{
    Component* c = Add(nullptr, "c");
    ReportCapture reports;
    EXPECT_EQ(c->AddProperty<AsciiString>("id", "x"), nullptr);
    c->SetOrAddProperty<AsciiString>("id", "x");
    c->SetPropertyFromString(UIPropertyType::UIPT_string, "id", "x");
    EXPECT_FALSE(c->HasProperty("id"));
    EXPECT_TRUE(reports.HasMessage("id is no longer a generic property, use GetId"));
    // "ID" is an ordinary name.
    c->SetOrAddProperty<AsciiString>("ID", "x");
    EXPECT_TRUE(c->HasProperty<AsciiString>("ID"));
    Delete(c);
}

TEST_F(UIComponentTest, SetPropertyFromStringAddsButNeverBesideAnotherType)
{
    Component* c = Add(nullptr, "c");
    const struct
    {
        const char* text;
        bool value;
    } bools[] = {{"TRUE", true}, {"true", true}, {"yes", false}, {"1", false}, {"", false}};
    // The first pass adds the flag and later passes overwrite it. Only the word "true", in either
    // case, gives true; other text, even "1", quietly becomes false.
    for (const auto& row : bools)
    {
        c->SetPropertyFromString(UIPropertyType::UIPT_bool, "flag", row.text);
        EXPECT_EQ(c->GetProperty<bool>("flag").GetValue(), row.value) << row.text;
    }
    c->SetPropertyFromString(UIPropertyType::UIPT_float, "speed", "2.5");
    EXPECT_EQ(c->GetProperty<float>("speed").GetValue(), 2.5f);

    ReportCapture reports;
    // "speed" already exists as a float, so the int is refused with one assertion. AddProperty is
    // looser and lets both types share a name.
    c->SetPropertyFromString(UIPropertyType::UIPT_int, "speed", "3");
    EXPECT_FALSE(c->HasProperty<int>("speed"));
    EXPECT_EQ(reports.Assertions(), 1u);
    c->SetPropertyFromString(9, "speed", "3");
    EXPECT_TRUE(reports.HasMessage("Unknown type UIPT_Invalid"));
    Delete(c);
}

// FinishLoading records the values that Reset restores. Here n goes 1, 2, is recorded as 2, then
// becomes 5 and returns to 2. The layer was untouched before the recording, so it returns to its
// default of -1.
TEST_F(UIComponentTest, ResetReturnsToTheValuesAtFinishLoadingAndCopyAddsMissingProperties)
{
    Component* c = Add(nullptr, "c");
    c->AddProperty<int>("n", 1);
    c->SetProperty<int>("n", 2); // before loading finishes: becomes the loaded value
    c->FinishLoading();
    c->SetProperty<int>("n", 5);
    c->SetLayer(4);
    c->Reset();
    EXPECT_EQ(c->GetProperty<int>("n").GetValue(), 2);
    EXPECT_EQ(c->GetLayer(), -1);

    Component* target = Add(nullptr, "target");
    target->AddProperty<float>("n", 7.0f);
    target->AddProperty<AsciiString>("own", "kept");
    c->AddProperty<AsciiString>("extra", "e");
    // Copying matches on name and type together, adds what the target lacks and leaves the
    // target's other properties alone.
    c->CopyAllPropertyValuesTo(target);
    EXPECT_EQ(target->GetProperty<int>("n").GetValue(), 2); // a new int beside the float
    EXPECT_EQ(target->GetProperty<float>("n").GetValue(), 7.0f);
    EXPECT_STREQ(target->GetProperty<AsciiString>("own").GetValue().c_str(), "kept");
    // New entries go to the end of the map: layerName is at 0, own at 1, and the copied extra at
    // 2.
    EXPECT_EQ(target->GetPropertyMap<AsciiString>().GetEntry(2)->GetName(), AsciiString("extra"));
    Delete(c);
    Delete(target);
}

TEST(ComponentType, IsAWalksParentsByIdAndThePoolHasFixedAndCountedIds)
{
    const ComponentType component("Component", UICT_Component, nullptr);
    const ComponentType visual("ComponentVisual", UICT_ComponentVisual, &component);
    const ComponentType texture("ComponentTexture", UICT_ComponentTexture, &visual);
    const ComponentType sprite("ComponentSprite", UICT_ComponentSprite, &texture);
    const ComponentType text("ComponentText", UICT_ComponentText, &visual);
    // Shares the texture's id but has another name and parent, to show that IsA compares ids along
    // the parent chain.
    const ComponentType impostor("Other", UICT_ComponentTexture, &component);
    EXPECT_TRUE(sprite.IsA(texture));
    EXPECT_TRUE(sprite.IsA(visual));
    EXPECT_TRUE(sprite.IsA(component));
    EXPECT_TRUE(sprite.IsA(sprite));
    EXPECT_FALSE(sprite.IsA(text));
    EXPECT_TRUE(impostor.IsA(texture)); // ids, not records, decide

    // These names have reserved ids, so asking for them does not depend on the order of
    // allocation.
    EXPECT_EQ(ComponentType::CustomTypeIdFor("ComponentBackgroundControl"), 28u);
    EXPECT_EQ(ComponentType::CustomTypeIdFor("ComponentTrigger"), 35u);
    EXPECT_EQ(ComponentType::CustomTypeIdFor("ComponentSwipiePage"), 36u);
    // The counter is shared by the whole process, so only a lower bound holds: earlier code may
    // already have taken ids above the reserved ones.
    EXPECT_GE(ComponentType::AllocateCustomTypeId(), 37u);

    // A local pool is used up here so that the shared one stays usable for other tests.
    ComponentTypeIdPool pool(UICT_CustomPool_Min);
    for (int i = 0; i < 1025; ++i)
    {
        pool.Allocate();
    }
    EXPECT_EQ(pool.Peek(), 1053u);
    ReportCapture reports;
    // The capture starts after the loop, so the message must come from this call. An exhausted
    // pool reports and still returns an id, the one Peek just showed, rather than failing.
    EXPECT_EQ(pool.Allocate(), 1053u);
    EXPECT_TRUE(reports.HasMessage("Out of custom type id's."));
}

TEST_F(UIComponentTest, CastsFollowTheTypeRecords)
{
    Component* plain = Add(nullptr, "plain");
    Component* visual = Add(plain, "visual", "ComponentVisual");
    EXPECT_EQ(visual->Cast<ComponentVisual>(), visual);
    EXPECT_TRUE(visual->IsA<Component>());
    EXPECT_EQ(plain->Cast<ComponentVisual>(), nullptr);
    EXPECT_EQ(plain->GetComponent<ComponentVisual>("visual"), visual);
    // The path does resolve, to plain, but plain is not a visual, so the cast gives null. The
    // caller cannot tell this from the next case, where nothing is found.
    EXPECT_EQ(visual->GetComponent<ComponentVisual>("^"), nullptr);
    EXPECT_EQ(plain->GetComponent<ComponentVisual>("none"), nullptr);
    Delete(plain);
}

class ComponentPathTest : public UIComponentTest
{
protected:
    // Builds two screens under the root. The order of the Add calls matters: a comes before c, so
    // a pre-order search meets the X under a.b before the shallower X under c.
    ComponentPathTest()
    {
        Component* root = ui->GetRoot();
        screen = Add(root, "menu");
        Component* buttons = Add(screen, "buttons");
        play = Add(buttons, "play");
        Add(screen, "title");
        Component* a = Add(screen, "a");
        Component* b = Add(a, "b");
        deepX = Add(b, "X");
        Component* c = Add(screen, "c");
        Add(c, "X");
        // Add returns the new child, so the nested calls build a chain downwards and deep ends up
        // as l3, three levels below play.
        deep = Add(Add(Add(play, "l1"), "l2"), "l3");
        other = Add(Add(root, "other"), "o");
    }
    Component* screen;
    Component* play;
    Component* deepX;
    Component* deep;
    // Points at o, the child of the second screen, and not at the screen named "other".
    Component* other;
};

TEST_F(ComponentPathTest, PathsResolveByTheirSyntax)
{
    // Each "^" climbs one parent, "^name" climbs to the ancestor with that id, "@" searches the
    // descendants and ":" goes to the enclosing screen. From play, "^^.title" climbs to buttons,
    // then menu, then descends to title. An empty segment makes the whole path fail.
    const struct
    {
        const char* from;
        const char* path;
        const char* found; // path from the root, or "" for null
    } rows[] = {
        {".menu", "buttons.play", ".menu.buttons.play"},
        {".menu", ".BUTTONS.Play", ".menu.buttons.play"},
        {".menu.buttons.play", "^.play", ".menu.buttons.play"},
        {".menu.buttons.play", "^^", ".menu"},
        {".menu.buttons.play", "^^.title", ".menu.title"},
        {".menu.buttons.play", "^menu.title", ".menu.title"},
        {".menu.buttons.play", "^play", ""}, // the ancestor search starts with the parent
        {".menu", "@X", ".menu.a.b.X"},      // pre-order, not breadth-first
        {".menu", "@play", ".menu.buttons.play"},
        {".menu.buttons.play.l1.l2.l3", ":.title", ".menu.title"},
        {".menu.buttons.play.l1.l2.l3", ":", ".menu"},
        {".menu", "buttons..play", ""},
        {".menu", "buttons.", ""},
        {".menu", "nothing", ""},
    };
    for (const auto& row : rows)
    {
        Component* start = ui->GetComponent(row.from);
        ASSERT_NE(start, nullptr) << row.from;
        Component* found = start->GetComponent(row.path);
        EXPECT_STREQ(found != nullptr ? found->GetPathFromRoot().c_str() : "", row.found) << row.path;
    }
    EXPECT_EQ(ui->FindComponentAnywhere("l3"), deep);
    EXPECT_EQ(ui->GetComponent("play"), nullptr); // a plain path names screens only
    ReportCapture reports;
    // Climbing from a screen to the root still returns the root, but raises an assertion. The
    // exact count is checked before the calls below add reports of their own.
    EXPECT_EQ(screen->GetComponent("^"), ui->GetRoot());
    EXPECT_EQ(reports.Assertions(), 1u);
    EXPECT_EQ(screen->GetComponent(""), nullptr);
    EXPECT_TRUE(reports.HasMessage("GetComponent supplied with an empty string. Ignored."));
    EXPECT_EQ(ui->GetRequiredComponent("menu.nope"), nullptr);
    EXPECT_TRUE(reports.HasMessage("Sorry, could not find required UI component 'menu.nope'."));
}

TEST_F(ComponentPathTest, RelativePathsClimbAndDescend)
{
    Component* buttons = play->GetParent();
    EXPECT_STREQ(play->GetRelativePath(screen).c_str(), "^^");
    EXPECT_STREQ(screen->GetRelativePath(play).c_str(), ".buttons.play");
    EXPECT_STREQ(play->GetRelativePath(play).c_str(), "");
    // Six climbs lead from l3 through l2, l1, play, buttons and menu to the root, the nearest
    // common ancestor; the path then descends to o.
    EXPECT_STREQ(deep->GetRelativePath(other).c_str(), "^^^^^^.other.o");
    EXPECT_EQ(deep->GetComponent(deep->GetRelativePath(other)), other);
    EXPECT_EQ(other->GetComponent(other->GetRelativePath(deepX)), deepX);
    Component* loose = Add(nullptr, "loose");
    // Without a common ancestor the path is empty, the same result as for a component's path to
    // itself, so an empty string alone does not tell them apart.
    EXPECT_STREQ(loose->GetRelativePath(play).c_str(), "");
    Delete(loose);
    // No depth limit: a chain of 40.
    Component* at = buttons;
    for (int i = 0; i < 40; ++i)
    {
        at = Add(at, "n");
    }
    // Forty climbs reach buttons and one step down finds play. The way back is one climb and forty
    // steps through children that are all named "n".
    EXPECT_EQ(at->GetComponent(at->GetRelativePath(play)), play);
    EXPECT_EQ(play->GetComponent(play->GetRelativePath(at)), at);
}

TEST_F(ComponentPathTest, RenamingRefreshesCachedPathsAndRespectsPermissions)
{
    screen->SetId("main");
    EXPECT_STREQ(screen->GetPathFromRoot().c_str(), ".main");
    // The renamed component is an ancestor, so its descendants' paths must change as well as its
    // own.
    EXPECT_STREQ(play->GetPathFromRoot().c_str(), ".main.buttons.play");
    play->SetCanRename(false);
    ReportCapture reports;
    // The comparison with the current id comes before the permission check.
    play->SetId("play"); // the same id: nothing, not even the refusal
    EXPECT_EQ(reports.Logs(), 0u);
    play->SetId("start");
    EXPECT_TRUE(reports.HasMessage("The component Component{\"play\"} refuses permission to rename."));
    EXPECT_STREQ(play->GetId().c_str(), "play");
    // A taken name gets a number appended, starting at 0; a free name comes back unchanged.
    EXPECT_STREQ(screen->MakeUniqueChildPath("buttons").c_str(), "buttons0");
    EXPECT_STREQ(screen->MakeUniqueChildPath("fresh").c_str(), "fresh");
}

TEST_F(ComponentPathTest, AddChildInsertsReportsDuplicatesAndKeepsCaseTwins)
{
    Component* parent = play->GetParent();
    // Buttons holds only play at first. Inserting at 0 gives first, play; index 10 lies past the
    // end, so late lands at 2. Without an index the child is appended and the result is -1, not
    // its position.
    EXPECT_EQ(parent->AddChild(Add(nullptr, "first"), 0), 0);
    EXPECT_EQ(parent->AddChild(Add(nullptr, "late"), 10), 2);
    EXPECT_EQ(parent->AddChild(Add(nullptr, "last")), -1);
    Component* twin = Add(parent, "PLAY");
    EXPECT_EQ(parent->FindChild("play"), play);
    EXPECT_EQ(screen->GetComponent("buttons.PLAY"), play); // the first in sibling order
    ReportCapture reports;
    parent->AddChild(Add(nullptr, "play"));
    EXPECT_TRUE(reports.HasMessage("duplicate child component name!! 'play'"));
    parent->AddChild(Add(nullptr, ""));
    EXPECT_TRUE(reports.HasMessage("make sure you set a component's id before adding it to the tree!"));
    // The twin follows first, play, late and last, so its index is 4, and the two later additions
    // have not moved it.
    EXPECT_EQ(twin->GetIndexInParent(), 4);
}
