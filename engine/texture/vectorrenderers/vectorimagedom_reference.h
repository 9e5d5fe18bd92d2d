// A reference between vector image nodes that can follow a shared "authority", so that an element used
// before its definition (a forward "use") still resolves once the definition is read.
#pragma once

namespace Vellum::VectorImageDOM::Utility
{
// Never owns its target. A reference is either its own authority (its target counts) or a follower of
// another reference's authority (copies of a propagating reference). An authority must stay at one address
// as long as followers share it: the document keeps its authorities in a map whose entries never move.
// Copies re-derive their authority, so references held in vectors survive reallocation.
template <typename T> class PropagatableReference
{
public:
    explicit PropagatableReference(T* target = nullptr, bool propagate = false)
        : m_propagate(propagate), m_target(target), m_authority(this)
    {
    }
    PropagatableReference(const PropagatableReference& other) : m_authority(this) { CopyFrom(other); }
    PropagatableReference& operator=(const PropagatableReference& other)
    {
        if (this != &other)
        {
            CopyFrom(other);
        }
        return *this;
    }

    T* Get() const { return m_authority->m_target; }
    bool IsNull() const { return Get() == nullptr; }
    bool IsAuthorative() const { return m_authority == this; }
    bool Propagates() const { return m_propagate; }
    // Becomes its own authority again, holding target.
    void SetTarget(T* target)
    {
        m_authority = this;
        m_target = target;
    }

private:
    void CopyFrom(const PropagatableReference& other)
    {
        m_propagate = other.m_propagate;
        if (other.m_propagate)
        {
            m_target = nullptr; // never consulted while following
            m_authority = other.m_authority;
        }
        else
        {
            m_target = other.Get();
            m_authority = this;
        }
    }

    bool m_propagate;
    T* m_target;
    PropagatableReference* m_authority;
};
} // namespace Vellum::VectorImageDOM::Utility
