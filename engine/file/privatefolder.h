// Folders only the user can enter: where the editor link keeps its sockets, and where saves go for a run
// whose data folder cannot be made.
#pragma once

#include <string>

namespace Vellum
{
// $XDG_RUNTIME_DIR/vellum, or vellum-<uid> in the temporary folder ($TMPDIR, else /tmp) when XDG_RUNTIME_DIR
// is unset, relative or not a folder. Neither created nor checked.
std::string GetPrivateRuntimeFolder();

// Creates folder with mode 0700 when it is missing (its parent must exist) and checks that it is a folder
// of the user's own that no one else may enter: not a symbolic link, owned by the effective user, nothing
// for group or others. False, with why it was refused in problem ("is a symbolic link", "could not be
// created: <reason>", ...), otherwise.
bool MakePrivateFolder(const std::string& folder, std::string& problem);
} // namespace Vellum
