// The uiscreenc tool end to end: the example screens compile, decompile to the same trees and load with no
// report; screens with problems are refused with their reasons; damaged input never crashes it.
#include "engine/file/datastreamreader.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/serialization/screenfileloader.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/userinterface/uiscreenfixture.h"
#include "tests/support/buildfolder.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::ToolRunner;

namespace
{
namespace fs = std::filesystem;

// The data folder beside the test programs (the build copies data/ there).
fs::path ScreenDataFolder()
{
    // The build folder itself is the data root: callers add "xml", "ui/components" or "ui/screens"
    // to it.
    return fs::path(VellumTest::BuildFolder());
}

std::string ReadScreenText(const fs::path& path)
{
    // Binary mode keeps the bytes as they are, which byte comparisons need. A file that cannot be
    // opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Tests here work on two sides: the tool as a separate program with its scratch folder, and the UI
// manager of this process with its file set. Compiled bytes are carried from one to the other by
// hand.
class ScreenCompilerTest : public VellumTest::UIScreenFixture
{
protected:
    ScreenCompilerTest() : tool("uiscreenc") {}

    // The example project and its templates from the data folder, in the UI manager as the tool sees them.
    void LoadExampleProject()
    {
        // The manager is reset first, so the project is read into a clean one and nothing from an
        // earlier test remains.
        ResetExample();
        const fs::path data = ScreenDataFolder();
        // The files go in under the same relative paths as in the data folder, so this process and
        // the tool work from the same project and templates.
        files.Put("xml/uidemo_skuLayout.xml", ReadScreenText(data / "xml" / "uidemo_skuLayout.xml"));
        for (const auto& entry : fs::directory_iterator(data / "ui" / "components"))
        {
            files.Put("ui/components/" + entry.path().filename().string(), ReadScreenText(entry.path()));
        }
        // Reports made while the project loads are collected here and dropped on return. Tests
        // make their own capture after this call, so they count none of them.
        ReportCapture quiet;
        // A failed ASSERT returns from this helper alone; the calling test goes on and fails at
        // its later checks.
        ASSERT_EQ(ui->InitFromFile("xml/uidemo_skuLayout.xml", ""), 0);
    }
    static void ResetExample() { VellumTest::ResetUIManager(); }

    // The tree that screen file bytes build when read as packets and when read for building, as text
    // (empty when refused), with the reports each reading made.
    static std::string BuiltTreeText(const std::string& bytes, QuillUI::Serialization::ScreenFileLoader::Reading reading,
                                     size_t& reportCount)
    {
        ReportCapture reports;
        // The reader works on the caller's bytes, with the size narrowed to u32 and the numbers
        // taken as big-endian.
        DataStreamReader reader(bytes.data(), u32(bytes.size()), kEndianMarkerBig);
        QuillUI::Serialization::ScreenFileLoader loader(reading);
        // CreateScreen hands back a raw pointer that the caller owns, so it goes straight into a
        // unique_ptr and is freed on a refusal too.
        std::unique_ptr<ComponentInstantiationDefinition> loaded(
            ComponentInstantiationDefinition::CreateScreen());
        // Building starts only after Load has accepted the bytes. A refusal by either step gives
        // false.
        const bool built = loader.Load(reader) && loaded->BuildFromPackets(loader);
        // The count is taken for refused bytes as well, and before the capture ends.
        reportCount = reports.Reports().size();
        return built ? TreeText(loaded.get()) : std::string();
    }
    // Both readings of the bytes build the same tree with the same reports.
    static void ExpectBothReadingsAgree(const std::string& bytes)
    {
        using Reading = QuillUI::Serialization::ScreenFileLoader::Reading;
        size_t packetReports = 0;
        size_t buildingReports = 0;
        const std::string packets = BuiltTreeText(bytes, Reading::Packets, packetReports);
        // A refused reading gives an empty string. Without this check two refusals would compare
        // equal and pass as agreement.
        EXPECT_FALSE(packets.empty());
        EXPECT_EQ(BuiltTreeText(bytes, Reading::ForBuilding, buildingReports), packets);
        EXPECT_EQ(buildingReports, packetReports);
    }

    // Arguments for a compile run. The data folder and the source are quoted so that spaces in
    // their paths do no harm; the output is not quoted and must be a plain name. Relative names
    // lie in the tool's scratch folder, where ReadFile and WriteFile find them.
    std::string Compile(const std::string& source, const std::string& output)
    {
        return "--project xml/uidemo_skuLayout.xml --data '" + ScreenDataFolder().string() + "' '" + source +
               "' -o " + output;
    }

    ToolRunner tool;
};

// The exit status has three values in these tests: 0 for success, 1 for input that is refused or
// cannot be read, 2 for a command line that is wrong.
TEST_F(ScreenCompilerTest, HelpAndUsageErrors)
{
    // GTEST_SKIP returns from the function it stands in, so this check is repeated in each test
    // body and not moved into a helper.
    if (!tool.Found())
        GTEST_SKIP() << "uiscreenc is not built";
    const auto help = tool.Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: uiscreenc"), std::string::npos);
    EXPECT_EQ(tool.Run("").status, 2);
    EXPECT_EQ(tool.Run("--bogus a.xml").status, 2);
    EXPECT_EQ(tool.Run("a.xml").status, 2) << "compiling needs the project, the data and an output";
    // The command line is complete this time and just the file is absent, so the status is 1 and
    // not 2.
    const auto missing = tool.Run(Compile("missing.xml", "m.uiscreen"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read 'missing.xml'"), std::string::npos) << missing.err;
}

// A screen of the example project with a value of every property type per SKU, every type animated, ghost
// curves with the ghost-frame switch and without it, keyframe events and events.
const char* const kEveryKindScreen =
    "<screen version='1.0.1' Id='everykind'>"
    "<property name='screenPriority' value='30'/>"
    "<component type='ComponentButton' Id='every'>"
    "<property name='visible' value='True'><skuval sku='~iPhone' value='False'/></property>"
    "<property name='text' value='Go'><skuval sku='~iPhone' value='GO'/></property>"
    "<property name='position' value='1.5,2,3'><skuval sku='~iPhone' value='3,4.25,0'/></property>"
    "<property name='size' value='40,20'/>"
    "<property name='width' value='0.125'/>"
    "<property name='rotation' value='0,0,90'/>"
    "<property name='layer' value='2'><skuval sku='~iPhone' value='-3'/></property>"
    "<property name='colour' value='255,128,0,64'/>"
    "<skuAnims name='intro'>"
    "<sku name='~base' loop='forever' nextAnimation='idle' hasGhostFrame='true'>"
    "<keyframe timeMillis='0'><ghostKeyframe property='position' interpolation='Sin'/>"
    "<keyframeValue property='position' value='0,0,0'/></keyframe>"
    "<keyframe timeMillis='500'>"
    "<keyframeValue property='position' value='10,20,0' interpolation='EaseOutQuad'/>"
    "<keyframeValue property='visible' value='False'/><keyframeValue property='text' value='Went'/>"
    "<keyframeValue property='size' value='1,2'/><keyframeValue property='width' value='0.5'/>"
    "<keyframeValue property='rotation' value='0,45,0'/><keyframeValue property='layer' value='4'/>"
    "<keyframeValue property='colour' value='1,2,3,4' interpolation='Sin'/></keyframe>"
    "<keyframeEvent timeMillis='500'><command name='PlaySound'><parameter value='whoosh'/></command>"
    "<command name='Hide'/></keyframeEvent>"
    "</sku>"
    "<sku name='~iPhone' loop='2'>"
    "<keyframe timeMillis='0'><ghostKeyframe property='position' interpolation='EaseOutBack'/></keyframe>"
    "<keyframe timeMillis='250'><keyframeValue property='position' value='5,5,0'/></keyframe>"
    "</sku>"
    "</skuAnims>"
    "<animation name='idle'><keyframe timeMillis='0'>"
    "<ghostKeyframe property='colour' interpolation='Linear'/>"
    "<keyframeValue property='colour' value='255,255,255,255'/></keyframe></animation>"
    "<event name='OnButtonPressed'><command name='ShowScreen'><parameter value='game'/>"
    "<parameter value='fade'/></command></event>"
    "</component>"
    "</screen>";

TEST_F(ScreenCompilerTest, ExampleScreensCompileDecompileAndLoadAsTheSameTrees)
{
    if (!tool.Found())
        GTEST_SKIP() << "uiscreenc is not built";
    // The readings made in this process further down need the project that the tool is given on
    // its command line.
    LoadExampleProject();
    // The example project's screens (the game's own are made for the game's project), and one made here.
    const std::set<std::string> exampleScreens = {"gallery", "mainmenu", "demopause"};
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(ScreenDataFolder() / "ui" / "screens"))
    {
        if (entry.path().extension() == ".xml" && exampleScreens.count(entry.path().stem().string()) != 0)
            sources.push_back(entry.path());
    }
    // A screen missing from the folder would otherwise just go untested, since the loop above
    // passes over what it does not find.
    EXPECT_EQ(sources.size(), exampleScreens.size());
    fs::create_directories(tool.Scratch() / "made");
    tool.WriteFile("made/everykind.xml", kEveryKindScreen);
    sources.push_back(tool.Scratch() / "made" / "everykind.xml");
    for (const fs::path& source : sources)
    {
        const std::string name = source.stem().string();
        SCOPED_TRACE(name);
        const auto compiled = tool.Run(Compile(source.string(), name + ".uiscreen"));
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        // A status of 0 does not rule out complaints, so the error output is searched for each
        // kind of report as well.
        for (const char* kind : {"warning:", "assertion:", "panic:"})
        {
            EXPECT_EQ(compiled.err.find(kind), std::string::npos) << compiled.err;
        }
        const auto decompiled =
            tool.Run("--project xml/uidemo_skuLayout.xml --data '" + ScreenDataFolder().string() +
                     "' --decompile " + name + ".uiscreen -o " + name + ".xml");
        ASSERT_EQ(decompiled.status, 0) << decompiled.err;

        ReportCapture reports;
        // The tree read straight from the source XML is the reference for the two comparisons that
        // follow.
        std::unique_ptr<ComponentInstantiationDefinition> read(ReadScreenXml(ReadScreenText(source)));
        std::unique_ptr<ComponentInstantiationDefinition> back(ReadScreenXml(tool.ReadFile(name + ".xml")));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(TreeText(back.get()), TreeText(read.get()));

        const std::string bytes = tool.ReadFile(name + ".uiscreen");
        DataStreamReader reader(bytes.data(), u32(bytes.size()), kEndianMarkerBig);
        // Built without a reading mode, the loader uses its default; ExpectBothReadingsAgree below
        // names both modes.
        QuillUI::Serialization::ScreenFileLoader loader;
        ASSERT_TRUE(loader.Load(reader));
        std::unique_ptr<ComponentInstantiationDefinition> loaded(
            ComponentInstantiationDefinition::CreateScreen());
        ASSERT_TRUE(loaded->BuildFromPackets(loader));
        EXPECT_EQ(TreeText(loaded.get()), TreeText(read.get()));
        EXPECT_EQ(reports.Warnings() + reports.Assertions() + reports.Panics(), 0u) << reports.Interleaved();
        ExpectBothReadingsAgree(bytes);

        ASSERT_EQ(tool.Run(Compile(name + ".xml", "again.uiscreen")).status, 0);
        EXPECT_EQ(tool.ReadFile("again.uiscreen"), bytes)
            << "the decompiled screen compiles to the same bytes\n"
            << tool.ReadFile(name + ".xml");
    }

    // The game's screens, against the game's project: compiled, decompiled and compiled again to the same bytes.
    const std::string game =
        "--project xml/PulpstrikeMoxy_skuLayout.xml --data '" + ScreenDataFolder().string() + "' ";
    // Counted because a loop that found no game screens would pass without testing anything.
    int gameScreens = 0;
    for (const auto& entry : fs::directory_iterator(ScreenDataFolder() / "ui" / "screens"))
    {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".xml" || exampleScreens.count(name) != 0)
            continue;
        SCOPED_TRACE(name);
        ++gameScreens;
        // The decompiled file keeps the screen's name, which must match its Id.
        fs::create_directories(tool.Scratch() / "game");
        const std::string compiled = "game/" + name + ".uiscreen";
        const std::string decompiled = "game/" + name + ".xml";
        ASSERT_EQ(tool.Run(game + "'" + entry.path().string() + "' -o " + compiled).status, 0);
        ASSERT_EQ(tool.Run(game + "--decompile " + compiled + " -o " + decompiled).status, 0);
        const auto again = tool.Run(game + decompiled + " -o again.uiscreen");
        ASSERT_EQ(again.status, 0) << again.err;
        // Game screens are compared by bytes alone. The manager in this process holds the example
        // project, so their source XML is not read here as a reference.
        EXPECT_EQ(tool.ReadFile("again.uiscreen"), tool.ReadFile(compiled)) << tool.ReadFile(decompiled);
        // Against the example project some of the game's SKU variants are dropped: both readings drop the same.
        ExpectBothReadingsAgree(tool.ReadFile(compiled));
    }
    EXPECT_GE(gameScreens, 2);

    // Reads the mainmenu.uiscreen that the first loop left in the scratch root, so this must stay
    // after that loop.
    const auto info = tool.Run("--info mainmenu.uiscreen");
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("build version 01010301"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("  1: ~iPhone"), std::string::npos) << info.out;
    // These figures describe the play button as mainmenu.xml has it. A property, animation or
    // event added there changes the line expected here.
    EXPECT_NE(info.out.find("    [2] play (ComponentButton): 9 properties, 2 animations, 1 events"),
              std::string::npos)
        << info.out;
}

// A screen that loads compiles, though the file keeps it in a form of its own: a ghost keyframe without
// keyframe values makes a track without keyframes, which the loader skips, and type names that differ only
// in letter case are one name in the file. The animation left with keyframe events and no tracks keeps
// them through compiling and decompiling.
TEST_F(ScreenCompilerTest, ScreensThatLoadCompileInTheFormTheFileKeeps)
{
    if (!tool.Found())
        GTEST_SKIP() << "uiscreenc is not built";
    LoadExampleProject();
    const std::string source =
        "<screen version='1.0.1' Id='loose'>"
        "<component type='ComponentButton' Id='a'>"
        "<animation name='fade' hasGhostFrame='true'>"
        "<keyframe timeMillis='0'><ghostKeyframe property='colour' interpolation='EaseInQuad'/></keyframe>"
        "<keyframeEvent timeMillis='200'><command name='PlaySound'><parameter value='pop'/></command>"
        "</keyframeEvent></animation></component>"
        "<component type='componentbutton' Id='b'><property name='text' value='B'/></component>"
        "</screen>";
    // First the source must load in this process without a report. That makes it a screen that
    // loads, and the tool then has no ground to refuse it.
    ReportCapture reports;
    // The tree is not needed, just the reports of reading it. The caller owns the result, and
    // deleting null would do nothing.
    delete ReadScreenXml(source);
    ASSERT_EQ(reports.Warnings() + reports.Assertions() + reports.Panics(), 0u) << reports.Interleaved();

    tool.WriteFile("loose.xml", source);
    const auto compiled = tool.Run(Compile("loose.xml", "loose.uiscreen"));
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    fs::create_directories(tool.Scratch() / "back");
    const auto decompiled =
        tool.Run("--project xml/uidemo_skuLayout.xml --data '" + ScreenDataFolder().string() +
                 "' --decompile loose.uiscreen -o back/loose.xml");
    ASSERT_EQ(decompiled.status, 0) << decompiled.err;
    std::unique_ptr<ComponentInstantiationDefinition> back(ReadScreenXml(tool.ReadFile("back/loose.xml")));
    ASSERT_NE(back, nullptr);
    ComponentInstantiationDefinition* a = back->GetFirstChild();
    ASSERT_NE(a, nullptr);
    ComponentInstantiationAnimation* fade = nullptr;
    // The lookup sets fade through its second argument, so the test must stop here if the
    // animation is gone.
    ASSERT_TRUE(a->TryGetAnimation("fade", fade)) << tool.ReadFile("back/loose.xml");
    // The source animation has a ghost keyframe for colour but no colour value, which leaves no
    // track. The ghost-frame switch belongs to the animation and must survive without one.
    EXPECT_TRUE(fade->GetTracks().IsEmpty());
    EXPECT_TRUE(fade->HasGhostFrame());
    ASSERT_EQ(fade->GetKeyframeEvents().size(), 1u);
    // The 200 is the timeMillis of the source's keyframeEvent, kept in milliseconds.
    EXPECT_EQ(fade->GetKeyframeEvents()[0].time, 200u);
    ASSERT_EQ(fade->GetKeyframeEvents()[0].commands.size(), 1u);
    EXPECT_STREQ(fade->GetKeyframeEvents()[0].commands[0].name.c_str(), "PlaySound");
    EXPECT_EQ(fade->GetKeyframeEvents()[0].commands[0].parameters, std::vector<AsciiString>{"pop"});
    const ComponentInstantiationDefinition* b = a->GetNextSibling();
    ASSERT_NE(b, nullptr);
    // The source spells this type in lower case after a first component spelled ComponentButton.
    // Letter case is ignored because either spelling may come back from the shared name.
    EXPECT_TRUE(b->GetType().EqualsNoCase("ComponentButton")) << b->GetType().c_str();
    EXPECT_STREQ(b->GetProperty<AsciiString>("text").FindValue("~base")->c_str(), "B");

    ASSERT_EQ(tool.Run(Compile("back/loose.xml", "again.uiscreen")).status, 0);
    // The form the file keeps is stable: compiling what came out of it changes no byte.
    EXPECT_EQ(tool.ReadFile("again.uiscreen"), tool.ReadFile("loose.uiscreen"));
}

// A button's declared text child with values that the definition tree writes in a form that reads otherwise: a
// text size that is not one of the size items (written as a SKU value it would read as the first item) and a
// label beginning with '~' (written as a SKU value it would be skipped). Decompiled, the screen reads as its
// source and compiles to the same bytes. A value that screen XML cannot state is refused, not written wrong.
TEST_F(ScreenCompilerTest, DecompiledScreensReadAsTheirCompiledTree)
{
    if (!tool.Found())
        GTEST_SKIP() << "uiscreenc is not built";
    LoadExampleProject();
    // Both awkward values sit in one button: its own text begins with '~', and its child btnText
    // has sizes 14 and 24, of which 24 applies to ~iPhone.
    const std::string source = "<screen version='1.0.1' Id='declared'>"
                               "<component type='ComponentButton' Id='privacy'>"
                               "<property name='text' value='~Privacy'/>"
                               "<component type='ComponentText' Id='btnText'>"
                               "<property name='fontSize' value='14'><skuval sku='~iPhone' value='24'/></property>"
                               "<property name='marginsTop' value='4'/>"
                               "</component></component></screen>";
    tool.WriteFile("declared.xml", source);
    ASSERT_EQ(tool.Run(Compile("declared.xml", "declared.uiscreen")).status, 0);
    fs::create_directories(tool.Scratch() / "back");
    const auto decompiled = tool.Run("--project xml/uidemo_skuLayout.xml --data '" + ScreenDataFolder().string() +
                                     "' --decompile declared.uiscreen -o back/declared.xml");
    ASSERT_EQ(decompiled.status, 0) << decompiled.err;
    const std::string back = tool.ReadFile("back/declared.xml");
    {
        // The inner block ends this capture before the tool runs again, so it covers just the two
        // readings made here.
        ReportCapture reports;
        std::unique_ptr<ComponentInstantiationDefinition> read(ReadScreenXml(source));
        std::unique_ptr<ComponentInstantiationDefinition> again(ReadScreenXml(back));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(TreeText(again.get()), TreeText(read.get())) << back;
        const ComponentInstantiationDefinition* button = again->GetFirstChild();
        ASSERT_NE(button, nullptr);
        const ComponentInstantiationDefinition* label = button->GetFirstChild();
        ASSERT_NE(label, nullptr);
        // The sizes 14 and 24 are whole numbers that a float holds exactly, so comparing with ==
        // is sound.
        EXPECT_EQ(*label->GetProperty<float>("fontSize").FindValue("~base"), 14.0f) << back;
        EXPECT_EQ(*label->GetProperty<float>("fontSize").FindValue("~iPhone"), 24.0f) << back;
        // Had the label been written as a SKU value and skipped on reading, there would be no
        // ~base value and this pointer would be null.
        ASSERT_NE(button->GetProperty<AsciiString>("text").FindValue("~base"), nullptr) << back;
        EXPECT_STREQ(button->GetProperty<AsciiString>("text").FindValue("~base")->c_str(), "~Privacy");
        EXPECT_EQ(reports.Warnings() + reports.Assertions() + reports.Panics(), 0u) << reports.Interleaved();
    }
    ASSERT_EQ(tool.Run(Compile("back/declared.xml", "again.uiscreen")).status, 0);
    EXPECT_EQ(tool.ReadFile("again.uiscreen"), tool.ReadFile("declared.uiscreen")) << back;

    // Screen XML states numbers to five decimals: a width finer than that has no form that reads back as it.
    tool.WriteFile("fine.xml", "<screen version='1.0.1' Id='fine'><component type='ComponentButton' Id='a'>"
                               "<property name='width' value='0.1234567'/></component></screen>");
    ASSERT_EQ(tool.Run(Compile("fine.xml", "fine.uiscreen")).status, 0);
    const auto fine = tool.Run("--project xml/uidemo_skuLayout.xml --data '" + ScreenDataFolder().string() +
                               "' --decompile fine.uiscreen -o back/fine.xml");
    EXPECT_EQ(fine.status, 1);
    EXPECT_NE(fine.err.find("has no screen XML form that reads back as it"), std::string::npos) << fine.err;
    // The refusal must come before anything is written, or a file with the wrong width would be
    // left behind.
    EXPECT_FALSE(fs::exists(tool.Scratch() / "back" / "fine.xml"));
}

TEST_F(ScreenCompilerTest, ScreensWithProblemsAreRefusedWithTheirReasons)
{
    if (!tool.Found())
        GTEST_SKIP() << "uiscreenc is not built";
    struct Case
    {
        // Plain pointers: the text they point to must live as long as the cases are used.
        const char* screen;
        const char* reason;
    };
    // Each reason needs to be just a part of the error output. The file is always written as
    // x.xml, so a screen must have the Id x to get past the name check and reach the problem it is
    // meant to show.
    const Case cases[] = {
        {"<component type='Component' Id='x'/>", "the root element is <component>, not <screen>"},
        {"<screen Id='other'/>", "the screen's Id is 'other', not the file's name 'x'"},
        {"<screen Id='x'><component type='Gizmo' Id='a'/></screen>", "x.a: unknown component type 'Gizmo'"},
        {"<screen Id='x'><component type='../xml/uidemo_skuLayout' Id='a'/></screen>",
         "unknown component type"},
        {"<screen Id='x'><property name='visible' value='True'><skuval sku='~watch' "
         "value='False'/></property></screen>",
         "x property 'visible': SKU '~watch' is not defined by the project"},
        {"<screen Id='x'><skuAnims name='a'><sku name='~watch'/></skuAnims></screen>",
         "SKU '~watch' is not defined"},
        {"<screen Id='x'><component type='Component' Id='a'/><component type='Component' Id='A'/></screen>",
         "x.A: duplicate id among the children of x"},
        {"<screen Id='x'><animation name='Intro'/><animation name='intro'/></screen>",
         "x animation 'intro': the name collides with animation 'Intro' (names ignore letter case)"},
        {"<screen Id='x'><animation name='a'><keyframe timeMillis='0'><keyframeValue property='size' "
         "value='1,1' "
         "interpolation='Wobbly'/></keyframe></animation></screen>",
         "x animation 'a': unknown easing 'Wobbly'"},
        {"<screen Id='x'><component type='Component' Id='a'>", "not well-formed XML"},
        {"<screen Id='x'><property name='visible' value='True'><skuval value='False'/></property></screen>",
         "reading the screen reported the problems above"},
    };
    // The screen has 300 nested components against a limit of 256. They all share the Id n, but
    // each is the single child of its parent, so depth is the problem and not a duplicate id.
    std::string deep = "<screen Id='x'>";
    for (int i = 0; i < 300; ++i)
        deep += "<component type='Component' Id='n'>";
    for (int i = 0; i < 300; ++i)
        deep += "</component>";
    deep += "</screen>";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The pointer is taken after the last append, since growing the string could move its text.
    // The string is declared before the list and outlives it.
    all.push_back({deep.c_str(), "components nested deeper than 256 levels"});
    for (const Case& c : all)
    {
        // Each case overwrites the same source file, and no case may leave an x.uiscreen. One that
        // did would make the later cases fail this check too, so look at the first failure.
        tool.WriteFile("x.xml", c.screen);
        const auto result = tool.Run(Compile("x.xml", "x.uiscreen"));
        // EXPECT lets the loop go on, so one run shows every case that fails.
        EXPECT_EQ(result.status, 1) << c.screen;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.screen << "\n" << result.err;
        EXPECT_FALSE(fs::exists(tool.Scratch() / "x.uiscreen")) << c.screen;
    }
}

TEST_F(ScreenCompilerTest, DamagedInputIsRefusedOrReadNeverACrash)
{
    if (!tool.Found())
        GTEST_SKIP() << "uiscreenc is not built";
    // No project is loaded into this process, because everything in this test happens inside the
    // tool.
    const std::string source = ReadScreenText(ScreenDataFolder() / "ui" / "screens" / "mainmenu.xml");
    for (const std::string& damaged : VellumTest::DamagedCopies(source, 12, 24))
    {
        tool.WriteFile("mainmenu.xml", damaged);
        const auto result = tool.Run(Compile("mainmenu.xml", "out.uiscreen"));
        // Damage may happen to leave a readable screen, so 0 and 1 are both right answers. Any
        // other status, as from a crash, fails and prints the damaged text.
        EXPECT_TRUE(result.status == 0 || result.status == 1) << result.status << "\n" << damaged;
    }
    // The last damaged copy is still in mainmenu.xml, so the whole source is written back before
    // the compiled file is made from it.
    tool.WriteFile("mainmenu.xml", source);
    ASSERT_EQ(tool.Run(Compile("mainmenu.xml", "good.uiscreen")).status, 0);
    const std::string compiled = tool.ReadFile("good.uiscreen");
    for (const std::string& damaged : VellumTest::DamagedCopies(compiled, 12, 24))
    {
        tool.WriteFile("bad.uiscreen", damaged);
        const auto info = tool.Run("--info bad.uiscreen");
        EXPECT_TRUE(info.status == 0 || info.status == 1) << info.status;
        const auto back = tool.Run("--project xml/uidemo_skuLayout.xml --data '" +
                                   ScreenDataFolder().string() + "' --decompile bad.uiscreen -o bad.xml");
        EXPECT_TRUE(back.status == 0 || back.status == 1) << back.status;
    }
}

// The example screens as the game reads them: compiled by the tool, displayed by name through the manager.
TEST_F(ScreenCompilerTest, CompiledExampleScreensDisplayInPriorityOrder)
{
    if (!tool.Found())
        GTEST_SKIP() << "uiscreenc is not built";
    LoadExampleProject();
    for (const char* name : {"demopause", "mainmenu"})
    {
        const auto compiled =
            tool.Run(Compile((ScreenDataFolder() / "ui" / "screens" / (std::string(name) + ".xml")).string(),
                             std::string(name) + ".uiscreen"));
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        // The manager looks for a screen under ui/screens with the ending .uiscreen, so the
        // compiled bytes are stored under that path before they are displayed by name.
        files.Put("ui/screens/" + std::string(name) + ".uiscreen", tool.ReadFile(std::string(name) + ".uiscreen"));
    }
    ReportCapture reports;
    // DisplayScreen leaves the screen disabled while DisplayScreenAndEnable enables it. The two
    // IsEnabled checks below rest on this difference.
    Component* pause = ui->DisplayScreen("demopause");
    Component* menu = ui->DisplayScreenAndEnable("mainmenu");
    ASSERT_NE(pause, nullptr) << reports.Interleaved();
    ASSERT_NE(menu, nullptr) << reports.Interleaved();
    EXPECT_EQ(reports.Warnings() + reports.Assertions() + reports.Panics(), 0u) << reports.Interleaved();
    EXPECT_EQ(ui->GetRoot()->GetFirstChild(), menu) << "priority 10 stands before priority 20";
    EXPECT_EQ(menu->GetNextSibling(), pause);
    EXPECT_NE(ui->GetComponent("mainmenu.play"), nullptr);
    // The dotted path goes through a child, so this shows that nested components were built as
    // well.
    EXPECT_NE(ui->GetComponent("demopause.backdrop.resume"), nullptr);
    EXPECT_TRUE(menu->IsEnabled());
    EXPECT_FALSE(pause->IsEnabled());
    // Each removal also confirms that the screen was active under its name, and it leaves neither
    // in the manager.
    EXPECT_TRUE(ui->RemoveActiveScreen("demopause"));
    EXPECT_TRUE(ui->RemoveActiveScreen("mainmenu"));
}

// A screen file may hold a countdown timer: its properties pass through the tool with the type's template,
// and the loaded timer counts down by itself and shows the clock in its text.
TEST_F(ScreenCompilerTest, ACompiledScreenTimerCountsDownInItsTemplate)
{
    if (!tool.Found())
        GTEST_SKIP() << "uiscreenc is not built";
    LoadExampleProject();
    // One minute and five seconds make 65 seconds, shown as 1:05 in place of {0}. With
    // maxDisplayItem at Minutes the clock has no larger part in front.
    tool.WriteFile("clock.xml", "<screen version='1.0.0' Id='clock'>"
                                "<component type='ComponentTimer' Id='timer'>"
                                "<property name='text' value='Left {0}'/>"
                                "<property name='minutes' value='1'/>"
                                "<property name='seconds' value='5'/>"
                                "<property name='maxDisplayItem' value='Minutes'/>"
                                "</component></screen>");
    const auto compiled = tool.Run(Compile("clock.xml", "clock.uiscreen"));
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    files.Put("ui/screens/clock.uiscreen", tool.ReadFile("clock.uiscreen"));
    ReportCapture reports;
    ASSERT_NE(ui->DisplayScreenAndEnable("clock"), nullptr) << reports.Interleaved();
    Component* timer = ui->GetComponent("clock.timer");
    ASSERT_NE(timer, nullptr);
    // The type name has to come back as the timer itself, since a plain component would have no
    // countdown to test.
    EXPECT_STREQ(timer->GetTypeInfo()->GetName().c_str(), "ComponentTimer");
    EXPECT_TRUE(timer->GetProperty<bool>("selfCountdown").GetValue()) << "the template's default";
    EXPECT_STREQ(timer->GetProperty<AsciiString>("text").GetValue().c_str(), "Left 1:05");
    // One second takes the timer from 65 to 64 seconds, so the text goes from 1:05 to 1:04.
    // Nothing in the test starts the countdown.
    ui->Update(1.0f);
    EXPECT_STREQ(timer->GetProperty<AsciiString>("text").GetValue().c_str(), "Left 1:04");
    EXPECT_TRUE(ui->RemoveActiveScreen("clock"));
}

// A damaged screen file never half-loads: every cut is refused with the file named, and random damage
// either reads whole or is refused; nothing stays under the root after a refusal.
TEST_F(ScreenCompilerTest, DamagedScreenFilesAreRefusedWhole)
{
    if (!tool.Found())
        GTEST_SKIP() << "uiscreenc is not built";
    LoadExampleProject();
    const auto compiled = tool.Run(
        Compile((ScreenDataFolder() / "ui" / "screens" / "mainmenu.xml").string(), "mainmenu.uiscreen"));
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    // The undamaged bytes are kept for the whole loop, as the reference that tells a cut from
    // other damage.
    const std::string bytes = tool.ReadFile("mainmenu.uiscreen");
    const size_t cuts = 12;
    const std::vector<std::string> damaged = VellumTest::DamagedCopies(bytes, cuts, 24);
    for (size_t i = 0; i < damaged.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Every round replaces the file under the same path, so the previous round must have left
        // no mainmenu loaded.
        files.Put("ui/screens/mainmenu.uiscreen", damaged[i]);
        ReportCapture reports;
        Component* screen = ui->DisplayScreen("mainmenu");
        // A cut is a copy that is shorter than the whole file and equal to its beginning. An empty
        // copy counts as one; a copy of full length with changed bytes does not.
        const bool cut = damaged[i].size() < bytes.size() && bytes.compare(0, damaged[i].size(), damaged[i]) == 0;
        // A cut enters this branch even if it produced a screen, so that the first check inside
        // can fail for it. Other damage comes here only when it was refused.
        if (screen == nullptr || cut)
        {
            EXPECT_EQ(screen, nullptr) << "a cut file never loads";
            EXPECT_TRUE(reports.MessageContains("UIManager::DisplayScreen.")) << reports.Interleaved();
            // Nothing else is displayed in this test, so an empty root shows that the refused
            // screen left no part of itself behind.
            EXPECT_EQ(ui->GetRoot()->GetFirstChild(), nullptr);
        }
        else
        {
            // Damage that still reads whole gives a working screen. It is removed so that the next
            // round starts with an empty root.
            EXPECT_TRUE(ui->RemoveActiveScreen("mainmenu"));
        }
    }
}
} // namespace
