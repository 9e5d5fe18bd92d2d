// Class identifiers for the few engine classes that must be told apart at run time without run-time type
// information (the delegate bindings). Ids are only compared for equality; they never reach a file, a peer
// or the screen, and their values depend on the order in which classes first ask for one.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
using TypeId = u32;

// The counter's value before the first id; the first id handed out is one above it.
constexpr TypeId kTypeIdCounterStart = 0xF00D0000u;
constexpr TypeId kFirstTypeId = kTypeIdCounterStart + 1;

// Adds 1 to the process-wide id counter and returns the new value. Each class calls it once, through the
// function-local static of TypeIdOf, so a class's id never depends on the order in which the static
// initialisers of different source files run.
TypeId NextId();

// The id of class T: taken from NextId the first time it is asked for, the same value everywhere and for
// the rest of the process afterwards.
template <typename T>
TypeId TypeIdOf()
{
    static const TypeId s_typeId = NextId();
    return s_typeId;
}
} // namespace Vellum
