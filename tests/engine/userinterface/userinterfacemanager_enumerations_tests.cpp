// The UI manager's value lists for the editor's drop-downs: fonts, layers by number and easing curve names.
#include "engine/userinterface/quilluiprojectconfiguration.h"
#include "engine/userinterface/uianimationlerp.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Checks the named value lists that the manager hands to the editor. The fixture writes a small
// project file, loads it into a configuration and starts the manager with it, so the lists come
// from real parsed data. Each test first puts a marker in the vector, which shows whether a call
// replaces the list, appends to it or leaves it alone. EnumerationTexts turns the result into
// standard strings for comparison.
std::vector<std::string> EnumerationTexts(const std::vector<AsciiString>& values)
{
    std::vector<std::string> texts;
    for (const AsciiString& value : values)
    {
        texts.emplace_back(value.c_str());
    }
    return texts;
}

// The manager is shared by the whole process, so the fixture resets it both before and after a
// test. Its members are initialised before the constructor body, which can therefore already use
// them.
class EnumerationValuesTest : public ::testing::Test
{
protected:
    EnumerationValuesTest()
    {
        VellumTest::ResetUIManager();
        // Layers sharing a number ("menu" and "hud", then "tip" and "top") keep the file's order.
        files.Put(
            "xml/enum_skuLayout.xml",
            "<uiproject><projectinfo><name>e</name><rootPath>ui</rootPath></projectinfo>"
            "<skulayout><primarySku>~base</primarySku><skuDefinition><name>~base</name><viewportWidth>480</"
            "viewportWidth>"
            "<viewportHeight>320</viewportHeight></skuDefinition>"
            "</skulayout><layers><layer><name>top</name><number>9</number></layer>"
            "<layer><name>menu</name><number>2</number></layer><layer><name>back</name><number>0</number>"
            "</layer><layer><name>hud</name><number>2</number></layer><layer><name>tip</name>"
            "<number>9</number></layer><layer><name>game</name><number>1</number></layer></layers>"
            "<fonts><font path='fonts/b.ttf' default='true'/><font path='fonts/a.ttf'/></fonts></uiproject>");
        files.Put("ui/components/componentscreen.xml", "<componentDefinition/>");
        UIConfiguration config;
        ReportCapture quiet;
        // Reads the file put above, so the files must be in place before this line.
        QuillUIProjectConfiguration::Load("xml/enum_skuLayout.xml", config);
        ui->Init(config, "~base");
    }
    // This body runs before the members are destroyed, so the manager shuts down while its files
    // still exist.
    ~EnumerationValuesTest() override { VellumTest::ResetUIManager(); }

    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    VellumTest::UIDataFiles files;
};

TEST_F(EnumerationValuesTest, FontsAndLayersReplaceTheListLayersByAscendingNumber)
{
    std::vector<AsciiString> values = {"stale"};
    ASSERT_TRUE(ui->GetEnumerationValues(nullptr, "fontNames", values));
    EXPECT_EQ(EnumerationTexts(values), (std::vector<std::string>{"fonts/b.ttf", "fonts/a.ttf"}));
    values = {"stale"};
    ASSERT_TRUE(ui->GetDropDownItems(nullptr, "layerNames", values));
    // The numbers run 0, 1, 2, 2, 9, 9. Sorting must be stable: "menu" stands before "hud" in the
    // file, and "top" before "tip".
    EXPECT_EQ(EnumerationTexts(values),
              (std::vector<std::string>{"back", "game", "menu", "hud", "top", "tip"}));
}

TEST_F(EnumerationValuesTest, EasingNamesAreAppendedAfterWhatTheListHeld)
{
    std::vector<AsciiString> values = {"kept"};
    ASSERT_TRUE(ui->GetEnumerationValues(nullptr, "UIAnimationLerp", values));
    // One kept value plus one name per curve; unlike fonts and layers, this list doesn't clear the
    // vector.
    ASSERT_EQ(values.size(), 1u + UIAnimationLerp::kCount);
    EXPECT_STREQ(values[0].c_str(), "kept");
    EXPECT_STREQ(values[1].c_str(), "Linear");
    EXPECT_STREQ(values.back().c_str(), "EaseInOutBounce");
}

TEST_F(EnumerationValuesTest, AnUnknownListIsRefusedAndLeavesTheValues)
{
    // The first name differs from the valid "fontNames" by case alone, so names are matched
    // exactly.
    for (const char* name : {"fontnames", "colours", ""})
    {
        std::vector<AsciiString> values = {"kept"};
        EXPECT_FALSE(ui->GetEnumerationValues(nullptr, name, values)) << name;
        EXPECT_EQ(EnumerationTexts(values), std::vector<std::string>{"kept"});
    }
}
} // namespace
