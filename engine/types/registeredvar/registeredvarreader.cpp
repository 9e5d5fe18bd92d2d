// The reader of a registered variable: attaching by name and converting any value type to the one asked.
//
// Conversions by the variable's type:
//   to s32:   s32 as is; u32 clamped to 2147483647; dec32 truncated toward zero and clamped to the s32 range
//             (NaN gives 0); text parsed as by atoi, clamped to the s32 range; bool 1 or 0.
//   to u32:   s32 as its 32-bit pattern (-1 gives 4294967295); u32 as is; dec32 and text: a value from 0
//             up clamps at 4294967295, a negative one is clamped to the s32 range and given as its 32-bit
//             pattern (-1.5 gives 4294967295), NaN gives 0; bool 1 or 0.
//   to dec32: numbers converted; text parsed as by atof, clamped to the finite float range; bool 1 or 0.
//   to text:  "%d", "%u", "%f" (1.5 gives 1.500000), a copy of the text, "true" or "false".
//   to bool:  numbers not zero; text only when it is exactly "true"; bool as is.
#include "engine/types/registeredvar/registeredvarreader.h"

#include "engine/types/registeredvar/registeredvarmanager.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace Vellum
{
namespace
{
constexpr s64 kS32Min = INT32_MIN;
constexpr s64 kS32Max = INT32_MAX;
constexpr s64 kU32Max = UINT32_MAX;

s32 ClampToS32(s64 value)
{
    return static_cast<s32>(value < kS32Min ? kS32Min : (value > kS32Max ? kS32Max : value));
}

s32 ClampToS32(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    if (value <= double(kS32Min))
    {
        return INT32_MIN;
    }
    if (value >= double(kS32Max))
    {
        return INT32_MAX;
    }
    return static_cast<s32>(value); // truncates toward zero
}

// A value from 0 up clamps at the u32 maximum; a negative one keeps the 32-bit pattern of its s32 form, as
// an s32 variable read as u32 does.
u32 ClampToU32(s64 value)
{
    if (value < 0)
    {
        return static_cast<u32>(ClampToS32(value));
    }
    return static_cast<u32>(value > kU32Max ? kU32Max : value);
}

u32 ClampToU32(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    if (value < 0.0)
    {
        return static_cast<u32>(ClampToS32(value));
    }
    if (value >= double(kU32Max))
    {
        return UINT32_MAX;
    }
    return static_cast<u32>(value);
}

// The leading decimal integer of the text as atoi reads it (blanks, a sign, digits; 0 when there is none),
// held in 64 bits and saturated there instead of overflowing.
s64 ParseInteger(const AsciiString& text)
{
    return static_cast<s64>(std::strtoll(text.c_str(), nullptr, 10));
}

dec32 ParseFloat(const AsciiString& text)
{
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isfinite(value) && std::fabs(value) > double(FLT_MAX))
    {
        return value < 0.0 ? -FLT_MAX : FLT_MAX;
    }
    return static_cast<dec32>(value);
}
} // namespace

RegisteredVarReader::RegisteredVarReader() = default;

RegisteredVarReader::RegisteredVarReader(AsciiString name) : m_name(std::move(name))
{
    TryGetVar();
}

RegisteredVarReader::~RegisteredVarReader()
{
    m_node = SmartPtr<RegisteredVarNode>();
}

void RegisteredVarReader::SetName(AsciiString name)
{
    m_node = SmartPtr<RegisteredVarNode>();
    m_name = std::move(name);
    TryGetVar();
}

bool RegisteredVarReader::IsValid() const
{
    const WeakReferenceProxy* proxy = m_node.GetWeakReferenceProxy();
    return proxy != nullptr && proxy->GetAliveCount() != 0;
}

bool RegisteredVarReader::TryGetVar()
{
    if (IsValid())
    {
        return true;
    }
    return RegisteredVarManager::GetInstance().Find(m_name, m_node);
}

s32 RegisteredVarReader::ToS32() const
{
    const SmartPtr<RegisteredVarNode> node = m_node.Lock();
    if (!node)
    {
        return 0;
    }
    switch (node->GetType())
    {
    case RVT_s32:
        return node->GetS32();
    case RVT_u32:
        return ClampToS32(static_cast<s64>(node->GetU32()));
    case RVT_dec32:
        return ClampToS32(static_cast<double>(node->GetDec32()));
    case RVT_AsciiString:
        return ClampToS32(ParseInteger(node->GetAsciiString()));
    case RVT_bool:
        return node->GetBool() ? 1 : 0;
    default:
        return 0;
    }
}

u32 RegisteredVarReader::ToU32() const
{
    const SmartPtr<RegisteredVarNode> node = m_node.Lock();
    if (!node)
    {
        return 0;
    }
    switch (node->GetType())
    {
    case RVT_s32:
        return static_cast<u32>(node->GetS32());
    case RVT_u32:
        return node->GetU32();
    case RVT_dec32:
        return ClampToU32(static_cast<double>(node->GetDec32()));
    case RVT_AsciiString:
        return ClampToU32(ParseInteger(node->GetAsciiString()));
    case RVT_bool:
        return node->GetBool() ? 1u : 0u;
    default:
        return 0;
    }
}

dec32 RegisteredVarReader::ToDec32() const
{
    const SmartPtr<RegisteredVarNode> node = m_node.Lock();
    if (!node)
    {
        return 0.0f;
    }
    switch (node->GetType())
    {
    case RVT_s32:
        return static_cast<dec32>(node->GetS32());
    case RVT_u32:
        return static_cast<dec32>(node->GetU32());
    case RVT_dec32:
        return node->GetDec32();
    case RVT_AsciiString:
        return ParseFloat(node->GetAsciiString());
    case RVT_bool:
        return node->GetBool() ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

AsciiString RegisteredVarReader::ToAsciiString() const
{
    AsciiString text;
    const SmartPtr<RegisteredVarNode> node = m_node.Lock();
    if (!node)
    {
        return text;
    }
    switch (node->GetType())
    {
    case RVT_s32:
        text.Append(static_cast<int>(node->GetS32()));
        break;
    case RVT_u32:
        text.Append(node->GetU32());
        break;
    case RVT_dec32:
        text.Append(node->GetDec32());
        break;
    case RVT_AsciiString:
        text = node->GetAsciiString();
        break;
    case RVT_bool:
        text.Append(node->GetBool());
        break;
    default:
        break;
    }
    return text;
}

bool RegisteredVarReader::ToBool() const
{
    const SmartPtr<RegisteredVarNode> node = m_node.Lock();
    if (!node)
    {
        return false;
    }
    switch (node->GetType())
    {
    case RVT_s32:
        return node->GetS32() != 0;
    case RVT_u32:
        return node->GetU32() != 0;
    case RVT_dec32:
        return node->GetDec32() != 0.0f;
    case RVT_AsciiString:
        return node->GetAsciiString().Equals("true");
    case RVT_bool:
        return node->GetBool();
    default:
        return false;
    }
}
} // namespace Vellum
