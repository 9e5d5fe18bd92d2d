// The count behind a warning that a peer or a file could repeat without end: the first few reports are
// printed, then one line says the rest are suppressed, and nothing more until the count starts again (a new
// connection, say).
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// Not thread-safe: each limiter belongs to the one thread that reports through it.
class ReportLimiter
{
public:
    // The reports that are printed before the suppression line, unless a limiter is given another.
    static constexpr u32 kDefaultLimit = 10;

    enum class Verdict
    {
        Print,           // one of the first reports: print it
        PrintSuppressed, // the first one past the limit: print that the rest are suppressed instead
        Silent,          // past the limit: print nothing
    };

    explicit constexpr ReportLimiter(u32 limit = kDefaultLimit) : m_limit(limit) {}

    // Counts one report and says what to print for it.
    Verdict Next()
    {
        if (m_count <= m_limit + 1)
        {
            ++m_count; // stops once past the suppression line, so it never wraps
        }
        if (m_count <= m_limit)
        {
            return Verdict::Print;
        }
        return m_count == m_limit + 1 ? Verdict::PrintSuppressed : Verdict::Silent;
    }
    // Starts the count again.
    void Reset() { m_count = 0; }
    u32 GetLimit() const { return m_limit; }

private:
    u32 m_limit;
    u32 m_count = 0;
};
} // namespace Vellum
