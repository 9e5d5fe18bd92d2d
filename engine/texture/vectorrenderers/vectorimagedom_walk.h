// The guard of one walk over the vector image tree (bounds or rendering): "use" can make the node graph
// cyclic, arbitrarily deep or exponentially wide, and a walk must end without exhausting the stack.
#pragma once

#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum::VectorImageDOM
{
class IRenderable;

// Container nodes (groups, uses) Enter before walking their children and Leave after. Enter refuses, with a
// warning (once per walk), a node that is already being walked (a cycle), a walk nested deeper than kMaxDepth
// and a walk that has entered more than kMaxVisits containers in all; the refused node then contributes
// nothing. Lives on the stack of one public GetBounds or Render call.
class RenderWalk
{
public:
    static constexpr u32 kMaxDepth = 256;
    static constexpr u32 kMaxVisits = 1u << 16;

    bool Enter(const IRenderable* node);
    void Leave() { m_path.pop_back(); }
    // True once something was refused (tests and callers can tell a cut walk from a complete one).
    bool WasCut() const { return m_cut; }

private:
    void Refuse(const char* why);

    std::vector<const IRenderable*> m_path;
    u32 m_visits = 0;
    bool m_cut = false;
};
} // namespace Vellum::VectorImageDOM
