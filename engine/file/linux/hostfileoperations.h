// The host calls through which a host-disk write is committed (write, flush, rename), gathered in one
// replaceable object so that tests can make each of them fail.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// The default object makes the POSIX calls. A test derives from it, overrides the call it wants to fail
// (setting errno) and hands the object to FileSystem_Direct::SetFileOperations.
class HostFileOperations
{
public:
    virtual ~HostFileOperations() = default;

    // Writes all length bytes at the descriptor's position, retrying short writes and interruptions.
    // False with errno set when any byte could not be written.
    virtual bool Write(int descriptor, const void* data, u32 length);
    // Flushes the descriptor's data and size to the disk (fsync). False with errno set on failure.
    virtual bool Sync(int descriptor);
    // Replaces to with from in one atomic step (rename). False with errno set on failure.
    virtual bool Rename(const char* from, const char* to);

    // The process-wide POSIX implementation.
    static HostFileOperations* GetDefault();
};
} // namespace Vellum
