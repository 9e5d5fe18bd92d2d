// The process-wide barrier on Linux: the kernel's private expedited membarrier.
#include "engine/memory/processbarrier.h"

#include <atomic>
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Vellum::MemoryInternal
{
namespace
{
std::atomic<bool> g_registered{false};
} // namespace

bool RegisterProcessBarrier()
{
    // The kernel refuses the private expedited command until the process has registered, so after
    // a false result ProcessBarrier only fences.
    const bool registered = syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
    g_registered.store(registered);
    return registered;
}

void ProcessBarrier()
{
    if (!g_registered.load(std::memory_order_relaxed) ||
        syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0)
    {
        // Orders the calling thread alone: without the system call, threads paired with it need
        // fences of their own.
        std::atomic_thread_fence(std::memory_order_seq_cst);
    }
}
} // namespace Vellum::MemoryInternal
