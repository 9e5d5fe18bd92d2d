// Components made by name from templates: cached templates, builders with the nearest-base fallback,
// built-in children cloned deep and independent, loaded data and events, finishing, reset order, clones.
#include "engine/debug/lookuprecorder.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/componentvisual.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UIComponentTest;

namespace
{
// Appends "<id>:<event> " for reset and loading events.
struct EventTrace
{
    // One trace can watch several components, and their events then land in a single string that
    // shows the order between them.
    std::string log;
    void Watch(Component* c)
    {
        c->m_onBeforeResetEvent.Add(this, &EventTrace::OnBeforeReset);
        c->m_onResetEvent.Add(this, &EventTrace::OnReset);
        c->m_onFinishedLoadingEvent.Add(this, &EventTrace::OnLoaded);
    }
    void OnBeforeReset(Component* c, bool&) { log += std::string(c->GetId().c_str()) + ":before "; }
    void OnReset(Component* c, bool&) { log += std::string(c->GetId().c_str()) + ":reset "; }
    void OnLoaded(Component* c, bool&) { log += std::string(c->GetId().c_str()) + ":loaded "; }
};

// A composite that looks for the parts of its own type (its template's "label" and that one's "mark") and a
// part its screen adds ("extra") when it is made and when it finishes loading, as the game's widgets do.
class PartSeeker : public ComponentVisual
{
public:
    PartSeeker()
    {
        // The base constructors have already run, so this replaces the type they set with the most
        // derived one, which type checks and casts then see.
        m_typeInfo = &GetStaticType();
        m_onFinishedLoadingEvent.Add(this, &PartSeeker::OnLoaded);
    }
    static const ComponentType& GetStaticType()
    {
        // The type is built on the first call and shared from then on. Naming ComponentVisual's
        // type as its base is what places the class in the type chain.
        static const ComponentType s_type("PartSeeker", ComponentType::CustomTypeIdFor("PartSeeker"),
                                          &ComponentVisual::GetStaticType());
        return s_type;
    }
    void OnInstantiated() override
    {
        ComponentVisual::OnInstantiated();
        // The text is appended and not assigned, so a second call would show up as a second
        // "made:" entry.
        m_seen += "made:" + Look();
    }
    std::string m_seen;

private:
    void OnLoaded(Component*, bool&) { m_seen += "loaded:" + Look(); }
    // Describes in one string which parts can be found at this moment, with a dash for each absent
    // one. With the three parts in place and the screen's colour it gives "label(screen) mark
    // extra ".
    std::string Look()
    {
        Component* label = FindChild("label");
        std::string seen = label != nullptr ? "label" : "-";
        if (label != nullptr)
        {
            // The colour compared here is the one the test's screen gives to the label; another
            // value means that the screen's data has not been merged in yet.
            const Colour colour = label->GetProperty<Colour>("colour").GetValue();
            seen += colour == Colour(10, 20, 30, 255) ? "(screen)" : "(template)";
        }
        // The dotted path goes through label to its own child, so this also checks that nested
        // template parts are present.
        seen += GetComponent("label.mark") != nullptr ? " mark" : " -";
        seen += FindChild("extra") != nullptr ? " extra " : " - ";
        return seen;
    }
};

// An instantiation definition of a type and id, with no values or children.
ComponentInstantiationDefinition* node(const char* type, const char* id)
{
    // The caller owns the result until it is added to a parent definition or handed to a
    // component.
    ComponentInstantiationDefinition* d = ComponentInstantiationDefinition::Create();
    d->SetType(type);
    d->SetId(id);
    return d;
}

// Fixture for tests that need the example templates from the data folder, with a manager
// initialised afresh for one SKU.
class ExampleTemplatesTest : public UIComponentTest
{
protected:
    ExampleTemplatesTest()
    {
        // The example templates in the data folder, read through a host mount made before Init.
        FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(nullptr, true),
                                                HashStringNoCase("uidemo"), 1);
        // The base fixture has already set up a manager, so it is reset before it is initialised
        // again with the settings below.
        VellumTest::ResetUIManager();
        UIProjectSettings settings;
        // The one SKU falls back to "~default", so values that the tests store under that name
        // apply here.
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.primarySku = "~base";
        // Captures the reports raised by Init; it ends with the constructor, so each test starts
        // with its own capture.
        ReportCapture quiet;
        ui->Init(settings, "~base");
    }
    ~ExampleTemplatesTest() override
    {
        // The file system manager is shared between tests, so the mount is removed under the same
        // hashed name it was made with.
        FileSystemManager::GetInstance()->Unmount(HashStringNoCase("uidemo"));
    }
};
} // namespace

TEST_F(ExampleTemplatesTest, ButtonsCloneTheirBuiltInLabelDeepAndIndependent)
{
    ReportCapture reports;
    Component* first = ui->CreateComponent("ComponentButton");
    Component* second = ui->CreateComponent("ComponentButton");
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();
    EXPECT_EQ(reports.Count(ReportKind::Log) > 0, true);
    size_t creations = 0;
    for (const auto& report : reports.Reports())
    {
        // Each comparison adds 0 or 1. Two buttons are made but the message may appear once,
        // because the first call builds the cached template and the second finds it there.
        creations += report.message ==
                     "UserInterfaceManager::CreateComponent(const AsciiString&): Creating cached "
                     "template: ComponentButton";
    }
    EXPECT_EQ(creations, 1u);
    ASSERT_NE(first, second);
    // The buttons share their type's definition, while their loaded data, compared for the labels
    // below, is separate for each copy.
    EXPECT_EQ(first->GetDefinition(), ui->FindComponentDefinition("ComponentButton"));
    EXPECT_EQ(first->GetProperty<Vector2>("size").GetValue(), Vector2(100, 100));

    Component* label = first->GetComponent("btnText");
    Component* otherLabel = second->GetComponent("btnText");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(otherLabel, nullptr);
    EXPECT_NE(label, otherLabel);
    EXPECT_EQ(label->GetDefinition(), ui->FindComponentDefinition("ComponentText"));
    EXPECT_STREQ(label->GetProperty<AsciiString>("alignment").GetValue().c_str(), "centrecentre");
    EXPECT_EQ(label->GetProperty<float>("fontSize").GetValue(), 16.0f);
    EXPECT_NE(label->GetLoadedData(), otherLabel->GetLoadedData());
    // Changes one label and then reads the other label and the cached template. If a clone shared
    // its values with either, "left" would show up there, and later buttons would inherit it from
    // the template.
    label->SetProperty<AsciiString>("alignment", "left");
    EXPECT_STREQ(otherLabel->GetProperty<AsciiString>("alignment").GetValue().c_str(), "centrecentre");
    EXPECT_STREQ(ui->FindCachedTemplate("ComponentButton")
                     ->GetComponent("btnText")
                     ->GetProperty<AsciiString>("alignment")
                     .GetValue()
                     .c_str(),
                 "centrecentre");
    Delete(first);
    Delete(second);
}

TEST_F(ExampleTemplatesTest, InstantiatedTreesHangTemplateChildDefinitionsUnderTheirOwn)
{
    ComponentInstantiationDefinition* definition = ComponentInstantiationDefinition::Create();
    definition->SetType("ComponentButton");
    definition->SetId("ok");
    definition->GetPropertyValues().Get<AsciiString>("text").SetSkuValue("OK", "~default");
    ComponentInstantiationDefinition* child = ComponentInstantiationDefinition::Create();
    child->SetType("ComponentText");
    child->SetId("hint");
    definition->AddChild(child);
    // Adding a command creates an entry under the event's name, and the next line reaches that
    // entry by index 0 to give it its action.
    definition->AddEventCommand("OnTouchUpEvent");
    definition->GetEvents()["OnTouchUpEvent"][0].name = "SendMessage";

    Component* parent = Add(nullptr, "parent");
    Component* ok = ui->InstantiateComponent(parent, definition);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetParent(), parent);
    EXPECT_STREQ(ok->GetProperty<AsciiString>("text").GetValue().c_str(), "OK");
    // The component takes the definition itself as its loaded data and not a copy, so the test can
    // compare pointers here and for the child below.
    EXPECT_EQ(ok->GetLoadedData(), definition);
    ASSERT_NE(ok->GetComponent("hint"), nullptr);
    EXPECT_EQ(ok->GetComponent("hint")->GetLoadedData(), child);
    // The label comes from the button's template and is not in the definition built above. Its
    // node is still linked under that definition, so the definitions form the same tree as the
    // components.
    EXPECT_EQ(ok->GetComponent("btnText")->GetLoadedData()->GetParent(), definition);
    EXPECT_EQ(ok->m_onTouchUpEvent.GetCommandCount(), 1u);
    // A reload replaces the script instead of doubling it.
    ok->ApplyLoadedData(true, true);
    EXPECT_EQ(ok->m_onTouchUpEvent.GetCommandCount(), 1u);

    Component* copy = ok->Clone();
    // The clone gets the command once. Its definition is a copy of its own, and its label's node
    // hangs under that copy and not under the original.
    EXPECT_EQ(copy->m_onTouchUpEvent.GetCommandCount(), 1u);
    EXPECT_NE(copy->GetLoadedData(), ok->GetLoadedData());
    EXPECT_NE(copy->GetComponent("hint"), nullptr);
    EXPECT_EQ(copy->GetComponent("btnText")->GetLoadedData()->GetParent(), copy->GetLoadedData());
    // The clone was not attached to the parent, so deleting the parent at the end would not reach
    // it.
    Delete(copy);

    // Detaching unlinks the definition; the component keeps owning it.
    Component* hint = ok->GetComponent("hint");
    hint->Detach();
    EXPECT_EQ(child->GetParent(), nullptr);
    // Attaching the component again links its definition back under the same parent node. It also
    // puts hint back in the tree that is deleted with the parent.
    ok->AddChild(hint);
    EXPECT_EQ(child->GetParent(), definition);
    Delete(parent);
}

// A property the class registers but its template file does not declare is one a screen cannot set: the
// screen compiler knows only the templates. Checked for the visual types' own properties (the plain
// component's bookkeeping ones are not for screens).
TEST_F(ExampleTemplatesTest, EveryVisualTemplateDeclaresEveryPropertyItsClassRegisters)
{
    std::vector<std::string> bookkeeping;
    {
        // Collects the names of the properties a plain Component registers, so that they can be
        // left out of the comparison for each visual type.
        Component* plain = ui->FindComponentBuilder("Component")->Create();
        for (u32 i = 0; i < plain->GetPropertyCount(); ++i)
        {
            bookkeeping.push_back(plain->GetPropertyByIndex(i)->GetName().c_str());
        }
        // This component comes straight from a builder, so the test deletes it directly. The flag
        // is raised just for that delete and lowered again at once.
        FineToDeleteComponent = true;
        delete plain;
        FineToDeleteComponent = false;
    }
    // The names are copied first because creating components below loads templates, which could
    // change the map of definitions while it is being walked.
    std::vector<AsciiString> names;
    for (const auto& [name, definition] : ui->GetComponentDefinitions())
    {
        names.push_back(name);
    }
    std::vector<std::string> undeclared;
    ReportCapture quiet;
    for (const AsciiString& name : names)
    {
        IComponentBuilder* builder = ui->FindComponentBuilder(name);
        Component* made = builder != nullptr ? ui->CreateComponent(name) : nullptr; // loads the template
        // The definition is fetched after the component has been made, because making it is what
        // loads the template file.
        const ComponentDefinition* definition = ui->FindComponentDefinition(name);
        // A type without a builder ends here too, since made is then null. That is why the builder
        // can be used further down without another check.
        if (made == nullptr || definition == nullptr)
        {
            continue;
        }
        // The component has done its work once the template is loaded. It is deleted before the
        // type check so that skipped types are cleaned up as well.
        Delete(made);
        if (!definition->IsOfType("ComponentVisual"))
        {
            continue;
        }
        // A component straight from the builder has what its class registers and nothing added by
        // the template, which is the set to compare with the definition.
        Component* bare = builder->Create();
        for (u32 i = 0; i < bare->GetPropertyCount(); ++i)
        {
            const AsciiString& property = bare->GetPropertyByIndex(i)->GetName();
            if (!definition->HasPropertyDefinition(property) &&
                std::find(bookkeeping.begin(), bookkeeping.end(), property.c_str()) == bookkeeping.end())
            {
                // Mismatches are gathered as type.property, and the final comparison with an empty
                // string then prints them together instead of stopping at the first.
                undeclared.push_back(std::string(name.c_str()) + "." + property.c_str());
            }
        }
        FineToDeleteComponent = true;
        delete bare;
        FineToDeleteComponent = false;
    }
    std::string list;
    for (const std::string& item : undeclared)
    {
        list += item + " ";
    }
    EXPECT_EQ(list, "");
}

// A screen that describes a child its type's template already makes (a toggle's state windows, a swipe
// container's content) configures that child: no second child of the same name, which lookups by name would
// never find.
TEST_F(ExampleTemplatesTest, AScreensChildNamedLikeATemplateChildConfiguresItInsteadOfDoublingIt)
{
    ComponentInstantiationDefinition* definition = node("ComponentButtonToggle", "toggle");
    ComponentInstantiationDefinition* on = node("ComponentWindow", "enabledTexture");
    // The screen sets a colour, an event command and a further child on a part that the toggle's
    // template already has, so the merge is checked for each of these.
    on->GetPropertyValues().Get<Colour>("colour").SetSkuValue(Colour(40, 220, 120, 255), "~default");
    on->AddEventCommand("OnTouchUpEvent");
    on->GetEvents()["OnTouchUpEvent"][0].name = "SendMessage";
    ComponentInstantiationDefinition* mark = node("ComponentQuad", "mark");
    on->AddChild(mark);
    definition->AddChild(on);
    // Same name, other type: not the template's child (the old behaviour: a second child, reported).
    ComponentInstantiationDefinition* off = node("ComponentQuad", "disabledTexture");
    definition->AddChild(off);

    Component* parent = Add(nullptr, "parent");
    ReportCapture reports;
    Component* toggle = ui->InstantiateComponent(parent, definition);
    ASSERT_NE(toggle, nullptr);
    std::vector<std::string> children;
    for (Component* c = toggle->GetFirstChild(); c != nullptr; c = c->GetNextSibling())
    {
        children.push_back(std::string(c->GetId().c_str()) + ":" + c->GetTypeInfo()->GetName().c_str());
    }
    // The template's two windows come first. The screen's quad is added behind them because its
    // type differs from that of the window with the same name.
    EXPECT_EQ(children, (std::vector<std::string>{"enabledTexture:ComponentWindow",
                                                  "disabledTexture:ComponentWindow",
                                                  "disabledTexture:ComponentQuad"}));
    // The report tells the cases apart: the merged child causes none, while the second
    // disabledTexture is announced as a duplicate.
    EXPECT_FALSE(reports.HasMessage("duplicate child component name!! 'enabledTexture'"));
    EXPECT_TRUE(reports.HasMessage("duplicate child component name!! 'disabledTexture'"));

    Component* enabled = toggle->GetComponent("enabledTexture");
    EXPECT_EQ(enabled->GetProperty<Colour>("colour").GetValue(), Colour(40, 220, 120, 255));
    EXPECT_EQ(enabled->m_onTouchUpEvent.GetCommandCount(), 1u);
    ASSERT_NE(enabled->GetComponent("mark"), nullptr);
    // One definition per component, in the same tree shape as the components, saved with the screen.
    EXPECT_EQ(enabled->GetLoadedData()->GetParent(), definition);
    EXPECT_FALSE(enabled->GetLoadedData()->IsPrefab());
    EXPECT_EQ(enabled->GetComponent("mark")->GetLoadedData(), mark);
    EXPECT_EQ(mark->GetParent(), enabled->GetLoadedData());
    // Counts the nodes by name, because a merge that kept both the template's node and the
    // screen's would leave two here even if there were just one component.
    size_t nodesNamedEnabled = 0;
    for (ComponentInstantiationDefinition* d = definition->GetFirstChild(); d != nullptr; d = d->GetNextSibling())
    {
        nodesNamedEnabled += d->GetId().Equals("enabledTexture");
    }
    EXPECT_EQ(nodesNamedEnabled, 1u);
    // Its template values that the screen left alone stay, and a reset keeps the screen's.
    EXPECT_TRUE(enabled->GetProperty<bool>("drawninepatch").GetValue());
    toggle->FinishLoading();
    // A third colour, neither the template's nor the screen's, gives the reset something to undo.
    // The expected result shows that it returns to the screen's value.
    enabled->SetProperty<Colour>("colour", Colour(1, 2, 3, 255));
    toggle->Reset();
    EXPECT_EQ(enabled->GetProperty<Colour>("colour").GetValue(), Colour(40, 220, 120, 255));
    Delete(parent);
}

TEST_F(UIComponentTest, DataOnlyTypesAreBuiltByTheirNearestBaseWithABuilder)
{
    // FancyPanel exists as data alone, with no class or builder of its own, so the search goes up
    // to ComponentVisual. The property it declares must still arrive with its default of 2.
    files.Put("ui/components/fancypanel.xml", "<componentDefinition baseDefinition='ComponentVisual'>"
                                              "<propertyDefinition name='glow' type='float' default='2'/>"
                                              "</componentDefinition>");
    // These two name each other as their base, and neither has a builder, so the search up the
    // chain has to notice the loop and stop.
    files.Put("ui/components/loopa.xml", "<componentDefinition baseDefinition='LoopB'/>");
    files.Put("ui/components/loopb.xml", "<componentDefinition baseDefinition='LoopA'/>");
    Component* fancy = ui->CreateComponent("FancyPanel");
    ASSERT_NE(fancy, nullptr);
    EXPECT_NE(fancy->Cast<ComponentVisual>(), nullptr);
    EXPECT_EQ(fancy->GetProperty<float>("glow").GetValue(), 2.0f);
    // A clone is built by the same fallback.
    Component* copy = fancy->Clone();
    EXPECT_NE(copy->Cast<ComponentVisual>(), nullptr);
    Delete(fancy);
    Delete(copy);

    ReportCapture reports;
    EXPECT_EQ(ui->GetBuilderForType("LoopA"), nullptr);
    EXPECT_TRUE(reports.HasCondition("builder"));
    // With no builder found the creation fails with null and does not fall back to a plain
    // component.
    EXPECT_EQ(ui->CreateComponent("LoopA"), nullptr);
}

// The parts a component's template gives it are in place, with the values its screen merges into them, when
// the component is made; making it looks up nothing that is not there, so a run that records lookups reports no
// miss for it.
TEST_F(UIComponentTest, AComponentFindsItsTemplatesPartsWithTheScreensValuesWhenItIsMade)
{
    RegisterComponentBuilder<PartSeeker>();
    files.Put("ui/components/partseeker.xml",
              "<componentDefinition baseDefinition='ComponentVisual'>"
              "<component type='ComponentVisual' Id='label'><component type='ComponentVisual' Id='mark'/>"
              "</component></componentDefinition>");
    // The seeker sits inside a plain holder, so it is made as part of a larger tree, the way a
    // widget on a screen is.
    ComponentInstantiationDefinition* holder = node("Component", "holder");
    ComponentInstantiationDefinition* seeker = node("PartSeeker", "seeker");
    ComponentInstantiationDefinition* label = node("ComponentVisual", "label");
    // This is the colour that Look recognises as the screen's, so "(screen)" in the result proves
    // that the merge came before OnInstantiated.
    label->GetPropertyValues().Get<Colour>("colour").SetSkuValue(Colour(10, 20, 30, 255), "~default");
    seeker->AddChild(label);
    // The template has no such child. It comes from the screen alone and must also be in place
    // when the seeker is made.
    seeker->AddChild(node("ComponentVisual", "extra"));
    holder->AddChild(seeker);

    // Twice: the first builds the type's cached template, the second is a plain clone of it.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ReportCapture reports;
        // The count is cleared before recording starts, so misses from an earlier round or test do
        // not count here.
        ResetLookupMissCount();
        SetLookupRecorderOn(true);
        Component* made = ui->InstantiateComponent(nullptr, holder->Clone()); // the component owns its copy
        // Recording stops before the test does its own lookups, so the miss count covers the
        // making of the tree and nothing after it.
        SetLookupRecorderOn(false);
        ASSERT_NE(made, nullptr);
        auto* found = made->FindChild("seeker") != nullptr ? made->FindChild("seeker")->Cast<PartSeeker>() : nullptr;
        ASSERT_NE(found, nullptr);
        made->FinishLoading();
        // One "made" and one "loaded" entry with the same content show that each hook ran once on
        // this component, and that nothing was added late between the two.
        EXPECT_EQ(found->m_seen, "made:label(screen) mark extra loaded:label(screen) mark extra ");
        EXPECT_EQ(GetLookupMissCount(), 0u) << reports.Interleaved();
        EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();
        Delete(made);
    }
    // The rounds handed out copies, so no component owns the original and the test has to delete
    // it.
    delete holder;
}

TEST_F(UIComponentTest, BuildersRegisterOnceAndTheFirstOfANameStays)
{
    IComponentBuilder* component = ui->FindComponentBuilder("Component");
    ASSERT_NE(component, nullptr);
    // Registering the same type again is harmless: the builder found before stays, and pointers to
    // it remain valid.
    RegisterComponentBuilder<Component>();
    EXPECT_EQ(ui->FindComponentBuilder("Component"), component);
    // Even a null builder under a known name does not displace the first one.
    ui->RegisterBuilder("Component", nullptr);
    EXPECT_EQ(ui->GetBuilder("Component"), component);
    Component* a = component->Create();
    Component* b = component->Create();
    EXPECT_NE(a, b);
    // Both components came straight from the builder, so they are deleted directly with the flag
    // raised for just these two deletes.
    FineToDeleteComponent = true;
    delete a;
    delete b;
    FineToDeleteComponent = false;
}

TEST_F(UIComponentTest, FinishingLoadingRunsOnceParentFirstAndResetWrapsTheChildren)
{
    Component* parent = Add(nullptr, "p");
    Component* child = Add(parent, "c");
    EventTrace trace;
    trace.Watch(parent);
    trace.Watch(child);
    parent->AddProperty<int>("n", 1);
    parent->FinishLoading();
    // The second call does nothing, which shows in the log as one "loaded" for each component, the
    // parent's before the child's.
    parent->FinishLoading();
    EXPECT_EQ(trace.log, "p:loaded c:loaded ");
    parent->SetProperty<int>("n", 3);
    trace.log.clear();
    parent->Reset();
    // The before events travel down the tree and the reset events come back up, so a parent's
    // reset event finds its children already reset.
    EXPECT_EQ(trace.log, "p:before c:before c:reset p:reset ");
    // Without loaded data a reset goes back to the default of 1 that the property was added with.
    EXPECT_EQ(parent->GetProperty<int>("n").GetValue(), 1);
    Delete(parent);
}

TEST_F(UIComponentTest, LoadedDataReplacedIsDeletedAndMissingEventsAreLogged)
{
    Component* c = Add(nullptr, "c");
    ComponentInstantiationDefinition* first = ComponentInstantiationDefinition::Create();
    // The component has no event of this name. Applying the data logs that and carries on.
    first->AddEventCommand("OnNoSuchEvent");
    c->SetLoadedData(first);
    ReportCapture reports;
    c->ApplyLoadedData(false, true);
    EXPECT_TRUE(reports.HasMessage("Sorry, could not find component event with name \"OnNoSuchEvent\""));
    c->SetLoadedData(ComponentInstantiationDefinition::Create()); // the first is deleted (leak check)
    EXPECT_TRUE(reports.HasMessage("Loaded data already set. This should not happen."));
    // This component was given no loaded data, and applying it then results in a message that
    // names the component.
    Component* bare = Add(nullptr, "bare");
    bare->ApplyLoadedData(false, true);
    EXPECT_TRUE(reports.HasMessage("No loaded data. Cannot reset properties for component 'bare'."));
    Delete(c);
    Delete(bare);
}

TEST_F(UIComponentTest, LoadedValuesFollowTheCurrentSkusFallbackChain)
{
    Component* c = Add(nullptr, "c");
    // The starting value 7 differs from the loaded 4, so the check below shows that the loaded
    // value really arrived.
    c->AddProperty<int>("n", 7);
    ComponentInstantiationDefinition* data = ComponentInstantiationDefinition::Create();
    data->GetPropertyValues().Get<int>("n").SetSkuValue(4, "~default");
    data->GetPropertyValues().Get<int>("unknownHere").SetSkuValue(1, "~other");
    // This value is on the SKU's chain, so it is looked at and reported because the component has
    // no such property. The one under "~other" is off the chain and is passed over silently.
    data->GetPropertyValues().Get<float>("f").SetSkuValue(2.0f, "~base");
    c->SetLoadedData(data);
    ReportCapture reports;
    c->ApplyLoadedData(false, false);
    EXPECT_EQ(c->GetProperty<int>("n").GetValue(), 4); // ~tall falls back to ~base, then ~default
    EXPECT_FALSE(c->HasProperty("unknownHere"));       // no value on the chain: nothing, no report
    EXPECT_EQ(reports.Count(ReportKind::Log), 1u);     // "f" is unknown to the component
    EXPECT_TRUE(reports.HasMessage("Sorry, could not determine property type of property \"f\""));
    Delete(c);
}

TEST_F(UIComponentTest, ScreensInstantiatedUnderTheRootKeepTheirPriorityOrder)
{
    // The priorities are out of order and 5 appears twice, so the result shows both the sorting
    // and the tie: fiveAgain goes behind five, which was there first.
    const int priorities[] = {5, 1, 5, 3};
    const char* ids[] = {"five", "one", "fiveAgain", "three"};
    for (int i = 0; i < 4; ++i)
    {
        // CreateScreen gives a definition whose component is a ComponentScreen, so no type has to
        // be set here.
        ComponentInstantiationDefinition* definition = ComponentInstantiationDefinition::CreateScreen();
        definition->SetId(ids[i]);
        definition->GetPropertyValues().Get<int>("screenPriority").SetSkuValue(priorities[i], "~default");
        Component* screen = ui->InstantiateComponent(ui->GetRoot(), definition);
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(screen->Cast<ComponentScreen>(), nullptr);
    }
    std::string order;
    for (Component* c = ui->GetRoot()->GetFirstChild(); c != nullptr; c = c->GetNextSibling())
    {
        order += std::string(c->GetId().c_str()) + " ";
    }
    EXPECT_EQ(order, "one three five fiveAgain ");
    // A screen counts as its own screen, so the search for the enclosing one starts at the
    // component itself.
    EXPECT_EQ(ui->GetComponent("three")->GetScreen(), ui->GetComponent("three"));
}

TEST_F(UIComponentTest, BuildersThatMakeNothingOrSitPastThePoolAreRefused)
{
    struct NullBuilder : IComponentBuilder
    {
        // A builder may be registered properly and still return null. The creation then reports
        // it, answers null and leaves no empty entry among the cached templates.
        Component* Create() override { return nullptr; }
    } nothing;
    ui->RegisterComponentType("NullType", &nothing);
    ReportCapture reports;
    EXPECT_EQ(ui->CreateComponent("NullType"), nullptr);
    EXPECT_TRUE(reports.HasMessage("Sorry, the builder of 'NullType' created nothing."));
    EXPECT_EQ(ui->FindCachedTemplate("NullType"), nullptr);

    struct PastThePool : Component
    {
        static const ComponentType& GetStaticType()
        {
            // The id is one past the end of the range for custom types. The registration is
            // refused with a report, and the lookup by name then finds nothing.
            static const ComponentType s_type("PastThePool", UICT_CustomPool_Max + 1,
                                              &Component::GetStaticType());
            return s_type;
        }
    };
    RegisterComponentBuilder<PastThePool>();
    EXPECT_EQ(ui->FindComponentBuilder("PastThePool"), nullptr);
    EXPECT_TRUE(reports.MessageContains("past the custom type pool"));
}

TEST_F(UIComponentTest, ALayerNameSetsTheLayerOnceLoadingFinishes)
{
    Component* c = Add(nullptr, "c");
    c->SetProperty<AsciiString>("layerName", "hud");
    // Before loading has finished, the name is merely stored and the layer keeps its initial -1;
    // FinishLoading then resolves "hud" to 7.
    EXPECT_EQ(c->GetLayer(), -1);
    c->FinishLoading();
    EXPECT_EQ(c->GetLayer(), 7);
    c->SetLayer(1);
    // The name is cleared first so that setting "hud" again is a real change of value. Once
    // loading has finished, such a change sets the layer at once and replaces the 1 set by hand.
    c->SetProperty<AsciiString>("layerName", "");
    c->SetProperty<AsciiString>("layerName", "hud");
    EXPECT_EQ(c->GetLayer(), 7);
    // A name no layer has falls back to the parent's layer, with the manager's warning.
    c->SetProperty<AsciiString>("layerName", "nosuchlayer");
    EXPECT_EQ(c->GetLayer(), -1);
    Delete(c);
}

TEST_F(UIComponentTest, ChildComponentsUnderAnInitialisedParentAreFinishedAtOnce)
{
    Component* parent = Add(nullptr, "parent");
    Component* early = ui->CreateChildComponent(parent, "Component", "early");
    // A child made under a parent that is still loading waits, and the parent's FinishLoading then
    // finishes it along with itself.
    EXPECT_FALSE(early->IsInitialised());
    parent->FinishLoading();
    EXPECT_TRUE(early->IsInitialised());
    Component* late = ui->CreateChildComponent(parent, "TracingComponent", "late");
    // The parent has already finished, so no later call would reach this child;
    // CreateChildComponent therefore finishes it on the spot.
    EXPECT_TRUE(late->IsInitialised());
    EXPECT_EQ(late->GetParent(), parent);
    // Although it was made in code, the child gets a definition of its own carrying its id, and it
    // does not count as part of a template.
    EXPECT_STREQ(late->GetLoadedData()->GetId().c_str(), "late");
    EXPECT_FALSE(late->IsFromTemplate());
    Delete(parent);
}
