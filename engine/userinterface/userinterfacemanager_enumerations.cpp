// The UI manager's value lists for the editor's drop-downs: fonts, draw layers and easing curves.
#include "engine/userinterface/uianimationlerp.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Vellum
{
// Fills values with the choices for the list called listName and returns true. An unknown name
// returns false and leaves values untouched. The component plays no part in the result.
bool UserInterfaceManager::GetEnumerationValues(Component* /*component*/, const AsciiString& listName,
                                                std::vector<AsciiString>& values) const
{
    if (listName.Equals("fontNames"))
    {
        values = m_projectSettings.fonts;
        return true;
    }
    if (listName.Equals("layerNames"))
    {
        // Configuration order first; layers set without it (by code) follow by name, so the list never
        // depends on the hash table's order.
        std::vector<std::pair<int, AsciiString>> layers;
        for (const AsciiString& name : m_projectSettings.layerOrder)
        {
            // A name in layerOrder that has no entry in layers is skipped, as there is no number
            // to sort it by.
            const auto found = m_projectSettings.layers.find(name);
            if (found != m_projectSettings.layers.end())
            {
                layers.emplace_back(found->second, name);
            }
        }
        std::vector<std::pair<int, AsciiString>> unordered;
        for (const auto& [name, number] : m_projectSettings.layers)
        {
            if (std::find(m_projectSettings.layerOrder.begin(), m_projectSettings.layerOrder.end(), name) ==
                m_projectSettings.layerOrder.end())
            {
                unordered.emplace_back(number, name);
            }
        }
        std::sort(unordered.begin(), unordered.end(),
                  [](const auto& a, const auto& b)
                  { return std::strcmp(a.second.c_str(), b.second.c_str()) < 0; });
        layers.insert(layers.end(), unordered.begin(), unordered.end());
        // The layer number decides first, and the stable sort lets the order built above settle
        // ties. With layerOrder B, A and layers A=1, B=1, C=0, the pairs arrive as B, A, C and
        // leave as C, B, A.
        std::stable_sort(layers.begin(), layers.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        values.clear();
        for (const auto& layer : layers)
        {
            values.push_back(layer.second);
        }
        return true;
    }
    if (listName.Equals("UIAnimationLerp"))
    {
        // IsValid ends the loop, so curve ids must run from 0 without a gap: names after the first
        // invalid id would not be listed.
        for (s32 curve = 0; UIAnimationLerp::IsValid(curve); ++curve)
        {
            values.push_back(UIAnimationLerp::GetName(curve));
        }
        return true;
    }
    return false;
}
} // namespace Vellum
