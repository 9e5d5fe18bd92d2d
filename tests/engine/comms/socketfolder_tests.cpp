// Where the editor link's sockets may live: only in a folder the user alone can enter.
#include "editorpeerprocess.h"

#include "engine/comms/linux/socketfolder.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Vellum;
using namespace VellumTest;

TEST(SocketFolder, MakesAPrivateFolderInTheRuntimeFolderOrElseTheTemporaryOne)
{
    PrivateRuntimeFolder runtime;
    std::string path;
    ASSERT_TRUE(SocketFolder::ResolveSocketPath("Chan", path));
    EXPECT_EQ(path, runtime.Path() + "/vellum/Chan");
    struct stat info;
    // lstat does not follow links, so the mode checked is that of the entry itself.
    ASSERT_EQ(lstat((runtime.Path() + "/vellum").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A relative or missing runtime folder is not usable: the temporary folder takes its place.
    PrivateRuntimeFolder temporary;
    setenv("TMPDIR", temporary.Path().c_str(), 1);
    // Has to come after the second PrivateRuntimeFolder is constructed, since its constructor
    // points this variable at its own folder.
    setenv("XDG_RUNTIME_DIR", "relative/run", 1);
    ASSERT_TRUE(SocketFolder::ResolveSocketPath("Chan", path));
    // The temporary folder may be shared between users, so the name there carries the effective
    // user id.
    EXPECT_EQ(path, temporary.Path() + "/vellum-" + std::to_string(geteuid()) + "/Chan");
    unsetenv("TMPDIR");
}

TEST(SocketFolder, RefusesFoldersOthersCouldReachAndPathsTooLongForASocket)
{
    struct Case
    {
        // Serves twice: it selects the case that needs root, and it is the text the refusal's
        // report must contain.
        const char* what;
        // Puts the unacceptable entry at folder. It returns void because the ASSERT macros leave
        // the function with a plain return.
        void (*plant)(const std::string& folder, const std::string& elsewhere);
    };
    const Case cases[] = {
        {"is a symbolic link", [](const std::string& folder, const std::string& elsewhere) {
             ASSERT_EQ(symlink(elsewhere.c_str(), folder.c_str()), 0);
         }},
        {"is open to other users", [](const std::string& folder, const std::string&) {
             ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
             // chmod sets the exact mode, whereas the mode given to mkdir is reduced by the
             // process's umask.
             ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
         }},
        {"is not a folder", [](const std::string& folder, const std::string&) { std::ofstream(folder) << "x"; }},
        {"belongs to another user", [](const std::string& folder, const std::string&) {
             ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
             if (geteuid() == 0)
             {
                 ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
             }
         }},
    };
    for (const Case& c : cases)
    {
        if (std::string(c.what) == "belongs to another user" && geteuid() != 0)
        {
            // Without the chown the planted folder would be an acceptable private one, and the
            // expected refusal would not come.
            continue; // only root can give a folder away
        }
        // A new runtime folder for each case, so one case's planted entry is not in the way of the
        // next.
        PrivateRuntimeFolder runtime;
        const std::string elsewhere = runtime.Path() + "/elsewhere";
        // The link's target is itself a private folder of this user, so only the link can be the
        // reason for refusing.
        ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
        c.plant(runtime.Path() + "/vellum", elsewhere);
        ReportCapture capture;
        // A marker that shows a refusal leaves the caller's path untouched.
        std::string path = "unchanged";
        EXPECT_FALSE(SocketFolder::ResolveSocketPath("Chan", path)) << c.what;
        EXPECT_EQ(path, "unchanged");
        EXPECT_TRUE(capture.MessageContains(c.what)) << c.what;
        EXPECT_TRUE(capture.MessageContains("the link stays down")) << c.what;
    }

    PrivateRuntimeFolder runtime;
    ReportCapture capture;
    std::string path;
    // A Unix socket address on Linux has room for 108 bytes of path, so a name of 120 exceeds it
    // whatever the folder.
    EXPECT_FALSE(SocketFolder::ResolveSocketPath(std::string(120, 'n').c_str(), path));
    EXPECT_TRUE(capture.MessageContains("is too long for a socket address"));
}
