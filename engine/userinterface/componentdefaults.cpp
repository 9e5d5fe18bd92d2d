// The shared empty vertex list of UI components.
#include "engine/userinterface/componentdefaults.h"

namespace Vellum
{
const std::vector<QUADCUSTOMVERTEX>& EmptyVertexList()
{
    static const std::vector<QUADCUSTOMVERTEX> s_empty;
    return s_empty;
}
} // namespace Vellum
