// A first-in first-out queue for exactly one producer thread and one consumer thread, without locks: the
// editor link's main thread and its worker exchange messages and received batches through two of them.
//
// A linked list with one dummy node: readP is the dummy whose successor holds the oldest element, writeP the
// newest published node. The producer fills a node completely and then publishes it (release on writeP);
// the consumer sees it through an acquire of writeP. Nodes the consumer has moved past (release on readP)
// are taken back by the producer only up to the node readP shows (acquire), so no node is touched by both
// threads at once and no free list is shared.
#pragma once

#include "engine/debug/debugreport.h"

#include <atomic>
#include <utility>

namespace Vellum
{
template <typename T>
class PipeQueue
{
public:
    PipeQueue()
    {
        Node* dummy = new Node();
        m_oldest = dummy;
        m_readP.store(dummy, std::memory_order_relaxed);
        m_writeP.store(dummy, std::memory_order_relaxed);
    }
    // Frees every node and element; neither thread may use the queue any more.
    ~PipeQueue()
    {
        Node* node = m_oldest;
        while (node != nullptr)
        {
            Node* next = node->next.load(std::memory_order_relaxed);
            delete node;
            node = next;
        }
        delete m_reserved;
    }
    PipeQueue(const PipeQueue&) = delete;
    PipeQueue& operator=(const PipeQueue&) = delete;

    // Producer: a node's element, empty, to fill before Commit. Reserving again before Commit returns the
    // same node.
    T& Reserve()
    {
        if (m_reserved == nullptr)
        {
            Node* readP = m_readP.load(std::memory_order_acquire);
            if (m_oldest != readP)
            {
                m_reserved = m_oldest;
                m_oldest = m_oldest->next.load(std::memory_order_relaxed);
                m_reserved->next.store(nullptr, std::memory_order_relaxed);
                m_reserved->value = T(); // whatever the consumer left behind goes now
            }
            else
            {
                m_reserved = new Node();
            }
        }
        return m_reserved->value;
    }
    // Producer: publishes the reserved node.
    void Commit()
    {
        DEBUG_ASSERT_MSG(m_reserved != nullptr, "readP->next");
        if (m_reserved == nullptr)
        {
            return;
        }
        Node* last = m_writeP.load(std::memory_order_relaxed);
        last->next.store(m_reserved, std::memory_order_release);
        m_writeP.store(m_reserved, std::memory_order_release);
        m_reserved = nullptr;
    }
    void Push(T value)
    {
        Reserve() = std::move(value);
        Commit();
    }

    // Consumer: whether an element waits.
    bool HasElements() const
    {
        return m_readP.load(std::memory_order_relaxed) != m_writeP.load(std::memory_order_acquire);
    }
    // Consumer: takes the oldest element. The reference stays valid until the next Pop or Drain; the
    // consumer may move the element's contents out. Popping an empty queue is reported and returns null.
    T* Pop()
    {
        Node* readP = m_readP.load(std::memory_order_relaxed);
        DEBUG_ASSERT_MSG(readP != m_writeP.load(std::memory_order_acquire), "writeP!=readP");
        Node* next = readP->next.load(std::memory_order_acquire);
        if (next == nullptr)
        {
            return nullptr;
        }
        m_readP.store(next, std::memory_order_release);
        return &next->value;
    }
    // Consumer: visits the elements from oldest to newest without taking them (those published meanwhile
    // may or may not be seen).
    template <typename Visit>
    void Iterate(Visit&& visit)
    {
        Node* cp = m_readP.load(std::memory_order_relaxed);
        Node* const end = m_writeP.load(std::memory_order_acquire);
        while (cp != end)
        {
            cp = cp->next.load(std::memory_order_acquire);
            visit(cp->value);
        }
    }
    // Consumer: pops every element and releases its contents.
    void Drain()
    {
        while (HasElements())
        {
            if (T* element = Pop())
            {
                *element = T();
            }
        }
    }

private:
    struct Node
    {
        std::atomic<Node*> next{nullptr};
        T value{};
    };

    // Consumer side.
    std::atomic<Node*> m_readP;
    // Producer side.
    std::atomic<Node*> m_writeP;
    Node* m_oldest = nullptr;   // the oldest node not yet taken back; the list runs from it to writeP
    Node* m_reserved = nullptr; // reserved, not committed
};
} // namespace Vellum
