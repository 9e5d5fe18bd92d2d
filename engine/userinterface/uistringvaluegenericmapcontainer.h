// Eight name-keyed tables in one, one per UI property value type, for a family of entry templates V<T>
// (property values, keyframe tracks, animation tracks): whole-container iteration type by type, the
// total size and lookup of a name across all types. UIStringValueMapContainer adds the typed operations.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/userinterface/uipropertytype.h"
#include "engine/userinterface/uistringvaluemap.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace Vellum
{
// V<T> for the eight value types must derive from one common base, named V<T>::Generic, which carries the
// entry's UIPropertyType; iterators hand every entry out as a pointer to that base.
template <template <typename> class V> class UIStringValueGenericMapContainer
{
public:
    using Generic = typename V<bool>::Generic;
    template <typename T> using Map = UIStringValueMap<V<T>>;

    template <bool IsConst> class IteratorT;
    using Iterator = IteratorT<false>;
    using ConstIterator = IteratorT<true>;

    // The table of value type T (one of the eight), to read or change directly.
    template <typename T> Map<T>& GetMap() { return std::get<Map<T>>(m_maps); }
    template <typename T> const Map<T>& GetMap() const { return std::get<Map<T>>(m_maps); }

    // On the first entry: all bool entries in insertion order, then string, vector3, vector2, float,
    // rotation, int and colour. Equal to End() for an empty container. The container must not change while
    // an iterator walks it.
    Iterator Begin() { return Iterator(this); }
    Iterator End() { return Iterator(nullptr); }
    ConstIterator Begin() const { return ConstIterator(this); }
    ConstIterator End() const { return ConstIterator(nullptr); }

    // Entries of all eight tables.
    u32 Size() const
    {
        u32 size = 0;
        std::apply([&size](const auto&... maps) { ((size += maps.Size()), ...); }, m_maps);
        return size;
    }
    bool IsEmpty() const { return Size() == 0; }

    // The first entry in iteration order whose name matches (exactly, or with A to Z folded when
    // caseSensitive is false); End() when none does.
    Iterator Find(const AsciiString& name, bool caseSensitive)
    {
        return FindIn<Iterator>(*this, name, caseSensitive);
    }
    ConstIterator Find(const AsciiString& name, bool caseSensitive) const
    {
        return FindIn<ConstIterator>(*this, name, caseSensitive);
    }
    // The value of that entry as its common base, or null; a missing name is not reported.
    Generic* FindValuePtr(const AsciiString& name, bool caseSensitive)
    {
        return Find(name, caseSensitive).m_currentValuePtr;
    }
    const Generic* FindValuePtr(const AsciiString& name, bool caseSensitive) const
    {
        return Find(name, caseSensitive).m_currentValuePtr;
    }

    // A walk over the container. Two iterators are equal when they stand on the same entry; every iterator
    // whose walk is over equals End().
    template <bool IsConst> class IteratorT
    {
    public:
        using ContainerPtr = std::conditional_t<IsConst, const UIStringValueGenericMapContainer*,
                                                UIStringValueGenericMapContainer*>;
        using ValuePtr = std::conditional_t<IsConst, const Generic*, Generic*>;

        // Positioned on the container's first entry; a null container gives the end marker.
        explicit IteratorT(ContainerPtr container) : m_container(container)
        {
            if (container == nullptr)
            {
                m_valid = true;
                return;
            }
            std::apply([container](auto&... positions) { (positions.Start(*container), ...); }, m_positions);
            m_valid = true;
            m_currentType = UIPropertyType::First();
            Fetch();
        }

        // The current entry's name, or null after the assertion when there is none.
        const AsciiString* GetKey() const
        {
            DEBUG_ASSERT_MSG(m_currentKey != nullptr,
                             "Current value pointer is NULL. Be sure to check the bool "
                             "operator first, or call IsValid().");
            return m_currentKey;
        }
        // The current entry as its common base, or null after the assertion when there is none.
        ValuePtr GetValuePtr() const
        {
            DEBUG_ASSERT_MSG(m_currentValuePtr != nullptr,
                             "Current value pointer is NULL. Be sure to check the "
                             "bool operator first, or call IsValid().");
            return m_currentValuePtr;
        }
        ValuePtr operator*() const { return GetValuePtr(); }
        // Whether the iterator stands on an entry.
        bool IsValid() const { return m_currentValuePtr != nullptr; }
        explicit operator bool() const { return IsValid(); }
        // The type of the current entry's table; UIPT_Invalid once the walk is over.
        UIPropertyType::UIPropertyType GetCurrentType() const { return m_currentType; }

        // To the next entry. Advancing an iterator whose walk is over reports the panic and changes nothing.
        IteratorT& operator++()
        {
            Fetch();
            return *this;
        }

        bool operator==(const IteratorT& other) const { return m_currentValuePtr == other.m_currentValuePtr; }
        bool operator!=(const IteratorT& other) const { return !(*this == other); }

    private:
        friend class UIStringValueGenericMapContainer;

        template <typename T> struct Positions
        {
            using MapIterator =
                std::conditional_t<IsConst, typename Map<T>::const_iterator, typename Map<T>::iterator>;
            MapIterator next{};
            MapIterator end{};

            void Start(std::remove_pointer_t<ContainerPtr>& container)
            {
                next = container.template GetMap<T>().begin();
                end = container.template GetMap<T>().end();
            }
        };

        // Takes the next entry of the current type's table, moving on through the types while tables are
        // used up; at the end both pointers are null and the type is UIPT_Invalid.
        void Fetch()
        {
            if (!UIPropertyType::IsValid(m_currentType))
            {
                DEBUG_PANIC("CurrentType is not valid. Check if this iterator is valid-, or if it is an "
                            "end-marker first.");
                return;
            }
            while (UIPropertyType::IsValid(m_currentType))
            {
                bool taken = false;
                UIPropertyType::VisitType(m_currentType,
                                          [this, &taken](auto tag)
                                          {
                                              using T = typename decltype(tag)::type;
                                              auto& positions = std::get<Positions<T>>(m_positions);
                                              if (positions.next != positions.end)
                                              {
                                                  m_currentKey = &positions.next->first;
                                                  m_currentValuePtr = &positions.next->second;
                                                  ++positions.next;
                                                  taken = true;
                                              }
                                          });
                if (taken)
                {
                    return;
                }
                m_currentKey = nullptr;
                m_currentValuePtr = nullptr;
                ++m_currentType;
            }
        }

        ContainerPtr m_container = nullptr;
        Bool32 m_valid;
        UIPropertyType::UIPropertyType m_currentType = UIPropertyType::UIPT_Invalid;
        const AsciiString* m_currentKey = nullptr;
        ValuePtr m_currentValuePtr = nullptr;
        std::tuple<Positions<bool>, Positions<AsciiString>, Positions<Vector3>, Positions<Vector2>,
                   Positions<float>, Positions<ComponentRotation>, Positions<int>, Positions<Colour>>
            m_positions;
    };

private:
    template <typename It, typename Self>
    static It FindIn(Self& self, const AsciiString& name, bool caseSensitive)
    {
        for (It it = self.Begin(); it != self.End(); ++it)
        {
            const AsciiString& key = *it.m_currentKey;
            if (caseSensitive ? key.Equals(name) : key.EqualsNoCase(name))
            {
                return it;
            }
        }
        return self.End();
    }

    std::tuple<Map<bool>, Map<AsciiString>, Map<Vector3>, Map<Vector2>, Map<float>, Map<ComponentRotation>,
               Map<int>, Map<Colour>>
        m_maps;
};
} // namespace Vellum
