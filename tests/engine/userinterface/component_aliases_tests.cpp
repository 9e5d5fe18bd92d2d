// Property aliasing: composites publish their built-in children's properties, writes go both ways, clones
// and animations keep going through the wiring, and refused aliases are reported without harm.
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uianimation.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UIComponentTest;

namespace
{
std::string Text(Component* c, const char* name = "text")
{
    return c->GetProperty<AsciiString>(name).GetValue().c_str();
}

// Counts the property-changed notifications a component raises for one property.
struct ChangeCounter
{
    const char* name;
    int count = 0;
    void Watch(Component* c) { c->m_onPropertyChangedEvent.Add(this, &ChangeCounter::OnChanged); }
    void OnChanged(Component*, const UIPropertyMapEntryGeneric* entry, bool&)
    {
        count += entry->GetName().EqualsNoCase(name) ? 1 : 0;
    }
};

class ExampleButtonAliasTest : public UIComponentTest
{
protected:
    ExampleButtonAliasTest()
    {
        // The example templates in the data folder, read through a host mount made before Init.
        FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(nullptr, true),
                                                HashStringNoCase("uidemo"), 1);
        VellumTest::ResetUIManager();
        UIProjectSettings settings;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.primarySku = "~base";
        ReportCapture quiet;
        ui->Init(settings, "~base");
    }
    ~ExampleButtonAliasTest() override
    {
        FileSystemManager::GetInstance()->Unmount(HashStringNoCase("uidemo"));
    }
};

// Templates written by the test: "Tag" is a leaf with a text of its own, the others wire to it.
class AliasTemplateTest : public UIComponentTest
{
protected:
    void Template(const std::string& lowerName, const std::string& body)
    {
        files.Put("ui/components/" + lowerName + ".xml",
                  "<componentDefinition baseDefinition='Component'>" + body + "</componentDefinition>");
    }
    AliasTemplateTest()
    {
        Template("tag", "<propertyDefinition name='text' type='string' default='tagged'/>"
                        "<propertyDefinition name='count' type='int' default='4'/>");
    }
};
} // namespace

TEST_F(ExampleButtonAliasTest, ButtonTextIsItsLabelsTextBothWaysAndThroughAnimationsAndClones)
{
    ReportCapture reports;
    Component* button = ui->CreateComponent("ComponentButton");
    ASSERT_NE(button, nullptr);
    Component* label = button->GetComponent("btnText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();

    ChangeCounter labelChanges{"text"};
    labelChanges.Watch(label);
    button->SetProperty<AsciiString>("text", "Play");
    EXPECT_EQ(Text(label), "Play");
    EXPECT_EQ(labelChanges.count, 1);
    label->SetProperty<AsciiString>("text", "Quit");
    EXPECT_EQ(Text(button), "Quit");
    EXPECT_EQ(labelChanges.count, 2);
    // A handle to the label's entry reads the owner's value too.
    const UIPropertyRef<AsciiString> handle = label->GetProperty<AsciiString>("text");
    button->SetProperty<AsciiString>("fontName", "Serif");
    EXPECT_EQ(Text(label, "fontName"), "Serif");

    // An animation of the button drives the label through the alias.
    UIAnimation* show = button->AddAnimation("show", 0, "");
    show->AddKeyframe<AsciiString>("text", 0, "Ready", UIAnimationLerp::Linear);
    show->AddKeyframe<AsciiString>("text", 500, "Go", UIAnimationLerp::Linear);
    button->PlayAnimation("show", 0, false);
    EXPECT_EQ(std::string(handle.GetValue().c_str()), "Ready");
    button->UpdateAnimations(0.5f);
    EXPECT_EQ(Text(label), "Go");

    // A clone wires its own label to itself, never to the original.
    Component* copy = button->Clone();
    ASSERT_NE(copy, nullptr);
    Component* copyLabel = copy->GetComponent("btnText");
    EXPECT_EQ(Text(copyLabel), "Go");
    copy->SetProperty<AsciiString>("text", "Copy");
    EXPECT_EQ(Text(copyLabel), "Copy");
    EXPECT_EQ(Text(label), "Go");
    copyLabel->SetProperty<AsciiString>("text", "Back");
    EXPECT_EQ(Text(copy), "Back");
    EXPECT_EQ(Text(button), "Go");
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();
    Delete(copy);
    Delete(button);
}

TEST_F(ExampleButtonAliasTest, InstantiatedButtonsShowTheirLoadedTextOnTheLabelAndResetIt)
{
    ComponentInstantiationDefinition* definition = ComponentInstantiationDefinition::Create();
    definition->SetType("ComponentButton");
    definition->SetId("ok");
    definition->GetPropertyValues().Get<AsciiString>("text").SetSkuValue("OK", "~default");
    Component* ok = ui->InstantiateComponent(nullptr, definition);
    ASSERT_NE(ok, nullptr);
    ok->FinishLoading();
    Component* label = ok->GetComponent("btnText");
    EXPECT_EQ(Text(label), "OK");
    label->SetProperty<AsciiString>("text", "Cancel");
    ok->Reset();
    EXPECT_EQ(Text(ok), "OK");
    EXPECT_EQ(Text(label), "OK");
    Delete(ok);
}

TEST_F(AliasTemplateTest, DefaultsWinAtCreationAndClonesKeepTheValuesTheyWereGiven)
{
    // "text" declares a default, "count" does not: the child's own value survives the wiring.
    Template("badge",
             "<propertyDefinition name='text' type='string' default='badge'><alias target='tag.text'/>"
             "</propertyDefinition>"
             "<propertyDefinition name='count' type='int'><alias target='tag.count'/></propertyDefinition>"
             "<component type='Tag' Id='tag'/>");
    // A composite of composites: card.text -> badge.text -> tag.text.
    Template("card", "<propertyDefinition name='text' type='string'><alias target='badge.text'/>"
                     "</propertyDefinition><component type='Badge' Id='badge'/>");
    ReportCapture reports;
    Component* badge = ui->CreateComponent("Badge");
    Component* tag = badge->GetComponent("tag");
    EXPECT_EQ(Text(badge), "badge");
    EXPECT_EQ(Text(tag), "badge");
    EXPECT_EQ(badge->GetProperty<int>("count").GetValue(), 4);

    badge->SetProperty<AsciiString>("text", "changed");
    tag->SetProperty<int>("count", 9);
    Component* copy = badge->Clone();
    EXPECT_EQ(Text(copy->GetComponent("tag")), "changed");
    EXPECT_EQ(copy->GetProperty<int>("count").GetValue(), 9);
    copy->SetProperty<int>("count", 2);
    EXPECT_EQ(copy->GetComponent("tag")->GetProperty<int>("count").GetValue(), 2);
    EXPECT_EQ(tag->GetProperty<int>("count").GetValue(), 9);

    Component* card = ui->CreateComponent("Card");
    Component* deep = card->GetComponent("badge.tag");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(Text(card), "badge"); // no default of its own: the badge's value from before the wiring
    ChangeCounter deepChanges{"text"};
    deepChanges.Watch(deep);
    card->SetProperty<AsciiString>("text", "deep");
    EXPECT_EQ(Text(deep), "deep");
    EXPECT_EQ(deepChanges.count, 1);
    deep->SetProperty<AsciiString>("text", "up");
    EXPECT_EQ(Text(card), "up");
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();
    Delete(card);
    Delete(copy);
    Delete(badge);
}

TEST_F(AliasTemplateTest, AliasesWireMostDerivedAndLastDeclaredFirst)
{
    // Both properties alias tag.text; "second" is wired first, so "first" takes the child over (reported).
    Template("pair",
             "<propertyDefinition name='first' type='string'><alias target='tag.text'/></propertyDefinition>"
             "<propertyDefinition name='second' type='string'><alias target='tag.text'/></propertyDefinition>"
             "<component type='Tag' Id='tag'/>");
    // One property wired to two children, no default: the second child's value ends up everywhere.
    Template("twin",
             "<propertyDefinition name='text' type='string'><alias target='a.text'/><alias target='b.text'/>"
             "</propertyDefinition><component type='Tag' Id='a'/>"
             "<component type='Tag' Id='b'><property name='text' value='bee'/></component>");
    // A derived template's alias is wired before its base's: the base's wiring of the same child wins.
    files.Put("ui/components/derivedpair.xml",
              "<componentDefinition baseDefinition='Pair'><propertyDefinition name='third' type='string'>"
              "<alias target='tag.text'/></propertyDefinition></componentDefinition>");
    ReportCapture reports;
    Component* pair = ui->CreateComponent("Pair");
    EXPECT_TRUE(
        reports.HasMessage("Property 'text' of componentType 'Component' already has a reference. Cannot "
                           "wire up to source componentType 'Component', property 'first'."))
        << reports.Interleaved();
    Component* tag = pair->GetComponent("tag");
    const auto* link = tag->GetProperty<AsciiString>("text").GetEntry()->GetReference();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetSourceEntry(), pair->GetProperty<AsciiString>("first").GetEntry());
    EXPECT_TRUE(pair->GetProperty<AsciiString>("second").GetEntry()->GetReferencingEntries().empty());
    pair->SetProperty<AsciiString>("second", "lost");
    EXPECT_EQ(Text(tag), "tagged");

    Component* twin = ui->CreateComponent("Twin");
    EXPECT_EQ(Text(twin), "bee");
    EXPECT_EQ(Text(twin->GetComponent("a")), "bee");
    twin->SetProperty<AsciiString>("text", "both");
    EXPECT_EQ(Text(twin->GetComponent("a")), "both");
    EXPECT_EQ(Text(twin->GetComponent("b")), "both");

    Component* derived = ui->CreateComponent("DerivedPair");
    const auto* derivedLink =
        derived->GetComponent("tag")->GetProperty<AsciiString>("text").GetEntry()->GetReference();
    ASSERT_NE(derivedLink, nullptr);
    EXPECT_EQ(derivedLink->GetSourceEntry(), derived->GetProperty<AsciiString>("first").GetEntry());
    Delete(derived);
    Delete(twin);
    Delete(pair);
}

TEST_F(AliasTemplateTest, RefusedAliasesAreReportedAndCreationGoesOn)
{
    const struct
    {
        const char* property; // the owner's property definition, holding one alias
        const char* message;
    } cases[] = {
        {"<propertyDefinition name='text' type='string'><alias target='text'/></propertyDefinition>",
         "Sorry, cannot alias property of same component. componentType='Component', propertyName='text', "
         "targetPropertyName='text'"},
        {"<propertyDefinition name='text' type='string'><alias target=':.TEXT'/></propertyDefinition>",
         "Sorry, cannot alias property of same component. componentType='Component', propertyName='text', "
         "targetPropertyName='TEXT'"},
        {"<propertyDefinition name='text' type='string'><alias target='ghost.text'/></propertyDefinition>",
         "Sorry, could not find child component for property aliasing. componentType='Component', "
         "targetComponentId='ghost', targetPropertyName='text'"},
        {"<propertyDefinition name='text' type='string'><alias target='tag.nope'/></propertyDefinition>",
         "Could not find property nope, type UIPT_string, in component Component"},
        {"<propertyDefinition name='text' type='int'><alias target='tag.text'/></propertyDefinition>",
         "Could not find property text, type UIPT_int, in component Component"},
    };
    int n = 0;
    for (const auto& row : cases)
    {
        const std::string type = "refused" + std::to_string(n++);
        Template(type, std::string(row.property) + "<component type='Tag' Id='tag'/>");
        ReportCapture reports;
        Component* c = ui->CreateComponent(type.c_str());
        ASSERT_NE(c, nullptr) << row.property;
        EXPECT_TRUE(reports.HasMessage(row.message)) << row.property << "\n" << reports.Interleaved();
        Component* tag = c->GetComponent("tag");
        ASSERT_NE(tag, nullptr);
        EXPECT_FALSE(tag->GetProperty<AsciiString>("text").GetEntry()->HasReference());
        EXPECT_EQ(Text(tag), "tagged");
        Delete(c);
    }

    // A type code outside the eight is logged by the typed dispatch; nothing is wired.
    Component* owner = Add(nullptr, "owner");
    Component* target = Add(nullptr, "target");
    ReportCapture reports;
    target->AliasProperty(UIPropertyType::UIPT_Invalid, "enabled", owner, "enabled");
    EXPECT_TRUE(reports.HasMessage("Cannot Alias Property owner.enabled to target.enabled. Type not valid, "
                                   "UIPT_Invalid."));
    EXPECT_FALSE(target->GetProperty<bool>("enabled").GetEntry()->HasReference());

    // Without a definition there is nothing to wire and nothing to say.
    reports.Clear();
    owner->AliasProperties(true);
    EXPECT_TRUE(reports.Reports().empty()) << reports.Interleaved();
    Delete(owner);
    Delete(target);
}

TEST_F(AliasTemplateTest, CyclesAreRefusedBeforeAnyValueChanges)
{
    // Two components wired into each other.
    Component* a = Add(nullptr, "a");
    Component* b = Add(nullptr, "b");
    a->AddProperty<int>("x", 1);
    b->AddProperty<int>("y", 2);
    b->AliasProperty<int>("y", a, "x"); // b.y reads a.x
    EXPECT_EQ(b->GetProperty<int>("y").GetValue(), 2);
    ReportCapture reports;
    a->AliasProperty<int>("x", b, "y"); // a.x would read b.y, which reads a.x
    EXPECT_TRUE(
        reports.MessageContains("cannot be wired to source componentType 'Component', property 'y': the "
                                "source already reads from it. Alias refused."))
        << reports.Interleaved();
    EXPECT_FALSE(a->GetProperty<int>("x").GetEntry()->HasReference());
    a->SetProperty<int>("x", 5);
    EXPECT_EQ(b->GetProperty<int>("y").GetValue(), 5);
    b->SetProperty<int>("y", 6);
    EXPECT_EQ(a->GetProperty<int>("x").GetValue(), 6);

    // A template whose two properties alias each other through its own path.
    Template(
        "loop",
        "<propertyDefinition name='p' type='int'><alias target=':.q'/></propertyDefinition>"
        "<propertyDefinition name='q' type='int' default='3'><alias target=':.p'/></propertyDefinition>");
    reports.Clear();
    Component* loop = ui->CreateComponent("Loop");
    ASSERT_NE(loop, nullptr);
    // Once for the cached template, once for the clone handed out.
    EXPECT_EQ(reports.Panics(), 2u) << reports.Interleaved();
    loop->SetProperty<int>("q", 7);
    EXPECT_EQ(loop->GetProperty<int>("p").GetValue(), 7);
    loop->SetProperty<int>("p", 8);
    EXPECT_EQ(loop->GetProperty<int>("q").GetValue(), 8);
    Delete(loop);
    Delete(a);
    Delete(b);
}
