// The stringtablec tool end to end: help, usage errors, a compiled source that the engine loads, and the
// errors a translator sees.
#include "engine/stringtable/stringtable.h"
#include "tests/engine/file/memorymount.h"
#include "tests/engine/file/toolrunner.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::MemoryMount;
using VellumTest::ToolRunner;

namespace
{
// Each oddity in this source is checked after loading: two spaces in a row, a line break written
// as &#10;, an escaped ampersand, and a blank after the comma in the language list. Only one key
// has a comment.
const char* const kSource = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<stringtable name=\"game\" languages=\"english, german\">\n"
                            "  <!-- menu -->\n"
                            "  <string key=\"menu.play\" comment=\"Main menu button\">\n"
                            "    <text lang=\"english\">Play</text>\n"
                            "    <text lang=\"german\">Spielen</text>\n"
                            "  </string>\n"
                            "  <string key=\"menu.quit\">\n"
                            "    <text lang=\"english\">Quit  now?&#10;Really?</text>\n"
                            "    <text lang=\"german\">Beenden &amp; weg</text>\n"
                            "  </string>\n"
                            "</stringtable>\n";
} // namespace

TEST(StringTableCompiler, HelpAndUsageErrors)
{
    ToolRunner tool("stringtablec");
    // The tool is a separate program, so a build without it skips the test instead of failing it.
    if (!tool.Found())
    {
        GTEST_SKIP() << "stringtablec is not built";
    }
    const auto help = tool.Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: stringtablec"), std::string::npos);
    // Exit status 2 means that the command line was wrong and 1 that a source could not be
    // compiled. A well-formed command naming a missing file therefore gives 1.
    EXPECT_EQ(tool.Run("").status, 2);
    EXPECT_EQ(tool.Run("--bogus a.xml").status, 2);
    const auto missing = tool.Run("missing.xml");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read 'missing.xml'"), std::string::npos) << missing.err;
}

TEST(StringTableCompiler, CompiledTableLoadsInTheEngine)
{
    ToolRunner tool("stringtablec");
    if (!tool.Found())
    {
        GTEST_SKIP() << "stringtablec is not built";
    }
    tool.WriteFile("game.xml", kSource);
    // The test does not create "out" itself; the compiled files are read back from there.
    const auto result = tool.Run("-o out game.xml");
    ASSERT_EQ(result.status, 0) << result.err;

    MemoryMount mount;
    // The bytes go unchanged from the tool's output into the memory mount, so the engine reads
    // exactly what the tool wrote.
    mount.Add("stringtables/game_header.str", tool.ReadFile("out/game_header.str"));
    mount.Add("stringtables/game_german.str", tool.ReadFile("out/game_german.str"));
    mount.Add("stringtables/game_english.str", tool.ReadFile("out/game_english.str"));
    StringTable table;
    ASSERT_TRUE(table.LoadHeader("stringtables/game_header.str"));
    ASSERT_TRUE(table.LoadLanguage("stringtables/game_english.str"));
    // The next line dereferences the result, so a missing key has to end the test here.
    ASSERT_NE(table.GetString("menu.quit"), nullptr);
    EXPECT_STREQ(table.GetString("menu.quit")->text, "Quit  now?\nReally?"); // white space kept
    // Comments belong to the header, so they can be read whichever language is loaded.
    EXPECT_STREQ(table.FindKey("menu.play")->comment.text, "Main menu button");
    ASSERT_TRUE(table.LoadLanguage("stringtables/game_german.str"));
    EXPECT_STREQ(table.GetString("menu.quit")->text, "Beenden & weg");
    EXPECT_STREQ(table.GetString("menu.play")->text, "Spielen");
}

TEST(StringTableCompiler, SourceErrorsNameFileAndLine)
{
    ToolRunner tool("stringtablec");
    if (!tool.Found())
    {
        GTEST_SKIP() << "stringtablec is not built";
    }
    // The string element is never closed, so this fails as XML before any rule about string tables
    // applies.
    tool.WriteFile("broken.xml", "<stringtable>\n<string key=\"a\">\n</stringtable>\n");
    const auto malformed = tool.Run("broken.xml");
    EXPECT_EQ(malformed.status, 1);
    // Only the start of the message is compared; the rest is left free.
    EXPECT_NE(malformed.err.find("stringtablec: broken.xml:"), std::string::npos) << malformed.err;

    // This source is well-formed and lists fr, but its only key has no text in it.
    tool.WriteFile("gap.xml",
                   "<stringtable languages=\"en,fr\">\n<string key=\"a\"><text lang=\"en\">x</text>"
                   "</string>\n</stringtable>\n");
    const auto gap = tool.Run("gap.xml");
    EXPECT_EQ(gap.status, 1);
    // The whole line is compared: tool name, file name, then the builder's message. No line number
    // appears, because the gap is found only after the complete source has been read.
    EXPECT_EQ(gap.err, "stringtablec: gap.xml: key 'a' has no text in language 'fr'\n");
}
