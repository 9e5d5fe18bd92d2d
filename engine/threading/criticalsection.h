// The engine's recursive lock, embedded by value in what it guards. Every Enter is paired with a Leave by
// the caller on every path; the owning thread may enter again.
#pragma once

#include <mutex>

namespace Vellum
{
class CriticalSection
{
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    // Blocks until the calling thread owns the section; no time-out.
    void Enter() { m_mutex.lock(); }
    // Releases one level of ownership.
    void Leave() { m_mutex.unlock(); }
    // Takes the section only when it is free or already the caller's; true when taken.
    bool TryEnter() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};
} // namespace Vellum
