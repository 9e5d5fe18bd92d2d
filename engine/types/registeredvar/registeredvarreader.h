// The user's side of a registered variable: keeps a name, attaches to whatever variable is registered
// under it, notices when that variable goes away, and reads its value as the type the user asks for.
//
//   RegisteredVarReader lives("Game.Lives");
//   if (lives.TryGetVar()) { DrawLives(lives.ToS32()); }
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"
#include "engine/types/registeredvar/registeredvarnode.h"

namespace Vellum
{
// Holds only a weak link, so a reader never keeps a variable alive. States: unresolved (nothing found
// yet), attached (a live variable) and stale (the variable's handle is gone); TryGetVar moves an
// unresolved or stale reader to attached when the name is registered. Main thread only.
class RegisteredVarReader
{
public:
    // Empty name; looks nothing up.
    RegisteredVarReader();
    // Stores the name and tries to attach at once.
    explicit RegisteredVarReader(AsciiString name);
    ~RegisteredVarReader();

    // Drops the current variable, takes the new name and tries to attach.
    void SetName(AsciiString name);
    AsciiString GetName() const { return m_name; }

    // True while the variable found last is alive. Does not look the name up.
    bool IsValid() const;
    // True when attached; otherwise looks the name up and attaches to the variable registered under it,
    // whatever its value type.
    bool TryGetVar();

    // The current value converted to the asked type (see the conversion rules in the source). Out-of-range
    // numbers clamp to the nearest value of the result type. A reader that is not attached gives 0, 0.0,
    // false or the empty string; check TryGetVar or IsValid first.
    s32 ToS32() const;
    u32 ToU32() const;
    dec32 ToDec32() const;
    AsciiString ToAsciiString() const;
    bool ToBool() const;

private:
    AsciiString m_name;
    WeakPtr<RegisteredVarNode> m_node; // the node found last; empty before the first successful look-up
};
} // namespace Vellum
