// 64-bit and typed attribute helpers over TinyXML elements.
#include "engine/tinyxml/xmlattributes.h"

#include "engine/debug/debugreport.h"

#include <cstdio>

namespace Vellum
{
namespace
{
// format must name exactly the type T, because sscanf writes through the pointer as the format
// tells it to.
template <typename T>
int ScanAttribute(const TiXmlElement& element, const char* name, const char* format, T* value)
{
    const char* text = element.Attribute(name);
    if (text == nullptr)
    {
        return TIXML_NO_ATTRIBUTE;
    }
    T scanned{};
    // Text that does not match gives 0 and empty text gives EOF; both count as a wrong type.
    if (std::sscanf(text, format, &scanned) != 1)
    {
        return TIXML_WRONG_TYPE;
    }
    *value = scanned;
    return TIXML_SUCCESS;
}

// Neither looks up the attribute nor touches the caller's string.
int RefuseString()
{
    DEBUG_PANIC("Don't query for a string.  Just get the value!");
    return TIXML_WRONG_TYPE;
}
} // namespace

void XmlSetAttributeS64(TiXmlElement& element, const char* name, s64 value)
{
    // The longest result, "-9223372036854775808", needs 20 characters and a terminator.
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%lld", static_cast<long long>(value));
    element.SetAttribute(name, buffer);
}

void XmlSetAttributeU64(TiXmlElement& element, const char* name, u64 value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%llu", static_cast<unsigned long long>(value));
    element.SetAttribute(name, buffer);
}

int XmlQueryAttribute(const TiXmlElement& element, const char* name, u32* value)
{
    unsigned long wide = 0;
    const int result = ScanAttribute(element, name, "%lu", &wide);
    if (result != TIXML_SUCCESS)
    {
        return result;
    }
    // Where unsigned long has 64 bits, 4294967296 scans correctly but would become 0 in the
    // conversion below, so it is refused first.
    if (wide > 0xFFFFFFFFul)
    {
        return TIXML_WRONG_TYPE;
    }
    *value = u32(wide);
    return TIXML_SUCCESS;
}

int XmlQueryAttribute(const TiXmlElement& element, const char* name, u64* value)
{
    // The scan needs the exact type that %llu writes, which u64 may not be even at the same size;
    // the value is converted only after success.
    unsigned long long scanned = 0;
    const int result = ScanAttribute(element, name, "%llu", &scanned);
    if (result == TIXML_SUCCESS)
    {
        *value = u64(scanned);
    }
    return result;
}

int XmlQueryAttribute(const TiXmlElement& element, const char* name, s64* value)
{
    long long scanned = 0;
    const int result = ScanAttribute(element, name, "%lld", &scanned);
    if (result == TIXML_SUCCESS)
    {
        *value = s64(scanned);
    }
    return result;
}

int XmlQueryAttribute(const TiXmlElement& element, const char* name, float* value)
{
    // float is the very type %f writes, so value is passed on directly and ScanAttribute sets it
    // only on success.
    return ScanAttribute(element, name, "%f", value);
}

int XmlQueryAttribute(const TiXmlElement&, const char*, std::string*)
{
    return RefuseString();
}

int XmlQueryAttribute(const TiXmlElement&, const char*, AsciiString*)
{
    return RefuseString();
}
} // namespace Vellum
