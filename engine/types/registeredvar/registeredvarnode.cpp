// The registered variable's shared value cell: construction per value type, typed reads, release.
#include "engine/types/registeredvar/registeredvarnode.h"

#include "engine/debug/debugreport.h"

#include <utility>

namespace Vellum
{
// The block is kept as void*, so the type code, the allocation and the release function must all
// name the same type; a new value type needs all three to agree.
RegisteredVarNode::RegisteredVarNode(s32 value)
    : m_type(RVT_s32), m_data(new s32(value)), m_release(&RegisteredVarNode::ReleaseValue<s32>)
{
}

RegisteredVarNode::RegisteredVarNode(u32 value)
    : m_type(RVT_u32), m_data(new u32(value)), m_release(&RegisteredVarNode::ReleaseValue<u32>)
{
}

RegisteredVarNode::RegisteredVarNode(dec32 value)
    : m_type(RVT_dec32), m_data(new dec32(value)), m_release(&RegisteredVarNode::ReleaseValue<dec32>)
{
}

RegisteredVarNode::RegisteredVarNode(AsciiString value)
    : m_type(RVT_AsciiString), m_data(new AsciiString(std::move(value))),
      m_release(&RegisteredVarNode::ReleaseValue<AsciiString>)
{
}

RegisteredVarNode::RegisteredVarNode(bool value)
    : m_type(RVT_bool), m_data(new bool(value)), m_release(&RegisteredVarNode::ReleaseValue<bool>)
{
}

// Deleting through void* would not run the value's destructor, so the function picked at
// construction casts the block back to its real type first.
RegisteredVarNode::~RegisteredVarNode()
{
    (this->*m_release)();
}

bool RegisteredVarNode::CheckType(u32 requested) const
{
    const u32 stored = m_type;
    DEBUG_ASSERT_MSG(requested == stored, "Registered variable holds type %u, read as type %u", stored,
                     requested);
    // The result repeats the comparison, so a mismatch is refused whatever the report does.
    return requested == stored && m_data != nullptr;
}

s32 RegisteredVarNode::GetS32() const
{
    // Types must match exactly, with no conversion: a u32 node holding 5 has code 1, not 0, so
    // this gives 0.
    return CheckType(RVT_s32) ? *static_cast<const s32*>(m_data) : 0;
}

u32 RegisteredVarNode::GetU32() const
{
    return CheckType(RVT_u32) ? *static_cast<const u32*>(m_data) : 0u;
}

dec32 RegisteredVarNode::GetDec32() const
{
    return CheckType(RVT_dec32) ? *static_cast<const dec32*>(m_data) : 0.0f;
}

bool RegisteredVarNode::GetBool() const
{
    return CheckType(RVT_bool) ? *static_cast<const bool*>(m_data) : false;
}

AsciiString RegisteredVarNode::GetAsciiString() const
{
    // Returns a string by value, so later writes through the handle do not change the caller's
    // result.
    return CheckType(RVT_AsciiString) ? *static_cast<const AsciiString*>(m_data) : AsciiString();
}
} // namespace Vellum
