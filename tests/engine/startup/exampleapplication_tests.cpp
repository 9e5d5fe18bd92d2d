// The example application's start-up choices: its version, "-lang CODE" as the first two arguments, and the
// "base" and "save" mounts it gives the file-system manager.
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/ifile.h"
#include "engine/file/ifilesystem.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/startup/exampleapplication.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using Vellum::ExampleApplication;
using VellumTest::ReportCapture;

// Builds the application object directly, without a main loop, and checks what its start-up calls
// leave behind. The first test hands SelectLanguage hand-made argument lists; the second lets
// CreateFileSystems fill the file-system manager and then opens files through the resulting
// mounts. That manager is one shared instance, so mounts outlast the application object unless
// they are removed.
TEST(ExampleApplication, LanguageOptionMustComeFirst)
{
    ReportCapture quiet;
    ExampleApplication example("Example", "3.1.4");
    std::string program = "example";
    std::string option = "-lang";
    std::string code = "ja";
    // The entries must be writable char pointers, hence data() on named strings that outlive the
    // call. The count of 3 leaves out the closing null.
    char* first[] = {program.data(), option.data(), code.data(), nullptr};
    example.SelectLanguage(3, first);
    EXPECT_STREQ(example.GetLanguage(), "ja");
    EXPECT_STREQ(example.GetDeviceName(), "PC");
    EXPECT_TRUE(example.IsFastDevice());

    // Here "-lang" stands at index 2 instead of 1, so "fr" is ignored. The language stays "ja"
    // from the call before: a list without a match does not reset it.
    std::string other = "/UT-Disable";
    std::string code2 = "fr";
    char* later[] = {program.data(), other.data(), option.data(), code2.data(), nullptr};
    example.SelectLanguage(4, later);
    EXPECT_STREQ(example.GetLanguage(), "ja");
    EXPECT_STREQ(example.GetVersion(), "3.1.4");
}

TEST(ExampleApplication, MountsTheWorkingFolderReadOnlyBelowTheWritableSaveFolder)
{
    VellumTest::TempFolder save;
    ReportCapture quiet;
    ExampleApplication example("Example", "1.0.0");
    Vellum::FileSystemManager* files = Vellum::FileSystemManager::GetInstance();
    // A leftover mount with a higher priority than either expected one. The count of 2 below shows
    // that CreateFileSystems drops existing mounts before adding its own.
    files->Mount(Vellum::CreateHostFileSystem(nullptr, false), Vellum::HashStringNoCase("stale"), 9);
    example.CreateFileSystems(nullptr, save.Path().c_str(), 0);

    ASSERT_EQ(files->GetMountCount(), 2u);
    Vellum::IFileSystem* saveMount = files->GetMount(0);
    Vellum::IFileSystem* baseMount = files->GetMount(1);
    EXPECT_EQ(saveMount->GetId(), Vellum::HashStringNoCase("save"));
    EXPECT_EQ(saveMount->GetPriority(), 2);
    EXPECT_EQ(baseMount->GetId(), Vellum::HashStringNoCase("base"));
    EXPECT_EQ(baseMount->GetPriority(), 0);

    // "save" writes into the save folder; "base" takes names as they stand (absolute ones too) and never
    // writes.
    Vellum::IFile* written =
        saveMount->OpenFile("probe.txt", Vellum::FILEMODE_WRITE | Vellum::FILEMODE_CREATE);
    ASSERT_NE(written, nullptr);
    EXPECT_TRUE(written->Write("x", 1));
    EXPECT_TRUE(written->Close());
    // Close does not free the object; the caller owns what OpenFile returns.
    delete written;
    EXPECT_TRUE(save.Exists("probe.txt"));
    const std::string probe = save.Path("probe.txt");
    EXPECT_TRUE(baseMount->FileExists(probe.c_str()));
    // FileExists has just found this same path, so the null comes from the write mode and not from
    // a missing file.
    EXPECT_EQ(baseMount->OpenFile(probe.c_str(), Vellum::FILEMODE_WRITE | Vellum::FILEMODE_CREATE), nullptr);
    // Without this the save mount would stay in the shared manager after this test's temporary
    // folder object is gone.
    files->UnmountAll();
}
