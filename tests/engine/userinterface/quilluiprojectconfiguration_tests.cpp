// The UI project configuration: the record's defaults, the reader's codes, logs and rules section by section,
// the SKU queries and Init's SKU choice, the example project, and damaged files.
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/userinterface/quilluiprojectconfiguration.h"
#include "engine/userinterface/skuhelpers.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// The smallest projectinfo that reads without error, with both a name and a rootPath. Tests put it
// in front of the section they are about.
const char* kInfo = "<projectinfo><name>demo</name><rootPath>ui</rootPath></projectinfo>";

std::string Project(const std::string& sections)
{
    return "<project>" + sections + "</project>";
}

// Every test works on the one shared manager, so it is reset both before and after, and neither
// the SKU nor the initialised state of one test reaches the next.
class ProjectConfigurationTest : public ::testing::Test
{
protected:
    ProjectConfigurationTest() { VellumTest::ResetUIManager(); }
    ~ProjectConfigurationTest() override { VellumTest::ResetUIManager(); }

    int Read(const std::string& text)
    {
        files.Put("xml/test_skuLayout.xml", text);
        // Starting again from the defaults lets a check tell what this text set from what an
        // earlier text left behind; the table and the damaged copies call Read many times on one
        // fixture.
        config = UIConfiguration();
        return QuillUIProjectConfiguration::Load("xml/test_skuLayout.xml", config);
    }

    // Fetched before the constructor's body resets the manager, so the tests count on the reset
    // keeping the same instance.
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    VellumTest::UIDataFiles files;
    UIConfiguration config;
};

// The reader's cases lean on these values: a refused width must come back as 480, a refused height
// as 320, and a createsSimple2D that was not read must still be true.
TEST_F(ProjectConfigurationTest, ADefaultRecordHoldsTheDocumentedDefaults)
{
    const UIProjectSettings s;
    EXPECT_STREQ(s.rootPath.c_str(), "ui");
    EXPECT_STREQ(s.primarySku.c_str(), "~base");
    EXPECT_EQ(s.workspaceWidth, 480u);
    EXPECT_EQ(s.workspaceHeight, 320u);
    EXPECT_TRUE(bool(s.createsSimple2D));
    EXPECT_TRUE(bool(s.loadsPlaceholderTextures));
    EXPECT_STREQ(s.defaultTexturePath.c_str(), "textures/quillui/qudefault.tex");
    EXPECT_STREQ(s.defaultBoxTexturePath.c_str(), "textures/quillui/qudefaultbox.tex");
    // -1 means that no layer is the default. It is also the number of a layer that gives none and
    // the answer for an unknown layer name.
    EXPECT_EQ(s.defaultLayer, -1);
    EXPECT_STREQ(s.stringTablesPath.c_str(), "stringtables");
    EXPECT_STREQ(s.defaultLanguageSuffix.c_str(), "English");
    EXPECT_STREQ(s.defaultDeviceLanguage.c_str(), "en");
    EXPECT_TRUE(s.skuDefinitions.empty() && s.layers.empty() && s.fonts.empty() && s.stringTables.empty() &&
                s.languageMappings.empty() && s.colourMappings.empty());
    EXPECT_EQ(s.simple2DglobalTransformIndex, 0);
}

TEST_F(ProjectConfigurationTest, CodesHaveTheirNames)
{
    // The reader and InitFromFile return these numbers as plain ints. 7 has no name of its own and
    // shows what an unlisted code gives.
    const std::pair<int, const char*> names[] = {{0, "EC_OK"},          {1, "EC_FileNotFound"},
                                                 {2, "EC_NullSkuName"}, {3, "EC_NoDefaultLangSuffix"},
                                                 {-1, "EC_ERROR"},      {7, "EC_Unknown"}};
    for (const auto& [code, name] : names)
    {
        EXPECT_STREQ(UserInterfaceManager::GetErrorCodeName(code).c_str(), name) << code;
    }
}

// One document for the reader with the exact code it must return. The messages are a lower bound:
// further reports do not fail the case.
struct ConfigCase
{
    const char* what;
    std::string text;
    int code;
    std::vector<std::string> messages; // each must appear among the reports
    // Null where the code and the reports say enough; the loop tests for that, since calling an
    // empty std::function throws.
    std::function<void(const UIConfiguration&)> check;
};

TEST_F(ProjectConfigurationTest, ReadsEachSectionByItsRules)
{
    // The first case puts a settings section after the failing projectinfo. That createsSimple2D
    // is still true afterwards proves the later section was not read, since its text says false.
    const ConfigCase cases[] = {
        {"projectinfo without rootPath fails and stops the reading",
         Project("<projectinfo><name>x</name></projectinfo><settings><createsSimple2D>false</createsSimple2D>"
                 "</settings>"),
         -1,
         {"UIConfiguration.ParseProjectInfo failed. (x, <NULL>)"},
         [](const UIConfiguration& c) { EXPECT_TRUE(bool(c.createsSimple2D)); }},
        {"section names match in any case; a zero or unreadable width keeps the default",
         Project("<PROJECTINFO><name>x</name><rootPath>r</rootPath><workspaceWidth>0</workspaceWidth>"
                 "<workspaceHeight>abc</workspaceHeight></PROJECTINFO>"),
         0,
         {"Failed to parse workspacewidth=0, parse result=0, defaulting instead to 480",
          "Failed to parse workspaceheight=abc, parse result=0, defaulting instead to 320",
          "UIConfiguration.ParseProjectInfo. (x, r)"},
         [](const UIConfiguration& c)
         {
             // Both "0" and "abc" parse to 0, so they are refused alike. A bad size is only
             // reported: the code stays 0 and the rootPath of the same section is still taken.
             EXPECT_EQ(c.workspaceWidth, 480u);
             EXPECT_EQ(c.workspaceHeight, 320u);
             EXPECT_STREQ(c.rootPath.c_str(), "r");
         }},
        {"a negative width is refused, a positive one kept",
         Project("<projectinfo><name>x</name><rootPath>r</rootPath><workspaceWidth>-5</workspaceWidth>"
                 "<workspaceHeight>768</workspaceHeight></projectinfo>"),
         0,
         {"Failed to parse workspacewidth=-5, parse result=-5, defaulting instead to 480"},
         [](const UIConfiguration& c)
         {
             EXPECT_EQ(c.workspaceWidth, 480u);
             // Each size is judged by itself, so the refused width does not cost the height its
             // 768.
             EXPECT_EQ(c.workspaceHeight, 768u);
         }},
        {"a SKU without fallback falls back to ~default; the fallback element wins over the attribute",
         Project(std::string(kInfo) +
                 "<skulayout><skuDefinition><name>a</name><viewportWidth>10</viewportWidth><viewportHeight>"
                 "</viewportHeight></skuDefinition><skuDefinition fallback='x'><name>b</name><fallback>a"
                 "</fallback><viewportWidth>1</viewportWidth><viewportHeight>2</viewportHeight></skuDefinition>"
                 "<skuDefinition fallback='a'><name>c</name><viewportWidth>1</viewportWidth><viewportHeight>2"
                 "</viewportHeight></skuDefinition></skulayout>"),
         0,
         {},
         [](const UIConfiguration& c)
         {
             // An ASSERT inside a lambda leaves only the lambda, so the remaining cases still run.
             // It guards the lookups below, where at() would throw for a missing name.
             ASSERT_EQ(c.skuDefinitions.size(), 3u);
             EXPECT_STREQ(c.skuDefinitions.at("a").fallback.c_str(), "~default");
             EXPECT_EQ(c.skuDefinitions.at("a").viewportWidth, 10);
             // The viewportHeight element is there but empty, which counts as given and reads as
             // 0. Leaving the elements out altogether fails the definition, as the next case
             // shows.
             EXPECT_EQ(c.skuDefinitions.at("a").viewportHeight, 0);
             // "b" names x in its attribute and a in its element, and gets a. "c" has the
             // attribute alone, which is then used.
             EXPECT_STREQ(c.skuDefinitions.at("b").fallback.c_str(), "a");
             EXPECT_STREQ(c.skuDefinitions.at("c").fallback.c_str(), "a");
         }},
        {"a primarySku before a bad skuDefinition is applied; the code is -1",
         Project("<skulayout><primarySku>main</primarySku><skuDefinition><name>a</name></skuDefinition>"
                 "</skulayout>"),
         -1,
         {"UIConfiguration.ParseSkuDefinition failed. (a, <NULL>, <NULL>, <NULL>)"},
         [](const UIConfiguration& c) { EXPECT_STREQ(c.primarySku.c_str(), "main"); }},
        {"an empty primarySku is code 2",
         Project("<skulayout><primarySku/></skulayout>"),
         2,
         {"The primarySku tag is empty. It requires a name. eg. '~base'"},
         nullptr},
        {"layers: no number is -1 and cannot be default; a second default warns and wins",
         Project("<layers><layer><name>a</name><default/></layer><layer><name>b</name><number>2</number>"
                 "<default/></layer><layer><name>c</name><number>5</number><default>no</default></layer>"
                 "</layers>"),
         0,
         {"Default layer 'a' ignored. Could not find its' layer number. -1", "UIConfiguration.ParseLayer(b -> 2) <default>",
          "Duplicate default layer 'c'. The default layer is already set to 2"},
         [](const UIConfiguration& c)
         {
             // The layer is kept although it has no number; only its claim to be the default is
             // dropped.
             EXPECT_EQ(c.layers.at("a"), -1);
             // "b" makes 2 the default, then "c" replaces it with 5. The word "no" inside the
             // default element of "c" changes nothing: the element's presence is what counts, not
             // its text.
             EXPECT_EQ(c.defaultLayer, 5);
         }},
        {"a layer without a name fails",
         Project("<layers><layer><number>2</number></layer></layers>"),
         -1,
         {"UIConfiguration.ParseLayer failed. (<NULL> -> 2)"},
         nullptr},
        {"fonts: TRUE makes the default, a pathless font is ignored with its default",
         Project("<fonts><font PATH='a.ttf' default='TRUE'/><font default='true'/><font path='b.ttf' "
                 "size='3'/></fonts>"),
         0,
         {"QuillUIProjectConfiguration::ParseFont> Default font set to \"a.ttf\"",
          "QuillUIProjectConfiguration::ParseFont> Unrecognized font property: \"size\""},
         [](const UIConfiguration& c)
         {
             // Of three font elements the second has no path and is dropped, so b.ttf moves up to
             // index 1. Its unknown size attribute is reported but does not cost it its place.
             ASSERT_EQ(c.fonts.size(), 2u);
             EXPECT_STREQ(c.fonts[1].c_str(), "b.ttf");
             // The dropped font also asked to be the default, after a.ttf had; a.ttf must stay.
             // Its attribute is written PATH, so attribute names match in any case too.
             EXPECT_STREQ(c.defaultFont.c_str(), "a.ttf");
         }},
        {"string tables: an empty name is neither listed nor default; a later default overrides",
         Project("<stringtables><stringtable default='true'></stringtable><stringtable default='true'>a"
                 "</stringtable><stringtable default='True'>b</stringtable><rootpath>st</rootpath>"
                 "</stringtables>"),
         0,
         {"Duplicate default stringtable entry b. Overrides older entry a.",
          "QuillUIProjectConfiguration> Default language suffix not specified. Defaulted to: English",
          "QuillUIProjectConfiguration> String tables path: st",
          "QuillUIProjectConfiguration> Default string table name: b"},
         [](const UIConfiguration& c)
         {
             // The unnamed table is skipped, which leaves a and b. No language suffix is given
             // either, yet the code is 0: the reader reports that it uses English and goes on.
             ASSERT_EQ(c.stringTables.size(), 2u);
             EXPECT_STREQ(c.defaultStringTable.c_str(), "b");
             EXPECT_STREQ(c.stringTablesPath.c_str(), "st");
         }},
        {"language mappings: an incomplete one is skipped, later ones still read, duplicates overwrite",
         Project("<languagemappings><mapping><deviceLanguage>fr</deviceLanguage></mapping><mapping>"
                 "<deviceLanguage>de</deviceLanguage><languageSuffix>German</languageSuffix><default>TRUE"
                 "</default></mapping><mapping><deviceLanguage>de</deviceLanguage><languageSuffix>Deutsch"
                 "</languageSuffix></mapping></languagemappings>"),
         0,
         {"QuillUIProjectConfiguration> Incomplete entry ignored. fr, ",
          "QuillUIProjectConfiguration> Warning. Duplicate language mapping found for 'de', 'Deutsch' will "
          "overwrite 'German'"},
         [](const UIConfiguration& c)
         {
             // The "fr" mapping has no suffix and is left out, and the two "de" mappings share one
             // key, so a single entry remains with the later suffix.
             ASSERT_EQ(c.languageMappings.size(), 1u);
             EXPECT_STREQ(c.languageMappings.at("de").c_str(), "Deutsch");
             // The default came from the first "de" mapping. The second overwrites the suffix
             // without a default element and leaves the default language alone.
             EXPECT_STREQ(c.defaultDeviceLanguage.c_str(), "de");
         }},
        {"colour mappings",
         Project("<colourmappings><mapping value='1,2,3,4'/><mapping name='n'/><mapping name='o' "
                 "value='1,1,1,1'/><mapping name='o' value='255,128,0,255'/></colourmappings>"),
         0,
         {"Colour mapping missing its' name property. Ignored.",
          "Colour mapping missing its' value property. Ignored.",
          "Warning. Duplicate colour mapping 'o', overwritten to '255,128,0,255'"},
         [](const UIConfiguration& c)
         {
             // Four mappings end as one: the first lacks a name, the second a value, and the last
             // two are both "o", where the later value wins.
             ASSERT_EQ(c.colourMappings.size(), 1u);
             const Colour o = c.colourMappings.at("o");
             EXPECT_EQ(o.r, 255);
             EXPECT_EQ(o.g, 128);
             EXPECT_EQ(o.b, 0);
             EXPECT_EQ(o.a, 255);
         }},
        {"settings: an empty createsSimple2D turns it off",
         Project("<settings><createsSimple2D/><simple2DglobalTransformIndex>3</simple2DglobalTransformIndex>"
                 "</settings>"),
         0,
         {},
         [](const UIConfiguration& c)
         {
             // Present but empty means false, whereas an absent element keeps the default of true.
             EXPECT_FALSE(bool(c.createsSimple2D));
             EXPECT_EQ(c.simple2DglobalTransformIndex, 3);
         }},
    };
    for (const ConfigCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        // A fresh capture for each case, so that a message from an earlier case cannot satisfy
        // this one.
        ReportCapture reports;
        EXPECT_EQ(Read(test.text), test.code);
        for (const std::string& message : test.messages)
        {
            EXPECT_TRUE(reports.HasMessage(message)) << message << "\n" << reports.Interleaved();
        }
        if (test.check)
        {
            test.check(config);
        }
    }
}

TEST_F(ProjectConfigurationTest, AMissingOrBrokenFileIsRefusedAndInitReportsIt)
{
    ReportCapture reports;
    // The reader's code comes back unchanged and two reports are made: the reader names the
    // missing file, then the manager says that it cannot proceed and gives the code's name.
    EXPECT_EQ(ui->InitFromFile("xml/missing_skuLayout.xml", "~base"), 1);
    EXPECT_TRUE(reports.HasMessage("Failed to find Project Configuration file xml/missing_skuLayout.xml"));
    EXPECT_TRUE(reports.HasMessage("Could not load QuillUI Project Configuration file. Error code: "
                                   "EC_FileNotFound Cannot proceed. \"xml/missing_skuLayout.xml\""));
    // A failed start must leave the manager uninitialised, or the next attempt below would be
    // turned away as a double init.
    EXPECT_FALSE(ui->IsInitialised());

    // The elements are never closed, so the file exists but is not well-formed XML. That gives -1,
    // apart from the 1 of a missing file.
    files.Put("xml/broken.xml", "<project><projectinfo>");
    EXPECT_EQ(ui->InitFromFile("xml/broken.xml", "~base"), -1);
    EXPECT_TRUE(reports.HasMessage("Failed to load Project Configuration file xml/broken.xml"));
    EXPECT_FALSE(ui->IsInitialised());
}

class SkuLayoutTest : public ProjectConfigurationTest
{
protected:
    // ~base <- phone <- tablet, and "loop" naming itself.
    void InitLayout(const char* sku)
    {
        UIProjectSettings settings;
        settings.primarySku = "~base";
        // The values are name, fallback, viewport width and viewport height. "~default" is named
        // as the last fallback but has no definition of its own here.
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.skuDefinitions["phone"] = {"phone", "~base", 960, 640};
        settings.skuDefinitions["tablet"] = {"tablet", "phone", 1024, 768};
        settings.skuDefinitions["loop"] = {"loop", "loop", 1, 1};
        ReportCapture quiet;
        ui->Init(settings, sku);
    }
};

TEST_F(SkuLayoutTest, AnswersQueriesAboutTheLayout)
{
    // Before Init no SKU is current, and the helper answers with an empty name instead of needing
    // one.
    EXPECT_STREQ(GetCurrentSkuName().c_str(), "");
    InitLayout("tablet");
    EXPECT_STREQ(GetCurrentSkuName().c_str(), "tablet");
    EXPECT_EQ(ui->GetSkuCount(), 4u);
    EXPECT_TRUE(SkuExists("phone"));
    // SKU names are case-sensitive, unlike the section names of the configuration file.
    EXPECT_FALSE(SkuExists("PHONE"));
    EXPECT_STREQ(GetSkuFallback("tablet").c_str(), "phone");
    EXPECT_STREQ(GetSkuFallback("~base").c_str(), "~default");
    EXPECT_STREQ(GetPrimarySku().c_str(), "~base");
    EXPECT_STREQ(GetDefaultSkuName().c_str(), "~default");
    const SkuDefinition* found = nullptr;
    EXPECT_TRUE(ui->TryGetSkuDefinition("phone", found));
    EXPECT_EQ(found->viewportWidth, 960);

    ReportCapture reports;
    SkuDefinition& blank = ui->GetSkuDefinition("watch");
    EXPECT_TRUE(reports.HasMessage("Sku Definition 'watch' does not exist in the layout. Returning blank."));
    EXPECT_TRUE(blank.name.IsEmpty() && blank.fallback.IsEmpty() && blank.viewportWidth == 0);
    // The blank record is handed out by reference, so a caller can write to it. The next query for
    // the same unknown name must still see an empty fallback, and "watch" must not have joined the
    // layout.
    blank.fallback = "scribbled";
    EXPECT_STREQ(GetSkuFallback("watch").c_str(), "");
    EXPECT_FALSE(ui->TryGetSkuDefinition("watch", found));
    // The pointer still held the phone's definition from the earlier success; a failed lookup
    // clears it, so a caller cannot go on with a stale one.
    EXPECT_EQ(found, nullptr);
}

TEST_F(SkuLayoutTest, SelectingAnUndefinedSkuLeavesNoneSelected)
{
    InitLayout("phone");
    ReportCapture reports;
    // An unknown name clears the selection rather than keeping "phone". The manager stays usable,
    // and a defined name selects again.
    ui->SetCurrentSku("watch");
    EXPECT_TRUE(reports.HasMessage("Could not find sku 'watch'."));
    EXPECT_EQ(ui->GetCurrentSku(), nullptr);
    EXPECT_STREQ(ui->GetCurrentSkuName().c_str(), "");
    ui->SetCurrentSku("tablet");
    EXPECT_STREQ(ui->GetCurrentSkuName().c_str(), "tablet");
}

TEST_F(SkuLayoutTest, InitFallsBackToThePrimarySkuForAnUndefinedName)
{
    ReportCapture reports;
    // This layout has no "~iPhone", so Init takes the primary SKU, "~base".
    InitLayout("~iPhone");
    EXPECT_STREQ(ui->GetCurrentSkuName().c_str(), "~base");

    // Needed before the next Init, because an initialised manager refuses a second one, as the end
    // of this test shows.
    ui->Destroy();
    // Default settings name "~base" as the primary SKU but define no SKUs, so neither "x" nor its
    // replacement is found and none becomes current.
    UIProjectSettings none;
    ui->Init(none, "x");
    EXPECT_EQ(ui->GetCurrentSku(), nullptr);
    EXPECT_TRUE(reports.MessageContains("which is not defined either"));

    reports.Clear();
    // The Init before this found no SKU but still counts as done, so this call is refused.
    ui->Init(none, "x");
    EXPECT_TRUE(reports.HasMessage("UIManager has already been initialised. Please do not double-init."));
}

TEST_F(ProjectConfigurationTest, TheExampleProjectConfiguresTheManager)
{
    // The build copies data/ into the tests' working folder.
    FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(nullptr, true), HashStringNoCase("uidemo"), 1);
    ReportCapture reports;
    ASSERT_EQ(ui->InitFromFile("xml/uidemo_skuLayout.xml", "~iPhone"), 0) << reports.Interleaved();
    // The mount is needed only while the file is read. The queries below are answered from what
    // the manager kept.
    FileSystemManager::GetInstance()->Unmount(HashStringNoCase("uidemo"));

    EXPECT_STREQ(ui->GetCurrentSkuName().c_str(), "~iPhone");
    EXPECT_STREQ(GetSkuFallback("~iPhone").c_str(), "~base");
    EXPECT_STREQ(GetSkuFallback("~base").c_str(), "~default");
    EXPECT_STREQ(ui->GetComponentsFolder().c_str(), "ui/components/");
    EXPECT_EQ(ui->GetLayerIndex("hud"), 2);
    EXPECT_EQ(ui->GetProjectSettings().defaultLayer, 1);
    EXPECT_STREQ(ui->GetDefaultFont().c_str(), "fontstruetype/DejaVuSans.ttf");
    EXPECT_EQ(ui->GetFontList().size(), 2u);
    EXPECT_EQ(ui->GetProjectSettings().stringTables.size(), 2u);
    EXPECT_STREQ(ui->GetProjectSettings().languageMappings.at("fr").c_str(), "French");
    Colour orange;
    EXPECT_TRUE(ui->FindColourMapping("pulpOrange", orange));
    EXPECT_EQ(orange.g, 128);
    // Colour names are case-sensitive: the lower-case o makes this a different, unknown name.
    EXPECT_FALSE(ui->FindColourMapping("pulporange", orange));

    // Cleared so that the count below covers the failed layer lookup alone, which must warn
    // exactly once.
    reports.Clear();
    EXPECT_EQ(ui->GetLayerIndex("sky"), -1);
    EXPECT_TRUE(reports.HasMessage("Sorry, could not find layer 'sky'"));
    EXPECT_EQ(reports.Warnings(), 1u);
}

TEST_F(ProjectConfigurationTest, DamagedConfigurationsAreRefusedOrReadInPart)
{
    // Nearly every section the reader knows is present and valid, so that damage can fall into any
    // of their parsers.
    const std::string good =
        Project(std::string(kInfo) +
                "<skulayout><primarySku>a</primarySku><skuDefinition><name>a</name><viewportWidth>1"
                "</viewportWidth><viewportHeight>2</viewportHeight></skuDefinition></skulayout><layers><layer>"
                "<name>l</name><number>1</number><default/></layer></layers><fonts><font path='f' "
                "default='true'/></fonts><stringtables><stringtable>s</stringtable></stringtables>"
                "<languagemappings><mapping><deviceLanguage>en</deviceLanguage><languageSuffix>E"
                "</languageSuffix></mapping></languagemappings><colourmappings><mapping name='c' "
                "value='1,2,3,4'/></colourmappings><settings><createsSimple2D>true</createsSimple2D>"
                "</settings>");
    ReportCapture reports;
    // The undamaged text has to read cleanly first; otherwise the copies might all fail for a
    // reason that has nothing to do with their damage.
    ASSERT_EQ(Read(good), 0);
    for (const std::string& damaged : VellumTest::DamagedCopies(good, 200, 300))
    {
        const int code = Read(damaged);
        // Damage may hit a value that is merely replaced by a default, so 0 is allowed as well as
        // the failure codes. What matters is that each read returns, and with a code from this
        // list.
        EXPECT_TRUE(code == 0 || code == 1 || code == 2 || code == -1) << damaged;
    }
}
} // namespace
