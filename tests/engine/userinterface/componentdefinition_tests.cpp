// Component templates: file lookup, base chains, property definitions and their rules, the walk, lookups,
// defaults through aliases, the registry, and damaged template files.
#include "engine/file/hostfilesystemfactory.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Gives each test a newly set up manager and a set of template files held by the fixture. The
// manager is a single shared instance, so it is reset on the way in and on the way out; otherwise
// templates cached by one test would be seen by the next.
class ComponentDefinitionTest : public ::testing::Test
{
protected:
    // The members are initialised before this body runs, so the manager pointer and the file set
    // are both ready when InitManager uses them.
    ComponentDefinitionTest() { InitManager(); }
    // A fresh manager; Init already reads the "Component" template (the scene root is one).
    void InitManager()
    {
        // Definitions are cached by type name, so the reset has to come first. One test calls
        // InitManager again after mounting more files and needs them read anew.
        VellumTest::ResetUIManager();
        UIProjectSettings settings;
        settings.rootPath = "UI"; // written in mixed case: template paths are lower-cased whole
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        // The default font is the second in the list, so a test can tell "the default font" from
        // "the first font".
        settings.fonts = {"a.ttf", "b.ttf"};
        settings.defaultFont = "b.ttf";
        // Takes what Init reports, so that it does not mix with the reports a test checks.
        ReportCapture quiet;
        ui->Init(settings, "~base");
    }
    // Runs before the members are destroyed, so the manager is reset while the files still exist.
    ~ComponentDefinitionTest() override { VellumTest::ResetUIManager(); }

    // Puts a template file in place. The file name must be passed in lower case, since that is how
    // the manager looks it up, while the base is a type name and keeps its letter case. An empty
    // base leaves the attribute out altogether.
    void Template(const std::string& lowerName, const std::string& body, const std::string& base = "")
    {
        files.Put("ui/components/" + lowerName + ".xml",
                  "<componentDefinition" + (base.empty() ? "" : " baseDefinition='" + base + "'") + ">" + body +
                      "</componentDefinition>");
    }
    // Lists the properties in the order the enumerator visits them, each as "property@owner", for
    // example "r1@Root", so that one comparison checks both the order and the owner.
    std::vector<std::string> Walk(const ComponentDefinition* definition)
    {
        std::vector<std::string> names;
        for (auto it = ComponentDefinition::Enumerator::Begin(definition); it != ComponentDefinition::Enumerator::End(); ++it)
        {
            // Current fills this in with the definition in the base chain that declared the
            // property, which may differ from the one the walk began at.
            const ComponentDefinition* owner = nullptr;
            const std::string name = it.Current(&owner)->GetName().c_str();
            names.push_back(name + "@" + owner->GetName().c_str());
        }
        return names;
    }

    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    VellumTest::UIDataFiles files;
};

TEST_F(ComponentDefinitionTest, LoadsTheLowerCasedFileOnceAndKeepsAMissingOneEmpty)
{
    Template("componentbutton", "<propertyDefinition name='a' type='int' default='3'/>");
    ReportCapture reports;
    ComponentDefinition* button = ui->GetComponentDefinition("ComponentButton");
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();
    EXPECT_TRUE(button->IsLoaded());
    // The template spells the property 'a', so this also shows that property names are matched
    // without regard to letter case.
    EXPECT_EQ(button->GetDefaultValue<int>("A"), 3);
    // The second request must return the same object, which shows that the definition is cached.
    EXPECT_EQ(ui->GetComponentDefinition("ComponentButton"), button);
    EXPECT_EQ(ui->FindComponentDefinition("ComponentButton"), button);

    // A missing file still yields a definition, not null, so callers can go on with an empty one.
    ComponentDefinition* missing = ui->GetComponentDefinition("ComponentGhost");
    EXPECT_TRUE(reports.HasMessage("Could not load component definition XML 'ComponentGhost', Full directory: "
                                   "'ui/components/componentghost.xml', File not found."));
    EXPECT_TRUE(reports.HasMessage("ComponentDefinition::ParseXml(node = NULL) cannot proceed."));
    // Taken after the first failed request. If the count stays the same through the second, the
    // missing file was not tried and reported again.
    const size_t panics = reports.Panics();
    EXPECT_EQ(ui->GetComponentDefinition("ComponentGhost"), missing);
    EXPECT_EQ(reports.Panics(), panics);
    EXPECT_TRUE(missing->IsLoaded());
    EXPECT_EQ(missing->GetPropertyDefinitionCount(), 0u);

    // A type name that is not a plain file name never becomes a path.
    ui->GetComponentDefinition("../secret");
    EXPECT_TRUE(reports.MessageContains("the type name is not a valid file name"));
}

TEST_F(ComponentDefinitionTest, RootTagsAreMatchedInAnyCaseAndOthersRefused)
{
    files.Put("ui/components/a.xml", "<COMPONENTDEFINITION><propertyDefinition name='x' type='int'/></COMPONENTDEFINITION>");
    files.Put("ui/components/b.xml", "<component><propertyDefinition name='x' type='int'/></component>");
    ReportCapture reports;
    EXPECT_EQ(ui->GetComponentDefinition("A")->GetPropertyDefinitionCount(), 1u);
    // The same property stands under a root tag that is refused, so none of the content is read.
    EXPECT_EQ(ui->GetComponentDefinition("B")->GetPropertyDefinitionCount(), 0u);
    EXPECT_TRUE(reports.HasMessage("Unrecognized component header root tag: 'component', skipped."));
}

TEST_F(ComponentDefinitionTest, BaseChainsLoadFirstAndTheWalkGoesDerivedFirstLastDeclaredFirst)
{
    Template("root", "<propertyDefinition name='r1' type='int'/><propertyDefinition name='r2' type='int'/>");
    Template("middle", "", "Root");
    // 'R1' differs from the base's 'r1' only in letter case, so it counts as a duplicate and is
    // refused. Leaf adds just 'l1'.
    Template("leaf", "<propertyDefinition name='l1' type='float'/><propertyDefinition name='R1' type='int'/>", "Middle");
    ReportCapture reports;
    const ComponentDefinition* leaf = ui->GetComponentDefinition("Leaf");
    // Leaf comes first with l1, Middle has nothing to give, and then Root gives its two from the
    // last declared to the first: r2, r1.
    EXPECT_EQ(Walk(leaf), (std::vector<std::string>{"l1@Leaf", "r2@Root", "r1@Root"}));
    EXPECT_TRUE(reports.HasMessage("Found duplicate propertyDefinition name 'R1'"));
    EXPECT_TRUE(leaf->IsOfType("Root") && leaf->IsOfType("Middle") && leaf->IsOfType("Leaf"));
    // Type names are compared exactly, unlike property names.
    EXPECT_FALSE(leaf->IsOfType("root"));
    EXPECT_STREQ(leaf->GetBaseDefinitionName().c_str(), "Middle");
    EXPECT_EQ(leaf->GetPropertyType("R2"), UIPropertyType::UIPT_int);
    EXPECT_EQ(leaf->GetPropertyType("nothing"), UIPropertyType::UIPT_Invalid);
    // The property exists but is an int. Asking for it as another type gives null, so callers must
    // know the type or ask GetPropertyType first.
    EXPECT_EQ(leaf->FindPropertyDefinition<float>("r1"), nullptr);
    EXPECT_NE(leaf->FindPropertyDefinition<int>("r1"), nullptr);

    Template("empty", "");
    const ComponentDefinition* empty = ui->GetComponentDefinition("Empty");
    // A definition with no properties anywhere in its chain starts at the end, so a loop over it
    // never enters its body.
    EXPECT_TRUE(ComponentDefinition::Enumerator::Begin(empty) == ComponentDefinition::Enumerator::End());
    ComponentDefinition::Enumerator end = ComponentDefinition::Enumerator::End();
    // Going past the end is reported and leaves the enumerator at the end.
    ++end;
    EXPECT_TRUE(reports.HasMessage("Trying to increment ComponentDefinition iterator that is at end"));
    EXPECT_TRUE(end == ComponentDefinition::Enumerator::End());
}

TEST_F(ComponentDefinitionTest, ABaseCycleIsReportedAndReadWithoutBase)
{
    // Ping names Pong as its base and Pong names Ping, so loading either one leads back to itself.
    Template("ping", "<propertyDefinition name='p' type='int'/>", "Pong");
    Template("pong", "<propertyDefinition name='q' type='int'/>", "Ping");
    Template("self", "", "Self");
    ReportCapture reports;
    const ComponentDefinition* ping = ui->GetComponentDefinition("Ping");
    EXPECT_TRUE(reports.MessageContains("which leads back to itself"));
    ASSERT_NE(ping->GetBaseDefinition(), nullptr);
    // Only the link that would close the circle is dropped: Ping keeps Pong as its base, and Pong
    // is left with none. The chain therefore ends, and walks along it do too.
    EXPECT_EQ(ping->GetBaseDefinition()->GetBaseDefinition(), nullptr);
    EXPECT_EQ(ui->GetComponentDefinition("Self")->GetBaseDefinition(), nullptr);
}

TEST_F(ComponentDefinitionTest, PropertyDefinitionsFollowTheirRules)
{
    // Each definition tries one rule. Twelve are declared, and the last four are to be refused.
    Template("t", "<propertyDefinition name='f1' type='float' default='0.5'><item>0.25</item><item>0.5</item></propertyDefinition>"
                  "<propertyDefinition name='f2' type='UIPT_float' default='0.50'><item>0.25</item><item>0.5</item></propertyDefinition>"
                  "<propertyDefinition name='f3' type='float' default='0.3'><item>0.25</item></propertyDefinition>"
                  "<PROPERTYDEFINITION name='s1' type='string'><item>small</item><item>large</item><item/></PROPERTYDEFINITION>"
                  "<propertyDefinition name='s2' type='string' default='x' dropDownSource='FontNames'/>"
                  "<propertyDefinition name='i1' type='int' dropDownSource='fontnames'><item>4</item></propertyDefinition>"
                  "<propertyDefinition name='c1' type='colour' category='Colour'><alias target='a.b.c'/><alias target='text'/><alias/></propertyDefinition>"
                  "<propertyDefinition name='n' type='int'/>"
                  "<propertyDefinition name='b' type='Bool'/><propertyDefinition name='Id' type='int'/>"
                  "<propertyDefinition type='int'/><propertyDefinition name='notype'/>");
    ReportCapture reports;
    const ComponentDefinition* t = ui->GetComponentDefinition("T");
    EXPECT_EQ(t->FindPropertyDefinition<float>("f1")->m_default, 0.5f);
    EXPECT_EQ(t->FindPropertyDefinition<float>("f2")->m_default, 0.5f) << "matched by value, not text";
    // 0.3 is not among the items, so the default falls back to the first item, 0.25.
    EXPECT_EQ(t->FindPropertyDefinition<float>("f3")->m_default, 0.25f);
    const auto* s1 = t->FindPropertyDefinition<AsciiString>("s1");
    // No default is written for s1, but a property with items takes the first one and counts as
    // having a default.
    EXPECT_TRUE(s1->m_hasDefault);
    EXPECT_STREQ(s1->m_default.c_str(), "small");
    // The third item is empty and is left out.
    EXPECT_EQ(s1->m_items.size(), 2u);
    const auto* s2 = t->FindPropertyDefinition<AsciiString>("s2");
    // 'x' is not a known font, so the default becomes the default font from the settings. The
    // first item would have been "a.ttf".
    EXPECT_STREQ(s2->m_default.c_str(), "b.ttf");
    EXPECT_EQ(s2->m_items.size(), 2u);
    EXPECT_TRUE(reports.HasMessage("Property 's2' retrieving available font names for dropDownSource"));
    EXPECT_TRUE(reports.HasMessage("Cannot use fontnames dropDownSource for a non-string property i1<UIPT_int>"));
    // Only the font source is refused for an int. The property stays, with its own item 4 as the
    // list and the default.
    EXPECT_EQ(t->FindPropertyDefinition<int>("i1")->m_default, 4);
    const auto* c1 = t->FindPropertyDefinition<Colour>("c1");
    ASSERT_EQ(c1->m_aliases.size(), 2u);
    // The target is split at its last dot: "a.b.c" becomes the child path "a.b" and the property
    // "c".
    EXPECT_STREQ(c1->m_aliases[0].m_childId.c_str(), "a.b");
    EXPECT_STREQ(c1->m_aliases[0].m_propertyName.c_str(), "c");
    // "text" has no dot, so the child path is empty and the whole target is the property name.
    EXPECT_STREQ(c1->m_aliases[1].m_childId.c_str(), "");
    EXPECT_STREQ(c1->m_category.c_str(), "Colour");
    EXPECT_TRUE(reports.HasMessage("propertyDefinition 'c1', alias target missing, skipped."));
    // With neither a default nor items, the property is kept and marked as having no default.
    EXPECT_FALSE(t->FindPropertyDefinition<int>("n")->m_hasDefault);
    EXPECT_TRUE(reports.HasMessage("Property type b not determined. Skipping."));
    // The name is reserved in any letter case: it is written 'Id' in the template and reported as
    // 'id'.
    EXPECT_TRUE(reports.HasMessage("propertyDefinition name='id', skipped."));
    EXPECT_TRUE(reports.HasMessage("propertyDefinition name missing, skipped."));
    EXPECT_TRUE(reports.HasMessage("propertyDefinition 'notype' has no type"));
    // The eight kept are f1, f2, f3, s1, s2, i1, c1 and n. The ones refused are b, Id, the one
    // without a name and the one without a type.
    EXPECT_EQ(t->GetPropertyDefinitionCount(), 8u);
}

TEST_F(ComponentDefinitionTest, DefaultsResolveThroughAliasesIntoChildTemplates)
{
    // The templates are nested: a Card holds a Panel, which holds a Label. Values are declared at
    // the bottom and asked for at the top.
    Template("label", "<propertyDefinition name='text' type='string' default='deep'/>"
                      "<propertyDefinition name='size' type='float'/>");
    Template("panel", "<propertyDefinition name='caption' type='string'><alias target='label.text'/></propertyDefinition>"
                      "<component type='Label' Id='label'/>");
    // The first alias of 'title' names a child that does not exist and the second names no child
    // at all. Both must be passed over so that the third can answer.
    Template("card", "<propertyDefinition name='title' type='string'><alias target='nobody.text'/><alias target='x'/>"
                     "<alias target='panel.caption'/></propertyDefinition>"
                     "<propertyDefinition name='own' type='string' default='mine'><alias target='panel.caption'/></propertyDefinition>"
                     "<propertyDefinition name='size' type='float'><alias target='panel.label.size'/></propertyDefinition>"
                     "<propertyDefinition name='loop' type='int'><alias target='twin.loop'/></propertyDefinition>"
                     "<component type='Panel' Id='panel'/><component type='Card' Id='twin'/>");
    ReportCapture reports;
    const ComponentDefinition* card = ui->GetComponentDefinition("Card");
    bool found = false;
    // The lookup goes from title to panel.caption and on to label.text, whose default is 'deep'.
    // The steps between have no default of their own.
    EXPECT_STREQ(card->GetDefaultValue<AsciiString>("TITLE", found).c_str(), "deep");
    EXPECT_TRUE(found);
    // A property's own default wins, so its alias is not followed to 'deep'.
    EXPECT_STREQ(card->GetDefaultValue<AsciiString>("own", found).c_str(), "mine");
    // The alias does reach a property of the right type, but that one has no default either. The
    // result is then a zero value with found set to false, and only the flag tells it from a real
    // default of 0.
    EXPECT_EQ(card->GetDefaultValue<float>("size", found), 0.0f);
    EXPECT_FALSE(found);
    // The child 'twin' is itself a Card, so its 'loop' leads to the same definition and the same
    // alias again.
    EXPECT_EQ(card->GetDefaultValue<int>("loop", found), 0) << "an alias cycle ends";
    EXPECT_FALSE(found);
    // Cleared so that the message checked below can only come from the lookup that follows.
    reports.Clear();
    // 'title' is a string, so asking for it as an int is treated as not finding it, and the
    // aliases give no value.
    EXPECT_EQ(card->GetDefaultValue<int>("title", found), 0);
    EXPECT_FALSE(found);
    EXPECT_TRUE(reports.HasMessage("Property definition 'title' not found"));

    // Setting a default through a derived type changes the base's definition.
    ui->SetComponentTypeProperty("Panel", "caption", "set");
    // The caption now has a default of its own, so the path from title stops there and no longer
    // reaches 'deep'.
    EXPECT_STREQ(card->GetDefaultValue<AsciiString>("title").c_str(), "set");
    // The property exists as a string. Setting it as a float is refused with a report.
    ui->SetComponentTypeProperty<float>("Card", "title", 1.0f);
    EXPECT_TRUE(reports.HasMessage("Property definition title not found."));
    ui->SetComponentTypeProperty("Card", "nothing", "1");
    EXPECT_TRUE(reports.HasMessage("Component type Card does not have the property nothing."));
}

TEST_F(ComponentDefinitionTest, ChildrenAndPrefabsAreFoundByIdPath)
{
    Template("base", "<component type='Base2' Id='inherited'/>");
    Template("base2", "");
    Template("box", "<component type='Base2' Id='panel'><component type='Base2' Id='label'/></component>"
                    "<editorPrefabs><component type='Base2' Id='prefab'/><propertyDefinition name='x' type='int'/></editorPrefabs>",
             "Base");
    ReportCapture reports;
    const ComponentDefinition* box = ui->GetComponentDefinition("Box");
    // Only the template's own top level is listed. The nested 'label' and the base's 'inherited'
    // are not in it, though an id path reaches both.
    ASSERT_EQ(box->GetChildren().size(), 1u);
    // The flag reads true for an ordinary child of the template and false for an entry under
    // editorPrefabs.
    EXPECT_TRUE(box->GetChildren()[0]->IsPrefab());
    ASSERT_EQ(box->GetEditorPrefabs().size(), 1u);
    EXPECT_FALSE(box->GetEditorPrefabs()[0]->IsPrefab());
    // The property definition inside editorPrefabs is not taken as one of the template's
    // properties.
    EXPECT_EQ(box->GetPropertyDefinitionCount(), 0u);
    EXPECT_STREQ(box->GetLoadedData("panel.label")->GetId().c_str(), "label");
    // A leading dot is ignored and ids are matched in any letter case, so both paths lead to the
    // same object.
    EXPECT_EQ(box->GetLoadedData(".PANEL.label"), box->GetLoadedData("panel.label"));
    // Box has no such child itself; the search goes on into its base.
    EXPECT_NE(box->GetLoadedData("inherited"), nullptr);
    EXPECT_EQ(box->GetLoadedData("nowhere"), nullptr);
    EXPECT_TRUE(reports.HasMessage("Could not find LoadedData for \"nowhere\"."));
}

TEST_F(ComponentDefinitionTest, TheExampleTemplatesLoad)
{
    // The files are mounted before the manager is set up again. The fixture's constructor has
    // already read the "Component" template, and that cached copy would otherwise remain in use.
    FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(nullptr, true), HashStringNoCase("uidemo"), 1);
    InitManager();
    ReportCapture reports;
    const ComponentDefinition* button = ui->GetComponentDefinition("ComponentButton");
    // Dropped as soon as the template is loaded, so the mount does not stay behind for other
    // tests.
    FileSystemManager::GetInstance()->Unmount(HashStringNoCase("uidemo"));
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();
    // Defaults come through the base chain (window, texture, component) and through the aliases.
    EXPECT_TRUE(button->IsOfType("ComponentWindow") && button->IsOfType("ComponentTexture"));
    // This name comes from the settings in InitManager, where it is the default font.
    EXPECT_STREQ(button->GetDefaultValue<AsciiString>("fontName").c_str(), "b.ttf");
    EXPECT_EQ(button->GetDefaultValue<Vector2>("size"), Vector2(100, 100));
    EXPECT_TRUE(button->GetDefaultValue<bool>("drawninepatch"));
    EXPECT_FALSE(button->GetDefaultValue<bool>("inputEnabled")); // the visual's
    EXPECT_EQ(button->GetDefaultValue<Colour>("PressedStateColour"), Colour(127, 127, 127, 255));
}

TEST_F(ComponentDefinitionTest, DamagedTemplatesAreReadInPartWithoutCrashing)
{
    // A valid template that uses a base, items, an alias, a font source, a nested property, a
    // child and a prefab, so that damage can land in the reading of each.
    const std::string good =
        "<componentDefinition baseDefinition='Base2'><propertyDefinition name='a' type='float' default='1'>"
        "<item>1</item><item>2</item><alias target='c.a'/></propertyDefinition><propertyDefinition name='s' "
        "type='string' dropDownSource='fontnames'/><component type='Base2' Id='c'><property name='id' value='c'/>"
        "</component><editorPrefabs><component type='Base2' Id='p'/></editorPrefabs></componentDefinition>";
    Template("base2", "<propertyDefinition name='b' type='int' default='2'/>");
    ReportCapture reports;
    int index = 0;
    for (const std::string& damaged : VellumTest::DamagedCopies(good, 150, 250))
    {
        // Each copy gets a new type name. With a reused name the cache would return the first copy
        // and the others would never be read.
        const std::string name = "damaged" + std::to_string(index++);
        files.Put("ui/components/" + name + ".xml", damaged);
        const ComponentDefinition* definition = ui->GetComponentDefinition(name.c_str());
        // However little could be read, the definition must exist and count as loaded.
        EXPECT_TRUE(definition->IsLoaded());
        bool found = false;
        // The result is not checked, since it depends on what survived. The call only has to
        // return while following a default or an alias that may be cut short.
        definition->GetDefaultValue<float>("a", found);
    }
}
} // namespace
