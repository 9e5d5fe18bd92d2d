// The application base class: version parsing, device and language fields, and the factory accessor.
#include "engine/startup/deviceproperties.h"
#include "engine/startup/vellumgame.h"
#include "engine/texture/texture2d.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using Vellum::VellumGame;
using VellumTest::ReportCapture;

namespace
{
// Checks the application base class through a subclass whose overrides do nothing, so what is
// observed comes from the base. Constructing a game has effects beyond the object: it reports a
// message and creates the shared device property table, which the destructor removes again. Each
// test therefore declares its ReportCapture before the game, so that the capture is there first
// and, as locals are destroyed in reverse, goes last. The factory test also covers the shared
// instance pointer, which must not outlive the game it names.
class MinimalGame : public VellumGame
{
public:
    void SelectLanguage(Vellum::s32, char**) override {}
    void Init(Vellum::s32, char**) override {}
};

// A 2D texture without graphics that reports its destruction.
class CountedTexture : public Vellum::Texture2D
{
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the texture.
    explicit CountedTexture(bool& destroyed) : m_destroyed(destroyed) {}
    ~CountedTexture() override { m_destroyed = true; }
    void Set() override {}
    void Unset(Vellum::u32) override {}
    Vellum::u32 GetNameHash() const override { return 0; }
    Vellum::u32 GetGLName() const override { return 0; }
    void OnContextLost(Vellum::DisplayManager*) override {}
    void OnContextRestored(Vellum::DisplayManager*) override {}

private:
    bool& m_destroyed;
};

// One version text with the parts expected from it. The number is major * 10000 + minor * 100 +
// build, so 1, 60 and 30 give 16030; the formatted text pads the same parts to four, two and two
// digits.
struct VersionCase
{
    const char* text;
    Vellum::s32 major;
    Vellum::s32 minor;
    Vellum::s32 build;
    Vellum::s32 number;
    const char* formatted;
};
} // namespace

TEST(VellumGame, ConstructionAppliesTheDefaultVersionAndLanguage)
{
    ReportCapture capture;
    MinimalGame game;
    EXPECT_TRUE(capture.HasMessage("Default Version"));
    EXPECT_STREQ(game.GetVersionText(), "1.0.0");
    EXPECT_EQ(game.GetVersionNumber(), 10000);
    EXPECT_TRUE(game.HasVersion());
    EXPECT_STREQ(game.GetDeviceName(), "PC");
    EXPECT_FALSE(game.IsFastDevice());
    // The language is the device's interface language ("en" when it has none).
    ASSERT_TRUE(Vellum::DeviceProperties::Exists());
    EXPECT_STREQ(game.GetLanguage(),
                 Vellum::DeviceProperties::GetInstance()->GetProperty(Vellum::UILanguage));
}

TEST(VellumGame, DestructionDestroysTheDevicePropertyTable)
{
    {
        ReportCapture quiet;
        MinimalGame game;
        EXPECT_TRUE(Vellum::DeviceProperties::Exists());
    }
    EXPECT_FALSE(Vellum::DeviceProperties::Exists());
}

TEST(VellumGame, VersionTextsScaleOneDigitComponents)
{
    const VersionCase cases[] = {
        {"1.6.3", 1, 60, 30, 16030, "0001.60.30"},  {"3", 3, 0, 0, 30000, "0003.00.00"},
        {"1.6", 1, 60, 0, 16000, "0001.60.00"},     {"1.2.", 1, 20, 0, 12000, "0001.20.00"},
        {"1.2.3.4", 1, 20, 3, 12003, "0001.20.03"}, {"2.15.07", 2, 15, 7, 21507, "0002.15.07"},
    };
    ReportCapture capture;
    MinimalGame game;
    for (const VersionCase& c : cases)
    {
        // One game takes all the texts in turn, so every call must overwrite every part: "3" comes
        // after "1.6.3" and must not keep its 60 and 30.
        game.SetVersion(c.text);
        EXPECT_EQ(game.GetMajor(), c.major) << c.text;
        EXPECT_EQ(game.GetMinor(), c.minor) << c.text;
        EXPECT_EQ(game.GetBuild(), c.build) << c.text;
        EXPECT_EQ(game.GetVersionNumber(), c.number) << c.text;
        EXPECT_STREQ(game.GetFormattedVersion(), c.formatted) << c.text;
        EXPECT_STREQ(game.GetVersionText(), c.text);
    }
    // Short texts, a trailing dot and a fourth part are all accepted without a report.
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST(VellumGame, EmptyVersionIsReportedAndGivesZeros)
{
    ReportCapture capture;
    MinimalGame game;
    game.SetVersion("");
    // The condition is matched by its source text, so rewording the check in SetVersion means
    // changing this string too. Unlike a null pointer, an empty text still takes effect after the
    // report: the values from construction become 0.
    EXPECT_TRUE(capture.HasCondition("version && (*version != '\\0')"));
    EXPECT_EQ(game.GetMajor(), 0);
    EXPECT_EQ(game.GetMinor(), 0);
    EXPECT_EQ(game.GetBuild(), 0);
    EXPECT_EQ(game.GetVersionNumber(), 0);
    EXPECT_STREQ(game.GetFormattedVersion(), "0000.00.00");
}

TEST(VellumGame, NullVersionIsReportedAndChangesNothing)
{
    ReportCapture capture;
    MinimalGame game;
    game.SetVersion("2.5.1");
    game.SetVersion(nullptr);
    // Exactly one report: neither construction nor the valid text before it adds any.
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_STREQ(game.GetVersionText(), "2.5.1");
    // Still the number of "2.5.1": 2 * 10000 + 50 * 100 + 10.
    EXPECT_EQ(game.GetVersionNumber(), 25010);
}

TEST(VellumGame, SetVersionResetsTheDevice)
{
    ReportCapture quiet;
    MinimalGame game;
    game.SetDevice("Workstation", true);
    EXPECT_STREQ(game.GetDeviceName(), "Workstation");
    EXPECT_TRUE(game.IsFastDevice());
    // Setting a version also puts back the default device, so a caller that wants its own device
    // must call SetDevice after SetVersion.
    game.SetVersion("1.0.1");
    EXPECT_STREQ(game.GetDeviceName(), "PC");
    EXPECT_FALSE(game.IsFastDevice());
}

TEST(VellumGame, LongTextsAreCutToTheirFields)
{
    ReportCapture quiet;
    MinimalGame game;
    const std::string longText(100, '7');
    game.SetVersion(longText.c_str());
    // The size constants include the closing zero, so a field holds one character less than its
    // size.
    EXPECT_EQ(std::string(game.GetVersionText()), longText.substr(0, VellumGame::kVersionTextSize - 1));
    game.SetDevice(longText.c_str(), false);
    EXPECT_EQ(std::string(game.GetDeviceName()).size(), VellumGame::kDeviceNameSize - 1);
    game.SetLanguage(longText.c_str());
    EXPECT_EQ(std::string(game.GetLanguage()).size(), VellumGame::kLanguageSize - 1);
}

TEST(VellumGame, FactoryCreatesTheInstanceOnceAndAMissingOneIsReported)
{
    ReportCapture capture;
    // With neither a factory nor an existing game, the accessor reports the problem and returns
    // null.
    VellumGame::SetGameFactory(nullptr);
    EXPECT_EQ(VellumGame::GetInstance(), nullptr);
    EXPECT_TRUE(capture.HasCondition("instance != NULL"));
    EXPECT_TRUE(capture.HasMessage("The VellumGame instance is NULL."));

    // A factory that makes a new game on every call: the accessor calls it only while it has none.
    static int s_created = 0;
    // A static keeps its value if the test is repeated in the same process, so it is reset here.
    // Being static, it can also be used by a lambda without captures.
    s_created = 0;
    VellumGame::SetGameFactory(
        []() -> VellumGame*
        {
            ++s_created;
            return new MinimalGame();
        });
    VellumGame* game = VellumGame::GetInstance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(VellumGame::GetInstance(), game);
    EXPECT_EQ(VellumGame::GetInstanceUnchecked(), game);
    EXPECT_EQ(s_created, 1);
    // The caller deletes the game the factory made; its destructor clears the stored pointer. The
    // factory is removed as well, so no later test gets a game from it.
    delete game;
    VellumGame::SetGameFactory(nullptr);
    // The deleted object is forgotten, never handed out again.
    EXPECT_EQ(VellumGame::GetInstanceUnchecked(), nullptr);
}

TEST(VellumGame, TheSplashTextureIsHeldUntilReplacedOrTheGameIsDestroyed)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    {
        ReportCapture quiet;
        MinimalGame game;
        EXPECT_FALSE(game.GetSplashTexture());

        // The handle passed in is a temporary, so the texture survives this line only if the game
        // keeps its own reference.
        game.SetSplashTexture(Vellum::SmartPtr<Vellum::Texture2D>(new CountedTexture(firstDestroyed)));
        EXPECT_FALSE(firstDestroyed) << "the game holds the only reference";
        Vellum::SmartPtr<Vellum::Texture2D> held = game.GetSplashTexture();
        ASSERT_TRUE(held);
        // Dropping the handle that was read back must leave the game's reference in place.
        held = nullptr;
        EXPECT_FALSE(firstDestroyed);

        // Replacing releases the old texture; an empty handle releases the new one.
        game.SetSplashTexture(Vellum::SmartPtr<Vellum::Texture2D>(new CountedTexture(secondDestroyed)));
        EXPECT_TRUE(firstDestroyed);
        game.SetSplashTexture(Vellum::SmartPtr<Vellum::Texture2D>());
        EXPECT_TRUE(secondDestroyed);
        EXPECT_FALSE(game.GetSplashTexture());

        // The flag is still true from the first texture and is cleared to watch a third one. Both
        // flags live outside this block because the game's destructor, run at its end, causes the
        // last write.
        firstDestroyed = false;
        game.SetSplashTexture(Vellum::SmartPtr<Vellum::Texture2D>(new CountedTexture(firstDestroyed)));
    }
    EXPECT_TRUE(firstDestroyed) << "the game's destructor releases the texture it holds";
}
