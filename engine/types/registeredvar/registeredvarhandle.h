// The owner's side of a registered variable: while a handle lives its value is published under its name,
// and the handle reads and writes that value like a plain variable of its type.
//
//   Registered_s32 lives("Game.Lives", 3);   // registered as "Game.Lives"
//   lives = 2;                               // every reader of "Game.Lives" now sees 2
//   if (lives == 0) { ... }
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"
#include "engine/types/registeredvar/registeredvarnode.h"

namespace Vellum
{
// T is one of s32, u32, dec32, AsciiString and bool. A handle owns its variable: construction registers
// it (a name already registered is reported, and the new variable takes the name over), destruction
// unregisters it and frees the value, after which every reader of it becomes stale. Handles are not
// copied; they may live in arrays, on the heap or as statics. Main thread only.
template <typename T> class RegisteredVarHandle
{
public:
    RegisteredVarHandle(const AsciiString& name, T value);
    ~RegisteredVarHandle();

    RegisteredVarHandle(const RegisteredVarHandle&) = delete;
    RegisteredVarHandle& operator=(const RegisteredVarHandle&) = delete;

    // Writes the value into the variable. An unnamed handle is reported (the value is written all the
    // same).
    RegisteredVarHandle& operator=(const T& value);

    // The variable's value itself, valid while the handle lives. An unnamed handle is reported.
    operator T&();
    operator const T&() const;

    const AsciiString& GetName() const { return m_name; }

private:
    // The value in the node, after the handle check.
    T& Value() const;

    AsciiString m_name;
    SmartPtr<RegisteredVarNode>
        m_value; // the variable's node; set by the constructor, dropped by the destructor
};

extern template class RegisteredVarHandle<s32>;
extern template class RegisteredVarHandle<u32>;
extern template class RegisteredVarHandle<dec32>;
extern template class RegisteredVarHandle<AsciiString>;
extern template class RegisteredVarHandle<bool>;

using Registered_s32 = RegisteredVarHandle<s32>;
using Registered_u32 = RegisteredVarHandle<u32>;
using Registered_dec32 = RegisteredVarHandle<dec32>;
using Registered_AsciiString = RegisteredVarHandle<AsciiString>;
using Registered_bool = RegisteredVarHandle<bool>;
} // namespace Vellum
