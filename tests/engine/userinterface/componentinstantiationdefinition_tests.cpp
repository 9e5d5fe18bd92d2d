// Definition trees: per-SKU values and animations along the fallback chain, screen and animation XML written
// back and read as equal trees, and damaged screen files.
#include "engine/tinyxml/xmldocument.h"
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
class DefinitionTreeTest : public ::testing::Test
{
protected:
    DefinitionTreeTest()
    {
        VellumTest::ResetUIManager();
        UIProjectSettings settings; // ~base <- phone <- tablet
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.skuDefinitions["phone"] = {"phone", "~base", 960, 640};
        settings.skuDefinitions["tablet"] = {"tablet", "phone", 1024, 768};
        files.Put("ui/components/button.xml",
                  "<componentDefinition><propertyDefinition name='text' type='string' default='t'/>"
                  "<propertyDefinition name='size' type='float'><item>1</item><item>2</item></propertyDefinition>"
                  "<propertyDefinition name='position' type='vector3'/><propertyDefinition name='tint' type='colour'/>"
                  "</componentDefinition>");
        files.Put("ui/components/componentscreen.xml", "<componentDefinition/>");
        ReportCapture quiet;
        ui->Init(settings, "tablet");
    }
    ~DefinitionTreeTest() override { VellumTest::ResetUIManager(); }

    // The tree read from text (null when the root did not read).
    ComponentInstantiationDefinition* Read(const std::string& text)
    {
        XmlDocument document;
        if (!document.LoadFromMemory(text.data(), u32(text.size())) || document.RootElement() == nullptr)
            return nullptr;
        ComponentInstantiationDefinition* screen = ComponentInstantiationDefinition::CreateScreen();
        screen->ParseXml(document.RootElement(), false);
        return screen;
    }
    std::string Write(const ComponentInstantiationDefinition* node)
    {
        XmlDocument document;
        TiXmlElement root("screen");
        node->WriteXmlContents(&root);
        document.InsertEndChild(root);
        return XmlPrintToString(document);
    }

    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    VellumTest::UIDataFiles files;
};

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

TEST_F(DefinitionTreeTest, ReadsValuesAnimationsAndEventsPerSku)
{
    ReportCapture reports;
    ComponentInstantiationDefinition* screen = Read(kScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsScreen());
    EXPECT_STREQ(screen->GetVersion().c_str(), "1.0.0");
    EXPECT_EQ(screen->GetChangeIdx(), 7);
    ComponentInstantiationDefinition* play = ComponentInstantiationDefinition::FindByPath("MENU.play", {screen}, true);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(reports.HasMessage("Sku 'watch' does not exist, ignored."));
    EXPECT_TRUE(reports.HasMessage("Defaulted size property: 7 to 1"));
    EXPECT_TRUE(reports.HasMessage("Property \"unknown\" does not exist in component template \"Button\". Ignored."));
    EXPECT_TRUE(reports.HasMessage("Sub-component of definition needs a type"));

    const auto& text = play->GetProperty<AsciiString>("text");
    EXPECT_STREQ(text.FindValue("tablet")->c_str(), "Start") << "tablet falls back to phone";
    EXPECT_STREQ(text.FindCurrentValue()->c_str(), "Start");
    EXPECT_STREQ(text.FindValue("~base")->c_str(), "Play");
    EXPECT_FALSE(text.HasSkuValue("tablet"));
    EXPECT_EQ(text.FindValue("~default"), nullptr);
    EXPECT_EQ(*play->GetProperty<float>("size").FindValue("phone"), 1.0f);
    EXPECT_EQ(play->GetProperty<float>("size").GetSkuValue("watch"), 0.0f);
    EXPECT_TRUE(reports.HasMessage("Property Sku value missing for \"watch\""));
    EXPECT_EQ(play->FindPropertyValue("text")->As<float>(), nullptr);
    EXPECT_NE(play->FindPropertyValue("text")->As<AsciiString>(), nullptr);

    ComponentInstantiationAnimation* intro = nullptr;
    ASSERT_TRUE(play->TryGetAnimation("intro", intro)) << "tablet -> phone (a reference) -> ~base";
    EXPECT_EQ(intro->GetLoopCount(), -1);
    EXPECT_STREQ(intro->GetNextAnimation().c_str(), "Idle");
    const auto& track = intro->GetTracks().GetMap<Vector3>().Find("position")->second;
    ASSERT_EQ(track.GetKeyframes().size(), 2u);
    EXPECT_EQ(track.GetKeyframes()[0].m_time, 0u) << "sorted by time";
    EXPECT_EQ(track.GetGhostInterpolation(), UIAnimationLerp::Sin);
    ASSERT_EQ(intro->GetKeyframeEvents().size(), 2u);
    EXPECT_EQ(intro->GetKeyframeEvents()[0].time, 250u) << "events by time";
    EXPECT_STREQ(intro->GetKeyframeEvents()[1].commands[0].name.c_str(), "PlaySound");
    EXPECT_EQ(play->GetEvents().Find("onPress")->second[0].parameters.size(), 1u);
    EXPECT_EQ(play->GetIndexInParent(), 0);
    delete screen;
}

TEST_F(DefinitionTreeTest, WrittenScreensReadBackAsEqualTrees)
{
    ReportCapture reports;
    ComponentInstantiationDefinition* first = Read(kScreen);
    const std::string once = Write(first);
    ComponentInstantiationDefinition* second = Read(once);
    ASSERT_NE(second, nullptr);
    const std::string twice = Write(second);
    EXPECT_EQ(once, twice);
    EXPECT_EQ(first->ToString(), second->ToString());
    EXPECT_NE(once.find("loop=\"forever\""), std::string::npos) << once;
    delete first;
    delete second;
}

TEST_F(DefinitionTreeTest, CopiesEditsAndAnimationTablesFollowTheirRules)
{
    ReportCapture reports;
    ComponentInstantiationDefinition* screen = Read(kScreen);
    ComponentInstantiationDefinition* play = screen->GetFirstChild();
    ComponentInstantiationDefinition* clone = screen->Clone();
    EXPECT_EQ(clone->ToString(), screen->ToString());
    ComponentInstantiationDefinition* copy = screen->Copy();
    EXPECT_EQ(copy->GetFirstChild(), nullptr);
    EXPECT_EQ(copy->GetChangeIdx(), 0);

    play->GetFirstChild()->MarkChanged();
    EXPECT_EQ(screen->GetChangeIdx(), 8);

    play->AddEventCommand("onPress");
    EXPECT_FALSE(play->MoveEventCommand("onPress", 0, 5));
    EXPECT_TRUE(play->MoveEventCommand("onPress", 0, 1));
    EXPECT_STREQ(play->GetEvents().Find("onPress")->second[0].name.c_str(), "~EMPTY~");
    EXPECT_FALSE(play->RemoveEventCommand("onPress", 9));
    play->RemoveEventCommand("onPress", 0);
    play->RemoveEventCommand("onPress", 0);
    EXPECT_TRUE(play->GetEvents().IsEmpty());

    play->AddAnimation("intro", "~base");
    EXPECT_TRUE(reports.HasMessage("Animation intro_~base already exists."));
    play->RenameAnimation("intro", "outro");
    ComponentInstantiationAnimation* outro = nullptr;
    ASSERT_TRUE(play->FindAnimation("outro", "~base", outro));
    EXPECT_STREQ(outro->GetName().c_str(), "outro");
    AddAnimationKeyframe<Vector3>(*outro, "position", 100, Vector3(1, 1, 1), 0);
    EXPECT_EQ(outro->GetTracks().GetMap<Vector3>().Find("position")->second.GetKeyframes()[1].m_time, 100u);
    play->DeleteAnimationAtSku("outro", "~base");
    EXPECT_FALSE(play->HasAnimation("outro"));
    EXPECT_NE(play->GetAnimation("missing"), nullptr) << "an empty animation, not null";
    delete clone;
    delete copy;
    delete screen;
}

TEST_F(DefinitionTreeTest, DamagedScreensAreReadInPartWithoutCrashing)
{
    ReportCapture reports;
    for (const std::string& damaged : VellumTest::DamagedCopies(kScreen, 200, 400))
    {
        ComponentInstantiationDefinition* screen = Read(damaged);
        if (screen != nullptr)
        {
            Write(screen);
            delete screen;
        }
    }
    std::string deep;
    for (int i = 0; i < 400; ++i)
        deep += "<component type='Button'>";
    for (int i = 0; i < 400; ++i)
        deep += "</component>";
    delete Read("<screen>" + deep + "</screen>");
    EXPECT_TRUE(reports.MessageContains("nested deeper than"));
}
} // namespace
