// The object of a kind that work on this thread uses until further notice, set for a stretch of code: while
// a Scope over an object is open, Get() on the same thread returns that object; when the scope closes, the
// object current before it is current again. Scopes nest and belong to the thread that opened them.
//
// For instance a screen-file read makes its loader's packet arena and animation block current, so that the
// packet readers deep inside it take their memory and write their animations there without being handed
// either.
#pragma once

namespace Vellum
{
template <typename T> class ThreadCurrent
{
public:
    class Scope
    {
    public:
        explicit Scope(T& object) : m_previous(s_current) { s_current = &object; }
        ~Scope() { s_current = m_previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* m_previous;
    };

    // The object of this thread's innermost open scope, or null.
    static T* Get() { return s_current; }

private:
    static inline thread_local T* s_current = nullptr;
};
} // namespace Vellum
