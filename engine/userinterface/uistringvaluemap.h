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
    // A block: the link to the next block, in room of its own that keeps the slots after it aligned, then the
    // slots (a whole slot for the link would leave a one-entry table's block half empty).
    struct BlockLink
    {
        void* next;
    };
    static constexpr size_t kBlockLinkBytes = std::max(alignof(Slot), sizeof(BlockLink));
    static Slot* SlotsOf(void* block)
    {
        return reinterpret_cast<Slot*>(static_cast<unsigned char*>(block) + kBlockLinkBytes);
    }
    static constexpr size_t kFirstBlockBytes = 512;
    static constexpr u32 kFirstBlockNodes =
        sizeof(Slot) < kFirstBlockBytes ? u32(kFirstBlockBytes / sizeof(Slot)) : 1u;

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

    UIStringValueMap() { Unlink(); }
    UIStringValueMap(const UIStringValueMap& other)
    {
        Unlink();
        Reserve(other.m_size);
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
    // Moving keeps the positions of the moved entries valid in the new table.
    UIStringValueMap(UIStringValueMap&& other) noexcept { TakeFrom(other); }
    UIStringValueMap& operator=(UIStringValueMap&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    ~UIStringValueMap() { Release(); }

    // The entry of exactly this name, or end().
    iterator Find(const AsciiString& name)
    {
        const u32 hash = name.GetHash();
        if (!HasIndex())
        {
            // A small table: walk it, comparing the cached hashes first.
            for (Link* link = m_ends.next; link != &m_ends; link = link->next)
            {
                const AsciiString& key = static_cast<Node*>(link)->value.first;
                if (key.GetHash() == hash && key.Equals(name))
                {
                    return iterator(link);
                }
            }
            return end();
        }
        const auto range = m_index->equal_range(hash);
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
            m_index->emplace(added->first.GetHash(), added);
        }
        else if (m_size > kIndexedFrom)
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
            const auto range = m_index->equal_range(position->first.GetHash());
            for (auto it = range.first; it != range.second; ++it)
            {
                if (it->second == position)
                {
                    m_index->erase(it);
                    break;
                }
            }
        }
        Link* const link = position.m_link;
        Link* const next = link->next;
        link->prev->next = next;
        next->prev = link->prev;
        Destroy(static_cast<Node*>(link));
        --m_size;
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
        ClearIndex();
        DestroyAll();
    }

    // Room for count entries in all: adding up to that many takes at most one more block, made here.
    void Reserve(u32 count)
    {
        if (count > m_size + m_freeCount)
        {
            AddBlock(count - m_size - m_freeCount);
        }
    }

    u32 Size() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }

    iterator begin() { return iterator(m_ends.next); }
    iterator end() { return iterator(&m_ends); }
    const_iterator begin() const { return const_iterator(m_ends.next); }
    const_iterator end() const { return const_iterator(const_cast<Link*>(&m_ends)); }

private:
    // Tables up to this many entries keep no hash index (most hold a few SKUs or properties); a larger one
    // indexes every entry, and keeps its index once built.
    static constexpr size_t kIndexedFrom = 8;

    void RebuildIndex()
    {
        ClearIndex();
        if (m_size <= kIndexedFrom)
        {
            return;
        }
        if (m_index == nullptr)
        {
            m_index = ::new (DefinitionArena::Allocate(sizeof(Index))) Index();
        }
        m_index->reserve(m_size);
        for (iterator it = begin(); it != end(); ++it)
        {
            m_index->emplace(it->first.GetHash(), it);
        }
    }

    void Unlink()
    {
        m_ends.prev = &m_ends;
        m_ends.next = &m_ends;
    }

    void AddBlock(u32 nodes)
    {
        static_assert(alignof(Slot) <= DefinitionArena::kAlignment);
        void* const block = DefinitionArena::Allocate(kBlockLinkBytes + sizeof(Slot) * size_t(nodes));
        ::new (block) BlockLink{m_blocks};
        m_blocks = block;
        Slot* const slots = SlotsOf(block);
        for (u32 i = nodes; i-- > 0;)
        {
            slots[i].next = m_free;
            m_free = &slots[i];
        }
        m_freeCount += nodes;
    }

    template <typename... Args> iterator Append(const AsciiString& name, Args&&... args)
    {
        if (m_free == nullptr)
        {
            AddBlock(m_blocks == nullptr ? kFirstBlockNodes : std::max(m_size, 1u));
        }
        // The free link is taken before the node is built over it.
        Slot* const slot = m_free;
        m_free = slot->next;
        --m_freeCount;
        Node* const node = ::new (static_cast<void*>(slot->bytes))
            Node(std::piecewise_construct, std::forward_as_tuple(name),
                 std::forward_as_tuple(std::forward<Args>(args)...));
        node->prev = m_ends.prev;
        node->next = &m_ends;
        m_ends.prev->next = node;
        m_ends.prev = node;
        ++m_size;
        return iterator(node);
    }

    void Destroy(Node* node)
    {
        node->~Node();
        Slot* const slot = reinterpret_cast<Slot*>(node);
        slot->next = m_free;
        m_free = slot;
        ++m_freeCount;
    }

    void DestroyAll()
    {
        Link* link = m_ends.next;
        while (link != &m_ends)
        {
            Link* const next = link->next;
            Destroy(static_cast<Node*>(link));
            link = next;
        }
        Unlink();
        m_size = 0;
    }

    // Clearing an empty index would still wipe its bucket array: most tables never build one.
    void ClearIndex()
    {
        if (HasIndex())
        {
            m_index->clear();
        }
    }
    bool HasIndex() const { return m_index != nullptr && !m_index->empty(); }
    void FreeIndex()
    {
        if (m_index != nullptr)
        {
            m_index->~Index();
            DefinitionArena::Free(m_index);
            m_index = nullptr;
        }
    }

    void Release()
    {
        FreeIndex();
        DestroyAll();
        while (m_blocks != nullptr)
        {
            void* const next = static_cast<BlockLink*>(m_blocks)->next;
            DefinitionArena::Free(m_blocks);
            m_blocks = next;
        }
        m_free = nullptr;
        m_freeCount = 0;
    }

    // Takes other's entries, blocks and index; other is left empty.
    void TakeFrom(UIStringValueMap& other) noexcept
    {
        m_size = other.m_size;
        if (m_size == 0)
        {
            Unlink();
        }
        else
        {
            m_ends = other.m_ends;
            m_ends.next->prev = &m_ends;
            m_ends.prev->next = &m_ends;
        }
        m_blocks = other.m_blocks;
        m_free = other.m_free;
        m_freeCount = other.m_freeCount;
        FreeIndex();
        m_index = other.m_index;
        other.m_index = nullptr;
        other.Unlink();
        other.m_size = 0;
        other.m_blocks = nullptr;
        other.m_free = nullptr;
        other.m_freeCount = 0;
    }

    Link m_ends; // before the first entry and after the last, in insertion order
    u32 m_size = 0;
    u32 m_freeCount = 0;
    void* m_blocks = nullptr; // newest first
    Slot* m_free = nullptr;
    // Name hash to entry; made with the first index, so the many small tables carry a pointer only.
    using Index = std::unordered_multimap<u32, iterator, std::hash<u32>, std::equal_to<u32>,
                                          DefinitionAllocator<std::pair<const u32, iterator>>>;
    Index* m_index = nullptr;
};
} // namespace Vellum
