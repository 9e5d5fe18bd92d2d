// Definition nodes: the UI editor link's property operations on value texts, dispatched on the type the
// template declares for the property.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/skuhelpers.h"
#include "engine/userinterface/uitextscanner.h"

namespace Vellum
{
// Gives the editor link its property operations on text: set, remove, test and read a value per
// SKU. The type comes from the component's template, and UIPropertyType::VisitType turns that
// run-time type into the C++ type whose typed method does the work. A property that the template
// lacks, or whose type is invalid, ends an operation early with false, an empty text or no change.
// Setting also tests the text first, so that an unreadable one leaves the stored value alone.
bool ComponentInstantiationDefinition::IsReadablePropertyText(u32 type, const char* text)
{
    if (text == nullptr || text[0] == '\0')
    {
        return true; // the type's default
    }
    UITextScanner scanner(text);
    switch (type)
    {
    case UIPropertyType::UIPT_vector3:
    case UIPropertyType::UIPT_vector2:
    case UIPropertyType::UIPT_float:
    case UIPropertyType::UIPT_rotation:
    {
        // Only the first number has to be readable: "7" passes for a vector as well as for a
        // float, and how the rest is taken is up to StringToValue.
        float first = 0.0f;
        return scanner.ReadFloat(first);
    }
    case UIPropertyType::UIPT_int:
    case UIPropertyType::UIPT_colour:
    {
        int first = 0;
        return scanner.ReadInteger(first);
    }
    default:
        return true; // any text is a bool or a string
    }
}

bool ComponentInstantiationDefinition::SetPropertyFromText(const AsciiString& name, const AsciiString& text,
                                                           const AsciiString& sku)
{
    if (!HasTemplateProperty(name))
    {
        DEBUG_LOG("Property %s not in template. Ignored.", name.c_str());
        return false;
    }
    // This test comes before the type is looked at, so it holds for string properties too: "~abc"
    // removes the value for this SKU and is not stored as text. The result is true even when there
    // was nothing to remove.
    if (!text.IsEmpty() && text.c_str()[0] == '~')
    {
        DEBUG_LOG("Property %s value is a fallback (%s). The explicit value will be removed.", name.c_str(),
                  text.c_str());
        RemovePropertyValue(name, sku);
        return true;
    }
    const UIPropertyType::UIPropertyType type = GetPropertyType(name);
    if (type == UIPropertyType::UIPT_Invalid)
    {
        DEBUG_WARNING("Unknown type of property %s. Ignored", name.c_str());
        return false;
    }
    if (!IsReadablePropertyText(type, text.c_str()))
    {
        DEBUG_LOG("Property %s: \"%s\" is not a %s value. Ignored.", name.c_str(), text.c_str(),
                  UIPropertyType::ToName(type).c_str());
        return false;
    }
    // The flag is set inside the visitor, so after the visit it is false in two cases: no typed
    // call was made for the type, or the name is "id", which is not set through this path.
    bool stored = false;
    UIPropertyType::VisitType(type,
                              [&](auto tag)
                              {
                                  using T = typename decltype(tag)::type;
                                  if (!name.Equals("id"))
                                  {
                                      SetPropertyValue<T>(
                                          name, UIPropertyType::StringToValue<T>(text.c_str()), sku);
                                      stored = true;
                                  }
                              });
    // Leaving out "id" keeps the panic for a type that VisitType did not handle.
    if (!stored && !name.Equals("id"))
    {
        DEBUG_PANIC("Unhandled property type.");
    }
    return stored;
}

void ComponentInstantiationDefinition::RemovePropertyValue(const AsciiString& name, const AsciiString& sku)
{
    if (!HasTemplateProperty(name))
    {
        DEBUG_LOG("Property %s not in template. Ignored.", name.c_str());
        return;
    }
    const UIPropertyType::UIPropertyType type = GetPropertyType(name);
    if (type == UIPropertyType::UIPT_Invalid)
    {
        DEBUG_WARNING("Unknown type of property %s. Ignored", name.c_str());
        return;
    }
    // The typed removal below runs only for a property this node defines itself; one that just has
    // the template's default is left as it is.
    if (!HasExplicitProperty(name))
    {
        DEBUG_LOG("Explicit Property definition %s not found. Ignored.", name.c_str());
        return;
    }
    if (!UIPropertyType::VisitType(type, [&](auto tag)
                                   { RemovePropertyValue<typename decltype(tag)::type>(name, sku); }))
    {
        DEBUG_PANIC("Unhandled property type.");
    }
}

bool ComponentInstantiationDefinition::HasValueForSku(const AsciiString& name, const AsciiString& sku) const
{
    // A name the template lacks is simply a no here, without the log line that the other
    // operations write.
    if (!HasTemplateProperty(name))
    {
        return false;
    }
    const UIPropertyType::UIPropertyType type = GetPropertyType(name);
    if (type == UIPropertyType::UIPT_Invalid)
    {
        DEBUG_WARNING("Unknown type of property %s. Ignored", name.c_str());
        return false;
    }
    if (!HasExplicitProperty(name))
    {
        return false;
    }
    bool found = false;
    UIPropertyType::VisitType(type, [&](auto tag)
                              { found = HasPropertySkuValue<typename decltype(tag)::type>(name, sku); });
    return found;
}

// An empty result can mean an unknown property, an invalid type or a string value that is itself
// empty, so a caller that must tell these apart has to ask first.
AsciiString ComponentInstantiationDefinition::PropertyText(const AsciiString& name, const AsciiString& sku,
                                                           bool warnWithoutValue) const
{
    if (!HasTemplateProperty(name))
    {
        DEBUG_LOG("Property %s not in template. Ignored.", name.c_str());
        return AsciiString();
    }
    const UIPropertyType::UIPropertyType type = GetPropertyType(name);
    if (type == UIPropertyType::UIPT_Invalid)
    {
        DEBUG_WARNING("Unknown type of property %s. Ignored", name.c_str());
        return AsciiString();
    }
    // The warning does not end the call: the typed lookup below still runs.
    if (warnWithoutValue && !HasExplicitProperty(name))
    {
        DEBUG_WARNING("The property %s does not have an explicit definition. Template default returned.",
                      name.c_str());
    }
    AsciiString text;
    UIPropertyType::VisitType(type,
                              [&](auto tag)
                              {
                                  using T = typename decltype(tag)::type;
                                  text = UIPropertyType::ValueToString<T>(GetPropertyValueRef<T>(name, sku));
                              });
    return text;
}

AsciiString ComponentInstantiationDefinition::GetPropertyText(const AsciiString& name,
                                                              const AsciiString& sku) const
{
    return PropertyText(name, sku, false);
}

AsciiString ComponentInstantiationDefinition::GetPropertyTextForSku(const AsciiString& name,
                                                                    const AsciiString& sku) const
{
    return PropertyText(name, sku, true);
}

AsciiString ComponentInstantiationDefinition::GetPropertyTextForCurrentSku(const AsciiString& name) const
{
    return GetPropertyTextForSku(name, GetCurrentSkuName());
}
} // namespace Vellum
