// The POSIX write, fsync and rename behind host-disk writes.
#include "engine/file/linux/hostfileoperations.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Vellum
{
bool HostFileOperations::Write(int descriptor, const void* data, u32 length)
{
    const char* bytes = static_cast<const char*>(data);
    u32 left = length;
    while (left > 0)
    {
        // The kernel may take fewer bytes than asked: of 10 bytes with 6 accepted, the pointer
        // moves on by 6 and left becomes 4, so the next pass sends the rest.
        const ssize_t written = ::write(descriptor, bytes, left);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        if (written == 0)
        {
            // A zero return sets no errno, yet callers report errno on failure; retrying instead
            // could loop forever.
            errno = EIO;
            return false;
        }
        bytes += written;
        left -= u32(written);
    }
    return true;
}

bool HostFileOperations::Sync(int descriptor)
{
    return ::fsync(descriptor) == 0;
}

bool HostFileOperations::Rename(const char* from, const char* to)
{
    return std::rename(from, to) == 0;
}

HostFileOperations* HostFileOperations::GetDefault()
{
    // Built on the first call and shared from then on; callers must not delete it.
    static HostFileOperations s_posix;
    return &s_posix;
}
} // namespace Vellum
