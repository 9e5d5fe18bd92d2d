// The entry function drives an application in the documented order: file systems, language and start-up,
// then frames of update, begin, draw, end and present until the platform object stops, then shut-down.
#include "engine/file/filesystemmanager.h"
#include "engine/startup/system.h"
#include "engine/startup/vellummain.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Vellum::DisplayManager;
using Vellum::VellumGame;

namespace
{
// The entry function deletes the application before a test can look at it, so the log and the flag
// live outside the object. They carry over between tests, so each run that reads the log clears it
// first.
std::vector<std::string> s_calls;
bool s_deleted = false;

std::string Text(const char* text)
{
    // Building a std::string from a null pointer is undefined, and a null path is an expected
    // argument here.
    return text != nullptr ? text : "(null)";
}

// Records every call of the entry function and quits after three frames.
class ScriptedApplication : public VellumGame
{
public:
    ~ScriptedApplication() override { s_deleted = true; }

    const char* GetVersion() override { return "2.3.4"; }
    void CreateFileSystems(const char* basePath, const char* savePath, Vellum::s32 reserved) override
    {
        s_calls.push_back("CreateFileSystems " + Text(basePath) + " " + Text(savePath) + " " +
                          std::to_string(reserved));
    }
    void SelectLanguage(Vellum::s32 argc, char** argv) override
    {
        // Reads argv[1] unchecked, so each run using this class must pass at least one argument
        // after the program name.
        s_calls.push_back("SelectLanguage " + std::to_string(argc) + " " + argv[1]);
    }
    void Init(Vellum::s32, char**) override
    {
        s_calls.push_back("Init " + std::to_string(GetVersionNumber()));
        // The engine's systems are brought up by the application, before the display that the
        // first frame needs. Shutdown is the counterpart.
        Vellum::System::GetInstance().Init();
        // A failed ASSERT leaves only this method; the entry function goes on running.
        ASSERT_NE(VellumTest::StartPbufferDisplay(), nullptr);
    }
    void Update(float frameTime) override
    {
        // The suffix shows where the call falls between begin and end: Update is expected without
        // it, Draw with it.
        s_calls.push_back(std::string("Update") +
                          (DisplayManager::GetInstance()->IsInFrame() ? " in frame" : ""));
        // The count is raised before the test, so Quit comes during the third Update. The Draw of
        // that frame is still expected in the log.
        if (++m_frames == 3)
        {
            Quit();
        }
        m_totalTime += frameTime;
    }
    void Draw(float) override
    {
        s_calls.push_back(std::string("Draw") +
                          (DisplayManager::GetInstance()->IsInFrame() ? " in frame" : ""));
    }
    void Shutdown() override
    {
        s_calls.push_back("Shutdown");
        Vellum::System::GetInstance().Shutdown();
    }

private:
    int m_frames = 0;
    float m_totalTime = 0.0f;
};

// The entry function owns what the factory makes and deletes it at the end.
VellumGame* CreateScripted()
{
    return new ScriptedApplication();
}

VellumGame* CreateNothing()
{
    return nullptr;
}
} // namespace

TEST(VellumMain, RunsTheApplicationInTheDocumentedOrder)
{
    char saveFolder[Vellum::kHostFolderPathSize] = {};
    // The expected folder is asked for at run time, so the test holds for any user's home folder.
    ASSERT_TRUE(
        Vellum::FileSystemManager::GetUserDataFolder(saveFolder, Vellum::kMakerFolderName, true, false));

    // The argument array needs writable char pointers, which string literals cannot give. As in
    // main, a null pointer ends the array and is not part of the count of 4.
    std::string program = "vellum_main_test";
    std::string lang = "-lang";
    std::string code = "fr";
    std::string disable = "/UT-Disable";
    char* argv[] = {program.data(), lang.data(), code.data(), disable.data(), nullptr};
    s_calls.clear();
    s_deleted = false;
    int result = -1;
    {
        VellumTest::ReportCapture quiet;
        result = Vellum::VellumMain(4, argv, &CreateScripted);
    }
    EXPECT_EQ(result, Vellum::kExitOk);
    EXPECT_TRUE(s_deleted);
    // A pointer left here would refer to the deleted application.
    EXPECT_EQ(VellumGame::GetInstanceUnchecked(), nullptr);
    EXPECT_EQ(s_calls, (std::vector<std::string>{
                           "CreateFileSystems (null) " + std::string(saveFolder) + " 0",
                           "SelectLanguage 4 -lang",
                           "Init 23040",
                           "Update",
                           "Draw in frame",
                           "Update",
                           "Draw in frame",
                           "Update",
                           "Draw in frame",
                           "Shutdown",
                       }));
    // The comparison above takes its folder from the engine itself, so this check pins part of the
    // path independently.
    EXPECT_NE(std::string(saveFolder).find("/Larkspire/"), std::string::npos);
}

TEST(VellumMain, ASaveFolderThatCannotBeMadeGivesAPrivateOneOrNoSavesButNeverTheWorkingFolder)
{
    VellumTest::TempFolder folder;
    // A regular file stands where the data home should be, so no folder can be created below it.
    folder.Put("blocked", "a file where the data folder should be");
    // The same trick blocks the fallback: the private folder lies under "vellum" in the runtime
    // folder, and in the second case that name is already a file.
    folder.Put("taken/vellum", "a file where the private folder should be");
    std::filesystem::create_directories(folder.Path("runtime"));
    // The XDG convention wants a runtime folder that its owner alone can use, mode 0700.
    std::filesystem::permissions(folder.Path("runtime"), std::filesystem::perms::owner_all);
    VellumTest::ScopedEnv dataHome("XDG_DATA_HOME", folder.Path("blocked").c_str());
    const struct
    {
        const char* runtime;
        std::string saves;
        const char* said;
    } cases[] = {
        {"runtime", "CreateFileSystems (null) " + folder.Path("runtime/vellum/saves/Larkspire/MainTest/") + " 0",
         "this run saves in the private folder"},
        {"taken", "CreateFileSystems (null) (null) 0", "nothing is saved in this run"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.runtime);
        // Declared inside the loop, so each case runs with its own runtime folder.
        VellumTest::ScopedEnv runtime("XDG_RUNTIME_DIR", folder.Path(c.runtime).c_str());
        std::string program = "vellum_main_test";
        std::string disable = "/UT-Disable";
        char* argv[] = {program.data(), disable.data(), nullptr};
        s_calls.clear();
        VellumTest::ReportCapture capture;
        EXPECT_EQ(Vellum::VellumMain(2, argv, &CreateScripted, "Larkspire/MainTest"), Vellum::kExitOk);
        // Calling front on an empty vector is undefined, so an empty log has to end the test here.
        ASSERT_FALSE(s_calls.empty());
        EXPECT_EQ(s_calls.front(), c.saves);
        EXPECT_TRUE(capture.MessageContains(c.said));
    }
}

TEST(VellumMain, WithoutAnApplicationObjectNothingRuns)
{
    std::string program = "vellum_main_test";
    std::string disable = "/UT-Disable";
    char* argv[] = {program.data(), disable.data(), nullptr};
    VellumTest::ReportCapture capture;
    // A factory that returns null gives an exit code of its own and a report, before any
    // application method could be called.
    EXPECT_EQ(Vellum::VellumMain(2, argv, &CreateNothing), Vellum::kExitNoApplication);
    EXPECT_TRUE(capture.MessageContains("no application object"));
}
