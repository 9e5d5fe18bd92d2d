// A table from AsciiString names to values of one type, for the UI's name-keyed tables (property values,
// keyframe tracks, animations by name). Lookups by exact name are hashed; iteration visits entries in the
// order they were inserted, so dumps, packets and XML written from a table never vary between runs.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/userinterface/definitionarena.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <new>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Vellum
{
// Keys are placed by AsciiString::GetHash (case-insensitive) and matched by AsciiString::Equals
// (case-sensitive): names that differ only in letter case are two keys. The table owns its keys and values.
// Positions stay valid until their entry is erased.
//
// Entries live in a doubly linked list whose nodes come from blocks the table owns: the first block holds
// as many nodes as fit in about half a kilobyte (at least one), each later block as many as the table
// already holds, and an erased entry's node is reused by the next insertion. A table of a few SKUs or
// properties so costs one allocation, not one per entry; blocks go back to the heap only with the table.
// The blocks and the hash index come through DefinitionArena: a table filled while a screen's tree is
// built takes them from that screen's arena.
//
// The table itself is one pointer: the list's ends, the counts, the free list and the index sit at the head
// of its first block. A table that never held an entry takes no memory beyond that pointer (most of an
// animation's or a property set's eight typed tables stay empty), and moving a table moves the pointer.
// The end position of a table without a first block is shared by all such tables; it moves to the table's
// own block with the first entry, so an end() taken before a table's first insertion is not its end after.
template <typename T> class UIStringValueMap
{
public:
    using value_type = std::pair<const AsciiString, T>;

private:
    struct Link
    {
        Link* prev;
        Link* next;
    };
    struct Node : Link
    {
        template <typename... Args> explicit Node(Args&&... args) : value(std::forward<Args>(args)...) {}
        value_type value;
    };
    // Raw room for one node; a free slot holds the link to the next free one.
    union Slot
    {
        Slot* next;
        alignas(Node) unsigned char bytes[sizeof(Node)];
    };

public:
    template <bool IsConst> class IteratorT
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = UIStringValueMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<IsConst, const value_type*, value_type*>;
        using reference = std::conditional_t<IsConst, const value_type&, value_type&>;

        IteratorT() = default;
        // Every position may be read as a read-only one.
        template <bool OtherConst, typename = std::enable_if_t<IsConst && !OtherConst>>
        IteratorT(const IteratorT<OtherConst>& other) : m_link(other.m_link)
        {
        }

        reference operator*() const { return static_cast<Node*>(m_link)->value; }
        pointer operator->() const { return &static_cast<Node*>(m_link)->value; }
        IteratorT& operator++()
        {
            m_link = m_link->next;
            return *this;
        }
        IteratorT operator++(int)
        {
            IteratorT before = *this;
            m_link = m_link->next;
            return before;
        }
        IteratorT& operator--()
        {
            m_link = m_link->prev;
            return *this;
        }
        IteratorT operator--(int)
        {
            IteratorT before = *this;
            m_link = m_link->prev;
            return before;
        }
        template <bool OtherConst> bool operator==(const IteratorT<OtherConst>& other) const
        {
            return m_link == other.m_link;
        }

    private:
        friend class UIStringValueMap;
        template <bool> friend class IteratorT;
        explicit IteratorT(Link* link) : m_link(link) {}
        Link* m_link = nullptr;
    };
    using iterator = IteratorT<false>;
    using const_iterator = IteratorT<true>;

    UIStringValueMap() = default;
    UIStringValueMap(const UIStringValueMap& other)
    {
        Reserve(other.Size());
        for (const value_type& entry : other)
        {
            Append(entry.first, entry.second);
        }
        RebuildIndex();
    }
    UIStringValueMap& operator=(const UIStringValueMap& other)
    {
        if (this != &other)
        {
            // Built aside and moved in: entries with a const key cannot be assigned one by one.
            UIStringValueMap copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    // Moving keeps the positions of the moved entries valid in the new table; other is left empty.
    UIStringValueMap(UIStringValueMap&& other) noexcept : m_head(std::exchange(other.m_head, nullptr)) {}
    UIStringValueMap& operator=(UIStringValueMap&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            m_head = std::exchange(other.m_head, nullptr);
        }
        return *this;
    }
    ~UIStringValueMap() { Release(); }

    // The entry of exactly this name, or end().
    iterator Find(const AsciiString& name)
    {
        if (m_head == nullptr)
        {
            return end();
        }
        const u32 hash = name.GetHash();
        if (!HasIndex())
        {
            // A small table: walk it, comparing the cached hashes first.
            Link* const ends = &m_head->ends;
            for (Link* link = ends->next; link != ends; link = link->next)
            {
                const AsciiString& key = static_cast<Node*>(link)->value.first;
                if (key.GetHash() == hash && key.Equals(name))
                {
                    return iterator(link);
                }
            }
            return end();
        }
        const auto range = m_head->index->equal_range(hash);
        for (auto it = range.first; it != range.second; ++it)
        {
            if (it->second->first.Equals(name))
            {
                return it->second;
            }
        }
        return end();
    }
    const_iterator Find(const AsciiString& name) const
    {
        return const_cast<UIStringValueMap*>(this)->Find(name);
    }

    // The value of the name, inserted default-constructed at the end of the order when missing.
    T& operator[](const AsciiString& name)
    {
        const iterator found = Find(name);
        if (found != end())
        {
            return found->second;
        }
        const iterator added = Append(name);
        if (HasIndex())
        {
            m_head->index->emplace(added->first.GetHash(), added);
        }
        else if (m_head->size > kIndexedFrom)
        {
            RebuildIndex();
        }
        return added->second;
    }

    // Removes the entry at position (which must be a valid entry of this table); returns the next position.
    iterator Erase(iterator position)
    {
        if (HasIndex())
        {
            const auto range = m_head->index->equal_range(position->first.GetHash());
            for (auto it = range.first; it != range.second; ++it)
            {
                if (it->second == position)
                {
                    m_head->index->erase(it);
                    break;
                }
            }
        }
        Link* const link = position.m_link;
        Link* const next = link->next;
        link->prev->next = next;
        next->prev = link->prev;
        Destroy(static_cast<Node*>(link));
        --m_head->size;
        return iterator(next);
    }
    // Removes the entry of exactly this name; returns whether there was one.
    bool Erase(const AsciiString& name)
    {
        const iterator found = Find(name);
        if (found == end())
        {
            return false;
        }
        Erase(found);
        return true;
    }
    // Removes every entry; the blocks are kept for the entries added next.
    void Clear()
    {
        if (m_head != nullptr)
        {
            ClearIndex();
            DestroyAll();
        }
    }

    // Room for count entries in all: adding up to that many takes at most one more block, made here.
    void Reserve(u32 count)
    {
        const u32 room = m_head != nullptr ? m_head->size + m_head->freeCount : 0u;
        if (count > room)
        {
            AddBlock(count - room);
        }
    }

    u32 Size() const { return m_head != nullptr ? m_head->size : 0u; }
    bool IsEmpty() const { return Size() == 0; }

    iterator begin() { return iterator(Ends()->next); }
    iterator end() { return iterator(Ends()); }
    const_iterator begin() const { return const_iterator(Ends()->next); }
    const_iterator end() const { return const_iterator(Ends()); }

private:
    // Tables up to this many entries keep no hash index (most hold a few SKUs or properties); a larger one
    // indexes every entry, and keeps its index once built.
    static constexpr size_t kIndexedFrom = 8;

    // Name hash to entry; made with the first index, so the many small tables carry a pointer only.
    using Index = std::unordered_multimap<u32, iterator, std::hash<u32>, std::equal_to<u32>,
                                          DefinitionAllocator<std::pair<const u32, iterator>>>;

    // The head of the first block: the table's bookkeeping.
    struct Head
    {
        Link ends; // before the first entry and after the last, in insertion order
        u32 size;
        u32 freeCount;
        void* blocks; // the later blocks, newest first
        Slot* free;
        Index* index;
    };
    // A later block starts with the link to the next one. Both heads take room of their own, rounded up so
    // that the slots after them stay aligned (a whole slot for the link would leave a block half empty).
    struct BlockLink
    {
        void* next;
    };
    static constexpr size_t RoundedToSlot(size_t bytes)
    {
        return (bytes + alignof(Slot) - 1) / alignof(Slot) * alignof(Slot);
    }
    static constexpr size_t kHeadBytes = RoundedToSlot(sizeof(Head));
    static constexpr size_t kBlockLinkBytes = RoundedToSlot(sizeof(BlockLink));
    static constexpr size_t kFirstBlockBytes = 512;
    static constexpr u32 kFirstBlockNodes = kHeadBytes + sizeof(Slot) < kFirstBlockBytes
                                                ? u32((kFirstBlockBytes - kHeadBytes) / sizeof(Slot))
                                                : 1u;

    Link* Ends() const
    {
        // The shared ends of every table without a first block; nothing is ever linked to them.
        static constinit Link noEntries{&noEntries, &noEntries};
        return m_head != nullptr ? &m_head->ends : &noEntries;
    }

    void RebuildIndex()
    {
        ClearIndex();
        if (m_head == nullptr || m_head->size <= kIndexedFrom)
        {
            return;
        }
        if (m_head->index == nullptr)
        {
            m_head->index = ::new (DefinitionArena::Allocate(sizeof(Index))) Index();
        }
        m_head->index->reserve(m_head->size);
        for (iterator it = begin(); it != end(); ++it)
        {
            m_head->index->emplace(it->first.GetHash(), it);
        }
    }

    // Room for nodes more entries: the first block, with the head, or a later one.
    void AddBlock(u32 nodes)
    {
        static_assert(alignof(Slot) <= DefinitionArena::kAlignment && alignof(Head) <= alignof(Slot));
        Slot* slots = nullptr;
        if (m_head == nullptr)
        {
            void* const block = DefinitionArena::Allocate(kHeadBytes + sizeof(Slot) * size_t(nodes));
            m_head = ::new (block) Head{{nullptr, nullptr}, 0u, 0u, nullptr, nullptr, nullptr};
            m_head->ends.prev = &m_head->ends;
            m_head->ends.next = &m_head->ends;
            slots = reinterpret_cast<Slot*>(static_cast<unsigned char*>(block) + kHeadBytes);
        }
        else
        {
            void* const block = DefinitionArena::Allocate(kBlockLinkBytes + sizeof(Slot) * size_t(nodes));
            ::new (block) BlockLink{m_head->blocks};
            m_head->blocks = block;
            slots = reinterpret_cast<Slot*>(static_cast<unsigned char*>(block) + kBlockLinkBytes);
        }
        for (u32 i = nodes; i-- > 0;)
        {
            slots[i].next = m_head->free;
            m_head->free = &slots[i];
        }
        m_head->freeCount += nodes;
    }

    template <typename... Args> iterator Append(const AsciiString& name, Args&&... args)
    {
        if (m_head == nullptr)
        {
            AddBlock(kFirstBlockNodes);
        }
        else if (m_head->free == nullptr)
        {
            AddBlock(std::max(m_head->size, 1u));
        }
        Head& head = *m_head;
        // The free link is taken before the node is built over it.
        Slot* const slot = head.free;
        head.free = slot->next;
        --head.freeCount;
        Node* const node = ::new (static_cast<void*>(slot->bytes))
            Node(std::piecewise_construct, std::forward_as_tuple(name),
                 std::forward_as_tuple(std::forward<Args>(args)...));
        node->prev = head.ends.prev;
        node->next = &head.ends;
        head.ends.prev->next = node;
        head.ends.prev = node;
        ++head.size;
        return iterator(node);
    }

    void Destroy(Node* node)
    {
        node->~Node();
        Slot* const slot = reinterpret_cast<Slot*>(node);
        slot->next = m_head->free;
        m_head->free = slot;
        ++m_head->freeCount;
    }

    // Destroys every entry of a table that has its first block.
    void DestroyAll()
    {
        Link* const ends = &m_head->ends;
        Link* link = ends->next;
        while (link != ends)
        {
            Link* const next = link->next;
            Destroy(static_cast<Node*>(link));
            link = next;
        }
        ends->prev = ends;
        ends->next = ends;
        m_head->size = 0;
    }

    // Clearing an empty index would still wipe its bucket array: most tables never build one.
    void ClearIndex()
    {
        if (HasIndex())
        {
            m_head->index->clear();
        }
    }
    bool HasIndex() const { return m_head != nullptr && m_head->index != nullptr && !m_head->index->empty(); }

    void Release()
    {
        if (m_head == nullptr)
        {
            return;
        }
        if (m_head->index != nullptr)
        {
            m_head->index->~Index();
            DefinitionArena::Free(m_head->index);
        }
        DestroyAll();
        void* block = m_head->blocks;
        while (block != nullptr)
        {
            void* const next = static_cast<BlockLink*>(block)->next;
            DefinitionArena::Free(block);
            block = next;
        }
        DefinitionArena::Free(m_head);
        m_head = nullptr;
    }

    Head* m_head = nullptr; // at the start of the first block; null until the first entry
};
} // namespace Vellum
