// The data folder: the working folder when it holds the data, else the executable's folder, and a clear error
// when neither does; the choice is logged in one line.
#include "engine/startup/datafolder.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using Vellum::ChooseDataFolder;
using Vellum::DataFolderChoice;
using VellumTest::ReportCapture;
using VellumTest::TempFolder;

TEST(DataFolder, TheWorkingFolderWinsWhenItHoldsShadersElseTheExecutablesFolder)
{
    TempFolder root;
    // "work" and "program" hold shaders/; "empty" holds a file of that name, which is no folder.
    root.Put("work/shaders/gles2/a.vs", "");
    root.Put("program/shaders/gles2/a.vs", "");
    root.Put("empty/shaders", "");
    const std::string work = root.Path("work");
    const std::string program = root.Path("program");
    const std::string empty = root.Path("empty");
    struct Case
    {
        std::string working;
        std::string executable;
        std::string path;
        bool isWorkingFolder;
        std::string logged;
    };
    const Case cases[] = {
        {work, program, work, true, "VellumMain> data folder: " + work + " (the working folder)"},
        {empty, program, program, false,
         "VellumMain> data folder: " + program + " (beside the program; the working folder " + empty +
             " has no shaders/)"},
        {"", program, program, false, "the working folder (unknown) has no shaders/"},
        {empty, empty, empty, true,
         "VellumMain> Error: neither the working folder " + empty + " nor the program's folder " + empty +
             " has shaders/"},
        {empty, "", empty, true, "nor the program's folder (unknown) has shaders/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.working + " | " + c.executable);
        ReportCapture capture;
        const DataFolderChoice choice = ChooseDataFolder(c.working, c.executable);
        EXPECT_EQ(choice.path, c.path);
        EXPECT_EQ(choice.isWorkingFolder, c.isWorkingFolder);
        EXPECT_EQ(capture.Logs(), 1u) << capture.Interleaved();
        EXPECT_TRUE(capture.MessageContains(c.logged)) << capture.Interleaved();
    }
}
