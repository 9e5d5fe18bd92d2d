// A whole session as a player has it, under a private Xvfb with SDL's disk audio: the start-up logo, the
// menus with their music, a classic game started from the title, fruit cut and then a bomb by the real
// mouse, the bomb's sequence to the results, and the quit; the save left at exit carries the options and
// the next start reads it. The fifth finished game unlocks its backdrop with the pop-up. A damaged save is set
// aside and the game still starts.
#include "tests/game/gamewindowtesting.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using namespace PulpstrikeTest;

namespace
{
const char* const kSaveFolder = "datahome/Larkspire/Pulpstrike";

class GamePlaythrough : public GameWindow
{
protected:
    std::string SaveFolder() const { return m_sandbox->Folder().Path(kSaveFolder); }
    std::string SavePath() const { return SaveFolder() + "/FruityMoxySave.xml"; }
    std::vector<std::string> Environment(const std::string& samples) const
    {
        return {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + samples,
                "XDG_DATA_HOME=" + m_sandbox->Folder().Path("datahome")};
    }
    // The names of the save folder's files.
    std::vector<std::string> SaveFolderFiles() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(SaveFolder()))
        {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};
} // namespace

TEST_F(GamePlaythrough, StartMenuMusicAGameFruitABombResultsQuitAndTheNextStartReadsTheSave)
{
    LinkDataWithTestWaves();
    // Voice-over off in the options, which live in the save's per-game statistics.
    m_sandbox->Folder().Put(std::string(kSaveFolder) + "/FruityMoxySave.xml",
                            "<save_file><total type=\"voOff\" score=\"1\"/></save_file>");
    const std::string samples = m_sandbox->Folder().Path("audio.raw");
    ChildProcess program;
    ASSERT_TRUE(Start(program, Environment(samples)));

    // The logo, then the menus with their music (two seconds of output past the first).
    EXPECT_TRUE(WaitUntil([&] { return OrangeInRow(Screen(), kLogoRow) > 20; }, kConditionTimeout, 0ms))
        << Output().substr(0, 4000);
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    constexpr size_t kSecond = 44100 * 4;
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(samples) && fs::file_size(samples) > 3 * kSecond; }));
    EXPECT_TRUE(HasSound(VellumTest::ReadFile(samples), kSecond)) << "the menu music is silent";

    // Slices through the menu fruit start a classic game; the mouse cuts fruit, then a bomb.
    const VellumTest::XSession& x = m_sandbox->X();
    ASSERT_TRUE(StartClassicFromMenus()) << Output().substr(0, 4000);
    x.Run("sleep 0.5");
    const size_t started = Output().size();
    // Two fruit come before the first bomb: the first cut is nearly always a fruit's.
    ASSERT_TRUE(SweepUntil("SlashEntity> cut", 30s)) << Output().substr(started, 6000);
    EXPECT_EQ(Output().find("OnBombHit>", started), std::string::npos) << "a bomb was cut before any fruit";
    // The bomb's sequence runs to the results. On a loaded machine the sweep may keep missing the bomb while
    // fruit fall: the classic game then ends by its third miss, which is a game's end too.
    const auto ended = [](const std::string& log)
    {
        return log.find("OnBombHit> Bomb-explode") != std::string::npos ||
               log.find("ResultsScreen::Init> the game is over") != std::string::npos;
    };
    ASSERT_TRUE(SweepUntil(ended, 60s)) << Output().substr(started, 6000);
    if (Output().find("OnBombHit> Bomb-explode", started) == std::string::npos)
    {
        EXPECT_NE(Output().find("SFXPlay: gank", started), std::string::npos) << "neither a bomb nor misses";
    }
    ASSERT_TRUE(WaitForLog("ResultsScreen::Init> the game is over")) << Output().substr(started, 6000);

    std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    EXPECT_EQ(Output().find("Leaks detected"), std::string::npos) << Output().substr(0, 4000);

    // The save written at exit, atomically: no temporary file beside it; the option kept, one session.
    for (const std::string& name : SaveFolderFiles())
    {
        EXPECT_EQ(name.find("tmp"), std::string::npos) << name;
    }
    ASSERT_TRUE(fs::exists(SavePath())) << Output().substr(0, 4000);
    std::string saved = VellumTest::ReadFile(SavePath());
    EXPECT_NE(saved.find("type=\"voOff\" score=\"1\""), std::string::npos) << saved.substr(0, 2000);
    EXPECT_EQ(saved.find("type=\"musicOff\" score=\"1\""), std::string::npos);
    EXPECT_EQ(LifetimeStat(saved, "sessions"), 1) << saved.substr(0, 2000);

    // The next start reads it: one session more, the option still set.
    ChildProcess next;
    ASSERT_TRUE(Start(next, Environment(samples)));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    status = Terminate(next);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    saved = VellumTest::ReadFile(SavePath());
    EXPECT_EQ(LifetimeStat(saved, "sessions"), 2) << saved.substr(0, 2000);
    EXPECT_NE(saved.find("type=\"voOff\" score=\"1\""), std::string::npos) << saved.substr(0, 2000);
}

TEST_F(GamePlaythrough, TheFifthFinishedGameUnlocksItsBackdropWithAPopUpAndTheSaveKeepsIt)
{
    LinkDataWithTestWaves();
    // Four games finished before: the one played here is the fifth.
    m_sandbox->Folder().Put(std::string(kSaveFolder) + "/FruityMoxySave.xml",
                            "<save_file><total u=\"true\" type=\"games\" score=\"4\"/></save_file>");
    ChildProcess program;
    ASSERT_TRUE(Start(program, Environment(m_sandbox->Folder().Path("audio.raw"))));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(StartClassicFromMenus()) << Output().substr(0, 4000);
    const size_t started = Output().size();
    EXPECT_EQ(Output().find("NotificationControl> Unlocked item 'Berry Dusk'"), std::string::npos);
    // The mouse sweeps until the game ends, by a bomb or by three misses.
    ASSERT_TRUE(SweepUntil("ResultsScreen::Init> the game is over", 90s)) << Output().substr(started, 6000);
    ASSERT_TRUE(WaitForLog("NotificationControl> Unlocked item 'Berry Dusk'")) << Output().substr(started, 8000);
    EXPECT_NE(Output().find("ItemManager::UnlockItem> gb_dusk unlocked", started), std::string::npos);
    // The pop-up stays up for 2.9 s; then the unlock leaves the queue for the unlocked list.
    m_sandbox->X().Run("sleep 3.5");

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    const std::string saved = VellumTest::ReadFile(SavePath());
    EXPECT_EQ(LifetimeStat(saved, "games"), 5) << saved.substr(0, 2000);
    const size_t unlocked = saved.find("<unlocked>");
    ASSERT_NE(unlocked, std::string::npos) << saved.substr(0, 2000);
    EXPECT_NE(saved.find("<ach name=\"gb_dusk\"", unlocked), std::string::npos) << saved.substr(0, 2000);
}

TEST_F(GamePlaythrough, ADamagedSaveIsSetAsideAndTheGameStartsFromAFreshOne)
{
    LinkData();
    const std::string damaged = "<save_file><total u=\"true\" type=\"sessions\" score=\"7\"/><tot";
    m_sandbox->Folder().Put(std::string(kSaveFolder) + "/FruityMoxySave.xml", damaged);
    ChildProcess program;
    ASSERT_TRUE(Start(program, Environment(m_sandbox->Folder().Path("audio.raw"))));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    EXPECT_NE(Output().find("it is kept as \"FruityMoxySave.xml.corrupt\""), std::string::npos)
        << Output().substr(0, 4000);
    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    EXPECT_EQ(VellumTest::ReadFile(SaveFolder() + "/FruityMoxySave.xml.corrupt"), damaged);
    // The fresh save counts this start alone.
    EXPECT_EQ(LifetimeStat(VellumTest::ReadFile(SavePath()), "sessions"), 1);
}
