// The shared cell behind one registered variable: its value type and its value, kept in a heap block of
// its own so that every reader sees each write made through the owning handle at once.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
// The value type codes a node stores.
enum RegisteredVarType : u32
{
    RVT_s32 = 0,
    RVT_u32 = 1,
    RVT_dec32 = 2,
    RVT_AsciiString = 3,
    RVT_bool = 4,
};

// The type code of each value type a variable may have; other types do not compile.
template <typename T> struct RegisteredVarTypeCode;
template <> struct RegisteredVarTypeCode<s32>
{
    static constexpr u32 value = RVT_s32;
};
template <> struct RegisteredVarTypeCode<u32>
{
    static constexpr u32 value = RVT_u32;
};
template <> struct RegisteredVarTypeCode<dec32>
{
    static constexpr u32 value = RVT_dec32;
};
template <> struct RegisteredVarTypeCode<AsciiString>
{
    static constexpr u32 value = RVT_AsciiString;
};
template <> struct RegisteredVarTypeCode<bool>
{
    static constexpr u32 value = RVT_bool;
};

// Owned through SmartPtr by the variable's handle and by the registry (exactly those two while it is
// registered); readers observe it through WeakPtr. The node owns its value block and frees it when it dies.
class RegisteredVarNode : public ReferenceCountedInterface
{
public:
    // Each constructor fixes the value type and stores a copy of the initial value.
    explicit RegisteredVarNode(s32 value);
    explicit RegisteredVarNode(u32 value);
    explicit RegisteredVarNode(dec32 value);
    explicit RegisteredVarNode(AsciiString value);
    explicit RegisteredVarNode(bool value);
    // A bare text would otherwise become a bool node; pass an AsciiString.
    explicit RegisteredVarNode(const char* value) = delete;
    ~RegisteredVarNode() override;

    RegisteredVarNode(const RegisteredVarNode&) = delete;
    RegisteredVarNode& operator=(const RegisteredVarNode&) = delete;

    // One of the RVT_ codes.
    u32 GetType() const { return m_type; }

    // The value of a node of the matching type. Asking a node of another type is reported and yields 0,
    // false or the empty string; the value block is never read as a type it does not hold.
    s32 GetS32() const;
    u32 GetU32() const;
    dec32 GetDec32() const;
    bool GetBool() const;
    AsciiString GetAsciiString() const;

    // The value itself, for writing, when the node holds a T; null (after a report) otherwise. Valid for
    // the node's lifetime.
    template <typename T> T* GetValuePointer()
    {
        if (!CheckType(RegisteredVarTypeCode<T>::value))
        {
            return nullptr;
        }
        return static_cast<T*>(m_data);
    }

private:
    // True when the node holds a value of the type code; reports a mismatch.
    bool CheckType(u32 requested) const;

    // Frees the value block of a node holding a T and clears m_data; nothing when it is already gone.
    template <typename T> void ReleaseValue()
    {
        if (m_data != nullptr)
        {
            delete static_cast<T*>(m_data);
            m_data = nullptr;
        }
    }

    u32 m_type;                             // RVT_ code
    void* m_data;                           // the value, owned
    void (RegisteredVarNode::*m_release)(); // ReleaseValue for the value type
};
} // namespace Vellum
