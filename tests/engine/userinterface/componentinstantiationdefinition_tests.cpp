// Definition trees: per-SKU values and animations along the fallback chain, screen and animation XML written
// back and read as equal trees, and damaged screen files.
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/screenxmltesting.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Supplies the same three-step SKU chain and a Button template to all tests of definition trees.
// Tests read XML text into a tree, inspect or edit it, and often write it back for a second read.
// Read hands out raw trees, so each test deletes the roots it obtained.
class DefinitionTreeTest : public ::testing::Test
{
protected:
    DefinitionTreeTest()
    {
        // Clears what an earlier test left in the shared manager before this fixture's settings
        // are applied.
        VellumTest::ResetUIManager();
        UIProjectSettings settings; // ~base <- phone <- tablet
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.skuDefinitions["phone"] = {"phone", "~base", 960, 640};
        settings.skuDefinitions["tablet"] = {"tablet", "phone", 1024, 768};
        // The items of size are its permitted values, 1 and 2, with the first used to replace
        // others. Position and tint declare no default.
        files.Put("ui/components/button.xml",
                  "<componentDefinition><propertyDefinition name='text' type='string' default='t'/>"
                  "<propertyDefinition name='size' type='float'><item>1</item><item>2</item></propertyDefinition>"
                  "<propertyDefinition name='position' type='vector3'/><propertyDefinition name='tint' type='colour'/>"
                  "</componentDefinition>");
        files.Put("ui/components/componentscreen.xml", "<componentDefinition/>");
        // Keeps reports from Init out of the captures that the tests open later.
        ReportCapture quiet;
        ui->Init(settings, "tablet");
    }
    ~DefinitionTreeTest() override { VellumTest::ResetUIManager(); }

    // The tree read from text (null when the root did not read).
    ComponentInstantiationDefinition* Read(const std::string& text) { return VellumTest::ReadScreenXml(text); }
    std::string Write(const ComponentInstantiationDefinition* node) { return VellumTest::ScreenXmlText(node); }

    // This initialiser runs before the constructor body, so the pointer is taken before
    // ResetUIManager is called. The fixture relies on the reset leaving the instance at the same
    // address.
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    VellumTest::UIDataFiles files;
};

// Mixes good content with cases the reader must sort out: a SKU that does not exist, an upper-case
// tag, a size outside the permitted items, an undeclared property, keyframes and events out of
// time order, and a child without a type. Several tests share it, so a change here moves their
// expected values too.
const char* kScreen =
    "<screen version='1.0.0' Id='menu' FileChangeIdx='7'>"
    "<component type='Button' Id='play'>"
    "<property name='text' value='Play'><skuval sku='phone' value='Start'/><skuval sku='watch' value='x'/>"
    "<skuval sku='tablet' value='~ref'/></property>"
    "<PROPERTY name='size'><skuval sku='~base' value='2'/><skuval sku='phone' value='7'/></PROPERTY>"
    "<property name='unknown' value='1'/>"
    "<skuAnims name='intro'><sku name='~base' loop='forever' nextAnimation='Idle' hasGhostFrame='true'>"
    "<keyframe timeMillis='500'><keyframeValue property='position' value='10,20,0' interpolation='EaseOutQuad'/></keyframe>"
    "<keyframe time='0'><ghostKeyframe property='position' interpolation='Sin'/><keyframeValue property='position' value='0,0,0'/></keyframe>"
    "<keyframeEvent timeMillis='500' type='sound' param='click'/><keyframeEvent time='0.25'><command name='A'/></keyframeEvent>"
    "</sku><sku name='phone' reference='~base'/><sku name='watch'/></skuAnims>"
    "<event name='onPress'><command name='PlaySound'><parameter value='click'/></command></event>"
    "<component type='Button' Id='inner'/><component Id='untyped'/>"
    "</component></screen>";

// Follows kScreen piece by piece. Bad parts are reported and skipped, while their neighbours are
// still read.
TEST_F(DefinitionTreeTest, ReadsValuesAnimationsAndEventsPerSku)
{
    ReportCapture reports;
    ComponentInstantiationDefinition* screen = Read(kScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsScreen());
    EXPECT_STREQ(screen->GetVersion().c_str(), "1.0.0");
    EXPECT_EQ(screen->GetChangeIdx(), 7);
    // The path starts with the root's own Id, and "MENU" matches 'menu' despite the case.
    ComponentInstantiationDefinition* play = ComponentInstantiationDefinition::FindByPath("MENU.play", {screen}, true);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(reports.HasMessage("Sku 'watch' does not exist, ignored."));
    // The phone's 7 is not among the items 1 and 2, so the first item takes its place. The line is
    // written as PROPERTY, which shows that tag case does not matter.
    EXPECT_TRUE(reports.HasMessage("Defaulted size property: 7 to 1"));
    EXPECT_TRUE(reports.HasMessage("Property \"unknown\" does not exist in component template \"Button\". Ignored."));
    EXPECT_TRUE(reports.HasMessage("Sub-component of definition needs a type"));

    const auto& text = play->GetProperty<AsciiString>("text");
    // The tablet entry '~ref' is not kept as a value, as HasSkuValue confirms below, so the lookup
    // moves on to phone.
    EXPECT_STREQ(text.FindValue("tablet")->c_str(), "Start") << "tablet falls back to phone";
    // The current SKU is the one given to Init, tablet, so this takes the same route to "Start".
    EXPECT_STREQ(text.FindCurrentValue()->c_str(), "Start");
    // The value attribute of the property element itself becomes the ~base value.
    EXPECT_STREQ(text.FindValue("~base")->c_str(), "Play");
    EXPECT_FALSE(text.HasSkuValue("tablet"));
    // ~base is the last level with values. Asking beyond it gives null, so callers of FindValue
    // have to test the result before using it.
    EXPECT_EQ(text.FindValue("~default"), nullptr);
    EXPECT_EQ(*play->GetProperty<float>("size").FindValue("phone"), 1.0f);
    // GetSkuValue returns by value and so cannot answer null: an unknown SKU gives zero and a
    // report.
    EXPECT_EQ(play->GetProperty<float>("size").GetSkuValue("watch"), 0.0f);
    EXPECT_TRUE(reports.HasMessage("Property Sku value missing for \"watch\""));
    // As returns null when the type asked for is not the stored one; no conversion takes place.
    EXPECT_EQ(play->FindPropertyValue("text")->As<float>(), nullptr);
    EXPECT_NE(play->FindPropertyValue("text")->As<AsciiString>(), nullptr);

    ComponentInstantiationAnimation* intro = nullptr;
    ASSERT_TRUE(play->TryGetAnimation("intro", intro)) << "tablet -> phone (a reference) -> ~base";
    // A loop of 'forever' is held as -1.
    EXPECT_EQ(intro->GetLoopCount(), -1);
    EXPECT_STREQ(intro->GetNextAnimation().c_str(), "Idle");
    const auto& track = intro->GetTracks().GetMap<Vector3>().Find("position")->second;
    ASSERT_EQ(track.GetKeyframes().size(), 2u);
    // The XML gives 500 before 0, so this order comes from the reader.
    EXPECT_EQ(track.GetKeyframes()[0].m_time, 0u) << "sorted by time";
    EXPECT_EQ(track.GetGhostInterpolation(), UIAnimationLerp::Sin);
    ASSERT_EQ(intro->GetKeyframeEvents().size(), 2u);
    // The time attribute is in seconds and timeMillis in milliseconds: 0.25 becomes 250 and sorts
    // ahead of the event at 500, although it was written after it.
    EXPECT_EQ(intro->GetKeyframeEvents()[0].time, 250u) << "events by time";
    // The short form type='sound' param='click' is turned into a PlaySound command, so later code
    // deals with commands only.
    EXPECT_STREQ(intro->GetKeyframeEvents()[1].commands[0].name.c_str(), "PlaySound");
    EXPECT_EQ(play->GetEvents().Find("onPress")->second[0].parameters.size(), 1u);
    EXPECT_EQ(play->GetIndexInParent(), 0);
    // play, intro and track all point into this tree and must not be used after it is gone.
    delete screen;
}

// The first text is not compared with kScreen, because reading already drops or replaces parts of
// it. What must hold is that writing, reading and writing again changes nothing.
TEST_F(DefinitionTreeTest, WrittenScreensReadBackAsEqualTrees)
{
    ReportCapture reports;
    ComponentInstantiationDefinition* first = Read(kScreen);
    const std::string once = Write(first);
    ComponentInstantiationDefinition* second = Read(once);
    ASSERT_NE(second, nullptr);
    const std::string twice = Write(second);
    EXPECT_EQ(once, twice);
    // Equal texts alone would hide something the writer leaves out both times. Comparing the dumps
    // of the first and second tree reveals such a loss.
    EXPECT_EQ(first->ToString(), second->ToString());
    EXPECT_NE(once.find("loop=\"forever\""), std::string::npos) << once;
    delete first;
    delete second;
}

// Runs through the editing calls in sequence on one tree. Each step builds on the state left by
// the previous one, so the order matters.
TEST_F(DefinitionTreeTest, CopiesEditsAndAnimationTablesFollowTheirRules)
{
    ReportCapture reports;
    ComponentInstantiationDefinition* screen = Read(kScreen);
    ComponentInstantiationDefinition* play = screen->GetFirstChild();
    // Clone takes the children along, whereas Copy below takes the node without them and starts
    // its change index at 0.
    ComponentInstantiationDefinition* clone = screen->Clone();
    EXPECT_EQ(clone->ToString(), screen->ToString());
    ComponentInstantiationDefinition* copy = screen->Copy();
    EXPECT_EQ(copy->GetFirstChild(), nullptr);
    EXPECT_EQ(copy->GetChangeIdx(), 0);

    // The mark is set two levels down and climbs to the screen, whose index goes from the 7 in the
    // file to 8.
    play->GetFirstChild()->MarkChanged();
    EXPECT_EQ(screen->GetChangeIdx(), 8);

    // onPress already has PlaySound at index 0, so the new placeholder "~EMPTY~" lands at index 1.
    play->AddEventCommand("onPress");
    // Index 5 is outside the two commands: the move is refused and the order stays, as the next
    // move depends on.
    EXPECT_FALSE(play->MoveEventCommand("onPress", 0, 5));
    EXPECT_TRUE(play->MoveEventCommand("onPress", 0, 1));
    EXPECT_STREQ(play->GetEvents().Find("onPress")->second[0].name.c_str(), "~EMPTY~");
    EXPECT_FALSE(play->RemoveEventCommand("onPress", 9));
    // The same index twice, because the second command moves down to 0 after the first removal.
    // When the last one goes, the event entry goes with it.
    play->RemoveEventCommand("onPress", 0);
    play->RemoveEventCommand("onPress", 0);
    EXPECT_TRUE(play->GetEvents().IsEmpty());

    // A body for this name and SKU exists already. It is reported and kept, which the keyframes
    // found under the new name below confirm.
    play->AddAnimation("intro", "~base");
    EXPECT_TRUE(reports.HasMessage("Animation intro_~base already exists."));
    play->RenameAnimation("intro", "outro");
    ComponentInstantiationAnimation* outro = nullptr;
    ASSERT_TRUE(play->FindAnimation("outro", "~base", outro));
    // Renaming changes both the key in the table and the name the animation itself carries.
    EXPECT_STREQ(outro->GetName().c_str(), "outro");
    AddAnimationKeyframe<Vector3>(*outro, "position", 100, Vector3(1, 1, 1), 0);
    // The track had keyframes at 0 and 500. The one at 100 is placed between them, at index 1, and
    // not appended.
    EXPECT_EQ(outro->GetTracks().GetMap<Vector3>().Find("position")->second.GetKeyframes()[1].m_time, 100u);
    // The phone entry was only a reference to ~base, so with that body deleted nothing is left
    // that counts as an animation.
    play->DeleteAnimationAtSku("outro", "~base");
    EXPECT_FALSE(play->HasAnimation("outro"));
    // GetAnimation cannot be used to test for existence, since it does not return null.
    // TryGetAnimation and FindAnimation give that answer.
    EXPECT_NE(play->GetAnimation("missing"), nullptr) << "an empty animation, not null";
    // The clone, the copy and the original are separate objects and each needs its own delete.
    delete clone;
    delete copy;
    delete screen;
}

// Checks survival more than results: whatever part of a damaged screen was read must also be fit
// to be written and deleted.
TEST_F(DefinitionTreeTest, DamagedScreensAreReadInPartWithoutCrashing)
{
    ReportCapture reports;
    for (const std::string& damaged : VellumTest::DamagedCopies(kScreen, 200, 400))
    {
        ComponentInstantiationDefinition* screen = Read(damaged);
        // Null means that not even the root could be read, which is an accepted outcome for a
        // damaged copy.
        if (screen != nullptr)
        {
            Write(screen);
            delete screen;
        }
    }
    // Well-formed XML with 400 nested components, which is past the depth the reader accepts. The
    // limit shows as a report instead of endless recursion.
    std::string deep;
    for (int i = 0; i < 400; ++i)
        deep += "<component type='Button'>";
    for (int i = 0; i < 400; ++i)
        deep += "</component>";
    // Read may give null here as well, and deleting null does nothing.
    delete Read("<screen>" + deep + "</screen>");
    EXPECT_TRUE(reports.MessageContains("nested deeper than"));
}
} // namespace

namespace
{
// One line of XML, without indentation: written forms compare as text.
std::string Compact(const TiXmlElement& element)
{
    // TiXmlPrinter indents and breaks lines by default. Both are set to empty strings, so expected
    // texts can be written as one run of literals.
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    element.Accept(&printer);
    return printer.Str();
}

// Covers two ways in which reading stops early: an element with an empty name is refused whole,
// and a bad skuval ends the reading of its property.
TEST_F(DefinitionTreeTest, ANamelessElementOrASkuValueWithoutSkuOrValueStopsItsReading)
{
    ReportCapture reports;
    ComponentInstantiationDefinition node;
    // Built by hand with an empty name, and given a valid type attribute so that the type check
    // below can tell whether anything was read.
    TiXmlElement nameless("");
    nameless.SetAttribute("type", "Button");
    EXPECT_FALSE(node.ParseXml(&nameless, false));
    // The condition tests the first character of the element's name, which is the terminating zero
    // for an empty name.
    EXPECT_TRUE(reports.HasMessage("*(node->Value())"));
    EXPECT_TRUE(node.GetType().IsEmpty()) << "nothing of the element is read";

    // One row per kind of bad entry, with the full message expected for it.
    struct Case
    {
        const char* badChild;
        const char* message;
    };
    // A missing sku and an empty one end in the same message, so both count as no SKU. The third
    // row has a SKU and lacks the value.
    const Case cases[] = {
        {"<skuval value='x'/>", "Property 'text', needs a value! sku:'', value:'x'"},
        {"<skuval sku='' value='x'/>", "Property 'text', needs a value! sku:'', value:'x'"},
        {"<skuval sku='tablet'/>", "Property 'text', needs a value! sku:'tablet', value:''"},
    };
    for (const Case& c : cases)
    {
        // The first two rows expect identical text, so without this the second could pass on the
        // message left by the first.
        reports.Clear();
        // The bad entry sits between a good phone value and a good tablet value, which separates
        // what was read before it from what comes after.
        ComponentInstantiationDefinition* screen =
            Read(std::string("<screen><component type='Button'><property name='text' value='Play'>"
                             "<skuval sku='phone' value='Start'/>") +
                 c.badChild + "<skuval sku='tablet' value='Late'/></property></component></screen>");
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(reports.HasMessage(c.message)) << c.badChild << reports.Interleaved();
        const auto& text = screen->GetFirstChild()->GetProperty<AsciiString>("text");
        EXPECT_STREQ(text.FindValue("~base")->c_str(), "Play") << "values read before the bad one stay";
        EXPECT_STREQ(text.FindValue("phone")->c_str(), "Start");
        // Asks for tablet's own value on purpose: FindValue would fall back to phone and return
        // "Start", hiding the difference.
        EXPECT_FALSE(text.HasSkuValue("tablet")) << "nothing after the bad one is read";
        delete screen;
    }
}

TEST_F(DefinitionTreeTest, WrittenPrefabsReadBackAsEqualTrees)
{
    // Put after the fixture's Init, so the prefab file has to be found when it is asked for and
    // not from a list made at start.
    files.Put(
        "ui/components/bigbutton.xml",
        "<editorPrefab type='Button' Id='big' FileChangeIdx='3'>"
        "<property name='text' value='Go'><skuval sku='phone' value='Tap'/></property>"
        "<property name='tint' value='1,2,3,4'/>"
        "<component type='Button' Id='badge'><property name='size' value='2'/></component>"
        "<skuAnims name='pulse'><sku name='phone' loop='2'>"
        "<keyframe timeMillis='100'><keyframeValue property='position' value='1.25,0,0'/></keyframe></sku>"
        "</skuAnims>"
        "<event name='onPress'><command name='Go'><parameter value='menu'/><parameter value=''/>"
        "</command></event>"
        "</editorPrefab>");
    ReportCapture reports;
    EXPECT_TRUE(ComponentInstantiationDefinition::IsEditorPrefabFile("BigButton"))
        << "looked up in lower case";
    EXPECT_FALSE(ComponentInstantiationDefinition::IsEditorPrefabFile("Button"))
        << "a template, not a prefab";
    ComponentInstantiationDefinition prefab;
    ASSERT_TRUE(prefab.LoadEditorPrefab("BigButton"));
    // The prefab flag marks built-in children of templates, which are not written. A node loaded
    // from a prefab file stays without it, so that it can be saved.
    EXPECT_FALSE(prefab.IsPrefab());
    EXPECT_EQ(prefab.GetChangeIdx(), 3);
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();

    // WriteXml appends a child to the element it is given, so a holder is needed. The node is
    // written as a component and not under its editorPrefab tag.
    TiXmlElement written("copy");
    prefab.WriteXml(&written);
    const TiXmlElement* component = written.FirstChildElement("component");
    ASSERT_NE(component, nullptr);
    ComponentInstantiationDefinition again;
    ASSERT_TRUE(again.ParseXml(component, false));
    TiXmlElement rewritten("copy");
    again.WriteXml(&rewritten);
    // Both texts come from the writer, so differences in style from the hand-written file do not
    // matter.
    EXPECT_EQ(Compact(written), Compact(rewritten));
    EXPECT_EQ(prefab.ToString(), again.ToString());
    EXPECT_EQ(again.GetChangeIdx(), 0) << "change indexes are not written";
    EXPECT_EQ(again.GetProperty<Colour>("tint").FindValue("~base")->r, 1);
    // The tablet has no value and takes phone's "Tap" and not the "Go" of ~base, so the per-SKU
    // entry survived the round trip.
    EXPECT_STREQ(again.GetProperty<AsciiString>("text").FindValue("tablet")->c_str(), "Tap");
    ComponentInstantiationAnimation* pulse = nullptr;
    ASSERT_TRUE(again.FindAnimation("pulse", "phone", pulse));
    // The value 1.25 used for the keyframe below has an exact float form, so the comparison needs
    // no tolerance.
    EXPECT_EQ(pulse->GetLoopCount(), 2);
    EXPECT_EQ(pulse->GetTracks().GetMap<Vector3>().Find("position")->second.GetKeyframes()[0].m_value.x,
              1.25f);
    // The second parameter is an empty string. It has to be written and read as a parameter,
    // because dropping it would change the argument count.
    EXPECT_EQ(again.GetEvents().Find("onPress")->second[0].parameters.size(), 2u);

    // Built-in children of templates (read with the prefab flag) and unserialised nodes write nothing.
    ComponentInstantiationDefinition builtIn;
    // The same element as before, and only the true flag differs, so the flag alone explains why
    // nothing is written.
    builtIn.ParseXml(component, true);
    TiXmlElement none("copy");
    builtIn.WriteXml(&none);
    // Here the node has content and no prefab flag; switching serialisation off is enough to
    // silence it. Both attempts write into the same holder, which must stay empty.
    again.SetSerialize(false);
    again.WriteXml(&none);
    EXPECT_EQ(none.FirstChild(), nullptr);
}

// Builds an animation through the API, pins its exact XML, and then reads that XML back. The
// pinned text catches a change of format that a round trip alone would accept.
TEST_F(DefinitionTreeTest, WrittenAnimationsReadBackEqualInTheDocumentedForm)
{
    ReportCapture reports;
    const ComponentDefinition* button = ui->GetComponentDefinition("Button");
    ComponentInstantiationAnimation intro(button);
    intro.SetSku("~base");
    intro.SetLoopCount(-1);
    intro.SetNextAnimation("Idle");
    intro.SetHasGhostFrame(true);
    // Added in reverse time order, so the ascending order in the expected text has to come from
    // the track.
    AddAnimationKeyframe<Vector3>(intro, "position", 500, Vector3(10, 20, 0), UIAnimationLerp::EaseOutQuad);
    AddAnimationKeyframe<Vector3>(intro, "position", 0, Vector3(0, 0, 0), UIAnimationLerp::Linear);
    intro.GetKeyframeEvents().push_back(ComponentInstantiationAnimation::KeyframeEvent(500));
    intro.GetKeyframeEvents()[0].commands.push_back(UIEventCommand(AsciiString("PlaySound")));
    intro.GetKeyframeEvents()[0].commands[0].parameters.push_back("click");

    TiXmlElement skuAnims("skuAnims");
    intro.WriteXml(&skuAnims);
    // Linear is left out on a keyframeValue, as the one at 0 shows, but is spelled out on a
    // ghostKeyframe. The loop count -1 appears as "forever", and the ghost curve goes with the
    // first keyframe only.
    EXPECT_EQ(Compact(*skuAnims.FirstChildElement()),
              "<sku name=\"~base\" loop=\"forever\" nextAnimation=\"Idle\" hasGhostFrame=\"true\">"
              "<keyframe timeMillis=\"0\"><ghostKeyframe property=\"position\" interpolation=\"Linear\" />"
              "<keyframeValue property=\"position\" value=\"0,0,0\" /></keyframe>"
              "<keyframe timeMillis=\"500\"><keyframeValue property=\"position\" value=\"10,20,0\" "
              "interpolation=\"EaseOutQuad\" /></keyframe>"
              "<keyframeEvent timeMillis=\"500\"><command name=\"PlaySound\"><parameter value=\"click\" "
              "/></command>"
              "</keyframeEvent></sku>");

    ComponentInstantiationAnimation back(button);
    // Set before the read, as was done for intro, because the SKU name is part of the text
    // compared at the end.
    back.SetSku("~base");
    back.ParseXml(skuAnims.FirstChildElement());
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();
    EXPECT_EQ(back.GetLoopCount(), -1);
    EXPECT_STREQ(back.GetNextAnimation().c_str(), "Idle");
    EXPECT_TRUE(back.HasGhostFrame());
    // Compares the complete dumps first; the checks after it name single fields so that a failure
    // is easier to place.
    EXPECT_EQ(back.Dump(), intro.Dump());
    const auto& track = back.GetTracks().GetMap<Vector3>().Find("position")->second;
    ASSERT_EQ(track.GetKeyframes().size(), 2u);
    EXPECT_EQ(track.GetKeyframes()[1].m_time, 500u);
    EXPECT_EQ(track.GetKeyframes()[1].m_value.y, 20.0f);
    EXPECT_EQ(track.GetKeyframes()[1].GetInterpolator(), s32(UIAnimationLerp::EaseOutQuad));
    TiXmlElement again("skuAnims");
    back.WriteXml(&again);
    EXPECT_EQ(Compact(again), Compact(skuAnims));

    // "loop": "forever" only in lower case; a count; 0 is the default and is not written.
    struct LoopCase
    {
        const char* read;
        s32 count;
        const char* written;
    };
    // "Forever" with a capital is neither the keyword nor a number and reads as 0, which the
    // writer then leaves out.
    const LoopCase loops[] = {
        {"forever", -1, "forever"}, {"3", 3, "3"}, {"Forever", 0, nullptr}, {nullptr, 0, nullptr}};
    for (const LoopCase& c : loops)
    {
        TiXmlElement sku("sku");
        if (c.read != nullptr)
            sku.SetAttribute("loop", c.read);
        XmlDocument keyframe;
        keyframe.Parse("<keyframe timeMillis='1'><keyframeValue property='size' value='1'/></keyframe>");
        // InsertEndChild adds a copy, so the element does not depend on the document it was parsed
        // in.
        sku.InsertEndChild(*keyframe.RootElement());
        ComponentInstantiationAnimation animation(button);
        animation.ParseXml(&sku);
        EXPECT_EQ(animation.GetLoopCount(), c.count) << (c.read ? c.read : "(none)");
        TiXmlElement parent("skuAnims");
        animation.WriteXml(&parent);
        // Attribute gives null when it is absent, and EXPECT_STREQ treats two nulls as equal, so
        // the unwritten rows need no separate check. The pointer belongs to parent.
        const char* written = parent.FirstChildElement()->Attribute("loop");
        EXPECT_STREQ(written, c.written) << (c.read ? c.read : "(none)");
    }
}

// What the writer keeps beyond the documented form: a ghost curve set with the switch off, and animations
// without tracks (keyframe events, loop count and next animation), alone and in a written screen.
TEST_F(DefinitionTreeTest, WrittenAnimationsKeepGhostCurvesAndBodiesWithoutTracks)
{
    ReportCapture reports;
    const ComponentDefinition* button = ui->GetComponentDefinition("Button");
    ComponentInstantiationAnimation ghost(button);
    ghost.SetSku("~base");
    AddAnimationKeyframe<Vector3>(ghost, "position", 100, Vector3(1, 2, 3), UIAnimationLerp::Linear);
    // Sets a curve on the track without ever calling SetHasGhostFrame. Curve and switch are stored
    // separately, and both must come back as they were: Sin, and off.
    ghost.GetTracks().Get<Vector3>("position").SetGhostInterpolation(UIAnimationLerp::Sin);
    TiXmlElement ghostParent("skuAnims");
    ghost.WriteXml(&ghostParent);
    ComponentInstantiationAnimation ghostBack(button);
    ghostBack.ParseXml(ghostParent.FirstChildElement());
    EXPECT_FALSE(ghostBack.HasGhostFrame());
    EXPECT_EQ(ghostBack.GetTracks().Get<Vector3>("position").GetGhostInterpolation(), s32(UIAnimationLerp::Sin))
        << Compact(ghostParent);

    // Has events, a loop count and a next animation but no track, so a writer that went by tracks
    // alone would lose it.
    ComponentInstantiationAnimation trackless(button);
    trackless.SetSku("phone");
    trackless.SetLoopCount(2);
    trackless.SetNextAnimation("idle");
    trackless.GetKeyframeEvents().push_back(ComponentInstantiationAnimation::KeyframeEvent(300));
    trackless.GetKeyframeEvents()[0].commands.push_back(UIEventCommand(AsciiString("Done")));
    TiXmlElement tracklessParent("skuAnims");
    trackless.WriteXml(&tracklessParent);
    EXPECT_EQ(Compact(tracklessParent), "<skuAnims><sku name=\"phone\" loop=\"2\" nextAnimation=\"idle\">"
                                        "<keyframeEvent timeMillis=\"300\"><command name=\"Done\" />"
                                        "</keyframeEvent></sku></skuAnims>");

    // Uses the animation element with no SKU around it. 'hide' has only an event and 'chain' only
    // a next animation, the smallest bodies that still mean something.
    ComponentInstantiationDefinition* screen =
        Read("<screen><component type='Button' Id='b'>"
             "<animation name='hide'><keyframeEvent timeMillis='0'><command name='Done'/></keyframeEvent>"
             "</animation><animation name='chain' nextAnimation='hide'/></component></screen>");
    ComponentInstantiationDefinition* back = Read(Write(screen));
    ASSERT_NE(back, nullptr);
    ComponentInstantiationAnimation* hide = nullptr;
    ComponentInstantiationAnimation* chain = nullptr;
    // These must be ASSERTs: the pointers stay null if an animation was lost, and the checks below
    // dereference them.
    ASSERT_TRUE(back->GetFirstChild()->TryGetAnimation("hide", hide)) << Write(screen);
    ASSERT_TRUE(back->GetFirstChild()->TryGetAnimation("chain", chain)) << Write(screen);
    ASSERT_EQ(hide->GetKeyframeEvents().size(), 1u);
    EXPECT_STREQ(hide->GetKeyframeEvents()[0].commands[0].name.c_str(), "Done");
    EXPECT_STREQ(chain->GetNextAnimation().c_str(), "hide");
    // A second write has to give the same text, even though the input used the shorter animation
    // form.
    EXPECT_EQ(Write(back), Write(screen));
    EXPECT_EQ(reports.Panics() + reports.Assertions(), 0u) << reports.Interleaved();
    delete screen;
    delete back;
}

// Pins the dump text character by character, spaces and line breaks included, since other tests
// compare trees through ToString.
TEST_F(DefinitionTreeTest, DumpsListIdsAnimationsAndChildren)
{
    ComponentInstantiationDefinition fresh;
    // Empty animation and child tables shrink to {} on one line, while PropertyValues opens its
    // block even when it is empty.
    EXPECT_STREQ(fresh.ToString().c_str(),
                 "ComponentInstantiationDefinition\n{\n  isPrefab:false;\n  Type:\n  Id:\n"
                 "  PropertyValues:\n  {\n  }, //PropertyValues\n  AnimNet: {},\n"
                 "  m_Animations: {},\n  Children: {},\n}");

    ReportCapture reports;
    ComponentInstantiationDefinition* root = ComponentInstantiationDefinition::Create();
    root->SetId("root");
    root->AddAnimation("intro", "~base");
    ComponentInstantiationAnimation* intro = nullptr;
    ASSERT_TRUE(root->FindAnimation("intro", "~base", intro));
    // Two events, so the expected text shows how they follow each other on one line. Only their
    // times are listed.
    intro->GetKeyframeEvents().push_back(ComponentInstantiationAnimation::KeyframeEvent(250));
    intro->GetKeyframeEvents().push_back(ComponentInstantiationAnimation::KeyframeEvent(900));
    ComponentInstantiationDefinition* child = ComponentInstantiationDefinition::Create();
    child->SetId("c");
    // From here the child belongs to root. In the dump it is labelled with the parent's Id and its
    // index, root[0], and indented four spaces further.
    root->AddChild(child);
    EXPECT_STREQ(
        root->ToString().c_str(),
        "ComponentInstantiationDefinition\n{\n  isPrefab:false;\n  Type:\n  Id:root\n"
        "  PropertyValues:\n  {\n  }, //PropertyValues\n  AnimNet: {},\n"
        "  m_Animations:\n  {\n    owner:\"root\",\n    sku:\"intro\n"
        "    {\n      key:\"~base\",\n      value: ComponentInstantiationAnimation\n    {\n"
        "      KeyframeEvents:\n      {\n        KeyFrameEvent{ Time: 250},    KeyFrameEvent{ Time: 900},"
        "  } // KeyframeEvents\n    } // ComponentInstantiationAnimation,\n    }\n  },\n"
        "  Children: \n  {\n    root[0] = ComponentInstantiationDefinition\n    {\n      isPrefab:false;\n"
        "      Type:\n      Id:c\n      PropertyValues:\n      {\n      }, //PropertyValues\n"
        "      AnimNet: {},\n      m_Animations: {},\n      Children: {},\n    }, // root[0]\n  },\n}");

    // The change index is derived from the file index: 4 gives 5 for the child, while root, with a
    // file index of 0, gets 1 and not the child's number.
    child->SetFileChangeIdx(4);
    child->MarkChanged();
    EXPECT_EQ(child->GetChangeIdx(), 5);
    EXPECT_EQ(root->GetChangeIdx(), 1) << "each ancestor: its own file index + 1";
    // Brings the change index back to the file index, 5 to 4, and leaves the file index as it is.
    child->MarkSaved();
    EXPECT_EQ(child->GetChangeIdx(), 4);
    EXPECT_EQ(child->GetFileChangeIdx(), 4);
    // Deletes the child too, so it must not get a delete of its own.
    delete root;
}
} // namespace
