// Interlocked operations on 32-bit words and pointer words, and the two small value types built on them.
// Every read-modify-write is sequentially consistent (a full barrier); Get and Set are single word accesses
// that never tear (AtomicPointer::Get also acquires what the pointer's publisher wrote).
#pragma once

#include "engine/types/basictypes.h"

#include <atomic>

namespace Vellum
{
// Free operations on a 32-bit word. Each returns the new value (increment, decrement) or the previous value
// (exchange, compare-exchange). Compare-exchange stores newValue only when the word held expected.
// Increment and decrement wrap around like the hardware word (the new value is computed unsigned).
inline s32 AtomicIncrement(std::atomic<s32>& word)
{
    return s32(u32(word.fetch_add(1, std::memory_order_seq_cst)) + 1u);
}
inline s32 AtomicDecrement(std::atomic<s32>& word)
{
    return s32(u32(word.fetch_sub(1, std::memory_order_seq_cst)) - 1u);
}
inline s32 AtomicExchange(std::atomic<s32>& word, s32 newValue)
{
    return word.exchange(newValue, std::memory_order_seq_cst);
}
inline s32 AtomicCompareExchange(std::atomic<s32>& word, s32 newValue, s32 expected)
{
    word.compare_exchange_strong(expected, newValue, std::memory_order_seq_cst);
    return expected;
}

// A counter word embedded by value in its owner (reference counts, allocator blocks).
class AtomicInt32
{
public:
    AtomicInt32() = default;
    explicit AtomicInt32(s32 value) : m_value(value) {}
    AtomicInt32(const AtomicInt32&) = delete;
    AtomicInt32& operator=(const AtomicInt32&) = delete;

    void Set(s32 value) { m_value.store(value, std::memory_order_relaxed); }
    s32 Get() const { return m_value.load(std::memory_order_relaxed); }
    // Both wrap around like the hardware word: 0x7FFFFFFF + 1 is -0x80000000.
    s32 Increment() { return s32(u32(m_value.fetch_add(1, std::memory_order_seq_cst)) + 1u); }
    s32 Decrement() { return s32(u32(m_value.fetch_sub(1, std::memory_order_seq_cst)) - 1u); }
    s32 Exchange(s32 newValue) { return AtomicExchange(m_value, newValue); }
    // Returns the value held before the call.
    s32 CompareExchange(s32 newValue, s32 expected) { return AtomicCompareExchange(m_value, newValue, expected); }
    // True when the word held expected and now holds newValue.
    bool CompareAndSwap(s32 newValue, s32 expected)
    {
        return m_value.compare_exchange_strong(expected, newValue, std::memory_order_seq_cst);
    }

private:
    std::atomic<s32> m_value{0};
};

// A pointer word with interlocked exchange; the storage of SmartPtr and of the weak-proxy slot.
template <typename T>
class AtomicPointer
{
public:
    AtomicPointer() = default;
    explicit AtomicPointer(T* value) : m_value(value) {}
    AtomicPointer(const AtomicPointer&) = delete;
    AtomicPointer& operator=(const AtomicPointer&) = delete;

    void Set(T* value) { m_value.store(value, std::memory_order_relaxed); }
    // An acquire load (an ordinary load on x86): a pointer installed by another thread's Exchange or
    // CompareAndSwap comes with the object it points to fully visible.
    T* Get() const { return m_value.load(std::memory_order_acquire); }
    bool operator!=(const T* other) const { return Get() != other; }
    bool operator==(const T* other) const { return Get() == other; }
    // Returns the previous pointer.
    T* Exchange(T* newValue) { return m_value.exchange(newValue, std::memory_order_seq_cst); }
    // True when the word held expected and now holds newValue.
    bool CompareAndSwap(T* newValue, T* expected)
    {
        return m_value.compare_exchange_strong(expected, newValue, std::memory_order_seq_cst);
    }

private:
    std::atomic<T*> m_value{nullptr};
};
} // namespace Vellum
