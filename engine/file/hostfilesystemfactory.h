// Creates the file system over the host's disk without naming the platform's class: what the application,
// the tools and the tests mount as "base" and "save". Linux: engine/file/linux/hostfilesystem.cpp
// (FileSystem_Direct).
#pragma once

#include <string>

namespace Vellum
{
class IFileSystem;

// A new host file system; the caller owns it until it hands it to FileSystemManager::Mount. root: the folder
// its names are relative to (copied); null or empty gives names relative to the working folder and allows
// absolute names. readOnly refuses every write. Never null.
IFileSystem* CreateHostFileSystem(const char* root, bool readOnly);

// The host path that a host file system rooted at root opens for name, '/' throughout, for messages to the
// user. False, out empty, when such a file system would refuse the name.
bool BuildHostFilePath(const char* root, const char* name, std::string& out);
} // namespace Vellum
