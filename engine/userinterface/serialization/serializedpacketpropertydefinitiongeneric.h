// What every property-definition packet of a template upload carries whatever its value type: the version
// word, whether a default travels, the category index and the aliases; and the texts of its values.
#pragma once

#include "engine/userinterface/serialization/serializedpacketpropertyalias.h"

#include <vector>

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketPropertyDefinitionGeneric
{
    static constexpr u32 VersionValue = 515809; // 0x0007DEE1

    virtual ~SerializedPacketPropertyDefinitionGeneric() = default;

    // The default value as text, whether or not hasDefault is set (floats with at most five decimals).
    virtual AsciiString GetDefaultValueText() const = 0;
    // The text of every drop-down item, in item order.
    virtual std::vector<AsciiString> GetItemTexts() const = 0;

    u32 version = VersionValue;
    Bool32 hasDefault;
    s32 categoryIndex = -1; // index into the template packet's categories, -1 for none
    SerializedPacketArray<SerializedPacketPropertyAlias> aliases;
};
} // namespace Vellum::QuillUI::Serialization
