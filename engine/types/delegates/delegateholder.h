// The engine's callback value: a holder that owns at most one binding (a free function, or an object with one
// of its methods) in a 32-byte inline buffer, calls it, and is copied, compared and reset like a plain value.
// DelegateHolder<R, A...> is the shared implementation behind Delegate0 to Delegate7 (delegate.h); callers
// name those. The bindings nest in the holder, so a holder accepts only bindings of its own signature.
//
//   Delegate2<void, Component*, bool&> onClick(this, &Screen::OnClick);
//   Delegate1<int, int> filter(MakeCallee(&modifier, &ScoreModifier::Filter));
//   bool handled = false;
//   onClick(button, handled);
//
// Neither a holder nor its binding owns the bound object: it must outlive every holder that names it. A
// holder and its binding belong to one thread at a time.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/types/delegates/makecallee.h"
#include "engine/types/typeid.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Vellum
{
// Bytes of binding a holder keeps in place, and their alignment; a larger binding class lives on the heap.
// Every binding class of the engine fits: a Global is its vtable word and a function pointer, a Callee its
// vtable word, an object pointer and a two-word method pointer (exactly the 32 bytes).
constexpr size_t kDelegateBufferSize = 32;
constexpr size_t kDelegateBufferAlignment = alignof(void*);

// Selects the Callee constructor that accepts a null object (it still reports a null method).
struct AllowNullCallee
{
};

template <typename R, typename... A>
class DelegateHolder
{
    static_assert(!std::is_reference_v<R>, "an empty holder returns a value-initialised result");

public:
    using FunctionPtr = R (*)(A...);

    // The interface of every binding of this signature.
    class BaseDelegate
    {
    public:
        virtual ~BaseDelegate() = default;
        // Makes the holder own a copy of this binding, releasing what it held before.
        virtual void CloneInto(DelegateHolder& holder) const = 0;
        // Calls the bound target. A binding without a target reports and returns the empty result.
        virtual R Invoke(A... args) const = 0;
        virtual TypeId GetTypeId() const = 0;
        // other must be of this binding's own class; compare type ids first (operator== does).
        virtual bool IsEqual(const BaseDelegate& other) const = 0;

        // Same binding class and same target; IsEqual runs only when the classes match.
        bool operator==(const BaseDelegate& other) const
        {
            if (GetTypeId() != other.GetTypeId())
            {
                return false;
            }
            return IsEqual(other);
        }

    protected:
        BaseDelegate() = default;
        BaseDelegate(const BaseDelegate&) = default;
        BaseDelegate& operator=(const BaseDelegate&) = default;
    };

    // A binding to a free function or a static member function; a null function is accepted silently.
    class Global final : public BaseDelegate
    {
    public:
        explicit Global(FunctionPtr function) : m_function(function) {}

        static TypeId StaticTypeId() { return TypeIdOf<Global>(); }
        FunctionPtr GetFunction() const { return m_function; }

        void CloneInto(DelegateHolder& holder) const override { holder.Store(*this); }

        R Invoke(A... args) const override
        {
            DEBUG_ASSERT_MSG(m_function != NULL, "Trying to invoke a delegate without a function");
            if (m_function == nullptr)
            {
                return R();
            }
            return m_function(std::forward<A>(args)...);
        }

        TypeId GetTypeId() const override { return StaticTypeId(); }

        bool IsEqual(const BaseDelegate& other) const override
        {
            return m_function == static_cast<const Global&>(other).m_function;
        }

    private:
        FunctionPtr m_function;
    };

    // A binding to one object of class T and one of T's methods; a const T binds const methods. The object
    // is not owned.
    template <typename T>
    class Callee final : public BaseDelegate
    {
    public:
        using ObjectPtr = T*;
        using FuncPtr = typename DelegateDetail::MethodPointer<T, R, A...>::Type;

        // Reports a null object or method; the binding is made either way (calling it then reports and returns
        // the empty result).
        Callee(T* callee, FuncPtr function) : m_callee(callee), m_function(function)
        {
            DEBUG_ASSERT_MSG(callee != NULL && function != (FuncPtr)NULL,
                             "Trying to create a callee without a function");
        }

        // The same, but only a null method is reported.
        Callee(T* callee, FuncPtr function, AllowNullCallee) : m_callee(callee), m_function(function)
        {
            DEBUG_ASSERT_MSG(function != NULL, "Trying to create a callee without a function");
        }

        static TypeId StaticTypeId() { return TypeIdOf<Callee>(); }
        T* GetCallee() const { return m_callee; }
        FuncPtr GetFunction() const { return m_function; }

        void CloneInto(DelegateHolder& holder) const override { holder.Store(*this); }

        R Invoke(A... args) const override
        {
            DEBUG_ASSERT_MSG(m_callee != NULL && m_function != (FuncPtr)NULL,
                             "Trying to invoke a callee without an object or a method");
            if (m_callee == nullptr || m_function == nullptr)
            {
                return R();
            }
            return (m_callee->*m_function)(std::forward<A>(args)...);
        }

        TypeId GetTypeId() const override { return StaticTypeId(); }

        // Method first, then object; member-pointer equality includes the this-adjustment.
        // (GCC inlines this into comparisons whose classes it knows differ and warns about the path that the
        // type-id test never takes.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
        bool IsEqual(const BaseDelegate& other) const override
        {
            const Callee& that = static_cast<const Callee&>(other);
            return m_function == that.m_function && m_callee == that.m_callee;
        }
#pragma GCC diagnostic pop

    private:
        T* m_callee;
        FuncPtr m_function;
    };

    // Whether a binding class lives in the holder's buffer (decided when the program is built).
    template <typename B>
    static constexpr bool kStoresInline = sizeof(B) <= kDelegateBufferSize &&
                                          alignof(B) <= kDelegateBufferAlignment;

    DelegateHolder() : m_heapPtr(nullptr), m_onHeap(true) {}

    DelegateHolder(const BaseDelegate& binding) : m_heapPtr(nullptr), m_onHeap(true)
    {
        binding.CloneInto(*this);
    }

    // A null function gives an empty holder.
    DelegateHolder(FunctionPtr function) : m_heapPtr(nullptr), m_onHeap(true)
    {
        Assign(function);
    }

    // Binds the object and the method as MakeCallee does. A null object or method is reported by the
    // binding and stored nevertheless.
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    DelegateHolder(T* callee, M function) : m_heapPtr(nullptr), m_onHeap(true)
    {
        static_assert(std::is_same_v<typename DelegateDetail::MethodTraits<M>::Holder, DelegateHolder>,
                      "the method's result and argument types must be those of the holder");
        MakeCallee(callee, function).CloneInto(*this);
    }

    DelegateHolder(const DelegateHolder& other) : m_heapPtr(nullptr), m_onHeap(true)
    {
        CopyFrom(other);
    }

    ~DelegateHolder()
    {
        Reset();
    }

    DelegateHolder& operator=(const DelegateHolder& other)
    {
        CopyFrom(other);
        return *this;
    }

    void operator=(const BaseDelegate& binding)
    {
        binding.CloneInto(*this);
    }

    // A null function resets the holder.
    void operator=(FunctionPtr function)
    {
        Assign(function);
    }

    // Calls the binding; an empty holder returns a value-initialised R and reports nothing. Reference
    // arguments reach the target as the caller's own objects.
    R Invoke(A... args) const
    {
        if (const BaseDelegate* target = GetTarget())
        {
            return target->Invoke(std::forward<A>(args)...);
        }
        return R();
    }

    R operator()(A... args) const
    {
        return Invoke(std::forward<A>(args)...);
    }

    // Both empty, or bindings of one class bound to the same target. Comparing a holder that holds a binding
    // with itself is reported (two holders never share a binding) and yields true.
    bool operator==(const DelegateHolder& other) const
    {
        const BaseDelegate* myPtr = GetTarget();
        const BaseDelegate* otherPtr = other.GetTarget();
        if (myPtr == otherPtr)
        {
            DEBUG_ASSERT_MSG(myPtr == NULL,
                             "Internal error, each Delegate class should have its own copy of the "
                             "'BaseDelegate'");
            return true;
        }
        if (myPtr == nullptr || otherPtr == nullptr)
        {
            return false;
        }
        return *myPtr == *otherPtr;
    }

    bool IsEmpty() const
    {
        return GetTarget() == nullptr;
    }
    // False for an empty holder and for a binding on the heap.
    bool IsStoredInline() const
    {
        return !m_onHeap;
    }

    // Releases the binding; the holder is empty afterwards.
    void Reset()
    {
        if (m_onHeap)
        {
            if (m_heapPtr != nullptr)
            {
                delete m_heapPtr;
                m_heapPtr = nullptr;
            }
            return;
        }
        InlineTarget()->~BaseDelegate();
        m_onHeap = true;
        m_heapPtr = nullptr;
    }

    // The held binding, or null when empty.
    BaseDelegate* GetTarget()
    {
        return m_onHeap ? m_heapPtr : InlineTarget();
    }
    const BaseDelegate* GetTarget() const
    {
        return m_onHeap ? m_heapPtr : InlineTarget();
    }

    // The placement step of a binding's CloneInto: releases the old binding and keeps a copy of the given
    // one, in the buffer when its class fits, else from the global operator new. Storing the very binding
    // this holder already holds keeps it (releasing it first would destroy the source of the copy).
    template <typename B>
    void Store(const B& binding)
    {
        static_assert(std::is_base_of_v<BaseDelegate, B>,
                      "a holder stores bindings of its own signature only");
        if (static_cast<const BaseDelegate*>(&binding) == GetTarget())
        {
            return;
        }
        Reset();
        if constexpr (kStoresInline<B>)
        {
            m_onHeap = false;
            B* stored = ::new (static_cast<void*>(m_buffer)) B(binding);
            DEBUG_ASSERT_MSG(static_cast<BaseDelegate*>(stored) == InlineTarget(),
                             "A binding class must derive from BaseDelegate alone");
        }
        else
        {
            m_heapPtr = new B(binding);
            m_onHeap = true;
        }
    }

    // Makes this holder hold a copy of other's binding (or become empty). Copying from itself keeps the
    // binding.
    void CopyFrom(const DelegateHolder& other)
    {
        if (&other == this)
        {
            return;
        }
        if (const BaseDelegate* target = other.GetTarget())
        {
            target->CloneInto(*this);
        }
        else
        {
            Reset();
        }
    }

private:
    void Assign(FunctionPtr function)
    {
        if (function == nullptr)
        {
            Reset();
            return;
        }
        const Global binding(function);
        binding.CloneInto(*this);
    }

    BaseDelegate* InlineTarget()
    {
        return std::launder(reinterpret_cast<BaseDelegate*>(m_buffer));
    }
    const BaseDelegate* InlineTarget() const
    {
        return std::launder(reinterpret_cast<const BaseDelegate*>(m_buffer));
    }

    // The inline binding starts at the first byte of m_buffer; while the holder is empty or its binding is on
    // the heap, the first word is m_heapPtr instead.
    union
    {
        alignas(kDelegateBufferAlignment) unsigned char m_buffer[kDelegateBufferSize];
        BaseDelegate* m_heapPtr;
    };
    bool m_onHeap; // true: empty, or the binding lives at m_heapPtr; false: it lives in m_buffer
};
} // namespace Vellum
