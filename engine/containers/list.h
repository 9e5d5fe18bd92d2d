// The engine's doubly linked list of ListNode<T> records. A list either makes its nodes itself from values
// it is given (Create; it then frees them) or links nodes that the caller owns, typically taken from a
// MemoryPool (AddHead, AddTail; it never frees them). The first insertion fixes which way a list is filled.
//
//   for (List<Effect>::Iterator it = effects.Begin(); it.IsValid(); ++it) { it.Current().Update(); }
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/memory/freelist.h"
#include "engine/types/basictypes.h"

#include <new>

namespace Vellum
{
template <typename T> class List;

// One element and its links. The value comes first, so a node's address is its value's address.
template <typename T> struct ListNode
{
    // The default node, as a MemoryPool builds it: a default value, no links.
    ListNode() : value(), prev(nullptr), next(nullptr), list(nullptr), created(false) { value = T(); }
    explicit ListNode(const T& initial)
        : value(initial), prev(nullptr), next(nullptr), list(nullptr), created(false)
    {
    }
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    T value;
    ListNode* prev;
    ListNode* next;
    // The list that links this node, null while it is in none; lets a list refuse a node that is already
    // linked and one that belongs to another list.
    const List<T>* list;
    // Made by the list's Create, so the list frees it when it lets it go.
    bool created;
};

// Used by one thread at a time; takes no lock. Every insertion and removal is constant time.
template <typename T> class List
{
public:
    enum : u16
    {
        METHOD_CREATE = 1, // the list creates and frees the nodes
        METHOD_ADD = 2,    // the caller supplies and owns the nodes
    };

    // A position in the list; it stays usable while the node it stands on stays in the list.
    class Iterator
    {
    public:
        Iterator(ListNode<T>* listHead, ListNode<T>* listTail, ListNode<T>* position)
            : head(listHead), tail(listTail), curr(position)
        {
        }

        bool IsValid() const { return curr != nullptr; }
        // The value at this position. At the end this is reported and the result is a stand-in value that
        // belongs to no list: test IsValid first.
        T& Current() const;
        ListNode<T>* GetNode() const { return curr; }

        // Moves to the next node; at the end it stays at the end.
        Iterator& operator++()
        {
            if (curr != nullptr)
            {
                curr = curr->next;
            }
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator previous = *this;
            ++*this;
            return previous;
        }
        bool operator==(const Iterator& other) const { return curr == other.curr; }

    private:
        ListNode<T>* head;
        ListNode<T>* tail;
        ListNode<T>* curr;
    };

    List() = default;
    // Created nodes come from nodePool (each object must hold a ListNode<T>); with ownsPool set the list
    // deletes the pool when it is destroyed.
    List(FreeList* nodePool, bool ownsPool) : m_nodePool(nodePool), m_ownsPool(ownsPool ? 1 : 0) {}
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List();

    // Appends a node of the list's own holding a copy of value.
    void Create(const T& value);
    // Link a caller-owned node at the front or the back; the node must not be in any list.
    void AddHead(ListNode<T>* node);
    void AddTail(ListNode<T>* node);
    // Unlinks a node of this list; a node the list created is freed (its value destroyed). Null is ignored;
    // a node of another list, or of none, is reported and left alone. The node's own links are left as
    // they were.
    void Remove(ListNode<T>* node);
    // Unlinks every node and frees those the list created.
    void Clear();

    s32 GetCount() const { return m_count; }
    ListNode<T>* GetHead() const { return m_head; }
    ListNode<T>* GetTail() const { return m_tail; }
    Iterator Begin() const { return Iterator(m_head, m_tail, m_head); }
    Iterator End() const { return Iterator(m_head, m_tail, nullptr); }

private:
    // A node handed to AddHead or AddTail: false, reported, for null or a node already in a list; otherwise
    // the list is marked as one of added nodes (reported when it creates its own).
    bool AcceptAdded(ListNode<T>* node);
    void LinkTail(ListNode<T>* node);
    void FreeNode(ListNode<T>* node);

    FreeList* m_nodePool = nullptr;
    ListNode<T>* m_head = nullptr;
    ListNode<T>* m_tail = nullptr;
    s32 m_count = 0;
    u16 m_ownsPool = 0;
    u16 method = 0;
};

template <typename T> T& List<T>::Iterator::Current() const
{
    DEBUG_ASSERT(curr);
    if (curr == nullptr)
    {
        static T s_standIn{};
        return s_standIn;
    }
    return curr->value;
}

template <typename T> List<T>::~List()
{
    Clear();
    if (m_ownsPool != 0 && m_nodePool != nullptr)
    {
        delete m_nodePool;
        m_nodePool = nullptr;
    }
}

template <typename T> void List<T>::LinkTail(ListNode<T>* node)
{
    node->list = this;
    node->next = nullptr;
    if (m_head == nullptr)
    {
        node->prev = nullptr;
        m_head = node;
        m_tail = node;
    }
    else
    {
        m_tail->next = node;
        node->prev = m_tail;
        m_tail = node;
    }
    ++m_count;
}

template <typename T> void List<T>::FreeNode(ListNode<T>* node)
{
    if (m_nodePool != nullptr)
    {
        node->~ListNode<T>();
        m_nodePool->Free(node);
    }
    else
    {
        delete node;
    }
}

template <typename T> void List<T>::Create(const T& value)
{
    if (method == 0)
    {
        method = METHOD_CREATE;
    }
    DEBUG_ASSERT(method == METHOD_CREATE);

    ListNode<T>* node = nullptr;
    if (m_nodePool != nullptr)
    {
        const bool poolFits = m_nodePool->GetObjectSize() >= sizeof(ListNode<T>);
        DEBUG_ASSERT_MSG(poolFits, "The list's node pool hands out objects smaller than a list node.");
        void* memory = poolFits ? m_nodePool->Alloc(nullptr) : nullptr;
        if (memory != nullptr)
        {
            node = new (memory) ListNode<T>(value);
        }
    }
    else
    {
        node = new ListNode<T>(value);
    }
    DEBUG_ASSERT(node);
    if (node == nullptr)
    {
        return;
    }
    node->created = true;
    LinkTail(node);
}

template <typename T> bool List<T>::AcceptAdded(ListNode<T>* node)
{
    DEBUG_ASSERT(node);
    if (node == nullptr)
    {
        return false;
    }
    if (node->list != nullptr)
    {
        DEBUG_ASSERT_MSG(node->list == nullptr, "This node is already linked into a list.");
        return false;
    }
    if (method == 0)
    {
        method = METHOD_ADD;
    }
    DEBUG_ASSERT(method == METHOD_ADD);
    return true;
}

template <typename T> void List<T>::AddHead(ListNode<T>* node)
{
    if (!AcceptAdded(node))
    {
        return;
    }
    node->list = this;
    node->prev = nullptr;
    if (m_head == nullptr)
    {
        node->next = nullptr;
        m_head = node;
        m_tail = node;
    }
    else
    {
        node->next = m_head;
        m_head->prev = node;
        m_head = node;
    }
    ++m_count;
}

template <typename T> void List<T>::AddTail(ListNode<T>* node)
{
    if (!AcceptAdded(node))
    {
        return;
    }
    LinkTail(node);
}

template <typename T> void List<T>::Remove(ListNode<T>* node)
{
    if (node == nullptr)
    {
        return;
    }
    if (node->list != this)
    {
        DEBUG_ASSERT_MSG(node->list == this, "Removing a node that is not in this list.");
        return;
    }
    if (node == m_head)
    {
        m_head = node->next;
        if (m_head != nullptr)
        {
            m_head->prev = nullptr;
        }
        else
        {
            m_tail = nullptr;
        }
    }
    else if (node == m_tail)
    {
        m_tail = node->prev;
        m_tail->next = nullptr;
    }
    else
    {
        node->prev->next = node->next;
        node->next->prev = node->prev;
    }
    node->list = nullptr;
    if (node->created)
    {
        FreeNode(node);
    }
    --m_count;
    if (m_count == 0)
    {
        method = 0;
    }
}

template <typename T> void List<T>::Clear()
{
    ListNode<T>* node = m_head;
    while (node != nullptr)
    {
        ListNode<T>* next = node->next;
        node->list = nullptr;
        if (node->created)
        {
            FreeNode(node);
        }
        node = next;
    }
    m_count = 0;
    m_head = nullptr;
    m_tail = nullptr;
    method = 0;
}
} // namespace Vellum
