// The screen XML that the screen compiler writes back from a compiled screen, in a form that reads as the very
// tree the file holds. The definition tree writes every value of a property as a "skuval" child, but the reader
// treats those children unlike the property's own "value" attribute: a "skuval" value that is not one of the
// property's drop-down items becomes the first item (a text size of 14 among the items 12, 16, ... reads as
// 12), and one whose text begins with '~' is skipped. The "value" attribute, which holds the primary SKU's value,
// is read as it is written.
#pragma once

#include "engine/tinyxml/xmlfile.h"
#include "engine/userinterface/quilluiutil.h"

#include <cstring>

namespace UIScreenCompiler
{
// In every "property" element of the node element and of the node elements below it, the primary SKU's
// "skuval" child becomes the property's "value" attribute. An empty value stays a child: an empty "value"
// attribute reads as no value at all.
inline void WritePrimaryValuesAsAttributes(TiXmlElement* node, const char* primarySku)
{
    for (TiXmlElement* child = node->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        if (Vellum::StringEqualsNoCase(child->Value(), "component") ||
            Vellum::StringEqualsNoCase(child->Value(), "screen"))
        {
            WritePrimaryValuesAsAttributes(child, primarySku);
            continue;
        }
        if (!Vellum::StringEqualsNoCase(child->Value(), "property") || child->Attribute("value") != nullptr)
        {
            continue;
        }
        for (TiXmlElement* skuValue = child->FirstChildElement("skuval"); skuValue != nullptr;
             skuValue = skuValue->NextSiblingElement("skuval"))
        {
            const char* sku = skuValue->Attribute("sku");
            const char* value = skuValue->Attribute("value");
            if (sku != nullptr && std::strcmp(sku, primarySku) == 0 && value != nullptr && *value != '\0')
            {
                child->SetAttribute("value", value);
                child->RemoveChild(skuValue);
                break;
            }
        }
    }
}
} // namespace UIScreenCompiler
