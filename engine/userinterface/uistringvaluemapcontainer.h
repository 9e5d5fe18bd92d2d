// The name-keyed typed tables of the UI (property values of a definition, keyframe tracks of an animation
// definition, tracks of a running animation): UIStringValueGenericMapContainer with typed access by name
// under the rule that a name belongs to one type, typed finds with or without letter case, and removal.
#pragma once

#include "engine/userinterface/uistringvaluegenericmapcontainer.h"

namespace Vellum
{
template <template <typename> class V>
class UIStringValueMapContainer : public UIStringValueGenericMapContainer<V>
{
public:
    using Base = UIStringValueGenericMapContainer<V>;
    template <typename T> using Map = typename Base::template Map<T>;
    using Base::Find;

    // Whether the table of type T holds exactly this name.
    template <typename T> bool Contains(const AsciiString& name) const
    {
        const Map<T>& map = this->template GetMap<T>();
        return map.Find(name) != map.end();
    }

    // The first type, in type order, whose table holds exactly this name: sets type and returns true; else
    // sets UIPT_Invalid and returns false.
    bool GetEntryType(const AsciiString& name, UIPropertyType::UIPropertyType& type) const
    {
        // Asked for every entry a load adds: the eight tables are tested directly, in type order.
        if (Holds<bool>(name, type) || Holds<AsciiString>(name, type) || Holds<Vector3>(name, type) ||
            Holds<Vector2>(name, type) || Holds<float>(name, type) || Holds<ComponentRotation>(name, type) ||
            Holds<int>(name, type) || Holds<Colour>(name, type))
        {
            return true;
        }
        type = UIPropertyType::UIPT_Invalid;
        return false;
    }
    bool FindType(const AsciiString& name, UIPropertyType::UIPropertyType& type) const
    {
        return GetEntryType(name, type);
    }

    // The entry of the name in the table of type T, added default-constructed when missing. A name that
    // another type's table holds reports the panic "The entry '%s' of type '%s' already exists for another
    // type '%s' in this table." and is added all the same. An entry with SetName(const AsciiString&) gets
    // the name set every time.
    template <typename T> V<T>& Get(const AsciiString& name)
    {
        Map<T>& map = this->template GetMap<T>();
        auto found = map.Find(name);
        if (found == map.end())
        {
            UIPropertyType::UIPropertyType existing = UIPropertyType::UIPT_Invalid;
            if (GetEntryType(name, existing))
            {
                DEBUG_PANIC("The entry '%s' of type '%s' already exists for another type '%s' in this table.",
                            name.c_str(), UIPropertyType::ToEnumString(UIPropertyType::Of<T>()).c_str(),
                            UIPropertyType::ToEnumString(existing).c_str());
            }
        }
        V<T>& entry = found != map.end() ? found->second : map[name];
        if constexpr (requires { entry.SetName(name); })
        {
            entry.SetName(name);
        }
        return entry;
    }
    template <typename T> V<T>& GetOrCreate(const AsciiString& name) { return Get<T>(name); }

    // The entry of the name in the table of T: the exact name first; with caseSensitive false, else the
    // first entry in the table's order that matches with A to Z folded. The table's end when none does.
    template <typename T> typename Map<T>::iterator Find(const AsciiString& name, bool caseSensitive)
    {
        Map<T>& map = this->template GetMap<T>();
        auto found = map.Find(name);
        if (found != map.end() || caseSensitive)
        {
            return found;
        }
        for (auto it = map.begin(); it != map.end(); ++it)
        {
            if (it->first.EqualsNoCase(name))
            {
                return it;
            }
        }
        return map.end();
    }

    // Removes the entry that Find<T> finds; returns the position after it, or the table's end.
    template <typename T> typename Map<T>::iterator Erase(const AsciiString& name, bool caseSensitive)
    {
        Map<T>& map = this->template GetMap<T>();
        const auto found = Find<T>(name, caseSensitive);
        return found != map.end() ? map.Erase(found) : map.end();
    }

    // Erase<T> in every table, bool to colour; true when any entry was removed.
    bool Remove(const AsciiString& name, bool caseSensitive)
    {
        // "|" rather than "||": every table is tried, also after a removal.
        return EraseFound<bool>(name, caseSensitive) | EraseFound<AsciiString>(name, caseSensitive) |
               EraseFound<Vector3>(name, caseSensitive) | EraseFound<Vector2>(name, caseSensitive) |
               EraseFound<float>(name, caseSensitive) | EraseFound<ComponentRotation>(name, caseSensitive) |
               EraseFound<int>(name, caseSensitive) | EraseFound<Colour>(name, caseSensitive);
    }

private:
    // Contains<T>, setting type to T's when it does.
    template <typename T> bool Holds(const AsciiString& name, UIPropertyType::UIPropertyType& type) const
    {
        if (this->template GetMap<T>().IsEmpty() || !Contains<T>(name))
        {
            return false;
        }
        type = UIPropertyType::Of<T>();
        return true;
    }

    // Erase<T>, answering whether it removed an entry.
    template <typename T> bool EraseFound(const AsciiString& name, bool caseSensitive)
    {
        Map<T>& map = this->template GetMap<T>();
        const auto found = Find<T>(name, caseSensitive);
        if (found == map.end())
        {
            return false;
        }
        map.Erase(found);
        return true;
    }
};
} // namespace Vellum
