// Where a lower folder reaches the one object of a higher folder that answers its interface: the higher
// folder installs a function returning its object (built on first use) from a static initialiser, and the
// lower one asks for it when it runs. One per interface type. Main thread only.
#pragma once

#include "engine/debug/debugreport.h"

namespace Pulpstrike
{
template <typename Interface>
class InstalledInstance
{
public:
    using Reach = Interface& (*)();

    // The installed object. Asking before anything is installed is a programming error (reported).
    static Interface& Get()
    {
        DEBUG_ASSERT_MSG(s_reach != nullptr, "Nothing answers this interface: its owner is not linked in");
        return s_reach();
    }
    static void Install(Reach reach) { s_reach = reach; }

    // Installs Answers, a default-constructible Interface built on first use and destroyed at exit. Returns
    // true, so that a static initialiser can call it: const bool s_installed = InstallAnswers<...>();
    template <typename Answers>
    static bool InstallAnswers()
    {
        Install([]() -> Interface& {
            static Answers s_answers;
            return s_answers;
        });
        return true;
    }

private:
    // Constant-initialised, so that the owner's static initialiser may run before any other.
    static inline Reach s_reach = nullptr;
};
} // namespace Pulpstrike
