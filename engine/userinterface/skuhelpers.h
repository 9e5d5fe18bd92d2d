// The free functions through which the UI's definition code reaches the UI manager's SKU layout.
#pragma once

#include "engine/types/asciistring.h"

namespace Vellum
{
// Whether the layout defines a SKU of exactly this name.
bool SkuExists(const AsciiString& name);
// The configuration's primary SKU: values given without a SKU belong to it.
const AsciiString& GetPrimarySku();
// The current SKU's name, "" when none is selected.
const AsciiString& GetCurrentSkuName();
// The SKU's fallback; "" (after the manager's panic) for a name the layout does not define.
const AsciiString& GetSkuFallback(const AsciiString& name);
// "~default", which ends every fallback chain.
const AsciiString& GetDefaultSkuName();
} // namespace Vellum
