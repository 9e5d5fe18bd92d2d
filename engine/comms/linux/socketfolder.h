// Where the editor link's sockets live: a folder only the user can enter, $XDG_RUNTIME_DIR/vellum/, or
// vellum-<uid>/ in the temporary folder ($TMPDIR, else /tmp) when XDG_RUNTIME_DIR is unset, relative or not
// a folder. The folder is created with mode 0700; one that is a symbolic link, belongs to another user or is
// open to group or others is refused.
#pragma once

#include <string>

namespace Vellum
{
class SocketFolder
{
public:
    // The socket path for a link name in the folder (path is set only on success), creating the folder when
    // it is missing. False, with
    // a log line (the same reason is logged once per process), when the folder is refused or the path would
    // not fit a socket address.
    static bool ResolveSocketPath(const char* name, std::string& path);
    // The folder itself (not checked, not created).
    static std::string GetFolder();
};
} // namespace Vellum
