// Holds a CriticalSection for the lifetime of a scope, so that every return path leaves it.
#pragma once

#include "engine/threading/criticalsection.h"

namespace Vellum
{
// The section must outlive the scope object.
class ScopedCriticalSection
{
public:
    explicit ScopedCriticalSection(CriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~ScopedCriticalSection() { m_section.Leave(); }
    ScopedCriticalSection(const ScopedCriticalSection&) = delete;
    ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;

private:
    CriticalSection& m_section;
};
} // namespace Vellum
