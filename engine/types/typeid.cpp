// The process-wide counter behind the class identifiers.
#include "engine/types/typeid.h"

#include <atomic>

namespace Vellum
{
namespace
{
// Constant-initialised, so it holds its start value before any static initialiser can ask for an id. The
// increment is atomic because ids are taken on first use, which may happen on any thread.
std::atomic<TypeId> s_typeIdCounter{kTypeIdCounterStart};
} // namespace

TypeId NextId()
{
    return s_typeIdCounter.fetch_add(1, std::memory_order_relaxed) + 1;
}
} // namespace Vellum
