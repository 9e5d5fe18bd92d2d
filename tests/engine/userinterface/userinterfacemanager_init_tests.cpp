// The UI manager's start-up and teardown: Init's steps in order and only once, the language choice, string
// tables with their fallback, the display size and font scale, and Destroy's logged steps.
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/displaymanager.h"
#include "engine/font/fontinterface.h"
#include "engine/input/inputmanager.h"
#include "engine/startup/vellumgame.h"
#include "engine/stringtable/stringtablebuilder.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uieventbase.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// An application object whose device language the test chooses; counts the builders hook.
class LanguageGame : public VellumGame
{
public:
    // Both overrides are empty: the tests set the language through SetLanguage, so this object
    // chooses none itself.
    void SelectLanguage(s32, char**) override {}
    void Init(s32, char**) override {}
    void OnComponentBuildersRegistered() override { ++hookCalls; }
    int hookCalls = 0;
};

// The application object for the test's lifetime, with the given device language.
class DeviceLanguage
{
public:
    // The factory has to be set before GetInstance, which creates the object through it. The cast
    // below holds only if no other application object is alive at that point.
    explicit DeviceLanguage(const char* language)
    {
        VellumGame::SetGameFactory([]() -> VellumGame* { return new LanguageGame(); });
        game = static_cast<LanguageGame*>(VellumGame::GetInstance());
        game->SetLanguage(language);
    }
    // Deleting the object and clearing the factory lets the next DeviceLanguage start afresh, as
    // the language test needs in each round of its loop.
    ~DeviceLanguage()
    {
        delete game;
        VellumGame::SetGameFactory(nullptr);
    }
    LanguageGame* game;
};

// Resets the shared manager around each test and prepares an 800 x 480 display with two language
// mappings. The constructor doesn't call Init, so a test can still change the settings first.
class UIInitTest : public ::testing::Test
{
protected:
    UIInitTest()
    {
        VellumTest::ResetUIManager();
        SetDisplay(800, 480);
        // This and the next setting are turned off to keep most tests free of graphics set-up; the
        // placeholder test turns both on again.
        settings.createsSimple2D = false;
        settings.loadsPlaceholderTextures = false;
        settings.languageMappings["en"] = "English";
        settings.languageMappings["fr"] = "French";
    }
    ~UIInitTest() override { VellumTest::ResetUIManager(); }

    static void SetDisplay(int width, int height)
    {
        // The edges go in as 0, height, 0, width, so the height comes before the width.
        DisplayManager::GetInstance()->SetViewport(0, height, 0, width);
    }
    // stringtables/<id>_header.str and one body per language; each body's "title" text is the language.
    void PutTable(const std::string& id, const std::vector<std::string>& languages)
    {
        StringTableBuilder builder;
        std::string error;
        for (const std::string& language : languages)
        {
            // A failing ASSERT_TRUE leaves just this helper; the calling test would carry on
            // without the table files.
            ASSERT_TRUE(builder.SetText("title", language, language, error)) << error;
        }
        std::vector<u8> header;
        std::map<std::string, std::vector<u8>> bodies;
        ASSERT_TRUE(builder.Build(header, bodies, error)) << error;
        // For the id "menu" with English and French this writes menu_header.str, menu_English.str
        // and menu_French.str, the names LoadStringTable looks for.
        files.Put("stringtables/" + id + "_header.str", std::string(header.begin(), header.end()));
        for (const auto& [language, body] : bodies)
        {
            files.Put("stringtables/" + id + "_" + language + ".str", std::string(body.begin(), body.end()));
        }
    }
    // Tells which language body a table was loaded from. A null table and a missing entry both
    // give "(none)", so callers needn't check for null first.
    static std::string Title(StringTable* table)
    {
        const StringTableEntry* entry = table != nullptr ? table->GetString("title") : nullptr;
        return entry != nullptr ? entry->text : "(none)";
    }
    void Init(const char* sku = "~base") { ui->Init(settings, sku); }

    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    UIProjectSettings settings;
    VellumTest::UIDataFiles files;
};

// Messages of the reports whose text starts with one of the prefixes, in order.
std::vector<std::string> Lines(const ReportCapture& capture, std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> lines;
    for (const VellumTest::CapturedReport& report : capture.Reports())
    {
        for (const char* prefix : prefixes)
        {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (report.message.rfind(prefix, 0) == 0)
            {
                lines.push_back(report.message);
                // Stops at the first match, so a report that fits two prefixes is listed once.
                break;
            }
        }
    }
    return lines;
}
} // namespace

TEST_F(UIInitTest, InitRunsItsStepsInOrderAndASecondInitChangesNothing)
{
    // Must exist before Init, which reads the device language: "fr" maps to "French", and that
    // suffix picks the table body.
    DeviceLanguage language("fr");
    settings.stringTables = {AsciiString("menu")};
    settings.defaultStringTable = "Menu"; // matched without regard to case
    PutTable("menu", {"English", "French"});
    ReportCapture capture;
    Init();

    EXPECT_EQ(language.game->hookCalls, 1);
    // Filtered by prefix, because Init may report other things between these lines; their order
    // among themselves is what counts.
    EXPECT_EQ(Lines(capture, {"UIManager> Device", "UserInterfaceManager> Loading", "Adding string table"}),
              (std::vector<std::string>{
                  "UIManager> Device Language found: fr",
                  "UserInterfaceManager> Loading string table 'menu',\r\n\theaderPath: "
                  "stringtables/menu_header.str\r\n\ttablePath  : stringtables/menu_French.str",
                  "Adding string table 'menu' internally owned by QuillUI.",
                  "Adding string table 'menu'.",
              }));
    EXPECT_STREQ(ui->GetLanguageSuffix().c_str(), "French");
    EXPECT_EQ(Title(ui->GetDefaultStringTable()), "French");
    // The default has to be the very table held under "menu", not a second copy of it.
    EXPECT_EQ(ui->GetDefaultStringTable(), ui->GetStringTable("menu"));
    ASSERT_NE(ui->GetRoot(), nullptr);
    EXPECT_STREQ(ui->GetRoot()->GetId().c_str(), "$ROOT$");
    EXPECT_TRUE(ui->GetRoot()->IsInputEnabled()) << "the root passes input on to the screens";
    EXPECT_EQ(ui->GetScreenSize(), Vector2T<float>(800.0f, 480.0f));
    EXPECT_EQ(ui->GetUISize(), Vector2T<float>(800.0f, 480.0f));
    EXPECT_FLOAT_EQ(FontInterface::GetInstance().GetScale(), 1.5f); // min(800 / 480, 480 / 320)
    EXPECT_EQ(InputManager::GetInstance().GetUserInterfaceInputHandler(), ui);
    EXPECT_TRUE(ui->IsInitialised());

    // Both pointers are kept so that the comparison after the second Init shows nothing was
    // rebuilt.
    Component* root = ui->GetRoot();
    StringTable* table = ui->GetStringTable("menu");
    capture.Clear();
    // If the second Init took in the settings, the suffix would turn into "Other"; it has to stay
    // "French".
    settings.languageMappings["fr"] = "Other";
    Init();
    EXPECT_TRUE(capture.HasMessage("UIManager has already been initialised. Please do not double-init."));
    EXPECT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(language.game->hookCalls, 1);
    EXPECT_EQ(ui->GetRoot(), root);
    EXPECT_EQ(ui->GetStringTable("menu"), table);
    EXPECT_STREQ(ui->GetLanguageSuffix().c_str(), "French");
}

TEST_F(UIInitTest, LanguageComesFromTheDeviceThenTheDefaultDeviceLanguageThenTheFallback)
{
    struct Case
    {
        const char* device;
        const char* defaultDevice;
        const char* fallback;
        const char* suffix;
        int result;
        std::vector<std::string> lines;
    };
    // The second case walks the chain: "de" has no mapping, so the default device language "en" is
    // tried and gives "English". The third finds no device language at all, so the suffix stays
    // empty, yet it succeeds because a fallback is named. The fourth has neither and gives 3.
    const Case cases[] = {
        {"fr",
         "en",
         "English",
         "French",
         0,
         {"UIManager> Device Language found: fr", "           Language suffix: French",
          "           Fallback suffix: English"}},
        {"de",
         "en",
         "English",
         "English",
         0,
         {"UIManager> Could not find language suffix for device language 'de' Default will be used instead.",
          "UIManager> Device Language found: en", "           Language suffix: English",
          "           Fallback suffix: English"}},
        {"",
         "",
         "English",
         "",
         0,
         {"UIManager> Device language is not specified.", "UIManager> Not default device language specified.",
          "UIManager> No language suffix found. Default will be used. English"}},
        {"de",
         "it",
         "",
         "",
         3,
         {"UIManager> Could not find language suffix for device language 'de' Default will be used instead.",
          "UIManager> Could not find language suffix for device language 'it'",
          "UIManager> No language suffix found. No default fallback specified. String table loads will "
          "likely "
          "fail."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("device '") + c.device + "', default '" + c.defaultDevice + "'");
        // Init does its work once per manager life, so each case needs a reset before its settings
        // can take effect.
        VellumTest::ResetUIManager();
        DeviceLanguage language(c.device);
        settings.defaultDeviceLanguage = c.defaultDevice;
        settings.defaultLanguageSuffix = c.fallback;
        ReportCapture capture;
        Init();
        // The prefix made of blanks picks up the indented lines that follow a found language.
        EXPECT_EQ(Lines(capture, {"UIManager>", "           "}), c.lines);
        EXPECT_STREQ(ui->GetLanguageSuffix().c_str(), c.suffix);
        // Runs the choice a second time to see its result code. It comes after the check of the
        // lines, so its own reports can't disturb them.
        EXPECT_EQ(ui->SelectLanguage(), c.result);
    }
}

TEST_F(UIInitTest, StringTablesFallBackToTheFallbackBodyAndAFailedTableIsNotKept)
{
    struct Case
    {
        const char* name;
        const char* suffix;
        std::vector<std::string> languages; // bodies present; none: no header either
        int result;
        const char* title;
        const char* report; // a warning or panic the load gives, or ""
    };
    // The body for the current suffix is tried first, then the one for the fallback, English. In
    // "no body" the header exists but German is neither of the two, so the load fails with 1.
    const Case cases[] = {
        {"own language", "French", {"English", "French"}, 0, "French", ""},
        {"fallback body",
         "French",
         {"English"},
         0,
         "English",
         "Couldn't find the string table for the current language, falling back to 'English'"},
        {"empty suffix",
         "",
         {"English"},
         0,
         "English",
         "Couldn't find the string table for the current language, falling back to 'English'"},
        {"no body",
         "French",
         {"German"},
         1,
         "(none)",
         "Failed to load string table body menu. File path: stringtables/menu_English.str"},
        {"no header",
         "French",
         {},
         1,
         "(none)",
         "The string table 'menu' failed to load header file 'stringtables/menu_header.str'."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VellumTest::ResetUIManager();
        // The bodies are removed at the end of each round but the header isn't; left in place, it
        // would spoil the "no header" case.
        files.Remove("stringtables/menu_header.str");
        if (!c.languages.empty())
        {
            PutTable("menu", c.languages);
        }
        Init();
        // Set after Init, because Init chooses a suffix itself and would overwrite this one.
        ui->SetLanguageSuffix(c.suffix);
        ReportCapture capture;
        // A pointer that is neither null nor valid: a failed load has to set it to null, or Title
        // would read through it.
        StringTable* table = reinterpret_cast<StringTable*>(1);
        EXPECT_EQ(ui->LoadStringTable("menu", &table), c.result);
        EXPECT_EQ(Title(table), c.title);
        // Holds for failures too: both sides are null then, so a failed table wasn't registered.
        EXPECT_EQ(ui->GetStringTable("menu"), table);
        if (*c.report != '\0')
        {
            EXPECT_TRUE(capture.HasMessage(c.report));
        }
        // The log names the path for the current suffix even when the fallback is used in the end;
        // an empty suffix gives menu_.str.
        EXPECT_TRUE(
            capture.MessageContains(std::string("tablePath  : stringtables/menu_") + c.suffix + ".str"));
        for (const std::string& language : c.languages)
        {
            files.Remove("stringtables/menu_" + language + ".str");
        }
    }

    // A table that failed is tried again once its files are there.
    PutTable("menu", {"English"});
    // No reset since the last case, which failed for want of a header. The load below works only
    // if that failure wasn't remembered, and it goes through the fallback because the suffix is
    // still "French".
    StringTable* table = nullptr;
    EXPECT_EQ(ui->LoadStringTable("menu", &table), 0);
    EXPECT_EQ(Title(table), "English");
    EXPECT_EQ(ui->LoadStringTable("menu"), 0); // held: not loaded again
}

TEST_F(UIInitTest, TableIdsThatCouldLeaveTheFolderAreRefusedBeforeAnyFileIsOpened)
{
    Init();
    // The id with the embedded zero is given its length, 5; as a plain C string it would end at
    // "me" and look like a valid name.
    const AsciiString ids[] = {AsciiString("../menu"), AsciiString("a/b"),       AsciiString("a\\b"),
                               AsciiString("c:menu"),  AsciiString("me\0nu", 5), AsciiString("")};
    for (const AsciiString& id : ids)
    {
        SCOPED_TRACE(std::string(id.c_str()));
        ReportCapture capture;
        EXPECT_EQ(ui->LoadStringTable(id), 1);
        EXPECT_EQ(capture.Panics(), 1u);
        // The missing line shows that the id is refused before the load is even announced.
        EXPECT_FALSE(capture.MessageContains("Loading string table"));
    }
}

TEST_F(UIInitTest, AddingAnIdTwiceKeepsTheFirstTableAndRemovingHandsItOver)
{
    Init();
    StringTable* first = new StringTable();
    ReportCapture capture;
    // The second argument of the reference says who owns the table: with true the manager deletes
    // it, with false it leaves it to the caller.
    ui->AddStringTable("menu", UIStringTableReference(first, true));
    ui->AddStringTable("menu", UIStringTableReference(first, true)); // the same table: kept, not deleted
    // The test keeps no pointer to this table, so the manager has to delete it on refusal or it
    // would leak.
    ui->AddStringTable("menu", UIStringTableReference(new StringTable(), true)); // released at once
    StringTable external;
    ui->AddStringTable("external", UIStringTableReference(&external, false));
    EXPECT_EQ(Lines(capture, {"Adding", "Warning"}),
              (std::vector<std::string>{
                  "Adding string table 'menu' internally owned by QuillUI.",
                  "Adding string table 'menu'.",
                  "Adding string table 'menu' internally owned by QuillUI.",
                  "Warning. Trying to add the same StringTable with id 'menu'",
                  "Adding string table 'menu' internally owned by QuillUI.",
                  "Warning! Trying to add a second StringTable with duplicate id 'menu'",
                  "Adding string table 'external' external, will not be deleted by QuillUI.",
                  "Adding string table 'external'.",
              }));
    EXPECT_EQ(ui->GetStringTable("menu"), first);

    // Made the default so that the removal also has to clear it; otherwise the manager would keep
    // pointing at a table the test deletes below.
    ui->SetDefaultStringTable(first);
    StringTable* taken = ui->RemoveStringTable("menu");
    EXPECT_EQ(taken, first);
    EXPECT_EQ(ui->GetDefaultStringTable(), nullptr);
    delete taken; // the caller's now
    capture.Clear();
    EXPECT_EQ(ui->GetStringTable("menu"), nullptr);
    EXPECT_EQ(ui->RemoveStringTable("menu"), nullptr);
    // One warning from the lookup and one from the second removal.
    EXPECT_EQ(capture.Count(ReportKind::Log), 2u);
    EXPECT_TRUE(capture.HasMessage("Warning! Requested StringTable with id 'menu' not found."));
    // Destroy (in the fixture) lets the external table be: it lives on this stack.
}

TEST_F(UIInitTest, DisplaySizeIsTakenAgainEveryFrameAndSetsTheFontScale)
{
    struct Case
    {
        int width, height;
        float scale;
    };
    // The scale is the smaller ratio to 480 x 320, held between 1 and 4. 320 x 200 gives min(0.67,
    // 0.625) = 0.625, raised to 1; 4000 x 2000 gives min(8.33, 6.25) = 6.25, lowered to 4.
    for (const Case& c :
         {Case{800, 480, 1.5f}, Case{480, 320, 1.0f}, Case{320, 200, 1.0f}, Case{4000, 2000, 4.0f}})
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        VellumTest::ResetUIManager();
        SetDisplay(c.width, c.height);
        Init();
        EXPECT_FLOAT_EQ(FontInterface::GetInstance().GetScale(), c.scale);
    }
    SetDisplay(320, 240);
    // One Update is enough to pick up the new size, with no second Init.
    ui->Update(0.016f);
    EXPECT_EQ(ui->GetScreenSize(), Vector2T<float>(320.0f, 240.0f));
    EXPECT_EQ(ui->GetUISize(), Vector2T<float>(320.0f, 240.0f));
}

TEST_F(UIInitTest, InitWithParametersTakesTheDefaultsButForItsOwnFields)
{
    AsciiStringMap<SkuDefinition> skus;
    skus["~base"] = {"~base", "~default", 480, 320};
    skus["~tall"] = {"~tall", "~base", 480, 640};
    ReportCapture capture;
    // The fractions are cut off, not rounded: 800.9 becomes 800 and 480.2 becomes 480.
    ui->InitWithParameters("menus", 7, "~tall", "~base", skus, false, 800.9f, 480.2f, 8, 9);
    ASSERT_TRUE(ui->IsInitialised());
    const UIProjectSettings& got = ui->GetProjectSettings();
    EXPECT_STREQ(got.rootPath.c_str(), "menus");
    EXPECT_STREQ(got.primarySku.c_str(), "~base");
    EXPECT_EQ(got.skuDefinitions.size(), 2u);
    EXPECT_STREQ(ui->GetCurrentSkuName().c_str(), "~tall");
    EXPECT_FALSE(got.createsSimple2D);
    EXPECT_EQ(got.workspaceWidth, 800u);
    EXPECT_EQ(got.workspaceHeight, 480u);
    EXPECT_FLOAT_EQ(FontInterface::GetInstance().GetScale(), 1.0f); // the 800 x 480 display fills it
    // The rest are the defaults.
    const UIProjectSettings defaults;
    EXPECT_EQ(got.loadsPlaceholderTextures, defaults.loadsPlaceholderTextures);
    EXPECT_STREQ(got.stringTablesPath.c_str(), "stringtables");
    EXPECT_STREQ(got.defaultLanguageSuffix.c_str(), "English");
    // Both sides were usable sizes, so nothing may be reported under this name.
    EXPECT_FALSE(capture.MessageContains("InitWithParameters"));

    // A side that is no size keeps its default, reported.
    const struct
    {
        float width, height;
        const char* message;
    } cases[] = {
        {-5.0f, 320.0f,
         "UserInterfaceManager::InitWithParameters> The workspace width -5.000000 is not a size "
         "in pixels; defaulting instead to 480."},
        {480.0f, 0.5f,
         "UserInterfaceManager::InitWithParameters> The workspace height 0.500000 is not a size "
         "in pixels; defaulting instead to 320."},
        {std::nanf(""), 1e10f,
         "UserInterfaceManager::InitWithParameters> The workspace width nan is not a size "
         "in pixels; defaulting instead to 480."},
    };
    // The usable sides in the first two cases equal the defaults, so all three cases must end at
    // 480 x 320. A height of 0.5 would be cut to 0, hence the refusal. In the third case both
    // sides are bad, though just the width's message is checked.
    for (const auto& c : cases)
    {
        VellumTest::ResetUIManager();
        capture.Clear();
        ui->InitWithParameters("ui", 0, "~base", "~base", skus, false, c.width, c.height);
        EXPECT_TRUE(capture.HasMessage(c.message)) << c.message;
        EXPECT_EQ(ui->GetProjectSettings().workspaceWidth, 480u);
        EXPECT_EQ(ui->GetProjectSettings().workspaceHeight, 320u);
    }
}

TEST_F(UIInitTest, PlaceholderTexturesAndThe2DSystemAreMadeWhenAskedAndLetGoByDestroy)
{
    settings.createsSimple2D = true;
    settings.loadsPlaceholderTextures = true;
    // Names a file that doesn't exist: the failure must be reported and leave slot 0 empty while
    // Init carries on.
    settings.defaultTexturePath = "textures/none/missing.tex";
    ReportCapture capture;
    Init();
    EXPECT_TRUE(capture.MessageContains("Placeholder texture 'textures/none/missing.tex' is not available"));
    EXPECT_FALSE(ui->GetPlaceholderTexture(0));
    ASSERT_TRUE(ui->GetPlaceholderTexture(2));
    // Slot 2 holds a texture made in memory, not loaded, so it is there even though the file is
    // missing.
    EXPECT_NE(std::string(ui->GetPlaceholderTexture(2)->Describe().c_str()).find("UIManager.blank(1, 1)"),
              std::string::npos);
    EXPECT_FALSE(ui->GetPlaceholderTexture(3));
    // Group 0 serves as the sign that the 2D system is running; it is null again after Destroy.
    EXPECT_NE(Simple2DSystem::GetInstance()->GetGroup(0), nullptr);

    capture.Clear();
    ui->Destroy();
    EXPECT_TRUE(capture.HasMessage("UserInterfaceManager::Destroy> Simple2DSystem::Destroy()."));
    EXPECT_EQ(Simple2DSystem::GetInstance()->GetGroup(0), nullptr);
    EXPECT_FALSE(ui->GetPlaceholderTexture(2));
    capture.Clear();
    ui->Destroy(); // the 2D system is no longer the manager's
    EXPECT_FALSE(capture.MessageContains("Simple2DSystem"));
}

TEST_F(UIInitTest, BlankTexturesAreNamedBySizeAndABadSizeIsRefused)
{
    ReportCapture capture;
    SmartPtr<Texture2D> texture = ui->CreateBlankTexture(4, 2, Colour(10, 20, 30, 40));
    ASSERT_TRUE(texture);
    EXPECT_NE(std::string(texture->Describe().c_str()).find("UIManager.blank(4, 2)"), std::string::npos)
        << texture->Describe().c_str();
    capture.Clear(); // without a GL context the first texture may report the missing extensions list
    // A zero width, a negative height and a width that is too large: each gives an empty pointer
    // and one assertion, three in all.
    for (const auto& [w, h] : {std::pair{0, 1}, std::pair{1, -1}, std::pair{70000, 1}})
    {
        EXPECT_FALSE(ui->CreateBlankTexture(w, h, Colour()));
    }
    EXPECT_EQ(capture.Assertions(), 3u) << capture.Interleaved();
}

TEST_F(UIInitTest, DestroyLogsItsStepsInOrderAndFreesWhatTheManagerOwns)
{
    Init();
    // Written after Init and loaded by hand, because the settings list no tables.
    PutTable("menu", {"English"});
    EXPECT_EQ(ui->LoadStringTable("menu"), 0);
    Component* child = ui->CreateComponent("Component");
    child->SetId("child");
    // The root now holds the child, so deleting the scene root has to free it; the test must not.
    ui->GetRoot()->AddChild(child);
    // Gives Destroy a focus to drop. Left set, the focus holder would point at a component that
    // has been freed.
    ui->SetExclusiveFocus(child);
    ui->QueueOwnedEvent(new UIEventBase()); // deleted by Destroy (the sanitizer build checks for leaks)

    ReportCapture capture;
    ui->Destroy();
    // The manager's own lines (the dying components log their detaching too).
    auto destroyLines = [&capture]()
    {
        std::string own;
        for (const std::string& line : Lines(capture, {"UserInterfaceManager::Destroy"}))
        {
            own += line + "\n";
        }
        return own;
    };
    const std::string lines = "UserInterfaceManager::Destroy()\n"
                              "UserInterfaceManager::Destroy> Clearing draw queue.\n"
                              "UserInterfaceManager::Destroy> Clearing delete queue.\n"
                              "UserInterfaceManager::Destroy> Clearing event queues.\n"
                              "UserInterfaceManager::Destroy> Deleting scene root.\n"
                              "UserInterfaceManager::Destroy> Deleting cached template components.\n"
                              "UserInterfaceManager::Destroy> Deinit placeholder textures.\n"
                              "UserInterfaceManager::Destroy> Delete component templates.\n"
                              "UserInterfaceManager::Destroy> Delete owned string tables.\n"
                              "UserInterfaceManager::Destroy> Delete callbacks.\n";
    EXPECT_EQ(destroyLines(), lines);
    EXPECT_EQ(ui->GetRoot(), nullptr);
    EXPECT_EQ(ui->GetFocusHolder(), nullptr);
    EXPECT_FALSE(ui->IsFocusExclusive());
    EXPECT_EQ(ui->GetDefaultStringTable(), nullptr);
    EXPECT_EQ(InputManager::GetInstance().GetUserInterfaceInputHandler(), nullptr);
    EXPECT_FALSE(ui->IsInitialised());

    capture.Clear();
    ui->Destroy(); // nothing left: it only logs
    // Compared whole this time, without the filter: no components are left to log their detaching.
    EXPECT_EQ(capture.Output(), lines);
    // Catches the warning that the lookup of a missing table logs.
    ReportCapture quiet;
    EXPECT_EQ(ui->GetStringTable("menu"), nullptr);
}

TEST_F(UIInitTest, DamagedConfigurationsEitherLeaveTheManagerUninitialisedOrInitialiseItWhole)
{
    // Both bodies are present, so a damaged copy that loses its language mapping can still load a
    // table through the English fallback.
    PutTable("menu", {"English", "French"});
    // Lists "../menu" on purpose: one refused table id must not make the whole start-up fail.
    const std::string good =
        "<uiproject><projectinfo><name>demo</name><rootPath>ui</rootPath><workspaceWidth>480</workspaceWidth>"
        "<workspaceHeight>320</workspaceHeight></projectinfo><skulayout><primarySku>a</primarySku>"
        "<skuDefinition><name>a</name><viewportWidth>480</viewportWidth><viewportHeight>320</viewportHeight>"
        "</skuDefinition></skulayout><stringtables><rootpath>stringtables</rootpath><defaultsuffix>English"
        "</defaultsuffix><stringtable default='true'>menu</stringtable><stringtable>../menu</stringtable>"
        "</stringtables><languagemappings><mapping><deviceLanguage>en</deviceLanguage><languageSuffix>French"
        "</languageSuffix><default>true</default></mapping></languagemappings><settings><createsSimple2D>true"
        "</createsSimple2D><loadsPlaceholderTextures>true</loadsPlaceholderTextures></settings></uiproject>";
    ReportCapture capture;
    files.Put("xml/damaged_skuLayout.xml", good);
    // The undamaged text has to work first, or failures of the damaged copies would prove nothing.
    ASSERT_EQ(ui->InitFromFile("xml/damaged_skuLayout.xml", "a"), 0) << capture.Interleaved();
    // The mapping turns "en" into "French", so the title shows that the mapping was used and not
    // the English fallback.
    EXPECT_EQ(Title(ui->GetDefaultStringTable()), "French");
    EXPECT_TRUE(capture.HasMessage("The string table id '../menu' cannot name a file: it is not loaded."));

    for (const std::string& damaged : VellumTest::DamagedCopies(good, 60, 120))
    {
        // Without the reset, a copy that initialised the manager would leave it running and hide
        // the outcome of the next one.
        VellumTest::ResetUIManager();
        capture.Clear();
        files.Put("xml/damaged_skuLayout.xml", damaged);
        const int code = ui->InitFromFile("xml/damaged_skuLayout.xml", "a");
        // A refused file must leave no trace: the manager stays uninitialised and has no root.
        if (code != 0)
        {
            EXPECT_TRUE(capture.MessageContains("Could not load QuillUI Project Configuration file."))
                << damaged;
            EXPECT_FALSE(ui->IsInitialised());
            EXPECT_EQ(ui->GetRoot(), nullptr);
            continue;
        }
        EXPECT_TRUE(ui->IsInitialised()) << damaged;
        EXPECT_NE(ui->GetRoot(), nullptr);
        StringTable* table = ui->GetDefaultStringTable();
        // Damage may cost the default table, so null is accepted, but a table that is there must
        // hold its title. Null is tested first because Title gives "(none)" for it as well.
        EXPECT_TRUE(table == nullptr || Title(table) != "(none)") << damaged;
    }
}
