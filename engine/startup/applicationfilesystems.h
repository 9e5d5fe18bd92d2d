// The two host mounts every application on the frame starts with: its data and its saves.
#pragma once

namespace Vellum
{
// Logs "CreateFileSystems() called", drops every mount, then mounts "base" over basePath (null: the working
// folder), read-only, at priority 0, and "save" over savePath, writable, at priority 2. With a null savePath
// there is no "save" mount (logged): saves fail and say so, and nothing is written to the working folder.
void MountApplicationFileSystems(const char* basePath, const char* savePath);
} // namespace Vellum
