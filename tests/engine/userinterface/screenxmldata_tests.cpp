// The screen record: screen XML read into a definition tree and written back under the UI's version.
#include "engine/userinterface/screenxmldata.h"
#include "tests/engine/userinterface/uiscreenfixture.h"

#include <cstring>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Reads screen XML into a ScreenXmlData record, writes it out, reads that output into a second
// record and compares the text of the two trees. The other test reads twice into one record and
// writes a record that has read nothing. A ReportCapture in each test counts the reports raised on
// the way.
class ScreenXmlDataTest : public VellumTest::UIScreenFixture
{
};

TEST_F(ScreenXmlDataTest, WrittenScreenReadsBackAsTheSameTree)
{
    ReportCapture reports;
    XmlDocument source;
    ASSERT_TRUE(source.LoadFromMemory(VellumTest::kRichScreen, u32(std::strlen(VellumTest::kRichScreen))));
    ScreenXmlData record;
    ASSERT_TRUE(record.ReadXml(source.RootElement()));
    ASSERT_NE(record.screenData, nullptr);
    EXPECT_TRUE(record.screenData->IsScreen());
    EXPECT_STREQ(record.screenData->GetId().c_str(), "menu");

    XmlDocument written;
    record.WriteXml(&written);
    const TiXmlElement* root = written.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "screen");
    EXPECT_STREQ(root->Attribute("version"), "1.0.1") << "the UI manager's version";

    ScreenXmlData again;
    ASSERT_TRUE(again.ReadXml(root));
    EXPECT_EQ(TreeText(again.screenData), TreeText(record.screenData));
    EXPECT_EQ(reports.Assertions() + reports.Panics(), 0u) << reports.Interleaved();
}

TEST_F(ScreenXmlDataTest, ReadingAgainReplacesTheTreeAndAnEmptyRecordWritesNothing)
{
    ReportCapture reports;
    XmlDocument source;
    // The length is the 16 characters of the text, without its terminating zero.
    ASSERT_TRUE(source.LoadFromMemory("<screen Id='a'/>", 16));
    ScreenXmlData record;
    record.ReadXml(source.RootElement());
    record.ReadXml(source.RootElement()); // the first tree is freed (the sanitiser would see a leak)
    EXPECT_STREQ(record.screenData->GetId().c_str(), "a");

    ScreenXmlData empty;
    XmlDocument written;
    empty.WriteXml(&written);
    EXPECT_EQ(written.RootElement(), nullptr);
    // The count covers the whole test: writing the empty record reports once, and the two reads
    // before it must add nothing.
    EXPECT_EQ(reports.Assertions(), 1u);
}
} // namespace
