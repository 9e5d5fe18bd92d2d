// The component's side of the editor link, through a recording link: property changes, the synchronisation
// packet (property records, choices, flags, animations, spans, events), the scene upload and the packet tree
// of a live subtree.
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/livecomponentserialization.h"
#include "engine/userinterface/serialization/serializedcomponenttree.h"
#include "engine/userinterface/serialization/serializedpacketcomponentsynch.h"
#include "tests/engine/userinterface/editortesting.h"
#include "tests/engine/userinterface/serialization/packettesting.h"
#include "tests/engine/userinterface/uiscreenfixture.h"

using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;
using VellumTest::ReportCapture;

namespace
{
// Answers the drop-down list "probeList" itself; everything else goes up the tree.
class EditorProbe : public Component
{
public:
    // The base constructor has already run, so this assignment decides the type the component
    // reports from then on.
    EditorProbe() { m_typeInfo = &GetStaticType(); }
    static const ComponentType& GetStaticType()
    {
        // The local static is built once, on the first call, and later calls return the same
        // object. The last argument links the type to Component as its parent.
        static const ComponentType s_type("EditorProbe", ComponentType::CustomTypeIdFor("EditorProbe"),
                                          &Component::GetStaticType());
        return s_type;
    }
    // What data points to depends on the request. For a drop-down request it is the list to fill,
    // and returning true tells the asker that the request was answered.
    bool RouteToParent(Component* asking, const AsciiString& request, void* data) override
    {
        if (request.EqualsNoCase("probeList"))
        {
            // The cast is valid only because this request passes a vector of strings, so it must
            // stay inside the branch that checked the name.
            auto* items = static_cast<std::vector<AsciiString>*>(data);
            items->push_back("0.5");
            items->push_back("0.25");
            return true;
        }
        return Component::RouteToParent(asking, request, data);
    }
};

// Fixture with a probe type whose properties take their drop-down choices from different places.
// Tests build components from it, trigger a send, and read back what the recording link in
// manager.comms kept.
class ComponentEditorTest : public VellumTest::EditorLinkTest
{
protected:
    ComponentEditorTest()
    {
        // The builder is registered in the constructor, before a test body can ask for a component
        // of type "EditorProbe".
        RegisterComponentBuilder<EditorProbe>();
        Template("editorprobebase",
                 "<propertyDefinition name='size' type='int' default='2' category='Layout'>"
                 "<item>1</item><item>2</item></propertyDefinition>");
        // The template names EditorProbeBase as its base, so a probe has four definitions: alpha,
        // shown and font from here, and size from the base. Alpha's own item 7 and the manager's 9
        // are decoys that must not appear when the component answers "probeList".
        Template("editorprobe",
                 "<propertyDefinition name='alpha' type='float' default='1' category='Look' "
                 "dropDownSource='probeList'><item>7</item></propertyDefinition>"
                 "<propertyDefinition name='shown' type='bool' default='true' dropDownSource='boolList'/>"
                 "<propertyDefinition name='font' type='string' default='sans' dropDownSource='nobodyKnows'>"
                 "<item>sans</item><item>serif</item></propertyDefinition>",
                 "EditorProbeBase");
        // "yes" is there on purpose: it does not parse as true, so it comes out as False in the
        // packet.
        manager.lists["boolList"] = {"TRUE", "False", "yes"};
        manager.lists["probeList"] = {"9"}; // never asked: the component answers first
    }

    // Decodes the most recent block. With none recorded the check fails but an empty packet is
    // still returned, so the calling test carries on and reports its own mismatches.
    SerializedPacketComponentSynch LastSync()
    {
        SerializedPacketComponentSynch packet;
        EXPECT_FALSE(manager.comms.blocks.empty());
        if (!manager.comms.blocks.empty())
        {
            // Starts as true so that the check below passes only if Read actually clears it.
            bool error = true;
            PacketTest::Read(manager.comms.blocks.back(), packet, &error);
            EXPECT_FALSE(error);
        }
        return packet;
    }
};

// Converts the choices to standard strings so that whole lists can be compared in one check and
// printed by gtest on a mismatch.
template <typename T> std::vector<std::string> ChoiceTexts(const SerializedPacketProperty<T>& property)
{
    std::vector<AsciiString> texts;
    property.GetChoiceTexts(texts);
    std::vector<std::string> out;
    for (const AsciiString& text : texts)
    {
        out.push_back(text.c_str());
    }
    return out;
}

template <typename T> std::string ValueText(const SerializedPacketProperty<T>& property)
{
    AsciiString text;
    return property.GetValueText(text).c_str();
}
} // namespace

TEST_F(ComponentEditorTest, SyncPacketDescribesTheDefinedPropertiesWithChoicesAndFlags)
{
    Component* menu = Add(manager.GetRoot(), "menu");
    Component* probe = Add(menu, "probe", "EditorProbe");
    probe->AddProperty<int>("undeclared", 5); // no definition: not sent
    probe->SetProperty<float>("alpha", 0.75f);
    ComponentInstantiationDefinition* loaded = ComponentInstantiationDefinition::Create();
    // A value for "~base" alone makes the entry non-empty while the current SKU "~tall" has no
    // value of its own. This is the case where the two flags sent for alpha differ.
    loaded->GetPropertyValues().Get<float>("alpha").SetSkuValue(0.75f, "~base"); // set for another SKU only
    loaded->GetPropertyValues().Get<int>("size");                                // stated without values
    probe->SetLoadedData(loaded);

    ReportCapture capture;
    probe->WriteSyncPacket(manager.GetEditorComms());
    EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << capture.Interleaved();
    ASSERT_EQ(manager.comms.blocks.size(), 1u);
    // The leading eight bytes are compared literally. Reading the packet back would not notice if
    // the writer and the reader changed them together.
    EXPECT_EQ(PacketTest::ToHex({manager.comms.blocks[0].begin(), manager.comms.blocks[0].begin() + 8}),
              "5350435330303031");
    const SerializedPacketComponentSynch packet = LastSync();
    EXPECT_STREQ(packet.id.GetData(), "probe");
    EXPECT_STREQ(packet.path.ToAsciiString().c_str(), probe->GetPathFromRoot().c_str());

    // alpha: the component's own list wins over the manager's; set only for "~base" while "~tall" is current.
    ASSERT_EQ(packet.floatProperties.count, 1u);
    const auto& alpha = packet.floatProperties[0];
    EXPECT_STREQ(alpha.name.GetData(), "alpha");
    EXPECT_STREQ(alpha.category.GetData(), "Look");
    EXPECT_EQ(alpha.propertyType, 5u);
    // Matches both the live value and the one in the loaded data, so this check does not tell
    // which of them is sent; the screen test further down separates the two.
    EXPECT_EQ(ValueText(alpha), "0.75");
    EXPECT_EQ(ChoiceTexts(alpha), (std::vector<std::string>{"0.5", "0.25"}));
    EXPECT_FALSE(bool(alpha.definitionEmpty));
    EXPECT_TRUE(bool(alpha.noSkuValue));

    // size: declared by the base template, stated without values.
    ASSERT_EQ(packet.intProperties.count, 1u);
    EXPECT_STREQ(packet.intProperties[0].category.GetData(), "Layout");
    EXPECT_EQ(ChoiceTexts(packet.intProperties[0]), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(bool(packet.intProperties[0].definitionEmpty));
    EXPECT_TRUE(bool(packet.intProperties[0].noSkuValue));

    // shown: the manager's list, parsed as bools; not in the loaded data, so both flags false.
    ASSERT_EQ(packet.boolProperties.count, 1u);
    // The texts are rebuilt from the parsed bools, so "TRUE" comes back as "True".
    EXPECT_EQ(ChoiceTexts(packet.boolProperties[0]), (std::vector<std::string>{"True", "False", "False"}));
    EXPECT_FALSE(bool(packet.boolProperties[0].definitionEmpty));
    EXPECT_FALSE(bool(packet.boolProperties[0].noSkuValue));

    // font: nobody knows its list, so the definition's items.
    ASSERT_EQ(packet.stringProperties.count, 1u);
    EXPECT_EQ(ChoiceTexts(packet.stringProperties[0]), (std::vector<std::string>{"sans", "serif"}));

    EXPECT_EQ(packet.vector3Properties.count + packet.vector2Properties.count +
                  packet.rotationProperties.count + packet.colourProperties.count,
              0u);
}

TEST_F(ComponentEditorTest, SyncPacketCarriesAnimationsSubtreeSpansAndEvents)
{
    Component* play = Add(manager.GetRoot(), "play");
    Component* icon = Add(play, "icon");
    // This "show" runs from 100 to 400 ms and the child's from 50 to 300 ms. Neither contains the
    // other, so the combined span needs the start of one and the end of the other.
    play->AddAnimation("show", 0, "")->AddKeyframe<float>("alpha", 100, 1.0f, 0);
    play->FindAnimation("show")->AddKeyframe<float>("alpha", 400, 0.0f, 0);
    UIAnimation* iconShow = icon->AddAnimation("SHOW", 0, "");
    iconShow->AddKeyframe<float>("alpha", 50, 1.0f, 0);
    iconShow->AddKeyframe<float>("alpha", 300, 1.0f, 0);
    icon->AddAnimation("pulse", -1, "")->AddKeyframe<int>("layer", 900, 1, 0);
    play->GetEvent("OnTouchUpEvent")->AddCommand(UIEventCommand("Go", {"a", "b", "c"}));

    ComponentInstantiationDefinition* loaded = ComponentInstantiationDefinition::Create();
    // The definition's "show" is separate from the running one added above with loop count 0. The
    // loop count -1 and the ghost frame set here let the test see that the packet's animation
    // records come from the loaded data.
    loaded->AddAnimation("show", "~base");
    ComponentInstantiationAnimation* show = nullptr;
    ASSERT_TRUE(loaded->FindAnimation("show", "~base", show));
    show->SetLoopCount(-1);
    show->SetHasGhostFrame(true);
    loaded->AddAnimation("hide", "~other"); // no variant for the current SKU: an empty slot
    play->SetLoadedData(loaded);

    ReportCapture capture;
    play->SyncToEditor();
    const SerializedPacketComponentSynch packet = LastSync();

    ASSERT_EQ(packet.animations.count, 2u);
    const SerializedEditorPacketAnimation* filled = nullptr;
    // The order of the two slots is not assumed: the filled one is recognised by its name, since
    // the slot for "hide" has an empty name.
    for (u32 i = 0; i < 2; ++i)
    {
        if (packet.animations[i].name.GetLength() != 0)
        {
            filled = &packet.animations[i];
        }
    }
    ASSERT_NE(filled, nullptr);
    EXPECT_STREQ(filled->name.GetData(), "show");
    EXPECT_STREQ(filled->skuName.GetData(), "~base");
    EXPECT_EQ(filled->loop, -1);
    EXPECT_EQ(filled->nextAnimation.GetLength(), 0u);
    EXPECT_TRUE(bool(filled->hasGhostFrame));
    // The events track is present under its fixed name even though no event keyframe was added to
    // "show".
    EXPECT_STREQ(filled->eventsTrack.propertyName.GetData(), "_Events_");

    // "show" spans 50 (icon) to 400 (play) whatever the letter case; "pulse" only lives in the child.
    ASSERT_EQ(packet.childAnimations.count, 2u);
    // The spelling comes from the component being sent, "show", not from the child's "SHOW".
    EXPECT_STREQ(packet.childAnimations[0].name.GetData(), "show");
    EXPECT_EQ(packet.childAnimations[0].startTimeMs, 50u);
    EXPECT_EQ(packet.childAnimations[0].endTimeMs, 400u);
    EXPECT_STREQ(packet.childAnimations[1].name.GetData(), "pulse");
    EXPECT_EQ(packet.childAnimations[1].startTimeMs, 900u);

    // The packet lists as many events as the component has, so the loop below picks the one with
    // the command by its name.
    ASSERT_EQ(packet.events.count, play->GetEventCount());
    bool found = false;
    for (u32 i = 0; i < packet.events.count; ++i)
    {
        if (std::string(packet.events[i].name.ToAsciiString().c_str()) == "OnTouchUpEvent")
        {
            found = true;
            ASSERT_EQ(packet.events[i].commands.count, 1u);
            // Each of the three parameters has a matching entry in the extras, so the two arrays
            // must stay the same length.
            EXPECT_EQ(packet.events[i].commands[0].parameters.count, 3u);
            EXPECT_EQ(packet.events[i].commands[0].parameterExtras.count, 3u);
        }
    }
    EXPECT_TRUE(found);
}

// Pins the exact bytes of one span record, where the test above checks its decoded fields.
TEST_F(ComponentEditorTest, OneChildAnimationPacketSpansEveryAnimationOfItsName)
{
    Component* play = Add(manager.GetRoot(), "play");
    Component* icon = Add(play, "icon");
    UIAnimation* outer = play->AddAnimation("show", 0, "");
    outer->AddKeyframe<float>("alpha", 0, 0.0f, 0);
    outer->AddKeyframe<float>("alpha", 400, 1.0f, 0);
    UIAnimation* inner = icon->AddAnimation("show", 0, "");
    inner->AddKeyframe<float>("alpha", 100, 0.0f, 0);
    inner->AddKeyframe<float>("alpha", 900, 1.0f, 0);
    ReportCapture capture;
    play->SyncToEditor();
    const SerializedPacketComponentSynch packet = LastSync();
    ASSERT_EQ(packet.childAnimations.count, 1u);
    // The outer animation runs from 0 to 400 ms and the inner one from 100 to 900 ms, which
    // together give 0 to 900. The last two words are these ends, 900 being 0x384.
    EXPECT_EQ(PacketTest::ToHex(PacketTest::Write(packet.childAnimations[0])),
              "55455341" "00000005" "73686F7700" "00000000" "00000384");
}

TEST_F(ComponentEditorTest, SyncAndPropertyChangesGoOutOnlyWhileConnectedAndSelected)
{
    Component* menu = Add(manager.GetRoot(), "menu");
    Component* probe = Add(menu, "probe", "EditorProbe");
    menu->FinishLoading();

    // Not selected (its parent is): nothing.
    manager.selected = {menu};
    // A selected parent does not cover its children: the changed component itself has to be
    // selected.
    probe->SetProperty<int>("size", 4);
    EXPECT_TRUE(manager.comms.propertyChanges.empty());

    manager.selected = {probe};
    probe->SetProperty<int>("size", 6);
    // Exactly one change: the earlier one to 4 was dropped, not held back until the probe became
    // selected.
    ASSERT_EQ(manager.comms.propertyChanges.size(), 1u);
    const auto& change = manager.comms.propertyChanges[0];
    EXPECT_EQ(change.path, probe->GetPathFromRoot().c_str());
    EXPECT_EQ(change.property, "size");
    // The change is sent under the current SKU "~tall", not under "~base", to which it falls back.
    EXPECT_EQ(change.sku, "~tall");
    EXPECT_EQ(change.value, "6");

    // The selection is left in place, so the missing connection alone has to stop both the
    // property change and the synchronisation.
    manager.connected = false;
    probe->SetProperty<int>("size", 8);
    probe->SyncToEditor();
    EXPECT_EQ(manager.comms.propertyChanges.size(), 1u);
    EXPECT_TRUE(manager.comms.blocks.empty());

    manager.connected = true;
    probe->SyncToEditor();
    // One block, from this call. The sync attempted while disconnected was not queued for later.
    EXPECT_EQ(manager.comms.blocks.size(), 1u);
}

TEST_F(ComponentEditorTest, ADestroyedComponentIsForgottenByTheManager)
{
    Component* kept = Add(manager.GetRoot(), "kept");
    Component* child = Add(kept, "child");
    Component* grandchild = Add(child, "grandchild");
    // A copy of the address, used after the deletion only for comparison. Neither this pointer nor
    // grandchild may be dereferenced from then on.
    Component* const childAddress = child;
    // Drops anything recorded so far, so that the count below belongs to the deletion alone.
    manager.forgotten.clear();
    manager.DeleteComponent(child);
    // Two entries stand for the child and its grandchild; the parent "kept" stays alive and is not
    // among them.
    EXPECT_EQ(manager.forgotten.size(), 2u);
    EXPECT_NE(std::find(manager.forgotten.begin(), manager.forgotten.end(), childAddress), manager.forgotten.end());
    EXPECT_NE(std::find(manager.forgotten.begin(), manager.forgotten.end(), grandchild), manager.forgotten.end());
    EXPECT_TRUE(manager.comms.blocks.empty()); // nothing is sent for it
}

TEST_F(ComponentEditorTest, PropertyChangeWithoutAPathIsAPanicAndSendsNothing)
{
    // With no parent and an empty id, the component has an empty path from the root, which is the
    // precondition for the panic.
    Component* loose = Add(nullptr, "");
    ReportCapture capture;
    // Called directly instead of through a property change, so the path check is reached whatever
    // is selected.
    loose->SendPropertyChangeToEditor(loose->GetPropertyEntry("enabled"));
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("Something has gone wrong. type:\"bool\" pathFromRoot:\"\", "
                                   "propertyName:\"enabled\" valueStr:\"True\""));
    EXPECT_TRUE(manager.comms.propertyChanges.empty());
    // The component hangs under no parent, so the test deletes it itself.
    manager.DeleteComponent(loose);
}

// The tree is r with children a and b, and c under a. Pre-order therefore gives r, a, c, b, which
// puts c's summary at index 2 and b's at index 3.
TEST_F(ComponentEditorTest, UploadDescribesTheSubtreeInPreOrderAndMarksItKnown)
{
    Component* root = Add(manager.GetRoot(), "r");
    Component* a = Add(root, "a");
    Component* c = Add(a, "c", "EditorProbe");
    Component* b = Add(root, "b");
    // Only a is disabled. c keeps its own enabled flag, so the false in its summary shows that the
    // summary reports the state including its ancestors.
    a->SetEnabled(false);
    c->SetFromTemplate(true);
    b->SetEditorVisible(false);

    root->UploadToEditor(manager.GetEditorComms());
    const std::vector<std::string> expected = {root->GetPathFromRoot().c_str(), a->GetPathFromRoot().c_str(),
                                               c->GetPathFromRoot().c_str(), b->GetPathFromRoot().c_str()};
    EXPECT_EQ(manager.comms.summaryPaths, expected);
    // Covers the disabled, the hidden and the template component too: none of these states keeps a
    // component from being uploaded and marked.
    for (Component* component : {root, a, c, b})
    {
        EXPECT_TRUE(component->IsKnownToEditor()) << component->GetId().c_str();
    }

    // c: its parent is disabled, it came from a template; the fourth flag is always false.
    EditorComponentSummary summary;
    PacketTest::Read(manager.comms.summaries[2], summary);
    EXPECT_STREQ(summary.id.GetData(), "c");
    EXPECT_STREQ(summary.typeName.GetData(), "EditorProbe");
    EXPECT_FALSE(bool(summary.enabled));
    EXPECT_TRUE(bool(summary.editorVisible));
    EXPECT_TRUE(bool(summary.fromTemplate));
    EXPECT_FALSE(bool(summary.reserved));
    PacketTest::Read(manager.comms.summaries[3], summary);
    // b is hidden in the editor but still enabled, so the two flags are reported independently of
    // each other.
    EXPECT_TRUE(bool(summary.enabled));
    EXPECT_FALSE(bool(summary.editorVisible));

    // Moving a component makes it unknown again.
    b->AddChild(c);
    // The move also changes the component's path, by which the upload had described it.
    EXPECT_FALSE(c->IsKnownToEditor());
}

TEST_F(ComponentEditorTest, SerializeForCommsLeavesOutDeletedSubtreesAndDescribesThePlaceOfEachPacket)
{
    Component* menu = Add(manager.GetRoot(), "menu");
    Component* first = Add(menu, "first", "EditorProbe");
    Component* gone = Add(menu, "gone");
    Add(gone, "goneChild");
    Add(menu, "last");
    // Marking "gone" also has to keep "goneChild" out, although the child carries no mark itself.
    // Of five components three packets remain.
    gone->SetMarkedForDeletion(true);
    first->GetEvent("OnTouchUpEvent")->AddCommand(UIEventCommand("Go", {"x"}));
    first->SetProperty<float>("alpha", 0.5f);

    ReportCapture capture;
    std::unique_ptr<SerializedComponentTree> tree = menu->SerializeForComms();
    EXPECT_TRUE(capture.MessageContains("SerializeForComms menu"));
    // The tree is already built, so lifting the mark does not change the packets checked below.
    gone->SetMarkedForDeletion(false);
    ASSERT_NE(tree, nullptr);
    const auto& packets = tree->components;
    ASSERT_EQ(packets.count, 3u);
    const char* ids[] = {"menu", "first", "last"};
    // Parents are given as packet indices within this tree. The root of the serialised subtree has
    // no packet above it and gets -1, although the component does have a live parent.
    const s32 parents[] = {-1, 0, 0};
    // Places are positions among the live siblings, not among the packets: "last" keeps place 2
    // because the left-out "gone" still occupies place 1. The menu's own place is asked for
    // instead of assumed.
    const s32 places[] = {menu->GetIndexInParent(), 0, 2};
    for (u32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(packets[i]->header.packetIndex, s32(i));
        EXPECT_STREQ(packets[i]->body.id.GetData(), ids[i]);
        EXPECT_EQ(packets[i]->body.parentIndex, parents[i]) << ids[i];
        EXPECT_EQ(packets[i]->body.indexInParent, places[i]) << ids[i];
    }
    EXPECT_STREQ(packets[1]->body.parentPath.ToAsciiString().c_str(), menu->GetPathFromRoot().c_str());
    // The packet holds an index into the tree's table of type names, so it can only be understood
    // together with its tree. Property categories below work the same way.
    EXPECT_STREQ(tree->componentTypeNames[packets[1]->body.typeNameIndex].GetData(), "EditorProbe");

    // The probe's entries: one per definition of the chain, the category index -1 only without a category.
    const auto& floats = packets[1]->body.floatProperties.body.entries;
    ASSERT_EQ(floats.count, 1u);
    EXPECT_STREQ(floats[0].first.GetData(), "alpha");
    EXPECT_EQ(floats[0].second.value, 0.5f);
    EXPECT_EQ(floats[0].second.choices.count, 2u); // the probe answered its list
    // The index is signed because -1 marks a missing category. The cast is valid here since alpha
    // has one.
    EXPECT_STREQ(tree->propertyCategories[u32(floats[0].second.categoryIndex)].GetData(), "Look");
    ASSERT_EQ(packets[1]->body.boolProperties.body.entries.count, 1u);
    EXPECT_EQ(packets[1]->body.boolProperties.body.entries[0].second.categoryIndex, -1);
    // The chain does not answer "boolList" (the manager is not asked here): the definition's no items.
    EXPECT_EQ(packets[1]->body.boolProperties.body.entries[0].second.choices.count, 0u);
    // The single int entry is "size", which the probe's own template does not declare, so the base
    // template's definitions are included.
    EXPECT_EQ(packets[1]->body.intProperties.body.entries.count, 1u);

    bool found = false;
    // One command was added in this test, so the event is found by its command count and its name
    // is then checked.
    for (u32 i = 0; i < packets[1]->body.events.count; ++i)
    {
        const SerializedPacketEvent& event = packets[1]->body.events[i];
        if (event.commands.count == 1)
        {
            found = true;
            EXPECT_STREQ(event.name.GetData(), "OnTouchUpEvent");
            EXPECT_EQ(event.commands[0].parameterExtras.count, 1u);
        }
    }
    EXPECT_TRUE(found);
    // Without loaded data, still an (empty) animation map.
    EXPECT_EQ(packets[2]->body.animationMap.body.animations.count, 0u);
}

// The definition decides which entries exist and the component supplies values where it has them.
// The first half uses a component without the properties, the second a definition with a type that
// cannot be handled.
TEST_F(ComponentEditorTest, LivePropertiesAreSizedByTheDefinitionsAndUnknownTypesAreSkipped)
{
    // A plain component serialised against the probe's template: it lacks every property the template
    // declares, which still get their entries, with the template defaults.
    Component* plain = Add(manager.GetRoot(), "plain");
    Component* probe = Add(manager.GetRoot(), "probe", "EditorProbe");
    ComponentDefinition* definition = probe->GetDefinition();
    ASSERT_NE(definition, nullptr);
    {
        ComponentSerializer serializer;
        SerializedPacketComponentBody body;
        SerializeComponentProperties(*plain, definition, serializer, body);
        ASSERT_EQ(body.intProperties.body.entries.count, 1u);
        // The capacity equals the count, so the array was sized from the number of definitions of
        // that type and not grown with room to spare.
        EXPECT_EQ(body.intProperties.body.entries.capacity, 1u);
        // 2 is the default that the base template gives "size"; the plain component has no such
        // property to read.
        EXPECT_EQ(body.intProperties.body.entries[0].second.value, 2);
        ASSERT_EQ(body.stringProperties.body.entries.count, 1u);
        EXPECT_STREQ(body.stringProperties.body.entries[0].second.value.GetData(), "sans");
        // No colour property is defined, yet the header still carries the type number, so an empty
        // group can be told apart from the others.
        EXPECT_EQ(body.colourProperties.header.propertyType, 8u);
    }

    PropertyDefinitionGeneric* font = definition->FindPropertyDefinition("font");
    ASSERT_NE(font, nullptr);
    // The type is overwritten in the definition itself to produce a value the serialiser does not
    // handle.
    font->m_type = UIPropertyType::UIPT_Invalid;
    ReportCapture capture;
    ComponentSerializer serializer;
    SerializedPacketComponentBody body;
    SerializeComponentProperties(*probe, definition, serializer, body);
    // Restored before the checks: the definition was fetched from the probe, not made for this
    // test, and should not stay altered if a check fails.
    font->m_type = UIPropertyType::UIPT_string;
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("Property type 'UIPT_Invalid' not handled."));
    // Font is the only string definition, so skipping it leaves that group empty, while the float
    // group still has alpha. An unhandled type costs its own entry and not the rest.
    EXPECT_EQ(body.stringProperties.body.entries.count, 0u);
    EXPECT_EQ(body.floatProperties.body.entries.count, 1u);
}

namespace
{
// The components of the example screen: a plain component under its own type name.
class Widget : public Component
{
public:
    // Sets the type after the base constructor, as EditorProbe does, so that the component reports
    // "Widget".
    Widget() { m_typeInfo = &GetStaticType(); }
    static const ComponentType& GetStaticType()
    {
        static const ComponentType s_type("Widget", ComponentType::CustomTypeIdFor("Widget"),
                                          &Component::GetStaticType());
        return s_type;
    }
};

// Fixture that sends each component of a screen and compares the packet with the live tree.
// CheckSubtree handles one component and recurses into its children, ExpectLive handles one
// property type of that component, and checked counts the components that got through.
class ScreenSyncTest : public VellumTest::EditorLinkTest
{
protected:
    ScreenSyncTest()
    {
        RegisterComponentBuilder<Widget>();
        // The template files are put in place before a test parses or instantiates a screen that
        // refers to these types.
        files.Put("ui/components/widget.xml", VellumTest::kWidgetTemplate);
        files.Put("ui/components/componentscreen.xml", "<componentDefinition/>");
    }

    // Every record of the array matches the component's live value and its loaded data's SKU values.
    template <typename T>
    void ExpectLive(Component* component, const SerializedPacketArray<SerializedPacketProperty<T>>& records,
                    u32 type)
    {
        const std::string where = component->GetPathFromRoot().c_str();
        // The screen's template is an empty definition, so it sends no records, while the other
        // components send one of each type. A failed ASSERT leaves only this helper; CheckSubtree
        // goes on with the next type.
        ASSERT_EQ(records.count, component->IsA<ComponentScreen>() ? 0u : 1u) << where << " type " << type;
        for (u32 i = 0; i < records.count; ++i)
        {
            const AsciiString name = records[i].name.ToAsciiString();
            const UIPropertyMapEntryGeneric* entry = component->GetPropertyEntry(name);
            ASSERT_NE(entry, nullptr) << where << " " << name.c_str();
            EXPECT_EQ(records[i].propertyType, type) << where << " " << name.c_str();
            // Compared as text against the live property, which gives one check that works for all
            // eight types.
            EXPECT_EQ(ValueText(records[i]), entry->ToString().c_str()) << where << " " << name.c_str();
            // Null when the loaded data does not mention the property. Both flags are then
            // expected to be false, because they describe a stated property that lacks values, not
            // an unstated one.
            const auto* stored = component->GetLoadedDataProperty(name);
            EXPECT_EQ(bool(records[i].noSkuValue), stored != nullptr && !stored->HasSkuValue("~tall"))
                << where << " " << name.c_str();
            EXPECT_EQ(bool(records[i].definitionEmpty), stored != nullptr && stored->HasNoSkuValues())
                << where << " " << name.c_str();
        }
    }
    void CheckSubtree(Component* component)
    {
        // Emptied for each component, so that the block at index 0 is the one just written and the
        // count of 1 holds during the recursion.
        manager.comms.blocks.clear();
        component->WriteSyncPacket(manager.GetEditorComms());
        ASSERT_EQ(manager.comms.blocks.size(), 1u);
        SerializedPacketComponentSynch packet;
        bool error = true;
        PacketTest::Read(manager.comms.blocks[0], packet, &error);
        ASSERT_FALSE(error);
        // The record writes out to the very bytes that were sent.
        EXPECT_EQ(PacketTest::Write(packet), manager.comms.blocks[0]);
        EXPECT_STREQ(packet.path.ToAsciiString().c_str(), component->GetPathFromRoot().c_str());
        // The number is the type code expected in each record. It has to match the array, as with
        // 5 for floats and 7 for ints.
        ExpectLive(component, packet.boolProperties, 1);
        ExpectLive(component, packet.stringProperties, 2);
        ExpectLive(component, packet.vector3Properties, 3);
        ExpectLive(component, packet.vector2Properties, 4);
        ExpectLive(component, packet.floatProperties, 5);
        ExpectLive(component, packet.rotationProperties, 6);
        ExpectLive(component, packet.intProperties, 7);
        ExpectLive(component, packet.colourProperties, 8);
        // Counts all animations of the loaded data, whether or not one has a variant for the
        // current SKU. A component without loaded data sends none.
        const u32 animations =
            component->GetLoadedData() != nullptr ? component->GetLoadedData()->GetAnimations().Size() : 0;
        EXPECT_EQ(packet.animations.count, animations);
        EXPECT_EQ(packet.events.count, component->GetEventCount());
        // Reached only if the ASSERTs above passed. A component that fails them is not counted and
        // its children are not visited, so the total in the test also shows whether the walk was
        // complete.
        ++checked;
        for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            CheckSubtree(child);
        }
    }

    int checked = 0;
};
} // namespace

TEST_F(ScreenSyncTest, EveryComponentOfAScreenSendsItsLiveValues)
{
    XmlDocument document;
    const std::string text = VellumTest::kRichScreen;
    ASSERT_TRUE(document.LoadFromMemory(text.data(), u32(text.size())));
    ComponentInstantiationDefinition* definition = ComponentInstantiationDefinition::CreateScreen();
    ReportCapture capture;
    definition->ParseXml(document.RootElement(), false);
    Component* screen = manager.InstantiateComponent(manager.GetRoot(), definition);
    ASSERT_NE(screen, nullptr) << capture.Interleaved();
    ASSERT_NE(screen->FindChild("play"), nullptr) << capture.Interleaved() << screen->DumpTree().c_str();
    // The live value now differs from the loaded data, so alpha's record can match only if the
    // packet is filled from the component and not from its definition.
    screen->FindChild("play")->SetProperty<float>("alpha", 0.125f); // a live change, not in the screen

    CheckSubtree(screen);
    // Guards against a walk that ends early, in which case the checks inside it would pass without
    // having run for each component.
    EXPECT_EQ(checked, 5); // menu, play, icon, glow, quit

    // play's "intro" is sent as its "~base" variant, the one for the current SKU's fallback.
    manager.comms.blocks.clear();
    // The recursion left the block of another component behind, so play is sent once more on its
    // own.
    screen->FindChild("play")->WriteSyncPacket(manager.GetEditorComms());
    SerializedPacketComponentSynch packet;
    PacketTest::Read(manager.comms.blocks[0], packet);
    bool intro = false;
    for (u32 i = 0; i < packet.animations.count; ++i)
    {
        if (std::string(packet.animations[i].name.ToAsciiString().c_str()) == "intro")
        {
            intro = true;
            EXPECT_STREQ(packet.animations[i].skuName.GetData(), "~base");
            EXPECT_EQ(packet.animations[i].loop, -1);
            // The tracks are grouped by value type, so the vector track and the events track of
            // the same animation are found in separate members.
            EXPECT_EQ(packet.animations[i].vector3Tracks.count, 1u);
            EXPECT_EQ(packet.animations[i].eventsTrack.keyframes.count, 1u);
        }
    }
    EXPECT_TRUE(intro);
    manager.RemoveActiveScreen(screen->GetId());
}
