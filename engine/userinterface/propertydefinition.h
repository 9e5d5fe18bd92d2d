// One declared property of a component template: its name and value type, default, drop-down items,
// category text for the UI editor, and aliases that forward it to properties of the template's children.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/userinterface/uipropertytype.h"

#include <vector>

namespace Vellum
{
// Where an alias forwards a property: the child id path before the target's last '.', the property after.
struct PropertyAliasDefinition
{
    // "panel.label.text" gives child "panel.label" and property "text"; "text" gives child "" and "text".
    void SetTarget(const AsciiString& target)
    {
        const int dot = target.FindLast('.');
        if (dot < 0)
        {
            m_childId = AsciiString();
            m_propertyName = target;
            return;
        }
        m_childId = target.Substring(0, dot);
        m_propertyName = target.Substring(dot + 1);
    }

    AsciiString m_childId; // empty when the target named no child
    AsciiString m_propertyName;
};

// Templates hold their definitions through this base and delete them through it.
class PropertyDefinitionGeneric
{
public:
    virtual ~PropertyDefinitionGeneric() = default;

    UIPropertyType::UIPropertyType GetType() const { return m_type; }
    const AsciiString& GetName() const { return m_name; }
    const AsciiString& GetCategory() const { return m_category; }
    const AsciiString& GetDropDownSource() const { return m_dropDownSource; }
    bool HasDefault() const { return m_hasDefault; }
    const std::vector<PropertyAliasDefinition>& GetAliases() const { return m_aliases; }

    AsciiString m_name; // unique ignoring case on a template chain; never "id"
    AsciiString m_category;
    AsciiString m_dropDownSource; // "fontnames" fills a string property's items with the project's fonts
    std::vector<PropertyAliasDefinition> m_aliases;
    bool m_hasDefault = false;
    UIPropertyType::UIPropertyType m_type;

protected:
    explicit PropertyDefinitionGeneric(UIPropertyType::UIPropertyType type) : m_type(type) {}
};

// T is one of the eight UI property value types.
template <typename T> class PropertyDefinition : public PropertyDefinitionGeneric
{
public:
    PropertyDefinition() : PropertyDefinitionGeneric(UIPropertyType::Of<T>()), m_default(UIPropertyType::DefaultValue<T>()) {}

    const T& GetDefault() const { return m_default; }
    T& GetDefault() { return m_default; }
    const std::vector<T>& GetItems() const { return m_items; }

    T m_default;            // T's static default until the definition gets one
    std::vector<T> m_items; // drop-down values in document order
};
} // namespace Vellum
